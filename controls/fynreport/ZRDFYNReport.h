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
#include "ReportProperties.h"
#include "ReportTipFrame.h"
#include "ReportWidget.h"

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
class ZRDFYNReport;


class ZRDFYNReport : public ReportWidget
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
    int HighPEGuideCalcMethod() const { return m_model.HighPEGuideCalcMethod(); }
    // Stores the method (item 4); a held company's column 6 follows it.
    void setHighPEGuideCalcMethod(int method);
    int ZoneType() const { return m_model.ZoneType(); }
    void setZoneType(int zoneType);
    void setPreparedBy(const QString &text);
    using ReportWidget::FractionPrice;
    using ReportWidget::setFractionPrice;
    using ReportWidget::setShowHeader;
    using ReportWidget::setShowSectionOutline;
    using ReportWidget::setUserMode;

    qint32 GridShadeColor() const { return m_props.gridShadeColor; }
    void setGridShadeColor(qint32 colour);
    // The shade colour Show Shading puts back; not stored.
    void setTempShadeColor(qint32 colour);

    // --- Methods ---------------------------------------------------------------------
    void Draw() override;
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
    FYNReportDraw &drawState() { return m_draw; }
    FYNReportBand *section(int n) const;
    ReportSurfaceView *sheetView() const { return m_view; }
    QScrollBar *scrollBar() const { return m_scroll; }
    const mdlMenu::PopupMenu &popupMenu() const { return m_popup; }
    const ReportHighlights &highlights() const { return m_highlights; }
    // The sheet's content height (twips) as the last draw found it.
    double contentHeight() const { return m_contentHeight; }
    bool tipVisible() const;
    QString tipText() const;
    QLabel *moreHelpLink() const { return m_tip->moreHelpLink(); }
    int pointerItem() const;
    void pointerMoved(int button, int shift, float x, float y) override;
    void pointerPressed(int button, int shift, float x, float y) override;
    // A menu command on the pointer's item; index: the entry's place in the
    // submenu of guide methods.
    void DoMenuCommand(int command, int index = 0);

    // Replaceable for tests: the menu shown (the action chosen), and the
    // value dialog (the value chosen, or nothing for Cancel).
    std::function<QAction *(QMenu *menu, const QPoint &globalPos)> execMenu;
    std::function<std::optional<float>(const QString &prompt, float value)> askValue;

signals:
    void Assistant(int enumObject, const QString &sMessage);
    void CalcHighPEGuideMethod(int HighPEMethod);

protected:
    ReportDrawState &reportDrawState() override { return m_draw.state; }
    void userModeSet(int mode) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void drawOnPaper(ImageSurface &paper) override;
    // Each notch of the wheel is a press of the up or down key.
    bool wheelTurned(int angleDelta) override;
    void restoreScreen();
    void laySections(bool printing, double width);
    void sizeFonts();
    void setUpScrollBar();
    void scrolled(int value);
    void redrawSection(int n);
    void EditDataValue(int item);
    void ShowWhatsThis(int item, float x, float y);
    void HideToolTip();
    // The tip's link asks for the help of the item's block.
    void moreHelpPressed();
    void closeToolTip() override { HideToolTip(); }
    int GetSectionAtPoint(float x, float y) const;
    QString text(int id, const QString &fallback = QString()) const;
    void layoutChildren() override;

    fynreport::FYNReportModel m_model;
    FYNReportDraw m_draw{m_model};
    std::vector<std::unique_ptr<FYNReportBand>> m_sections;
    ReportHighlights m_highlights;
    ZRDFactory *m_factory = nullptr;
    std::shared_ptr<Localizer> m_strings;
    mdlMenu::PopupMenu m_popup;
    QScrollBar *m_scroll = nullptr;

    std::unique_ptr<ReportTipFrame> m_tip;
    int m_tipBlock = 0;

    bool m_isDirty = false;
    qint32 m_tempShadeColor = 0;
    bool m_tempShadeSet = false;
    double m_textHeight = 0;    // "A" in the large font on screen, twips
    double m_contentHeight = 0; // twips
    double m_scrollFraction = 0;

    std::shared_ptr<ClickArea> m_pointerArea;
    int m_pointedSection = -1;
};
