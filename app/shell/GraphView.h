/*
 * Joins two bases in one object: ZRDGraph holds the graph's state and behaviour, and IGraphView is
 * the set of virtual calls through which the graph is driven from outside. Most overrides hand
 * their arguments to the ZRDGraph method of the same name and return its answer, so no graph
 * setting is kept twice. The host pointer is the only state added, and the signal relays set up in
 * the constructor read it each time they fire.
 */
#pragma once

// The stock study graph as view kind 3 of the main window: the graph
// control itself, answering the host through IGraphView and passing its
// events on to the host.

#include "ViewInterfaces.h"
#include "ZRDGraph.h"

// ZRDGraph has to stay first in the base list, because Qt's moc expects the QObject base there.
class GraphView : public ZRDGraph, public IGraphView
{
    Q_OBJECT

public:
    explicit GraphView(QWidget *parent = nullptr);

    // View and widget are the same object, so deleting one deletes the other.
    QWidget *widget() override { return this; }
    // The pointer is stored without ownership. The host must outlive the view or be replaced by
    // null first, since later signals call through it.
    void setViewHost(IViewHost *host) override { m_host = host; }

    // Never null: a new company when none is held.
    ZRDCompanyPtr objCompany() override;
    // The ZRDGraph:: qualifier matters in all these forwards: an unqualified call would find this
    // override again and recurse without end.
    void setObjCompany(const ZRDCompanyPtr &company) override { ZRDGraph::setObjCompany(company); }
    bool PrintReport(QPrinter &printer) override { return ZRDGraph::PrintReport(printer); }

    void setDataColor(qint32 colour) override { ZRDGraph::setDataColor(colour); }
    void setForeColor(qint32 colour) override { ZRDGraph::setForeColor(colour); }
    void setUserMode(qint32 mode) override { ZRDGraph::setUserMode(mode); }

    void setStrPrintLogo(const QString &path) override { ZRDGraph::setStrPrintLogo(path); }
    void setStrLogo(const QString &path) override { ZRDGraph::setStrLogo(path); }
    void setEnumDefaultMethod(qint32 method) override { ZRDGraph::setEnumDefaultMethod(method); }
    qint32 ZoneType() override { return ZRDGraph::ZoneType(); }
    void setZoneType(qint32 zoneType) override { ZRDGraph::setZoneType(zoneType); }
    bool blnDirty() override { return ZRDGraph::blnDirty(); }
    void setBlnDirty(bool dirty) override { ZRDGraph::setBlnDirty(dirty); }
    void Clear() override { ZRDGraph::Clear(); }
    void Draw() override { ZRDGraph::Draw(); }
    void setAutoRedraw(bool autoRedraw) override { ZRDGraph::setAutoRedraw(autoRedraw); }
    void setComputerProjection(bool computer) override { ZRDGraph::setComputerProjection(computer); }

// Writes a getter and setter pair for one on/off setting. GRAPHVIEW_SWITCH(PlotEPS), for example,
// gives PlotEPS() and setPlotEPS(bool). The name must exist in this form in both bases: override
// rejects a pair the interface lacks, and the qualified call rejects one the control lacks.
#define GRAPHVIEW_SWITCH(Name)                                                                                     \
    bool Name() override { return ZRDGraph::Name(); }                                                             \
    void set##Name(bool value) override { ZRDGraph::set##Name(value); }
    GRAPHVIEW_SWITCH(PlotRevenue)
    GRAPHVIEW_SWITCH(ShowTrendRev)
    GRAPHVIEW_SWITCH(ShowProjRev)
    GRAPHVIEW_SWITCH(PlotEPS)
    GRAPHVIEW_SWITCH(ShowTrendEPS)
    GRAPHVIEW_SWITCH(ShowProjEPS)
    GRAPHVIEW_SWITCH(PlotPrice)
    GRAPHVIEW_SWITCH(PlotQuarter)
    GRAPHVIEW_SWITCH(RecentQFigures)
    GRAPHVIEW_SWITCH(FractionPrice)
    GRAPHVIEW_SWITCH(ShowZone)
#undef GRAPHVIEW_SWITCH

    void setStrUserInitials(const QString &initials) override { ZRDGraph::setStrUserInitials(initials); }
    void setShowHeader(bool show) override { ZRDGraph::setShowHeader(show); }
    void setShowCircles(bool show) override { ZRDGraph::setShowCircles(show); }
    void setOptimizeScale(bool optimize) override { ZRDGraph::setOptimizeScale(optimize); }
    void setShowHighlight(bool show) override { ZRDGraph::setShowHighlight(show); }
    void setPlotPreTax(bool plot) override { ZRDGraph::setPlotPreTax(plot); }

    float sngEPSHistGr() override { return ZRDGraph::sngEPSHistGr(); }
    float sngRevHistGr() override { return ZRDGraph::sngRevHistGr(); }
    float sngEPSProjGr() override { return ZRDGraph::sngEPSProjGr(); }
    float sngRevProjGr() override { return ZRDGraph::sngRevProjGr(); }
    void setShowMarkSection(bool show) override { ZRDGraph::setShowMarkSection(show); }
    // Both references are handed on as they are, so what the control writes to them reaches the
    // caller's variables.
    void ProjLineLoc(qint32 enumObject, float &sngX, float &sngY) override
    {
        ZRDGraph::ProjLineLoc(enumObject, sngX, sngY);
    }
    void CircleOn(qint32 enumObject, qint32 enumColor, float sngWidth) override
    {
        ZRDGraph::CircleOn(enumObject, enumColor, sngWidth);
    }
    void CircleOff(qint32 enumObject) override { ZRDGraph::CircleOff(enumObject); }
    void DrawCircle() override { ZRDGraph::DrawCircle(); }

private:
    IViewHost *m_host = nullptr;
};
