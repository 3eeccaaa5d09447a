#pragma once

// The four-quarter EPS a company keeps (sngLatestQEPS), and what a window
// that edits quarterly EPS does with it: one rule for every such window and
// every view.
//
// The latest quarter is the quarter of datLatestQEnding; it sits at index d
// of the quarterly arrays, d the calendar quarters from it to the quarter of
// datLatestQData, and the latest four quarters are the elements d to d + 3.
// A sum of four quarters of which one is empty (0, or outside the arrays)
// is no four-quarter EPS.
//
// Readers (the check list, the analysis, the comparison guide, the data
// report, the review report, the message centre) take the stored figure
// (Current), and only work it out when it is 0: the sum of the latest four
// when each holds a figure, else the last fiscal year's EPS. So one company
// shows one current P/E in every view.
//
// The rule, as the window writes the company back: once the user has
// changed the EPS of one of the latest four quarters, or the latest quarter
// has moved (an arrow, a typed latest quarter, Add Quarter), the stored
// figure is the sum of the latest four as the window stores them when each
// of them holds a figure, so that every reader gives the figure the
// quarters now give; when one of them is empty (a quarter just added, one
// not yet typed) it stays as it was. A window opened and closed without
// either leaves the stored figure exactly as it was, whatever the quarters
// add up to: it may have come from a source that reports it apart from the
// quarters, or the user typed it. Quarters that come in from a data file
// follow the same rule (AfterQuartersChanged).

#include <QDateTime>
#include <QSet>
#include <QVector>

class ZRDCompany;

namespace FourQuarterEPS {

// The index d of the latest quarter (it may lie outside the arrays). A date
// that is not set counts as the zero date, far in the past, never as the
// quarter of the other date.
int LatestIndex(const QDateTime &latestQEnding, const QDateTime &latestQData);

// Whether element index of the quarterly arrays is one of the latest four.
bool IsLatestFour(int index, const QDateTime &latestQEnding, const QDateTime &latestQData);

// The sum of the latest four quarters' EPS when each of them holds a
// figure, else lastYearEPS (also when the four sum to 0): 0.6 + 0.61 +
// 0.59 + 0.6 gives 2.4; 0.6 + 0.63 + 0.65 and an empty latest quarter give
// the last year's 2.15, as four empty quarters do.
float Sum(const QDateTime &latestQEnding, const QDateTime &latestQData, const QVector<double> &vntQEPS,
          float lastYearEPS);
// The same of the company as it stands, its last fiscal year's EPS
// (vntYEPS element 0) standing in.
float SumOf(const ZRDCompany &company);

// Whether each of the latest four quarters holds a figure (one that is not
// 0 and is a number).
bool AllFourHeld(const QDateTime &latestQEnding, const QDateTime &latestQData, const QVector<double> &vntQEPS);

// The four-quarter EPS every view takes: the stored figure when it is a
// number other than 0, else Sum. A stored 2.36 stays 2.36 whatever the
// quarters hold; a stored 0 with four quarters of 0.6 gives 2.4.
float Current(float stored, const QDateTime &latestQEnding, const QDateTime &latestQData,
              const QVector<double> &vntQEPS, float lastYearEPS);
float CurrentOf(const ZRDCompany &company);

// The four-quarter EPS of a company whose quarters came in from elsewhere (a
// data file merged into the stored company): what a window would store had
// the user typed every quarter of the new latest four whose EPS differs
// from what before held for that calendar quarter, and moved the latest
// quarter from before's to after's. Same quarters, same latest quarter:
// before's figure, exactly.
float AfterQuartersChanged(const ZRDCompany &before, const ZRDCompany &after);

// What one window remembers between the company's load and its store.
class Edits
{
public:
    // Forgets every change: a company was loaded, or the user typed the
    // four-quarter EPS itself. The latest quarter stands at latestQEnding
    // and the four-quarter EPS is figure; without them (no company) the
    // figure the window is given at the store counts as unchanged.
    void clear(const QDateTime &latestQEnding, float figure);
    void clear();

    // The user's entry was taken into element index of the quarterly EPS,
    // with the quarters as the window holds them at that moment. The
    // quarter is remembered by its date, so that it stays the same quarter
    // when the window moves the quarterly arrays afterwards.
    void quarterTaken(int index, const QDateTime &latestQEnding, const QDateTime &latestQData);

    // The four-quarter EPS with the latest quarter and the quarters as
    // given: after a change of one of those four, or a move of the latest
    // quarter since the clear, their sum when each of them holds a figure;
    // else the figure of the clear (or stored, when the clear gave none).
    // With a latest quarter moved back to where it was, the figure is again
    // the one of the clear.
    float figure(float stored, const QDateTime &latestQEnding, const QDateTime &latestQData,
                 const QVector<double> &vntQEPS, float lastYearEPS) const;

    // Called as the window writes the company back, after its quarters and
    // dates: sngLatestQEPS becomes figure() of the company as it stands.
    void store(ZRDCompany &company) const;

private:
    QSet<qint64> m_changedQuarters; // calendar quarters: 4 × year + quarter − 1
    QDateTime m_latestQEnding;
    float m_figure = 0;
    bool m_known = false;
};

} // namespace FourQuarterEPS
