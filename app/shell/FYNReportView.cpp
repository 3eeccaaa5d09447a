/*
 * Passes the report's help, mouse, advice and calculation-method signals to the view host, if one
 * is set, and supplies the report's fixed starting properties.
 */
#include "FYNReportView.h"

#include "ZRDCompany.h"

FYNReportView::FYNReportView(QWidget *parent) : ZRDFYNReport(parent)
{
    constexpr ViewTypeConstants kind = ViewTypeConstants::vtFYNReport;
    connect(this, &ZRDFYNReport::MoreHelp, this, [this](int topic) {
        if (m_host)
            m_host->viewMoreHelp(kind, topic);
    });
    connect(this, &ZRDFYNReport::MouseMove, this, [this] {
        if (m_host)
            m_host->viewMouseMove(kind);
    });
    // The report words its advice itself.
    connect(this, &ZRDFYNReport::Assistant, this, [this](int, const QString &message) {
        if (m_host)
            m_host->viewAssistantText(kind, message);
    });
    // The signal's number is not passed on; the host learns only that the event happened.
    connect(this, &ZRDFYNReport::CalcHighPEGuideMethod, this, [this](int) {
        if (m_host)
            m_host->fynReportCalcHighPEGuideMethod();
    });
}

// Builds a new map on each call, so a caller may alter its copy freely. The keys are property
// names and must match what the reader of the map looks up.
QVariantMap FYNReportView::storedProperties()
{
    // The large and the small font share this one description.
    const QString narrow = QStringLiteral("Arial Narrow,8.25,0,0,0,0");
    return {{QStringLiteral("BackShadeColor"), 0xE0E0E0},
            {QStringLiteral("CurrentSection"), 2},
            {QStringLiteral("ShowCircles"), true},
            {QStringLiteral("AutoRedraw"), false},
            {QStringLiteral("LargeFont"), narrow},
            {QStringLiteral("SmallFont"), narrow},
            {QStringLiteral("TitleFont"), QStringLiteral("Times New Roman,8.25,0,0,0,0")}};
}
