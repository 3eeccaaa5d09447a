#pragma once

// The program's command groups: the one list that plugs every group of
// commands into the main window. Each group lives in a folder below the
// shell (app/documents, app/updates, app/dbmaint, ...) and plugs its menu
// items, list-bar keys and window services in through the window's command
// host (ICommandHost) and the program's context (ProgramContext); it never
// includes the main window. Only this list knows every group.
//
// A group is plugged in at one of three moments (its stage):
// - Window: as the main window is made; its commands need nothing more.
// - Document: with the window's current-company document
//   (MainWindowDocument), and out again with it; its commands act on it.
// - Program: once start-up has made the window, its document and its views.
//
// A new group is one line of the table in CommandGroups.cpp:
//     {CommandStage::Program, HelpCommands::plug},
// where HelpCommands::plug(ProgramContext &, ICommandHost &) plugs the
// group's commands in.

class ICommandHost;
class MainWindowDocument;
class ProgramContext;

enum class CommandStage { Window, Document, Program };

struct CommandGroup
{
    using Plug = void (*)(ProgramContext &context, ICommandHost &window);
    // A document-stage group is handed the document it acts on.
    using DocumentPlug = void (*)(ProgramContext &context, ICommandHost &window, MainWindowDocument &document);
    using Unplug = void (*)(ICommandHost &window);

    CommandStage stage;
    Plug plug = nullptr;
    DocumentPlug plugWithDocument = nullptr;
    // Takes the group's commands out again (the document stage's, as the
    // document goes); null: they stay as long as the window.
    Unplug unplug = nullptr;
};

// Plugs in every group of the stage, in the table's order. The document is
// needed by the document stage only.
void plugCommandGroups(CommandStage stage, ProgramContext &context, ICommandHost &window,
                       MainWindowDocument *document = nullptr);
// Takes out every group of the stage that can be taken out.
void unplugCommandGroups(CommandStage stage, ICommandHost &window);
