#include "ReportTipFrame.h"

#include "FontSubstitution.h"
#include "ReportSurfaceView.h"
#include "VB.h"
#include "clsToolTip.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>

#include <algorithm>

ReportTipFrame::ReportTipFrame(ReportSurfaceView *view, QObject *linkFilter)
    : m_view(view)
{
    m_picToolTip = new QFrame(view);
    m_picToolTip->setObjectName(QStringLiteral("picToolTip"));
    m_picToolTip->hide();
    m_shaBorder = new QWidget(m_picToolTip);
    m_shaBorder->setObjectName(QStringLiteral("shaBorder"));
    m_shaBorder->setAutoFillBackground(true);
    m_shaBorder->setPalette(QPalette(QColor(192, 192, 192)));
    m_shaBackground = new QWidget(m_picToolTip);
    m_shaBackground->setObjectName(QStringLiteral("lblBorder"));
    m_shaBackground->setAutoFillBackground(true);
    m_shaBackground->setPalette(QPalette(vb::colorFromLong(qint32(0x80000018))));
    m_lblToolTip = new QLabel(m_picToolTip);
    m_lblToolTip->setObjectName(QStringLiteral("lblToolTip"));
    m_lblToolTip->setTextFormat(Qt::PlainText);
    QFont tipFont(FontSubstitution::familyFor(QStringLiteral("Arial")));
    tipFont.setPointSizeF(8.25);
    m_lblToolTip->setFont(tipFont);
    m_lblMoreHelp = new QLabel(m_picToolTip);
    m_lblMoreHelp->setObjectName(QStringLiteral("lblMoreHelp"));
    m_lblMoreHelp->setText(QStringLiteral("more help"));
    QFont linkFont(FontSubstitution::familyFor(QStringLiteral("MS Sans Serif")));
    linkFont.setPointSizeF(8.25);
    linkFont.setUnderline(true);
    m_lblMoreHelp->setFont(linkFont);
    m_lblMoreHelp->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    m_lblMoreHelp->setCursor(Qt::PointingHandCursor);
    m_lblMoreHelp->installEventFilter(linkFilter);
}

ReportTipFrame::~ReportTipFrame() = default;

bool ReportTipFrame::isVisible() const
{
    return m_picToolTip->isVisible();
}

QString ReportTipFrame::text() const
{
    return m_lblToolTip->text();
}

void ReportTipFrame::hide()
{
    if (m_tip)
        m_tip->Hide();
    m_picToolTip->hide();
}

void ReportTipFrame::show(int textId, const std::function<QString(int, const QString &)> &text, float x, float y)
{
    if (!m_tip)
        m_tip = std::make_unique<clsToolTip>();
    m_tip->idWhatsThisMsg = textId;
    // The link's caption is the fixed "more help" (id -1 asks for it).
    m_tip->idMoreHelpCaption = -1;
    m_tip->setLocalizer([text, textId](int id) {
        if (id == -1)
            return QStringLiteral("more help");
        return id == textId ? text(id, QStringLiteral("Resource ID: ") + QString::number(id)) : QString();
    });
    const double tppX = m_view->paperSurface().TwipsPerPixelX();
    const double tppY = m_view->paperSurface().TwipsPerPixelY();
    m_tip->xPos = 0;
    m_tip->yPos = 0;
    m_tip->Show(m_lblToolTip, m_lblMoreHelp, m_shaBackground, m_shaBorder, m_picToolTip,
                float(m_view->width() * tppX), float(m_view->height() * tppY));
    const QPoint at = m_view->paperSurface().toDevice(x, y).toPoint() - m_view->scrollOffset();
    const int line = QFontMetrics(m_lblToolTip->font()).height();
    int left = at.x() - m_picToolTip->width();
    int top = at.y() - m_picToolTip->height() - line;
    const int margin = int(90 / tppX);
    if (left < margin)
        left = margin;
    if (top < 0)
        top = at.y() + line / 2;
    left = std::min(left, std::max(margin, m_view->width() - m_picToolTip->width()));
    top = std::min(top, std::max(0, m_view->height() - m_picToolTip->height()));
    m_picToolTip->move(left, top);
    m_picToolTip->raise();
    m_picToolTip->show();
}
