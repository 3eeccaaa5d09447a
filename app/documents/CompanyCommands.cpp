/*
 * Splits the current company's shares and puts its judgement forms back to their defaults. Each
 * command has two halves: the first opens a window that only yields a factor or a list of kinds,
 * the second does the work through the host and can be called without a window. The second half
 * syncs the active view out before it relies on the current company, because that sync may put
 * another object in its place. ResetJudgment touches only the company object; the changed mark and
 * the reloading of views are left to ApplyResetJudgment.
 */
#include "CompanyCommands.h"

#include "DialogLook.h"
#include "DocumentCommandHost.h"
#include "Localizer.h"
#include "ViewInterfaces.h"
#include "WaitCursor.h"
#include "WindowFrame.h"
#include "ZRDClock.h"
#include "ZRDCompany.h"
#include "ZRDRegistry.h"
#include "frmOpenSavePlacement.h"
#include "frmResetJudgment.h"
#include "frmShareSplit.h"
#include "zrdValue.h"

#include <QRectF>

CompanyCommands::CompanyCommands(std::shared_ptr<Localizer> localizer, DocumentCommandHost &host)
    : m_localizer(std::move(localizer)), m_host(host)
{
}

QString CompanyCommands::text(int id, const QString &fallback) const
{
    return m_localizer ? m_localizer->LoadString(id, fallback) : fallback;
}

// ---------------------------------------------------------------------------
// Share split

void CompanyCommands::IssueShareSplit()
{
    // The inner block ends the window's life before the split runs, so the views are redrawn with
    // the window already gone.
    float factor = 0;
    {
        frmShareSplit window(m_host.ownerWindow());
        window.setWindowTitle(text(450, QStringLiteral("Issue share split")));
        // The widgets are reached by object name, so a rename in the window has to be followed
        // here: findChild returns null for an unknown name, and the result is used at once.
        window.findChild<QWidget *>(QStringLiteral("pnlDescription"))
            ->setProperty("text", text(451, QStringLiteral("To issue a split, enter in the values and click OK or "
                                                           "click Cancel to abort.")));
        window.findChild<QWidget *>(QStringLiteral("pnlOld"))->setProperty("text", text(452, QStringLiteral("Old shares")));
        window.findChild<QWidget *>(QStringLiteral("pnlNew"))->setProperty("text", text(453, QStringLiteral("New shares")));
        window.findChild<QWidget *>(QStringLiteral("cmdCancel"))
            ->setProperty("text", mdlDialogLook::CancelCaption(text(454, QStringLiteral("Cancel"))));
        window.findChild<QWidget *>(QStringLiteral("cmdHelp"))->setProperty("text", text(455, QStringLiteral("&Help")));
        window.findChild<QWidget *>(QStringLiteral("cmdOK"))->setProperty("text", text(456, QStringLiteral("&OK")));
        window.setConfirmationTemplate(
            text(457, QStringLiteral("Are you sure you want to issue a <@1> stock split?")));
        window.setAsk([this, &window](const QString &question) {
            (void)window;
            // DefaultButton2 makes No the preset answer, so pressing Enter by habit does not issue
            // the split.
            return m_host.messageBox(question,
                                     DocumentPrompts::YesNo | DocumentPrompts::Question | DocumentPrompts::DefaultButton2,
                                     QString());
        });
        window.setHelpHandler([this](int topic) { m_host.showHelp(topic); });
        factor = window.GetShareSplit();
    }
    ApplyShareSplit(factor);
}

void CompanyCommands::ApplyShareSplit(float factor)
{
    // The negated test turns NaN away too: NaN <= 0 is false, but !(NaN > 0) is true.
    if (!(factor > 0) || !m_host.currentCompany())
        return;
    const int view = m_host.activeView();
    // The view's unsaved judgements go into the split company.
    m_host.syncView(view, false);
    // Read again, since the sync above may have changed which object is current, or left none.
    ZRDCompanyPtr company = m_host.currentCompany();
    if (!company)
        return;
    // One old share for two new ones arrives here as 0.5. The split is dated at midnight, without
    // a time of day.
    zrdValue().StockSplit(factor, QDateTime(ZRDClock::today(), QTime(0, 0)), company, m_host.optimizeGraphScale());
    m_host.setCurrentCompany(company);
    m_host.setCompanyDirty(true);
    m_host.resetViewLoadFlags();
    m_host.syncView(view, true);
    m_host.layoutActiveView();
    switch (view) {
    case 4: case 23: case 24: case 26: case 27:
        m_host.refreshAlerts(view);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Reset judgment

void CompanyCommands::ShowResetJudgment()
{
    frmResetJudgment window(m_host.ownerWindow());
    window.setTexts(text(226, QStringLiteral("Reset Judgment")), text(227, QStringLiteral("Company")),
                    text(228, QStringLiteral("Halvern")), text(225, QStringLiteral("&Reset")),
                    text(212, QStringLiteral("Cancel")),
                    text(125, QStringLiteral("Are you sure you want to reset judgment(s)?")));
    window.setAsk([this](const QString &question) {
        return m_host.messageBox(question,
                                 DocumentPrompts::YesNo | DocumentPrompts::Question | DocumentPrompts::DefaultButton2,
                                 QString());
    });
    window.setHelpHandler([this](int topic) { m_host.showHelp(topic); });
    window.adjustSize();

    // The window opens where the user last left it, its client area both
    // ways (a place taken with the frame would move it by the frame at each
    // opening); the first time centred.
    ZRDRegistry *settings = m_host.settings();
    // The settings hold the place in twips. At 15 twips per pixel a stored left of 3000 opens the
    // window at 200, and 200 is saved as 3000 again.
    const double tpp = frmOpenSavePlacement::twipsPerPixel(window);
    float left = 0, top = 0, width = 0, height = 0;
    if (settings)
        settings->GetResetJPos(left, top, width, height);
    placeWindow(window, QRectF(left / tpp, top / tpp, 0, 0), false, window.size());

    const bool confirmed = window.ResetJudgment(m_host.activeView());
    // Saved before the answer is looked at, so a cancelled window keeps its place as well. Width
    // and height go in as 0 because only the corner is used at the next opening.
    if (settings)
        settings->SetResetJPos(float(window.geometry().x() * tpp), float(window.geometry().y() * tpp), 0, 0);
    if (confirmed)
        ApplyResetJudgment(window.chosenKinds());
}

// Kinds 2, 3, 4 and 5 get a new form object, so a holder of the old pointer still sees the old
// judgements. Kinds 24 and 28 are cleared in place. A kind without a case leaves the company
// untouched.
bool CompanyCommands::ResetJudgment(ZRDCompany &company, int viewKind)
{
    switch (viewKind) {
    case 2:
        company.vntJVNL = std::make_shared<ZRDJCheckList>();
        company.vntJVNL->vntStrikePEHigh = QVector<bool>(5, false);
        company.vntJVNL->vntStrikePELow = QVector<bool>(5, false);
        company.vntJVNL->vntDiscuss = QVector<bool>(9, false);
        return true;
    case 3:
        company.vntJGraph = std::make_shared<ZRDJGraph>();
        company.vntJGraph->vntStrike = QVector<bool>(10, false);
        // The graph's reset reaches past its own form: growth rates kept on the company, and two
        // prices in the analysis form if there is one, go to 0 with it.
        company.sngEPSHistGrowth = 0;
        company.sngRevHistGrowth = 0;
        company.sngEPSProjGrRate = 0;
        company.sngRevProjGrRate = 0;
        if (company.vntJAnalysis) {
            company.vntJAnalysis->sngProjPriceLow = 0;
            company.vntJAnalysis->sngEstHighPrice = 0;
        }
        return true;
    case 4: {
        auto analysis = std::make_shared<ZRDJAnalysis>();
        for (QVector<bool> *strike : {&analysis->vntStrikeD2Eq, &analysis->vntStrikeLowPrice, &analysis->vntStrikePayout,
                                      &analysis->vntStrikePEHigh, &analysis->vntStrikePELow, &analysis->vntStrikePTI,
                                      &analysis->vntStrikeROE})
            *strike = QVector<bool>(5, false);
        company.vntJAnalysis = analysis;
        if (company.vntOption)
            company.vntOption->blnEPSProjLine = false;
        return true;
    }
    case 5:
        company.vntJKDR = std::make_shared<ZRDJReport>();
        return true;
    case 24:
        // An existing form is kept: its three scale factors are cleared and whatever else it holds
        // stays.
        if (!company.vntJFYN)
            company.vntJFYN = std::make_shared<ZRDJFYN>();
        company.vntJFYN->sngPEScaleFactor = 0;
        company.vntJFYN->sngPriceZoneScaleFactor = 0;
        company.vntJFYN->sngRVScaleFactor = 0;
        return true;
    case 28:
        for (const ZRDJDOLMPtr &graph : std::as_const(company.vntJDOLM)) {
            if (graph) {
                graph->sngScaleFactorNegative = 0;
                graph->sngScaleFactorPositive = 0;
            }
        }
        return true;
    default:
        return false;
    }
}

void CompanyCommands::ApplyResetJudgment(const QVector<int> &kinds)
{
    if (kinds.isEmpty())
        return;
    WaitCursor busy;
    // The view's copy first: otherwise it would later hand back the
    // judgements the reset threw away.
    m_host.syncView(m_host.activeView(), false);
    // May be null: kind 8 needs no company and is still served, while the other kinds are then
    // skipped.
    ZRDCompanyPtr company = m_host.currentCompany();
    bool changed = false;
    for (const int kind : kinds) {
        if (kind == 8) {
            if (IComparisonView *sheet = m_host.comparisonView()) {
                sheet->CompileData();
                sheet->Draw();
                sheet->setBlnDirty(true);
            }
            continue;
        }
        if (!company || !ResetJudgment(*company, kind))
            continue;
        changed = true;
        m_host.loadView(kind);
    }
    // Kinds {8, 3} redraw the comparison sheet, reset the graph form and mark the company once.
    // With {8} alone the flag stays false, as the sheet carries its own changed mark.
    if (changed) {
        m_host.setCurrentCompany(company);
        m_host.setCompanyDirty(true);
    }
}
