// Feeds arbitrary page texts to the guidance pages' "~" mark-up, in both
// variants and with changing widths: no fault, measuring alone ends where
// drawing does, and the font comes back as it was.

#include "FuzzInput.h"
#include "MarkedText.h"
#include "RecordingSurface.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t flags = in.byte();
    MarkedText text(flags & 1 ? MarkedText::Variant::StartPage : MarkedText::Variant::Page);
    MarkedText::Options options;
    options.startX = in.word() % 2000;
    options.startY = in.word() % 2000;
    options.availableWidth = in.word() % 20000;
    options.margin = in.word() % 600;
    options.fillValues = flags & 2;
    options.finalNewLine = flags & 4;
    const QString page = in.rest();

    MarkedText::Host host;
    host.loadString = [](int id) { return id % 5 == 0 ? QString() : QStringLiteral("Link %1").arg(id); };
    host.fieldText = [](int n) -> std::optional<QString> {
        if (n % 3 == 0)
            return std::nullopt;
        return n % 3 == 1 ? QStringLiteral("12.5") : QString();
    };
    text.setHost(host);
    // Fixed widths (a tenth of a point per character and point of size):
    // the layout must not depend on the fonts installed for this check.
    MarkedText::Measure measure;
    measure.width = [](const TwipsSurface &s, const QString &t) { return double(t.size()) * s.FontSize() * 7; };
    measure.height = [](const TwipsSurface &s, const QString &) { return s.FontSize() * 20; };
    if (!(flags & 8))
        text.setMeasure(measure);

    RecordingSurface surface(QSizeF(800, 600), 96);
    FontSpec font;
    font.name = QStringLiteral("Arial");
    font.size = 8 + flags % 5;
    surface.setFont(font);
    const MarkedText::Result measured = text.Layout(surface, page, options, false);
    if (!(surface.font() == font))
        std::abort();
    const MarkedText::Result drawn = text.Layout(surface, page, options, true);
    if (!(surface.font() == font))
        std::abort();
    const bool same = measured.endY == drawn.endY || (std::isnan(measured.endY) && std::isnan(drawn.endY));
    if (!same || measured.completed != drawn.completed)
        std::abort();
    return 0;
}
