/*
 * Lets the user tick forms in a list and prints the ticked ones as one print job. The ticks live
 * only in the list items' check states: prepare fills the list and sets them from the settings,
 * GetSelectedReports turns them back into the stored text, and PrintSelected reads them for the
 * run. A user's tick reaches AdjustButtons through itemChanged, while code that changes many rows
 * blocks that signal and calls AdjustButtons once itself. prepare has to run before printing,
 * since it supplies the printer.
 */
#include "frmPrintDialog.h"

#include "DialogLook.h"
#include "DocumentCommandHost.h"
#include "Localizer.h"
#include "PrintJob.h"
#include "WaitCursor.h"
#include "ZRDRegistry.h"
#include "clsProgressMeter.h"
#include "frmOpenSavePlacement.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

// The host is held by reference and is asked for its settings again in the destructor, so it must
// outlive the window.
frmPrintDialog::frmPrintDialog(DocumentCommandHost &host, std::shared_ptr<Localizer> localizer, QWidget *owner)
    : QDialog(owner), m_host(host), m_localizer(std::move(localizer))
{
    setObjectName(QStringLiteral("frmPrintDialog"));
    mdlDialogLook::SetDialogFrame(this, mdlDialogLook::DialogFrame::Fixed);
    setWindowTitle(text(400, QStringLiteral("Print report selections")));

    auto *layout = new QGridLayout(this);
    m_title = new QLabel(text(401, QStringLiteral("Select report(s) to print")), this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstReports"));
    m_list->setMinimumSize(225, 199); // 3375 by 2985 twips
    m_title->setBuddy(m_list);
    m_printerLabel = new QLabel(this);
    m_printerLabel->setObjectName(QStringLiteral("lblPrinter"));
    m_printerLabel->setWordWrap(true);

    auto *buttons = new QVBoxLayout;
    m_print = new QPushButton(text(402, QStringLiteral("&Print")), this);
    m_print->setObjectName(QStringLiteral("cmdPrint"));
    // Enter prints, even with the focus on one of the other two buttons, because those have
    // autoDefault off.
    m_print->setDefault(true);
    m_select = new QPushButton(text(404, QStringLiteral("Select &All")), this);
    m_select->setObjectName(QStringLiteral("cmdSelect"));
    m_select->setAutoDefault(false);
    auto *close = new QPushButton(text(406, QStringLiteral("&Close")), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setAutoDefault(false);
    buttons->addWidget(m_print);
    buttons->addWidget(m_select);
    buttons->addWidget(close);
    buttons->addStretch(1);

    layout->addWidget(m_title, 0, 0);
    layout->addWidget(m_list, 1, 0);
    layout->addLayout(buttons, 1, 1);
    layout->addWidget(m_printerLabel, 2, 0, 1, 2);

    connect(m_list, &QListWidget::itemChanged, this, [this]() { AdjustButtons(); });
    connect(m_select, &QPushButton::clicked, this, [this]() { SelectOrClearAll(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_print, &QPushButton::clicked, this, [this]() { PrintSelected(); });
}

// Without prepare the list is still empty, and storing it would replace the kept ticks with none;
// m_placed guards against that.
frmPrintDialog::~frmPrintDialog()
{
    // Closing stores the ticks and the place again, as they are now.
    if (m_placed)
        storePlace();
}

QString frmPrintDialog::text(int id, const QString &fallback) const
{
    return m_localizer ? m_localizer->LoadString(id, fallback) : fallback;
}

// The order here is both the list order and the print order. The view kinds are also what the
// stored ticks consist of, so after a change of number an older stored tick is lost or lands on
// another form.
QVector<frmPrintDialog::Entry> frmPrintDialog::entries(const Localizer *localizer)
{
    auto t = [localizer](int id, const char *fallback) {
        const QString text = QString::fromLatin1(fallback);
        return localizer ? localizer->LoadString(id, text) : text;
    };
    return {
        {QStringLiteral("Varnet"), 2},          {t(409, "KDF Graph"), 3}, {t(410, "KDF Analysis"), 4},
        {QStringLiteral("KDF Report"), 5},      {t(412, "FYN Report"), 23}, {t(413, "FYN Graph"), 24},
        {t(414, "DOLM A"), 26},                 {t(415, "DOLM B"), 27},   {t(416, "DOLM Graph"), 28},
    };
}

// Keeps only the printer's address, so the printer must live as long as this window may print.
void frmPrintDialog::prepare(QPrinter &printer)
{
    m_printer = &printer;
    // These values hold when the host has no settings: nothing gets ticked, and with neither left
    // nor top above 0 the window is not moved.
    float left = 0, top = 0, width = 0, height = 0;
    QString choices;
    QString folder;
    if (ZRDRegistry *settings = m_host.settings())
        settings->GetOpenSavePos(placementKey, left, top, width, height, choices, folder);

    // Holds until the end of the method. Without it every check state set below would run
    // AdjustButtons on a half-filled list; the one call near the end replaces them all.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const Entry &entry : entries(m_localizer.get())) {
        auto *item = new QListWidgetItem(entry.text, m_list);
        item->setData(Qt::UserRole, entry.viewKind);
        // A form whose view is not part of the program cannot be printed.
        const bool present = m_host.hasView(entry.viewKind);
        // The enabled flag is the mark of a form that can be printed; the other methods test it
        // rather than ask the host again.
        item->setFlags(present ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable)
                               : Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Stored ticks; a field that is no number or names no present form
    // ticks nothing.
    for (const QString &field : choices.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        // With "2| 5|x|99" stored, 2 ticks Varnet, 5 ticks KDF Report once its blank is trimmed, x
        // fails the conversion and 99 matches no row.
        bool ok = false;
        const int kind = field.trimmed().toInt(&ok);
        if (!ok)
            continue;
        for (int row = 0; row < m_list->count(); ++row) {
            QListWidgetItem *item = m_list->item(row);
            if (item->data(Qt::UserRole).toInt() == kind && (item->flags() & Qt::ItemIsEnabled))
                item->setCheckState(Qt::Checked);
        }
    }
    // The stored place; the stored width and height are not applied.
    if (left > 0 || top > 0)
        frmOpenSavePlacement::moveClientTo(*this, left, top);
    m_placed = true;
    AdjustButtons();
    ShowCurrentPrinter();
}

void frmPrintDialog::Me_Load(QPrinter &printer)
{
    prepare(printer);
    exec();
}

// Varnet and FYN Graph ticked give "2|24", the form prepare splits again; no ticks give an empty
// text.
QString frmPrintDialog::GetSelectedReports() const
{
    QStringList codes;
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem *item = m_list->item(row);
        if (item->checkState() == Qt::Checked)
            codes << QString::number(item->data(Qt::UserRole).toInt());
    }
    return codes.join(QLatin1Char('|'));
}

// Disabled rows are left out of both counts. With seven of nine forms present, seven ticks turn
// the caption to Clear All and six turn it back to Select All.
void frmPrintDialog::AdjustButtons()
{
    int enabled = 0;
    int ticked = 0;
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem *item = m_list->item(row);
        if (!(item->flags() & Qt::ItemIsEnabled))
            continue;
        ++enabled;
        if (item->checkState() == Qt::Checked)
            ++ticked;
    }
    m_print->setEnabled(ticked > 0);
    m_select->setEnabled(enabled > 0);
    // The test for enabled rows keeps 0 ticked of 0 from passing as all ticked.
    m_select->setText(enabled > 0 && ticked == enabled ? text(405, QStringLiteral("Clear &All"))
                                                      : text(404, QStringLiteral("Select &All")));
}

// Decides over the whole list first and changes rows only afterwards, by the same rule
// AdjustButtons uses for the caption, so the button does what it says.
void frmPrintDialog::SelectOrClearAll()
{
    bool all = true;
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem *item = m_list->item(row);
        if ((item->flags() & Qt::ItemIsEnabled) && item->checkState() != Qt::Checked)
            all = false;
    }
    {
        const QSignalBlocker quiet(m_list);
        for (int row = 0; row < m_list->count(); ++row) {
            QListWidgetItem *item = m_list->item(row);
            if (item->flags() & Qt::ItemIsEnabled)
                item->setCheckState(all ? Qt::Unchecked : Qt::Checked);
        }
    }
    AdjustButtons();
}

// Shows "not selected" before prepare has supplied a printer and for a printer without a name.
void frmPrintDialog::ShowCurrentPrinter()
{
    const QString device = m_printer ? m_printer->printerName() : QString();
    m_printerLabel->setText(QStringLiteral("Current printer: ")
                            + (device.isEmpty() ? QStringLiteral("not selected") : device));
}

// The ticks travel in the argument that other windows use for column widths, and prepare reads
// them back from the same place.
void frmPrintDialog::storePlace()
{
    if (ZRDRegistry *settings = m_host.settings())
        frmOpenSavePlacement::store(*this, *settings, placementKey, GetSelectedReports(), QString(), nullptr);
}

void frmPrintDialog::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        m_host.showHelp(helpTopic);
        return;
    }
    QDialog::keyReleaseEvent(event);
}

// Stores the ticks, lets the host choose the printer, then prints row by row. The window also
// closes when no printer was chosen or nothing is ticked.
void frmPrintDialog::PrintSelected()
{
    if (!m_printer)
        return;
    m_progress.clear();
    storePlace();
    int copies = 1;
    // The label is refreshed whatever the answer, as the call may have changed the printer.
    const bool chosen = m_host.selectPrinter(*m_printer, copies);
    ShowCurrentPrinter();
    QVector<int> kinds;
    QStringList names;
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem *item = m_list->item(row);
        if (item->checkState() == Qt::Checked && (item->flags() & Qt::ItemIsEnabled)) {
            kinds << item->data(Qt::UserRole).toInt();
            names << item->text();
        }
    }
    if (chosen && !kinds.isEmpty() && copies >= 1) {
        WaitCursor busy;
        // processEvents below lets clicks through during the run; disabled, this window cannot
        // start a second run inside the first.
        setEnabled(false);
        const bool several = kinds.size() > 1;
        auto meter = std::make_shared<clsProgressMeter>();
        const QString printing = text(407, QStringLiteral("Printing"));
        meter->Show(printing, QString(), several, 0, this, several);
        QStringList failed;
        // A form enters this list with its first copy, so one that fails on its second copy stands
        // in both lists. Forms not reached after a cancel stand in neither and are not reported.
        QStringList printed;
        {
            // Every form and copy of the run goes into one document: a PDF
            // file holds them all, in list order.
            PrintJob job(*m_printer);
            for (qsizetype i = 0; i < kinds.size(); ++i) {
                // The one moment a click on the progress window's Cancel is seen.
                QCoreApplication::processEvents();
                meter->SetMessage(printing + QLatin1Char(' ') + names[i]);
                for (int copy = 0; copy < copies; ++copy) {
                    if (!m_host.printView(kinds[i], *m_printer)) {
                        failed << names[i];
                        // Gives up the remaining copies of this form only; the next form is still
                        // tried.
                        break;
                    }
                    if (copy == 0)
                        printed << names[i];
                    if (meter->Cancelled())
                        break;
                }
                // The break inside the copy loop leaves just that loop, so the cancel is tested
                // again here to end the whole run.
                if (meter->Cancelled())
                    break;
                // Multiplying before dividing keeps the whole-number division useful: three forms
                // give 33, 66 and 100.
                const int value = int(100 * (i + 1) / kinds.size());
                m_progress << value;
                meter->SetValue(value);
            }
            // The document is written when the job ends: a failure there
            // loses every form that seemed printed.
            if (!job.finish()) {
                failed += printed;
                // A form that failed on a later copy was also in the printed list just added, and
                // would otherwise be named twice.
                failed.removeDuplicates();
            }
        }
        // The progress window goes and this one is enabled again before any message about failed
        // forms appears.
        meter->Hide();
        meter.reset();
        setEnabled(true);
        if (!failed.isEmpty())
            m_host.messageBox(QStringLiteral("These forms could not be printed:\r") + failed.join(QLatin1Char('\r')),
                              DocumentPrompts::Exclamation, QString());
    }
    accept();
}
