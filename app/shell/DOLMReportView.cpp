#include "DOLMReportView.h"

DOLMReportView::DOLMReportView(QWidget *parent)
    : ZRDDOLMReport(parent)
{
    constexpr ViewTypeConstants kind = ViewTypeConstants::vtDOLMReport;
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
