#pragma once

// The update run's window (FrmUpdate): a status line, a download bar with
// its text, a box of notes that collects the important lines, an animated
// arrow while the run works, and Cancel. frmPrompt asks an OK/Cancel
// question; clsCollector carries the question and the answer.

#include <QDialog>
#include <QHash>
#include <QString>
#include <QVariant>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// A set of key -> value pairs whose keys are found without regard to case.
class clsCollector
{
public:
    // False when the key is already held (nothing changes).
    bool Add(const QVariant &item, const QString &index);
    void Remove(const QString &index);
    // The value; an invalid QVariant (Null) when the key is not held.
    QVariant item(const QString &index) const;
    // Adds the pair, or replaces the value of a key already held.
    void setItem(const QString &index, const QVariant &value);
    int Count() const { return int(m_items.size()); }
    bool keyIsMissing(const QString &index) const;

private:
    QHash<QString, QVariant> m_items;
};

// The progress text for count of total: "3 of 10  (30%)"; the ratio is a
// whole percentage without leading zeros, so a ratio under half a percent
// shows a bare "%". Empty when total is 0 or less.
QString UpdateProgressText(qint64 count, qint64 total, const QString &itemName = QString());
// The done part's width for count of total inside an outline of the given
// width, never wider than the outline.
int UpdateProgressWidth(qint64 count, qint64 total, int outlineWidth);

class FrmUpdate : public QDialog
{
    Q_OBJECT

public:
    explicit FrmUpdate(QWidget *parent = nullptr);
    ~FrmUpdate() override;

    void setProgress(const QString &text);
    void setItemNum(qint64 count);
    void initProgress(qint64 size);
    // Shows the count so far; iCancel becomes true once Cancel was clicked.
    void incrementProgress(qint64 count, bool &iCancel);
    void terminateProgress();
    // The text becomes the status line; with displayInNotes it is also
    // added to the notes box.
    void UpdateStatusProcess(const QString &text, bool displayInNotes);
    void setCancelEnabled(bool enabled);

    // For tests and the run.
    bool cancelClicked() const { return m_cancelled; }
    QString statusText() const;
    QString progressText() const;
    QString notesText() const;
    bool progressShown() const;
    int donePartWidth() const;
    int outlineWidth() const;
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void ClickedCancel(bool CanceledUpdate);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void clickCancel();
    void tickArrow();

    QLabel *m_status = nullptr;
    QFrame *m_total = nullptr;
    QFrame *m_done = nullptr;
    QLabel *m_progress = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QLabel *m_arrow = nullptr;
    QPushButton *m_cancel = nullptr;
    QTimer *m_arrowTimer = nullptr;
    qint64 m_size = 0;
    qint64 m_count = 0;
    QString m_itemName;
    bool m_cancelled = false;
    int m_arrowFullWidth = 0;
};

// The OK/Cancel question: shows strpass's "prompt" and stores "result"
// (true for OK, false for Cancel) before it closes.
class frmPrompt : public QDialog
{
    Q_OBJECT

public:
    explicit frmPrompt(clsCollector &strpass, QWidget *parent = nullptr);
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancelButton; }

private:
    clsCollector &m_collector;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
