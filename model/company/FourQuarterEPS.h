#pragma once

// The four-quarter EPS a company keeps (sngLatestQEPS), and what a window
// that edits quarterly EPS does with it: one rule for every such window.
//
// The latest quarter is the quarter of datLatestQEnding; it sits at index d
// of the quarterly arrays, d the calendar quarters from it to the quarter of
// datLatestQData, and the latest four quarters are the elements d to d + 3.
// Readers take the stored figure as the EPS of the last four quarters, and
// only work it out from the quarters when it is 0.
//
// The rule: once the user has changed the EPS of one of the latest four
// quarters, the stored figure is the sum of the latest four as the window
// stores them, so that every reader (the check list, its P/E, the message
// centre, the analysis) gives the figure the quarters now give. A window
// opened and closed without such a change leaves the stored figure exactly
// as it was, whatever the quarters add up to: it may have come from a
// source that reports it apart from the quarters. Moving the latest quarter
// or adding a quarter is no change of a quarter's EPS.

#include <QDateTime>
#include <QVector>

class ZRDCompany;

namespace FourQuarterEPS {

// The index d of the latest quarter (it may lie outside the arrays). A date
// that is not set counts as the zero date, far in the past, never as the
// quarter of the other date.
int LatestIndex(const QDateTime &latestQEnding, const QDateTime &latestQData);

// Whether element index of the quarterly arrays is one of the latest four.
bool IsLatestFour(int index, const QDateTime &latestQEnding, const QDateTime &latestQData);

// The sum of the latest four quarters' EPS (elements outside the array, and
// ones that are not finite, add nothing), or lastYearEPS when they sum to 0:
// 0.6 + 0.61 + 0.59 + 0.6 gives 2.4; four zeros and a last year of 2.15
// give 2.15.
float Sum(const QDateTime &latestQEnding, const QDateTime &latestQData, const QVector<double> &vntQEPS,
          float lastYearEPS);
// The same of the company as it stands, its last fiscal year's EPS
// (vntYEPS element 0) standing in for an empty sum.
float SumOf(const ZRDCompany &company);

// What one window remembers between the company's load and its store.
class Edits
{
public:
    // Forgets every change: a company was loaded.
    void clear() { m_latestFourChanged = false; }

    // The user's entry was taken into element index of the quarterly EPS,
    // with the latest quarter as the window sets it at that moment.
    void quarterTaken(int index, const QDateTime &latestQEnding, const QDateTime &latestQData);

    bool latestFourChanged() const { return m_latestFourChanged; }

    // Called as the window writes the company back, after its quarters and
    // dates: after a change of one of the latest four, sngLatestQEPS becomes
    // SumOf(company); otherwise it is left alone.
    void store(ZRDCompany &company) const;

private:
    bool m_latestFourChanged = false;
};

} // namespace FourQuarterEPS
