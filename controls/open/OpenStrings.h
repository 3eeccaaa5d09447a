#pragma once

// The open panel's own texts, looked up by number. A number the table does
// not hold gives an empty text, so a caption simply stays blank.

#include <QString>

namespace OpenStrings {

QString LoadString(int number);

// Replaces every "%1%" (and "%2%") in the text of the number, letter case
// ignored, by the decimal values; the noun after the last count reads in
// the singular for a count of one (3001: 1 -> "1 item", 3 -> "3 items";
// 3105: 1, 1 -> "1 out of 1 file selected").
QString countText(int number, qint64 first, qint64 second = 0);

} // namespace OpenStrings
