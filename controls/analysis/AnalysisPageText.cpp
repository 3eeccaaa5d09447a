#include "AnalysisPageText.h"

#include "TwipsSurface.h"

namespace AnalysisPageText {

// Two texts read as one centred string, each in its own colour.
void PrintTwoColorCentered(const QString &first, const QString &second, float width, float left,
                           TwipsSurface &s, qint32 firstColor, qint32 secondColor)
{
    const qint32 kept = s.ForeColor();
    s.setCurrentX(left + (width - s.TextWidth(first + second)) / 2);
    s.setForeColor(firstColor);
    s.Print(first, false);
    s.setForeColor(secondColor);
    s.Print(second, false);
    s.setForeColor(kept);
}

// A struck value followed by its replacement, side by side (the pair
// aligned as one string) or stacked (the replacement one row above).
void PrintTwoColorInCell(const QString &first, const QString &second, float width, float height, float left,
                         float top, TwipsSurface &s, int align, bool stacked, qint32 firstColor, qint32 secondColor)
{
    const qint32 kept = s.ForeColor();
    const float dy = (height - float(s.TextHeight(second))) / 2;
    const auto aligned = [&](float w) {
        if (align == 1)
            return left + width - w;
        if (align == 2)
            return left + (width - w) / 2;
        return left;
    };
    float x1 = 0, x2 = 0, y1 = top + dy, y2 = top + dy;
    if (!stacked) {
        const QString joined = first + QStringLiteral("  ") + second;
        x1 = aligned(float(s.TextWidth(joined)));
        x2 = x1 + float(s.TextWidth(first + QStringLiteral("  ")));
    } else {
        x1 = aligned(float(s.TextWidth(first)));
        x2 = aligned(float(s.TextWidth(second)));
        y2 = top - height + dy;
    }
    s.setFontStrikethru(true);
    s.setForeColor(firstColor);
    s.setCurrentX(x1);
    s.setCurrentY(y1);
    s.Print(first, true);
    s.setFontStrikethru(false);
    s.setForeColor(secondColor);
    s.setCurrentX(x2);
    s.setCurrentY(y2);
    s.Print(second, true);
    s.setForeColor(kept);
}

} // namespace AnalysisPageText
