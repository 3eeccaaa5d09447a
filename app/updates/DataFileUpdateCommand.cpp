/*
 * Starts the data-file update from the menu: plug ties the menu entry to
 * UpdateFromDataFilesCommand, which asks about an open company and passes on to
 * UpdateFromDataFiles, which opens the update window. Both refuse a library that takes no writes,
 * since the second can also be called directly.
 */
#include "DataFileUpdateCommand.h"

#include "DataFilePrompts.h"
#include "Localizer.h"
#include "WaitCursor.h"
#include "ZRDCompany.h"
#include "ZRDListResult.h"
#include "ICommandHost.h"
#include "frmKDFUpdate.h"
#include "ProgramContext.h"
#include "zrdLoader.h"

namespace DataFileUpdateCommand {

namespace {

// A library that takes no writes is refused with its reason before any
// question or window: the user would otherwise set up a whole update for
// nothing.
bool refused(ProgramContext &ctx, QWidget *owner, DataFilePrompts &prompts)
{
    const QString refusal = ctx.libraryWriteRefusal();
    if (refusal.isEmpty())
        return false;
    // The message box appears just when tellLibraryDamage reports false, so the user is not told
    // twice.
    if (!ctx.tellLibraryDamage())
        prompts.message(owner, refusal + QStringLiteral("\r\rNo company can be updated in it."), 48);
    return true;
}

} // namespace

void UpdateFromDataFilesCommand(ProgramContext &ctx, ICommandHost *window, DataFilePrompts *prompts)
{
    QWidget *owner = window ? window->ownerWindow() : nullptr;
    DataFilePrompts own;
    if (!prompts)
        prompts = &own;
    if (refused(ctx, owner, *prompts))
        return;
    if (ctx.objCurrentCompany) {
        const QString text = QStringLiteral("Please save changes and close the current company before updating.")
            + QStringLiteral("\r\r")
            + QStringLiteral("Would you like to continue to update anyhow? (Open company will not be updated)");
        // 6 is Yes; any other answer, closing the box included, leaves without an update.
        if (prompts->message(owner, text, 4, QStringLiteral("Update Alert - Company Record Open")) != 6)
            return;
    }
    UpdateFromDataFiles(ctx, window, prompts);
}

void UpdateFromDataFiles(ProgramContext &ctx, ICommandHost *window, DataFilePrompts *prompts)
{
    QWidget *owner = window ? window->ownerWindow() : nullptr;
    if (!ctx.objLoader || !ctx.objLocalizer)
        return;
    // Declared before the form, which is given its address, so it is destroyed after the form.
    DataFilePrompts own;
    if (!prompts)
        prompts = &own;
    if (refused(ctx, owner, *prompts))
        return;
    WaitCursor busy;
    if (ctx.objLoader->Access_CountRows(ZRDListQuery{}) < 1) {
        // The normal pointer returns before the box waits for the user, and below before the
        // window opens.
        busy.restore();
        prompts->message(owner, ctx.objLocalizer->LoadString(127, QStringLiteral("There are no companies in the database.")),
                         48);
        return;
    }
    // The open company keeps its state on screen: the run leaves it out, so
    // a later save there cannot undo an update.
    const qint32 openId = ctx.objCurrentCompany ? ctx.objCurrentCompany->lngCompanyID : 0;
    frmKDFUpdate form(ctx.registry(), *ctx.objLocalizer, *ctx.objLoader, openId, prompts, owner);
    if (window) {
        // The handler holds the bare window pointer, so the window must outlive the form.
        form.setHelp([window](qint32 topic) {
            if (window->services().showHelp)
                window->services().showHelp(topic, QString());
        }, 16160);
    }
    busy.restore();
    form.Me_Load();
}

void plug(ProgramContext &ctx, ICommandHost &window)
{
    // The handler keeps ctx by reference and the window by pointer; both must live as long as it
    // can be called.
    ICommandHost *w = &window;
    window.setCommandHandler(QStringLiteral("mnuFileUpdateKDF"), [&ctx, w]() { UpdateFromDataFilesCommand(ctx, w); });
}

} // namespace DataFileUpdateCommand
