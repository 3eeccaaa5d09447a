// Feeds arbitrary "~" templates to the two template renderers of the
// printed forms (the reports' drawing state and the data report): no
// fault, no endless layout, and the drawing state sets the caller's font
// back.

#include "DataReportDraw.h"
#include "FuzzInput.h"
#include "RecordingSurface.h"
#include "ReportDrawState.h"

#include <QRandomGenerator>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The order of these reads fixes which input bytes feed which value. Input that runs out gives
    // zeros and an empty template, so short inputs still run both renderers.
    FuzzInput in(data, size);
    const uint8_t flags = in.byte();
    const float left = float(in.word() % 12000);
    const float top = float(in.word() % 8000);
    const float tab = float(in.word() % 2000);
    const QString templ = in.rest();

    FontSpec font;
    font.name = QStringLiteral("Arial");
    // Sizes run from 6 to 13. The low three bits also set the surface width below: flags 3 gives
    // size 9 and width 900.
    font.size = 6 + flags % 8;
    font.bold = flags & 16;
    {
        RecordingSurface surface(QSizeF(600 + (flags & 7) * 100, 800), 96);
        // The fixed seed makes a given input draw the same way on each run. The state holds plain
        // pointers to the surface and the generator, so both are declared before it and outlive
        // it.
        QRandomGenerator random(7);
        ReportDrawState state;
        state.surface = &surface;
        state.random = &random;
        state.TabWidth = tab;
        state.vntData = QVector<ReportValue>(999, ReportValue::fromNumber(0));
        state.vntData[450] = ReportValue::fromNumber(12.5);
        state.vntData[335] = ReportValue::fromText(QStringLiteral("x y"));
        surface.setFont(font);
        // The font set just before this call is what the check after it compares with; the second
        // block makes no such check.
        state.PrintResourceSection(templ, left, top, flags & 32);
        if (!(surface.font() == font))
            std::abort();
    }
    {
        RecordingSurface surface(QSizeF(600 + (flags & 7) * 100, 800), 96, flags & 64);
        DataReportDraw draw;
        draw.picDataReportReport = &surface;
        draw.TabWidth = tab;
        draw.vntData.resize(DataReportItems::ItemCount);
        draw.vntData[101].text = QStringLiteral("1,234.5");
        draw.TitleFont = FontSpec{QStringLiteral("Times New Roman"), 14};
        // The same bit goes to the surface's constructor above, so the two agree on the printer
        // case. Only then are a page bottom and a page change set.
        draw.blnPrinter = flags & 64;
        if (draw.blnPrinter) {
            draw.pageBottom = 6000;
            draw.newPage = [&surface] {
                surface.NewPage();
                surface.setCurrentY(0);
            };
        }
        surface.setFont(font);
        draw.PrintResourceSection(templ, left, top, flags & 32);
        // Runs on the same object and surface, so it starts from whatever the call before left
        // there.
        draw.PrintLiteralText(templ.split(QLatin1Char('\n')), left, top, flags & 32);
    }
    return 0;
}
