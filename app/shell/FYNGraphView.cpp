/*
 * Forwards the chart's help, mouse and advice signals to the view host, tagged with the chart's
 * view kind. Signals that arrive while no host is set are dropped.
 */
#include "FYNGraphView.h"

#include "ZRDCompany.h"

FYNGraphView::FYNGraphView(QWidget *parent) : ZRDFYNGraph(parent)
{
    constexpr ViewTypeConstants kind = ViewTypeConstants::vtFYNGraph;
    connect(this, &ZRDFYNGraph::MoreHelp, this, [this](int topic) {
        if (m_host)
            m_host->viewMoreHelp(kind, topic);
    });
    connect(this, &ZRDFYNGraph::MouseMove, this, [this] {
        if (m_host)
            m_host->viewMouseMove(kind);
    });
    // The chart words its advice itself.
    connect(this, &ZRDFYNGraph::Assistant, this, [this](int, const QString &message) {
        if (m_host)
            m_host->viewAssistantText(kind, message);
    });
}
