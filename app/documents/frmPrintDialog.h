#pragma once

// frmPrintDialog: File > Print Report Selections. The user ticks several
// printed forms of the current company and prints them in one run, each as
// many times as the printer dialog's copies. A form whose view is not part
// of the program is shown disabled and cannot be ticked. The ticks and the
// window's place are kept (dialog kind 19).

#include <QDialog>
#include <QString>
#include <QVector>

#include <memory>

class DocumentCommandHost;
class Localizer;
class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;
class clsProgressMeter;

class frmPrintDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr qint32 placementKey = 19;
    static constexpr int helpTopic = 16150;

    // The nine forms in list order: text and view kind.
    struct Entry {
        QString text;
        int viewKind;
    };
    static QVector<Entry> entries(const Localizer *localizer);

    frmPrintDialog(DocumentCommandHost &host, std::shared_ptr<Localizer> localizer, QWidget *owner = nullptr);
    ~frmPrintDialog() override;

    // Fills the list, restores the ticks and the place, shows the window
    // modally and prints on printer when the user asks for it. printer
    // stays the one to use for the next run.
    void Me_Load(QPrinter &printer);

    // Fills the list and restores the stored ticks (without showing).
    void prepare(QPrinter &printer);
    // The ticked forms' view kinds joined by "|", in list order.
    QString GetSelectedReports() const;
    void AdjustButtons();
    void ShowCurrentPrinter();
    // The print run (cmdPrint); the window hides at its end.
    void PrintSelected();
    // Ticks every enabled entry, or unticks all when all are ticked.
    void SelectOrClearAll();

    QListWidget *list() const { return m_list; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *selectButton() const { return m_select; }
    QLabel *printerLabel() const { return m_printerLabel; }
    // The progress values of the last run (tests).
    const QVector<int> &progressValues() const { return m_progress; }

protected:
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QString text(int id, const QString &fallback) const;
    void storePlace();

    DocumentCommandHost &m_host;
    std::shared_ptr<Localizer> m_localizer;
    QPrinter *m_printer = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_select = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_printerLabel = nullptr;
    QVector<int> m_progress;
    bool m_placed = false;
};
