#pragma once

// The check list's value dialog: one value at a time, an own answer to a
// question or an adjusted P/E. In number mode it takes only a number above
// 0 with at most two decimals, typed or pasted; OK stays disabled while the
// text holds no number other than 0, and a text that is not such a number
// is refused with a message when OK is pressed. A thousands separator in
// the value shown first ("1,250.00") reads as the whole number (1250).

#include <QDialog>
#include <QString>

#include <optional>

class QLineEdit;
class QPushButton;

class CheckListValueDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CheckListValueDialog(QWidget *parent = nullptr);

    // Shows the dialog modally with strValue; 1 after OK (strJudgment the
    // text typed), 2 otherwise (strJudgment the value shown first).
    int enumJudgment(const QString &strValue, bool blnNum, QString &strJudgment);

    // The number a number-mode text stands for: separators dropped, above 0
    // and at most two decimals; nothing otherwise ("12.5" 12.5, "1,250.00"
    // 1250, "12.505", "-5", "abc" and "0" nothing).
    static std::optional<double> NumberValue(const QString &text);
    // Whether the number-mode key filter lets the character in, for a text
    // with the caret at caret and a selection of selectedLength.
    static bool AcceptsKey(QChar key, const QString &text, int caret, int selectedLength);

    QLineEdit *txtValue() const { return m_txtValue; }
    QPushButton *cmdOK() const { return m_cmdOK; }
    QPushButton *cmdCancel() const { return m_cmdCancel; }
    // The message shown for a refused value; replaceable in tests.
    std::function<void(const QString &)> showMessage;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void textChanged(const QString &text);
    void okClicked();

    QLineEdit *m_txtValue;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;
    bool m_number = false;
    int m_result = 2;
};
