// The assistant's explanation requests and the alert circles of the views.

#include "ICommandHost.h"
#include "Localizer.h"
#include "ZRDRegistry.h"
#include "mdlAssistant.h"

namespace {

// String-table number that present looks up when it is handed an empty text; the wording given
// beside it there serves when no string table exists.
constexpr int textNoMessage = 250;

// The base of the string-table texts of the views whose explanation is a
// text of their own: the number looked up is the base plus the view kind.
int explanationBase(qint32 kind)
{
    // Kind 1 gives 20300 + 1 = 20301. Kinds 8 and 24 share a base and still get separate texts,
    // 20608 and 20624. Zero means that the kind has no text of its own, which explanation turns
    // into an empty string.
    switch (kind) {
    case 1: return 20300;
    case 5: return 20400;
    case 8:
    case 24: return 20600;
    case 26: return 20700;
    case 27: return 20800;
    case 28: return 20900;
    case 29: return 21000;
    default: return 0;
    }
}

} // namespace

// --- Figures of the views ------------------------------------------------------------

GraphFigures mdlAssistant::graphFigures() const
{
    // Without a hosted graph view the fields keep the values the structure starts with, and the
    // caller gets no sign of it.
    GraphFigures f;
    if (auto *graph = m_host.hostedViewAs<IGraphView>(ViewTypeConstants::vtGraph)) {
        f.sngEPSHistGr = graph->sngEPSHistGr();
        f.sngRevHistGr = graph->sngRevHistGr();
        f.sngEPSProjGr = graph->sngEPSProjGr();
        f.sngRevProjGr = graph->sngRevProjGr();
    }
    return f;
}

// Draws on three sources: the analysis view, sngEPSProjGr of the graph view and the bank rate of
// the settings. Each is tested on its own, so an absent one leaves just its own fields at their
// starting values.
AnalysisFigures mdlAssistant::analysisFigures() const
{
    AnalysisFigures f;
    if (auto *analysis = m_host.hostedViewAs<IAnalysisView>(ViewTypeConstants::vtAnalysis)) {
        f.sngRV = analysis->sngRV();
        f.sngSelHighPE = analysis->sngSelHighPE();
        f.sngSelHighPrice = analysis->sngSelHighPrice();
        f.sngSelLowPrice = analysis->sngSelLowPrice();
        f.sngDivYield = analysis->sngDivYield();
        f.sngAvgPayout = analysis->sngAvgPayout();
        f.sngPriceApp = analysis->sngPriceApp();
        f.sngUpDownRatio = analysis->sngUpDownRatio();
        f.sngTotalReturn = analysis->sngTotalReturn();
    }
    if (auto *graph = m_host.hostedViewAs<IGraphView>(ViewTypeConstants::vtGraph))
        f.sngEPSProjGr = graph->sngEPSProjGr();
    if (m_settings)
        f.bankRate = m_settings->BankRate();
    return f;
}

// --- Explanation requests ----------------------------------------------------------------

QString mdlAssistant::explanation(qint32 item, ViewTypeConstants kind, const ZRDCompanyPtr &company) const
{
    const qint32 k = toInt(kind);
    qint32 colour = AdviceRules::noAlert;
    QString text;
    // Kinds 2, 3 and 4 are judged by the rules, the last two with figures read from the views at
    // the moment of the request. The other kinds ignore both item and company.
    switch (k) {
    case 2:
        m_rules.CheckListAdvice(company, colour, text, item);
        break;
    case 3:
        m_rules.GraphAdvice(company, graphFigures(), colour, text, item);
        break;
    case 4:
        m_rules.AnalysisAdvice(company, analysisFigures(), colour, text, item);
        break;
    default: {
        const int base = explanationBase(k);
        // The one way this method returns an empty text; present answers it with the "Decline"
        // animation instead of an explanation.
        if (base == 0)
            return QString();
        const int id = base + k;
        text = m_strings ? m_strings->LoadString(id) : QString();
        // A text the table does not hold is shown by its number, so kind 1 would read "Pelbo ID:
        // 20301".
        if (text.isEmpty())
            text = QStringLiteral("Pelbo ID: ") + QString::number(id);
        return text;
    }
    }
    // Here the fallback names the view kind, not a table number: a graph item for which the rules
    // give no text reads "Pelbo ID: 3".
    if (text.isEmpty())
        text = QStringLiteral("Pelbo ID: ") + QString::number(k);
    return text;
}

// Availability is tested before the explanation is worked out, so no rule runs when there is no
// character to present the result.
void mdlAssistant::PelboExplain(qint32 item, ViewTypeConstants kind, const ZRDCompanyPtr &company)
{
    if (!IsPelboAvailable())
        return;
    present(explanation(item, kind, company));
}

void mdlAssistant::PelboSay(const QString &text)
{
    if (!IsPelboAvailable())
        return;
    present(text);
}

void mdlAssistant::present(const QString &text)
{
    // The character is loaded on first need. LoadPelbo returns no result, so isLoaded is asked
    // again, and a failed load ends the request here.
    if (!m_port->isLoaded()) {
        LoadPelbo();
        if (!m_port->isLoaded())
            return;
    }
    // The position is put right before the character is shown, so that it does not appear outside
    // the area and then jump.
    KeepPelboOnScreen();
    ShowOrHidePelbo(true, false);
    if (text.isEmpty()) {
        PlayPelboAnimation(QStringLiteral("Decline"));
        SpeakText(m_strings ? m_strings->LoadString(textNoMessage, QStringLiteral("No message at this time"))
                            : QStringLiteral("No message at this time"),
                  false, true);
        PlayPelboAnimation(QStringLiteral("DeclineReturn"));
    } else {
        PlayPelboAnimation(QStringLiteral("Read"));
        // Queued rather than spoken at once: when a second request follows within about half a
        // second, its text replaces this one and only the later one is spoken.
        QueueText(text);
        PlayPelboAnimation(QStringLiteral("ReadReturn"));
    }
    m_port->activate();
}

// --- Alert circles -----------------------------------------------------------------------

void mdlAssistant::RefreshAlerts(ViewTypeConstants kind, const ZRDCompanyPtr &company)
{
    constexpr float width = 2.0f;
    // One item's ring: the rule's colour turns it on, no alert turns it off.
    // Without a company there is nothing to judge: every ring goes off.
    auto ring = [&](auto &view, int item, auto rule) {
        // Starting from noAlert lets a missing company take the same path as a rule without an
        // alert. The text the rule fills in is dropped here, since only the colour matters for a
        // ring.
        qint32 colour = AdviceRules::noAlert;
        QString text;
        if (company)
            rule(colour, text, item);
        if (colour < 0)
            view.CircleOff(item);
        else
            view.CircleOn(item, colour, width);
    };

    switch (kind) {
    case ViewTypeConstants::vtGraph:
        if (auto *graph = m_host.hostedViewAs<IGraphView>(kind)) {
            // Read once before the loop, so that the items are all judged on the same figures.
            const GraphFigures figures = graphFigures();
            for (int item = 0; item <= AdviceRules::lastGraphItem; ++item)
                ring(*graph, item, [&](qint32 &c, QString &t, int i) { m_rules.GraphAdvice(company, figures, c, t, i); });
            // The loop only sets the rings; they are drawn together once the last item has been
            // judged.
            graph->DrawCircle();
        }
        break;
    case ViewTypeConstants::vtAnalysis:
        if (auto *analysis = m_host.hostedViewAs<IAnalysisView>(kind)) {
            const AnalysisFigures figures = analysisFigures();
            for (int item = 0; item <= AdviceRules::lastAnalysisItem; ++item)
                ring(*analysis, item,
                     [&](qint32 &c, QString &t, int i) { m_rules.AnalysisAdvice(company, figures, c, t, i); });
            analysis->DrawCircle();
        }
        break;
    case ViewTypeConstants::vtCheckList:
        // The check list is reached through the circle interface alone and, unlike the graph and
        // the analysis, gets no DrawCircle call after its rings are set.
        if (auto *checkList = dynamic_cast<IAlertCircleView *>(m_host.hostedView(kind))) {
            for (int item = 0; item <= AdviceRules::lastCheckListItem; ++item)
                ring(*checkList, item, [&](qint32 &c, QString &t, int i) { m_rules.CheckListAdvice(company, c, t, i); });
        }
        break;
    case ViewTypeConstants::vtFYNReport:
        if (auto *report = m_host.hostedViewAs<IFYNReportView>(kind)) {
            // From this case on the views judge their own data and the company argument is not
            // used. The check comes before Draw, so that the drawing can show its outcome.
            report->CheckAssistantData();
            report->Draw();
        }
        break;
    case ViewTypeConstants::vtFYNGraph:
        if (auto *graph = m_host.hostedViewAs<IFYNGraphView>(kind)) {
            graph->CheckAssistantData();
            graph->Draw();
        }
        break;
    case ViewTypeConstants::vtDOLMA:
    case ViewTypeConstants::vtDOLMB:
        if (auto *sheet = m_host.hostedViewAs<IDOLMWorksheetView>(kind)) {
            sheet->CheckAssistantData();
            sheet->Draw();
        }
        break;
    case ViewTypeConstants::vtDOLMReport:
        if (auto *report = m_host.hostedViewAs<IDOLMReportView>(kind)) {
            report->CheckAssistantData();
            report->Draw();
        }
        break;
    default:
        break;
    }
}
