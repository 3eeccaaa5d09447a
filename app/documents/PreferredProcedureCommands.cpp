#include "PreferredProcedureCommands.h"

#include "ICommandHost.h"
#include "Localizer.h"
#include "ProgramContext.h"
#include "WaitCursor.h"
#include "ZRDPrefProcedure.h"
#include "frmPrefProc.h"

#include <QPointer>
#include <QTimer>

namespace PreferredProcedureCommands {

bool LoadPreferredProcedure(ProgramContext &context, ICommandHost &window, ZRDCompanyPtr &company)
{
    if (!company)
        return false;
    // A window of its own each time, gone when the call returns.
    frmPrefProc form(window.ownerWindow());
    {
        WaitCursor busy;
        if (context.objLocalizer)
            form.setWindowTitle(context.objLocalizer->LoadString(210, form.windowTitle()));
        form.zrdPrefProc()->setObjCompanyData(company);
        form.zrdPrefProc()->setEnumDefaultMethod(context.registry().ProjectionMethod());
    }
    form.setHelpHandler([&window](int topic) {
        if (window.services().showHelp)
            window.services().showHelp(topic, QString());
    });
    // Only OK closes the window accepted; Apply alone keeps it open and
    // writes nothing.
    const int answer = form.exec();
    if (answer != QDialog::Accepted || !form.isAccepted())
        return false;
    if (ZRDCompanyPtr back = form.zrdPrefProc()->objCompanyData())
        company = back;
    return true;
}

void ShowPreferredProcedure(ProgramContext &context, ICommandHost &window)
{
    if (!context.objCurrentCompany) {
        window.PromptNoCompany();
        return;
    }
    const ViewTypeConstants kind = context.ActiveView;
    window.SyncView(kind, false);
    if (LoadPreferredProcedure(context, window, context.objCurrentCompany)) {
        // The accepted calculation replaced the company by the calculator's
        // copy: no view reports the change, so the window must know it.
        context.blnCompanyDirty = true;
        window.updateModifiedMarker();
    }
    window.SyncView(kind, true);
    switch (kind) {
    case ViewTypeConstants::vtGraph:
    case ViewTypeConstants::vtAnalysis:
    case ViewTypeConstants::vtFYNReport:
    case ViewTypeConstants::vtFYNGraph:
    case ViewTypeConstants::vtDOLMA:
    case ViewTypeConstants::vtDOLMB:
        if (window.services().refreshAlerts)
            window.services().refreshAlerts(kind, context.objCurrentCompany);
        break;
    default: break;
    }
}

void plug(ProgramContext &context, ICommandHost &window)
{
    window.setCommandHandler(QStringLiteral("mnuViewPreferredProcedure"), [&context, &window] {
        // The calculation belongs to the graph: the study group's list-bar
        // item goes back there afterwards, not to the last study view.
        context.StudyGroupView = ViewTypeConstants::vtGraph;
        ShowPreferredProcedure(context, window);
    });
    QPointer<QWidget> owner = window.ownerWindow();
    window.services().requestPreferredProcedure = [&context, &window, owner] {
        QTimer::singleShot(0, owner, [&context, &window, owner] {
            if (owner)
                ShowPreferredProcedure(context, window);
        });
    };
}

} // namespace PreferredProcedureCommands
