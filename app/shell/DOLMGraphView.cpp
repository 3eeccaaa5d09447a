/*
 * Forwards the graph control's help, pointer and assistant signals to the host, and drops them
 * while none is set.
 */
#include "DOLMGraphView.h"

DOLMGraphView::DOLMGraphView(QWidget *parent)
    : ZRDDOLMGraph(parent)
{
    constexpr ViewTypeConstants kind = ViewTypeConstants::vtDOLMGraph;
    connect(this, &ZRDDOLMGraph::MoreHelp, this, [this](int topic) {
        if (m_host)
            m_host->viewMoreHelp(kind, topic);
    });
    connect(this, &ZRDDOLMGraph::MouseMove, this, [this] {
        if (m_host)
            m_host->viewMouseMove(kind);
    });
    // Sends an item number, where the worksheets send a text.
    connect(this, &ZRDDOLMGraph::Assistant, this, [this](int enumObject) {
        if (m_host)
            m_host->viewAssistantItem(kind, enumObject);
    });
}
