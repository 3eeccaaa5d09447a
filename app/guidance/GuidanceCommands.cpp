/*
 * Builds the assistant and the guide for one main window and hands them out as callbacks, so that
 * callers need neither class. The window's services capture shared pointers and together own the
 * pair. The welcome callbacks capture a weak one and do nothing once the pair is gone. Calls go
 * straight from callback to object; nothing is queued here.
 */
#include "GuidanceCommands.h"

#include "ICommandHost.h"
#include "ProgramContext.h"
#include "WelcomeAssistant.h"
#include "mdlAssistant.h"
#include "mdlMsgCenter.h"

#include <memory>
#include <utility>

namespace {

// The assistant and the guide of one main window.
struct Guidance
{
    Guidance(ProgramContext &context, ICommandHost &window)
        : assistant(window, context.objLocalizer, context.objRegistry()), guide(window, context, &assistant)
    {
    }
    // Declared before the guide, which takes its address: members are built in this order and
    // destroyed in reverse, so the guide never outlives the assistant it points to.
    mdlAssistant assistant;
    mdlMsgCenter guide;
};

} // namespace

namespace GuidanceCommands {

void plug(ProgramContext &context, ICommandHost &window)
{
    auto guidance = std::make_shared<Guidance>(context, window);
    mdlAssistant &assistant = guidance->assistant;
    // Must come before loading, which returns at once unless the character is marked available. A
    // failed load clears the mark again; the callbacks below are set all the same, and the
    // assistant's methods check the mark.
    assistant.InitAssistant();
    assistant.LoadPelbo();

    ICommandHost::Services &services = window.services();
    services.pelboExplain = [guidance](qint32 item, ViewTypeConstants kind, const ZRDCompanyPtr &company) {
        guidance->assistant.PelboExplain(item, kind, company);
    };
    services.pelboSay = [guidance](const QString &text) { guidance->assistant.PelboSay(text); };
    services.showOrHidePelbo = [guidance](bool show, bool front) { guidance->assistant.ShowOrHidePelbo(show, front); };
    services.applyPelboSound = [guidance] { guidance->assistant.ApplyPelboSound(); };
    services.refreshAlerts = [guidance](ViewTypeConstants kind, const ZRDCompanyPtr &company) {
        guidance->assistant.RefreshAlerts(kind, company);
    };
    services.enableReplayCommand = [guidance](bool enabled) { guidance->assistant.EnableReplayCommand(enabled); };
    services.showStartPage = [guidance](ViewTypeConstants kind, qint32 userMode, const ZRDCompanyPtr &company) {
        guidance->guide.ShowStartPage(kind, userMode, company);
    };
    services.onMessageCenterPage = [guidance](qint32 command) { guidance->guide.OnMessageCenterPage(command); };
    services.setTrendChoice = [guidance](qint32 page, qint32 command) { guidance->guide.SetTrendChoice(page, command); };

    // The welcome window's tour drives the same character; it holds the
    // guidance weakly, so the character goes with the window.
    WelcomeAssistant &welcome = welcomeAssistantOf(window);
    const std::weak_ptr<Guidance> weak = guidance;
    auto with = [weak](auto action) {
        return [weak, action](auto &&...args) {
            // The lock keeps the pair alive until the action returns, even if the action makes the
            // window drop its services.
            if (auto g = weak.lock())
                return action(g->assistant, std::forward<decltype(args)>(args)...);
            // With the pair gone, the caller gets the empty value of the action's result type,
            // such as false for visible. The call inside decltype only names that type and is not
            // run.
            return decltype(action(std::declval<mdlAssistant &>(), std::forward<decltype(args)>(args)...))();
        };
    };
    welcome.available = with([](mdlAssistant &a) { return a.IsAssistantAvailable(); });
    welcome.availableOrTell = with([](mdlAssistant &a) { return a.IsPelboAvailable(); });
    welcome.visible = with([](mdlAssistant &a) { return a.IsPelboVisible(); });
    welcome.show = with([](mdlAssistant &a, bool show) { a.ShowOrHidePelbo(show, false); });
    welcome.introductionMode = with([](mdlAssistant &a, bool on) { a.SetIntroductionMode(on); });
    welcome.restPose = with([](mdlAssistant &a) { a.PelboRestPose(); });
    welcome.stopIdleHiding = with([](mdlAssistant &a) { a.snoozeTimer().stop(); });
    welcome.play = with([](mdlAssistant &a, const QString &name) { a.PlayPelboAnimation(name); });
    // The tour speaks in screen twips; the character lives in the window.
    welcome.moveTo = with([](mdlAssistant &a, double x, double y, bool wait, bool force) {
        a.MovePelboToScreenPoint(x, y, wait, force);
    });
    welcome.keepClearOf = with([](mdlAssistant &a, const QRect &box) { a.KeepClearOf(box); });
    welcome.speak = with([](mdlAssistant &a, const QString &text, bool offerMenu) { a.SpeakText(text, false, offerMenu); });
    // Kept in the assistant and called by the Replay command only in introduction mode; otherwise
    // Replay speaks the last text again.
    welcome.setReplay = with([](mdlAssistant &a, std::function<void()> replay) { a.replayIntroduction = std::move(replay); });
}

} // namespace GuidanceCommands
