/*
 * Moves a report control's common properties between a stored map and typed fields, and from there
 * into the drawing state. Reading fills the fields but puts some show flags straight into the
 * drawing state; colours and fonts reach it only through applyTo, so that call has to follow a
 * read. Writing leaves out values equal to their defaults, which works only while read and write
 * name the same defaults and get the same keys.
 */
#include "ReportProperties.h"

#include "ReportDrawState.h"

qint32 ReportProperties::number(const QVariantMap &bag, const char *key, qint32 fallback)
{
    bool ok = false;
    // Read as 64 bits and then narrowed, so a colour stored unsigned still fits: 2147483665
    // (0x80000011) becomes -2147483631, the same 32 bits.
    const qint64 v = bag.value(QLatin1String(key), fallback).toLongLong(&ok);
    return ok ? qint32(v) : fallback;
}

bool ReportProperties::flag(const QVariantMap &bag, const char *key, bool fallback)
{
    const QVariant v = bag.value(QLatin1String(key));
    // Only an absent or invalid entry takes the fallback. Anything else that is not one of the
    // three accepted spellings, "0" for instance, reads as false even where the fallback is true.
    if (!v.isValid())
        return fallback;
    const QString t = v.toString();
    return t == QLatin1String("1") || t == QLatin1String("-1")
           || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void ReportProperties::read(const QVariantMap &bag, const ReportPropertyKeys &keys, ReportDrawState &draw)
{
    // Unlike the numbers and flags, a font falls back on the one held now, not on a fixed default.
    auto font = [&](const char *key, const FontSpec &fallback) {
        return FontSubstitution::specFromText(bag.value(QLatin1String(key)).toString(), fallback);
    };
    largeFont = font("LargeFont", largeFont);
    smallFont = font("SmallFont", smallFont);
    titleFont = font("TitleFont", titleFont);
    dataColor = number(bag, "DataColor", 0xFF0000);
    foreColor = number(bag, "ForeColor", 0);
    titleColor = number(bag, "TitleColor", 0);
    disabledColor = number(bag, "DisabledColor", qint32(0x80000011));
    editBoxColor = number(bag, "EditBoxColor", 0x80FFFF);
    circleColor = number(bag, "CircleColor", 255);
    // Without a shading name the held colour stays as it is. The temporary Latin-1 bytes live
    // until the call returns, which is long enough for the lookup.
    if (!keys.shadeKey.isEmpty())
        gridShadeColor = number(bag, keys.shadeKey.toLatin1().constData(), qint32(0xFFFFFF));
    currentSection = number(bag, "CurrentSection", 1);
    // The default comes from the keys. A 3 left out under a default of 3 would come back as 2 if
    // read with keys whose default is 2.
    maxEnabledSection = number(bag, "MaxEnabledSection", keys.maxEnabledSection);
    showSectionOutline = flag(bag, "ShowSectionOutline", false);
    userMode = number(bag, "UserMode", 0);
    // With Fraction::None neither flag is touched, even if the map holds the name.
    if (keys.fraction == ReportPropertyKeys::Fraction::Shown)
        draw.blnShowFractions = flag(bag, "FractionPrice", false);
    else if (keys.fraction == ReportPropertyKeys::Fraction::Apart)
        fractionPrice = flag(bag, "FractionPrice", false);
    preparedBy = bag.value(QStringLiteral("PreparedBy")).toString();
    displayLogo = bag.value(QStringLiteral("DisplayLogoImage")).toString();
    printLogo = bag.value(QStringLiteral("PrintLogoImage")).toString();
    draw.blnShowCircles = flag(bag, "ShowCircles", false);
    showHeader = flag(bag, "ShowHeader", true);
    draw.blnShowHighlight = flag(bag, "ShowHighlight", true);
    autoRedraw = flag(bag, "AutoRedraw", true);
    if (keys.readsResetScrollBar)
        resetScrollBar = flag(bag, "blnResetScrollBar", true);
}

void ReportProperties::write(QVariantMap &bag, const ReportPropertyKeys &keys, const ReportDrawState &draw) const
{
    // Inserts only; an entry already in the bag under a name whose value is now the default is not
    // removed.
    auto keep = [&](const char *key, const QVariant &value, const QVariant &fallback) {
        if (value != fallback)
            bag.insert(QLatin1String(key), value);
    };
    // Fonts are stored in every case, with no comparison against a default.
    bag.insert(QStringLiteral("LargeFont"), FontSubstitution::specText(largeFont));
    bag.insert(QStringLiteral("SmallFont"), FontSubstitution::specText(smallFont));
    bag.insert(QStringLiteral("TitleFont"), FontSubstitution::specText(titleFont));
    keep("DataColor", dataColor, 0xFF0000);
    keep("ForeColor", foreColor, 0);
    keep("TitleColor", titleColor, 0);
    keep("DisabledColor", disabledColor, qint32(0x80000011));
    keep("EditBoxColor", editBoxColor, 0x80FFFF);
    keep("CircleColor", circleColor, 255);
    if (!keys.shadeKey.isEmpty())
        keep(keys.shadeKey.toLatin1().constData(), gridShadeColor, qint32(0xFFFFFF));
    keep("CurrentSection", currentSection, 1);
    keep("MaxEnabledSection", maxEnabledSection, keys.maxEnabledSection);
    keep("ShowSectionOutline", showSectionOutline, false);
    keep("UserMode", userMode, 0);
    // The flag is taken from the same place that read puts it for these keys.
    if (keys.fraction == ReportPropertyKeys::Fraction::Shown)
        keep("FractionPrice", draw.blnShowFractions, false);
    else if (keys.fraction == ReportPropertyKeys::Fraction::Apart)
        keep("FractionPrice", fractionPrice, false);
    keep("PreparedBy", preparedBy, QString());
    keep("DisplayLogoImage", displayLogo, QString());
    keep("PrintLogoImage", printLogo, QString());
    keep("ShowCircles", draw.blnShowCircles, false);
    keep("ShowHeader", showHeader, true);
    keep("ShowHighlight", draw.blnShowHighlight, true);
    keep("AutoRedraw", autoRedraw, true);
    keep("blnResetScrollBar", resetScrollBar, true);
}

void ReportProperties::applyTo(ReportDrawState &draw) const
{
    applyTo(draw, smallFont.size, largeFont.size, titleFont.size);
}

// Each font is copied whole and only the copy's size is replaced, so printing at other sizes
// leaves the properties, and what write stores, unchanged. The sizes come in the order small,
// large, title.
void ReportProperties::applyTo(ReportDrawState &draw, double smallSize, double largeSize, double titleSize) const
{
    draw.DataColor = dataColor;
    draw.DisabledColor = disabledColor;
    draw.ForeColor = foreColor;
    draw.TitleColor = titleColor;
    draw.EditBoxColor = editBoxColor;
    draw.CircleColor = circleColor;
    draw.LargeFont = largeFont;
    draw.LargeFont.size = largeSize;
    draw.SmallFont = smallFont;
    draw.SmallFont.size = smallSize;
    draw.TitleFont = titleFont;
    draw.TitleFont.size = titleSize;
}
