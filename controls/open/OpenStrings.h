#pragma once

// The open panel's own texts, looked up by number. A number the table does
// not hold gives an empty text, so a caption simply stays blank.

#include <QString>

namespace OpenStrings {

QString LoadString(int number);

// Replaces every "%1%" (and "%2%") in the text of the number, letter case
// ignored, by the decimal values.
QString countText(int number, qint64 first, qint64 second = 0);

} // namespace OpenStrings
