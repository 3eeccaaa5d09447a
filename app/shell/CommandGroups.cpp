#include "CommandGroups.h"

#include "DataEntryCommands.h"
#include "DataFileUpdateCommand.h"
#include "DatabaseMaintenanceHost.h"
#include "DocumentCommands.h"
#include "GuidanceCommands.h"
#include "MainWindowDocument.h"
#include "PreferencesCommands.h"
#include "PreferredProcedureCommands.h"
#include "PriceUpdateCommand.h"
#include "ProgramUpdateCommand.h"
#include "mdlDocument.h"

namespace {

// View > Data Entry and the list bar's data-entry items; the New command's
// data-entry window goes through the document.
void plugDataEntryCommands(ProgramContext &context, ICommandHost &window, MainWindowDocument &document)
{
    auto commands = DataEntryCommands::plugInto(context, window);
    mdlDocument &doc = document.document();
    commands->dataEntry().services().updateCaption = [&doc] { doc.UpdateCaption(); };
    document.setEditViewData([commands](int kind, int page) {
        commands->EditViewData(kind, page, DataEntryCommands::idCancel);
    });
}

// The comparison and review report, the print selection, share split,
// reset judgment and lookup lists; the document asks them about the other
// documents.
void plugDocumentCommands(ProgramContext &context, ICommandHost &window, MainWindowDocument &document)
{
    document.setSideDocuments(
        DocumentCommands::plugInto(context, window, document.document(), document.prompts(), document.loader()));
}

// Every command group, in the order each stage plugs them in.
const CommandGroup commandGroups[] = {
    {CommandStage::Window, PriceUpdateCommand::plug},
    {CommandStage::Window, DataFileUpdateCommand::plug},
    {CommandStage::Document, nullptr, plugDataEntryCommands, DataEntryCommands::unplugFrom},
    {CommandStage::Document, nullptr, plugDocumentCommands, DocumentCommands::unplugFrom},
    {CommandStage::Program, installDatabaseMaintenance},
    {CommandStage::Program, installCheckForUpdates},
    {CommandStage::Program, GuidanceCommands::plug},
    {CommandStage::Program, PreferencesCommands::plug},
    {CommandStage::Program, PreferredProcedureCommands::plug},
};

} // namespace

void plugCommandGroups(CommandStage stage, ProgramContext &context, ICommandHost &window,
                       MainWindowDocument *document)
{
    for (const CommandGroup &group : commandGroups) {
        if (group.stage != stage)
            continue;
        if (group.plug)
            group.plug(context, window);
        if (group.plugWithDocument && document)
            group.plugWithDocument(context, window, *document);
    }
}

void unplugCommandGroups(CommandStage stage, ICommandHost &window)
{
    for (const CommandGroup &group : commandGroups) {
        if (group.stage == stage && group.unplug)
            group.unplug(window);
    }
}
