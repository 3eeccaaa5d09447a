#pragma once

// The portfolio review summary report: one row of review figures per company
// of a saved review report, under a header band, with the figures that
// break the review's rules circled. It scrolls in both directions with the
// company column and the headings frozen, answers the pointer with a menu
// and what's-this tips, and prints over as many landscape pages as the
// companies need.
//
// How a host uses it: set the options (fonts, colours, preparer, logos, show
// flags, the user level), then CurrentSection, setVntCompanies and Title;
// call CheckAssistantData and Draw. The first Draw after creation only arms
// the control; every later one paints. A Refresh signal asks the host for
// the companies again: the host may set them and draw inside its handler.
//
// Lengths are twips of the report surface; colours 0x00BBGGRR longs (the
// 0x800000xx desktop colours included). Nothing throws.

#include "DOLMReportBands.h"
#include "DOLMReportModel.h"
#include "FontSubstitution.h"
#include "PopupMenu.h"
#include "ReportDrawState.h"
#include "ReportProperties.h"
#include "ReportWidget.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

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

namespace dolmreport {

class ZRDDOLMReport : public ReportWidget
{
    Q_OBJECT

public:
    explicit ZRDDOLMReport(QWidget *parent = nullptr);
    ~ZRDDOLMReport() override;

    // --- Companies, alerts, drawing ----------------------------------------------
    // One row per company (a null slot gives an empty row); no draw.
    void setVntCompanies(const QVector<std::shared_ptr<ZRDCompany>> &companies);
    bool mdlAnalysis_Part3_ProjPECalc(const ZRDCompany &objCompany, ProjectedEPSType enumEPSType,
                                      float &sngCalcProjEPS, QString &strLabel, QString &strValue) const;
    void CheckAssistantData();
    // The whole report; the first call after creation only arms the control.
    void Draw() override;
    // Enables the bands up to a band (1 the header, 2 the table) and scrolls
    // to it.
    void GotoSection(int section);
    // Outlines a highlight area (0 the header, 1 to 8 the column groups, 9
    // none) while the outline is on, scrolling sideways towards it.
    void HighlightSection(int section);
    // Sets or clears a cell's alert circle (cloGeneral: every cell of every
    // row); a single circle is drawn at once once the report is drawn.
    void CircleData(int cell, int row, bool blnCircle);
    // Fills the right-click menu for a cell (the menu is not opened).
    void SetPopUpMenu(int cell, int row);
    // The report on landscape pages; the screen is drawn again afterwards.
    // True when every page reached the printer.
    bool PrintReport(QPrinter &printer);
    // The same pages on a paper surface already turned to landscape (a
    // recording of the printed form).
    void PrintReport(TwipsSurface &paper);
    // Keys by their classic codes (112 F1, 35 End, 36 Home, 37 Left, 38 Up,
    // 39 Right, 40 Down); any key first closes an open tip.
    void UserControl_KeyDown(int &keyCode, int shift);

    // --- Properties ---------------------------------------------------------------
    qint32 GridShadeColor() const { return m_props.gridShadeColor; }
    void setGridShadeColor(qint32 colour);
    // The shading the Show Shading command puts back; never stored.
    void setTempShadeColor(qint32 colour) { m_tempShadeColor = colour; }
    // 0 also turns fractions off and the header and highlighting on; other
    // values hide the outline and drop the highlight.
    void setPreparedBy(const QString &text);
    using ReportWidget::FractionPrice;
    using ReportWidget::setFractionPrice;
    using ReportWidget::setShowHeader;
    using ReportWidget::setShowSectionOutline;
    using ReportWidget::setUserMode;
    QString Title() const { return m_title; }
    void setTitle(const QString &title);

    // The stored properties, by name; missing names take the stored defaults.
    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const;

    // --- For the host and tests -----------------------------------------------------
    const DOLMReportModel &model() const { return m_model; }
    ReportDrawState &drawState() { return *m_draw; }
    DOLMReportSection0 &headerBand() { return m_header; }
    DOLMReportSection1 &tableBand() { return m_table; }
    const ReportHighlights &highlights() const { return m_highlights; }
    QScrollBar *verticalBar() const { return m_vbar; }
    QScrollBar *horizontalBar() const { return m_hbar; }
    ReportSurfaceView *surfaceView() const { return m_view; }
    // The surface's size (twips) as the last Draw set it.
    QSizeF surfaceSize() const { return {m_surfaceWidth, m_surfaceHeight}; }
    // The screen's drawing, as the last Draw laid it out, on another surface
    // of the paper's size (a recording); the screen stays the drawing state's
    // surface.
    void drawScreenOn(TwipsSurface &surface);
    bool stripsShown() const;
    bool toolTipVisible() const;
    QString toolTipText() const;
    WhatsThisTip *toolTip() const { return m_tip; }
    const mdlMenu::PopupMenu &popupMenu() const { return m_popup; }
    // The hit area under the pointer: (cell, row), or nothing.
    std::optional<std::pair<int, int>> currentCell() const;
    // The pointer at a surface position: a move, a press (1 left, 2 right,
    // 4 middle) or a double click.
    void pointerMoved(int button, int shift, float x, float y) override;
    void pointerPressed(int button, int shift, float x, float y) override;
    // Opens the company of the row under the pointer; always taken.
    bool pointerDoubleClicked() override;
    // Runs a menu command on the current cell.
    void DoMenuCommand(int command);
    // Shows the menu; returns the action chosen (replaceable for tests).
    std::function<QAction *(QMenu *menu, const QPoint &globalPos)> execMenu;

signals:
    void Assistant(int enumObject, int nRow, const QString &sMessage);
    void Refresh(const QVector<qint32> &vntCompanyIDs);
    void OpenCompany(qint32 lnCompanyID);

protected:
    ReportDrawState &reportDrawState() override { return *m_draw; }
    void userModeSet(int mode) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void layoutChildren() override;
    void drawOnPaper(ImageSurface &paper) override;
    bool wheelTurned(int angleDelta) override;
    void layBands(TwipsSurface &surface, bool printing);
    void drawPages(TwipsSurface &surface);
    void backToScreen();
    void syncCircles();
    void setUpBars(double previousVerticalFraction);
    void barChanged();
    // The right edge (pixels) of the frozen company column: just past its
    // column line.
    int frozenColumnEdge() const;
    // The horizontal bar's values (twips) at which the frozen company
    // column's right edge meets the paper just past a column line and past
    // the rings that run over that line, ascending from 0: scrolled to one
    // of them, no part of a column left of that line shows beside it.
    QVector<int> columnStops() const;
    // Moves the horizontal bar to the stop in the direction it moved (the
    // nearest when it did not move); true when it moved it.
    bool snapToColumn();
    // Where Right and Left (the keys and the bar's arrows) stop sideways:
    // 0, then each column stop at least a small change past the one before,
    // then the end. Both walk the one list, so Left comes back through the
    // column groups Right went through (stops 0, 1305, 3255, 7170 and an
    // end of 9780 with a small change of 1673: 0, 3255, 7170, 9780 either
    // way).
    QVector<int> stepStops() const;
    // The step stop after from (direction 1) or before it (-1); without
    // column stops, a small change on, within the bar's range.
    int nextStepStop(int from, int direction) const;
    void setBarValue(QScrollBar *bar, int value);
    void applyOutline(int section, bool renewFromClick = false);
    void showWhatsThis(int cell);
    void closeToolTip() override;
    void sizeFonts();
    QString text(int id, const QString &fallback = QString()) const;

    DOLMReportModel m_model;
    std::unique_ptr<ReportDrawState> m_draw;
    DOLMReportSection0 m_header;
    DOLMReportSection1 m_table;
    ReportHighlights m_highlights;
    mdlMenu::PopupMenu m_popup;
    ReportText m_strings;

    QScrollBar *m_vbar = nullptr;
    QScrollBar *m_hbar = nullptr;
    WhatsThisTip *m_tip = nullptr;
    std::shared_ptr<ClickArea> m_currentArea;
    QPointF m_tipPosition; // viewport pixels of the last pointer position

    QString m_title;
    qint32 m_tempShadeColor = 0;

    double m_textHeight = 0;                        // "A" in the large font on screen
    double m_surfaceWidth = 0, m_surfaceHeight = 0; // twips
    QVector<int> m_columnStops{0};                  // columnStops() of the last drawing
    int m_lastHorizontal = 0;                       // the bar's value as last shown
    bool m_snapping = false;
};

} // namespace dolmreport
