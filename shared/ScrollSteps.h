#pragma once

// How far one step of a scrolled view moves, in every view.
//
// A view whose steps are a share of what scrolls (half the range, a tenth
// of the whole page) steps further the longer its page grows: past the
// height in view, the lines between two steps never come into view, and
// Page Down jumps from the top to the end. A page step is therefore held to
// what the view shows (less what stays put at its edge, such as frozen
// headings); the line step shrinks with it, so that it stays the same share
// of a page, and is never more than a page.
//
// Every number is in the bar's own units (twips, pixels, tens of twips).

class QScrollBar;

namespace ScrollSteps {

struct Steps
{
    int line = 1;
    int page = 1;
};

// The steps a view takes: its own line and page steps held to the extent
// `shown` that comes into view at once. Never below 1.
//   fitted(9806, 19612, 13000) -> {6500, 13000}
//   fitted(40, 600, 13000)     -> {40, 600}
//   fitted(900, 600, 13000)    -> {600, 600}
//   fitted(0, 0, 0)            -> {1, 1}
Steps fitted(int line, int page, int shown);

// Sets the bar's single and page steps to fitted(line, page, shown).
void apply(QScrollBar &bar, int line, int page, int shown);

} // namespace ScrollSteps
