#pragma once

// frmNotes: the window in which the user reads and edits a company's notes.
// It opens where and as large as it was last closed (dialog kind 34), never
// smaller than 4000 by 4000 twips, and closes only through its buttons (OK,
// Cancel, or Escape for Cancel). F1 and Help open help topic 24600.

#include <QDialog>
#include <QString>

#include <functional>

class QPlainTextEdit;
class QPushButton;
class ZRDRegistry;

class frmNotes : public QDialog
{
    Q_OBJECT

public:
    static constexpr qint32 placementKey = 34;
    // The notes' own help (24600 is the help of review worksheet B).
    static constexpr int helpTopic = 16190;
    static constexpr int minimumTwips = 4000;

    explicit frmNotes(QWidget *owner = nullptr);

    void setHelpHandler(std::function<void(int topic)> handler) { m_help = std::move(handler); }

    // Shows the window modally with the caption and the notes. True after
    // OK: notes then holds the edited text, its line breaks as CR LF, and
    // blnChanged tells whether it differs from the text given (letter case
    // counts); notes the user did not edit stay as given, whatever their
    // line ends, and count as unchanged. After Cancel notes is unchanged and
    // blnChanged false. The place and size are stored on every close.
    bool EditNotes(const QString &strCompanyName, QString &strNotes, bool &blnChanged, ZRDRegistry *objRegistry);

    QPlainTextEdit *textBox() const { return m_text; }

protected:
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    std::function<void(int)> m_help;
};
