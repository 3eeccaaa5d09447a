/*
 * Ties the comparison control to its host in two ways: signals that need no reply, and one handler
 * whose result the control waits for. Both look up m_host at the time of the call.
 */
#include "ComparisonView.h"

ComparisonView::ComparisonView(QWidget *parent) : ZRDComparison(parent)
{
    constexpr ViewTypeConstants kind = ViewTypeConstants::vtComparison;
    connect(this, &ZRDComparison::MoreHelp, this, [this](int topic) {
        if (m_host)
            m_host->viewMoreHelp(kind, topic);
    });
    connect(this, &ZRDComparison::MouseMove, this, [this] {
        if (m_host)
            m_host->viewMouseMove(kind);
    });
    connect(this, &ZRDComparison::Assistant, this, [this](int enumObject) {
        if (m_host)
            m_host->viewAssistantItem(kind, enumObject);
    });
    // Goes to a call of its own that takes just the company's id, with no view kind.
    connect(this, &ZRDComparison::RemoveCompany, this, [this](qint32 id) {
        if (m_host)
            m_host->comparisonRemoveCompany(id);
    });
    // Refresh Data: the host reloads the companies (those that still load),
    // or answers nothing when none does.
    setRefreshCompaniesHandler([this](const QVector<qint32> &ids) -> std::optional<QVector<ZRDCompanyPtr>> {
        // No host gives nullopt, which the control can tell apart from an empty list.
        if (!m_host)
            return std::nullopt;
        return m_host->comparisonRefreshCompanies(ids);
    });
}
