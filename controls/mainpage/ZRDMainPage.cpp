/*
 * Joins the start page's model and layout to a Qt widget, with a child picture view supplying the
 * paper and the mouse. Moves and presses go through HoverAt first, which refreshes the model's
 * page item; clicks, the menu, the tip and F1 then work on that item. After a resize or the first
 * show the picture calls back into drawOn, and page content is drawn only once m_shown is set.
 */
#include "ZRDMainPage.h"

#include "Localizer.h"
#include "PageTipBox.h"
#include "PainterSurface.h"
#include "PagePictureView.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

constexpr int startTextWhatsThis = 2;
constexpr int startTextMoreHelp = 3;
// A cursor's id in the localizer, unrelated to command 101, the tutorial.
constexpr int startLinkPointer = 101;
constexpr qint32 startMenuWhatsThis = 0;
constexpr qint32 startMenuAssistant = 4;

// The lowest byte is red and the third is blue, so 0xE1FFFF becomes red 255, green 255, blue 225.
QColor startColour(qint32 colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

} // namespace

ZRDMainPage::ZRDMainPage(QWidget *parent) : QWidget(parent), m_layout(m_model)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    m_model.propertyChanged = [this](const QString &name) { emit propertyChanged(name); };

    m_picture = new PagePictureView(this);
    m_picture->drawPage = [this](ImageSurface &paper) { drawOn(paper); };
    connect(m_picture, &PagePictureView::moved, this, [this](QMouseEvent *e) {
        const QPointF p = m_picture->toUser(e->position());
        if (m_layout.HoverAt(float(p.x()), float(p.y())))
            m_picture->setCursor(linkCursor().value_or(QCursor(Qt::PointingHandCursor)));
        else
            m_picture->unsetCursor();
        // Listeners get twips, not the page units used for the areas: 100 pixels at 15 twips are
        // 1500. The masks add up, so Shift with Alt gives 1 + 4 = 5.
        const double tpp = twipsPerPixel();
        const int buttons = (e->buttons() & Qt::LeftButton ? 1 : 0) | (e->buttons() & Qt::RightButton ? 2 : 0);
        const int shift = (e->modifiers() & Qt::ShiftModifier ? 1 : 0) | (e->modifiers() & Qt::ControlModifier ? 2 : 0)
                          | (e->modifiers() & Qt::AltModifier ? 4 : 0);
        emit MouseMove(buttons, shift, float(e->position().x() * tpp), float(e->position().y() * tpp));
    });
    connect(m_picture, &PagePictureView::pressed, this, [this](QMouseEvent *e) {
        setFocus(Qt::MouseFocusReason);
        const QPointF p = m_picture->toUser(e->position());
        // The item is looked up again at the press itself, because HandleMouseDown acts on the
        // page item and ignores its coordinates.
        m_layout.HoverAt(float(p.x()), float(p.y()));
        const int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 0;
        HandleMouseDown(button, float(p.x()), float(p.y()));
    });

    m_menu = new QMenu(this);
    connect(m_menu, &QMenu::triggered, this, [this](QAction *action) { DoMenuCommand(action->data().toInt()); });
    m_tip = new PageTipBox(this);
    connect(m_tip, &PageTipBox::moreHelp, this, &ZRDMainPage::MoreHelp);

    setBackColor(MainPageModel::defaultBackColor);
}

ZRDMainPage::~ZRDMainPage() = default;

double ZRDMainPage::twipsPerPixel() const
{
    const double dpi = m_picture->paperSurface().dpiY();
    // 1440 twips an inch at 96 dpi give 15, which is also the fallback when the surface reports no
    // resolution.
    return dpi > 0 ? TwipsPerInch / dpi : 15.0;
}

float ZRDMainPage::screenWidthTwips() const
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Without a screen the width is 0, which BaseFontSize treats with factor 1.
    return screen ? float(screen->geometry().width() * twipsPerPixel()) : 0.0f;
}

std::optional<QCursor> ZRDMainPage::linkCursor() const
{
    return m_model.localizer() ? m_model.localizer()->LoadPicture(startLinkPointer, Localizer::PictureKind::Cursor)
                               : std::nullopt;
}

void ZRDMainPage::setBackColor(qint32 colour)
{
    m_model.setBackColor(colour);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, startColour(colour));
    setPalette(pal);
    // Emitted here because the model's own setter for this colour sends no notice.
    emit propertyChanged(QStringLiteral("BackColor"));
}

void ZRDMainPage::drawOn(ImageSurface &paper)
{
    const double tpp = twipsPerPixel();
    // Scaled even before the first show, so the paper has its units. With factor 1, 480 pixels at
    // 15 twips are 7200 twips, a base of 12 and a font of 10 points.
    m_layout.ScalePageSurface(paper, float(paper.deviceSize().height() * tpp), screenWidthTwips());
    if (m_shown)
        m_layout.Draw(paper, m_background);
}

void ZRDMainPage::Draw()
{
    if (!m_shown)
        return;
    drawOn(m_picture->paper());
    m_picture->paperChanged();
}

void ZRDMainPage::Refresh()
{
    Draw();
}

void ZRDMainPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Taken over before setGeometry, since the redraw that follows uses it; a pending picture
    // waits for a resize or the first show.
    m_background = m_pendingBackground;
    // The picture is made anew at the new size and draws the page.
    m_picture->setGeometry(0, 0, std::max(0, width()), std::max(0, height()));
}

void ZRDMainPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    m_background = m_pendingBackground;
    // Drawn once its host has laid it out for the size it shows at.
    m_picture->redrawLater();
}

void ZRDMainPage::HandleMouseDown(int button, float x, float y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    m_tip->hide();
    if (button == 2) {
        m_menu->clear();
        QAction *whatsThis = m_menu->addAction(m_model.loadString(startTextWhatsThis, QStringLiteral("What's This?")));
        whatsThis->setData(startMenuWhatsThis);
        m_menuOpen = true;
        // popup returns at once; the chosen entry arrives later through the triggered signal in
        // DoMenuCommand.
        m_menu->popup(QCursor::pos());
        return;
    }
    if (button != 1)
        return;
    // With the flag up, a left press only lowers it and picks nothing.
    if (m_menuOpen) {
        m_menuOpen = false;
        return;
    }
    const MainPageModel::Click click = m_model.LeftClick(m_model.pageItem().enumObject);
    if (click.choiceChanged && m_shown) {
        // The texts have not moved, so the areas of the last rendering still hold and only the
        // marks are drawn again.
        m_layout.DrawChoiceMarks(m_picture->paper(), m_model.DefaultStudyChoice(), m_model.DefaultDataChoice());
        m_picture->paperChanged();
    }
    if (click.action)
        emit Action(click.action->first, click.action->second);
}

void ZRDMainPage::DoMenuCommand(qint32 command)
{
    m_menuOpen = false;
    const MainPageModel::PageItem &item = m_model.pageItem();
    if (command == startMenuWhatsThis) {
        m_tip->setLinkCursor(linkCursor().value_or(QCursor(Qt::PointingHandCursor)));
        // The location was stored in page units by HoverAt and is turned into pixels to place the
        // tip.
        const QPointF device = m_picture->paperSurface().toDevice(item.objLocation.X, item.objLocation.Y);
        m_tip->showTip(m_model.strWhatThis(item.enumObject), MainPageModel::WhatsThisHelpID(item.enumObject),
                       m_model.loadString(startTextMoreHelp, QStringLiteral("more help")), device.toPoint(),
                       twipsPerPixel());
    } else if (command == startMenuAssistant) {
        emit Assistant(item.enumObject, false, 0, item.vntValue);
    }
}

void ZRDMainPage::keyReleaseEvent(QKeyEvent *event)
{
    m_tip->hide();
    if (event->key() == Qt::Key_F1) {
        // With no item under the pointer the id is 0 + 4000, so F1 still asks for a help topic.
        emit MoreHelp(MainPageModel::WhatsThisHelpID(m_model.pageItem().enumObject));
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void ZRDMainPage::focusOutEvent(QFocusEvent *event)
{
    m_tip->hide();
    QWidget::focusOutEvent(event);
}
