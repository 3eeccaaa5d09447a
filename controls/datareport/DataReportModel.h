#pragma once

// The state of one data report and everything it does without a window:
// its stored properties, the company copy and the value array, the edition
// (string table and number format), the five bands with the frame's
// layout of a screen pass and of a printed report, GotoSection, and the
// pointer's item, band and right-click menu. The control widget owns one
// model, draws through it and calls it on mouse and menu events.
//
// Units are twips of the surface being drawn. Fonts: the host chooses
// names and styles; every screen pass and every print sets the sizes (on
// screen from the control's width, b = width x 0.001, at least 4 points:
// small b - 3, large b - 1, title b + 1; printed 8, 9 and 12).

#include "ClickArea.h"
#include "DataReportBands.h"
#include "DataReportDraw.h"
#include "DataReportEnums.h"
#include "DataReportItems.h"
#include "FontSubstitution.h"
#include "PopupMenu.h"

#include <QString>
#include <QVariantMap>

#include <array>
#include <memory>

class Localizer;
class TwipsSurface;
class ZRDCompany;

class DataReportModel
{
public:
    // Creation: edition 0's string table, an empty value array, no company,
    // the two-decimal number format, fonts of a new font object.
    DataReportModel();
    ~DataReportModel();
    DataReportModel(const DataReportModel &) = delete;
    DataReportModel &operator=(const DataReportModel &) = delete;

    // The defaults of a control made in code: "Arial Narrow" item fonts and
    // a "Times New Roman" title font, blue data, black labels, band 2
    // current, every band enabled, beginner mode, no header, edition 0 with
    // its three-decimal format and texts.
    void InitProperties();
    // A restored control: each stored property read with its default (band
    // 1 current, header shown, AutoRedraw on); a stored edition applies its
    // formats and texts as an assignment does.
    void ReadProperties(const QVariantMap &bag);
    // The properties that differ from their defaults (fonts always).
    QVariantMap WriteProperties() const;

    // --- Properties ------------------------------------------------------------------
    bool AutoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool value) { m_autoRedraw = value; }
    QString LogoImage() const { return m_logoImage; }
    // A missing file clears the logo; a file that is no picture keeps the
    // logo there was.
    void setLogoImage(const QString &path);
    qint32 ProgramPlatform() const { return m_draw.ProgramPlatform; }
    // 0: three decimals and the currency symbol; any other edition two
    // decimals, no symbol and its own texts. The items follow at the next
    // company assignment.
    void setProgramPlatform(qint32 value);
    bool ShowHeader() const { return m_showHeader; }
    void setShowHeader(bool value) { m_showHeader = value; }
    bool FractionPrice() const { return m_fractionPrice; }
    // Stays false in beginner mode. True when the setting changed (the
    // price items were written again and the report wants drawing).
    bool setFractionPrice(bool value);
    bool ShowSectionOutline() const { return m_showSectionOutline; }
    void setShowSectionOutline(bool value);
    qint32 CurrentSection() const { return m_currentSection; }
    void setCurrentSection(qint32 value) { m_currentSection = value; }
    qint32 MaxEnabledSection() const { return m_maxEnabledSection; }
    void setMaxEnabledSection(qint32 value) { m_maxEnabledSection = value; }
    qint32 DataColor() const { return m_dataColor; }
    void setDataColor(qint32 value) { m_dataColor = value; }
    qint32 ForeColor() const { return m_foreColor; }
    void setForeColor(qint32 value) { m_foreColor = value; }
    qint32 TitleColor() const { return m_titleColor; }
    void setTitleColor(qint32 value) { m_titleColor = value; }
    qint32 DisabledColor() const { return m_disabledColor; }
    void setDisabledColor(qint32 value) { m_disabledColor = value; }
    // Copies: a later change of the host's font does not reach the report.
    FontSpec LargeFont() const { return m_largeFont; }
    void setLargeFont(const FontSpec &font) { m_largeFont = font; }
    FontSpec SmallFont() const { return m_smallFont; }
    void setSmallFont(const FontSpec &font) { m_smallFont = font; }
    FontSpec TitleFont() const { return m_titleFont; }
    void setTitleFont(const FontSpec &font) { m_titleFont = font; }
    qint32 UserMode() const { return m_userMode; }
    // 0 (beginner): fractions off and the header shown, the price items
    // left as they are; other modes hide the outline.
    void setUserMode(qint32 value);

    // --- Company and items ---------------------------------------------------------------
    // Keeps a deep copy (null: a new default company) and builds every item.
    void setObjCompany(const ZRDCompany *company);
    bool hasCompany() const { return bool(m_company); }
    const ZRDCompany *companyCopy() const { return m_company.get(); }
    const DataReportValues &values() const { return m_values; }
    QString strNumberFormat() const { return m_numberFormat; }
    const Localizer *strings() const { return m_strings.get(); }
    QString loadString(int id, const QString &defaultText = QString()) const;

    // --- Frame ----------------------------------------------------------------------------
    // False until the first Draw, which only arms the report.
    bool ready() const { return m_ready; }
    void setReady() { m_ready = true; }
    DataReportDraw &drawState() { return m_draw; }
    const DataReportDraw &drawState() const { return m_draw; }
    // Band 1..5 (a number outside gives band 5's).
    DataReportBand &band(int n);
    const DataReportBand &band(int n) const;
    // The font sizes of a screen pass for a control of that width on a
    // screen of that width (both twips; the screens 24000 and 12000 twips
    // wide scale the base by 0.7 and 1.15), the drawing state's fonts,
    // colours and tab, and the row height (TextHeight("A") of the large
    // font on the surface), which the function returns.
    static double BaseFontSize(double controlWidthTwips, double screenWidthTwips);
    double SetupScreenPass(TwipsSurface &surface, double controlWidthTwips, double screenWidthTwips);
    // Draws the five bands on the screen surface (every click area renewed)
    // and places the outline. Returns the bottom of band 5.
    double DrawScreenBands(TwipsSurface &surface);
    // Makes the band current (below 1: band 1), raises MaxEnabledSection
    // to it, enables and redraws on the screen surface (when given) the
    // bands from the old current one on that are now within it, and marks
    // it. Returns the scroll position of its top in units of 10 twips (0
    // for a number above 5).
    double GotoSection(qint32 section, TwipsSurface *screen);
    // The report on paper: the five bands (the header whatever ShowHeader
    // says), a band that would not fit on the page moved to the next one,
    // the notes carried on over as many pages as they need, the footer on
    // every page. The screen's click areas and outline are left as they
    // were. Returns the number of pages.
    int PrintReport(TwipsSurface &printer);

    // --- Pointer and menu ------------------------------------------------------------------
    // The item under a point (surface units) becomes the current item area;
    // the band under the pointer follows it (kept when the point lies in
    // no band).
    void PointerMove(float x, float y);
    // A right press: over no item, a general area (item 999) at the point.
    void RightPress(float x, float y);
    std::shared_ptr<ClickArea> currentArea() const { return m_currentArea; }
    int bandUnderPointer() const { return m_bandUnderPointer; }
    // The first band holding the point, bounds included; -1 when none.
    int GetSectionAtPoint(float x, float y) const;
    // The menu for an item: in experienced mode (1) the header and
    // fraction switches and a separator, then always What's This.
    void SetPopUpMenu(mdlMenu::PopupMenu &menu, int itemId) const;
    enum class MenuResult { Nothing, Redraw, FractionChanged, FractionKept, WhatsThis };
    // The command of a menu entry: 56 flips the header (not stored), 53 the
    // fraction property, 50 asks for the tip.
    MenuResult DoMenuCommand(int id);
    // The tip of an item: string id + 1000, or "Help Context ID = " and
    // that number.
    QString WhatsThisText(int itemId) const;

private:
    void applyValuesToDraw();
    void prepareDraw(bool printer, double tabWidth);
    double measureBand(int n, const TwipsSurface &printer);

    bool m_ready = false;
    bool m_autoRedraw = false;
    QString m_logoImage;
    bool m_showHeader = false;
    bool m_fractionPrice = false;
    bool m_showSectionOutline = false;
    qint32 m_currentSection = 0;
    qint32 m_maxEnabledSection = 0;
    qint32 m_dataColor = 0;
    qint32 m_foreColor = 0;
    qint32 m_titleColor = 0;
    qint32 m_disabledColor = 0;
    qint32 m_userMode = 0;
    FontSpec m_largeFont;
    FontSpec m_smallFont;
    FontSpec m_titleFont;

    std::unique_ptr<Localizer> m_strings;
    std::unique_ptr<Localizer> m_menuStrings;
    QString m_numberFormat;
    std::shared_ptr<ZRDCompany> m_company;
    DataReportValues m_values;
    DataReportDraw m_draw;
    std::array<DataReportBand, 5> m_bands;

    std::shared_ptr<ClickArea> m_currentArea;
    int m_bandUnderPointer = -1;
};
