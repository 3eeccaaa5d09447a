#pragma once

// The texts of one compared company as the FieldData column of a saved
// comparison holds them.
//
// Texts without a "," are joined by "," as they always were ("a", "b" ->
// "a,b"), so older rows read as before. A row with a "," in one of its
// texts (a company name, a value the user typed) is marked by the record
// separator U+001E in front, and each text has "%" written "%25" and ","
// written "%2C" ("1,5", "x" -> "\x1e" "1%2C5,x"), so that the texts come
// back whole. A row that would start with the mark by itself, or whose
// last text is empty (which the plain form drops), is written marked too.
// No texts at all are the empty row.

#include <QString>
#include <QStringList>

namespace comparisonFieldData {

QString join(const QStringList &texts);
// Unmarked rows split at every "," with one empty text after the last ","
// dropped ("a,b," gives a and b, "" no text); marked rows split at every
// ",", then "%25" and "%2C" decoded (any other "%" stays).
QStringList split(const QString &row);

} // namespace comparisonFieldData
