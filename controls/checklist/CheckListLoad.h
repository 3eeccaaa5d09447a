#pragma once

// Moving a company in and out of the check list's record, and the test
// whether the answers differ from the company's stored check-list
// judgement. Nothing here touches a widget.

#include "CheckListData.h"
#include "ZRDCompany.h"

#include <QVector>

namespace mdlCheckList {

// Loads the company's facts and answers into the record; a null company
// leaves the record as it is. A company without a check-list judgement
// starts from fresh answers, and one without an option record from unit 6
// and "$", so nothing of the company shown before carries over. Yearly
// arrays are padded to ten years; revenue is scaled from millions to the
// company's unit (12.5 shows 12500 in thousands, 0.0125 in billions). The
// current EPS is sngLatestQEPS, or the last four quarters when that is 0;
// the current PE is price / EPS (0 for an EPS of 0, negative for a loss).
// Display settings and the values of the last pass are kept.
void LoadSheet(CheckListData &data, const ZRDCompany *company);

// A new judgement holding the record's fifteen answers.
ZRDJCheckListPtr StoreAnswers(const CheckListData &data);

// Whether the answers differ from the judgement. Choice words (the seven
// answer texts) compare without regard to case; the Part 2 explanation is
// the user's own text and compares exactly, so a correction of its case is
// a change. Adjusted PEs compare exactly, the arrays through ArraysDiffer.
// No judgement at all counts as different.
bool IsSheetDirty(const CheckListData &data, const ZRDJCheckList *judgement);

// True at the first element that differs; arrays of different length count
// as the same.
bool ArraysDiffer(const QVector<bool> &first, const QVector<bool> &second);

// The unit letter of money amounts: "T" thousands, "B" billions, "M" any
// other unit.
QString UnitLetter(int intUnit);

} // namespace mdlCheckList
