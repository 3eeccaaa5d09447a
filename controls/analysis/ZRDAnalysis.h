#pragma once

// The stock study analysis control: Parts 2 to 5 of the study for one
// company on a page that may be larger than the control (scroll bars, the
// arrow keys and the host's mouse wheel move it). The user strikes values
// by clicking them, changes judgements by clicking or from an item's
// pop-up menu, and the host takes the company back with the judgement
// written in. The host drives it through the members below (the control's
// published names) and listens to its signals.
//
// The page is a paper drawn through the twips drawing adapter (x in page
// units, 7.6 across the paper; y in twips); the section mark is an overlay
// item in the same units, and hit-testing uses those units too.

#include "AnalysisModule.h"
#include "ZRDCompany.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QScrollBar;
class AnalysisPageView;
class ImageSurface;

class ZRDAnalysis : public QWidget
{
    Q_OBJECT

public:
    explicit ZRDAnalysis(QWidget *parent = nullptr);
    ~ZRDAnalysis() override;

    AnalysisModule &module() { return m_module; }
    AnalysisData &data() { return m_module.data; }

    // --- company ------------------------------------------------------------
    // set: holds the very company and loads it (its dividend fields are
    // completed). get: a new copy with the judgement written in; null when
    // no company is held.
    void setObjCompany(const ZRDCompanyPtr &company);
    ZRDCompanyPtr objCompany() const;
    // Once the page differs from the held company the flag stays set until
    // the host clears it; clearing it re-bases the held company on a copy.
    bool blnDirty();
    void setBlnDirty(bool dirty);

    // --- methods ----------------------------------------------------------------
    void Draw();
    void Refresh() { Draw(); }
    // Empties the struck years, the figures and the circles, clears the mark
    // and scrolls to the top.
    void Clear();
    void DrawCircle();
    void CircleOn(int enumObject, qint32 enumColor, float sngWidth);
    void CircleOff(int enumObject);
    void ResetSection2Strike() { m_module.ResetPart2Strikes(); }
    void ResetSection3Strike() { m_module.ResetPart3Strikes(); }
    // Arrow keys 38/40 step, 36/35 jump to the top/end, 112 asks for help.
    void UserControl_KeyDown(int keyCode, int shift);
    bool Analysis_MenuClick(int intTag, float sngX = 0, float sngY = 0);
    float sngLowPriceSearch(bool blnLow) const { return m_module.sngLowPriceSearch(blnLow); }
    // Where an item lies on the control, in twips, for the host's
    // assistant; sngX stays as passed for most items.
    void ObjectLocation(int enumSection, float &sngX, float &sngY);
    // Prints the page on one sheet. True when the page reached the printer;
    // the screen is drawn again either way.
    bool PrintReport(QPrinter &printer);

    // --- results ---------------------------------------------------------------
    float sngTotalReturn() const { return m_module.data.sngTotalReturn; }
    float sngUpDownRatio() const { return m_module.data.sngUpDownRatio; }
    float sngPriceApp() const { return m_module.data.sngPriceApp; }
    float sngAvgPayout() const { return m_module.data.sngAvgPayout; }
    float sngDivYield() const { return m_module.data.sngDivYield; }
    float sngSelLowPrice() const { return m_module.data.sngSelLowPrice; }
    float sngSelHighPrice() const { return m_module.data.sngSelHighPrice; }
    float sngSelHighPE() const { return m_module.data.sngJudAvgHighPE; }
    float sngRV() const { return m_module.data.sngRelVal; }

    // --- options -----------------------------------------------------------------
    qint32 MarkSection() const { return m_module.data.enumMarkSection; }
    void setMarkSection(qint32 section);
    qint32 MarkColor() const { return m_module.data.lngMarkColor; }
    void setMarkColor(qint32 color);
    float MarkWidth() const { return m_module.data.sngMarkWidth; }
    void setMarkWidth(float width);
    qint32 StrikeColor() const { return m_module.data.lngStrikeColor; }
    void setStrikeColor(qint32 color);
    float FontFactor() const { return m_module.data.sngFontFactor; }
    void setFontFactor(float factor);
    qint32 ForeColor() const { return m_module.data.lngForeColor; }
    void setForeColor(qint32 color);
    qint32 DataColor() const { return m_module.data.lngDataColor; }
    void setDataColor(qint32 color);
    QString PopupJWinPos() const { return m_popupJWinPos; }
    void setPopupJWinPos(const QString &position) { m_popupJWinPos = position; }
    void setStrTrendROE(const QString &word) { m_module.data.strTrendROE = word; }
    void setStrTrendDebt2Eq(const QString &word) { m_module.data.strTrendDbtEq = word; }
    void setStrTrendPTI(const QString &word) { m_module.data.strTrendPTI = word; }
    qint32 Platform() const { return m_module.data.enumPlatform; }
    void setPlatform(qint32 platform);
    qint32 UserMode() const { return m_module.data.enumUserMode; }
    void setUserMode(qint32 mode);
    void setUseBookValue(bool value) { m_module.data.blnBookValue = value; }
    void setUseTaxRate(bool value) { m_taxRate = value; }
    bool ShowCircles() const { return m_module.data.blnShowCircles; }
    void setShowCircles(bool show);
    bool FractionPrice() const { return m_module.data.blnFraction; }
    void setFractionPrice(bool fraction);
    bool blnSimpleLowPrice() const { return m_module.data.blnSimpleLowPrice; }
    void setBlnSimpleLowPrice(bool value);
    bool ShowFYNProjEPS() const { return m_module.data.blnShowFYNProjEPS; }
    void setShowFYNProjEPS(bool value);
    bool AutoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool value);
    qint32 BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(qint32 style);
    bool ShowHighlight() const { return m_module.data.blnShowHighlight; }
    void setShowHighlight(bool show);
    bool ShowScroll() const { return m_showScroll; }
    void setShowScroll(bool show);
    qint32 ZoneType() const { return m_module.data.enumZoneOption; }
    void setZoneType(qint32 zone);
    qint32 AverageMethod() const { return m_module.data.enumAverageMethod; }
    void setAverageMethod(qint32 method);
    void setShowProjRV(bool value);
    qint32 Part3ProjPECalc() const { return m_module.data.enumEPSType; }
    void setPart3ProjPECalc(qint32 kind);
    bool Part3Extras() const { return m_module.data.blnPart3Extras; }
    void setPart3Extras(bool show);
    void setPart2Extras(bool show);
    qint32 Part2bPYE() const { return m_part2bPYE; }
    void setPart2bPYE(qint32 value);

    // The stored properties the host keeps with its form, by name; a
    // missing name takes its default (UserMode 1, ShowCircles true, ...).
    void ReadProperties(const QVariantMap &bag);
    QVariantMap WriteProperties() const;

    // --- for the host's tests and screenshots ----------------------------------
    QWidget *pageView() const;
    QScrollBar *verticalBar() const { return m_vbar; }
    // The page point under a position of the page view, and back.
    QPointF pagePoint(const QPoint &viewPos) const;
    QPoint viewPos(float x, float y) const;
    // Picks the action of a pop-up menu; the default shows the menu.
    void setMenuRunner(std::function<QAction *(QMenu &, const QPoint &)> runner) { m_menuRunner = std::move(runner); }
    bool tipVisible() const;
    QString tipText() const;
    QLabel *moreHelpLink() const { return m_tipLink; }
    // Runs a pop-up command as a menu choice would (0 tip, 35 assistant).
    void DispatchMenuCommand(int tag);

signals:
    void CircleChange();
    void MoreHelp(int intObject);
    void MouseMove(int button, int shift, float x, float y);
    void Assistant(int enumObject, bool blnAlertOn, qint32 enumAlertColor, const QVariant &vntValue);
    void SaveJWinPos(const QString &strJWinPos);
    void propertyChanged(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class AnalysisPageView;
    void layoutPage();
    void drawPageOn(ImageSurface &paper);
    void redrawPaper(int fromSection);
    void pageDrawnWhenShown();
    void placeSectionMark();
    void scrollToMarkedSection();
    void setBar(QScrollBar *bar, int value);
    void scrolled();
    void pageMousePress(QMouseEvent *event);
    void pageMouseMove(QMouseEvent *event);
    void showPopup(const QPointF &point, const QPoint &globalPos);
    void ShowToolTip(const QString &text, float x, float y);
    ItemAccess itemAccess(const AnalysisObject &item);
    void HideToolTip();
    bool fontsReady() const { return m_pageHeightTwips > 0; }
    // Makes the picture end where the last drawing of the page ended, never
    // shorter than the control.
    void fitPageHeight();
    // The vertical bar's steps: parts of the page, held to the height in view.
    void setPageSteps(int viewHeight);

    AnalysisModule m_module;
    ZRDCompanyPtr m_company;
    bool m_dirty = false;
    bool m_menuOpen = false;
    bool m_showScroll = true;
    bool m_autoRedraw = false;
    bool m_taxRate = true;
    bool m_showProjRV = false;
    qint32 m_borderStyle = 0;
    qint32 m_part2bPYE = 0;
    QString m_popupJWinPos;
    mdlMenu::PopupMenuGroups m_menu;
    std::function<QAction *(QMenu &, const QPoint &)> m_menuRunner;

    AnalysisPageView *m_view = nullptr;
    QScrollBar *m_vbar = nullptr;
    QScrollBar *m_hbar = nullptr;
    QWidget *m_corner = nullptr;
    QWidget *m_tipShadow = nullptr;
    QWidget *m_tipBox = nullptr;
    QLabel *m_tipText = nullptr;
    QLabel *m_tipLink = nullptr;
    int m_tipObject = 0;
    int m_markItem = -1;
    double m_vFraction = 0;
    double m_hFraction = 0;
    double m_pageHeightTwips = 0;
    QSize m_pagePixels;
    float m_shortestPageTwips = 1;
    double m_pageEndPerWidth = 0; // the last page's end over its width
    bool m_fitting = false;
    bool m_circlesPending = false;
};
