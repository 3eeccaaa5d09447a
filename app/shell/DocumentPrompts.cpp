/*
 * Puts the document's questions to the user as modal dialogs and hands the answers back through
 * reference parameters. The bool methods return false when the user cancels or ends up choosing
 * nothing. companyDialog serves saving, opening, deleting and choosing companies: it fills its
 * list through the loader and reports either database identifiers or one file path. editNotes also
 * reads and writes the window's position through the settings, when there are any. startProgram
 * shows no dialog and tells a program that was not found from one that would not start.
 */
#include "DocumentPrompts.h"

#include "ZRDCompany.h"
#include "ZRDRegistry.h"
#include "mdlKDFMiscShell.h"
#include "mdlMarlow.h"
#include "zrdLoader.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// The notes window's key for its stored position.
constexpr qint32 kNotesDialogKind = 34;

// A twip is 1/1440 inch, so the factor follows the screen's logical resolution: 96 dpi gives 15
// twips per pixel, 144 dpi gives 10. The fallbacks keep the result above zero, because callers
// divide by it.
double twipsPerPixel(const QWidget &widget)
{
    const QScreen *screen = widget.screen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

// Both spellings of each suffix are listed because file name matching can be case-sensitive.
const QString kDataFileFilter = QStringLiteral("Company data files (*.SDF *.sdf *.KDF *.kdf);;All files (*)");

// One row of the company list: the text is for the user, the id is what companyDialog returns.
struct ListedCompany {
    qint32 id = 0;
    QString text;
};

// The stored companies by name: identifier and "Name (SYMBOL) Exchange".
QVector<ListedCompany> storedCompanies(zrdLoader *loader)
{
    // Without a loader, or when the query fails, the result is empty, and the dialog then shows
    // its label for an empty database.
    QVector<ListedCompany> companies;
    if (!loader)
        return companies;
    ZRDListQuery query;
    query.table = ZRDListTable::Company;
    query.joins = ZRDJoinExchange;
    // The order here fixes the indexes used below: data[0] is the identifier, data[1] the name,
    // data[2] the symbol, data[3] the exchange.
    query.columns = {QStringLiteral("C.CompanyID"), QStringLiteral("C.strName"), QStringLiteral("C.strSymbol"),
                     QStringLiteral("E.Exchange")};
    query.orderBy = {ZRDListOrder{QStringLiteral("C.strName"), false}};
    ZRDDBData data;
    QStringList fields;
    // The data is held by column, then by row. Fewer than four columns would put data[3] out of
    // range.
    if (!loader->Access_GetCompanies(query, data, fields) || data.size() < 4)
        return companies;
    for (qsizetype row = 0; row < data[0].size(); ++row) {
        ListedCompany c;
        c.id = data[0].value(row).toInt();
        // The brackets are written even for an empty symbol, giving "Name ()". The exchange
        // follows after two spaces, and only when there is one.
        c.text = data[1].value(row).toString() + QStringLiteral(" (") + data[2].value(row).toString()
                 + QStringLiteral(")");
        const QString exchange = data[3].value(row).toString();
        if (!exchange.isEmpty())
            c.text += QStringLiteral("  ") + exchange;
        companies.append(c);
    }
    return companies;
}

} // namespace

// The shared pointer keeps the loader alive as long as this object. The owner is a plain pointer
// used as the parent of the dialogs, so it must outlive their use.
QtDocumentPrompts::QtDocumentPrompts(QWidget *owner, std::shared_ptr<zrdLoader> loader)
    : m_owner(owner), m_loader(std::move(loader))
{
}

int QtDocumentPrompts::messageBox(const QString &text, int type, const QString &caption)
{
    return mdlKDFMisc::ShowMessageBox(m_owner, text, type, caption);
}

// On true, Save leaves exactly one entry in files, and the other modes leave either one path in
// files or at least one identifier in ids. A maxChoices of zero or less sets no limit.
bool QtDocumentPrompts::companyDialog(CompanyDialogMode mode, bool severalAtOnce, const QString &currentFile,
                                      int maxChoices, ZRDCompany *company, QStringList &ids, QStringList &files,
                                      bool startPageChoice)
{
    (void)startPageChoice;
    // Emptied first, so a cancelled dialog leaves no choice from an earlier call behind.
    ids.clear();
    files.clear();

    QDialog dialog(m_owner);
    auto *layout = new QVBoxLayout(&dialog);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The button handlers write this local by reference. That holds because they run only inside
    // dialog.exec(), while this call is still on the stack.
    QString chosenFile;

    if (mode == CompanyDialogMode::Save) {
        // Save: the name, then the database or a file.
        dialog.setWindowTitle(QStringLiteral("Save Company"));
        auto *form = new QFormLayout;
        auto *name = new QLineEdit(company ? company->strName : QString(), &dialog);
        form->addRow(QStringLiteral("Company &name:"), name);
        layout->addLayout(form);
        auto *toDatabase = buttons->addButton(QStringLiteral("Save to &Database"), QDialogButtonBox::AcceptRole);
        auto *toFile = buttons->addButton(QStringLiteral("Save to &File..."), QDialogButtonBox::ActionRole);
        // Accepts without touching chosenFile, which therefore stays empty and stands for the
        // database.
        QObject::connect(toDatabase, &QPushButton::clicked, &dialog, &QDialog::accept);
        // Inside this handler, files is the file dialog and hides the output list of that name.
        // Cancelling it returns to the save dialog, with the typed name still there.
        QObject::connect(toFile, &QPushButton::clicked, &dialog, [&]() {
            QFileDialog files(&dialog, QStringLiteral("Save Company As"),
                              currentFile.isEmpty() ? QString() : QFileInfo(currentFile).absolutePath());
            files.setAcceptMode(QFileDialog::AcceptSave);
            files.setNameFilters({QStringLiteral("Company data file (*.SDF)"), QStringLiteral("KDF data file (*.KDF)")});
            files.setDefaultSuffix(QStringLiteral("SDF"));
            // The document asks its own overwrite question.
            files.setOption(QFileDialog::DontConfirmOverwrite, true);
            // The suggested name is the current file, otherwise the trimmed symbol: " XYZ "
            // suggests "XYZ.SDF". With neither, the field starts empty.
            if (!currentFile.isEmpty())
                files.selectFile(currentFile);
            else if (company && !company->strSymbol.trimmed().isEmpty())
                files.selectFile(company->strSymbol.trimmed() + QStringLiteral(".SDF"));
            if (files.exec() == QDialog::Accepted && !files.selectedFiles().isEmpty()) {
                chosenFile = files.selectedFiles().constFirst();
                dialog.accept();
            }
        });
        layout->addWidget(buttons);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // The company is renamed only after the dialog was accepted, and a blank entry keeps the
        // old name.
        if (company && !name->text().trimmed().isEmpty())
            company->strName = name->text().trimmed();
        files << chosenFile; // empty: the database
        return true;
    }

    // Open, delete and the choices for a comparison or review report: the
    // stored companies; opening also offers a file.
    const bool open = mode == CompanyDialogMode::Open;
    dialog.setWindowTitle(open ? QStringLiteral("Open Company")
                               : mode == CompanyDialogMode::Delete ? QStringLiteral("Delete Companies")
                                                                   : QStringLiteral("Choose Companies"));
    const QVector<ListedCompany> companies = storedCompanies(m_loader.get());
    auto *list = new QListWidget(&dialog);
    list->setSelectionMode(severalAtOnce ? QAbstractItemView::ExtendedSelection
                                         : QAbstractItemView::SingleSelection);
    for (const ListedCompany &c : companies) {
        auto *item = new QListWidgetItem(c.text, list);
        // The identifier travels with the row, so the choice doesn't depend on the displayed text,
        // which two companies may share.
        item->setData(Qt::UserRole, c.id);
    }
    if (companies.isEmpty())
        layout->addWidget(new QLabel(QStringLiteral("There are no companies in the database."), &dialog));
    layout->addWidget(list);
    auto *ok = buttons->addButton(open ? QStringLiteral("&Open") : mode == CompanyDialogMode::Delete
                                                                       ? QStringLiteral("&Delete")
                                                                       : QStringLiteral("OK"),
                                  QDialogButtonBox::AcceptRole);
    // Nothing is selected at first. The selection handler below enables the button only while at
    // least one row is selected.
    ok->setEnabled(false);
    QObject::connect(list, &QListWidget::itemSelectionChanged, &dialog,
                     [&]() { ok->setEnabled(!list->selectedItems().isEmpty()); });
    // A double click accepts at once in every list mode; a deletion still has to pass the question
    // further down.
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    if (open) {
        auto *fromFile = buttons->addButton(QStringLiteral("From &File..."), QDialogButtonBox::ActionRole);
        QObject::connect(fromFile, &QPushButton::clicked, &dialog, [&]() {
            const QString path = QFileDialog::getOpenFileName(
                &dialog, QStringLiteral("Open Company"),
                currentFile.isEmpty() ? QString() : QFileInfo(currentFile).absolutePath(), kDataFileFilter);
            if (!path.isEmpty()) {
                chosenFile = path;
                dialog.accept();
            }
        });
    }
    layout->addWidget(buttons);
    dialog.resize(480, 420);
    if (dialog.exec() != QDialog::Accepted)
        return false;

    // A chosen file wins over rows that were also selected: ids stays empty.
    if (!chosenFile.isEmpty()) {
        files << chosenFile;
        return true;
    }
    // Surplus rows are dropped without a message: with maxChoices 2 and three rows selected, the
    // first two that selectedItems() returns are kept.
    for (QListWidgetItem *item : list->selectedItems()) {
        if (maxChoices > 0 && ids.size() >= maxChoices)
            break;
        ids << QString::number(item->data(Qt::UserRole).toInt());
    }
    if (ids.isEmpty())
        return false;
    // The second button, No, is the default, so pressing Enter by habit deletes nothing. This
    // method only asks; the identifiers go back to the caller. Any answer but Yes clears them.
    if (mode == CompanyDialogMode::Delete
        && messageBox(QStringLiteral("Delete companies. Are you sure?"), YesNo | Question | DefaultButton2,
                      mdlMarlow::programTitle())
               != Yes) {
        ids.clear();
        return false;
    }
    return true;
}

// The caller's notes are replaced only on OK. On Cancel they stay as they were and changed is
// false.
bool QtDocumentPrompts::editNotes(const QString &title, QString &notes, bool &changed)
{
    QDialog dialog(m_owner);
    dialog.setWindowTitle(title);
    auto *layout = new QVBoxLayout(&dialog);
    auto *edit = new QPlainTextEdit(&dialog);
    edit->setPlainText(notes);
    layout->addWidget(edit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(480, 360);

    // The window opens where it was last closed.
    ZRDRegistry *settings = m_settings ? m_settings() : nullptr;
    // Positions are stored in twips and used in pixels, with this one factor for both directions:
    // at 96 dpi a stored width of 7200 becomes 480 pixels.
    const double tpp = twipsPerPixel(dialog);
    if (settings) {
        float left = 0, top = 0, width = 0, height = 0;
        QString columns;
        QString folder;
        // The values start at zero, so if no usable size comes back, the default size set above
        // stays in force.
        settings->GetOpenSavePos(kNotesDialogKind, left, top, width, height, columns, folder);
        if (width > 0 && height > 0)
            dialog.setGeometry(qRound(left / tpp), qRound(top / tpp), qRound(width / tpp), qRound(height / tpp));
    }
    changed = false;
    const int result = dialog.exec();
    // The position is kept after Cancel too, since this comes before the result is tested.
    if (settings) {
        const QRect box = dialog.geometry();
        settings->SetOpenSavePos(kNotesDialogKind, float(box.x() * tpp), float(box.y() * tpp),
                                 float(box.width() * tpp), float(box.height() * tpp), QString(), QString());
    }
    if (result != QDialog::Accepted)
        return false;
    const QString edited = edit->toPlainText();
    // The comparison must come before the assignment, which overwrites the old text.
    changed = edited != notes;
    notes = edited;
    return true;
}

// The dialog writes the user's choices into the given printer. Page range, selection and current
// page are switched off, so the dialog doesn't offer a partial printout. On Cancel, copies is left
// alone.
bool QtDocumentPrompts::selectPrinter(QPrinter &printer, int &copies)
{
    QPrintDialog dialog(&printer, m_owner);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The caller gets a count of at least one, even if the printer reports zero.
    copies = qMax(1, printer.copyCount());
    return true;
}

DocumentPrompts::StartResult QtDocumentPrompts::startProgram(const QString &program, const QStringList &arguments)
{
    // A bare name is looked up in the system's search path.
    const QString executable = QStandardPaths::findExecutable(program);
    if (executable.isEmpty())
        return StartResult::Missing;
    // The started program runs on independently, even after this one ends. Started means only that
    // it was launched, not that it succeeded.
    return QProcess::startDetached(executable, arguments) ? StartResult::Started : StartResult::Failed;
}
