#include "PriceUpdateCommand.h"

#include "Localizer.h"
#include "PricePrompts.h"
#include "ViewInterfaces.h"
#include "WaitCursor.h"
#include "ZRDCompany.h"
#include "ZRDListResult.h"
#include "ICommandHost.h"
#include "frmPriceUpdate.h"
#include "ProgramContext.h"
#include "zrdLoader.h"

namespace PriceUpdateCommand {

namespace {

// The views that hold a copy of the company the price changes.
bool holdsCompanyCopy(ViewTypeConstants kind)
{
    switch (qint32(kind)) {
    case 2: case 3: case 4: case 5: case 23: case 24: case 26: case 27: case 28:
        return true;
    default:
        return false;
    }
}

} // namespace

void UpdateFromPriceFile(ProgramContext &ctx, ICommandHost *window, const QString &path, PricePrompts *prompts)
{
    QWidget *owner = window ? window->ownerWindow() : nullptr;
    if (!ctx.objLoader || !ctx.objLocalizer)
        return;
    PricePrompts own;
    if (!prompts)
        prompts = &own;
    // A library that takes no prices is refused before the window, by
    // every road here (the menu, a price file handed over): the user would
    // otherwise choose a file and tick companies for nothing.
    if (const QString refusal = ctx.libraryWriteRefusal(); !refusal.isEmpty()) {
        if (!ctx.tellLibraryDamage())
            prompts->message(owner, refusal + QStringLiteral("\r\rNo price can be stored in it."), 48);
        return;
    }
    WaitCursor busy;
    if (ctx.objLoader->Access_CountRows(ZRDListQuery{}) < 1) {
        busy.restore();
        prompts->message(owner, ctx.objLocalizer->LoadString(127, QStringLiteral("There are no companies in the database.")),
                         48);
        return;
    }

    const ViewTypeConstants view = ctx.ActiveView;
    float oldPrice = 0;
    if (ctx.objCurrentCompany) {
        if (window && holdsCompanyCopy(view))
            window->SyncView(view, false);
        oldPrice = ctx.objCurrentCompany->sngCurPrice;
    }
    // Held for the window's life: the view may hand back another object.
    const std::shared_ptr<ZRDCompany> company = ctx.objCurrentCompany;
    bool changed = false;
    {
        frmPriceUpdate form(ctx.registry(), *ctx.objLocalizer, *ctx.objLoader, company.get(), prompts, owner);
        if (window) {
            form.setHelp([window](qint32 topic) {
                if (window->services().showHelp)
                    window->services().showHelp(topic, QString());
            }, 16140);
        }
        busy.restore();
        form.Me_Load(path);
        changed = form.openCompanyChanged();
    }
    if (!company)
        return;
    // A new date at the same price is a change too: it must be saved.
    changed = changed || company->sngCurPrice != oldPrice;
    if (!ctx.blnCompanyDirty)
        ctx.blnCompanyDirty = changed;
    if (changed && window && holdsCompanyCopy(view))
        window->SyncView(view, true);
    if (changed && window)
        window->updateModifiedMarker();
}

void plug(ProgramContext &ctx, ICommandHost &window)
{
    ICommandHost *w = &window;
    window.setCommandHandler(QStringLiteral("mnuFileUpdatePrice"),
                             [&ctx, w]() { UpdateFromPriceFile(ctx, w, QString()); });
    // A hook set beforehand (a test's recorder) stays.
    if (!ctx.updateFromPriceFile)
        ctx.updateFromPriceFile = [&ctx, w](const QString &path) { UpdateFromPriceFile(ctx, w, path); };
}

} // namespace PriceUpdateCommand
