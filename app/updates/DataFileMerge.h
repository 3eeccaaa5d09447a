#pragma once

// Bringing a stored company up to date from its data file: whether the file
// fits the stored company (and the questions asked when it does not), and
// the merge of the file's company ("imported") into the stored one, field
// group by field group. Plain functions over ZRDCompany: the update run
// saves the result, the window only supplies the prompter.
//
// Periodic arrays have index 0 as the newest period. A merge takes a file
// element where the stored element is 0 (New info only) or always (Full
// update, zeros included). Before merging, a periodic history is aligned by
// its dates: the stored arrays move older by the periods the file is newer,
// and an older file's elements land on the stored periods they belong to.
// A file at least a whole array newer replaces the array and its date.
//
// A field the file's format does not carry (ExchangeCarriage: a KDF file
// has no four-quarter EPS, no Value Line timeliness of its own, twenty of
// the 36 quarters and sixty of the 72 months) is never taken from the
// file, under either update type: the read left it 0 or empty because the
// format has no line for it, not because the file said so.

#include "ZRDCompany.h"

#include <QString>
#include <QVector>

class Localizer;
enum class enumDataFile : qint32;

namespace DataFileMerge {

// What CompareWithImported decides.
enum Outcome : int {
    MergeSameYear = 0,  // merge and save
    LeaveUnchanged = 1, // nothing is saved ("not updated")
    MergeNewYear = 2,   // shift the stored history one year older, then merge
    ReplaceAll = 3,     // the file's company replaces the stored one
};

// The questions of the comparison; the window answers with message boxes,
// tests with a script.
class Prompter
{
public:
    virtual ~Prompter() = default;
    // The EPS of the file does not match: Yes (true) updates anyway.
    // Yes and No, information icon, No the default.
    virtual bool askUpdateAnyway(const QString &text) = 0;
    // The file is too old or too new: OK only, exclamation icon.
    virtual void tellOutOfRange(const QString &text) = 0;
    // Replace all data (and judgements)? Yes and No, no icon.
    virtual bool askReplaceAll(const QString &text) = 0;
};

// The question modes of AskReplaceAll.
enum class AskMode : int { SameYear = 0, OneYearNewer = 1, OutOfRange = 2 };

// Decides by the last fiscal year and its EPS (see the Outcome values).
// Same year: the file's latest EPS within 5 % of it (1 when it is not above
// 0.5) of the stored latest EPS merges silently. One year newer: the file's
// second-latest EPS is held against the stored latest EPS. Any other year
// always asks.
int CompareWithImported(const ZRDCompany &imported, const ZRDCompany &stored, Prompter &prompter,
                        const Localizer &localizer);

// Shows the mismatch message (modes 0 and 1) or the out-of-range message
// (mode 2), then, unless the first was answered Yes, the replace-all
// question: 0 (Yes to the first), 3 (replace) or 1 (leave).
int AskReplaceAll(const ZRDCompany &imported, const ZRDCompany &stored, AskMode mode, Prompter &prompter,
                  const Localizer &localizer);

// The message texts, separately for tests.
QString detailsText(const ZRDCompany &imported, const ZRDCompany &stored, const Localizer &localizer);
QString headingText(const ZRDCompany &imported, const ZRDCompany &stored, const Localizer &localizer);
QString mismatchText(const ZRDCompany &imported, const ZRDCompany &stored, const Localizer &localizer);
QString outOfRangeText(const ZRDCompany &imported, const ZRDCompany &stored, const Localizer &localizer);
QString replaceAllText(const ZRDCompany &stored);

// Everything below, in order, of a company read from a file of the given
// format: price (when the file's price is at least a day newer, with the
// P/E scaled by the price change), the always-copied figures and ratings,
// the non-empty texts, the estimates note (estimatesNote, appended once),
// the yearly, quarterly and monthly merges, and the fiscal-year and
// creation dates. The price date moves only with the price, so a kept
// newer price never gets an older date. Where the format has no
// four-quarter EPS, the stored one stays unless the quarters that came in
// give it anew (FourQuarterEPS::AfterQuartersChanged: a new or changed
// quarter among the latest four, and each of the four holding a figure).
void MergeCompanyFields(const ZRDCompany &imported, ZRDCompany &stored, bool fullUpdate,
                        const QString &estimatesNote, enumDataFile format);

// The ten years at equal indexes; pre-tax income, tax rate and common
// equity derived from the file's own figures where it lacks them.
void MergeYearlyData(const ZRDCompany &imported, ZRDCompany &stored, bool fullUpdate);

// The 36 quarters. n = quarters from the stored to the file's
// datLatestQData: 1..35 shifts the stored arrays n older and takes the date;
// n <= -1 puts file quarter i on stored quarter i - n (past 35 dropped,
// stored quarters 0..-n-1 untouched); n >= 36 replaces the arrays whole and
// takes the date; 0 merges at equal indexes. datLatestQEnding moves only
// forward. Only the file quarters its format carries are taken.
void MergeQuarterlyData(const ZRDCompany &imported, ZRDCompany &stored, bool fullUpdate, enumDataFile format);

// The 72 monthly prices, by the same rules in months (n >= 72 replaces);
// only the months the file's format carries are taken.
void MergeMonthlyPrices(const ZRDCompany &imported, ZRDCompany &stored, bool fullUpdate, enumDataFile format);

// A new array of `length` elements: element j is values[j - count] for
// j >= count (a default value where values has no such element), `fill`
// below: ({1,2,3,4}, 1, 4, 0) -> {0,1,2,3}; ({1,2,3,4}, 1, 6, 0) ->
// {0,1,2,3,4,0}; count 0 copies.
template <typename T>
QVector<T> ShiftArray(const QVector<T> &values, int count, int length, const T &fill)
{
    QVector<T> result(qMax(length, 0), T());
    for (int j = 0; j < result.size(); ++j)
        result[j] = j < count ? fill : (j - count < values.size() ? values[j - count] : T());
    return result;
}

// The run's one-year shift before a MergeNewYear merge: every row the
// company keeps by year moves one year older, as in a data entry's Add New
// Year (YearMove::MoveYearlyRows: the yearly figures, the struck years, the
// guide's rows and year). Unlike a data entry's, it keeps the study's
// judgement: the growth rates, the analysis' averages, judged P/Es, chosen
// prices and estimates stay as the user made them.
void ShiftOneYear(ZRDCompany &stored);

// Outcomes 0 and 2 on the stored company as the run saves it: for a new
// year ShiftOneYear first, then MergeCompanyFields, and the study follows
// the file's figures and year (ProjectionLines::StudyAcrossFigures, taken
// before anything moved): a rate the program had fitted from figures the
// file changed is fitted anew, a rate the user set stays; after a new year
// each projection the study keeps starts from the new year as the graph
// places a start and keeps its rate, and the analysis' projected EPS, where
// it was the end of the EPS line, is the end of the line of the new year.
// So no view reads the old year's line.
void MergeKeepingTheStudy(const ZRDCompany &imported, ZRDCompany &stored, bool newYear, bool fullUpdate,
                          const QString &estimatesNote, enumDataFile format);

} // namespace DataFileMerge
