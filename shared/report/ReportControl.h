#pragma once

// The report control: one printed-form report of a company shown in the
// main window, drawn in bands on a surface that scrolls under the window,
// printed on one landscape page, with a right-click menu, what's-this tips,
// alert circles and the guided mode's section outline and highlight areas.
// Worksheets A and B are this control with their own settings
// (ReportControlSettings), bands, value array and messages. The summary
// report, the review graphs and the guide report and chart share its parts
// (ReportWidget's properties and signals, the stored set, the surface view,
// the drawing state) and lay out their own pages.
//
// How a host uses it: set the options (fonts, colours, preparer, logos, show
// flags, fraction display, the user level last), hand the derived control
// the company, call CheckAssistantData and Draw. The first Draw after
// creation only arms the control; a later Draw (the host's layout, a resize,
// a Show) paints. Printing hands the control a printer.
//
// Lengths are twips of the surface; colours 0x00BBGGRR longs. The drawing
// goes through a TwipsSurface only, so screen, paper and tests share it.
// Nothing throws; a step that cannot work is left out.

#include "ReportBand.h"
#include "ReportDrawState.h"
#include "ReportProperties.h"
#include "ReportWidget.h"
#include "PopupMenu.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class ImageSurface;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPrinter;
class QScrollBar;

struct ReportControlSettings
{
    int valueCount = 999;         // cells of the value array (ids 0 .. valueCount - 1)
    int highlightCount = 14;      // highlight areas
    int helpKeyId = 21999;        // MoreHelp of F1
    int preparedByBlanks = 5;     // between the preparer and the date
    // A viewport with both scroll bars and frozen heading strips, over a
    // surface 120 text widths wide; without it the surface is as wide as the
    // control and only a vertical bar, hidden when everything fits, scrolls.
    bool viewport = true;
    double surfaceRows = 45;      // surface height in text rows of the large font
    double verticalSmallChange = 0.05;
    bool redrawOnShowHeader = false;
    bool redrawOnUserMode = false;
    bool highlightScrolls = true; // HighlightSection scrolls towards the area
    bool gotoClampsHigh = false;  // GotoSection takes a band above the last as the last
    // The what's-this tip lies on the surface next to the item (it scrolls
    // with the report); otherwise it stands at the pointer in the window.
    bool tipOnSurface = false;
    int moreHelpCaptionId = 60;   // the link's caption text; 0: the fixed "more help"
    ReportDrawSettings draw;
};

class ReportControl : public ReportWidget
{
    Q_OBJECT

public:
    // Command ids of the right-click menu.
    enum MenuItems : int {
        zrdWhatsThis = 50,
        zrdSeparator = 51,
        zrdShowHighlight = 52,
        zrdFraction = 53,
        zrdAssistant = 54,
        zrdDefine = 55,
        zrdShowHeader = 56,
        zrdSelectFromList = 57,
        zrdClear = 58,
        zrdShowShading = 59,
    };

    ~ReportControl() override;

    const ReportControlSettings &settings() const { return m_settings; }

    // --- Properties ----------------------------------------------------------------
    // The text, the control's blanks and today's date "MMM D, YYYY", trimmed;
    // also the header's preparer item.
    void setPreparedBy(const QString &text);
    using ReportWidget::FractionPrice;
    using ReportWidget::setFractionPrice;
    using ReportWidget::setShowHeader;
    using ReportWidget::setShowSectionOutline;
    using ReportWidget::setUserMode;

    qint32 GridShadeColor() const { return m_props.gridShadeColor; }
    void setGridShadeColor(qint32 colour);
    // The shade colour put aside while shading is off; not stored.
    void setTempShadeColor(qint32 colour);
    qint32 DisabledColor() const { return m_props.disabledColor; }
    void setDisabledColor(qint32 colour);

    // --- Methods -------------------------------------------------------------------
    // Draws the whole report; the first call after creation only arms it.
    void Draw() override;
    // Scrolls to a band (1 the header, 2 the grid) and enables the bands up
    // to it.
    void GotoSection(int section);
    // Outlines a highlight area (when the outline is on) and keeps it for the
    // next Draw; worksheet A also scrolls towards it.
    void HighlightSection(int section);
    // The report on one landscape page; the screen is restored afterwards.
    // True when the page reached the printer.
    bool PrintReport(QPrinter &printer);
    // The same page drawn on a surface of a page's size (a recording in
    // tests); the screen is restored afterwards.
    void PrintReport(TwipsSurface &page);
    // Sets or clears one item's alert circle, or every item's with the
    // report's general id; a single circle is drawn at once once the report
    // has been drawn.
    void CircleData(int item, bool blnCircle);
    // Fills the right-click menu for an item (the menu is not opened).
    void SetPopUpMenu(int item);
    // The key handler (classic key codes: 112 F1, 35 End, 36 Home, 37 Left,
    // 38 Up, 39 Right, 40 Down). keyCode comes back 0 when the key was
    // swallowed.
    void UserControl_KeyDown(int &keyCode, int shift);
    virtual void CheckAssistantData() = 0;

    // The stored properties the host keeps with its form, by name.
    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const;

    // --- For the host and tests ------------------------------------------------------
    ReportDrawState &drawState() { return m_draw; }
    ReportBand *band(int section) const;
    const ReportHighlights &highlights() const { return m_highlights; }
    const QVector<ReportValue> &values() const { return m_values; }
    QScrollBar *verticalBar() const { return m_vbar; }
    QScrollBar *horizontalBar() const { return m_hbar; }
    ReportSurfaceView *surfaceView() const { return m_view; }
    // The surface's logical height (twips) as the last Draw set it.
    double surfaceHeight() const { return m_surfaceHeight; }
    bool stripsShown() const;
    bool toolTipVisible() const;
    QString toolTipText() const;
    QLabel *moreHelpLink() const { return m_tipLink; }
    const mdlMenu::PopupMenu &popupMenu() const { return m_popup; }
    // The item the last pointer move or press found (the general id over
    // empty space after a right press; 0 before any).
    int pointerItem() const;
    // Runs a menu command on the pointer's item.
    void DoMenuCommand(int command, const QString &caption = QString());
    // The pointer at a surface position, as a move, a left or a right press.
    void pointerMoved(int button, int shift, float x, float y) override;
    void pointerPressed(int button, int shift, float x, float y) override;

    // Shows the menu; returns the action chosen (replaceable for tests).
    std::function<QAction *(QMenu *menu, const QPoint &globalPos)> execMenu;

signals:
    void Assistant(int enumObject, const QString &sMessage);

protected:
    ReportDrawState &reportDrawState() override { return m_draw; }
    ReportControl(const ReportControlSettings &settings, QWidget *parent);

    // The bands, in band order (band 1 is the header); each gets the drawing
    // state.
    void setBands(std::vector<std::unique_ptr<ReportBand>> bands);
    void setStrings(ReportStrings strings);
    const ReportStrings &strings() const { return m_strings; }
    QString text(int id, const QString &fallback = QString()) const;
    // The value array: the derived control fills it from its company.
    QVector<ReportValue> &valueArray() { return m_values; }
    // A fresh value array, every cell the number 0.
    void resetValues();
    void closeToolTip() override;

    // The message of the Assistant command for a circled item.
    virtual QString assistantMessage(int item) = 0;
    // The first id of the column block holding an item (the id itself
    // outside the blocks).
    virtual int blockIdOf(int item) const = 0;
    // The help topic the tip's link asks for.
    virtual int moreHelpIdOf(int blockId) const { return blockId; }

    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutChildren() override;
    // Draws every band on the screen paper (the view's drawing).
    void drawOnPaper(ImageSurface &paper) override;
    bool wheelTurned(int angleDelta) override;
    void layBands(TwipsSurface &surface, bool printing);
    void printOn(TwipsSurface &page);
    void backToScreen();
    void setUpBars(double previousVerticalFraction);
    void barChanged();
    void applyOutline(int section);
    void userModeSet(int mode) override;
    void showWhatsThis(int item);
    void placeTip(const QRectF &anchorArea);
    void setBarValue(QScrollBar *bar, int value);
    double controlWidthTwips() const;
    double controlHeightTwips() const;
    void sizeFonts();

    ReportControlSettings m_settings;
    ReportDrawState m_draw;
    std::vector<std::unique_ptr<ReportBand>> m_bands;
    ReportHighlights m_highlights;
    QVector<ReportValue> m_values;
    ReportStrings m_strings;
    mdlMenu::PopupMenu m_popup;

    QScrollBar *m_vbar = nullptr;
    QScrollBar *m_hbar = nullptr;
    QFrame *m_tip = nullptr;
    QLabel *m_tipText = nullptr;
    QLabel *m_tipLink = nullptr;
    int m_tipBlock = 0;
    QRectF m_tipArea;      // the item's area on the surface (tips on the surface)
    QPointF m_lastPointer; // surface units, the last move or press

    qint32 m_tempShadeColor = 0;
    bool m_tempShadeSet = false;

    double m_textHeight = 0; // TH: "A" in the large font on screen
    double m_surfaceWidth = 0, m_surfaceHeight = 0; // twips
    int m_headerFrame = 0;                          // 1: the header part of the heading strip is framed

    std::shared_ptr<ClickArea> m_pointerArea;
    int m_pointerBand = -1;
};
