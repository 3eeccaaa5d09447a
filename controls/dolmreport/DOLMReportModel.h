#pragma once

// The state of one summary report without a window: the rows of its
// companies, the alert codes and circle flags the review rules set, and what
// the right-click menu, the assistant and the refresh request are made of.
// The report widget owns one model, draws from it and asks it on pointer and
// menu events; two reports never share state.
//
// Tables are sized by the row count (every row can carry alerts and
// circles, whatever the number of companies). Cells outside the table (a
// row beyond the last, a cell id outside 1..66) are never flagged and never
// stored.

#include "DOLMReportRows.h"
#include "PopupMenu.h"

#include <QString>
#include <QVector>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class ZRDCompany;

namespace dolmreport {

// The string table of the report: the text of an id, or the default given.
using ReportText = std::function<QString(int id, const QString &fallback)>;

// Command ids of the report's right-click menu.
enum class MenuItems : int {
    zrdWhatsThis = 50,
    zrdSeparator = 51,
    zrdShowHighlight = 52,
    zrdFraction = 53,
    zrdAssistant = 54,
    zrdDefine = 55,
    zrdShowHeader = 56,
    zrdSelectFromList = 57,
    zrdClear = 58,
    zrdRefresh = 59,
    zrdShowShading = 60,
};
constexpr int toInt(MenuItems item) { return static_cast<int>(item); }

// Highlight ids: 0 the header band, 1 to 8 the column groups, 9 none.
constexpr int csHighlight0 = 0;
constexpr int csHighlight8 = 8;
constexpr int csHighlightInvalid = 9;

// Band ids.
constexpr int csSection0 = 1; // header
constexpr int csSection1 = 2; // table
constexpr int csSectionInvalid = -1;

// A code of the alert rules, with the cell it flags.
struct AlertHit
{
    int row;
    int cell;
    int code;
};

// The review rules for one row, in their order: at most one code per cell.
// A figure of 0 (or a reference of 0) is never flagged; the products 0.9 x
// and 0.8 x the reference are taken in single precision.
//   H3 0.15: H1 0.10 gives 100, 0.14 none, -0.05 100, 0 none
//   R1 79.9 gives 105, 80 and 150 none, 150.1 106
//   YZ1 1.5 gives 108, 2 and 2.99 109, 3 and 10 none, 10.5 112
//   YZ2 0.11 gives 113, 0.12 and 0.2 none, 0.21 114
QVector<AlertHit> AlertRules(const DOLMReportData &row, int rowIndex);

class DOLMReportModel
{
public:
    static constexpr int cellSlots = 100; // cell ids 0..99 of the alert table

    // --- Companies and rows ---------------------------------------------------
    // One row per company (a null slot gives an empty row); a single empty
    // row for no companies. The alert codes are emptied; circle flags stay
    // until the next alert pass, for the rows that still exist.
    void setCompanies(const QVector<std::shared_ptr<ZRDCompany>> &companies);
    // False until companies were first set.
    bool hasRows() const { return m_hasRows; }
    const QVector<DOLMReportData> &rows() const { return m_rows; }
    int rowCount() const { return m_rows.size(); }
    const DOLMReportData *row(int index) const;

    // --- Alerts and circles -----------------------------------------------------
    // Clears every flag and code, then flags each cell that breaks a rule.
    void CheckAssistantData();
    // The alert code of a cell, 0 for none.
    int alertCode(int row, int cell) const;
    void InitializeCircleArray();
    // cloGeneral sets or clears every flag of every row.
    void CircleData(int cell, int row, bool flag);
    bool IsDataCircled(int cell, int row) const;

    // --- Commands -----------------------------------------------------------------
    struct MenuState
    {
        int userMode = 0;
        bool showHeader = true;
        qint32 gridShadeColor = 0xFFFFFF;
    };
    // The menu for a cell: in the experienced mode Show Header (ticked while
    // shown) and Show Shading (ticked while shading); always Refresh and the
    // separator; Assistant for a circled cell; What's This.
    void SetPopUpMenu(mdlMenu::PopupMenu &menu, int cell, int row, const MenuState &state,
                      const ReportText &text) const;
    // The assistant's text for a cell: the text of its alert code with
    // "<%1>" and "<%2>" filled in from the row; empty when there is nothing
    // to say (no code and no text for it).
    QString AssistantMessage(int cell, int row, const ReportText &text) const;
    // The company ids of the rows in order (0 for a company never stored);
    // nothing before companies were set.
    QVector<qint32> RefreshIds() const;

private:
    bool inTable(int cell, int row) const { return isTableCell(cell) && row >= 0 && row < m_circles.size(); }

    bool m_hasRows = false;
    QVector<DOLMReportData> m_rows;
    QVector<std::array<qint16, cellSlots>> m_codes;
    QVector<std::array<bool, lastCellId + 1>> m_circles;
};

} // namespace dolmreport
