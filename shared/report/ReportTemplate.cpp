// The template renderer of the report drawing state: running text with "~"
// mark-up for styles, fonts, colour, line breaks, embedded values and check
// boxes, wrapped at the right margin.

#include "ReportDrawState.h"

#include "ReportTemplateWord.h"
#include "TwipsSurface.h"
#include "mdlKDFMiscCheckMark.h"

#include <algorithm>
#include <cmath>

namespace {

bool checkedValue(const ReportValue &v)
{
    switch (v.kind) {
    case ReportValue::Kind::Number: return v.number != 0;
    case ReportValue::Kind::Text:
        return !v.text.isEmpty() && v.text.compare(QStringLiteral("False"), Qt::CaseInsensitive) != 0
               && v.text != QStringLiteral("0");
    case ReportValue::Kind::Date: return v.date.isValid();
    case ReportValue::Kind::Empty: return false;
    }
    return false;
}

} // namespace

void ReportDrawState::PrintResourceSection(const QString &sItem, float sngLeft, float sngTop, bool blnEnabled)
{
    if (!surface)
        return;
    TwipsSurface &s = *surface;
    const FontSpec entryFont = s.font();
    const double rightLimit = s.ScaleWidth() - 1.5 * TabWidth;
    const double baseSize = entryFont.size;
    const double available = rightLimit - sngLeft;

    s.setCurrentX(sngLeft);
    s.setCurrentY(sngTop);
    s.setFontBold(false);
    s.setFontItalic(false);
    s.setFontUnderline(false);
    s.setFontStrikethru(false);

    if (!sItem.contains(QLatin1Char('~')) && s.TextWidth(sItem) < available) {
        s.Print(sItem, true);
        s.setFont(entryFont);
        return;
    }

    QString lineText;
    bool strike = false;
    bool readOnly = false;
    int lastId = 0;
    double baseline = 0;
    const int spaced = m_settings.rendererSpacedItem;

    auto styleOn = [&] {
        s.setFontSize(0.975 * baseSize);
        if (baseline <= 0) {
            const double d = 0.05 * s.TextHeight(QStringLiteral("A"));
            baseline += d;
            s.setCurrentY(s.CurrentY() + d);
        }
    };
    auto styleOff = [&] {
        s.setFontSize(baseSize);
        if (baseline > 0) {
            const double d = 0.05 * s.TextHeight(QStringLiteral("A"));
            baseline -= d;
            s.setCurrentY(s.CurrentY() - d);
        }
    };

    using Tag = ReportTemplateWord::Tag;
    const QStringList words = sItem.split(QLatin1Char(' '));
    for (const QString &input : words) {
        const ReportTemplateWord parsed = ReportTemplateWord::parse(input);
        QString word = parsed.text;
        bool isValue = false;
        bool isCheck = false;
        bool skipped = false;
        switch (parsed.tag) {
        case Tag::Plain:
        case Tag::Unknown: break;
        case Tag::Value:
            lastId = int(std::clamp(*parsed.number, -1.0e6, 1.0e6));
            word = value(lastId).toText();
            isValue = true;
            skipped = word.isEmpty() && strike;
            break;
        case Tag::Bold:
            styleOn();
            s.setFontBold(true);
            break;
        case Tag::Italic:
            styleOn();
            s.setFontItalic(true);
            break;
        case Tag::Underline:
            styleOn();
            s.setFontUnderline(true);
            break;
        case Tag::Strike:
            styleOn();
            s.setFontStrikethru(true);
            strike = true;
            break;
        case Tag::Title: {
            FontSpec title = TitleFont;
            title.bold = true;
            s.setFont(title);
            break;
        }
        case Tag::ReadOnly: readOnly = true; break;
        case Tag::FontScale:
            if (parsed.number)
                s.setFontSize(ReportTemplateWord::clampedScale(*parsed.number) * baseSize);
            break;
        case Tag::Check:
            if (parsed.number) {
                lastId = int(std::clamp(*parsed.number, -1.0e6, 1.0e6));
                word = checkedValue(value(lastId)) ? QStringLiteral("-1") : QStringLiteral("0");
                s.setFontBold(true);
                readOnly = false;
                isCheck = true;
            }
            break;
        case Tag::DataColour:
            if (parsed.number)
                s.setForeColor(GetColor(idDataColor, blnEnabled));
            skipped = true;
            break;
        case Tag::LineBreak:
            s.Print(QString(), true);
            s.setCurrentX(sngLeft);
            lineText.clear();
            break;
        case Tag::EndReadOnly: readOnly = false; break;
        case Tag::EndTitle: s.setFont(entryFont); break;
        case Tag::EndBold:
            s.setFontBold(false);
            styleOff();
            break;
        case Tag::EndItalic:
            s.setFontItalic(false);
            styleOff();
            break;
        case Tag::EndUnderline:
            s.setFontUnderline(false);
            styleOff();
            break;
        case Tag::EndStrike:
            s.setFontStrikethru(false);
            strike = false;
            styleOff();
            break;
        case Tag::EndFontScale: styleOff(); break;
        }
        if (skipped)
            continue;

        if (word.isEmpty())
            word = QStringLiteral("   ");
        const QString trial = lineText + (lineText.isEmpty() ? QString() : QStringLiteral("   ")) + word;
        const bool blank = word.trimmed().isEmpty();
        if (s.TextWidth(trial) > available) {
            s.Print(QString(), true);
            s.setCurrentX(sngLeft);
            lineText.clear();
        } else if (!lineText.isEmpty() && !blank) {
            if (strike) {
                s.setFontStrikethru(false);
                s.Print(QStringLiteral(" "), false);
                s.setFontStrikethru(true);
            } else if (lastId != spaced || value(spaced).isEmpty()) {
                s.Print(QStringLiteral(" "), false);
            }
        }
        lineText += (lineText.isEmpty() ? QString() : QStringLiteral(" ")) + word;

        if (isValue) {
            const double y0 = s.CurrentY();
            QString prefix, suffix;
            if (!strike) {
                prefix = lastId == spaced ? QString() : QStringLiteral(" ");
                suffix = QStringLiteral(" ");
            }
            const int align = lastId == spaced ? 2 : 1;
            PrintSection(lastId, prefix, suffix, QStringLiteral("   "), word, float(s.CurrentX()), float(s.CurrentY()),
                         float(s.TextWidth(word + QStringLiteral("  "))), float(0.8 * s.TextHeight(word)), align,
                         readOnly, blnEnabled, strike);
            if (IsDataCircled(lastId) && blnShowCircles) {
                const double x = s.CurrentX();
                DrawCircle(lastId, blnEnabled);
                s.setCurrentX(x);
            }
            s.setCurrentY(y0);
        } else if (isCheck) {
            const double x0 = s.CurrentX(), y0 = s.CurrentY();
            s.Print(QString(), true);
            const double boxWidth = s.TextWidth(QStringLiteral("AA"));
            const double boxHeight = s.TextHeight(QStringLiteral("A"));
            const double y = s.CurrentY();
            if (!blnPrinter)
                s.Line(x0, y - boxHeight, x0 + boxWidth, y, GetColor(idEditBoxColor, blnEnabled), LineBox::BoxFilled);
            s.Line(x0, y, x0 + boxWidth, y);
            const bool ticked = word == QLatin1String("-1");
            if (ticked)
                mdlKDFMisc::DrawCheckMark(float(x0), float(y0), float(boxWidth), float(boxHeight), s, 2,
                                          GetColor(idDataColor, blnEnabled), blnPrinter ? 12 : 3);
            SaveClickObject(float(x0), float(y0), float(boxWidth), float(boxHeight),
                            ReportValue::fromNumber(ticked ? -1 : 0), lastId, readOnly);
            if (IsDataCircled(lastId) && blnShowCircles)
                DrawCircle(lastId, blnEnabled);
            s.setCurrentY(y0);
            s.setCurrentX(x0 + s.TextWidth(QStringLiteral("AAA")));
        } else if (!blank) {
            s.Print(word, false);
        }
    }

    s.Print(QString(), true);
    if (s.FontBold() || s.FontItalic() || s.FontUnderline() || s.FontStrikethru()) {
        s.setFontSize(baseSize);
        if (baseline > 0)
            s.setCurrentY(s.CurrentY() - baseline);
    }
    s.setFont(entryFont);
}
