#pragma once

// The stock study graph control: the semi-logarithmic growth graph of one
// company with its trend lines, projections, zones, header and recent
// quarterly figures. The host drives it through the members below (the
// names are the control's published ones) and listens to its signals.
//
// The plot is a paper (a backing image drawn through the twips drawing
// adapter) with the movable labels, markers and lines as an overlay in plot
// units; a drag or a hover moves overlay items only and never redraws the
// paper. Printing draws the same graph on the printer.

#include "GraphController.h"
#include "GraphGeometry.h"

#include <QImage>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class TwipsSurface;
class TwipsView;
class TwipsOverlay;
class GraphPlotView;
class GraphHeaderView;
class QLabel;
class QScrollBar;
class Localizer;
class ZRDFactory;

// Adds the graph's string table to the factory under "IZRD_Graph.Localizer".
void registerZRD_Graph(ZRDFactory &factory);

class ZRDGraph : public QWidget
{
    Q_OBJECT

public:
    // factory: where the control creates its string table (null: the
    // program's own, given the table when it lacks it). Without a string
    // table the control says so once and works on with "Resource ID: n"
    // texts and the standard mouse pointer.
    explicit ZRDGraph(QWidget *parent = nullptr, ZRDFactory *factory = nullptr);
    ~ZRDGraph() override;

    GraphController &controller() { return m_graph; }
    GraphData &data() { return m_graph.data; }

    // --- company ----------------------------------------------------------------
    void setObjCompany(const ZRDCompanyPtr &company);
    ZRDCompanyPtr objCompany() const { return m_graph.objCompany(); }
    bool blnDirty() { return m_graph.blnDirty(); }
    void setBlnDirty(bool dirty) { m_graph.setBlnDirty(dirty); }

    // --- methods ----------------------------------------------------------------
    void Draw();
    void Clear();
    void CircleOn(int enumObject, qint32 enumColor, float sngWidth);
    void CircleOff(int enumObject);
    void Refresh() { update(); }
    void DrawCircle() { syncOverlay(); }
    void ReDrawTrendLines();
    // Prints the graph as one page: frame, header, graph, footer. True when
    // the page reached the printer; the screen is drawn again either way.
    bool PrintReport(QPrinter &printer);
    // The printed page on any paper surface (frame, header, footer, graph);
    // the screen is not drawn again.
    void printPage(TwipsSurface &surface);

    // --- properties ------------------------------------------------------------
    void setAutoRedraw(bool) {}
    void setEnumDefaultMethod(qint32 method) { m_graph.setEnumDefaultMethod(method); }
    void setStrUserInitials(const QString &initials) { m_graph.data.strUser = initials; }
    // A picture file shown as the logo on screen / on paper; a path that
    // names no readable picture keeps the logo shown before.
    bool setStrLogo(const QString &path);
    bool setStrPrintLogo(const QString &path);
    bool ShowMarkSection() const { return m_graph.showMarkSection(); }
    // The frame around the header's data block, in MarkColor and MarkWidth.
    void setShowMarkSection(bool v);
    float MarkWidth() const { return float(m_markWidth); }
    void setMarkWidth(float width);
    qint32 MarkColor() const { return m_markColor; }
    void setMarkColor(qint32 color);
    bool ShowScroll() const { return m_showScroll; }
    void setShowScroll(bool v);
    qint32 BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(qint32 style);

    qint32 DataColor() const { return m_graph.data.lngDataColor; }
    void setDataColor(qint32 c) { m_graph.setDataColor(c); }
    qint32 ForeColor() const { return m_graph.data.lngForeColor; }
    void setForeColor(qint32 c) { m_graph.setForeColor(c); }
    qint32 UserMode() const { return m_graph.data.enumUserMode; }
    void setUserMode(qint32 m) { m_graph.setUserMode(m); }
    qint32 Platform() const { return m_graph.data.enumPlatform; }
    void setPlatform(qint32 p) { m_graph.setPlatform(p); }
    qint32 ZoneType() const { return m_graph.data.enumZoneOption; }
    void setZoneType(qint32 z) { m_graph.setZoneType(z); }

#define ZRDGRAPH_SWITCH(Name, field)                                                                               \
    bool Name() const { return m_graph.data.field; }                                                              \
    void set##Name(bool v) { m_graph.set##Name(v); }
    ZRDGRAPH_SWITCH(ShowCircles, blnShowCircles)
    ZRDGRAPH_SWITCH(ShowZone, blnShowZone)
    ZRDGRAPH_SWITCH(PlotQuarter, blnPlotQuarter)
    ZRDGRAPH_SWITCH(FractionPrice, blnFraction)
    ZRDGRAPH_SWITCH(ShowRecentQExtra, blnRecentQExtra)
    ZRDGRAPH_SWITCH(ShowHeader, blnShowHeader)
    ZRDGRAPH_SWITCH(OptimizeScale, blnOptimizeScale)
    ZRDGRAPH_SWITCH(ComputerProjection, blnCompProj)
    ZRDGRAPH_SWITCH(PlotPrice, blnPlotPrice)
    ZRDGRAPH_SWITCH(PlotPreTax, blnPlotPreTax)
    ZRDGRAPH_SWITCH(PlotEPS, blnPlotEPS)
    ZRDGRAPH_SWITCH(PlotRevenue, blnPlotRevenue)
    ZRDGRAPH_SWITCH(RecentQFigures, blnShowRecentQFig)
    ZRDGRAPH_SWITCH(ShowTrendRev, blnTrendRev)
    ZRDGRAPH_SWITCH(ShowProjRev, blnProjRev)
    ZRDGRAPH_SWITCH(ShowTrendEPS, blnTrendEPS)
    ZRDGRAPH_SWITCH(ShowProjEPS, blnProjEPS)
#undef ZRDGRAPH_SWITCH
    qint32 REVProjYData() const { return m_graph.data.blnREVProjYData ? -1 : 0; }
    void setREVProjYData(qint32 v) { m_graph.setREVProjYData(v); }
    qint32 EPSProjYData() const { return m_graph.data.blnEPSProjYData ? -1 : 0; }
    void setEPSProjYData(qint32 v) { m_graph.setEPSProjYData(v); }
    void setShowHighlight(bool v) { m_graph.setShowHighlight(v); }

    float sngEPSHistGr() const { return m_graph.data.sngHistEPSGr; }
    float sngRevHistGr() const { return m_graph.data.sngHistRevGr; }
    float sngEPSProjGr() const { return m_graph.data.sngProjEPSGr; }
    float sngRevProjGr() const { return m_graph.data.sngProjRevGr; }
    void setSngEPSProjGr(float g);
    void setSngRevProjGr(float g);
    std::optional<bool> ChangeProjPercent(const QString &strNewValue, int intObject, bool blnReset);

    // The middle of a projection line (enumObject 2 EPS, 3 sales) in twips
    // of the control, for the host's assistant: x is 12/15 of the width
    // whatever the object; another object keeps the sngY given, read as
    // plot units.
    void ProjLineLoc(int enumObject, float &sngX, float &sngY) const;

    // The stored properties the host keeps with its form, by name.
    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const;

    // The help box of the object under the mouse (the pop-up menu's help
    // item): its explanation and a link to the help topic.
    void ShowObjectHelp();
    bool helpBoxVisible() const;
    QLabel *helpLink() const { return m_tipLink; }
    QLabel *helpText() const { return m_tipText; }
    QWidget *helpBox() const { return m_tipBox; }

    // Messages the control shows ("Bad or missing ..."); the default is a
    // message box. Tests install their own before anything is shown.
    using MessageFunction = std::function<void(const QString &text)>;
    void setMessageFunction(MessageFunction show) { m_message = std::move(show); }

    // The vertical scroll bar that scrolls the header away.
    QScrollBar *scrollBar() const { return m_scroll; }
    // The child object (a widget) of a number of the control table, null
    // for the objects the plot paints itself.
    QWidget *control(int index) const;
    // The number of the control table of the object under a widget position
    // of the plot view (gcPicGraph when no object lies there).
    int controlAt(const QPoint &plotViewPos) const;
    // The pointer picture (101 to 103) that position shows; 0 the standard.
    int pointerPictureAt(const QPoint &plotViewPos) const;

    // For tests and the program's screenshots: the plot and header views.
    TwipsView *plotView() const;
    TwipsView *headerView() const;
    // The plot point (plot units) under a widget position of the plot view.
    QPointF plotPoint(const QPoint &plotViewPos) const;
    QPoint plotViewPos(double x, double y) const;

    // Draws the plot on any surface, as the screen or as paper.
    void drawPlot(TwipsSurface &surface, bool paper);
    // The items shown above the plot's paper (plot units) and above the
    // header's (twips of the header), from the graph's screen model as the
    // last draw left it. highlight fills the estimate labels (invalid: none).
    static void fillPlotOverlay(TwipsOverlay &overlay, const GraphController &graph, const QColor &highlight);
    static void fillHeaderOverlay(TwipsOverlay &overlay, const GraphController &graph, qint32 markColor,
                                  double markWidth);
    void drawHeader(TwipsSurface &surface, bool paper, double width, double height, double top);

signals:
    void SalesBasedEPS();
    void CircleChange(int enumObject);
    void MoreHelp(int intObject);
    void Assistant(int enumObject, bool blnAlertOn, qint32 enumAlertColor, const QString &vntValue);
    void MouseMove(int button, int shift, float x, float y);
    void propertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutViews();
    void scrollTo(int value);
    void hideTip();
    void ShowToolTipBox(const QString &text, double x, double y, int code);
    QCursor pointerCursor(int picture) const;
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;
    void syncOverlay();
    void plotMousePress(QMouseEvent *event);
    void plotMouseMove(QMouseEvent *event);
    void plotMouseRelease(QMouseEvent *event);
    void showPopup(const QPoint &globalPos);
    int overlayTagAt(const QPoint &pos) const;
    double screenAreaRatio() const;

    GraphController m_graph;
    std::shared_ptr<const Localizer> m_strings;
    MessageFunction m_message;
    QScrollBar *m_scroll = nullptr;
    QString m_scrollTag;
    int m_headerHeightTwips = 0;
    bool m_headerClicked = false;
    QWidget *m_tipBox = nullptr;
    QLabel *m_tipText = nullptr;
    QLabel *m_tipLink = nullptr;
    QWidget *m_tipBack = nullptr;
    QWidget *m_tipShadow = nullptr;
    int m_tipObject = 0;
    int m_shownPointer = -1;
    GraphPlotView *m_plot = nullptr;
    GraphHeaderView *m_header = nullptr;
    QImage m_logo;
    double m_markWidth = 2;
    qint32 m_markColor = 255;
    bool m_showScroll = true;
    qint32 m_borderStyle = 0;
    bool m_drawing = false;
    // A draw ran while the control was hidden: showing lays the graph out
    // and draws it again, unless it shows at the size that draw had and
    // nothing changed since (m_changedHidden).
    bool m_drawnHidden = false;
    bool m_changedHidden = false;
    // A shown graph draws once for any number of properties set in a row
    // (a load sets a dozen): the draw waits for the event loop, or for the
    // caller's own Draw.
    bool m_drawQueued = false;
    void queueDraw();
    // The size the views were last laid out for, and the one the last
    // hidden draw's layout had.
    QSize m_laidOutSize;
    QSize m_hiddenDrawSize;
    std::optional<DragSource> m_drag;
    bool m_dragLeft = false;
};
