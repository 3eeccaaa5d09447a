/*
 * Builds the welcome window and leads the assistant character through a timed tour of it. The
 * constructor makes the parts; Initialize must follow before the window shows, as it stores the
 * string table, sets the texts and lays them out. showEvent then starts the tour on timers,
 * PlaySequence turns it into a list of steps and runSteps plays them one by one. A mouse press on
 * a part goes through eventFilter to pressAt, which picks the texts that the right-click menu uses
 * later. Closing raises m_generation, and timers that carry an older number do nothing.
 */
#include "frmIntroduction.h"

#include "DialogLook.h"
#include "Localizer.h"
#include "ProgramContext.h"
#include "WhatsThisTip.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int helpTopic = 16180;
constexpr int moreHelpTopic = 16181;
// The manual link and the hidden quick-start link have no texts of their
// own in the string table; these say what they do.
const char *const manualTip = "Opens the FYN and DOLM manual, which explains the portfolio guide and the review forms.";
const char *const manualSay = "Click FYN & DOLM Manual to read about the portfolio guide and the review forms.";
const char *const headerTip = "These are the places to look for help while you work.";

// A filled round bullet in the button-text colour.
class Bullet : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(palette().color(QPalette::ButtonText));
        // The ellipse is one pixel smaller than the widget each way, so its smoothed edge is not
        // cut off: a 9 by 9 bullet draws in 8 by 8.
        p.drawEllipse(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

// Makes the parts and hooks each one to eventFilter, but leaves most texts and the final places to
// Initialize. Both callback sets are moved into members, so what they capture must live as long as
// this window.
frmIntroduction::frmIntroduction(WelcomeAssistant assistant, Actions actions, QWidget *parent)
    : QDialog(parent), m_assistant(std::move(assistant)), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("frmIntroduction"));
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::FixedNoControlBox);
    setAutoFillBackground(true);
    QPalette yellow = palette();
    // The number in the comment holds blue, green, red from the left (E1, FF, FF); QColor takes
    // red first, hence the turned order.
    yellow.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1)); // &HE1FFFF
    mdlDialogLook::SetEnabledColour(yellow, QPalette::WindowText, Qt::black);
    setPalette(yellow);

    QFont body = font();
    body.setPointSizeF(9.75);
    for (int k = 0; k < 2; ++k) {
        m_header[k] = new QLabel(this);
        m_header[k]->setTextFormat(Qt::PlainText);
        m_header[k]->setFont(body);
        m_header[k]->installEventFilter(this);
    }
    QFont bold = body;
    bold.setBold(true);
    m_header[0]->setFont(bold);
    m_header[1]->setWordWrap(true);

    QFont linkFont = bold;
    linkFont.setUnderline(true);
    QPalette blue = yellow;
    mdlDialogLook::SetEnabledColour(blue, QPalette::WindowText, QColor(0, 0, 0xFF));
    // Twips, in the order of m_link: two columns by two rows. Only the x values last; Initialize
    // centres each bullet on the height of its link once the rows are placed.
    const QPoint bullets[] = {{480, 1770}, {3240, 1770}, {480, 2250}, {3240, 2250}};
    for (int k = 0; k < 4; ++k) {
        m_link[k] = new QLabel(this);
        m_link[k]->setTextFormat(Qt::PlainText);
        m_link[k]->setFont(linkFont);
        m_link[k]->setPalette(blue);
        m_link[k]->installEventFilter(this);
        m_bullet[k] = new Bullet(this);
        m_bullet[k]->setGeometry(px(bullets[k].x()), px(bullets[k].y()), qMax(4, px(135)), qMax(4, px(135)));
    }
    m_link[2]->setText(QStringLiteral("FYN & DOLM Manual"));
    m_link[3]->setText(QStringLiteral("Quick Start Guide"));
    // The fourth link stays in the arrays so that loops over four parts keep working, but neither
    // it nor its bullet shows. linkClicked has no case for it either.
    m_link[3]->hide();
    m_bullet[3]->hide();
    for (int k : {0, 1, 2})
        m_link[k]->setCursor(Qt::PointingHandCursor);

    m_show = new QCheckBox(this);
    m_show->setChecked(true);
    m_show->installEventFilter(this);
    m_begin = new QPushButton(this);
    // Otherwise Enter pressed in the check box would press Begin and close the window.
    m_begin->setAutoDefault(false);
    m_begin->installEventFilter(this);
    connect(m_begin, &QPushButton::clicked, this, &QDialog::accept);

    m_tip = new WhatsThisTip(this);
    m_tip->hide();
    m_tip->onMoreHelp = [this](int topic) {
        if (m_actions.showHelp)
            m_actions.showHelp(topic);
    };
    m_menu = new QMenu(this);
}

frmIntroduction::~frmIntroduction()
{
    // Covers a window destroyed without passing through done. The replay callback is taken back,
    // as the assistant may outlive the window, and the character is hidden. After a normal close
    // these calls merely repeat what done did.
    ++m_generation;
    if (m_assistant.setReplay)
        m_assistant.setReplay({});
    if (m_assistant.show)
        m_assistant.show(false);
}

// Twips to whole pixels at the logical resolution of this window's screen, 1440 twips to the inch.
// At 96 dpi that is 15 twips a pixel, so px(5640) gives 376. With no screen, or one that reports
// no resolution, 96 dpi is assumed.
int frmIntroduction::px(double twips) const
{
    const QScreen *screen = ProgramContext::screenOf(this);
    const double dpi = screen && screen->logicalDotsPerInch() > 0 ? screen->logicalDotsPerInch() : 96.0;
    return qRound(twips * dpi / 1440.0);
}

// The way back from px, left unrounded so that layout sums do not gather rounding errors. Both
// must take the resolution the same way, or measured heights and designed places no longer fit
// together.
double frmIntroduction::twips(int pixels) const
{
    const QScreen *screen = ProgramContext::screenOf(this);
    const double dpi = screen && screen->logicalDotsPerInch() > 0 ? screen->logicalDotsPerInch() : 96.0;
    return pixels * 1440.0 / dpi;
}

void frmIntroduction::Initialize(const Localizer &strings, qint32 enumMode)
{
    // Only the address is kept: the tour, the link clicks and pressAt read strings later, so the
    // Localizer has to outlive their use.
    m_strings = &strings;
    m_mode = enumMode;
    setWindowTitle(strings.LoadString(650, QStringLiteral("Welcome")));
    m_show->setText(strings.LoadString(654));
    m_begin->setText(strings.LoadString(653, QStringLiteral("&Begin")));
    m_header[0]->setText(strings.LoadString(651));
    m_header[1]->setText(strings.LoadString(652));
    for (int k : {0, 1})
        m_link[k]->setText(strings.LoadString(655 + k));
    // Emptying the menu first keeps a second Initialize from adding both choices twice.
    m_menu->clear();
    QAction *pelbo = m_menu->addAction(strings.LoadString(437));
    pelbo->setObjectName(QStringLiteral("mnuPelbo"));
    connect(pelbo, &QAction::triggered, this, [this] {
        // A missing callback counts as no assistant. The choice ends here before the character is
        // shown or the introduction mode is touched.
        if (!m_assistant.availableOrTell || !m_assistant.availableOrTell())
            return;
        if (m_assistant.show)
            m_assistant.show(true);
        if (m_assistant.introductionMode)
            m_assistant.introductionMode(false);
        if (m_assistant.play)
            m_assistant.play(QStringLiteral("Read"));
        // The text was set by pressAt at the press that opened the menu, so it belongs to the part
        // under that press.
        say(m_assistantText);
        if (m_assistant.play)
            m_assistant.play(QStringLiteral("ReadReturn"));
    });
    QAction *what = m_menu->addAction(strings.LoadString(438));
    what->setObjectName(QStringLiteral("mnuWhatThis"));
    connect(what, &QAction::triggered, this, [this] { ShowToolTip(m_tipText, m_menuPoint); });

    // The designed places (twips).
    m_header[0]->setGeometry(px(120), px(120), px(5295), px(375));
    double linkTop = 1680;
    double secondRow = 2160;
    double checkTop = 2520;
    double beginTop = 2400;
    double height = 3690;
    const bool available = m_assistant.available && m_assistant.available();
    if (!available) {
        // No tour: the window says in writing what the tour would.
        QString text = m_header[1]->text() + QStringLiteral("\n\n") + strings.LoadString(657);
        if (enumMode != 0)
            text += QStringLiteral("\n\n") + strings.LoadString(669);
        m_header[1]->setText(text);
    }
    // The width is fixed before adjustSize, because the height of a wrapped text depends on it.
    // That height drives all places below.
    m_header[1]->setFixedWidth(px(5175));
    m_header[1]->move(px(240), px(600));
    m_header[1]->adjustSize();
    // The header grows with its text; the links, bullets, box and Begin
    // follow it down.
    const double headerBottom = 600 + twips(m_header[1]->height());
    // The designed 1680 holds until the header is taller than 615 twips (600 + 615 + 465 = 1680),
    // which is 41 pixels at 96 dpi. A header of 900 twips puts the links at 1965.
    linkTop = qMax(linkTop, headerBottom + 465);
    for (int k : {0, 1}) {
        m_link[k]->adjustSize();
        m_link[k]->move(px(k == 0 ? 720 : 3480), px(linkTop));
    }
    // Rows stand 480 twips apart, or more when the link text is taller than 215 twips. A link of
    // 300 twips at 1680 puts the second row at 2245 instead of 2160.
    secondRow = qMax(linkTop + 480, linkTop + twips(m_link[1]->height()) + 265);
    for (int k : {2, 3}) {
        m_link[k]->adjustSize();
        m_link[k]->move(px(k == 2 ? 720 : 3480), px(secondRow));
    }
    for (int k = 0; k < 4; ++k)
        m_bullet[k]->move(m_bullet[k]->x(), m_link[k]->y() + (m_link[k]->height() - m_bullet[k]->height()) / 2);
    // With the tour available the box and Begin move 480 twips up. From a second row at 2160 this
    // gives the designed 2520 and 2400; without the tour they land at 3000 and 2880.
    checkTop = secondRow + 840 - 480;
    beginTop = secondRow + 720 - 480;
    if (!available) {
        checkTop = secondRow + 840;
        beginTop = secondRow + 720;
    }
    m_show->adjustSize();
    m_show->move(px(120), px(checkTop));
    m_begin->resize(qMax(px(1215), m_begin->sizeHint().width()), qMax(px(375), m_begin->sizeHint().height()));
    // Right-aligned as designed, but never over a check box text that the
    // font made wider.
    m_begin->move(qMax(px(5415) - m_begin->width(), m_show->x() + m_show->width() + px(240)), px(beginTop));
    // The lower of the two bottoms plus a margin of 300 twips. It has to be read after both are
    // sized and moved.
    height = qMax(twips(m_show->y() + m_show->height()), twips(m_begin->y() + m_begin->height())) + 300;
    // Wide enough for every part, whatever the font.
    int width = px(5640);
    // The check box needs no entry, since Begin stands to its right, and neither does the wrapped
    // header, which ends at 5415 twips by its fixed width.
    for (QWidget *w : std::initializer_list<QWidget *>{m_header[0], m_link[1], m_link[2], m_begin})
        width = qMax(width, w->x() + w->width() + px(120));
    setFixedSize(width, px(height));
}

void frmIntroduction::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window hidden and shown again gets no second start of the tour.
    if (m_started)
        return;
    m_started = true;
    if (!m_assistant.available || !m_assistant.available())
        return;
    // About a second after the window shows: the character at the first
    // link, shown, in the introduction mode; a second later the tour.
    const int generation = m_generation;
    QPointer<frmIntroduction> self(this);
    QTimer::singleShot(1000, this, [this, self, generation] {
        if (!self || generation != m_generation)
            return;
        moveCharacter(beside(m_link[0]), true, true);
        // Tested again because the move may wait, and the window can be closed or destroyed
        // meanwhile.
        if (!self || generation != m_generation)
            return;
        if (m_assistant.show)
            m_assistant.show(true);
        if (m_assistant.introductionMode)
            m_assistant.introductionMode(true);
        if (m_assistant.setReplay)
            m_assistant.setReplay([self] {
                if (self)
                    self->PlaySequence(false);
            });
        QTimer::singleShot(1000, this, [this, self, generation] {
            if (self && generation == m_generation)
                PlaySequence(true);
        });
    });
}

QPointF frmIntroduction::beside(const QWidget *w) const
{
    // A spot left of the widget and a little above its top edge. At 96 dpi a widget at screen
    // pixel (700, 400) gives (10500 - 2000, 6000 - 200) = (8500, 5800) twips.
    const QPoint global = w->mapToGlobal(QPoint(0, 0));
    return QPointF(twips(global.x()) - 2000, twips(global.y()) - 200);
}

void frmIntroduction::moveCharacter(const QPointF &screenTwips, bool wait, bool force)
{
    // The window stands above the main window, where the character lives:
    // it keeps out of the window's box as it is now (the user may move it).
    if (m_assistant.keepClearOf)
        m_assistant.keepClearOf(frameGeometry());
    if (m_assistant.moveTo)
        m_assistant.moveTo(screenTwips.x(), screenTwips.y(), wait, force);
}

void frmIntroduction::say(const QString &text)
{
    if (m_assistant.speak)
        m_assistant.speak(text, false);
}

void frmIntroduction::runSteps(std::vector<Step> steps)
{
    // The list and the position are shared by the chained timers, which run long after this method
    // has returned. The function stored in next holds a pointer to itself for the same reason, and
    // so has to be emptied when the run ends.
    auto queue = std::make_shared<std::vector<Step>>(std::move(steps));
    auto index = std::make_shared<size_t>(0);
    const int generation = m_generation;
    QPointer<frmIntroduction> self(this);
    auto next = std::make_shared<std::function<void()>>();
    *next = [self, queue, index, generation, next] {
        if (!self || generation != self->m_generation || *index >= queue->size()) {
            // Only a run that is still current may clear the flag; after done the number differs,
            // and done has cleared the flag itself.
            if (self && generation == self->m_generation)
                self->m_touring = false;
            *next = nullptr; // breaks the cycle
            return;
        }
        // The position moves on before the step runs, so the next call takes the following step.
        // The delay comes before the action: a step {2000, speak} is silent for two seconds and
        // then speaks.
        const Step step = (*queue)[(*index)++];
        QTimer::singleShot(step.delayMs, self, [self, step, next, generation] {
            if (!self || generation != self->m_generation) {
                *next = nullptr;
                return;
            }
            // The action calls out to the assistant, and the window may close during it. The call
            // of next below therefore checks the window and the number once more before it queues
            // another step.
            step.action();
            if (*next)
                (*next)();
        });
    };
    (*next)();
}

void frmIntroduction::PlaySequence(bool blnWait)
{
    // Replay cannot start a second tour over a running one.
    if (m_touring || !m_strings)
        return;
    m_touring = true;
    const Localizer &s = *m_strings;
    auto play = [this](const char *name) {
        return [this, name] {
            if (m_assistant.play)
                m_assistant.play(QString::fromLatin1(name));
        };
    };
    auto moveTo = [this](QWidget *w, bool wait, bool force) {
        return [this, w, wait, force] {
            moveCharacter(beside(w), wait, force);
        };
    };
    auto speak = [this](const QString &text) { return [this, text] { say(text); }; };
    // A pause while the character is visible; none while it is hidden.
    auto pause = [this] { return (m_assistant.visible && m_assistant.visible()) ? 2000 : 0; };

    std::vector<Step> steps;
    steps.push_back({0, [this] {
                         if (m_assistant.stopIdleHiding)
                             m_assistant.stopIdleHiding();
                         if (m_assistant.restPose)
                             m_assistant.restPose();
                     }});
    steps.push_back({0, play("Greet")});
    steps.push_back({0, play("GreetReturn")});
    steps.push_back({0, speak(s.LoadString(659))});
    steps.push_back({pause(), [] {}});
    // On the first showing showEvent has already put the character at the first link. A replay can
    // begin anywhere, so it needs this move.
    if (!blnWait)
        steps.push_back({0, moveTo(m_link[0], false, true)});
    for (int k : {0, 1}) {
        if (k > 0)
            steps.push_back({0, moveTo(m_link[k], blnWait, true)});
        steps.push_back({0, play("GestureLeft")});
        steps.push_back({0, speak(s.LoadString(657 + k))});
    }
    steps.push_back({0, play("GestureLeftReturn")});
    if (m_mode == 0 && m_actions.startPageTwips) {
        // The box is asked for when the step runs, so a main window moved during the tour is still
        // found. An invalid box skips the move only; the gesture and the words follow.
        steps.push_back({0, [this, blnWait] {
                             const QRectF page = m_actions.startPageTwips();
                             // A third of the way down the start page, wherever
                             // the main window stands on the screen.
                             if (page.isValid())
                                 moveCharacter(QPointF(page.left() - 500, page.top() + page.height() / 3),
                                               blnWait, false);
                         }});
        steps.push_back({0, play("GestureRight")});
        steps.push_back({0, speak(s.LoadString(664))});
        steps.push_back({0, play("GestureRightReturn")});
    }
    steps.push_back({pause(), moveTo(m_begin, blnWait, true)});
    steps.push_back({0, play("GestureLeft")});
    steps.push_back({0, speak(s.LoadString(667))});
    steps.push_back({0, play("GestureLeftReturn")});
    runSteps(std::move(steps));
}

// Sets what the next right-click menu offers. Where the assistant item is hidden, m_assistantText
// keeps its old value, so it counts only while m_assistantItem is true. Before Initialize the
// table texts come out empty.
void frmIntroduction::pressAt(QWidget *part)
{
    const Localizer *s = m_strings;
    auto str = [s](int id) { return s ? s->LoadString(id) : QString(); };
    if (part == m_link[0] || part == m_link[1]) {
        const int k = part == m_link[0] ? 0 : 1;
        m_tipText = str(665 + k);
        m_assistantText = str(657 + k);
        m_assistantItem = true;
    } else if (part == m_link[2]) {
        m_tipText = QString::fromUtf8(manualTip);
        m_assistantText = QString::fromUtf8(manualSay);
        m_assistantItem = true;
    } else if (part == m_header[0] || part == m_header[1]) {
        m_tipText = QString::fromUtf8(headerTip);
        m_assistantItem = false;
    } else if (part == m_show) {
        m_tipText = str(669);
        m_assistantItem = false;
    } else if (part == m_begin) {
        m_tipText = str(670);
        m_assistantText = str(667);
        m_assistantItem = true;
    } else {
        m_tipText = str(668);
        m_assistantItem = false;
    }
}

void frmIntroduction::ShowRightClickMenu(Qt::MouseButton button, QPoint windowPoint)
{
    // A press with either button puts away an open tip; only the right one goes on to the menu.
    m_tip->hide();
    if (button != Qt::RightButton)
        return;
    m_menuPoint = windowPoint;
    for (QAction *a : m_menu->actions())
        if (a->objectName() == QLatin1String("mnuPelbo"))
            a->setVisible(m_assistantItem);
    // popup returns at once, which is why the point and the texts are kept in members until a
    // choice is triggered.
    m_menu->popup(mapToGlobal(windowPoint));
}

void frmIntroduction::ShowToolTip(const QString &text, QPoint point)
{
    m_tip->setContent(text, QStringLiteral("More Help..."), moreHelpTopic, qRound(width() / 1.3));
    // The tip's lower right corner at the point, kept off the upper and left
    // edges.
    const QPoint topLeft(qMax(0, point.x() - m_tip->width()), qMax(0, point.y() - m_tip->height()));
    m_tip->showAt(topLeft);
    m_tip->raise();
}

void frmIntroduction::linkClicked(int index)
{
    switch (index) {
    case 0:
        if (!m_assistant.availableOrTell || !m_assistant.availableOrTell())
            return;
        if (m_assistant.show)
            m_assistant.show(true);
        if (m_assistant.play)
            m_assistant.play(QStringLiteral("Read"));
        if (m_assistant.speak && m_strings)
            m_assistant.speak(m_strings->LoadString(665), true);
        if (m_assistant.play)
            m_assistant.play(QStringLiteral("ReadReturn"));
        break;
    case 1:
        if (m_actions.showTutorial)
            m_actions.showTutorial();
        break;
    case 2:
        if (m_actions.openManual)
            m_actions.openManual();
        break;
    default:
        break;
    }
}

bool frmIntroduction::eventFilter(QObject *watched, QEvent *event)
{
    auto *part = qobject_cast<QWidget *>(watched);
    if (part && event->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        pressAt(part);
        ShowRightClickMenu(press->button(), part->mapTo(this, press->position().toPoint()));
        // Taken here, since a label would pass the press up to the window, where mousePressEvent
        // would replace the part's texts with the general one.
        if (press->button() == Qt::RightButton)
            return true;
    }
    if (part && event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (int k = 0; k < 4; ++k)
            if (part == m_link[k])
                linkClicked(k);
    }
    return QDialog::eventFilter(watched, event);
}

void frmIntroduction::mousePressEvent(QMouseEvent *event)
{
    // Presses on bare ground and on the bullets arrive here; pressAt matches no part and picks the
    // general text.
    pressAt(this);
    ShowRightClickMenu(event->button(), event->position().toPoint());
    QDialog::mousePressEvent(event);
}

void frmIntroduction::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && m_actions.showHelp) {
        m_actions.showHelp(helpTopic);
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void frmIntroduction::done(int result)
{
    // Begin or Escape: the tour stops, the character hides.
    ++m_generation;
    m_touring = false;
    if (m_assistant.introductionMode)
        m_assistant.introductionMode(false);
    if (m_assistant.setReplay)
        m_assistant.setReplay({});
    // An empty box takes back the area that moveCharacter reserved for this window.
    if (m_assistant.keepClearOf)
        m_assistant.keepClearOf(QRect());
    if (m_assistant.show)
        m_assistant.show(false);
    QDialog::done(result);
}
