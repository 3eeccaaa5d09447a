#pragma once

// Routines of the data-entry control that turn company values into field
// texts and back and keep year-indexed data consistent when the last fiscal
// year moves. The key filters and grid walks are shared (EntryKeys.h,
// GridWalk.h).
//
// Every field keeps in its Tag the text last shown in it or accepted from
// the user; the display routines here write Text and Tag together, so a
// field whose Text differs from its Tag holds an edit not yet taken. The
// Tag is the shown text every data-entry control keeps
// (DataEntryWidgets::isEdited decides whether a field holds an edit).

#include "YearMove.h"
#include "ZRDCompany.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>

class DataEntryLocalizer;
class QComboBox;
class QLineEdit;
class QObject;
class QWidget;
class zrdValue;

namespace mdlDataEntry {

// ---------------------------------------------------------------------------
// Field text and Tag

// The text of a line edit, editable combo box, label or plain text edit;
// "" for anything else.
QString fieldText(const QWidget *field);
void setFieldText(QWidget *field, const QString &text);
// The Tag: the text last shown or accepted ("" when never set); setting it
// leaves the field's text as it is.
QString fieldTag(const QObject *field);
void setFieldTag(QObject *field, const QString &tag);
// Text and Tag together.
void setTextAndTag(QWidget *field, const QString &text);
// Selects the whole text, so that typing replaces the value.
void SelectAllTextBox(QLineEdit *textBox);

// ---------------------------------------------------------------------------
// Captions and lists

// The caption of a quarterly row: the quarter's name (texts 423-426 for q 1
// to 4, "" otherwise), " ", the fiscal year, " (", the date as "MMM YYYY"
// with English month names, ")". "Q3 2005 (Sep 2005)".
QString QuarterRowCaption(int q, int year, const QDateTime &date, const DataEntryLocalizer *strings);

// The caption cut before the first occurrence of oldTail (when oldTail is
// not empty and occurs, case-sensitive), trimmed, one blank, newTail.
QString ReplaceCaptionTail(const QString &caption, const QString &oldTail, const QString &newTail);

// Clears the combo box and adds every element in order. A sorted combo box
// (insert policy QComboBox::InsertAlphabetically) shows them sorted,
// without regard to case.
void FillComboFromArray(const QStringList &list, QComboBox *combo);
// A QStringList or QVariantList replaces the whole list (elements as text);
// any other value leaves the combo box unchanged and returns false.
bool FillComboFromList(const QVariant &list, QComboBox *combo);

// ---------------------------------------------------------------------------
// Values in fields

// factor × value in the format when value is not 0 (showNegatives) or above
// 0 (not showNegatives); "" otherwise.
QString FieldValueText(double value, const QString &format, bool showNegatives, double factor = 1.0);

// The texts a grid column shows: one entry per field (row 0 the top).
// Yearly order: field (fieldCount - 1 - i) shows value i (index 0, the last
// fiscal year, at the bottom); values without a field are skipped.
// Quarterly order: field r shows value r + offset. A field without a value
// gets no entry (std::nullopt).
QVector<std::optional<QString>> ArrayRowTexts(bool yearlyOrder, const QString &format,
                                              const QVector<double> &values, int fieldCount,
                                              bool showNegatives, double factor, int offset);

// Shows the values in a column of fields, Text and Tag together. In
// quarterly order a field with a value is enabled; a field past the end of
// the values is emptied with its Tag and disabled, so that nothing typed
// there can be lost. Null fields are skipped.
void ShowArrayInRow(bool yearlyOrder, const QString &format, const QVector<double> &values,
                    const QVector<QLineEdit *> &fields, bool showNegatives, float factor, int offset);

// The text ShowValueInField shows (single-precision formatting).
QString ValueFieldText(float value, const QString &format, bool showNegatives);
// Text and Tag := ValueFieldText. No factor is applied here.
void ShowValueInField(float value, const QString &format, QLineEdit *field, bool showNegatives);

// A price text between decimal and fraction form. A "-" anywhere is taken
// out and put in front first; an empty text stays empty. To decimal:
// "12 3/4" -> "12.75" (plain numbers stay); otherwise "12.75" -> "12 3/4".
QString ConvertFractionText(bool toDecimal, const QString &text);
// The same on a field's Text. With alsoTag the Tag is converted too, so
// that a field whose display form changed without an edit still compares
// equal to its Tag (use it when the display form is switched).
void ConvertFractionField(bool toDecimal, QLineEdit *field, bool alsoTag = false);

// A field's text read as a number in the C locale, as the write-back needs
// it: blanks around it ignored; "" is 0; a "-" anywhere is a minus sign;
// a trailing "%" divides by 100; "12 3/4" is 12.75 when allowFraction.
// Thousands separators are accepted ("1,234.5"). No value when the text is
// not a number: the caller refuses it and keeps the stored value.
std::optional<double> FieldTextToNumber(const QString &text, bool allowFraction = false);

// Fractions shown as percentages (the insider holding): the company keeps
// 0.125 for 12.5 %, as the database and the exchange files do. What a field
// shows for a stored fraction (0.125 -> 12.5), and what a shown percentage
// stores ("12.5" -> 0.125, "" -> 0).
double PercentShown(float fraction);
float PercentStored(const QString &shown);

// ---------------------------------------------------------------------------
// Arrays and derived values

// The one shift of a list by periods (YearMove::Shift): n > 0 moves every
// entry n places older, the places left become T().
template <typename T>
void ShiftArray(int n, QVector<T> &values)
{
    YearMove::Shift(values, n);
}

// ShiftArray, then ShowArrayInRow.
void ShiftAndShowArray(int n, const QString &format, bool yearlyOrder, bool showNegatives, float factor,
                       QVector<double> &values, const QVector<QLineEdit *> &fields, int offset);

// Completes the company with what the page derives when it is missing:
// common dividends (from sngCurDiv, else from the value object, which then
// sets sngCurDiv too), potential dilution (always: (sngACS - sngCSO) /
// sngCSO, 0 unless both are non-zero), and the latest four-quarter EPS
// when it is 0. Without a value object the two values it gives stay.
void FillDerivedValues(const ZRDCompanyPtr &company, const zrdValue *value);


} // namespace mdlDataEntry
