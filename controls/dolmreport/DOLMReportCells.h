#pragma once

// The layout of the summary table as data: the figure cells of a company
// slot with their text rules, the heading strip, the column letters, the
// column separators and the highlight groups. Positions are in column units
// (u) from the table's left edge and in line heights (h); the table band
// turns them into twips. The texts of the cells are worked out here, so that
// the rules can be checked without drawing.

#include "DOLMReportRows.h"

#include <QString>

#include <optional>
#include <vector>

namespace dolmreport {

// How a cell's text is made.
enum class CellRule {
    Pattern, // the figure through the cell's number pattern
    Change,  // H1, J1, M1, O1: "0.0%" for a true standstill, "NMF" after a negative base
    Size,    // I, K: whole numbers from 100 (or -100) on, one decimal below
    Growth,  // H3, J3: "Proj Gr  " and the rate; no cell at all for 0
    Margin,  // M3: "Avg PTP  " and the average margin, nothing for 0
    Date,    // F1, F2: "MM/YY"
    Text,    // E2: as stored
};

struct CellSpec
{
    int id;
    int line;            // 1, 2 or 3 of the slot
    double textLeft;     // column units from x0; the text box is 1u wide (1.5u for E)
    int align;           // 0 left, 1 right
    double hitLeft;      // x0 + a + hitLeft u; for line 3 the right edge instead
    double hitWidth;     // in u; 0: 1.25 x the text's width (line 3)
    CellRule rule;
    const char *pattern; // the Pattern rule's number pattern
    bool lowPriceOnly;   // drawn only when the projected low price is above 0
};

// The figure cells of a slot in drawing order (the name cell aside).
const std::vector<CellSpec> &cellTable();
const CellSpec *cellSpec(int id);

// The figure behind a cell id (0 for ids without one of their own).
float figureOf(const DOLMReportData &row, int id);

// The text a cell shows, or nothing when the cell is left out entirely (a
// growth rate of 0; E and Y/Z while the projected low price is 0 or less).
// The name cell (cloColumnC1) gives the name.
//   H1 with G 0.50 and 0.50        "0.0%"       H1 with G 0 and 0     " "
//   H1 after a negative G2         "NMF"        I1 99.94, 100, -250.4 "99.9", "100", "-250"
//   H3 0.125                       "Proj Gr  12.5%"
//   M3 0.1234                      "Avg PTP  12.3%"
std::optional<QString> cellText(const DOLMReportData &row, int id);

// One text of the heading strip: a string id (0 for a fixed text) with its
// default, and its box in column units and line heights from the strip's top.
struct HeadingSpec
{
    int id;
    const char *text;
    double left, width, top;
};
const std::vector<HeadingSpec> &headingTable();

// The column letters under the body: the text ("  C"), the cell and the text
// box in column units.
struct LetterSpec
{
    const char *letter;
    double cellLeft, cellRight, textLeft, textRight;
};
const std::vector<LetterSpec> &letterTable();

// The 15 column separators, in column units.
const std::vector<double> &separatorPositions();
// The column line a figure ending at units (right-aligned) stands right of:
// the last separator before it (8.9 gives 6, 9.8 gives 9, 17.9 gives 17).
double separatorBefore(double units);

// The eight highlight groups (entries 1 to 8): left and right in column units.
struct HighlightSpan
{
    double left, right;
};
const std::vector<HighlightSpan> &highlightSpans();

} // namespace dolmreport
