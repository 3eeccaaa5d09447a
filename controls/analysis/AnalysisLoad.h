#pragma once

// The analysis page record and the company: filling the record from a
// company (the load), writing the page's judgement into a copy of the
// company (the store), and the change test that compares the two. The
// change test mirrors the store pair by pair, so a load followed by a store
// and a reload is never reported as a change.

#include "AnalysisCompute.h"
#include "ZRDCompany.h"

namespace mdlAnalysis {

// Fills data from the company. Everything that comes from the company is
// reset first (figures, judgement, portfolio guide), so nothing of the
// previous company survives; the page options (mode, edition, colours,
// averaging, zoning, highlight, circles) keep the values the host set.
// Results are reset as well. The company's two dividend fields are
// completed on the way (the only change the load makes to the company).
// Yearly arrays are padded to 10 years and the quarters to 36, so every
// cell maps to a stored element; a lead period outside 1 to 8 loads as 4.
// Without a company only the price-earnings lists are recomputed.
void LoadAnalysisData(AnalysisData &data, AnalysisResults &results, const ZRDCompanyPtr &company);

// A new copy of the company with the page's judgement written in; the
// record and the held company are left as they are. nullptr without a
// company.
ZRDCompanyPtr StoreAnalysisData(const AnalysisData &data, const ZRDCompanyPtr &company);

// True when the page holds a judgement the company does not: struck years
// (a year missing from one side counts as not struck), the chosen numbers
// at two decimals, the trend words (case ignored), the start of the
// graph's EPS projection, and in full mode the three page options.
bool IsAnalysisChanged(const AnalysisData &data, const ZRDCompanyPtr &company);

// The next word of the trend cycle UP, DOWN, EVEN, VARYING, UP; an empty
// word starts at UP, an unknown word becomes empty.
QString NextTrendWord(const QString &word);

} // namespace mdlAnalysis
