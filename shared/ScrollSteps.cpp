#include "ScrollSteps.h"

#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace ScrollSteps {

Steps fitted(int line, int page, int shown)
{
    Steps s;
    const int view = std::max(1, shown);
    s.page = std::max(1, page);
    s.line = std::max(1, line);
    if (s.page > view) {
        // Both steps shrink alike, so a line stays the same share of a page.
        s.line = int(std::lround(double(s.line) * view / s.page));
        s.page = view;
    }
    s.line = std::clamp(s.line, 1, s.page);
    return s;
}

void apply(QScrollBar &bar, int line, int page, int shown)
{
    const Steps s = fitted(line, page, shown);
    bar.setSingleStep(s.line);
    bar.setPageStep(s.page);
}

} // namespace ScrollSteps
