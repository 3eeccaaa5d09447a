#pragma once

// Help, "Check for &updates": asks the update service whether a newer
// version exists and, when the user agrees, hands over to the update copy
// "TMPUpd" beside the program, which the program starts as it closes.
//
// Self-update is offered only when the program's folder belongs to the user
// and no one else may write to it (a per-user installation). A program
// installed by the system's package manager is updated by that manager, and
// the command says so without asking the service.

#include <QString>

#include <functional>
#include <memory>

class clsUpdate;
class ICommandHost;
class ProgramContext;

struct CheckForUpdatesHost {
    // The running program's file.
    QString programFile;
    // The user's data folder (Update.Log, updates).
    QString dataFolder;
    // TT of section Update of "Tessel.ini".
    std::function<QString()> testSwitch;
    // Whether the update service has a newer version for this version and
    // key; the checker object is left for the host to read.
    std::function<std::unique_ptr<clsUpdate>()> makeChecker;
    // The progress window: shown with a title and a message, then hidden.
    std::function<void(const QString &title, const QString &message)> showProgress;
    std::function<void()> hideProgress;
    // An OK message with the program's title.
    std::function<void(const QString &text)> message;
    // A Yes/No question with the caption; true for Yes (Yes is the default).
    std::function<bool(const QString &caption, const QString &text)> askYesNo;
    // Closes the program (with its save prompts); true when it is closing.
    std::function<bool()> closeProgram;
    // The program to start when the program ends; "" clears it.
    std::function<void(const QString &path)> setPendingUpdate;
};

// The update copy's name beside the program file.
QString UpdateCopyName();
// Whether the folder belongs to this user and only the user may write to it.
bool FolderWritableByUserAlone(const QString &folder);

void CheckForUpdates(const CheckForUpdatesHost &host);

// Wires the command to the main window's Help menu.
void installCheckForUpdates(ProgramContext &context, ICommandHost &window);
// The update copy's run: the update of the program that started it.
void runProgramUpdate(ProgramContext &context);
// At the program's start: completes or undoes a program update that a kill
// cut short, unless an update run is at work. Empty when the program
// folder is in one piece; otherwise the message for the user.
QString finishInterruptedProgramUpdate(const QString &programFolder, const QString &dataFolder);
