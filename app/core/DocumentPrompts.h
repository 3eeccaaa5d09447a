#pragma once

// DocumentPrompts: every question the current-company document asks the
// user, and every outside program it starts, behind one small interface.
// The document logic (mdlDocument) never opens a window itself, so tests
// answer each prompt from a script and drive every road without a dialog.
//
// The program's own implementation (QtDocumentPrompts, app/shell) shows
// message boxes, file choices and the printer dialog owned by the main
// window, the company open, save and delete windows, and starts the mail
// program through QProcess.

#include <QString>
#include <QStringList>

class QPrinter;
class ZRDCompany;

// Modes of the company dialog.
enum class CompanyDialogMode : int {
    Open = 9,        // open one company (database or file)
    Save = 10,       // save the company (database or file)
    Delete = 11,     // delete companies from the database
    Comparison = 18, // choose companies for a comparison
    DOLMReport = 30  // choose companies for a review report
};

class DocumentPrompts
{
public:
    // Message-box flags and answers, as mdlKDFMisc::ShowMessageBox takes and
    // gives them.
    enum : int {
        OKOnly = 0, OKCancel = 1, YesNoCancel = 3, YesNo = 4,
        Critical = 16, Question = 32, Exclamation = 48, Information = 64,
        DefaultButton2 = 256
    };
    enum : int { OK = 1, Cancel = 2, Yes = 6, No = 7 };

    // How starting an outside program went.
    enum class StartResult { Started, Missing, Failed };

    virtual ~DocumentPrompts() = default;

    // A modal message box; returns the button pressed (Cancel when the box
    // was closed without one). A carriage return is a line break.
    virtual int messageBox(const QString &text, int type, const QString &caption) = 0;

    // The company dialog. ids receives the chosen database identifiers as
    // texts, files the chosen file paths (both from index 0). In Save mode
    // files holds one element: the target path, empty for the database (a
    // file that exists is one the user agreed in the dialog to write
    // over); the dialog may change the company's name. In Delete mode the dialog asks
    // "Delete companies. Are you sure?" itself before it returns. False when
    // the user cancelled.
    virtual bool companyDialog(CompanyDialogMode mode, bool severalAtOnce, const QString &currentFile,
                               int maxChoices, ZRDCompany *company, QStringList &ids,
                               QStringList &files, bool startPageChoice) = 0;

    // The notes window: title, the stored text (in) and the edited text
    // (out). True after OK; changed is true when the text differs from the
    // given one (letter case counts). After Cancel the text is unchanged and
    // changed is false.
    virtual bool editNotes(const QString &title, QString &notes, bool &changed) = 0;

    // The printer dialog on this printer: true when the user confirmed it;
    // the printer is then set up and copies holds the number of copies.
    virtual bool selectPrinter(QPrinter &printer, int &copies) = 0;

    // Starts an outside program with an argument list (never a shell) and
    // does not wait for it.
    virtual StartResult startProgram(const QString &program, const QStringList &arguments) = 0;

    // Asks for one line of text: text holds the proposal and receives the
    // answer. False when the user cancelled (text is then unchanged). The
    // default answers nothing, so a caller must cope with a refusal.
    virtual bool askText(const QString &prompt, const QString &caption, QString &text)
    {
        (void)prompt;
        (void)caption;
        (void)text;
        return false;
    }
};
