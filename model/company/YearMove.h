#pragma once

// A move of a company's last fiscal year: one rule for every window and
// run that adds a year or takes one back (the data entries' Add New Year
// and Remove Year, a data file that starts a new fiscal year).
//
// Everything a company keeps by year has entry 0 at the newest year. When
// the last fiscal year moves n years on, every such list moves n places
// older, so that each figure and each judgement stays under its own year:
// the thirteen yearly figures, the struck years of the analysis, check
// list, assessment, graph and preferred procedure, and the portfolio
// guide's rows with the guide's latest year (row k is that year less k,
// GuideRules::GuideYears). That move is one for every road. What else
// starts afresh is the road's to say (Afresh): a data entry's year move
// drops what was drawn from the old years (the analysis' averages and
// estimates, and the four growth rates, so that the graph places both
// projection lines anew from the new year, ProjectionLines.h); a data file
// that brings a new year leaves the study's judgement as the user made it.

#include <QDateTime>
#include <QVector>

class ZRDCompany;

namespace YearMove {

// Moves every entry |n| places towards higher indexes (n > 0: the years get
// older) or lower ones (n < 0); the places left become T() (0, false, no
// date). {1, 2, 3} moved 1 is {0, 1, 2}, moved -1 {2, 3, 0}; |n| at least
// the length clears the whole list.
template <typename T>
void Shift(QVector<T> &values, int n)
{
    const qsizetype size = values.size();
    if (n == 0 || size == 0)
        return;
    const qsizetype step = n > 0 ? qsizetype(n) : -qsizetype(n);
    if (step >= size) {
        values.fill(T());
        return;
    }
    if (n > 0) {
        for (qsizetype k = size - 1; k >= step; --k)
            values[k] = values[k - step];
        for (qsizetype k = 0; k < step; ++k)
            values[k] = T();
    } else {
        for (qsizetype k = 0; k + step < size; ++k)
            values[k] = values[k + step];
        for (qsizetype k = size - step; k < size; ++k)
            values[k] = T();
    }
}

// What a move of the years starts afresh besides moving the rows.
enum class Afresh {
    // A data entry's Add New Year or Remove Year: what was drawn from the
    // old years (the analysis' twelve averages and estimates, the four
    // growth rates) becomes 0.
    DrawnFromTheYears,
    // A data file's new fiscal year, merged into the stored company or
    // read and put in its place: nothing. The study's rates, judged P/Es,
    // chosen prices and estimates stay as the user made them.
    Nothing,
};

// Everything the company keeps by year or draws from its years, other than
// its thirteen yearly figures and the last fiscal year itself, moved n
// years on: what a data entry that holds the yearly figures itself applies
// as it writes them back, and what a company read from a file of other
// years keeps of the stored one it takes the place of. Struck years move
// with their year (a list shorter than the years a view strikes, five or
// the graph's ten, is first made that long, unstruck); the guide's rows
// move and its latest year (intLatestFYNFY) goes n on; then what `afresh`
// names starts afresh (a data entry's Afresh::DrawnFromTheYears: the
// analysis' twelve averages and estimates and the four growth rates become
// 0). A record the company does not hold is passed over.
void MoveKeptByYear(ZRDCompany &company, int n, Afresh afresh);

// The thirteen yearly figures (each made ten years long first), the struck
// years and the guide's rows and year as MoveKeptByYear moves them: every
// row of the company's, n years on; then what `afresh` names starts
// afresh. The last fiscal year and its date are the caller's to set.
void MoveYearlyRows(ZRDCompany &company, int n, Afresh afresh);

// What a window's Add New Year took from the company, kept by the window so
// that its Remove Year can give it back: the entries that fell out at the
// old end of every list kept by year (the oldest year's figures, struck
// years and guide row) and what was drawn from the old years (the
// analysis' averages and estimates, the four growth rates). Empty (no
// years) until AddYears fills it.
class YearsAdded
{
public:
    int years() const { return m_years; }

private:
    friend YearsAdded AddYears(ZRDCompany &company, int n);
    friend void TakeBack(ZRDCompany &company, const YearsAdded &added);
    int m_years = 0;
    // Each list and figure as it stood before the move, in the move's order.
    QVector<QVector<double>> m_figures;
    QVector<QVector<bool>> m_struck;
    QVector<float> m_drawn;
};

// A data entry's MoveYearlyRows(company, n, Afresh::DrawnFromTheYears)
// for n > 0, and what it took; n <= 0 moves nothing and gives an empty
// YearsAdded.
YearsAdded AddYears(ZRDCompany &company, int n);

// Takes back the years `added` holds (a data entry's move of -years) and
// gives back what adding them took: with 2025 added to a study of 2024, the
// oldest year 2015 has its figures again, the guide its row of 2021, the
// analysis its averages and estimates and the graph its four rates, as they
// stood before the add; the year added (2025, as typed since) goes. An
// empty YearsAdded does nothing. The last fiscal year and its date are the
// caller's to set, as for MoveYearlyRows.
void TakeBack(ZRDCompany &company, const YearsAdded &added);

// The last fiscal year and its closing date as a window writes them back:
// first the n years the window's own Add New Year and Remove Year moved
// (MoveKeptByYear, Afresh::DrawnFromTheYears; 0 for none), then the year
// and date as the window holds
// them, typed or moved. A typed year or date names the years anew and adds
// none, so no row moves for it; the portfolio guide keeps its place beside
// its start (GuideRules::GuideYears): a guide at its start stays at the new
// start, one its own Add Year took a year on stays a year beyond the new
// one. With the guide at its start (2026 after Dec 31, 2025), Dec 31, 2024
// typed gives 2025; after the guide's Add Year (2027), 2026. A guide year
// never set stays unset, as MoveKeptByYear leaves it.
void StoreLastFY(ZRDCompany &company, int n, int lastFY, const QDateTime &lastFYEnd);

} // namespace YearMove
