#pragma once

// The two bands of the summary report, drawn on the screen paper or the
// printer through the report's drawing state:
// - the header band: logo, the "DOLM" mark, the title lines, the date line
//   with the report's title and its rule (highlight area 0);
// - the table band: heading strip, column letters, shaded grid and one slot
//   of three lines per company, with a hit area for every figure and the
//   alert circles; on paper 13 companies on the first page and 15 on each
//   later one, the footer on the first page and "Page: n" on the others
//   (highlight areas 1 to 8).
//
// Hit areas and circles are kept in the drawing state under one id per
// cell of a row: row x 66 + cell id, so that the lowest id holding a point
// is the lower row, then the lower cell.

#include "DOLMReportRows.h"
#include "ReportBand.h"

#include <QString>
#include <QVector>

class TwipsSurface;

namespace dolmreport {

constexpr int cellsPerRow = lastCellId;
constexpr int itemId(int row, int cell) { return row * cellsPerRow + cell; }
constexpr int rowOfItem(int id) { return (id - 1) / cellsPerRow; }
constexpr int cellOfItem(int id) { return (id - 1) % cellsPerRow + 1; }

// Prints a text in a cell, wrapped at blanks (or between characters when it
// has none) when it is wider than the cell; lines are TextHeight("A") apart,
// each centred in a box of the full height from its own top. With clip, no
// line starts at or below the cell's bottom. A text that fits is printed
// once with the new-line and clip flags as given.
void PrintWrappedInCell(const QString &text, float width, float height, float left, float top,
                        TwipsSurface &surface, int alignment, bool newLine, bool clip);

class DOLMReportSection0 : public ReportBand
{
public:
    QString Title;
    void Draw(bool blnClearArea = false) override;
};

class DOLMReportSection1 : public ReportBand
{
public:
    // The company rows (not owned); Draw draws nothing without them.
    const QVector<DOLMReportData> *vntDOLMReportData = nullptr;
    int intTableLines = 0;
    // The line height in force at the end of the last drawing.
    float lineHeight() const { return m_h; }
    // Where the column lines that run through the headings and the rows
    // stood in the last drawing (twips, left to right).
    QVector<float> columnLines() const;

    void Draw(bool blnClearArea = false) override;

private:
    void DrawColumnHeadings(TwipsSurface &s, float x0, float t, float u, float h);
    void DrawColumnLetters(TwipsSurface &s, float x0, float t, float u, float h);
    void DrawGrid(TwipsSurface &s, float x0, float u, float top, float bottom);
    void DrawFooter(TwipsSurface &s);
    void DrawPageNumber(TwipsSurface &s, int page, float h);
    void DrawRow(TwipsSurface &s, const DOLMReportData &row, int r, float x0, float y, float u, float h, float a);
    void setTableFont(TwipsSurface &s);

    qint32 m_shade = 0xFFFFFF;
    double m_fontFactor = 1; // the table font made smaller where it would not fit
    float m_h = 0;
    float m_x0 = 0, m_u = 0; // the table's left edge and column unit, last drawn
};

} // namespace dolmreport
