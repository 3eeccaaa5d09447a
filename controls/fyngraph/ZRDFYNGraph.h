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
#include "ReportProperties.h"
#include "ReportTipFrame.h"
#include "ReportWidget.h"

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
class ZRDFYNGraph;

class ZRDFYNGraph : public ReportWidget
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
    // The text, four blanks and today's date "MMM D, YYYY", trimmed.
    void setPreparedBy(const QString &text);
    using ReportWidget::FractionPrice;
    using ReportWidget::setFractionPrice;
    using ReportWidget::setShowHeader;
    using ReportWidget::setShowSectionOutline;
    using ReportWidget::setUserMode;

    // --- Methods ---------------------------------------------------------------------
    // Lays out and draws the three sections; the first call only arms.
    void Draw() override;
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
    bool drawnOnce() const { return m_ready; }
    FYNGraphDraw &drawState() { return m_draw; }
    FYNGraphBand *section(int n) const;
    ReportSurfaceView *chartView() const { return m_view; }
    const mdlMenu::PopupMenu &popupMenu() const { return m_popup; }
    bool tipVisible() const;
    QString tipText() const;
    QLabel *moreHelpLink() const { return m_tip->moreHelpLink(); }
    int pointerItem() const;
    int pointedSection() const { return m_pointedSection; }
    // The pointer at a surface position (twips), as a move or a press (1
    // left, 2 right).
    void pointerMoved(int button, int shift, float x, float y) override;
    void pointerPressed(int button, int shift, float x, float y) override;
    // Runs a menu command on the pointer's item.
    void DoMenuCommand(int command);
    // Shows the menu; returns the action chosen (replaceable for tests).
    std::function<QAction *(QMenu *menu, const QPoint &globalPos)> execMenu;

signals:
    void Assistant(int enumObject, const QString &sMessage);

protected:
    ReportDrawState &reportDrawState() override { return m_draw.state; }
    void userModeSet(int mode) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void drawOnPaper(ImageSurface &paper) override;
    void laySections(TwipsSurface &surface, bool printing, double width, double height);
    void sizeFonts();
    void redrawSection(int n);
    void ShowWhatsThis(int item, float x, float y);
    void HideToolTip();
    // The tip's link asks for the help of the item's block.
    void moreHelpPressed();
    void closeToolTip() override { HideToolTip(); }
    void layoutChildren() override;
    int GetSectionAtPoint(float x, float y) const;
    QString text(int id, const QString &fallback = QString()) const;

    fyngraph::FYNGraphModel m_model;
    FYNGraphDraw m_draw{m_model};
    std::vector<std::unique_ptr<FYNGraphBand>> m_sections;
    ReportHighlights m_highlights;
    ZRDFactory *m_factory = nullptr;
    std::shared_ptr<Localizer> m_strings;
    mdlMenu::PopupMenu m_popup;

    // The What's This tip.
    std::unique_ptr<ReportTipFrame> m_tip;
    int m_tipBlock = 0;

    bool m_isDirty = false;
    bool m_menuShown = false;
    double m_row = 0; // the height of "A" in the large font, twips

    std::shared_ptr<ClickArea> m_pointerArea;
    int m_pointedSection = -1;
};
