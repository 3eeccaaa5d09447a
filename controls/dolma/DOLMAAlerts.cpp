/*
 * Applies the alert rules to the value array and later turns the codes they leave into text.
 * CheckAlerts finds a column's newest figure through latestOf, tests it against a reference or
 * against the rows before it, and records a code and a circled id. AlertMessage takes one such
 * code and looks up the column's latest figure and reference again, so it needs the same values
 * and margin the rules ran on. Nothing is kept between the two calls except what the caller
 * passes.
 */
#include "DOLMAAlerts.h"

#include "ReportValue.h"
#include "VB.h"
#include "mdlKDFMisc.h"

#include <cmath>

namespace dolma {

namespace {

// A column's newest non-zero figure and its id; none when the scan meets a
// text first or finds nothing.
struct Latest
{
    float value = 0;
    int id = 0;
    int row = 0;
};

std::optional<Latest> latestOf(const QVector<ReportValue> &v, int first)
{
    const auto found = GetLatestValue(v, first + 35, first);
    // A column of zeros comes back from the scan as 0 with id 998; without this test that id would
    // give a row far outside the column.
    if (!found || found->first == 0 || found->second >= cloGeneral)
        return std::nullopt;
    return Latest{found->first, found->second, found->second - first};
}

// A cell as a single-precision figure; none for a text or a date.
std::optional<float> number(const QVector<ReportValue> &v, int id)
{
    // An id outside the array reads as 0, like a cell without data, so callers need no range check
    // of their own.
    if (id < 0 || id >= v.size())
        return 0.0f;
    if (const auto n = v[id].toNumber())
        return float(*n);
    return std::nullopt;
}

bool below(float reference, float latest, double factor)
{
    // A reference of 0 counts as missing, so no threshold is formed from it.
    if (reference == 0)
        return false;
    // A reference of 0.20 with factor 0.9 gives 0.18: a latest figure of 0.17 is below it, 0.19 is
    // not.
    const float threshold = float(factor * double(reference));
    return threshold > latest;
}

// A fall of more than 10 % against an earlier figure. Against a negative
// figure a "fall" would be an improvement: no alert then.
bool fellMoreThanTenPercent(float latest, float earlier)
{
    if (earlier <= 0)
        return false;
    // From 1.00 to 0.85 gives -0.15 and counts; from 1.00 to 0.95 gives -0.05 and does not.
    return float((latest - earlier) / earlier) < -0.1f;
}

bool threeDeclines(const QVector<ReportValue> &v, const Latest &l)
{
    if (l.row < 4)
        return false;
    const auto v1 = number(v, l.id - 1), v2 = number(v, l.id - 2), v3 = number(v, l.id - 3);
    // A 0 is a quarter without data and "NMF" is no number; either one breaks the run. 0.12, 0.10,
    // 0.08 and then 0.05 is a full run of three declines.
    if (!v1 || !v2 || !v3 || *v1 == 0 || *v2 == 0 || *v3 == 0)
        return false;
    return *v3 > *v2 && *v2 > *v1 && *v1 > l.value;
}

struct Flagged
{
    int first;
    int bit1Text;
    int bit2Text;
    enum Reference { Item9, Item8, Margin, None } reference;
};

// Texts 110 and 115 are absent from the numbering here because J and Q use them as whole codes,
// looked up by the code itself.
const Flagged flaggedColumns[] = {
    {cloPart1d0, 102, 103, Flagged::Item9},  {cloPart1f0, 104, 105, Flagged::Margin},
    {cloPart1g0, 106, 107, Flagged::Item8},  {cloPart1i0, 108, 109, Flagged::Item8},
    {cloPart1kl0, 111, 112, Flagged::None},  {cloPart1n0, 113, 114, Flagged::Margin},
    {cloPart1r0, 116, 117, Flagged::Item9},  {cloPart1s0, 118, 119, Flagged::Item8},
    {cloPart1t0, 120, 121, Flagged::Item8},
};

} // namespace

AlertResult CheckAlerts(const QVector<ReportValue> &v, std::optional<float> averageMargin)
{
    AlertResult result;
    // Replaces whatever code the item had, so where a column uses both helpers this one must run
    // before orBit.
    auto set = [&](int id, qint16 code) {
        result.codes[id] = code;
        result.circled << id;
    };
    // Adds to the code: 1 becomes 3 when both rules of a column fire. The id is then appended a
    // second time, so circled can hold duplicates.
    auto orBit = [&](int id, qint16 bit) {
        result.codes[id] = qint16(result.codes[id] | bit);
        result.circled << id;
    };
    const float item8 = number(v, cloPart0h).value_or(0);
    const float item9 = number(v, cloPart0i).value_or(0);

    // 1, 2: earnings per share.
    if (const auto l = latestOf(v, cloPart1bc0); l && l->row >= 4) {
        if (const auto p = number(v, l->id - 3); p && fellMoreThanTenPercent(l->value, *p))
            set(l->id, 100);
    }
    // Runs after the fall test, so a newest figure that both fell and is negative ends with 101 in
    // place of 100.
    for (int id = cloPart1bc0; id <= cloPart1bc0 + 35; ++id)
        if (number(v, id).value_or(0) < 0)
            set(id, 101);

    // The "below a reference" and "three declines" pair of a column.
    auto pair = [&](int first, float reference, double factor, bool referenceKnown) {
        // If "NMF" is met before a non-zero number, the column has no latest figure and neither
        // rule runs.
        const auto l = latestOf(v, first);
        if (!l)
            return;
        // An unknown margin switches off only this test; the three declines are still checked.
        if (referenceKnown && below(reference, l->value, factor))
            set(l->id, 1);
        if (threeDeclines(v, *l))
            orBit(l->id, 2);
    };
    pair(cloPart1d0, item9, 0.9, true);                                          // 3, 4
    pair(cloPart1f0, averageMargin.value_or(0), 0.8, averageMargin.has_value()); // 5, 6
    pair(cloPart1g0, item8, 0.9, true);                                          // 7, 8
    pair(cloPart1i0, item8, 0.9, true);                                          // 9, 10

    // 11: the quarterly tax rate moved by more than 10 % either way.
    if (const auto l = latestOf(v, cloPart1j0); l && l->row >= 2) {
        // The change is relative, not in percentage points: from 0.30 to 0.34 is 0.04 / 0.30 =
        // 0.133 and fires.
        if (const auto p = number(v, l->id - 1); p && *p != 0 && float(std::fabs(l->value - *p) / *p) > 0.1f)
            set(l->id, 110);
    }
    // 12, 13: four-quarter earnings per share.
    if (const auto l = latestOf(v, cloPart1kl0); l && l->row >= 4) {
        if (const auto p = number(v, l->id - 3); p && fellMoreThanTenPercent(l->value, *p))
            set(l->id, 1);
    }
    for (int id = cloPart1kl0; id <= cloPart1kl0 + 35; ++id)
        if (number(v, id).value_or(0) < 0)
            orBit(id, 2);

    // Stricter than the quarterly margin rule: with an average of 0.20 the limit is 0.18 here and
    // 0.16 there.
    pair(cloPart1n0, averageMargin.value_or(0), 0.9, averageMargin.has_value()); // 14, 15

    // 16: the four-quarter tax rate rose by more than 10 % (a fall never
    // fires).
    if (const auto l = latestOf(v, cloPart1q0); l && l->row >= 2) {
        if (const auto p = number(v, l->id - 1); p && *p > 0 && float((l->value - *p) / *p) > 0.1f)
            set(l->id, 115);
    }
    pair(cloPart1r0, item9, 0.9, true); // 17, 18
    pair(cloPart1s0, item8, 0.9, true); // 19, 20
    pair(cloPart1t0, item8, 0.9, true); // 21, 22
    return result;
}

QString AlertMessage(int item, qint16 code, const QVector<ReportValue> &v, std::optional<float> averageMargin,
                     const ReportStrings &strings)
{
    auto load = [&](int id, const QString &fallback) { return strings ? strings(id, fallback) : fallback; };
    const QString pattern = QStringLiteral("0.0%;-0.0% ;   ;  ");
    const QString blanks = QStringLiteral("   ");
    for (const Flagged &column : flaggedColumns) {
        if (item < column.first || item > column.first + 35)
            continue;
        QString message;
        if (code & 1) {
            message = load(column.bit1Text, QString()) + QStringLiteral("\r\n");
            if (column.reference != Flagged::None) {
                // Scanned again because the code alone does not carry the figure that raised the
                // alert.
                const auto latest = GetLatestValue(v, column.first + 35, column.first);
                mdlKDFMisc::ReplaceString(message, QStringLiteral("<%1>"),
                                          latest ? FormatFigure(latest->first, pattern) : blanks);
                std::optional<float> reference;
                switch (column.reference) {
                case Flagged::Item9: reference = number(v, cloPart0i); break;
                case Flagged::Item8: reference = number(v, cloPart0h); break;
                case Flagged::Margin: reference = averageMargin; break;
                case Flagged::None: break;
                }
                // A reference that cannot be read shows blanks, never a
                // figure of something else.
                mdlKDFMisc::ReplaceString(message, QStringLiteral("<%2>"),
                                          reference ? FormatFigure(*reference, pattern) : blanks);
            }
        }
        if (code & 2)
            message += load(column.bit2Text, QString());
        return message;
    }
    // Outside the flag columns the code doubles as the text id, so 101 loads text 101.
    return load(code, QStringLiteral("Pelbo ID: %1").arg(code));
}

} // namespace dolma
