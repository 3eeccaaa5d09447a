#include "frmUpdateProgress.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The window is laid out in twips; one pixel is 15 twips on the usual
// 96-dots-per-inch screen.
int px(int twips)
{
    return int(std::lround(twips / 15.0));
}

QRect twipsRect(int x, int y, int w, int h)
{
    return QRect(px(x), px(y), px(w), px(h));
}

QFont sansFont(double points, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QLabel *makeLabel(QWidget *parent, const QString &text, const QRect &box, double points, bool bold,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(box);
    label->setFont(sansFont(points, bold));
    label->setAlignment(align);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

// The three small pictures: the computer, the arrow between, the service.
QPixmap computerPicture()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(QColor(200, 210, 230));
    p.drawRoundedRect(QRectF(3, 4, 26, 18), 2, 2);
    p.setBrush(QColor(60, 110, 190));
    p.drawRect(QRectF(6, 7, 20, 12));
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(QRectF(10, 24, 12, 4));
    return pixmap;
}

QPixmap servicePicture()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 70, 30), 1.5));
    p.setBrush(QColor(110, 180, 120));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.drawLine(QPointF(3, 16), QPointF(29, 16));
    p.drawEllipse(QRectF(10, 3, 12, 26));
    return pixmap;
}

QPixmap arrowPicture()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(2, 12);
    path.lineTo(20, 12);
    path.lineTo(20, 5);
    path.lineTo(30, 16);
    path.lineTo(20, 27);
    path.lineTo(20, 20);
    path.lineTo(2, 20);
    path.closeSubpath();
    p.setPen(QPen(QColor(0, 0, 128), 1));
    p.setBrush(QColor(0, 0, 192));
    p.drawPath(path);
    return pixmap;
}

void centreOnScreen(QWidget *window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

} // namespace

// ---------------------------------------------------------------------------
// clsCollector

bool clsCollector::Add(const QVariant &item, const QString &index)
{
    const QString key = index.toUpper();
    if (m_items.contains(key))
        return false;
    m_items.insert(key, item);
    return true;
}

void clsCollector::Remove(const QString &index)
{
    m_items.remove(index.toUpper());
}

QVariant clsCollector::item(const QString &index) const
{
    return m_items.value(index.toUpper());
}

void clsCollector::setItem(const QString &index, const QVariant &value)
{
    m_items.insert(index.toUpper(), value);
}

bool clsCollector::keyIsMissing(const QString &index) const
{
    return !m_items.contains(index.toUpper());
}

// ---------------------------------------------------------------------------
// Progress figures

QString UpdateProgressText(qint64 count, qint64 total, const QString &itemName)
{
    if (total <= 0)
        return QString();
    const qint64 percent = qint64(std::llround(double(count) * 100.0 / double(total)));
    const QString ratio = percent == 0 ? QStringLiteral("%") : QString::number(percent) + QLatin1Char('%');
    return QString::number(count) + QStringLiteral(" of ") + QString::number(total) + QLatin1Char(' ') + itemName
           + QStringLiteral(" (") + ratio + QLatin1Char(')');
}

int UpdateProgressWidth(qint64 count, qint64 total, int outlineWidth)
{
    if (count <= 0 || total <= 0)
        return 0;
    // More blocks than announced must not draw the bar past its outline.
    return int(std::min<qint64>(outlineWidth, count * outlineWidth / total));
}

// ---------------------------------------------------------------------------
// FrmUpdate

FrmUpdate::FrmUpdate(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmUpdate"));
    setWindowTitle(QStringLiteral("Tessel Update"));
    setFont(sansFont(9.75, false));
    setFixedSize(px(7620), px(5550));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(226, 232, 242));
    setPalette(palette);

    auto *border = new QFrame(this);
    border->setGeometry(rect());
    border->setFrameShape(QFrame::Box);
    border->setLineWidth(2);
    border->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The heading stands where the window's picture carries the product's
    // name.
    QLabel *heading = makeLabel(this, QStringLiteral("TARN Tessel Plus Updating"), twipsRect(150, 180, 7320, 480), 15, true);
    heading->setStyleSheet(QStringLiteral("color: rgb(0,0,128);"));
    makeLabel(this, QStringLiteral("Status:"), twipsRect(2115, 930, 720, 255), 11.25, true);
    m_status = makeLabel(this, QString(), twipsRect(2925, 930, 4560, 255), 11.25, true);

    m_total = new QFrame(this);
    m_total->setGeometry(twipsRect(2490, 1230, 4635, 255));
    m_total->setFrameShape(QFrame::Box);
    m_total->setLineWidth(1);
    m_done = new QFrame(this);
    m_done->setGeometry(m_total->x(), m_total->y(), 0, m_total->height());
    m_done->setStyleSheet(QStringLiteral("background-color: rgb(0,0,192); border: 1px solid rgb(0,0,255);"));
    m_progress = makeLabel(this, QString(), twipsRect(2250, 1500, 5085, 255), 9, true, Qt::AlignCenter);

    m_notes = new QPlainTextEdit(this);
    m_notes->setGeometry(twipsRect(150, 1755, 7335, 2430));
    m_notes->setReadOnly(true);
    m_notes->setObjectName(QStringLiteral("rtbNotes"));

    makeLabel(this, QStringLiteral("Connection Type:"), twipsRect(120, 4290, 2655, 255), 11.25, true);
    auto *computer = new QLabel(this);
    computer->setGeometry(twipsRect(2940, 4290, 480, 480));
    computer->setPixmap(computerPicture());
    m_arrow = new QLabel(this);
    m_arrow->setGeometry(twipsRect(3540, 4290, 480, 480));
    m_arrow->setPixmap(arrowPicture());
    m_arrow->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *service = new QLabel(this);
    service->setGeometry(twipsRect(4155, 4290, 480, 480));
    service->setPixmap(servicePicture());

    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setGeometry(twipsRect(3240, 5085, 1095, 330));
    m_cancel->setFont(sansFont(9.75, true));
    m_cancel->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &FrmUpdate::clickCancel);

    // The bar shows only while a download runs.
    m_total->hide();
    m_done->hide();
    m_progress->hide();

    // The arrow grows from the left while the run works, then starts again.
    m_arrowFullWidth = m_arrow->width();
    m_arrow->resize(0, m_arrow->height());
    m_arrowTimer = new QTimer(this);
    m_arrowTimer->setInterval(100);
    connect(m_arrowTimer, &QTimer::timeout, this, &FrmUpdate::tickArrow);
    m_arrowTimer->start();

    centreOnScreen(this);
}

FrmUpdate::~FrmUpdate()
{
    m_arrowTimer->stop();
}

void FrmUpdate::tickArrow()
{
    m_arrow->setVisible(true);
    const int step = px(50) > 0 ? px(50) : 1;
    int width = m_arrow->width();
    if (width >= m_arrowFullWidth)
        width = 0;
    else
        width = std::min(m_arrowFullWidth, width + step);
    m_arrow->resize(width, m_arrow->height());
}

void FrmUpdate::setProgress(const QString &text)
{
    m_progress->setText(text);
}

void FrmUpdate::setItemNum(qint64 count)
{
    m_count = count;
    if (m_size <= 0)
        return;
    m_done->resize(UpdateProgressWidth(count, m_size, m_total->width()), m_done->height());
    m_progress->setText(UpdateProgressText(count, m_size, m_itemName));
}

void FrmUpdate::initProgress(qint64 size)
{
    m_size = size;
    m_total->show();
    m_done->show();
    m_progress->show();
    setItemNum(m_count);
}

void FrmUpdate::incrementProgress(qint64 count, bool &iCancel)
{
    setItemNum(count);
    if (m_cancelled)
        iCancel = true;
}

void FrmUpdate::terminateProgress()
{
    m_total->hide();
    m_done->hide();
    m_progress->hide();
}

void FrmUpdate::UpdateStatusProcess(const QString &text, bool displayInNotes)
{
    m_status->setText(text);
    if (displayInNotes)
        m_notes->appendPlainText(text);
}

void FrmUpdate::setCancelEnabled(bool enabled)
{
    m_cancel->setEnabled(enabled);
}

QString FrmUpdate::statusText() const
{
    return m_status->text();
}

QString FrmUpdate::progressText() const
{
    return m_progress->text();
}

QString FrmUpdate::notesText() const
{
    return m_notes->toPlainText();
}

bool FrmUpdate::progressShown() const
{
    return !m_total->isHidden();
}

int FrmUpdate::donePartWidth() const
{
    return m_done->width();
}

int FrmUpdate::outlineWidth() const
{
    return m_total->width();
}

void FrmUpdate::clickCancel()
{
    if (!m_cancel->isEnabled())
        return;
    m_cancelled = true;
    emit ClickedCancel(true);
}

void FrmUpdate::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        clickCancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmUpdate::reject()
{
    // Closing the window asks the run to stop; the run closes it.
    clickCancel();
}

// ---------------------------------------------------------------------------
// frmPrompt

frmPrompt::frmPrompt(clsCollector &strpass, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_collector(strpass)
{
    setObjectName(QStringLiteral("frmPrompt"));
    setWindowTitle(QStringLiteral("Tessel Update"));
    setFont(sansFont(9.75, false));
    setFixedSize(px(6570), px(4320));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(226, 232, 242));
    setPalette(palette);
    auto *border = new QFrame(this);
    border->setGeometry(rect());
    border->setFrameShape(QFrame::Box);
    border->setLineWidth(2);
    border->setAttribute(Qt::WA_TransparentForMouseEvents);

    QLabel *question = makeLabel(this, strpass.item(QStringLiteral("prompt")).toString(),
                                 twipsRect(360, 720, 5895, 2055), 14.25, false, Qt::AlignCenter);
    question->setWordWrap(true);
    question->setObjectName(QStringLiteral("Label1"));

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setGeometry(twipsRect(1988, 3540, 1185, 735));
    m_ok->setFont(sansFont(9.75, true));
    m_ok->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setGeometry(twipsRect(3368, 3540, 1215, 735));
    m_cancelButton->setFont(sansFont(9.75, true));
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_collector.setItem(QStringLiteral("result"), true);
        accept();
    });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        m_collector.setItem(QStringLiteral("result"), false);
        reject();
    });
    centreOnScreen(this);
}
