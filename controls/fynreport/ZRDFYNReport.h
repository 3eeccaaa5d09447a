#pragma once

// ZRDFYNReport: the portfolio guide worksheet of one company as one tall
// sheet scrolled by its own scroll bar: a header, the price-earnings zones
// of five guide years (section 1), the buy-below and sell-above prices
// (section 2), and the cumulative quarterly earnings with the
// price-earnings ratio of each monthly meeting (section 3). The user changes
// the twenty guide values of sections 1 and 2 in place (a click opens the
// value dialog; the menu defines or clears), asks for explanations and the
// assistant's comments through a right-click menu, and prints the sheet on
// one portrait page. The alert check circles suspicious figures.
//
// How a host uses it: set the display options (preparer, colours, fraction
// prices, circles, highlight, header, guide method, zone split, the user
// level last), hand it the company (objCompany), call CheckAssistantData and
// Draw. The first Draw after creation only arms the sheet; later draws
// paint. Reading objCompany hands back a copy carrying the sheet's twenty
// guide values.
//
// Lengths are twips of the surface; colours 0x00BBGGRR longs. The sections
// draw on a TwipsSurface only, so screen, paper and tests share them.

#include "FYNReportDraw.h"
#include "FYNReportModel.h"
#include "FontSubstitution.h"
#include "PopupMenu.h"
#include "TwipsView.h"

#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ClickArea;
class ImageSurface;
class Localizer;
class QFrame;
class QLabel;
class QMenu;
class QPrinter;
class QScrollBar;
class TwipsSurface;
class ZRDFactory;
class clsToolTip;
class ZRDFYNReport;

// The sheet on screen: the paper the sections are drawn on, shown at the
// scroll bar's position, with the red section mark over it; the mouse goes
// to the report in twips of the sheet.
class FYNReportSurfaceView : public TwipsView
{
public:
    explicit FYNReportSurfaceView(ZRDFYNReport *owner);

protected:
    void drawPaper(ImageSurface &paper) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    ZRDFYNReport *m_owner;
};

class ZRDFYNReport : public QWidget
{
    Q_OBJECT

public:
    // factory: where the string table is created (null: the program's).
    explicit ZRDFYNReport(QWidget *parent = nullptr, ZRDFactory *factory = nullptr);
    ~ZRDFYNReport() override;

    // --- Company ---------------------------------------------------------------------
    ZRDCompanyPtr objCompany() const { return m_model.company(); }
    // Takes a copy and computes the items; draws nothing.
    void setObjCompany(const ZRDCompanyPtr &company);
    fynreport::FYNReportModel &model() { return m_model; }
    bool IsDirty() const { return m_isDirty; }
    void setIsDirty(bool value);

    // --- Properties ------------------------------------------------------------------
    bool blnResetScrollBar() const { return m_resetScrollBar; }
    void setBlnResetScrollBar(bool value);
    bool AutoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool value);
    int HighPEGuideCalcMethod() const { return m_model.HighPEGuideCalcMethod(); }
    // Stores the method (item 4); a held company's column 6 follows it.
    void setHighPEGuideCalcMethod(int method);
    int ZoneType() const { return m_model.ZoneType(); }
    void setZoneType(int zoneType);
    QString DisplayLogoImage() const { return m_displayLogo; }
    void setDisplayLogoImage(const QString &path);
    QString PrintLogoImage() const { return m_printLogo; }
    void setPrintLogoImage(const QString &path);
    QString PreparedBy() const { return m_preparedBy; }
    void setPreparedBy(const QString &text);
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

    qint32 CircleColor() const { return m_circleColor; }
    void setCircleColor(qint32 colour);
    qint32 GridShadeColor() const { return m_gridShadeColor; }
    void setGridShadeColor(qint32 colour);
    // The shade colour Show Shading puts back; not stored.
    void setTempShadeColor(qint32 colour);
    qint32 EditBoxColor() const { return m_editBoxColor; }
    void setEditBoxColor(qint32 colour);
    qint32 DataColor() const { return m_dataColor; }
    void setDataColor(qint32 colour);
    qint32 ForeColor() const { return m_foreColor; }
    void setForeColor(qint32 colour);
    qint32 TitleColor() const { return m_titleColor; }
    void setTitleColor(qint32 colour);
    FontSpec SmallFont() const { return m_smallFont; }
    void setSmallFont(const FontSpec &font);
    FontSpec LargeFont() const { return m_largeFont; }
    void setLargeFont(const FontSpec &font);
    FontSpec TitleFont() const { return m_titleFont; }
    void setTitleFont(const FontSpec &font);

    // --- Methods ---------------------------------------------------------------------
    void Draw();
    // Scrolls to a section (1 the header .. 4) and enables the sections up
    // to it.
    void GotoSection(int section);
    // Outlines a highlight area (0 the header .. 4; 5 hides the outline)
    // when the outline is on, and keeps it for the next draw.
    void HighlightSection(int section);
    // The sheet on one portrait page; the screen comes back as it was.
    bool PrintReport(QPrinter &printer);
    // The page's drawing on any surface (a printer, a PDF, a recording),
    // without ending the document or restoring the screen; PrintReport is
    // this on the printer, then the screen back.
    void PrintOn(TwipsSurface &page);
    void CircleData(int item, bool blnCircle);
    // Runs the alert checks and circles what they find; draws nothing.
    void CheckAssistantData();
    void SetPopUpMenu(int item);
    // Keys as the host passes them (classic codes): 112 F1, 38 up, 40 down,
    // 36 Home, 35 End.
    void UserControl_KeyDown(int keyCode, int shift);

    // The stored properties the host keeps with its form, by name.
    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const;

    // --- For the host and tests ------------------------------------------------------
    bool isReady() const { return m_ready; }
    FYNReportDraw &drawState() { return m_draw; }
    FYNReportBand *section(int n) const;
    FYNReportSurfaceView *sheetView() const { return m_view; }
    QScrollBar *scrollBar() const { return m_scroll; }
    const mdlMenu::PopupMenu &popupMenu() const { return m_popup; }
    const ReportHighlights &highlights() const { return m_highlights; }
    // The sheet's content height (twips) as the last draw found it.
    double contentHeight() const { return m_contentHeight; }
    bool tipVisible() const;
    QString tipText() const;
    QLabel *moreHelpLink() const { return m_lblMoreHelp; }
    int pointerItem() const;
    void pointerMoved(int button, int shift, float x, float y);
    void pointerPressed(int button, int shift, float x, float y);
    // A menu command on the pointer's item; index: the entry's place in the
    // submenu of guide methods.
    void DoMenuCommand(int command, int index = 0);

    // Replaceable for tests: the menu shown (the action chosen), and the
    // value dialog (the value chosen, or nothing for Cancel).
    std::function<QAction *(QMenu *menu, const QPoint &globalPos)> execMenu;
    std::function<std::optional<float>(const QString &prompt, float value)> askValue;

signals:
    void MoreHelp(int objectID);
    void MouseMove(int button, int shift, float x, float y);
    void Assistant(int enumObject, const QString &sMessage);
    void CalcHighPEGuideMethod(int HighPEMethod);
    void propertyChanged(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class FYNReportSurfaceView;

    void drawOnPaper(ImageSurface &paper);
    void restoreScreen();
    void laySections(bool printing, double width);
    void sizeFonts();
    void setUpScrollBar();
    void scrolled(int value);
    void redrawSection(int n);
    void updateMark();
    void EditDataValue(int item);
    void ShowWhatsThis(int item, float x, float y);
    void HideToolTip();
    int GetSectionAtPoint(float x, float y) const;
    QString text(int id, const QString &fallback = QString()) const;
    double twipsPerPixel() const;
    void layoutChildren();

    fynreport::FYNReportModel m_model;
    FYNReportDraw m_draw{m_model};
    std::vector<std::unique_ptr<FYNReportBand>> m_sections;
    ReportHighlights m_highlights;
    ZRDFactory *m_factory = nullptr;
    std::shared_ptr<Localizer> m_strings;
    mdlMenu::PopupMenu m_popup;
    FYNReportSurfaceView *m_view = nullptr;
    QScrollBar *m_scroll = nullptr;
    int m_markId = 0;

    std::unique_ptr<clsToolTip> m_tip;
    QFrame *m_picToolTip = nullptr;
    QLabel *m_lblToolTip = nullptr, *m_lblMoreHelp = nullptr;
    QWidget *m_shaBackground = nullptr, *m_shaBorder = nullptr;
    int m_tipBlock = 0;

    bool m_ready = false;
    bool m_isDirty = false;
    bool m_showHeader = true;
    bool m_showSectionOutline = false;
    bool m_resetScrollBar = true;
    bool m_autoRedraw = false;
    int m_currentSection = 2;
    int m_maxEnabledSection = 4;
    int m_userMode = 0;
    QString m_preparedBy, m_displayLogo, m_printLogo;
    QImage m_displayLogoPicture;
    qint32 m_circleColor = 255, m_gridShadeColor = 0xFFFFFF, m_tempShadeColor = 0, m_editBoxColor = 0x80FFFF,
           m_dataColor = 0xFF0000, m_foreColor = 0, m_titleColor = 0, m_disabledColor = qint32(0x80000011);
    bool m_tempShadeSet = false;
    FontSpec m_smallFont, m_largeFont, m_titleFont;
    double m_textHeight = 0;    // "A" in the large font on screen, twips
    double m_contentHeight = 0; // twips
    double m_scrollFraction = 0;

    std::shared_ptr<ClickArea> m_pointerArea;
    int m_pointedSection = -1;
};
