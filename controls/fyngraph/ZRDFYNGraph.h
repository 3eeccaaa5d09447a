#pragma once

// ZRDFYNGraph: the portfolio guide's chart of one company, in three stacked
// sections on one surface: a header with the company and a legend, sixty
// months of prices and price-earnings ratios against the guide's buy and
// sell zones and price-earnings zones, and the monthly relative value below.
// It draws on the screen and on paper, circles unusual recent figures for
// the assistant, and offers a right-click menu to move, or fit afresh, the
// top of the axis under the pointer.
//
// How a host uses it: set the display options (preparer, colours, fraction
// prices, circles, highlight, guide method, zone style, the user level
// last), hand it the company (objCompany), call CheckAssistantData and
// Draw. The first Draw after creation only arms the chart; later draws
// paint. Reading objCompany hands back a copy with the three axis tops.
//
// Lengths are twips of the surface; colours 0x00BBGGRR longs. The sections
// draw on a TwipsSurface only, so screen, paper and tests share them.

#include "FYNGraphDraw.h"
#include "FYNGraphModel.h"
#include "FontSubstitution.h"
#include "PopupMenu.h"
#include "TwipsView.h"

#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>

class ClickArea;
class ImageSurface;
class Localizer;
class QFrame;
class QLabel;
class QMenu;
class QPrinter;
class TwipsSurface;
class ZRDFactory;
class clsToolTip;
class ZRDFYNGraph;

// The chart's surface on screen: the paper the sections are drawn on, the
// red section mark over it, and the mouse handed to the chart in twips.
class FYNGraphSurfaceView : public TwipsView
{
public:
    explicit FYNGraphSurfaceView(ZRDFYNGraph *owner);

protected:
    void drawPaper(ImageSurface &paper) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    ZRDFYNGraph *m_owner;
};

class ZRDFYNGraph : public QWidget
{
    Q_OBJECT

public:
    // factory: where the string table is created (null: the program's).
    explicit ZRDFYNGraph(QWidget *parent = nullptr, ZRDFactory *factory = nullptr);
    ~ZRDFYNGraph() override;

    // --- Company and items ----------------------------------------------------------
    // A copy of the company with the chart's axis tops; a default company
    // before any was handed over.
    ZRDCompanyPtr objCompany() const { return m_model.company(); }
    // Takes a copy and computes the items; draws nothing.
    void setObjCompany(const ZRDCompanyPtr &company);
    fyngraph::FYNGraphModel &model() { return m_model; }
    bool IsDirty() const { return m_isDirty; }
    void setIsDirty(bool value);

    // --- Display ---------------------------------------------------------------------
    int DisplayPlot() { return m_model.DisplayPlot(); }
    // Switches the plots (32 all), writes the mask into the company and draws.
    void setDisplayPlot(int mask);
    int HighPEGuideCalcMethod() const { return m_model.HighPEGuideCalcMethod(); }
    void setHighPEGuideCalcMethod(int method);
    int PlotZoneStyle() const { return m_model.PlotZoneStyle; }
    void setPlotZoneStyle(int style);
    bool ShowCircles() const { return m_draw.state.blnShowCircles; }
    void setShowCircles(bool value);
    bool ShowHeader() const { return m_showHeader; }
    void setShowHeader(bool value);
    bool ShowHighlight() const { return m_draw.state.blnShowHighlight; }
    void setShowHighlight(bool value);
    bool FractionPrice() const { return m_draw.state.blnShowFractions; }
    void setFractionPrice(bool value);
    bool ShowSectionOutline() const { return m_showSectionOutline; }
    void setShowSectionOutline(bool value);
    int CurrentSection() const { return m_currentSection; }
    void setCurrentSection(int section);
    int MaxEnabledSection() const { return m_maxEnabledSection; }
    void setMaxEnabledSection(int section);
    int UserMode() const { return m_userMode; }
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

    qint32 CircleColor() const { return m_circleColor; }
    void setCircleColor(qint32 colour);
    qint32 EditBoxColor() const { return m_editBoxColor; }
    void setEditBoxColor(qint32 colour);
    qint32 DataColor() const { return m_dataColor; }
    void setDataColor(qint32 colour);
    qint32 ForeColor() const { return m_foreColor; }
    void setForeColor(qint32 colour);
    qint32 TitleColor() const { return m_titleColor; }
    void setTitleColor(qint32 colour);
    // Fonts are kept as copies; their sizes are set by every draw and print.
    FontSpec SmallFont() const { return m_smallFont; }
    void setSmallFont(const FontSpec &font);
    FontSpec LargeFont() const { return m_largeFont; }
    void setLargeFont(const FontSpec &font);
    FontSpec TitleFont() const { return m_titleFont; }
    void setTitleFont(const FontSpec &font);

    // --- Methods ---------------------------------------------------------------------
    // Lays out and draws the three sections; the first call only arms.
    void Draw();
    void GotoSection(int section);
    void HighlightSection(int section);
    // The chart on one portrait page; the screen is restored afterwards.
    // True when the page reached the printer.
    bool PrintReport(QPrinter &printer);
    // The page's drawing on any surface (a printer, a PDF, a recording),
    // without ending the document or restoring the screen.
    void PrintOn(TwipsSurface &page);
    // Sets or clears an item's circle (499 every item's); a single circle is
    // drawn at once once the chart has drawn.
    void CircleData(int item, bool blnCircle);
    // Runs the alert checks and circles what they find; draws nothing.
    void CheckAssistantData();
    // Fills the right-click menu for an item (not opened).
    void SetPopUpMenu(int item);

    // The stored properties the host keeps with its form, by name.
    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const;

    // --- For the host and tests ------------------------------------------------------
    bool drawnOnce() const { return m_drawnOnce; }
    FYNGraphDraw &drawState() { return m_draw; }
    FYNGraphBand *section(int n) const;
    FYNGraphSurfaceView *chartView() const { return m_view; }
    const mdlMenu::PopupMenu &popupMenu() const { return m_popup; }
    bool tipVisible() const;
    QString tipText() const;
    QLabel *moreHelpLink() const { return m_lblMoreHelp; }
    int pointerItem() const;
    int pointedSection() const { return m_pointedSection; }
    // The pointer at a surface position (twips), as a move or a press (1
    // left, 2 right).
    void pointerMoved(int button, int shift, float x, float y);
    void pointerPressed(int button, int shift, float x, float y);
    // Runs a menu command on the pointer's item.
    void DoMenuCommand(int command);
    // Shows the menu; returns the action chosen (replaceable for tests).
    std::function<QAction *(QMenu *menu, const QPoint &globalPos)> execMenu;

signals:
    void MoreHelp(int objectID);
    void MouseMove(int button, int shift, float x, float y);
    void Assistant(int enumObject, const QString &sMessage);
    void propertyChanged(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class FYNGraphSurfaceView;

    void drawOnPaper(ImageSurface &paper);
    void laySections(TwipsSurface &surface, bool printing, double width, double height);
    void sizeFonts();
    void redrawSection(int n);
    void updateMark();
    void ShowWhatsThis(int item, float x, float y);
    void HideToolTip();
    int GetSectionAtPoint(float x, float y) const;
    QString text(int id, const QString &fallback = QString()) const;
    double twipsPerPixel() const;

    fyngraph::FYNGraphModel m_model;
    FYNGraphDraw m_draw{m_model};
    std::vector<std::unique_ptr<FYNGraphBand>> m_sections;
    ReportHighlights m_highlights;
    ZRDFactory *m_factory = nullptr;
    std::shared_ptr<Localizer> m_strings;
    mdlMenu::PopupMenu m_popup;
    FYNGraphSurfaceView *m_view = nullptr;
    int m_markId = 0;

    // The What's This tip.
    std::unique_ptr<clsToolTip> m_tip;
    QFrame *m_picToolTip = nullptr;
    QLabel *m_lblToolTip = nullptr, *m_lblMoreHelp = nullptr;
    QWidget *m_shaBackground = nullptr, *m_shaBorder = nullptr;
    int m_tipBlock = 0;

    bool m_drawnOnce = false;
    bool m_isDirty = false;
    bool m_showHeader = true;
    bool m_showSectionOutline = false;
    bool m_resetScrollBar = true;
    bool m_autoRedraw = true;
    bool m_menuShown = false;
    int m_currentSection = 2;
    int m_maxEnabledSection = 3;
    int m_userMode = 0;
    QString m_preparedBy, m_displayLogo, m_printLogo;
    qint32 m_circleColor = 255, m_editBoxColor = 0x80FFFF, m_dataColor = 0xFF0000, m_foreColor = 0,
           m_titleColor = 0, m_disabledColor = qint32(0x80000011);
    FontSpec m_smallFont, m_largeFont, m_titleFont;
    double m_row = 0; // the height of "A" in the large font, twips

    std::shared_ptr<ClickArea> m_pointerArea;
    int m_pointedSection = -1;
};
