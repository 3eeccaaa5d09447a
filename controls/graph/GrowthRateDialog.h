#pragma once

// The small modal dialog in which the user types the estimated sales and
// EPS growth rates in percent, or takes back the default method's rate.
// It only edits two texts; the graph applies what it hands back.
// Index 0 is EPS and index 1 sales throughout.

#include <QDialog>
#include <QString>

#include <array>

class QLineEdit;
class QPushButton;

class GrowthRateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit GrowthRateDialog(QWidget *parent = nullptr);

    // Fills the dialog; item 5 (the sales estimate) puts the focus on the
    // sales field, anything else on the EPS field.
    void prepare(const QString &strEPSValue, const QString &strEPSReset, const QString &strRevValue,
                 const QString &strRevReset, int intItem);
    // prepare, show modally, hand back the two texts; 1 for OK, 2 for any
    // other way of closing.
    int enumJudgment(const QString &strEPSValue, const QString &strEPSReset, const QString &strRevValue,
                     const QString &strRevReset, QString &strEPSJudgment, QString &strRevJudgment,
                     int intItem);

    bool EPSReset = false;
    bool REVReset = false;
    bool EPSStartPoint = false;
    int result() const { return m_result; }
    QString text(int index) const;
    QLineEdit *field(int index) const { return m_fields[index]; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *resetButton(int index) const { return m_reset[index]; }

    // Whether a typed character is taken: digits (one after the point),
    // one point, a minus sign only in front. selectionLength > 0 means the
    // key replaces a selection starting at caret.
    static bool acceptsKey(const QString &text, int caret, int selectionLength, QChar key);

    void reject() override; // Cancel, Esc and the close box

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void onTextChanged(int index);
    void onReset(int index);

    std::array<QLineEdit *, 2> m_fields{};
    std::array<QPushButton *, 2> m_reset{};
    std::array<QString, 2> m_openingText;
    std::array<QString, 2> m_resetText;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    int m_result = 2;
    bool m_adjusting = false;
};
