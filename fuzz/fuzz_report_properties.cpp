// Feeds arbitrary stored-property sets ("name=value" lines, as a settings
// file or a form keeps them) to the report controls' property reader: no
// fault, and what was read, written and read again is what was read.

#include "FuzzInput.h"
#include "ReportDrawState.h"
#include "ReportProperties.h"

#include <QStringList>
#include <QVariantMap>

#include <cstdlib>

namespace {

// Compares field by field. Three of the flags live in the drawing state and not in the properties,
// so each side needs its own pair of objects.
bool sameProperties(const ReportProperties &a, const ReportDrawState &da, const ReportProperties &b,
                    const ReportDrawState &db)
{
    return a.largeFont == b.largeFont && a.smallFont == b.smallFont && a.titleFont == b.titleFont
           && a.dataColor == b.dataColor && a.foreColor == b.foreColor && a.titleColor == b.titleColor
           && a.disabledColor == b.disabledColor && a.editBoxColor == b.editBoxColor
           && a.circleColor == b.circleColor && a.gridShadeColor == b.gridShadeColor
           && a.currentSection == b.currentSection && a.maxEnabledSection == b.maxEnabledSection
           && a.userMode == b.userMode && a.showSectionOutline == b.showSectionOutline
           && a.showHeader == b.showHeader && a.autoRedraw == b.autoRedraw && a.resetScrollBar == b.resetScrollBar
           && a.fractionPrice == b.fractionPrice && a.preparedBy == b.preparedBy && a.displayLogo == b.displayLogo
           && a.printLogo == b.printLogo && da.blnShowFractions == db.blnShowFractions
           && da.blnShowCircles == db.blnShowCircles && da.blnShowHighlight == db.blnShowHighlight;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    // One byte picks the key set, and its bits overlap: bit 5 sets readsResetScrollBar and also
    // counts in the shift for fraction, where the remainder keeps the cast within 0 to 2. With
    // flags 44 the shade key is empty, fraction is 5 % 3 = 2 and readsResetScrollBar is on.
    const uint8_t flags = in.byte();
    ReportPropertyKeys keys;
    keys.maxEnabledSection = flags & 3;
    keys.shadeKey = flags & 4 ? QString() : QStringLiteral("GridShadeColor");
    keys.fraction = static_cast<ReportPropertyKeys::Fraction>((flags >> 3) % 3);
    keys.readsResetScrollBar = flags & 32;

    QVariantMap bag;
    for (const QString &line : in.rest().split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A line without "=" gives -1 and one that starts with "=" gives 0; both are dropped, so
        // no name is empty. "a=b=c" stores "b=c" under "a", and a repeated name keeps its last
        // value.
        if (equals > 0)
            bag.insert(line.left(equals), line.mid(equals + 1));
    }
    // The number and flag readers on their own, on every name given.
    for (auto it = bag.cbegin(); it != bag.cend(); ++it) {
        // The byte array needs a name of its own, as both calls use a pointer into it. The results
        // are dropped: only a fault counts here.
        const QByteArray name = it.key().toLatin1();
        ReportProperties::number(bag, name.constData(), 0);
        ReportProperties::flag(bag, name.constData(), false);
    }

    ReportProperties read;
    ReportDrawState readState;
    read.read(bag, keys, readState);
    // The second read starts from an empty map and fresh objects, so a value that write leaves out
    // cannot come through from the bag. The comparison is with the first read, not with the bag,
    // which may hold names that no property uses.
    QVariantMap written;
    read.write(written, keys, readState);
    ReportProperties again;
    ReportDrawState againState;
    again.read(written, keys, againState);
    if (!sameProperties(read, readState, again, againState))
        std::abort();
    return 0;
}
