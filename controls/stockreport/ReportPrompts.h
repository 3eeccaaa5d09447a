#pragma once

// Asking the user for one answer of the report. The prompts work through a
// prompter, so that the report's commands run the same with the real modal
// dialogs and with a scripted prompter in tests.
//
// Every prompt ends on Cancel or when its window is closed: it then returns
// std::nullopt, and the caller stores nothing.

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QVariant>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The dialogs the report asks through.
class IReportPrompter
{
public:
    virtual ~IReportPrompter();
    // The one-line answer dialog: title (every "&" removed), the text shown
    // first, numeric typing rules, whether an empty answer may be confirmed,
    // the longest text (0: no limit). The text as typed after OK; nullopt
    // after Cancel or close.
    virtual std::optional<QString> strJudgment(const QString &strCaption, const QString &strValue, bool blnNum,
                                               bool blnAllowNull, int nMaxLength) = 0;
    // The free-text explanation dialog; each CR LF of the answer is turned
    // into one blank. nullopt after Cancel or close.
    virtual std::optional<QString> strExplanation(const QString &strOldValue, const QString &strCaption) = 0;
    // Tells the user an answer was refused (before the dialog shows again).
    virtual void beep() = 0;
};

// The real prompter: the modal answer and explanation dialogs over the
// given parent window, and the desktop's beep.
class DialogPrompter : public IReportPrompter
{
public:
    explicit DialogPrompter(QWidget *parent = nullptr) : m_parent(parent) {}
    std::optional<QString> strJudgment(const QString &strCaption, const QString &strValue, bool blnNum,
                                       bool blnAllowNull, int nMaxLength) override;
    std::optional<QString> strExplanation(const QString &strOldValue, const QString &strCaption) override;
    void beep() override;

private:
    QWidget *m_parent;
};

// A percentage answer; value is a fraction (0.125) shown times 100 in the
// format. An empty answer is 0; a number from -999.9 to 999.9 gives that
// number / 100; a number outside that range beeps and asks again; text that
// is no number keeps the value. nullopt when cancelled.
std::optional<float> PromptPercent(IReportPrompter &prompter, const QString &strCaption, float sngValue,
                                   const QString &strFormat);

// A date answer, shown in the format (a value that is no valid date shows
// today). An empty answer gives a null QDateTime (the date is cleared); a
// text that is no date, or a date outside 2 Jan 1900 .. 30 Nov 2999, beeps
// and asks again. nullopt when cancelled.
std::optional<QDateTime> PromptDate(IReportPrompter &prompter, const QString &strCaption, const QVariant &vntValue,
                                    const QString &strFormat);

// A number answer: the typed text itself when it reads as a number ("12.50"
// stays that text), else (an empty answer too) the value unchanged.
// nullopt when cancelled.
std::optional<QVariant> PromptNumber(IReportPrompter &prompter, const QString &strCaption, const QVariant &vntValue,
                                     const QString &strFormat);

// A text answer up to nMaxLength characters (every "&" removed from the
// caption). nullopt when cancelled.
std::optional<QString> PromptText(IReportPrompter &prompter, const QString &strCaption, const QString &strValue,
                                  int nMaxLength);

// The one-line answer dialog ("New Value"). Numeric mode lets through
// digits, one "." and one "-" only; without empty-allowed mode OK needs a
// number above 0.
class Dialog : public QDialog
{
    Q_OBJECT
public:
    explicit Dialog(QWidget *parent = nullptr);
    // Shows the dialog modally; the text after OK, nullopt after Cancel or
    // close.
    std::optional<QString> strJudgment(const QString &strCaption, const QString &strValue, bool blnNum,
                                       bool blnAllowNull, int nMaxLength);

    QLineEdit *txtValue() const { return m_txtValue; }
    QPushButton *cmdOK() const { return m_cmdOK; }
    QPushButton *cmdCancel() const { return m_cmdCancel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateOk();

    QLineEdit *m_txtValue;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;
    QLabel *m_label;
    bool m_blnNum = false;
    bool m_blnAllowNull = true;
};
