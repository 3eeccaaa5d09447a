#include "GuidanceCommands.h"

#include "ICommandHost.h"
#include "ProgramContext.h"
#include "mdlAssistant.h"
#include "mdlMsgCenter.h"

#include <memory>

namespace {

// The assistant and the guide of one main window.
struct Guidance
{
    Guidance(ProgramContext &context, ICommandHost &window)
        : assistant(window, context.objLocalizer, context.objRegistry()), guide(window, context, &assistant)
    {
    }
    mdlAssistant assistant;
    mdlMsgCenter guide;
};

} // namespace

namespace GuidanceCommands {

void plug(ProgramContext &context, ICommandHost &window)
{
    auto guidance = std::make_shared<Guidance>(context, window);
    mdlAssistant &assistant = guidance->assistant;
    assistant.InitAssistant();
    assistant.LoadPelbo();

    ICommandHost::Services &services = window.services();
    services.pelboExplain = [guidance](qint32 item, ViewTypeConstants kind, const ZRDCompanyPtr &company) {
        guidance->assistant.PelboExplain(item, kind, company);
    };
    services.pelboSay = [guidance](const QString &text) { guidance->assistant.PelboSay(text); };
    services.showOrHidePelbo = [guidance](bool show, bool front) { guidance->assistant.ShowOrHidePelbo(show, front); };
    services.refreshAlerts = [guidance](ViewTypeConstants kind, const ZRDCompanyPtr &company) {
        guidance->assistant.RefreshAlerts(kind, company);
    };
    services.enableReplayCommand = [guidance](bool enabled) { guidance->assistant.EnableReplayCommand(enabled); };
    services.showStartPage = [guidance](ViewTypeConstants kind, qint32 userMode, const ZRDCompanyPtr &company) {
        guidance->guide.ShowStartPage(kind, userMode, company);
    };
    services.onMessageCenterPage = [guidance](qint32 command) { guidance->guide.OnMessageCenterPage(command); };
    services.setTrendChoice = [guidance](qint32 page, qint32 command) { guidance->guide.SetTrendChoice(page, command); };
}

} // namespace GuidanceCommands
