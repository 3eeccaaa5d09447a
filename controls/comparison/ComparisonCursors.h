#pragma once

// The comparison sheet's pointers, by their numbers in its string table:
// 101 over a company cell a click marks (an arrow with a plus, a slash and
// a minus), 102 over the tip's "More Help..." link (a pointing hand), 103
// over the label of a user-defined line (an arrow with a small upright
// oval). Each is 32 x 32 pixels, made once and shared.

#include <QCursor>

namespace ComparisonCursors {

inline constexpr int cellPointer = 101;
inline constexpr int linkPointer = 102;
inline constexpr int userLinePointer = 103;

// The pointer with that number; the ordinary arrow for any other.
QCursor cursor(int id);

} // namespace ComparisonCursors
