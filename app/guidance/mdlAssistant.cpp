#include "mdlAssistant.h"

#include "ICommandHost.h"
#include "Localizer.h"
#include "OverlayCharacter.h"
#include "ProgramContext.h"
#include "VB.h"
#include "ZRDRegistry.h"
#include "mdlKDFMiscShell.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int playMessageMs = 500;
constexpr int activityMs = 500;
constexpr int snoozeMs = 7000;
constexpr int textUnavailable = 141;
const char *const unavailableFallback =
    "Pelbo is currently unavailable as one or more of the required components are not installed.  Please refer to "
    "the README.DOC file on how to install Pelbo.";

// A box moved back into the area with the margins the character keeps:
// 30 pixels at the sides, 10 at the top, 60 at the bottom. Unchanged when
// it lies inside.
QPoint clampedIntoArea(const QRect &box, const QSize &area)
{
    int left = box.left();
    int top = box.top();
    if (left < 0 || left + box.width() > area.width()) {
        if (left < 0)
            left = 30;
        if (left + box.width() > area.width())
            left = area.width() - box.width() - 30;
    }
    if (top < 0 || top + box.height() > area.height()) {
        if (top < 0)
            top = 10;
        if (top + box.height() > area.height())
            top = area.height() - box.height() - 60;
    }
    return QPoint(left, top);
}

// Where a box stands clear of another, both in the area's pixels: as it
// is when they do not overlap, else left of it, right of it, below or
// above it (the first that fits inside the margins), keeping the other
// coordinate; left when none fits (the clamp then does what it can).
QPoint besideBox(const QRect &box, const QRect &clear, const QSize &area)
{
    if (clear.isEmpty() || !box.intersects(clear))
        return box.topLeft();
    constexpr int gap = 10;
    const QRect inner(QPoint(30, 10), QPoint(area.width() - 31, area.height() - 61));
    const QPoint at = clampedIntoArea(box, area);
    const QPoint candidates[] = {
        QPoint(clear.left() - gap - box.width(), at.y()),
        QPoint(clear.right() + 1 + gap, at.y()),
        QPoint(at.x(), clear.bottom() + 1 + gap),
        QPoint(at.x(), clear.top() - gap - box.height()),
    };
    for (const QPoint &c : candidates) {
        if (inner.contains(QRect(c, box.size())))
            return c;
    }
    return candidates[0];
}

// Sets a flag for the life of a scope.
struct FlagScope
{
    bool &flag;
    explicit FlagScope(bool &f) : flag(f) { flag = true; }
    ~FlagScope() { flag = false; }
};

} // namespace

mdlAssistant::mdlAssistant(ICommandHost &host, std::shared_ptr<Localizer> strings, std::shared_ptr<ZRDRegistry> settings,
                           std::unique_ptr<CharacterPort> port, QObject *parent)
    : QObject(parent), m_host(host), m_strings(std::move(strings)), m_settings(std::move(settings)),
      m_port(port ? std::move(port) : std::make_unique<OverlayCharacter>(host.ownerWindow())),
      m_rules([this](int id) { return m_strings ? m_strings->LoadString(id) : QString(); })
{
    m_playMessage.setSingleShot(true);
    m_playMessage.setInterval(playMessageMs);
    connect(&m_playMessage, &QTimer::timeout, this, [this] { SpeakText(m_pendingText, false, true); });
    m_activity.setInterval(activityMs);
    connect(&m_activity, &QTimer::timeout, this, [this] {
        // Not re-entered while a step of it waits.
        m_activity.stop();
        HidePelboWhenInactive();
        m_activity.start();
    });
    m_snooze.setSingleShot(true);
    m_snooze.setInterval(snoozeMs);
    connect(&m_snooze, &QTimer::timeout, this, [this] { ShowOrHidePelbo(false, true); });

    connect(m_port.get(), &CharacterPort::requestComplete, this, [this] {
        if (m_lastRequest && m_lastRequest->ended())
            m_requestComplete = true;
    });
    connect(m_port.get(), &CharacterPort::hidden, this, &mdlAssistant::OnPelboHidden);
    connect(m_port.get(), &CharacterPort::replayCommand, this, &mdlAssistant::OnPelboCommand);
    connect(m_port.get(), &CharacterPort::idleStart, this, [this] { m_snooze.start(); });
    connect(m_port.get(), &CharacterPort::idleComplete, this, [this] { m_snooze.stop(); });
    connect(m_port.get(), &CharacterPort::clicked, this, [this] { m_snooze.stop(); });
}

mdlAssistant::~mdlAssistant() = default;

QWidget *mdlAssistant::owner() const
{
    return m_host.ownerWindow();
}

double mdlAssistant::twipsPerPixel() const
{
    const QWidget *window = owner();
    const int dpi = window ? window->logicalDpiX() : 96;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

void mdlAssistant::information(const QString &text)
{
    if (m_informationBox) {
        m_informationBox(text);
        return;
    }
    // Over the modal window the user is in, as every message of the program.
    mdlKDFMisc::ShowMessageBox(owner(), text, 64, ProgramContext::programTitle());
}

// --- Life of the character ---------------------------------------------------------

void mdlAssistant::InitAssistant()
{
    m_available = true;
}

void mdlAssistant::LoadPelbo()
{
    if (!m_available)
        return;
    m_loadTried = true;
    const QString bundle = m_settings ? m_settings->Pelbo() : QString();
    if (!m_port->load(bundle)) {
        m_available = false;
        return;
    }
    m_port->setSoundEffects(m_settings ? m_settings->WizSoundEffect() : true);
    m_shown = true;
    m_port->setReplayEnabled(false);
    // The lower left corner of the window.
    const double tpp = twipsPerPixel();
    MovePelboTo(0, m_port->area().height() * tpp - 1880, false, false);
    m_activity.start();
}

void mdlAssistant::UnloadPelbo()
{
    m_playMessage.stop();
    m_activity.stop();
    m_snooze.stop();
    if (m_port->isVisible())
        m_port->stop();
    m_port->hide();
    m_lastRequest.reset();
}

void mdlAssistant::ApplyPelboSound()
{
    if (m_settings)
        m_port->setSoundEffects(m_settings->WizSoundEffect());
}

bool mdlAssistant::IsPelboAvailable()
{
    if (m_available)
        return true;
    information(m_strings ? m_strings->LoadString(textUnavailable, QString::fromLatin1(unavailableFallback))
                          : QString::fromLatin1(unavailableFallback));
    return false;
}

bool mdlAssistant::IsPelboVisible() const
{
    return m_available && m_port->isVisible();
}

void mdlAssistant::ShowCharacter()
{
    if (!m_port->isLoaded()) {
        LoadPelbo();
        if (!m_port->isLoaded())
            return;
    }
    m_port->show();
    m_shown = true;
}

void mdlAssistant::ShowOrHidePelbo(bool show, bool frontMain)
{
    if (!m_available)
        return;
    if (show) {
        ShowCharacter();
        return;
    }
    m_offerMenu = false;
    // Ends any wait in progress.
    m_requestComplete = true;
    if (m_port->isVisible()) {
        m_port->stop();
        m_port->hide();
        if (frontMain && owner()) {
            owner()->raise();
            owner()->activateWindow();
        }
    }
}

void mdlAssistant::PlayPelboAnimation(const QString &name)
{
    if (m_available && m_shown)
        m_port->play(name);
}

void mdlAssistant::PelboRestPose()
{
    if (!m_available)
        return;
    m_port->stop();
    m_port->play(QStringLiteral("RestPose"));
}

void mdlAssistant::MovePelboTo(double xTwips, double yTwips, bool wait, bool force)
{
    if (!m_available || (!m_shown && !force))
        return;
    m_requestComplete = false;
    const double tpp = twipsPerPixel();
    const QPoint asked(int(vb::roundHalfEven(tpp > 0 ? xTwips / tpp : 0)),
                       int(vb::roundHalfEven(tpp > 0 ? yTwips / tpp : 0)));
    // The character never leaves the window.
    const QPoint target = clampedIntoArea(QRect(asked, m_port->geometry().size()), m_port->area());
    m_lastRequest = m_port->moveTo(target);
    if (m_lastRequest->ended())
        m_requestComplete = true;
    if (wait && !force)
        waitFor(m_lastRequest);
}

void mdlAssistant::MovePelboToScreenPoint(double xTwips, double yTwips, bool wait, bool force)
{
    if (!m_available)
        return;
    const double tpp = twipsPerPixel();
    const QWidget *window = owner();
    const QPoint origin = window ? window->mapToGlobal(QPoint(0, 0)) : QPoint();
    const QPoint onScreen(int(vb::roundHalfEven(tpp > 0 ? xTwips / tpp : 0)),
                          int(vb::roundHalfEven(tpp > 0 ? yTwips / tpp : 0)));
    const QRect box(onScreen - origin, m_port->geometry().size());
    const QPoint at = besideBox(box, m_keepClear.translated(-origin), m_port->area());
    MovePelboTo(at.x() * tpp, at.y() * tpp, wait, force);
}

void mdlAssistant::KeepClearOf(const QRect &screenBox)
{
    m_keepClear = screenBox;
    const QWidget *window = owner();
    const QPoint origin = window ? window->mapToGlobal(QPoint(0, 0)) : QPoint();
    m_port->setBalloonClearOf(screenBox.isEmpty() ? QRect() : screenBox.translated(-origin));
}

void mdlAssistant::KeepPelboOnScreen()
{
    if (!m_available)
        return;
    const QRect box = m_port->geometry();
    const QPoint inside = clampedIntoArea(box, m_port->area());
    if (inside != box.topLeft()) {
        const double tpp = twipsPerPixel();
        MovePelboTo(inside.x() * tpp, inside.y() * tpp, true, false);
    }
}

void mdlAssistant::SpeakText(const QString &text, bool wait, bool offerMenu)
{
    Q_UNUSED(wait);
    if (!m_available || !m_port->isVisible() || !m_shown || m_speaking)
        return;
    FlagScope speaking(m_speaking);
    m_requestComplete = false;
    m_lastText = text;
    m_offerMenu = offerMenu;
    EnableReplayCommand(true);
    // The text as it is: no speech tags, nothing read as markup.
    m_lastRequest = m_port->speak(text);
    const CharacterRequestPtr request = m_lastRequest;
    // A speech that has just been queued is pending or in progress: the call
    // returns at once. Only a speech done but not yet reported is waited for.
    if (!m_requestComplete && request->status() <= CharacterRequest::Complete && !request->ended())
        waitFor(request);
    if (request->status() == CharacterRequest::Complete && m_port->isVisible() && m_offerMenu) {
        const QRect box = m_port->geometry();
        m_port->showMenu(QPoint(box.left() + 10, box.top() + box.height() - 3));
    }
}

void mdlAssistant::EnableReplayCommand(bool enabled)
{
    if (m_available)
        m_port->setReplayEnabled(enabled);
}

void mdlAssistant::QueueText(const QString &text)
{
    m_pendingText = text;
    m_playMessage.start();
}

void mdlAssistant::OnPelboCommand()
{
    if (!m_available)
        return;
    if (m_introductionMode && replayIntroduction) {
        replayIntroduction();
        return;
    }
    PelboRestPose();
    SpeakText(m_lastText, false, true);
}

void mdlAssistant::OnPelboHidden()
{
    m_shown = false;
    m_requestComplete = true;
    m_snooze.stop();
}

void mdlAssistant::HidePelboWhenInactive()
{
    if (!m_available || !m_port->isVisible())
        return;
    // Another program in front: the program's own windows (dialogs, the
    // character's menu) keep the application active.
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        return;
    PelboRestPose();
    ShowOrHidePelbo(false, false);
}

void mdlAssistant::waitFor(const CharacterRequestPtr &request)
{
    if (!request || request->ended() || m_requestComplete || m_waiting)
        return;
    FlagScope waiting(m_waiting);
    QPointer<QWidget> window = owner();
    QEventLoop loop;
    auto check = [&] {
        if (!request || request->ended() || m_requestComplete || !window || !window->isVisible())
            loop.quit();
    };
    QTimer poll;
    poll.setInterval(50);
    connect(&poll, &QTimer::timeout, &loop, check);
    connect(request.get(), &CharacterRequest::finished, &loop, check);
    connect(m_port.get(), &CharacterPort::hidden, &loop, &QEventLoop::quit);
    if (window)
        connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(waitLimitMs, &loop, &QEventLoop::quit);
    poll.start();
    // Elsewhere the user waits for the character only as long as it moves,
    // so that nothing the user does takes a view from under the advice.
    // The welcome window's tour waits through a whole greeting, and its
    // steps stop once the window is gone: there the user's keys and clicks
    // go through at once (Begin, Escape, a link), and the wait ends with
    // the character's hiding.
    loop.exec(m_introductionMode ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

// --- Pointing ----------------------------------------------------------------------------

void mdlAssistant::PointAtGraphLine(int item)
{
    if (!m_available)
        return;
    auto *graph = m_host.hostedViewAs<IGraphView>(ViewTypeConstants::vtGraph);
    if (!graph || !owner())
        return;
    float x = 0, y = 0;
    graph->ProjLineLoc(item, x, y);
    const double tpp = twipsPerPixel();
    const QPoint at = graph->widget()->mapTo(owner(), QPoint(0, 0));
    MovePelboTo(at.x() * tpp + x, at.y() * tpp + y, false, true);
    const int text = item == aotProjEPS ? 661 : 660;
    ShowOrHidePelbo(true, false);
    KeepPelboOnScreen();
    PlayPelboAnimation(QStringLiteral("GestureRight"));
    QueueText(m_strings ? m_strings->LoadString(text) : QString());
}

void mdlAssistant::PointAtAnalysisItem(int item)
{
    if (!m_available)
        return;
    auto *analysis = m_host.hostedViewAs<IAnalysisView>(ViewTypeConstants::vtAnalysis);
    if (!analysis || !owner())
        return;
    float x = 0, y = 0;
    analysis->ObjectLocation(item, x, y);
    const double tpp = twipsPerPixel();
    const QPoint at = analysis->widget()->mapTo(owner(), QPoint(0, 0));
    const double left = at.x() * tpp + x;
    const double top = at.y() * tpp + y;
    int text = 0;
    if (item == zrdPart4A2) {
        text = 662;
        MovePelboTo(left + 200, top + 200, false, true);
        KeepPelboOnScreen();
        ShowOrHidePelbo(true, false);
        PlayPelboAnimation(QStringLiteral("GestureRight"));
    } else if (item == zrdPart4Be) {
        text = 663;
        MovePelboTo(left - 1600, top, false, true);
        KeepPelboOnScreen();
        ShowOrHidePelbo(true, false);
        PlayPelboAnimation(QStringLiteral("GestureLeft"));
    }
    if (text)
        QueueText(m_strings ? m_strings->LoadString(text) : QString());
}
