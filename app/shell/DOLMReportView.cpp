#include "DOLMReportView.h"

DOLMReportView::DOLMReportView(QWidget *parent)
    : ZRDDOLMReport(parent)
{
    constexpr ViewTypeConstants kind = ViewTypeConstants::vtDOLMReport;
    // The main window has no guided steps through the summary: its table is
    // drawn enabled, so that the alert circles show in their own colour.
    ZRDDOLMReport::setMaxEnabledSection(2);
    connect(this, &ZRDDOLMReport::MoreHelp, this, [this](int topic) {
        if (m_host)
            m_host->viewMoreHelp(kind, topic);
    });
    connect(this, &ZRDDOLMReport::MouseMove, this, [this] {
        if (m_host)
            m_host->viewMouseMove(kind);
    });
    connect(this, &ZRDDOLMReport::Assistant, this, [this](int, int, const QString &message) {
        if (m_host)
            m_host->viewAssistantText(kind, message);
    });
    connect(this, &ZRDDOLMReport::Refresh, this, [this](const QVector<qint32> &ids) {
        if (m_host)
            m_host->dolmReportRefresh(ids);
    });
}
