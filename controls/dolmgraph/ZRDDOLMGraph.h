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

class DOLMGraphSurface;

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

class ZRDDOLMGraph : public QWidget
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
    void Draw();
    void GotoSection(int section);
    void HighlightSection(int section);
    // cloGeneral sets or clears items 1 to 998.
    void CircleData(int item, bool blnCircle);
    void SetPopUpMenu(int item);
    // One portrait page; the screen is drawn again afterwards. True when the
    // page reached the printer.
    bool PrintReport(QPrinter &printer);
    void UserControl_KeyDown(int &keyCode, int shift);

    // --- Properties ---------------------------------------------------------------------
    bool IsDirty() const { return m_isDirty; }
    void setIsDirty(bool value);
    bool PlotTrendLine() const { return m_plotTrendLine; }
    void setPlotTrendLine(bool value);
    bool ShowHeader() const { return m_showHeader; }
    void setShowHeader(bool value);
    bool ShowHighlight() const { return m_draw.blnShowHighlight; }
    void setShowHighlight(bool value);
    bool ShowCircles() const { return m_draw.blnShowCircles; }
    void setShowCircles(bool value);
    bool ShowSectionOutline() const { return m_showSectionOutline; }
    void setShowSectionOutline(bool value);
    int CurrentSection() const { return m_currentSection; }
    void setCurrentSection(int section);
    int MaxEnabledSection() const { return m_maxEnabledSection; }
    void setMaxEnabledSection(int section);
    int UserMode() const { return m_userMode; }
    // 0 also turns the header and the highlighting on; others hide the outline.
    void setUserMode(int mode);
    QString PreparedBy() const { return m_preparedBy; }
    // The text, four blanks and today's date "MMM D, YYYY", trimmed.
    void setPreparedBy(const QString &text);
    QString DisplayLogoImage() const { return m_displayLogo; }
    void setDisplayLogoImage(const QString &path);
    QString PrintLogoImage() const { return m_printLogo; }
    void setPrintLogoImage(const QString &path);
    bool blnResetScrollBar() const { return m_resetScrollBar; }
    void setBlnResetScrollBar(bool value);
    bool AutoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool value);
    qint32 DataColor() const { return m_dataColor; }
    void setDataColor(qint32 colour);
    qint32 ForeColor() const { return m_foreColor; }
    void setForeColor(qint32 colour);
    qint32 TitleColor() const { return m_titleColor; }
    void setTitleColor(qint32 colour);
    qint32 EditBoxColor() const { return m_editBoxColor; }
    void setEditBoxColor(qint32 colour);
    qint32 CircleColor() const { return m_circleColor; }
    void setCircleColor(qint32 colour);
    FontSpec LargeFont() const { return m_largeFont; }
    void setLargeFont(const FontSpec &font);
    FontSpec SmallFont() const { return m_smallFont; }
    void setSmallFont(const FontSpec &font);
    FontSpec TitleFont() const { return m_titleFont; }
    void setTitleFont(const FontSpec &font);

    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const;

    // --- For the host and tests -----------------------------------------------------------
    bool isReady() const { return m_ready; }
    ReportDrawState &drawState() { return m_draw; }
    DOLMGraphHeader &header() { return m_headerBand; }
    DOLMGraphSection &graphBand(int graph) { return m_graphs[size_t(std::clamp(graph, 1, graphCount) - 1)]; }
    QScrollBar *upperBar(int graph) const { return m_upper[size_t(std::clamp(graph, 1, graphCount) - 1)]; }
    QScrollBar *lowerBar(int graph) const { return m_lower[size_t(std::clamp(graph, 1, graphCount) - 1)]; }
    DOLMGraphSurface *surfaceView() const { return m_view; }
    WhatsThisTip *toolTip() const { return m_tip; }
    const mdlMenu::PopupMenu &popupMenu() const { return m_popup; }
    // The item under the pointer (cloGeneral after a right press over no
    // item), 0 before any.
    int currentItem() const;
    // The surface's tooltip text (the value of the item under the pointer).
    QString pointerText() const;
    void pointerMoved(int button, int shift, float x, float y);
    void pointerPressed(int button, int shift, float x, float y);
    void DoMenuCommand(int command);
    std::function<QAction *(QMenu *menu, const QPoint &globalPos)> execMenu;

signals:
    void MoreHelp(int objectID);
    void MouseMove(int button, int shift, float x, float y);
    void Assistant(int enumObject, bool blnAlertOn, qint32 enumAlertColor, double vntValue);
    void propertyChanged(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    friend class DOLMGraphSurface;

    ReportBand *band(int section);
    void drawOnPaper(ImageSurface &paper);
    void prepareState(TwipsSurface &surface, bool printing, double controlWidthTwips);
    void layBands(double sw, double sh, bool printing);
    void drawLegend(TwipsSurface &surface, double sw, double y);
    void placeBars();
    void redrawGraph(int graph);
    void barMoved(int graph, bool upper, int value);
    void showWhatsThis(int item, float x, float y);
    void HideToolTip();
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;
    double screenWidthTwips() const;
    QString text(int id, const QString &fallback = QString()) const;

    ReportDrawState m_draw;
    DOLMGraphHeader m_headerBand;
    std::array<DOLMGraphSection, graphCount> m_graphs;
    ReportHighlights m_highlights;
    std::shared_ptr<ZRDCompany> m_company;
    mdlMenu::PopupMenu m_popup;
    std::function<QString(int, const QString &)> m_strings;

    DOLMGraphSurface *m_view = nullptr;
    std::array<QScrollBar *, graphCount> m_upper{};
    std::array<QScrollBar *, graphCount> m_lower{};
    WhatsThisTip *m_tip = nullptr;
    std::shared_ptr<ClickArea> m_currentArea;
    int m_pointerSection = -1;

    bool m_ready = false;
    bool m_isDirty = false;
    bool m_plotTrendLine = true;
    bool m_showHeader = true;
    bool m_showSectionOutline = false;
    bool m_resetScrollBar = true;
    bool m_autoRedraw = false;
    int m_currentSection = 2;
    int m_maxEnabledSection = 5;
    int m_userMode = 0;
    QString m_preparedBy, m_displayLogo, m_printLogo;
    QImage m_displayLogoPicture;
    qint32 m_dataColor = 0xFF0000;
    qint32 m_foreColor = 0;
    qint32 m_titleColor = 0;
    qint32 m_disabledColor = qint32(0x80000011);
    qint32 m_editBoxColor = 0x80FFFF;
    qint32 m_circleColor = 255;
    FontSpec m_largeFont, m_smallFont, m_titleFont;
};

} // namespace dolmgraph
