/*
 * Answers the document's questions with windows on the owner, or by starting a program, and hands
 * choices back through the reference arguments. The owner may be null or a widget other than
 * frmMarlow; a cast decides whether the main window's localizer, help and start page are used. The
 * settings function is called anew for each company or notes window, which gets null when no
 * function was set.
 */
#include "QtDocumentPrompts.h"

#include "frmNotes.h"

#include "DialogLook.h"
#include "EntryKeys.h"
#include "ViewInterfaces.h"
#include "ZRDCompany.h"
#include "ZRDRegistry.h"
#include "frmMarlow.h"
#include "mdlKDFMiscShell.h"
#include "mdlMarlow.h"
#include "mdlOpenSave.h"
#include "zrdLoader.h"

#include <QCoreApplication>
#include <QDialog>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

namespace {

// The main window's help at a topic, which the windows of these prompts ask for.
std::function<void(int)> helpOf(frmMarlow *mainWindow)
{
    // The handler keeps the bare window pointer, so the window must outlive it. showHelp is looked
    // up at the call, so it may be set or changed after the handler is made.
    return [mainWindow](int topic) {
        if (mainWindow->services().showHelp)
            mainWindow->services().showHelp(topic, QString());
    };
}

} // namespace

QtDocumentPrompts::QtDocumentPrompts(QWidget *owner, std::shared_ptr<zrdLoader> loader)
    : m_owner(owner), m_loader(std::move(loader))
{
}

int QtDocumentPrompts::messageBox(const QString &text, int type, const QString &caption)
{
    return mdlKDFMisc::ShowMessageBox(m_owner, text, type, caption);
}

// text is both the first content of the field and the result; on Cancel it stays as it was.
bool QtDocumentPrompts::askText(const QString &prompt, const QString &caption, QString &text)
{
    QInputDialog dialog(m_owner);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setTextValue(text);
    // As in the program's own windows: no letter throws the typed text
    // away, whatever the desktop's theme gives Cancel.
    dialog.setCancelButtonText(mdlDialogLook::CancelCaption());
    EntryKeys::dropUnusedAccessKeys(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    text = dialog.textValue();
    return true;
}

bool QtDocumentPrompts::companyDialog(CompanyDialogMode mode, bool severalAtOnce, const QString &currentFile,
                                      int maxChoices, ZRDCompany *company, QStringList &ids, QStringList &files,
                                      bool startPageChoice)
{
    // Cleared first, so that what the caller had in the lists never mixes with this choice.
    ids.clear();
    files.clear();

    // The company dialogs of the program: the open and save panels in their
    // host windows, with the main window's texts, help and start page.
    auto *mainWindow = qobject_cast<frmMarlow *>(m_owner);
    mdlOpenSave dialogs(m_loader, mainWindow ? mainWindow->context().objLocalizer : nullptr,
                        m_settings ? m_settings() : nullptr);
    dialogs.setOwner(m_owner);
    if (mainWindow) {
        dialogs.setDatabaseRefusal(mainWindow->context().libraryWriteRefusal());
        dialogs.setHelpHandler(helpOf(mainWindow));
        // The start page is looked up only when the dialog asks, as another view may be hosted by
        // then; the answer is 0 when there is none.
        dialogs.setDataChoice([mainWindow]() -> qint32 {
            auto *startPage = mainWindow->hostedViewAs<IMainPageView>(ViewTypeConstants::vtMainPage);
            return startPage ? startPage->DefaultDataChoice() : 0;
        });
    }

    QVector<qint32> chosen;
    const bool confirmed = dialogs.ShowCompanyDialog(static_cast<qint32>(mode), severalAtOnce, currentFile,
                                                     maxChoices, company, chosen, files, startPageChoice);
    // files is handed straight to the dialog, so it is cleared again on Cancel; ids is still empty
    // here, as chosen is copied only below.
    if (!confirmed) {
        files.clear();
        return false;
    }
    for (const qint32 id : std::as_const(chosen))
        ids << QString::number(id);
    // A confirmed choice that names nothing opens or deletes nothing.
    if (mode != CompanyDialogMode::Save && ids.isEmpty() && files.isEmpty())
        return false;
    // A Save gets here with both lists empty too, so the caller must take the result, not the
    // lists, as the confirmation.
    return true;
}

bool QtDocumentPrompts::editNotes(const QString &title, QString &notes, bool &changed)
{
    frmNotes window(m_owner);
    if (auto *mainWindow = qobject_cast<frmMarlow *>(m_owner))
        window.setHelpHandler(helpOf(mainWindow));
    return window.EditNotes(title, notes, changed, m_settings ? m_settings() : nullptr);
}

bool QtDocumentPrompts::selectPrinter(QPrinter &printer, int &copies)
{
    QPrintDialog dialog(&printer, m_owner);
    // The dialog works on the caller's printer itself. Page range, selection and current page are
    // switched off, as only the printer and the number of copies are asked for here.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    copies = qMax(1, printer.copyCount());
    return true;
}

DocumentPrompts::StartResult QtDocumentPrompts::startProgram(const QString &program, const QStringList &arguments)
{
    // The lookup tells a program that cannot be found (Missing) from one that was found but did
    // not start (Failed). A detached program runs on by itself, so Started says nothing of how it
    // ends.
    const QString executable = QStandardPaths::findExecutable(program);
    if (executable.isEmpty())
        return StartResult::Missing;
    return QProcess::startDetached(executable, arguments) ? StartResult::Started : StartResult::Failed;
}
