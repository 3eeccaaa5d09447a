#include "TextFileWindow.h"

#include "FileCause.h"
#include "FileText.h"
#include "FreedMemory.h"
#include "ModalOwner.h"
#include "ProgramContext.h"
#include "VB.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {

// The window the program's windows belong to: the top of the asking
// window's own line (the main window), or the asking window itself.
QWidget *homeOf(QWidget *owner)
{
    QWidget *home = owner ? owner->window() : nullptr;
    while (home && home->parentWidget())
        home = home->parentWidget()->window();
    return home;
}

// How a file's bytes are cut into characters and lines: one byte a unit,
// or two (UTF-16 by its mark, either way round).
struct Units {
    int width = 1;
    bool littleEnd = true;
    QByteArray mark; // the byte-order mark the file starts with, if any

    explicit Units(const QByteArray &head)
    {
        if (head.startsWith("\xEF\xBB\xBF")) {
            mark = head.first(3);
        } else if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) {
            width = 2;
            littleEnd = head.startsWith("\xFF\xFE");
            mark = head.first(2);
        }
    }

    // The unit at byte i (i even for two-byte units).
    unsigned unit(const QByteArray &bytes, qsizetype i) const
    {
        if (width == 1)
            return uchar(bytes.at(i));
        const unsigned first = uchar(bytes.at(i));
        const unsigned second = uchar(bytes.at(i + 1));
        return littleEnd ? first | second << 8 : first << 8 | second;
    }
    // Whether a character may start at byte i: not in the middle of a
    // UTF-8 sequence or a surrogate pair.
    bool starts(const QByteArray &bytes, qsizetype i) const
    {
        const unsigned u = unit(bytes, i);
        return width == 1 ? (u & 0xC0) != 0x80 : (u < 0xDC00 || u > 0xDFFF);
    }
};

// The end of the head shown: just after its last line end, or, in a line
// longer than the head, at the last character that starts within it.
qsizetype headEnd(const QByteArray &head, qsizetype wanted, const Units &units)
{
    for (qsizetype i = wanted - units.width; i >= 0; i -= units.width)
        if (units.unit(head, i) == '\n')
            return i + units.width;
    qsizetype end = wanted;
    while (end > 0 && end < head.size() && !units.starts(head, end))
        end -= units.width;
    return end;
}

// The start of the tail shown: just after its first line end, or at its
// first whole character.
qsizetype tailStart(const QByteArray &tail, const Units &units)
{
    for (qsizetype i = 0; i + units.width <= tail.size(); i += units.width)
        if (units.unit(tail, i) == '\n')
            return i + units.width;
    qsizetype start = 0;
    while (start + units.width <= tail.size() && !units.starts(tail, start))
        start += units.width;
    return start;
}

QString sizeText(qint64 bytes)
{
    if (bytes < 1000000)
        return bytes == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(bytes);
    return QString::number(double(bytes) / 1e6, 'f', 1) + QStringLiteral(" MB");
}

QString &toLineFeeds(QString &text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The text of a file: its lines wrapped at the window's width, each row
// that goes on a line marked in a margin of its own. Copied, a wrapped
// line is one line as the file holds it.
class WrappedText : public QPlainTextEdit
{
public:
    explicit WrappedText(QWidget *parent) : QPlainTextEdit(parent), m_margin(new QWidget(this))
    {
        m_margin->setObjectName(QStringLiteral("wrapMarks"));
        m_margin->installEventFilter(this);
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        connect(this, &QPlainTextEdit::updateRequest, m_margin, [this](const QRect &area, int dy) {
            if (dy)
                m_margin->scroll(0, dy);
            else
                m_margin->update(0, area.y(), m_margin->width(), area.height());
        });
        placeMargin();
    }

    // The rows, from the top of the viewport, at which a line goes on.
    QList<int> continuedRows() const
    {
        QList<int> rows;
        const qreal bottom = viewport()->height();
        QTextBlock block = firstVisibleBlock();
        QPointF offset = contentOffset();
        while (block.isValid()) {
            const QRectF box = blockBoundingGeometry(block).translated(offset);
            if (box.top() > bottom)
                break;
            if (block.isVisible()) {
                const QTextLayout *layout = block.layout();
                for (int i = 1; layout && i < layout->lineCount(); ++i)
                    rows << qRound(box.top() + layout->lineAt(i).y());
            }
            block = block.next();
        }
        return rows;
    }

protected:
    void changeEvent(QEvent *event) override
    {
        QPlainTextEdit::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            placeMargin();
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QPlainTextEdit::resizeEvent(event);
        placeMargin();
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_margin && event->type() == QEvent::Paint) {
            paintMarks();
            return true;
        }
        return QPlainTextEdit::eventFilter(watched, event);
    }

private:
    int marginWidth() const { return fontMetrics().averageCharWidth() * 2; }

    void placeMargin()
    {
        setViewportMargins(marginWidth(), 0, 0, 0);
        const QRect inside = contentsRect();
        m_margin->setGeometry(inside.left(), inside.top(), marginWidth(), viewport()->height());
    }

    // A hook, as "↳", drawn: the glyph is in no font the program can count on.
    void paintMarks()
    {
        QPainter painter(m_margin);
        painter.fillRect(m_margin->rect(), palette().color(QPalette::Base));
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(palette().color(QPalette::PlaceholderText));
        pen.setWidthF(qMax(1, fontMetrics().lineWidth()));
        painter.setPen(pen);
        const qreal row = fontMetrics().lineSpacing();
        const qreal width = marginWidth();
        const qreal x = width * 0.35;
        const qreal end = width * 0.85;
        const qreal head = qMax(2.0, row * 0.15);
        for (int top : continuedRows()) {
            const qreal y = top + row * 0.55;
            QPainterPath hook;
            hook.moveTo(x, top + row * 0.15);
            hook.lineTo(x, y);
            hook.lineTo(end, y);
            hook.moveTo(end - head, y - head);
            hook.lineTo(end, y);
            hook.lineTo(end - head, y + head);
            painter.drawPath(hook);
        }
    }

    QWidget *m_margin;
};

} // namespace

TextFileWindow::TextFileWindow(const QString &path, QWidget *home)
    : QWidget(home, Qt::Window), m_path(path)
{
    setObjectName(QStringLiteral("TextFileWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QFileInfo(path).fileName() + QStringLiteral(" - ") + ProgramContext::programTitle());

    m_where = new QLabel(QDir::toNativeSeparators(path), this);
    m_where->setObjectName(QStringLiteral("lblFile"));
    m_where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_where->setWordWrap(true);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("lblNote"));
    m_note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_note->setWordWrap(true);
    m_note->setTextFormat(Qt::PlainText);
    m_note->hide();
    m_text = new WrappedText(this);
    m_text->setObjectName(QStringLiteral("txtFile"));
    m_text->setReadOnly(true);
    m_text->setUndoRedoEnabled(false);
    // The program's logs line their tables up in columns.
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_where);
    layout->addWidget(m_note);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);
    reload();
    resize(readableSize());
}

TextFileWindow::~TextFileWindow()
{
    // The text's lines, each a piece of its own, go before the memory they
    // held is handed back.
    delete m_text;
    giveBackFreedMemory();
}

QString TextFileWindow::decode(const QByteArray &bytes)
{
    QString text;
    // Bytes that are no text are still shown, each as a character.
    return decodeFileText(bytes, text) ? text : vb::fromCp1252(bytes);
}

TextFileWindow::Shown TextFileWindow::shownPart(QIODevice &file, const QString &path, qint64 headBytes,
                                                qint64 tailBytes)
{
    Shown shown;
    const qint64 size = file.size();
    if (size <= headBytes + tailBytes) {
        shown.text = decode(file.readAll());
        toLineFeeds(shown.text);
        return shown;
    }
    // A few bytes past the head tell whether its last character is whole.
    QByteArray head = file.read(headBytes + 4);
    const Units units(head);
    head.truncate(headEnd(head, headBytes - headBytes % units.width, units));
    // Two-byte units start at even offsets.
    const qint64 from = size - tailBytes + (size - tailBytes) % units.width;
    QByteArray tail;
    if (file.seek(from))
        tail = file.read(size - from);
    tail.remove(0, tailStart(tail, units));
    shown.leftOut = size - head.size() - tail.size();

    // The tail read by the head's mark, as the whole file would be.
    shown.text = decode(head);
    toLineFeeds(shown.text);
    if (!shown.text.endsWith(u'\n'))
        shown.text += u'\n';
    shown.text += QStringLiteral("\n[ %1 of the file are not shown here. The whole file is %2 ]\n\n")
                      .arg(sizeText(shown.leftOut), QDir::toNativeSeparators(path));
    head.clear();
    QString end = decode(tail.isEmpty() ? tail : units.mark + tail);
    shown.text += toLineFeeds(end);
    return shown;
}

bool TextFileWindow::reload()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_sizeNote.clear();
        showNote();
        m_text->setPlainText(QDir::toNativeSeparators(m_path) + QStringLiteral(": ")
                             + fileDeviceCause(file, FileUse::Read));
        return false;
    }
    const bool replacing = !m_text->document()->isEmpty();
    Shown shown = shownPart(file, m_path);
    m_sizeNote = shown.leftOut == 0
                     ? QString()
                     : QStringLiteral("The file is %1, too long to show whole: its beginning and its end are "
                                      "shown here.")
                           .arg(sizeText(file.size()));
    showNote();
    m_text->setPlainText(shown.text);
    if (replacing) {
        shown.text.clear();
        giveBackFreedMemory();
    }
    return true;
}

void TextFileWindow::setNote(const QString &note)
{
    m_desktopSaid = note;
    showNote();
}

QString TextFileWindow::note() const
{
    return m_note->text();
}

void TextFileWindow::showNote()
{
    QStringList parts;
    for (const QString &part : {m_desktopSaid, m_sizeNote})
        if (!part.isEmpty())
            parts << part;
    m_note->setText(parts.join(u'\n'));
    m_note->setVisible(!parts.isEmpty());
}

QSize TextFileWindow::readableSize() const
{
    // Some 120 characters a line and a score of lines, with the path,
    // the note, the button and the window's margins.
    const QFontMetrics metrics(m_text->font());
    const QMargins margins = layout()->contentsMargins();
    // The margin of the wrap marks is two characters wide.
    const int width = metrics.averageCharWidth() * 120 + m_text->verticalScrollBar()->sizeHint().width()
                      + 2 * m_text->frameWidth() + margins.left() + margins.right();
    const int note = m_note->isVisibleTo(this) ? m_note->heightForWidth(width) + layout()->spacing() : 0;
    const int height = metrics.lineSpacing() * 20 + m_where->sizeHint().height() + note
                       + m_close->sizeHint().height() + 2 * layout()->spacing() + margins.top() + margins.bottom();
    return QSize(width, height);
}

void TextFileWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace mdlKDFMisc {

TextFileWindow *ShowTextFile(const QString &path, QWidget *owner, const QString &note)
{
    QWidget *home = homeOf(owner);
    const QString wanted = QFileInfo(path).absoluteFilePath();
    TextFileWindow *window = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *shown = qobject_cast<TextFileWindow *>(w);
        // A window closed is on its way out (it is deleted once the event
        // loop comes round): a new one shows the file.
        if (shown && shown->isVisible() && shown->parentWidget() == home
            && QFileInfo(shown->path()).absoluteFilePath() == wanted)
            window = shown;
    }
    if (window)
        window->reload();
    else
        window = new TextFileWindow(path, home);
    window->setNote(note);
    // With no window of the program in view to stand beside (the start's
    // question about the update script has none), it comes up in the middle
    // of the screen, clear of where the main window's title and menu come.
    if (!window->isVisible() && !(home && home->isVisible())) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            const QSize size = window->size().boundedTo(area.size());
            window->move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area).topLeft());
        }
    }
    showAboveModal(window, home, window->readableSize());
    window->text()->setFocus();
    return window;
}

} // namespace mdlKDFMisc
