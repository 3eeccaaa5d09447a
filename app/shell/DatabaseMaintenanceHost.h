#pragma once

// Ties the database maintenance commands (backup, restore, the start-up
// update script) to the main program: its settings, its loader, its
// documents and its dialogs.

class ICommandHost;
class ProgramContext;
class mdlMarlow;

// Gives mnuOptionsBackup and mnuOptionsRestore their handlers.
void installDatabaseMaintenance(ProgramContext &context, ICommandHost &window);

// Runs the data folder's update script on the open database; after a failed
// run offers the log.
void runStartupUpdateScript(mdlMarlow &context);
