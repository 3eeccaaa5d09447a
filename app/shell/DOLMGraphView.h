#pragma once

// The portfolio review graphs as view kind 28 of the main window: the graph
// control itself, answering the host through IDOLMGraphView and passing its
// events on. It reads the stored properties the main window keeps for it.

#include "ViewInterfaces.h"
#include "ZRDDOLMGraph.h"

class DOLMGraphView : public dolmgraph::ZRDDOLMGraph, public IDOLMGraphView, public IStoredPropertiesView,
                      public IGuidedSheet
{
    Q_OBJECT

public:
    explicit DOLMGraphView(QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
    void setViewHost(IViewHost *host) override { m_host = host; }

    // A copy with the scales shown; never null.
    ZRDCompanyPtr objCompany() override { return ZRDDOLMGraph::objCompany(); }
    void setObjCompany(const ZRDCompanyPtr &company) override { ZRDDOLMGraph::setObjCompany(company); }
    bool PrintReport(QPrinter &printer) override { return ZRDDOLMGraph::PrintReport(printer); }

    void setDataColor(qint32 colour) override { ZRDDOLMGraph::setDataColor(colour); }
    void setForeColor(qint32 colour) override { ZRDDOLMGraph::setForeColor(colour); }
    void setUserMode(qint32 mode) override { ZRDDOLMGraph::setUserMode(mode); }

    void setPrintLogoImage(const QString &path) override { ZRDDOLMGraph::setPrintLogoImage(path); }
    void setDisplayLogoImage(const QString &path) override { ZRDDOLMGraph::setDisplayLogoImage(path); }
    void setBlnResetScrollBar(bool reset) override { ZRDDOLMGraph::setBlnResetScrollBar(reset); }
    void setShowSectionOutline(bool show) override { ZRDDOLMGraph::setShowSectionOutline(show); }
    void setMaxEnabledSection(qint32 section) override { ZRDDOLMGraph::setMaxEnabledSection(section); }
    // The beginner's guide scrolls to a section and outlines one.
    void GotoSection(qint32 section) override { ZRDDOLMGraph::GotoSection(section); }
    void setHighlightSection(qint32 highlight) override { ZRDDOLMGraph::HighlightSection(highlight); }
    void Draw() override { ZRDDOLMGraph::Draw(); }
    void setPreparedBy(const QString &name) override { ZRDDOLMGraph::setPreparedBy(name); }
    void setShowCircles(bool show) override { ZRDDOLMGraph::setShowCircles(show); }
    void setShowHighlight(bool show) override { ZRDDOLMGraph::setShowHighlight(show); }

    bool IsDirty() override { return ZRDDOLMGraph::IsDirty(); }
    void setIsDirty(bool dirty) override { ZRDDOLMGraph::setIsDirty(dirty); }
    void setShowHeader(bool show) override { ZRDDOLMGraph::setShowHeader(show); }
    void setPlotTrendLine(bool plot) override { ZRDDOLMGraph::setPlotTrendLine(plot); }

    void ReadProperties(const QVariantMap &bag) override { ZRDDOLMGraph::ReadProperties(bag); }

private:
    IViewHost *m_host = nullptr;
};
