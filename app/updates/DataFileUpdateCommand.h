#pragma once

// The Update from data files command ("From &KDF Datafiles"): with a
// company open it first says that the open company will not be updated and
// asks whether to go on; then it opens the data-file update window over the
// stored companies (none stored: a message instead). A library that takes
// no writes is refused with its reason before the question and the window.

class DataFilePrompts;
class ICommandHost;
class ProgramContext;

namespace DataFileUpdateCommand {

// The menu command. window may be null; prompts null: the program's own.
void UpdateFromDataFilesCommand(ProgramContext &ctx, ICommandHost *window, DataFilePrompts *prompts = nullptr);

// Opens the window (after the open-company question).
void UpdateFromDataFiles(ProgramContext &ctx, ICommandHost *window, DataFilePrompts *prompts = nullptr);

// Plugs the command into the main window's menu.
void plug(ProgramContext &ctx, ICommandHost &window);

} // namespace DataFileUpdateCommand
