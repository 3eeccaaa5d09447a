/*
 * Passes the report control's help, mouse and assistant signals on to the host, tagged with the
 * view kind, and drops them while no host is set.
 */
#include "StockReportView.h"

#include "ZRDCompany.h"

StockReportView::StockReportView(QWidget *parent)
    : ZRDStockReport(parent)
{
    constexpr ViewTypeConstants kind = ViewTypeConstants::vtStockReport;
    connect(this, &ZRDStockReport::MoreHelp, this, [this](qint32 topic) {
        if (m_host)
            m_host->viewMoreHelp(kind, topic);
    });
    connect(this, &ZRDStockReport::MouseMove, this, [this] {
        if (m_host)
            m_host->viewMouseMove(kind);
    });
    connect(this, &ZRDStockReport::Assistant, this, [this](qint32 enumObject) {
        if (m_host)
            m_host->viewAssistantItem(kind, enumObject);
    });
}

ZRDCompanyPtr StockReportView::objCompany()
{
    ZRDCompanyPtr company = ZRDStockReport::objCompany();
    // The new company is not handed to the control, so the next call makes another.
    return company ? company : std::make_shared<ZRDCompany>();
}
