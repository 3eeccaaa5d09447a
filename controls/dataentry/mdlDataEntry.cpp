// Field texts, captions, lists, fraction prices, array shifts and the
// values the data-entry page derives.

#include "mdlDataEntry.h"

#include "DataEntryWidgets.h"

#include "DataEntryLocalizer.h"
#include "mdlKDFMiscNumbers.h"
#include "SafeDivide.h"
#include "mdlKDFMisc.h"
#include "VB.h"
#include "zrdValue.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <cmath>

namespace mdlDataEntry {

// ---------------------------------------------------------------------------
// Field text and Tag

QString fieldText(const QWidget *field)
{
    return DataEntryWidgets::fieldText(field);
}

void setFieldText(QWidget *field, const QString &text)
{
    // A field the user is not typing in shows the start of a long text
    // (a company's name), not its end.
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        // Clearing and loading set every field; one that already shows the
        // text, with no edits to undo, is spared the work of a new text.
        if (edit->text() != text || edit->isUndoAvailable())
            edit->setText(text);
        if (!edit->hasFocus())
            edit->setCursorPosition(0);
    } else if (auto *combo = qobject_cast<QComboBox *>(field)) {
        // An editable combo box takes any text here. One that cannot be edited only selects a
        // matching entry and keeps its selection when no entry matches.
        combo->setCurrentText(text);
        if (combo->lineEdit() && !combo->lineEdit()->hasFocus())
            combo->lineEdit()->setCursorPosition(0);
    }
    else if (auto *label = qobject_cast<QLabel *>(field))
        label->setText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        plain->setPlainText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(field))
        button->setText(text);
}

QString fieldTag(const QObject *field)
{
    // Tags are kept for widgets, so an object that is no QWidget reaches the helper as a null
    // pointer.
    return DataEntryWidgets::shownText(qobject_cast<const QWidget *>(field));
}

void setFieldTag(QObject *field, const QString &tag)
{
    DataEntryWidgets::rememberShownText(qobject_cast<QWidget *>(field), tag);
}

void setTextAndTag(QWidget *field, const QString &text)
{
    // The text goes in first, so a handler of the field's change signal, which runs inside this
    // call, still sees the old Tag.
    setFieldText(field, text);
    setFieldTag(field, text);
}

void SelectAllTextBox(QLineEdit *textBox)
{
    if (textBox)
        textBox->setSelection(0, int(textBox->text().size()));
}

// ---------------------------------------------------------------------------
// Captions and lists

QString QuarterRowCaption(int q, int year, const QDateTime &date, const DataEntryLocalizer *strings)
{
    QString name;
    // For q = 3 the name is text 425. Without a valid quarter or a localizer the name stays empty
    // and the caption starts with the blank: " 2005 (Sep 2005)".
    if (q >= 1 && q <= 4 && strings)
        name = strings->text(422 + q);
    return name + u' ' + QString::number(year) + QStringLiteral(" (")
        + vb::formatDate(date, QStringLiteral("mmm yyyy")) + u')';
}

QString ReplaceCaptionTail(const QString &caption, const QString &oldTail, const QString &newTail)
{
    // Everything from oldTail on is dropped, including text after it. With oldTail "(2004)" and
    // newTail "(2005)", "EPS (2004)" is cut to "EPS " and becomes "EPS (2005)". When oldTail does
    // not occur, the whole caption stays and newTail is added behind it.
    QString head = caption;
    if (!oldTail.isEmpty()) {
        const qsizetype p = caption.indexOf(oldTail, 0, Qt::CaseSensitive);
        if (p >= 0)
            head = caption.left(p);
    }
    return head.trimmed() + u' ' + newTail;
}

void FillComboFromArray(const QStringList &list, QComboBox *combo)
{
    if (!combo)
        return;
    combo->clear();
    // Qt applies the insert policy only to entries the user types, not to addItems, so the sorting
    // has to happen here, on a copy.
    if (combo->insertPolicy() == QComboBox::InsertAlphabetically) {
        QStringList sorted = list;
        sorted.sort(Qt::CaseInsensitive);
        combo->addItems(sorted);
        return;
    }
    combo->addItems(list);
}

bool FillComboFromList(const QVariant &list, QComboBox *combo)
{
    const int type = list.typeId();
    // The type is checked before anything is touched: toList() gives an empty list for other
    // types, which would then clear the combo box.
    if (type != QMetaType::QStringList && type != QMetaType::QVariantList)
        return false;
    QStringList items;
    for (const QVariant &element : list.toList())
        items.append(element.toString());
    FillComboFromArray(items, combo);
    // A null combo box gives false even for a proper list, since nothing was filled.
    return combo != nullptr;
}

// ---------------------------------------------------------------------------
// Values in fields

QString FieldValueText(double value, const QString &format, bool showNegatives, double factor)
{
    // NaN compares unequal to 0, so without this test it would be formatted when showNegatives is
    // set.
    if (!std::isfinite(value) || !std::isfinite(factor))
        return QString();
    // The test looks at the value before scaling, so the sign of the factor has no say in whether
    // something is shown.
    const bool shown = showNegatives ? value != 0 : value > 0;
    return shown ? vb::format(factor * value, format) : QString();
}

QVector<std::optional<QString>> ArrayRowTexts(bool yearlyOrder, const QString &format,
                                              const QVector<double> &values, int fieldCount,
                                              bool showNegatives, double factor, int offset)
{
    // Entries start as std::nullopt, meaning that no value belongs to the field. An empty string
    // means something else: there is a value, but it is one that is not shown, such as 0.
    // ShowArrayInRow enables fields by this difference.
    QVector<std::optional<QString>> texts(qMax(0, fieldCount));
    const int upper = fieldCount - 1;
    // The offset plays no part in yearly order. With five fields and three values, values 0, 1 and
    // 2 go to rows 4, 3 and 2, and rows 0 and 1 get no entry.
    if (yearlyOrder) {
        // Index 0, the last fiscal year, sits in the bottom row.
        for (int i = 0; i < values.size() && i <= upper; ++i)
            texts[upper - i] = FieldValueText(values[i], format, showNegatives, factor);
    } else {
        for (int r = 0; r < fieldCount; ++r) {
            // The sum is made in 64 bits so that a large offset cannot overflow. With offset 2 and
            // six values, row 0 shows value 2, row 3 shows value 5, and row 4 has none.
            const qint64 j = qint64(r) + offset;
            if (j >= 0 && j < values.size())
                texts[r] = FieldValueText(values[int(j)], format, showNegatives, factor);
        }
    }
    return texts;
}

void ShowArrayInRow(bool yearlyOrder, const QString &format, const QVector<double> &values,
                    const QVector<QLineEdit *> &fields, bool showNegatives, float factor, int offset)
{
    const auto texts = ArrayRowTexts(yearlyOrder, format, values, int(fields.size()), showNegatives, factor, offset);
    for (int r = 0; r < fields.size(); ++r) {
        QLineEdit *field = fields[r];
        if (!field)
            continue;
        // A field without a value loses its Tag too, so that no stale Tag
        // from an earlier company makes leaving it look like an edit.
        setTextAndTag(field, texts[r].value_or(QString()));
        // A quarter whose value is 0 looks empty but stays enabled, so a number can be typed
        // there. Yearly order leaves the enabled state alone.
        if (!yearlyOrder)
            field->setEnabled(texts[r].has_value());
    }
}

QString ValueFieldText(float value, const QString &format, bool showNegatives)
{
    if (!std::isfinite(value))
        return QString();
    // The value remains a float up to the formatter, because 0.1f widened to double is
    // 0.10000000149 and could show those extra digits.
    const bool shown = showNegatives ? value != 0 : value > 0;
    return shown ? vb::formatSingle(value, format) : QString();
}

void ShowValueInField(float value, const QString &format, QLineEdit *field, bool showNegatives)
{
    if (field)
        setTextAndTag(field, ValueFieldText(value, format, showNegatives));
}

QString ConvertFractionText(bool toDecimal, const QString &text)
{
    QString t = text;
    // A trailing sign is brought to the front as well: "5-" becomes "-5" before the price is
    // converted.
    if (t.contains(u'-')) {
        ::mdlKDFMisc::ReplaceString(t, QStringLiteral("-"), QString());
        t.prepend(u'-');
    }
    if (t.isEmpty())
        return t;
    const QString converted = toDecimal ? ::mdlKDFMisc::FractionTextToDecimal(t)
                                        : ::mdlKDFMisc::FormatFractionPrice(t, false);
    // A text that is no price ("12 a/4") stays as typed, so that the
    // write-back refuses it instead of storing an empty field as 0.
    if (converted.isEmpty() && toDecimal)
        return t;
    return converted;
}

void ConvertFractionField(bool toDecimal, QLineEdit *field, bool alsoTag)
{
    if (!field)
        return;
    field->setText(ConvertFractionText(toDecimal, field->text()));
    // The Tag is converted from its own text, not copied from the field, so an open edit survives:
    // Text "13" over Tag "12 3/4" becomes "13" over "12.75".
    if (alsoTag)
        setFieldTag(field, ConvertFractionText(toDecimal, fieldTag(field)));
}

std::optional<double> FieldTextToNumber(const QString &text, bool allowFraction)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    double scale = 1.0;
    // The percent sign goes before the minus sign is looked for. "-12.5 %" is read as 12.5,
    // negative, scale 0.01, and gives -0.125.
    if (t.endsWith(u'%')) {
        t.chop(1);
        t = t.trimmed();
        scale = 0.01;
    }
    bool negative = false;
    if (t.contains(u'-')) {
        // The minus sign may stand anywhere; it is moved to the front.
        t.remove(u'-');
        t = t.trimmed();
        negative = true;
    }
    // A lone "-" or "%" ends up here and is refused, unlike an empty field, which counts as 0.
    if (t.isEmpty())
        return std::nullopt;

    std::optional<double> value;
    if (t.contains(u'/')) {
        if (!allowFraction)
            return std::nullopt;
        // The whole part is optional, but a blank must separate it from the numerator. For "3/4"
        // the first capture is empty and converts to 0. The sign was taken out above and is
        // applied to the sum, so "-12 3/4" gives -12.75, not -11.25.
        static const QRegularExpression fraction(QStringLiteral("^\\+?(?:(\\d+)\\s+)?(\\d+)/(\\d+)$"));
        const auto match = fraction.match(t);
        if (!match.hasMatch())
            return std::nullopt;
        const double denominator = match.captured(3).toDouble();
        if (denominator == 0)
            return std::nullopt;
        value = match.captured(1).toDouble() + match.captured(2).toDouble() / denominator;
    } else {
        if (t.contains(u',')) {
            // Grouping commas only where they group thousands: "1,5" is not 15.
            static const QRegularExpression grouped(QStringLiteral("^\\+?\\d{1,3}(,\\d{3})+(\\.\\d*)?$"));
            // "1,234.5" passes and becomes 1234.5. "1234,567" is refused, since at most three
            // digits may stand before the first comma.
            if (!grouped.match(t).hasMatch())
                return std::nullopt;
            t.remove(u',');
        }
        value = vb::toNumber(t);
    }
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    const double result = (negative ? -*value : *value) * scale;
    return std::isfinite(result) ? std::optional<double>(result) : std::nullopt;
}

// ---------------------------------------------------------------------------
// Arrays and derived values

void ShiftAndShowArray(int n, const QString &format, bool yearlyOrder, bool showNegatives, float factor,
                       QVector<double> &values, const QVector<QLineEdit *> &fields, int offset)
{
    // The caller's array itself is shifted, so a second call with the same n moves it again. The
    // places that become free hold 0 and show as empty fields.
    ShiftArray(n, values);
    ShowArrayInRow(yearlyOrder, format, values, fields, showNegatives, factor, offset);
}

void FillDerivedValues(const ZRDCompanyPtr &company, const zrdValue *value)
{
    if (!company)
        return;
    ZRDCompany &c = *company;

    // An existing common dividend is left alone. Otherwise the current dividend is taken over, and
    // only when both are 0 is the value object asked; its result fills both fields.
    if (c.sngCommDiv == 0) {
        if (c.sngCurDiv != 0) {
            c.sngCommDiv = c.sngCurDiv;
        } else if (value) {
            const float x = value->sngCommonDiv(company);
            c.sngCommDiv = x;
            c.sngCurDiv = x;
        }
    }

    // A fraction (0.1 for 10 %), recomputed every time.
    if (c.sngACS != 0 && c.sngCSO != 0)
        c.sngPotDilution = float(::mdlKDFMisc::SafeDivide(double(c.sngACS) - double(c.sngCSO), double(c.sngCSO)));
    else
        c.sngPotDilution = 0;

    // A result other than 0 is kept on later calls, so changed quarterly EPS count only after the
    // caller sets sngLatestQEPS back to 0. Entry 0 of vntYEPS is the last fiscal year.
    if (c.sngLatestQEPS == 0 && value)
        c.sngLatestQEPS = value->Last4QuartersEPS(c.datLatestQEnding, c.datLatestQData, c.vntQEPS,
                                                  float(vb::at(c.vntYEPS, 0)));
}

double PercentShown(float fraction)
{
    return double(fraction) * 100.0;
}

float PercentStored(const QString &shown)
{
    // The division runs in double and is rounded to float once, at the end.
    return float(vb::val(shown) / 100.0);
}

} // namespace mdlDataEntry
