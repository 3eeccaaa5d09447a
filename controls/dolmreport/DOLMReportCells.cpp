/*
 * Holds the fixed layout of the summary table and turns a row's figures into the words shown in
 * its cells. The layout lists are built on first use, stay unchanged afterwards and are handed out
 * by reference. For a text, the cell id is looked up in the cell list, its figure is fetched from
 * the row, and the rule in the list entry decides the wording. Nothing is drawn or kept between
 * calls, so the same row and id give the same text. Separators, letters and highlight groups share
 * one scale of column units, from 0 to 25.
 */
#include "DOLMReportCells.h"

#include "ReportValue.h"
#include "VB.h"

namespace dolmreport {

namespace {

// The four sections stand for positive, negative, zero and null. The last two hold a blank, so a
// figure of 0 prints as " " and not as "0.0%"; cellText relies on this wherever 0 means no figure.
const char *const percentBlank = "0.0%;-0.0%; ; ";
const char *const moneyBlank = "#,##0.00;-#,##0.00; ; ";
const char *const oneDecimalBlank = "#,##0.0;-#,##0.0; ; ";
const char *const wholeBlank = "0;-0; ; ";

// The latest and the year-earlier figure of a change cell's group.
std::pair<float, float> changePair(const DOLMReportData &row, int id)
{
    // The pair only chooses the wording of a change cell; the percentage itself is already in the
    // row. M1 is the change of the K figures, so its pair comes from K and not from its own
    // column, where M2 holds something else.
    switch (id) {
    case cloColumnH1: return {row.sngColumnG1, row.sngColumnG2};
    case cloColumnJ1: return {row.sngColumnI1, row.sngColumnI2};
    case cloColumnM1: return {row.sngColumnK1, row.sngColumnK2};
    case cloColumnO1: return {row.sngColumnN1, row.sngColumnN2};
    default: return {0.0f, 0.0f};
    }
}

} // namespace

const std::vector<CellSpec> &cellTable()
{
    using R = CellRule;
    static const std::vector<CellSpec> table = {
        {cloColumnBD1, 1, 3.4, 1, 3.4, 0.85, R::Pattern, percentBlank, false},
        {cloColumnBD2, 2, 3.4, 1, 3.4, 0.85, R::Pattern, moneyBlank, false},
        {cloColumnE1, 1, 4.4, 1, 4.4, 1.22, R::Pattern, moneyBlank, true},
        {cloColumnE2, 2, 4.4, 1, 4.4, 1.22, R::Text, nullptr, true},
        {cloColumnF1, 1, 6.1, 0, 5.9, 0.85, R::Date, nullptr, false},
        {cloColumnF2, 2, 6.1, 0, 5.9, 0.85, R::Date, nullptr, false},
        {cloColumnG1, 1, 6.65, 1, 6.9, 0.85, R::Pattern, moneyBlank, false},
        {cloColumnG2, 2, 6.65, 1, 6.9, 0.85, R::Pattern, moneyBlank, false},
        {cloColumnH1, 1, 7.9, 1, 7.9, 0.85, R::Change, nullptr, false},
        {cloColumnH3, 3, 7.9, 1, 8.9, 0, R::Growth, nullptr, false},
        {cloColumnI1, 1, 8.8, 1, 8.9, 0.85, R::Size, nullptr, false},
        {cloColumnI2, 2, 8.8, 1, 8.9, 0.85, R::Size, nullptr, false},
        {cloColumnJ1, 1, 9.9, 1, 9.9, 0.85, R::Change, nullptr, false},
        {cloColumnJ3, 3, 9.9, 1, 10.9, 0, R::Growth, nullptr, false},
        {cloColumnK1, 1, 10.8, 1, 10.9, 0.8, R::Size, nullptr, false},
        {cloColumnK2, 2, 10.8, 1, 10.9, 0.8, R::Size, nullptr, false},
        {cloColumnL1, 1, 11.9, 1, 11.9, 0.85, R::Pattern, percentBlank, false},
        {cloColumnL2, 2, 11.9, 1, 11.9, 0.85, R::Pattern, percentBlank, false},
        {cloColumnM1, 1, 12.9, 1, 12.9, 0.85, R::Change, nullptr, false},
        {cloColumnM2, 2, 12.9, 1, 12.9, 0.85, R::Pattern, percentBlank, false},
        {cloColumnM3, 3, 12.9, 1, 13.9, 0, R::Margin, nullptr, false},
        {cloColumnN1, 1, 13.8, 1, 13.9, 0.8, R::Pattern, moneyBlank, false},
        {cloColumnN2, 2, 13.8, 1, 13.9, 0.8, R::Pattern, moneyBlank, false},
        {cloColumnO1, 1, 14.9, 1, 14.9, 0.85, R::Change, nullptr, false},
        {cloColumnP1, 1, 15.9, 1, 15.9, 0.85, R::Pattern, oneDecimalBlank, false},
        {cloColumnP2, 2, 15.9, 1, 15.9, 0.85, R::Pattern, oneDecimalBlank, false},
        {cloColumnQ1, 1, 16.9, 1, 16.9, 0.85, R::Pattern, moneyBlank, false},
        {cloColumnR1, 1, 17.9, 1, 17.9, 0.85, R::Pattern, wholeBlank, false},
        {cloColumnR2, 2, 17.9, 1, 17.9, 0.85, R::Pattern, wholeBlank, false},
        {cloColumnS1, 1, 18.8, 1, 18.9, 0.8, R::Pattern, oneDecimalBlank, false},
        {cloColumnT1, 1, 19.8, 1, 19.9, 0.8, R::Pattern, oneDecimalBlank, false},
        {cloColumnU1, 1, 20.9, 1, 20.9, 0.85, R::Pattern, oneDecimalBlank, false},
        {cloColumnVW2, 2, 21.9, 1, 21.9, 0.85, R::Pattern, wholeBlank, false},
        {cloColumnYZ1, 1, 22.9, 1, 22.9, 0.85, R::Pattern, oneDecimalBlank, true},
        {cloColumnYZ2, 2, 22.9, 1, 22.9, 0.85, R::Pattern, percentBlank, true},
        {cloColumnAAAB1, 1, 23.9, 1, 23.9, 0.85, R::Pattern, moneyBlank, false},
        {cloColumnAAAB2, 2, 23.9, 1, 23.9, 0.85, R::Pattern, moneyBlank, false},
    };
    return table;
}

// A plain search from the front, giving null for an unlisted id, so callers must test the result.
// The pointer leads into the static list and stays valid while the program runs.
const CellSpec *cellSpec(int id)
{
    for (const CellSpec &spec : cellTable()) {
        if (spec.id == id)
            return &spec;
    }
    return nullptr;
}

// Covers more ids than the cell list: Q2, VW1 and the projected growth figures have a value here
// but no cell text. E2, F1 and F2 are no figures and fall through to 0, so a 0 from here can also
// mean that the id has no number.
float figureOf(const DOLMReportData &row, int id)
{
    switch (id) {
    case cloColumnBD1: return row.sngColumnBD1;
    case cloColumnBD2: return row.sngColumnBD2;
    case cloColumnE1: return row.sngColumnE1;
    case cloColumnG1: return row.sngColumnG1;
    case cloColumnG2: return row.sngColumnG2;
    case cloColumnH1: return row.sngColumnH1;
    case cloColumnH3: return row.sngColumnH3;
    case cloColumnI1: return row.sngColumnI1;
    case cloColumnI2: return row.sngColumnI2;
    case cloColumnJ1: return row.sngColumnJ1;
    case cloColumnJ3: return row.sngColumnJ3;
    case cloColumnK1: return row.sngColumnK1;
    case cloColumnK2: return row.sngColumnK2;
    case cloColumnL1: return row.sngColumnL1;
    case cloColumnL2: return row.sngColumnL2;
    case cloColumnM1: return row.sngColumnM1;
    case cloColumnM2: return row.sngColumnM2;
    case cloColumnM3: return row.sngColumnM3;
    case cloColumnN1: return row.sngColumnN1;
    case cloColumnN2: return row.sngColumnN2;
    case cloColumnO1: return row.sngColumnO1;
    case cloColumnP1: return row.sngColumnP1;
    case cloColumnP2: return row.sngColumnP2;
    case cloColumnQ1: return row.sngColumnQ1;
    case cloColumnQ2: return row.sngColumnQ2;
    case cloColumnR1: return row.sngColumnR1;
    case cloColumnR2: return row.sngColumnR2;
    case cloColumnS1: return row.sngColumnS1;
    case cloColumnT1: return row.sngColumnT1;
    case cloColumnU1: return row.sngColumnU1;
    case cloColumnVW1: return row.sngColumnVW1;
    case cloColumnVW2: return row.sngColumnVW2;
    case cloColumnYZ1: return row.sngColumnYZ1;
    case cloColumnYZ2: return row.sngColumnYZ2;
    case cloColumnAAAB1: return row.sngColumnAAAB1;
    case cloColumnAAAB2: return row.sngColumnAAAB2;
    case cloProj5YrEPSGrowth: return row.sngProj5YrEPSGrowth;
    case cloProj5YrSalesGrowth: return row.sngProj5YrSalesGrowth;
    case clo5YrAvgPTISales: return row.sng5YrAvgPTISales;
    default: return 0;
    }
}

// No value and an empty or blank text are different answers: the first means the cell is left out,
// the second that it is there with nothing to read. The name is answered first because it has no
// entry in the cell list.
std::optional<QString> cellText(const DOLMReportData &row, int id)
{
    if (id == cloColumnC1)
        return row.strColumnC1;
    const CellSpec *spec = cellSpec(id);
    if (!spec)
        return std::nullopt;
    // Written as "not above 0" so that a figure that is not a number also leaves the cell out. The
    // flag is set for E1, E2, YZ1 and YZ2.
    if (spec->lowPriceOnly && !(row.sngColumnAAAB1 > 0))
        return std::nullopt;
    const float v = figureOf(row, id);
    switch (spec->rule) {
    case CellRule::Pattern:
        return FormatSingleFigure(v, QString::fromLatin1(spec->pattern));
    case CellRule::Text:
        return row.strColumnE2;
    case CellRule::Date: {
        // The zero date is no date: its cell stays blank like a figure of 0.
        const QDateTime &d = id == cloColumnF1 ? row.datColumnF1 : row.datColumnF2;
        return vb::isZeroDate(d) ? QString() : vb::formatDate(d, QStringLiteral("MM/YY"));
    }
    case CellRule::Change: {
        const auto [current, previous] = changePair(row, id);
        // A negative base makes a percentage change meaningless, so the stored figure is ignored.
        // With I1 at 40 and I2 at -3, J1 reads "NMF" whatever the row holds for it.
        if (previous < 0)
            return QStringLiteral("NMF");
        // A stored change of 0 may be a real one or just no figure. It is real only when both
        // years are equal and not 0: 40 and 40 give "0.0%", while 0.5 after 0 with a change of 0
        // stays blank. The two-section pattern is needed because there a zero takes the positive
        // section.
        const bool standstill = v == 0 && current != 0 && current == previous;
        return FormatSingleFigure(v, standstill ? QStringLiteral("0.0%;-0.0%") : QString::fromLatin1(percentBlank));
    }
    case CellRule::Size: {
        // The choice is made on the figure before rounding, with both limits counted as large: 100
        // and -100 lose their decimal, 99.5 keeps it.
        const bool large = v >= 100 || v <= -100;
        return FormatSingleFigure(v, QString::fromLatin1(large ? wholeBlank : oneDecimalBlank));
    }
    case CellRule::Growth:
        // Must come before the prefix is added, or a rate of 0 would show as a bare "Proj Gr".
        if (v == 0)
            return std::nullopt;
        return QStringLiteral("Proj Gr  ") + FormatSingleFigure(v, QString::fromLatin1(percentBlank));
    case CellRule::Margin: {
        // A margin of 0 comes back as a blank, which trimming turns into an empty text; only then
        // can the test drop the prefix. Unlike a growth of 0, the cell still counts as present.
        const QString text = FormatSingleFigure(v, QString::fromLatin1(percentBlank)).trimmed();
        return text.isEmpty() ? QString() : QStringLiteral("Avg PTP  ") + text;
    }
    }
    return std::nullopt;
}

// Tops may be negative: "TRAILING" at -0.15 starts slightly above the strip. A heading over
// several columns has a wider box, so "PRE-TAX PROFIT" at 11 with width 3 is placed across 11 to
// 14, the span between two separators.
const std::vector<HeadingSpec> &headingTable()
{
    static const std::vector<HeadingSpec> table = {
        {10, "COMPANY", 0, 3.5, 1},          {11, "% YLD", 3.5, 1, 0.6},
        {12, "DIV", 3.5, 1, 1.4},            {14, "EST", 4.5, 1.5, 0.6},
        {15, "EPS", 4.5, 1.5, 1.4},          {16, "EPS", 6, 3, 0.1},
        {17, "QTR", 6, 1, 1.35},             {18, "END", 6, 1, 2},
        {0, "$", 7, 1, 1.55},                {0, "%", 8, 1, 1.35},
        {19, "CHG", 8, 1, 2},                {20, "SALES", 9, 2, 0.1},
        {0, "MIL", 9, 1, 1.35},              {0, "$", 9, 1, 2},
        {0, "%", 10, 1, 1.35},               {21, "CHG", 10, 1, 2},
        {22, "PRE-TAX PROFIT", 11, 3, 0.1},  {0, "MIL", 11, 1, 1.35},
        {0, "$", 11, 1, 2},                  {0, "%", 12, 1, 1.35},
        {23, "SALES", 12, 1, 2},             {0, "%", 13, 1, 1.35},
        {24, "CHG", 13, 1, 2},               {25, "TRAILING", 14, 2, -0.15},
        {26, "12 MOS EPS", 14, 2, 0.5},      {0, "$", 14, 1, 1.55},
        {0, "%", 15, 1, 1.35},               {27, "CHG", 15, 1, 2},
        {77, "CUR", 16, 1, 0},               {78, "P/E", 16, 1, 0.65},
        {79, "LEAD", 16, 1, 1.3},            {80, "P/E", 16, 1, 1.95},
        {30, "PRICE", 17, 1, 1},             {81, "CUR", 18, 1, 0},
        {82, "RV", 18, 1, 0.65},             {83, "LEAD", 18, 1, 1.3},
        {84, "RV", 18, 1, 1.95},             {32, "5 YEAR AVG", 19, 3, -0.15},
        {33, "P/E RATIO", 19, 3, 0.5},       {34, "HI", 19, 1, 1.35},
        {35, "AVG", 20, 1, 1.35},            {36, "LOW", 21, 1, 1.35},
        {37, "Lead", 22, 1, 0},              {38, "PE/", 22, 1, 0.65},
        {39, "EPS", 22, 1, 1.3},             {40, "Grwth", 22, 1, 1.95},
        {45, "U/D", 23, 1, 0.3},             {46, "TOTAL", 23, 1, 1.2},
        {47, "RETURN", 23, 1, 1.9},          {72, "EST 5", 24, 1, 0},
        {73, "YEAR", 24, 1, 0.65},           {74, "HI/LOW", 24, 1, 1.3},
        {75, "PRICE", 24, 1, 1.95},
    };
    return table;
}

const std::vector<LetterSpec> &letterTable()
{
    static const std::vector<LetterSpec> table = [] {
        // The first three columns have widths of their own and are written out. E's cell runs to
        // 6, but its text box ends at 5.5.
        std::vector<LetterSpec> t = {
            {"C", 0, 3.5, 0, 4},
            {"B/D", 3.5, 4.5, 3.5, 4.5},
            {"E", 4.5, 6, 4.5, 5.5},
        };
        static const char *const singles[] = {"F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
                                              "P", "Q", "R", "S", "T", "U", "V/W", "Y/Z", "AA/AB"};
        // From here each column is one unit wide, so the position follows from the order of the
        // letters: F takes 6 to 7, and the nineteenth, "AA/AB", takes 24 to 25 and ends on the
        // last separator. Adding or removing a letter shifts those after it.
        double left = 6;
        for (const char *letter : singles) {
            t.push_back({letter, left, left + 1, left, left + 1});
            left += 1;
        }
        return t;
    }();
    return table;
}

// Must stay in ascending order, because separatorBefore takes the last match. Not every column has
// a line: F, G and H share the space from 6 to 9.
const std::vector<double> &separatorPositions()
{
    static const std::vector<double> positions = {0, 3.5, 4.5, 6, 9, 11, 14, 16, 17, 18, 19, 22, 23, 24, 25};
    return positions;
}

double separatorBefore(double units)
{
    double found = 0;
    for (double p : separatorPositions()) {
        // Strictly less, so a figure ending exactly on a line belongs to the line before it: 9
        // gives 6. The loop runs on and keeps the last hit. For 0 or less nothing matches and the
        // left edge, 0, is returned.
        if (p < units)
            found = p;
    }
    return found;
}

// Entry 1 is at index 0. Each edge is also a separator position, so a change there has to be
// followed here. The columns from 0 to 6 and from 19 to 22 belong to no group.
const std::vector<HighlightSpan> &highlightSpans()
{
    static const std::vector<HighlightSpan> spans = {{6, 9},   {9, 11},  {11, 14}, {14, 16},
                                                     {16, 19}, {22, 23}, {23, 24}, {24, 25}};
    return spans;
}

} // namespace dolmreport
