/*
 * Builds the widgets of a report's tip once, hidden, and fills, places and shows them on demand.
 * show() lets clsToolTip lay out the text and link, then moves the frame beside the item's point
 * in the view's pixels; hide() puts both away. A press on the link reaches the owner's callback
 * through an event filter.
 */
#include "ReportTipFrame.h"

#include "FontSubstitution.h"
#include "ReportSurfaceView.h"
#include "VB.h"
#include "clsToolTip.h"

#include <QColor>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>

#include <algorithm>

// Parent links own all the widgets, so the struct's pointers are only borrowed. Siblings created
// later lie on top, which puts the background over the border and both labels over the background.
ReportTipWidgets ReportTipWidgets::build(QWidget *parent, const QColor &shadow, bool handOnLink, QObject *linkFilter)
{
    ReportTipWidgets w;
    w.frame = new QFrame(parent);
    w.frame->setObjectName(QStringLiteral("picToolTip"));
    w.frame->hide();
    w.border = new QWidget(w.frame);
    w.border->setObjectName(QStringLiteral("shaBorder"));
    w.border->setAutoFillBackground(true);
    w.border->setPalette(QPalette(shadow));
    w.background = new QWidget(w.frame);
    w.background->setObjectName(QStringLiteral("shaBackground"));
    w.background->setAutoFillBackground(true);
    w.background->setPalette(QPalette(vb::colorFromLong(qint32(0x80000018))));
    w.text = new QLabel(w.frame);
    w.text->setObjectName(QStringLiteral("lblToolTip"));
    w.text->setTextFormat(Qt::PlainText);
    QFont tipFont(FontSubstitution::familyFor(QStringLiteral("Arial")));
    tipFont.setPointSizeF(8.25);
    w.text->setFont(tipFont);
    w.link = new QLabel(w.frame);
    w.link->setObjectName(QStringLiteral("lblMoreHelp"));
    w.link->setText(QStringLiteral("more help"));
    QFont linkFont(FontSubstitution::familyFor(QStringLiteral("MS Sans Serif")));
    linkFont.setPointSizeF(8.25);
    linkFont.setUnderline(true);
    w.link->setFont(linkFont);
    w.link->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    w.link->setMouseTracking(true);
    if (handOnLink)
        w.link->setCursor(Qt::PointingHandCursor);
    // Last: the filter sees nothing of the building.
    w.link->installEventFilter(linkFilter);
    return w;
}

namespace {

// Runs an action on a press of the widget it watches and keeps the press.
class PressAction : public QObject
{
public:
    PressAction(QObject *parent, std::function<void()> action)
        : QObject(parent)
        , m_action(std::move(action))
    {
    }

protected:
    // Returning true ends the press here, so neither the label nor the view below it acts on it;
    // other events take the normal path.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return QObject::eventFilter(watched, event);
        if (m_action)
            m_action();
        return true;
    }

private:
    std::function<void()> m_action;
};

} // namespace

ReportTipFrame::ReportTipFrame(ReportSurfaceView *view, std::function<void()> onMoreHelp)
    : m_view(view)
    , m_w(ReportTipWidgets::build(view, QColor(192, 192, 192), true, new PressAction(view, std::move(onMoreHelp))))
{
}

// Defined here because the header only forward-declares clsToolTip, and unique_ptr needs the
// complete type to delete it.
ReportTipFrame::~ReportTipFrame() = default;

// Also false while the view itself is hidden, since Qt counts a widget as visible only with its
// ancestors.
bool ReportTipFrame::isVisible() const
{
    return m_w.frame->isVisible();
}

QString ReportTipFrame::text() const
{
    return m_w.text->text();
}

void ReportTipFrame::hide()
{
    // m_tip does not exist until the first show().
    if (m_tip)
        m_tip->Hide();
    m_w.frame->hide();
}

void ReportTipFrame::show(int textId, const std::function<QString(int, const QString &)> &text, float x, float y)
{
    if (!m_tip)
        m_tip = std::make_unique<clsToolTip>();
    m_tip->idWhatsThisMsg = textId;
    // The link's caption is the fixed "more help" (id -1 asks for it).
    m_tip->idMoreHelpCaption = -1;
    // The text reader is captured by value, so the localizer stays usable after this call returns.
    m_tip->setLocalizer([text, textId](int id) {
        if (id == -1)
            return QStringLiteral("more help");
        return id == textId ? text(id, QStringLiteral("Resource ID: ") + QString::number(id)) : QString();
    });
    const double tppX = m_view->paperSurface().TwipsPerPixelX();
    const double tppY = m_view->paperSurface().TwipsPerPixelY();
    m_tip->xPos = 0;
    m_tip->yPos = 0;
    m_tip->Show(m_w.text, m_w.link, m_w.background, m_w.border, m_w.frame,
                float(m_view->width() * tppX), float(m_view->height() * tppY));
    // Paper twips become device pixels, and taking off the scroll offset gives the view's own
    // coordinates, which move() needs for a child of the view.
    const QPoint at = m_view->paperSurface().toDevice(x, y).toPoint() - m_view->scrollOffset();
    const int line = QFontMetrics(m_w.text->font()).height();
    // The frame's size is read only after the layout above. With the point at (300, 200), a 120 by
    // 60 frame and a line of 14, the corner is (180, 126).
    int left = at.x() - m_w.frame->width();
    int top = at.y() - m_w.frame->height() - line;
    const int margin = int(90 / tppX);
    if (left < margin)
        left = margin;
    if (top < 0)
        top = at.y() + line / 2;
    // The inner max keeps the left margin when the frame is wider than the view; its right side is
    // then cut off rather than its start.
    left = std::min(left, std::max(margin, m_view->width() - m_w.frame->width()));
    top = std::min(top, std::max(0, m_view->height() - m_w.frame->height()));
    m_w.frame->move(left, top);
    m_w.frame->raise();
    m_w.frame->show();
}
