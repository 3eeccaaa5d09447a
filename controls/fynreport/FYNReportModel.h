#pragma once

// The guide report without its widget: the 1000 numbered items of the
// worksheet computed from a private copy of the company (the price-earnings
// zones of five guide years in section 1, the buy-below and sell-above
// prices in section 2, 24 quarters of earnings with their four-quarter sums
// and 72 months of prices with their price-earnings ratios in section 3),
// the section-1 sums and guide lines, the twenty values the user edits and
// clears, the alert checks, the right-click menu's entries and the What's
// This blocks and help topics. The sections draw from it; nothing here
// touches a widget.
//
// Items hold numbers (a value the user cleared is "cleared", shown empty
// and stored as 0), dates (3, 300..324, 400..471) or texts (1, 2). A monthly
// ratio of -1 is no ratio: the four quarters before the month lost money.

#include "ZRDCompany.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

namespace fynreport {

// Item ids (the report's data item enumeration): the first and last id of
// each range.
enum FYNReportDataType : int {
    cloPart0a = 1,  // company name (symbol)
    cloPart0b = 2,  // preparer
    cloPart0c = 3,  // latest quarter ending (picks section 3's bold row)
    cloPart04 = 4,  // the High P/E guide method
    cloPart0d = 5,  // last fiscal year
    cloPart1a0 = 100, cloPart1a4 = 104, // section 1: year of row k is 100 + k (the oldest on top)
    cloPart1b0 = 110, clopart1b4 = 114, // high P/E (edited)
    cloPart1c0 = 120, cloPart1c4 = 124, // low P/E (edited)
    cloPart1d0 = 130, cloPart1d4 = 134, // high + low
    cloPart1e0 = 140, cloPart1e4 = 144, // half of it: the low P/E guide line
    cloPart1f0 = 150, cloPart1f4 = 154, // the high P/E guide line
    cloPart2a0 = 200, cloPart2a4 = 204, // section 2: years
    cloPart2b0 = 210, cloPart2b4 = 214, // buy below (edited)
    cloPart2c0 = 220, cloPart2c4 = 224, // sell above (edited)
    cloPart3a0 = 300, cloPart3a23 = 324, // quarter-end dates, 324 the reference quarter
    cloPart3b0 = 325, cloPart3b23 = 349, // quarterly EPS
    cloPart3c0 = 350, cloPart3c23 = 374, // four-quarter EPS
    cloPart3d0 = 400, cloPart3d71 = 471, // month-end dates
    cloPart3e0 = 500, cloPart3e71 = 571, // monthly prices
    cloPart3f0 = 600, cloPart3f71 = 671, // monthly P/E, -1 for no ratio
    cloHighPE = 700,                     // yearly high P/E, 700 + history year
    cloLowPE = 710,
    cloHighYrsData = 720,
    cloLowYrsData = 721,
    cloGeneral = 999, // no item in particular, or every item
};
inline constexpr int ItemCount = 1000;
inline constexpr int LastClickItem = 671; // items with a circle flag and a click area

enum FYNReportSectionIDs : int { csSection0 = 1, csSection1 = 2, csSection2 = 3, csSection3 = 4, csSectionInvalid = -1 };
enum FYNReportHighlightIDs : int {
    csHighlight0 = 0, csHighlight1 = 1, csHighlight2 = 2, csHighlight3 = 3, csHighlight4 = 4, csHighlightInvalid = 5,
};
// The report's own menu commands (the tag of each menu entry).
enum FYNReportMenuItems : int {
    zrdWhatsThis = 50,
    zrdSeparator = 51,
    zrdShowHighlight = 52,
    zrdFraction = 53,
    zrdAssistant = 54,
    zrdDefine = 55,
    zrdShowHeader = 56,
    zrdSelectFromList = 57, // named, never offered
    zrdClear = 58,
    zrdHighPEGuide = 59,
    zrdShowShading = 60,
};

// The shade colour Show Shading restores when none was put aside: light
// grey, the shade of the form as it is installed.
inline constexpr qint32 DefaultShadeColor = 0xE0E0E0;
// At most this many guide methods are offered from the string table's list.
inline constexpr int MaxGuideMethods = 9;

class FYNReportModel
{
public:
    FYNReportModel();

    // --- Company ------------------------------------------------------------------
    // Holds a deep copy of the company (a new default one for null) and
    // computes every item anew.
    void setCompany(const ZRDCompanyPtr &company);
    // A fresh copy of the held company whose guide judgement holds the
    // twenty values on the sheet (a cleared one as 0); a default company
    // before any load.
    ZRDCompanyPtr company() const;
    bool hasCompany() const { return m_hasCompany; }
    const ZRDCompany &heldCompany() const { return *m_company; }

    // --- Settings that enter the items --------------------------------------------
    int HighPEGuideCalcMethod() const { return m_method; }
    // Stores the method and item 4 (the column-6 heading); the sums and
    // lines are recomputed by CalcSection1.
    void setHighPEGuideCalcMethod(int method);
    // The buy/sell split of the newest guide year, used by the next load.
    int ZoneType() const { return m_zoneType; }
    void setZoneType(int zoneType) { m_zoneType = zoneType; }
    void setPreparedByText(const QString &text) { m_preparedBy = text; }

    // --- Items --------------------------------------------------------------------
    // The number of an item: 0 outside 0..999, for a cleared value, a date
    // or a text.
    double number(int id) const;
    bool isCleared(int id) const { return id >= 0 && id < ItemCount && m_cleared[id]; }
    QDate date(int id) const;
    QString title() const { return m_title; }           // item 1
    QString preparedBy() const { return m_preparedBy; } // item 2
    QDateTime latestQEnding() const { return m_latestQEnding; }

    // --- Editing ------------------------------------------------------------------
    // The twenty values the user may change: high and low P/E (110..124) and
    // the buy-below and sell-above prices (210..224).
    static bool isEditable(int id);
    // The value dialog's title for an item: "Enter Low P/E Ratio for 2004".
    QString EditPrompt(int id) const;
    // A value the user entered; true when it differs from what the item
    // held (a cleared item always does). Section 1 is computed again after a
    // P/E.
    bool setEditedValue(int id, double value);
    // The Clear command: the item shows empty and is stored as 0; true when
    // it was not cleared already (a value of 0 counts as a change).
    bool clearValue(int id);
    // Sums, halves and guide lines of section 1 from its high and low P/E.
    void CalcSection1();

    // --- Alerts -------------------------------------------------------------------
    // Runs the alert rules (100 to 108); returns the items to circle.
    QVector<int> CheckAssistantData();
    int alertCode(int id) const { return id >= 0 && id < ItemCount ? m_alertCodes[id] : 0; }
    // The newest monthly P/E that is one (its id), or nothing: the -1 of a
    // month after a loss is no ratio, so then there is no current P/E.
    std::optional<std::pair<double, int>> GetCurrentPE() const;
    // The assistant's message on an item: string alert-code (default "Pelbo
    // ID: " and the code); on a monthly P/E "<%1>" is the current P/E
    // ("N/A" when there is none).
    QString AssistantMessage(int id, const std::function<QString(int, const QString &)> &loadString) const;

    // --- Sections, menus and help -------------------------------------------------
    // 1 the header (1, 2), 2 section 1 (100..154), 3 section 2 (200..224),
    // 4 section 3 (300..671), -1 otherwise.
    static int GetSectionByDataItemID(int id);
    // The first id of an item's block (the id itself outside the blocks),
    // and the help topic of a block (23000 for any other).
    static int ItemBlock(int id);
    static int BlockHelpTopic(int block);
    // The method names of the string table's list ("name|name|..."), at most
    // MaxGuideMethods of them, empty names dropped from the end.
    static QStringList GuideMethodNames(const QString &list);

    struct MenuEntry
    {
        enum Place { Top, SubMenu, SubItem, Bottom };
        Place place = Bottom;
        int command = 0; // 0 for the submenu's heading
        bool checked = false;
        QString caption; // for the submenu's entries (method names)
    };
    struct MenuState
    {
        int userMode = 0;
        bool sectionEnabled = false;
        bool areaReadOnly = true;
        bool showHeader = true;
        bool shading = false;    // the shade colour is not white
        bool highlight = true;
        bool fractions = false;
        bool circled = false;
        QStringList methods;     // GuideMethodNames of string 63
    };
    // The entries for an item, in menu order.
    QVector<MenuEntry> PopupEntries(int id, const MenuState &state) const;

    // Section 3's rows: the row (0..23) whose quarter ends in the month of
    // the latest quarter ending; -1 for none.
    int HighlightedQuarterRow() const;

private:
    void load();
    void setNumber(int id, double value);

    ZRDCompanyPtr m_company;
    bool m_hasCompany = false;
    int m_method = 2;
    int m_zoneType = 0;
    QVector<double> m_numbers;
    QVector<bool> m_cleared;
    QVector<QDate> m_dates;
    QVector<int> m_alertCodes;
    QString m_title, m_preparedBy;
    QDateTime m_latestQEnding;
};

} // namespace fynreport
