#include "FontSubstitution.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QSet>

namespace {

struct Substitute
{
    const char *requested;
    const char *family;
    const char *fallbackFamily; // when the family is not installed
    int fallbackStretch;        // QFont stretch for the fallback, 100 = normal
};

// Narrow is 82 % of the width of the regular face, which is how much
// narrower the metric-compatible narrow face is.
constexpr Substitute substitutes[] = {
    {"arial", "Liberation Sans", "DejaVu Sans", 100},
    {"arial narrow", "Liberation Sans Narrow", "Liberation Sans", 82},
    {"times new roman", "Liberation Serif", "DejaVu Serif", 100},
    {"ms sans serif", "DejaVu Sans", "Liberation Sans", 100},
    // The guidance pages' font: left to the desktop, it became whatever
    // "cursive" face a machine has (a calligraphic face where Ghostscript's
    // fonts are installed), which changes every line break of the pages.
    {"comic sans ms", "DejaVu Sans", "Liberation Sans", 100},
};

struct Resolved
{
    QString family;
    int stretch = 100;
};

bool familyInstalled(const QString &family)
{
    // The font database is read once per process; the answer never changes
    // while the program runs, so it is kept. An empty answer (asked before
    // the GUI application exists) is asked again next time.
    // Kept lower-cased in a set: every font a view sets up asks here.
    static QSet<QString> families;
    if (families.isEmpty() && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const QStringList installed = QFontDatabase::families();
        for (const QString &f : installed)
            families.insert(f.toLower());
    }
    return families.contains(family.toLower());
}

Resolved resolve(const QString &requestedName)
{
    const QString key = requestedName.trimmed().toLower();
    for (const Substitute &s : substitutes) {
        if (key != QLatin1String(s.requested))
            continue;
        const QString family = QString::fromLatin1(s.family);
        if (familyInstalled(family))
            return {family, 100};
        return {QString::fromLatin1(s.fallbackFamily), s.fallbackStretch};
    }
    return {requestedName.trimmed(), 100};
}

} // namespace

namespace FontSubstitution {

QString familyFor(const QString &requestedName)
{
    return resolve(requestedName).family;
}

QFont fontFor(const FontSpec &spec)
{
    const Resolved resolved = resolve(spec.name);
    QFont font(resolved.family);
    font.setPointSizeF(spec.size > 0 ? spec.size : 1.0);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikethru);
    font.setKerning(false);
    if (resolved.stretch != 100)
        font.setStretch(resolved.stretch);
    return font;
}

} // namespace FontSubstitution

QString FontSubstitution::specText(const FontSpec &spec)
{
    // The shortest text that reads back as the same size ("8.25"), so a
    // size survives any number of writes and reads.
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(spec.name, QString::number(spec.size, 'g', QLocale::FloatingPointShortest),
             QString::number(int(spec.bold)), QString::number(int(spec.italic)), QString::number(int(spec.underline)),
             QString::number(int(spec.strikethru)));
}

FontSpec FontSubstitution::specFromText(const QString &text, const FontSpec &fallback)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 6 || parts[0].trimmed().isEmpty())
        return fallback;
    FontSpec f;
    f.name = parts[0].trimmed();
    bool ok = false;
    const double size = parts[1].toDouble(&ok);
    f.size = ok && size > 0 && size < 200 ? size : fallback.size;
    f.bold = parts[2] == QLatin1String("1");
    f.italic = parts[3] == QLatin1String("1");
    f.underline = parts[4] == QLatin1String("1");
    f.strikethru = parts[5] == QLatin1String("1");
    return f;
}
