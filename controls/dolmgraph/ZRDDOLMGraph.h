#pragma once

// The portfolio review graphs of one company: a header band and four graphs
// of quarterly percentage changes (EPS, sales, pre-tax profit, pre-tax
// margin), each with two small scroll bars at its right edge that choose
// the top and the bottom of its scale from ten steps. The scales travel with
// the company: objCompany hands back a copy carrying the scales shown.
//
// How a host uses it: set the options (preparer, colours, show flags, the
// user level, the trend line last), hand the company over with
// setObjCompany and call Draw; the first Draw after creation only arms the
// control. Only the user changes the changed flag: moving a scale bar, or
// Reset Scale when it changes the scale; showing a company never does.
//
// Lengths are twips of the page; colours 0x00BBGGRR longs. Nothing throws.

#include "DOLMGraphBands.h"
#include "DOLMGraphData.h"
#include "FontSubstitution.h"
#include "PopupMenu.h"
#include "ReportDrawState.h"
#include "ReportProperties.h"
#include "ReportWidget.h"

#include <QVariantMap>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class ImageSurface;
class QAction;
class QMenu;
class QPrinter;
class QScrollBar;
class TwipsSurface;
class WhatsThisTip;
class ZRDCompany;

namespace dolmgraph {


// Command ids of the graphs' right-click menu.
enum class MenuItems : int {
    zrdWhatsThis = 50,
    zrdSeparator = 51,
    zrdResetScale = 52,
    zrdAssistant = 54,
    zrdShowHeader = 55,
    zrdMoveUp = 57,
    zrdMoveDown = 58,
};

class ZRDDOLMGraph : public ReportWidget
{
    Q_OBJECT

public:
    explicit ZRDDOLMGraph(QWidget *parent = nullptr);
    ~ZRDDOLMGraph() override;

    // --- Company ----------------------------------------------------------------------
    // Keeps a copy of the company (null: a new one) and works out the four
    // graphs; clears the changed flag; draws nothing.
    void setObjCompany(const std::shared_ptr<ZRDCompany> &company);
    // A copy of the company with the scales shown; a new company before any.
    std::shared_ptr<ZRDCompany> objCompany() const;

    // --- Drawing and commands ---------------------------------------------------------
    void Draw() override;
    void GotoSection(int section);
    void HighlightSection(int section);
    // cloGeneral sets or clears items 1 to 998.
    void CircleData(int item, bool blnCircle);
    void SetPopUpMenu(int item);
    // One portrait page; the screen is drawn again afterwards. True when the
    // page reached the printer.
    bool PrintReport(QPrinter &printer);
    // The same page on a paper surface already turned upright (a recording
    // of the printed form).
    void PrintReport(TwipsSurface &paper);
    void UserControl_KeyDown(int &keyCode, int shift);

    // --- Properties ---------------------------------------------------------------------
    bool IsDirty() const { return m_isDirty; }
    void setIsDirty(bool value);
    bool PlotTrendLine() const { return m_plotTrendLine; }
    void setPlotTrendLine(bool value);
    using ReportWidget::setShowHeader;
    using ReportWidget::setShowSectionOutline;
    using ReportWidget::setUserMode;
    // The text, four blanks and today's date "MMM D, YYYY", trimmed.
    void setPreparedBy(const QString &text);

    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const;

    // --- For the host and tests -----------------------------------------------------------
    ReportDrawState &drawState() { return m_draw; }
    DOLMGraphHeader &header() { return m_headerBand; }
    DOLMGraphSection &graphBand(int graph) { return m_graphs[size_t(std::clamp(graph, 1, graphCount) - 1)]; }
    QScrollBar *upperBar(int graph) const { return m_upper[size_t(std::clamp(graph, 1, graphCount) - 1)]; }
    QScrollBar *lowerBar(int graph) const { return m_lower[size_t(std::clamp(graph, 1, graphCount) - 1)]; }
    ReportSurfaceView *surfaceView() const { return m_view; }
    WhatsThisTip *toolTip() const { return m_tip; }
    const mdlMenu::PopupMenu &popupMenu() const { return m_popup; }
    // The item under the pointer (cloGeneral after a right press over no
    // item), 0 before any.
    int currentItem() const;
    // The surface's tooltip text (the value of the item under the pointer).
    QString pointerText() const;
    void pointerMoved(int button, int shift, float x, float y) override;
    void pointerPressed(int button, int shift, float x, float y) override;
    void DoMenuCommand(int command);
    std::function<QAction *(QMenu *menu, const QPoint &globalPos)> execMenu;

signals:
    void Assistant(int enumObject, bool blnAlertOn, qint32 enumAlertColor, double vntValue);

protected:
    ReportDrawState &reportDrawState() override { return m_draw; }
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    ReportBand *band(int section);
    void drawOnPaper(ImageSurface &paper) override;
    void prepareState(TwipsSurface &surface, bool printing, double controlWidthTwips);
    void layBands(double sw, double sh, bool printing);
    void drawLegend(TwipsSurface &surface, double sw, double y);
    void drawPage(TwipsSurface &surface);
    void backToScreen();
    void placeBars();
    void redrawGraph(int graph);
    void barMoved(int graph, bool upper, int value);
    void showWhatsThis(int item, float x, float y);
    void HideToolTip();
    void closeToolTip() override { HideToolTip(); }
    void layoutChildren() override;
    // Without a company there is nothing to draw again.
    bool redrawsOnResize() const override { return m_company != nullptr; }
    QString text(int id, const QString &fallback = QString()) const;

    ReportDrawState m_draw;
    DOLMGraphHeader m_headerBand;
    std::array<DOLMGraphSection, graphCount> m_graphs;
    ReportHighlights m_highlights;
    std::shared_ptr<ZRDCompany> m_company;
    mdlMenu::PopupMenu m_popup;
    std::function<QString(int, const QString &)> m_strings;

    std::array<QScrollBar *, graphCount> m_upper{};
    std::array<QScrollBar *, graphCount> m_lower{};
    WhatsThisTip *m_tip = nullptr;
    std::shared_ptr<ClickArea> m_currentArea;
    int m_pointerSection = -1;

    bool m_isDirty = false;
    bool m_plotTrendLine = true;
};

} // namespace dolmgraph
