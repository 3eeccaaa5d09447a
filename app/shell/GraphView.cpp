/*
 * Passes the graph control's signals on to the host, tagged with the graph's view kind except for
 * the sales-based EPS request, and makes sure a caller asking for the company gets an object.
 */
#include "GraphView.h"

GraphView::GraphView(QWidget *parent)
    : ZRDGraph(parent)
{
    constexpr ViewTypeConstants kind = ViewTypeConstants::vtGraph;
    connect(this, &ZRDGraph::MoreHelp, this, [this](int topic) {
        // Signals raised before setViewHost has supplied a host are dropped.
        if (m_host)
            m_host->viewMoreHelp(kind, topic);
    });
    connect(this, &ZRDGraph::MouseMove, this, [this] {
        if (m_host)
            m_host->viewMouseMove(kind);
    });
    connect(this, &ZRDGraph::Assistant, this, [this](int enumObject) {
        if (m_host)
            m_host->viewAssistantItem(kind, enumObject);
    });
    connect(this, &ZRDGraph::CircleChange, this, [this] {
        if (m_host)
            m_host->viewCircleChange(kind);
    });
    connect(this, &ZRDGraph::SalesBasedEPS, this, [this] {
        if (m_host)
            m_host->graphSalesBasedEPS();
    });
}

ZRDCompanyPtr GraphView::objCompany()
{
    ZRDCompanyPtr company = ZRDGraph::objCompany();
    // The new company is not stored here, so the graph does not see changes made to it.
    return company ? company : std::make_shared<ZRDCompany>();
}
