#pragma once

// The properties every report control keeps and stores with its host's
// form: the three fonts, the colours, the sections, the user level, the
// show flags, the preparer and the logos. A control reads and writes its
// own further properties beside these.
//
// Stored names and defaults: fonts as FontSubstitution::specText lines;
// DataColor 0xFF0000, ForeColor 0, TitleColor 0, DisabledColor 0x80000011,
// EditBoxColor 0x80FFFF, CircleColor 255, the shading (when the control
// stores it) 0xFFFFFF; CurrentSection 1, the control's MaxEnabledSection,
// ShowSectionOutline off, UserMode 0, FractionPrice off, PreparedBy and the
// logos empty, ShowCircles off, ShowHeader on, ShowHighlight on, AutoRedraw
// on, blnResetScrollBar on. A value equal to its default is left out of a
// written set; a missing or unreadable one reads as its default.

#include "FontSubstitution.h"

#include <QString>
#include <QVariantMap>

class ReportDrawState;

// What differs between the controls' stored sets.
struct ReportPropertyKeys
{
    int maxEnabledSection = 2; // the stored default of MaxEnabledSection
    // The shading colour's name; empty when the control stores none.
    QString shadeKey = QStringLiteral("GridShadeColor");
    // Where FractionPrice goes: the drawing state's flag, the properties'
    // own fractionPrice (kept apart from what is shown), or nowhere.
    enum class Fraction { Shown, Apart, None };
    Fraction fraction = Fraction::Shown;
    // blnResetScrollBar is read back as well as written.
    bool readsResetScrollBar = false;
};

struct ReportProperties
{
    FontSpec largeFont = named(QStringLiteral("Arial Narrow"));
    FontSpec smallFont = named(QStringLiteral("Arial Narrow"));
    FontSpec titleFont = named(QStringLiteral("Times New Roman"));
    qint32 dataColor = 0xFF0000;
    qint32 foreColor = 0;
    qint32 titleColor = 0;
    qint32 disabledColor = qint32(0x80000011);
    qint32 editBoxColor = 0x80FFFF;
    qint32 circleColor = 255;
    qint32 gridShadeColor = 0xFFFFFF;
    int currentSection = 2;
    int maxEnabledSection = 2;
    int userMode = 0;
    bool showSectionOutline = false;
    bool showHeader = true;
    bool autoRedraw = true;
    bool resetScrollBar = true;
    bool fractionPrice = false; // the stored flag kept apart (Fraction::Apart)
    QString preparedBy, displayLogo, printLogo;

    // The common part of a stored set; ShowCircles, ShowHighlight and (as
    // the keys say) FractionPrice are the drawing state's flags.
    void read(const QVariantMap &bag, const ReportPropertyKeys &keys, ReportDrawState &draw);
    void write(QVariantMap &bag, const ReportPropertyKeys &keys, const ReportDrawState &draw) const;

    // Hands the drawing state the colours (not the shading) and the fonts:
    // the properties' own, or copies at the sizes given (the printed page's).
    void applyTo(ReportDrawState &draw) const;
    void applyTo(ReportDrawState &draw, double smallSize, double largeSize, double titleSize) const;

    // A stored set's number, flag ("1", "-1" or "true") or font; the
    // fallback when the name is missing or its value does not read.
    static qint32 number(const QVariantMap &bag, const char *key, qint32 fallback);
    static bool flag(const QVariantMap &bag, const char *key, bool fallback);

    static FontSpec named(const QString &name)
    {
        FontSpec f;
        f.name = name;
        return f;
    }
};
