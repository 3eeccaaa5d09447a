#pragma once

// The one-value judgement dialog: the user types a price, an earnings
// figure, a ratio or a percentage, with a Reset button that puts back a
// value the caller supplies. The analysis page and the portfolio guide
// report open one for each value they ask for.
//
// The result is the number shown in the box (35 for 0.35 shown as "35.0%"), read as ParseNumber reads it
// (digits, the first "." and the first "-"; the prefix and letters are
// dropped). A box the user did not edit since it was filled gives back the
// very value it was filled with, not the value read back from its rounded
// text: OK on an untouched 12.346 shown as "12.35" returns 12.346 and
// reports no change. Cancel, Esc and the close box return the starting
// value and report no change.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace mdlJudgment {

// The key rule of the judgement boxes: whether the typed character may
// enter a box holding text (with or without a selection). Backspace and
// every character other than "$", "." and "-" pass; those three are
// refused when the text already holds one and nothing is selected, and "-"
// always when negatives are not allowed.
bool KeyAccepted(QChar key, const QString &text, bool hasSelection, bool blnAllowNegative);

// The text a box shows for a value: prefix and the value in the format
// ("$", 12.5, "##0.00" gives "$12.50").
QString ValueText(const QString &strPrefix, float value, const QString &strFormat);

// Whether OK may confirm a box's text: its number is above 0, or below 0
// while negatives are allowed.
bool ValueAccepted(const QString &text, bool blnAllowNegative);

} // namespace mdlJudgment

class JudgmentDialog : public QDialog
{
    Q_OBJECT

public:
    explicit JudgmentDialog(QWidget *parent = nullptr);
    ~JudgmentDialog() override;

    // Fills the box with the prefix and the starting value, shows the
    // dialog modally and returns the value chosen; blnChanged tells whether
    // it differs from sngValue.
    float sngJudgment(const QString &strCaption, float sngValue, float sngReset, const QString &strPrefix,
                      const QString &strFormat, bool blnAllowNegative, bool &blnChanged);

    // For tests and callers that fill the dialog without showing it.
    void prepare(const QString &strCaption, float sngValue, float sngReset, const QString &strPrefix,
                 const QString &strFormat, bool blnAllowNegative);
    float result() const { return m_result; }
    QLineEdit *valueBox() const { return m_value; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *resetButton() const { return m_reset; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A percentage format shows 0.35 as "35.0%": the number read back is the
    // one shown, 35.
    float displayScale() const { return m_format.contains(u'%') ? 100.0f : 1.0f; }
    void fill(float value);
    void textChanged(const QString &text);
    void confirm();

    QLineEdit *m_value = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    float m_start = 0;
    float m_resetValue = 0;
    float m_result = 0;
    float m_filledValue = 0;
    QString m_filledText;
    QString m_prefix;
    QString m_format;
    bool m_allowNegative = false;
};
