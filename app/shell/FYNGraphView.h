/*
 * Makes one object both the chart widget and the set of interfaces through which the main window
 * drives it. Calls come in through an interface and are forwarded to the control's own method.
 * Events go the other way, from the control's signals to the host given to setViewHost.
 */
#pragma once

// The portfolio guide chart as view kind 24 of the main window: the chart
// control itself, answering the host through IFYNGraphView, with its stored
// properties handed over at install, and its events passed on to the host.

#include "ViewInterfaces.h"
#include "ZRDFYNGraph.h"

// The control and the interfaces declare functions of the same names, so each override names
// ZRDFYNGraph explicitly. Without that qualifier a forwarding call would reach the override again
// and recurse without end.
class FYNGraphView : public ZRDFYNGraph, public IFYNGraphView, public IStoredPropertiesView, public IGuidedSheet,
                     public IPlotChoiceView
{
    Q_OBJECT

public:
    explicit FYNGraphView(QWidget *parent = nullptr);

    // The view is its own widget, so deleting the widget deletes the view and its interfaces with
    // it.
    QWidget *widget() override { return this; }
    // The host is only pointed to, not owned: it must outlive the view or be replaced by null here
    // first.
    void setViewHost(IViewHost *host) override { m_host = host; }

    ZRDCompanyPtr objCompany() override { return ZRDFYNGraph::objCompany(); }
    void setObjCompany(const ZRDCompanyPtr &company) override { ZRDFYNGraph::setObjCompany(company); }
    bool PrintReport(QPrinter &printer) override { return ZRDFYNGraph::PrintReport(printer); }

    void setDataColor(qint32 colour) override { ZRDFYNGraph::setDataColor(colour); }
    void setForeColor(qint32 colour) override { ZRDFYNGraph::setForeColor(colour); }
    void setUserMode(qint32 mode) override { ZRDFYNGraph::setUserMode(mode); }

    void setPrintLogoImage(const QString &path) override { ZRDFYNGraph::setPrintLogoImage(path); }
    void setDisplayLogoImage(const QString &path) override { ZRDFYNGraph::setDisplayLogoImage(path); }
    void setBlnResetScrollBar(bool reset) override { ZRDFYNGraph::setBlnResetScrollBar(reset); }
    void setShowSectionOutline(bool show) override { ZRDFYNGraph::setShowSectionOutline(show); }
    void setMaxEnabledSection(qint32 section) override { ZRDFYNGraph::setMaxEnabledSection(section); }
    void Draw() override { ZRDFYNGraph::Draw(); }
    void setPreparedBy(const QString &name) override { ZRDFYNGraph::setPreparedBy(name); }
    void setShowCircles(bool show) override { ZRDFYNGraph::setShowCircles(show); }
    void setShowHighlight(bool show) override { ZRDFYNGraph::setShowHighlight(show); }

    bool IsDirty() override { return ZRDFYNGraph::IsDirty(); }
    void setIsDirty(bool dirty) override { ZRDFYNGraph::setIsDirty(dirty); }
    void setHighPEGuideCalcMethod(qint32 method) override { ZRDFYNGraph::setHighPEGuideCalcMethod(method); }
    void setDisplayPlot(qint32 plots) override { ZRDFYNGraph::setDisplayPlot(plots); }
    // The beginner's guide: its sections, and the plots it adds to.
    qint32 DisplayPlot() override { return ZRDFYNGraph::DisplayPlot(); }
    void GotoSection(qint32 section) override { ZRDFYNGraph::GotoSection(section); }
    // The names differ here: the interface's setter maps to the control's HighlightSection.
    void setHighlightSection(qint32 highlight) override { ZRDFYNGraph::HighlightSection(highlight); }
    void setPlotZoneStyle(qint32 style) override { ZRDFYNGraph::setPlotZoneStyle(style); }
    void CheckAssistantData() override { ZRDFYNGraph::CheckAssistantData(); }
    void setFractionPrice(bool value) override { ZRDFYNGraph::setFractionPrice(value); }

    void ReadProperties(const QVariantMap &bag) override { ZRDFYNGraph::ReadProperties(bag); }

private:
    // Null until setViewHost is called; the signal handlers test it before each use.
    IViewHost *m_host = nullptr;
};
