#pragma once

// The free-text explanation dialog of the report pages: several lines in,
// one line out. OK returns the text with each CR LF turned into one blank;
// Cancel returns nothing, so the caller keeps what it had. Closing the
// window from its frame cancels, or confirms as OK does where the caller
// says so (the check list keeps what was typed). "Clear" empties the box
// and keeps the window open.

#include <QDialog>
#include <QString>

#include <optional>

class QPlainTextEdit;
class QPushButton;

class Explanation : public QDialog
{
    Q_OBJECT
public:
    explicit Explanation(QWidget *parent = nullptr);

    // The most characters the box takes from the keyboard or a paste (a
    // line break counts one). An old text given longer stays as it is.
    static constexpr int MaxLength = 255;

    // What closing the window from its frame (close box, system menu) does.
    enum class CloseBox { Cancels, Confirms };
    void setCloseBox(CloseBox action) { m_closeBox = action; }
    CloseBox closeBox() const { return m_closeBox; }

    // Shows the dialog modally with the old text (title: the caption with
    // every "&" removed). The joined text after OK (and after a close that
    // confirms); nullopt after Cancel or a close that cancels.
    std::optional<QString> askExplanation(const QString &strOldValue, const QString &strCaption);
    // The same, giving strOldValue back where askExplanation gives nothing.
    QString strExplanation(const QString &strOldValue, const QString &strCaption);

    QPlainTextEdit *txtValue() const { return m_txtValue; }
    QPushButton *cmdReset() const { return m_cmdReset; }
    QPushButton *cmdOK() const { return m_cmdOK; }
    QPushButton *cmdCancel() const { return m_cmdCancel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void keepWithinMaxLength();

    CloseBox m_closeBox = CloseBox::Cancels;
    bool m_loading = false;
    int m_editStart = 0, m_editEnd = -1; // the last edit's added text; m_editEnd -1 none
    QPlainTextEdit *m_txtValue;
    QPushButton *m_cmdReset;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdCancel;
};

// The look of the small answer dialogs: text boxes white with blue text,
// every other control and the window in the button face colour with black
// text.
void applyAnswerDialogLook(QWidget *dialog);
