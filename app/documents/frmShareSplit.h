#pragma once

// frmShareSplit: the small window of Options > Issue Share Split. The user
// enters how many old shares became how many new ones; both entries take
// whole numbers, decimals and fractions ("1 1/2"). OK is enabled only for
// two positive, different numbers and asks for a confirmation.

#include <QDialog>
#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;

class frmShareSplit : public QDialog
{
    Q_OBJECT

public:
    static constexpr int helpTopic = 16270;

    explicit frmShareSplit(QWidget *owner = nullptr);

    // The question asked before the split; "<@1>" receives "new for old".
    void setConfirmationTemplate(const QString &text) { m_template = text; }
    // The confirmation's message box (Yes/No); unset: a real one.
    void setAsk(std::function<int(const QString &text)> ask) { m_ask = std::move(ask); }
    void setHelpHandler(std::function<void(int)> handler) { m_help = std::move(handler); }

    // Shows the window modally; the factor old / new after a confirmed OK,
    // 0 after Cancel, Escape or the close box.
    float GetShareSplit();

    // An entry as a number: "2" -> 2, "1.5" -> 1.5, "1 1/2" -> 1.5, "" or
    // "abc" -> 0.
    static float entryValue(const QString &text);
    // Whether the key may go into an entry holding text (the whole text is
    // examined, not the caret): digits, blank and Backspace always; "."
    // unless the text holds "." or "/"; "/" unless the text is empty, ends
    // in "+" or "-", or holds "/" or ".".
    static bool acceptsKey(const QString &text, QChar key);

    void UpdateOKButton();
    QLineEdit *oldEntry() const { return m_old; }
    QLineEdit *newEntry() const { return m_new; }
    QPushButton *okButton() const { return m_ok; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void confirm();

    QLineEdit *m_old = nullptr;
    QLineEdit *m_new = nullptr;
    QPushButton *m_ok = nullptr;
    QString m_template;
    bool m_confirmed = false;
    std::function<int(const QString &)> m_ask;
    std::function<void(int)> m_help;
};
