#pragma once

// Ties the database maintenance commands (backup, restore, the start-up
// update script) to the main program: its settings, its loader, its
// documents and its dialogs.

class ICommandHost;
class ProgramContext;
class StartupPrompts;
class mdlMarlow;
struct UpdateScriptBound;

// Gives mnuOptionsBackup and mnuOptionsRestore their handlers.
void installDatabaseMaintenance(ProgramContext &context, ICommandHost &window);

// Runs the data folder's update script on the open database, within bound
// and stopped by a termination signal; after a failed run, prompts (when
// there are any) offer the log, with the splash picture gone first. False
// when a termination signal stopped it: the start is to end (the script
// stays, and nothing of it was kept).
bool runStartupUpdateScript(mdlMarlow &context, const UpdateScriptBound &bound, StartupPrompts *prompts);
