#pragma once

// The analysis page's texts by id. The line printers of Parts 4 and 5 and
// the trend column recognise some lines by their exact texts, so those ids
// carry exactly the texts the logic compares with; an unknown id gives
// "Resource ID: n" so a page never ends up without a caption.

#include <QString>

#include <optional>

namespace AnalysisStrings {

// The division sign the headings print between numerator and divisor.
constexpr QChar DivideSign{0x00F7};

QString Text(int id);

// The explanations of the page's items and their parts; nothing for an id
// that is not one.
std::optional<QString> TipText(int id);

} // namespace AnalysisStrings
