/*
 * Collects new dates and prices for companies in a grid and then applies the ticked rows. Figures
 * reach the grid rows from a price file, from downloaded quotes, which are read as a file too, or
 * from typing; readPriceFile and leaveCell put them in, and ApplyPriceUpdates hands the rows to
 * PriceApply. A file's lines can also go straight to the open company, which sets
 * m_openCompanyChanged. m_readFiles gathers what each reading used and refused, for both logs.
 * prepare must fill the grid before a file is read, and it decides whether the window is needed.
 */
#include "frmPriceUpdate.h"
#include "EntryKeys.h"
#include "OneLineBox.h"

#include "ZRDLogFile.h"

#include "Localizer.h"
#include "PriceApply.h"
#include "PricePrompts.h"
#include "VB.h"
#include "WaitCursor.h"
#include "ZRDClock.h"
#include "ZRDCompany.h"
#include "ZRDRegistry.h"
#include "clsProgressMeter.h"
#include "Downloader.h"
#include "FileCause.h"
#include "FreedMemory.h"
#include "OwnFiles.h"
#include "mdlKDFMiscShell.h"
#include "zrdLoader.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace PriceGrid;

namespace {

constexpr qint32 kPriceUpdatePlacement = 16;
constexpr qint32 kPriceUpdateHelp = 16140;

// Relies on the Date and price columns standing side by side in the grid, with colDate first and
// colLow last. A column put between them would become editable too.
bool isEditColumn(int column)
{
    return column >= colDate && column <= colLow;
}

// The editor of the Date and price cells: a line edit whose keys pass the
// price filter in the price columns.
class PriceCellDelegate : public QStyledItemDelegate
{
public:
    explicit PriceCellDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

    // The event filter sees just the widget and not its cell, so the column kind is stored on the
    // editor as a property. The Date column gets false and takes any key.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        OneLineBox::keepOnOneLine(editor);
        editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        editor->setProperty("priceColumn", index.column() > colDate && index.column() <= colLow);
        // createEditor is const, but Qt needs a non-const object as filter, hence the cast.
        editor->installEventFilter(const_cast<PriceCellDelegate *>(this));
        // The view deletes a closed editor later, from the event loop, and the QPointer turns null
        // at that moment. Until then a closed editor can still be found here, so users of editor()
        // also test whether it is visible.
        m_editor = editor;
        (void)option;
        return editor;
    }

    QLineEdit *editor() const { return m_editor.data(); }

protected:
    // Returning true swallows the key before the line edit sees it. The decimal point is dealt
    // with first, so that such a key does not reach the price filter as typed. What is not refused
    // goes on to the base class, which handles the keys that end an edit, such as Enter, Tab and
    // Esc.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (edit && event->type() == QEvent::KeyPress && edit->property("priceColumn").toBool()) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (EntryKeys::retypeAsDecimalPoint(key, edit))
                return true;
            const QString typed = key->text();
            // Only a single printable character is tested, against the text as it stands before
            // the key goes in. Backspace, the arrows and Ctrl shortcuts pass untouched.
            if (typed.size() == 1 && typed[0].isPrint() && !(key->modifiers() & Qt::ControlModifier)
                && !FilterPriceKey(typed[0], edit->text())) {
                return EntryKeys::refuseKey();
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    mutable QPointer<QLineEdit> m_editor;
};

} // namespace

// With no prompts given, the window makes and owns its own. Prompts passed in are kept by pointer
// and not owned, so they must outlive the window.
frmPriceUpdate::frmPriceUpdate(ZRDRegistry &settings, Localizer &localizer, zrdLoader &loader, ZRDCompany *openCompany,
                               PricePrompts *prompts, QWidget *parent)
    : UpdateGridWindow(settings, kPriceUpdatePlacement, parent), m_localizer(localizer), m_loader(loader),
      m_openCompany(openCompany), m_prompts(prompts)
{
    if (!m_prompts) {
        m_ownPrompts = std::make_unique<PricePrompts>();
        m_prompts = m_ownPrompts.get();
    }
    setObjectName(QStringLiteral("frmPriceUpdate"));
    auto text = [this](int id, const char *fallback) { return m_localizer.LoadString(id, QString::fromUtf8(fallback)); };
    // These texts are handed to the row loading, the file reading, the cell rules and the log
    // table alike, so they are set before any of those can run.
    m_alerts.high = text(251, "New 52 week high price");
    m_alerts.low = text(252, "New 52 week low price");
    setWindowTitle(text(229, "Update Company Prices"));

    gridModel().setColumns(PriceGrid::columns({text(201, "Update"), text(202, "Company"), text(203, "Symbol"),
                                               text(204, "Exchange"), text(205, "Date"), text(206, "Price"),
                                               text(207, "52 Week High Price"), text(208, "52 Week Low Price"),
                                               text(209, "Alert")}));
    grid()->setItemDelegate(new PriceCellDelegate(grid()));
    // Double click is left out of the triggers because the doubleClicked handler below decides by
    // column: the calendar for a date, the editor for a price.
    grid()->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                            | QAbstractItemView::SelectedClicked);
    grid()->setContextMenuPolicy(Qt::CustomContextMenu);

    // The source frame: two options and the file button.
    auto *source = new QGroupBox(this);
    source->setObjectName(QStringLiteral("SSFrame1"));
    m_local = new QRadioButton(text(266, "Local Price File"), source);
    m_local->setObjectName(QStringLiteral("SSLocalOption"));
    m_internet = new QRadioButton(text(265, "Internet Prices"), source);
    m_internet->setObjectName(QStringLiteral("SSInternetOption"));
    m_file = new QPushButton(source);
    m_file->setObjectName(QStringLiteral("cmdFile"));
    auto *options = new QVBoxLayout;
    options->addWidget(m_local);
    options->addWidget(m_internet);
    auto *sourceLayout = new QHBoxLayout(source);
    sourceLayout->addLayout(options);
    sourceLayout->addWidget(m_file, 0, Qt::AlignVCenter);

    auto makeButton = [this](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Without this, QDialog could take Enter in the grid as a press on one of the buttons. The
        // two buttons not made here are set the same way further down.
        b->setAutoDefault(false);
        return b;
    };
    m_setup = makeButton(QStringLiteral("cmdSetup"), QStringLiteral("&Setup"));
    m_update = makeButton(QStringLiteral("cmdUpdate"), text(223, "Start &Update"));
    m_help = makeButton(QStringLiteral("cmdHelp"), text(100, "&Help"));
    m_exit = makeButton(QStringLiteral("cmdExit"), text(224, "E&xit"));
    selectButton()->setAutoDefault(false);
    m_file->setAutoDefault(false);

    auto *strip = new QHBoxLayout;
    strip->addWidget(source);
    strip->addWidget(m_setup, 0, Qt::AlignTop);
    auto *middle = new QVBoxLayout;
    middle->addWidget(selectButton());
    middle->addWidget(m_update);
    middle->addStretch();
    strip->addLayout(middle);
    auto *last = new QVBoxLayout;
    last->addWidget(m_help);
    last->addWidget(m_exit);
    last->addStretch();
    strip->addLayout(last);
    strip->addStretch();
    auto *main = new QVBoxLayout(this);
    main->addWidget(grid(), 1);
    main->addLayout(strip);

    setSizeGripEnabled(true);
    setMinimumTwips(8355, 2200);
    // At 15 twips per pixel the opening size comes to 630 by 392 pixels.
    const double tpp = twipsPerPixel();
    resize(qRound(9450 / tpp), qRound(5880 / tpp));

    // clicked comes from the user alone. The slots call setChecked themselves, which would start
    // them again if toggled were used.
    connect(m_local, &QRadioButton::clicked, this, &frmPriceUpdate::chooseLocalSource);
    connect(m_internet, &QRadioButton::clicked, this, &frmPriceUpdate::chooseInternetSource);
    connect(m_file, &QPushButton::clicked, this, &frmPriceUpdate::cmdFileClicked);
    connect(m_setup, &QPushButton::clicked, this, &frmPriceUpdate::mdlMarlow_SetupPriceFile);
    connect(m_update, &QPushButton::clicked, this, &frmPriceUpdate::ApplyPriceUpdates);
    connect(m_help, &QPushButton::clicked, this, &frmPriceUpdate::ShowHelp);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(&gridModel(), &UpdateGridModel::cellEdited, this, &frmPriceUpdate::cellEdited);
    connect(grid(), &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.column() == colDate)
            calendarCommand();
        else if (isEditColumn(index.column()))
            grid()->edit(index);
    });
    // For a scrolling view Qt gives this position relative to the viewport, so both the cell
    // lookup and the mapping to the screen use the viewport. A click beyond the last cell has no
    // index and opens nothing.
    connect(grid(), &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex index = grid()->indexAt(pos);
        if (index.isValid())
            gridRightClicked(index.row(), index.column(), grid()->viewport()->mapToGlobal(pos));
    });
    // The connection is to the selection model the grid has now; giving the grid another model
    // would replace that and end the ticking.
    connect(grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &previous) {
                // Leaving a row whose cells the user changed ticks it, even
                // when the cell rules found nothing new (a price typed back).
                QVector<UpdateGridRow> &rows = gridModel().mutableRows();
                // The row is -1 when there was no current cell before, and it may lie past the end
                // when the rows were replaced meanwhile.
                const int r = previous.row();
                if (r >= 0 && r < rows.size() && rows[r].edited) {
                    rows[r].edited = false;
                    gridModel().setTicked(r, true);
                    AdjustForm();
                }
            });

    setHelp({}, kPriceUpdateHelp);
    // Also gives the file button its first caption, as the button was created without one.
    chooseInternetSource();
}

// Defined here, where PricePrompts is a complete type, as unique_ptr needs that to delete
// m_ownPrompts.
frmPriceUpdate::~frmPriceUpdate() = default;

QWidget *frmPriceUpdate::asking()
{
    // Before the window shows (a file handed over is read first), what it
    // asks stands over the window it belongs to.
    return isVisible() || !parentWidget() ? static_cast<QWidget *>(this) : parentWidget();
}

qint32 frmPriceUpdate::message(const QString &text, qint32 type)
{
    return m_prompts->message(asking(), text, type);
}

// Returns true when the window should be shown. False means that the file held one price line and
// the open company took it, so that the messages have been shown and nothing is left to do in the
// grid.
bool frmPriceUpdate::prepare(const QString &path)
{
    WaitCursor busy;
    chooseInternetSource();
    // The rows must be there before a file is read, because its lines are matched against them.
    PopulateCompanies();
    const QString folder = restorePlacement();
    setPlacementFolder(folder);
    int priceLines = 0;
    bool openCompanyTook = false;
    if (!path.isEmpty()) {
        // readPriceFile may put up a message or the field order window, and it sets its own wait
        // cursor while it works.
        busy.restore();
        // What the reading has to say waits for the window, in front of
        // which the user reads it.
        m_holdMessages = true;
        // A file of one price line is the open company's alone.
        readPriceFile(path, std::nullopt, PriceFile::NumberForm::CThenSystem, &priceLines, &openCompanyTook);
        m_holdMessages = false;
        // The window opens on the source its figures came from.
        chooseLocalSource();
    }
    // Only when the open company took the line is the window not needed:
    // a line for another company (or with none open) is shown and ticked
    // in the window as a line of any file, and a line nothing took is
    // told there.
    if (priceLines == 1 && openCompanyTook) {
        showHeldMessages();
        return false;
    }
    AdjustForm();
    return true;
}

// When no window is shown there is no closing to go through, so the placement is stored here.
void frmPriceUpdate::Me_Load(const QString &path)
{
    if (prepare(path))
        exec();
    else
        storePlacement();
}

void frmPriceUpdate::showEvent(QShowEvent *event)
{
    UpdateGridWindow::showEvent(event);
    if (m_heldMessages.isEmpty())
        return;
    // Once the window is up and framed, so that the message stands over it.
    QPointer<frmPriceUpdate> self(this);
    // The zero timer fires once this handler has returned to the event loop. A message box opened
    // inside the handler would hold up the showing of the window.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->showHeldMessages();
    });
}

// The list is emptied before the first message goes up: a message box runs its own event loop, and
// a show event arriving meanwhile must not find the same texts again.
void frmPriceUpdate::showHeldMessages()
{
    const QList<std::pair<QString, qint32>> held = std::exchange(m_heldMessages, {});
    for (const auto &[text, type] : held)
        message(text, type);
}

// Holds a text back only while prepare has asked for it and the window is not up; otherwise the
// text is shown at once.
void frmPriceUpdate::tell(const QString &text, qint32 type)
{
    if (m_holdMessages && !isVisible())
        m_heldMessages.append({text, type});
    else
        message(text, type);
}

// When the rows cannot be loaded the grid keeps what it has.
void frmPriceUpdate::PopulateCompanies()
{
    QVector<UpdateGridRow> rows;
    if (!PriceGrid::loadRows(m_loader, m_openCompany, m_alerts, rows))
        return;
    gridModel().setRows(std::move(rows));
}

void frmPriceUpdate::AdjustForm()
{
    // The count that comes back with the new caption decides whether an update can be started, so
    // this has to run after ticks have changed.
    const qint32 n = updateSelectCaption(m_localizer.LoadString(221, QStringLiteral("Select &All")),
                                         m_localizer.LoadString(222, QStringLiteral("&Clear All")));
    m_update->setEnabled(n > 0);
}

// --- Sources ---------------------------------------------------------------------

void frmPriceUpdate::chooseLocalSource()
{
    // Both options share one parent, so checking one unchecks the other. The caption of the file
    // button has to follow, since cmdFileClicked does different work for each source.
    m_local->setChecked(true);
    m_file->setText(m_localizer.LoadString(220, QStringLiteral("&Load Price File")));
}

void frmPriceUpdate::chooseInternetSource()
{
    m_internet->setChecked(true);
    m_file->setText(m_localizer.LoadString(267, QStringLiteral("&Download Prices")));
}

bool frmPriceUpdate::internetSource() const
{
    return m_internet->isChecked();
}

// --- Price files -----------------------------------------------------------------

bool frmPriceUpdate::ReadPriceFile(const QString &path, bool singleLine)
{
    // Files picked by the user are read with this number form, unlike the downloaded quotes in
    // cmdFileClicked.
    return readPriceFile(path, singleLine, PriceFile::NumberForm::CThenSystem);
}

// Reads one file into the grid rows and, where its lines say so, into the open company. The result
// is true only when grid rows were filled, so a file that changed just the open company gives
// false. Without a value, singleLine is decided by the file: it holds when there is exactly one
// price line. priceLines is set only once the file has been read, and openCompanyTook stays
// untouched on the early returns, so callers must give both a starting value.
bool frmPriceUpdate::readPriceFile(const QString &path, std::optional<bool> singleLine, PriceFile::NumberForm numbers,
                                   int *priceLines, bool *openCompanyTook)
{
    // The program's own files (its log above all, which the reading would
    // write over) are shown to the user, never read for prices.
    if (OwnFiles::shownInstead(path, m_settings, asking(), QStringLiteral("a price file")))
        return false;
    PriceFile::ReadResult result;
    // Why a file given could not be read, told after the usual words that no prices were updated.
    QString unreadCause;
    // Tells a file that was read but filled nothing from one that could not be read. Only a file
    // that was read is kept for the logs.
    bool fileRead = false;
    {
        WaitCursor busy;
        const QString order = m_settings.PriceUpdateFieldOrder();
        // The field order is checked for an existing file only; a missing one goes on to the
        // message that no prices were updated. After the setup window the reading stops, so a new
        // order counts from the next load.
        if (QFileInfo(path).isFile() && !PriceFile::isUsableFieldOrder(order)) {
            busy.restore();
            message(m_localizer.LoadString(233, QStringLiteral("To effectively update from a price file, the symbol, "
                                                               "price and date fields must be specified. Click OK to "
                                                               "setup the price file field order.")),
                    48);
            mdlMarlow_SetupPriceFile();
            return false;
        }
        if (QFileInfo(path).isFile()) {
            // Up before the file is touched: a long file is read, and its
            // lines taken, with the window showing how far it has come
            // (reading the first half of the bar, the lines the second).
            UpdateRunScope scope(this, QStringLiteral("Loading price update file"), QStringLiteral("Reading file ") + path,
                                 false, true);
            PriceFile::Lines lines;
            const bool read = PriceFile::readFileLines(
                path, lines,
                [this, &scope](qint64 done, qint64 size) {
                    // Reading fills the first half: 30 of 120 bytes give 30 * 50 / 120 = 12. An
                    // empty file goes straight to 50, which also avoids dividing by zero.
                    scope.setValue(size > 0 ? int(done * 50 / size) : 50);
                    if (m_readObserver)
                        m_readObserver(done, size);
                },
                1 << 20, &unreadCause);
            if (read) {
                fileRead = true;
                // Nothing to read is a cause too: the words below would
                // otherwise send the user looking for old prices.
                unreadCause = PriceFile::emptinessCause(lines);
                const int commaLines = PriceFile::countPriceLines(lines);
                if (priceLines)
                    *priceLines = commaLines;
                // Works directly on the grid's rows. The progress covers the second half of the
                // bar: 25 of 100 lines give 50 + 12 = 62, and a total of zero gives 100.
                result = PriceFile::applyLines(
                    lines, PriceFile::parseFieldOrder(order), gridModel().mutableRows(), m_openCompany,
                    singleLine.value_or(commaLines == 1), m_alerts, numbers,
                    [&scope](const QString &company) { scope.setMessage(QStringLiteral("Updating ") + company); },
                    [&scope](int done, int total) { scope.setValue(50 + (total > 0 ? int(qint64(done) * 50 / total) : 50)); });
                // Changes made through mutableRows send no signal of their own, so the view must
                // be told here.
                gridModel().rowsChanged();
                // The flag is set and not assigned, so a later file that leaves the open company
                // alone does not wipe out an earlier change.
                if (result.openCompanyUpdated)
                    m_openCompanyChanged = true;
            }
        }
    }
    // The file's text is gone; the window may stay open long after, and
    // what the reading freed would stay with the program until it ends.
    if (QFileInfo(path).isFile())
        giveBackFreedMemory();
    if (openCompanyTook)
        *openCompanyTook = result.openCompanyUpdated;
    // Every file read is kept for the logs, which name each with its
    // counts. Lines that were not used are named with their reason here
    // and in the log, written now, before the message sends the user to
    // it (the user may leave the window without an update run), and again
    // by the update run. Once the window has written such a log, each
    // later reading writes it again, so that it names that file too.
    if (fileRead)
        m_readFiles.append({path.trimmed(), result.linesUsed, std::move(result.refused)});
    // The refused lines were moved into m_readFiles just above, so from here on they must be read
    // from there and not from result.
    const qsizetype refused = fileRead ? m_readFiles.last().refused.size() : 0;
    QString unwritten;
    if (refused > 0 || (fileRead && m_readingLogWritten)) {
        // The log is given all the files read so far, not just this one. An empty return text
        // means it was written; otherwise the text holds the cause, which the message below passes
        // on.
        unwritten = PriceApply::writeLog(m_settings.PriceUpdateLogFile(), [this](const PriceApply::LineSink &line) {
            PriceApply::readingLogLines(windowTitle(), ZRDClock::now(), m_readFiles, line);
        });
        m_readingLogWritten = unwritten.isEmpty();
    }
    QString list;
    if (refused > 0) {
        constexpr int Shown = 12;
        QStringList shown = PriceFile::describeRefusals(m_readFiles.last().refused, 0, Shown);
        // The message stays short while the log has the rest: 15 refused lines give 12 in full and
        // then "... and 3 more".
        if (refused > Shown)
            shown << QStringLiteral("... and %1 more").arg(refused - Shown);
        list = (refused == 1 ? QStringLiteral("1 line of the file was not used:")
                             : QStringLiteral("%1 lines of the file were not used:").arg(refused))
               + QStringLiteral("\r\r") + shown.join(u'\r') + QStringLiteral("\r\r");
        const QString logPath = m_settings.PriceUpdateLogFile();
        if (unwritten.isEmpty())
            list += (refused == 1 ? QStringLiteral("The log %1 names it.") : QStringLiteral("The log %1 lists them all."))
                        .arg(QLatin1Char('\'') + logPath + QLatin1Char('\''));
        else
            list += QStringLiteral("They could not be written to the log: ") + unwritten;
    }
    const QString quotedPath = QLatin1Char('\'') + path.trimmed() + QLatin1Char('\'');
    // There are three outcomes. When nothing was filled, the usual words are followed by the cause
    // and the refused lines, as far as there are any. When something was filled but lines were
    // refused, the list alone is told. When all went well nothing is said, as the grid shows the
    // result.
    if (!result.rowsFilled && !result.openCompanyUpdated) {
        QString text = m_localizer.LoadString(234, QStringLiteral("Based on the price update file %1, no company "
                                                                  "prices were updated."));
        text.replace(QStringLiteral("%1"), quotedPath);
        if (!unreadCause.isEmpty())
            text += QStringLiteral("\r\r") + path.trimmed() + QStringLiteral(": ") + unreadCause;
        if (!list.isEmpty())
            text += QStringLiteral("\r\r") + list;
        tell(text, 48);
    } else if (!list.isEmpty()) {
        tell(QStringLiteral("The price update file %1 was read.\r\r").arg(quotedPath) + list, 48);
    }
    AdjustForm();
    return result.rowsFilled;
}

// For the local source this asks for a file. For the other it downloads first and reads the quotes
// only on status 0. Status -1 means that DownloadQuotes has already told the user why it stopped,
// so just the other values are reported here.
void frmPriceUpdate::cmdFileClicked()
{
    if (!internetSource()) {
        LoadPriceFile();
        return;
    }
    const qint32 status = DownloadQuotes();
    if (status == 0) {
        // The service writes numbers with "." whatever the user's locale.
        readPriceFile(quoteFilePath(), false, PriceFile::NumberForm::CLocale);
    } else if (status != -1) {
        message(QStringLiteral("Unable to download Internet Prices\r\rError#: ") + QString::number(status)
                    + QStringLiteral("\r\r")
                    + DownloadFailureText::lines(m_quoteFailure, m_settings.YAHOOPriceURLPlace()).join(u'\r'),
                0);
    }
}

void frmPriceUpdate::LoadPriceFile()
{
    QString folder = placementFolder();
    // The dialog starts in the user's home folder when no folder is kept, when the kept one is the
    // root of C: or when it no longer exists.
    if (folder.isEmpty() || folder == QLatin1String("C:\\") || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString path = m_prompts->choosePriceFile(
        this, folder, m_localizer.LoadString(230, QStringLiteral("Open Price Update File")),
        m_localizer.LoadString(231, QStringLiteral("Comma Separated Values File (*.csv)|*.csv|Price Update Files "
                                                   "(*.prc)|*.prc|Text Files (*.txt)|*.txt|All Files (*.*)|*.*")));
    const QFileInfo chosen(path.trimmed());
    // An empty path means that nothing was chosen. Neither that nor a path that is no file changes
    // the remembered folder.
    if (path.trimmed().isEmpty() || !chosen.isFile())
        return;
    setPlacementFolder(chosen.absolutePath());
    ReadPriceFile(chosen.absoluteFilePath(), false);
}

// Read after a download that returned 0, so this must stay the path at which the download leaves
// its file.
QString frmPriceUpdate::quoteFilePath() const
{
    return QDir(m_settings.dataFolder()).filePath(QStringLiteral("TARNDATA/quotes.csv"));
}

// Returns 0 when the quotes are there, -1 when the user has already been told why not, and
// otherwise the download's status. The folder and the ticks are checked before any request is
// made.
qint32 frmPriceUpdate::DownloadQuotes()
{
    const QString folder = QDir(m_settings.dataFolder()).filePath(QStringLiteral("TARNDATA"));
    // mkpath also succeeds when the folder is already there, so this branch is for real failures,
    // among them a plain file with the folder's name.
    if (!QDir().mkpath(folder)) {
        const QFileInfo there(folder);
        const QString cause = there.exists() && !there.isDir() ? QStringLiteral("a file of that name is in the way")
                                                                : fileUseCause(folder, FileUse::WriteFolder);
        message(QStringLiteral("Cannot update - Error# 0\r\r") + folder
                    + (cause.isEmpty() ? QStringLiteral(": the folder cannot be made") : QStringLiteral(": ") + cause),
                0);
        return -1;
    }
    if (GetTotalRowsSelected() == 0) {
        message(QStringLiteral("No companies selected to update"), 0);
        return -1;
    }
    // Each symbol is followed by a plus sign, the last one too: two ticked rows ONE and TWO give
    // "ONE+TWO+".
    QString list;
    for (const UpdateGridRow &row : gridModel().rows()) {
        if (row.ticked)
            list += row.cells.value(colSymbol) + QLatin1Char('+');
    }
    qint32 status = 0;
    bool cancelled = false;
    {
        // The inner block ends the progress window and the downloader before a message is shown.
        UpdateRunScope scope(this, QStringLiteral("Updating Price List"), QString(), true, false);
        Downloader downloader;
        if (m_silenceMsec > 0)
            downloader.setSilenceTimeout(m_silenceMsec);
        // The progress window's Cancel must reach the request; everything
        // else of this window is disabled meanwhile.
        downloader.setAcceptUserInput(true);
        QTimer watch;
        // The request does not know the progress window, so its Cancel is looked up every 100
        // milliseconds and passed on.
        watch.setInterval(100);
        connect(&watch, &QTimer::timeout, &downloader, [&scope, &downloader]() {
            if (scope.cancelled())
                downloader.cancel();
        });
        watch.start();
        status = mdlKDFMisc::DownloadQuoteFile(list, m_settings.YAHOOPriceURL(), m_settings.dataFolder(), downloader);
        // Cancel may be pressed just as the last bytes arrive. The status can then be 0, but the
        // download still counts as cancelled and its file is not read.
        cancelled = scope.cancelled() || status == Downloader::Cancelled;
        // Copied out because the downloader ends with this block, while cmdFileClicked needs the
        // details for its message.
        m_quoteFailure = downloader.failure();
    }
    if (cancelled) {
        message(QStringLiteral("Update cancelled"), 48);
        return -1;
    }
    return status;
}

void frmPriceUpdate::mdlMarlow_SetupPriceFile()
{
    m_prompts->setupFieldOrder(asking(), m_localizer, m_settings);
}

// --- The update run -----------------------------------------------------------------

void frmPriceUpdate::ApplyPriceUpdates()
{
    if (GetTotalRowsSelected() == 0)
        return;
    // Taken once, so that the applied prices and the log carry the same time however long the run
    // takes.
    const QDateTime today = ZRDClock::now();
    QStringList rowLines;
    PriceApply::RunResult result;
    QStringList table;
    {
        UpdateRunScope scope(this, QStringLiteral("Updating companies"), QString(), true, true);
        int sinceEvents = 0;
        PriceApply::RunHooks hooks;
        hooks.progress = [&scope](const QString &text, int percent) {
            scope.setMessage(text);
            scope.setValue(percent);
        };
        hooks.cancelled = [&]() {
            // Let the progress window paint and see its Cancel now and then;
            // the window's own controls are disabled meanwhile.
            if (++sinceEvents >= 25) {
                sinceEvents = 0;
                QCoreApplication::processEvents();
            }
            return scope.cancelled();
        };
        // A cancelled run comes back here too, and the log and the summary below then tell how far
        // it got.
        result = PriceApply::ApplyPriceUpdates(gridModel().rows(), m_loader, m_openCompany, today, rowLines, hooks);
        if (result.openCompanyChanged)
            m_openCompanyChanged = true;
        scope.setMessage(QStringLiteral("Generating report..."));
        scope.setValue(100);
        table = PriceApply::WriteUpdateLogTable(m_loader, m_alerts);
    }
    const QString logPath = m_settings.PriceUpdateLogFile();
    // A log that cannot be written leaves the run as it is, and is told in
    // place of details to review: an older file at its path holds none of
    // this run.
    const QString unwritten = PriceApply::writeLog(logPath, [&](const PriceApply::LineSink &line) {
        // The lines of the files read earlier are passed in again, so this log still names them
        // although it replaces the one written on reading.
        PriceApply::logLines(windowTitle(), today, rowLines, table, result, m_readFiles, line);
    });
    // The log is now this run's: a file read later leaves it be unless
    // that file has lines to name.
    m_readingLogWritten = false;
    // A price the library did not take turns the summary into a warning.
    const qint32 icon = result.failure.isEmpty() && unwritten.isEmpty() ? 64 : 48;
    if (!unwritten.isEmpty())
        message(PriceApply::summaryText(result, unwritten), icon);
    else if (message(PriceApply::summaryText(result), 4 + icon) == 6)
        m_prompts->openDocument(this, m_settings.PriceUpdateLogFile());
}

// --- Editing ------------------------------------------------------------------------

void frmPriceUpdate::cellEdited(int row, int column)
{
    // An edit signalled while leaveCell is at work is ignored, so that the cell rules cannot start
    // themselves again.
    if (m_inLeaveCell)
        return;
    if (!leaveCell(row, column)) {
        m_prompts->beep();
        reopenEditor(row, column);
    }
}

// Opens the editor from the event loop and not from within the edit signal, when the view may
// still be busy closing the old one.
void frmPriceUpdate::reopenEditor(int row, int column)
{
    QPointer<frmPriceUpdate> self(this);
    QTimer::singleShot(0, this, [self, row, column]() {
        if (!self)
            return;
        const QModelIndex index = self->gridModel().index(row, column);
        self->grid()->setCurrentIndex(index);
        self->grid()->edit(index);
    });
}

// Runs the cell rules on a value already in the row. False means the value was refused and
// cellEdited should send the user back to the cell; a row out of range has nothing to refuse and
// gives true.
bool frmPriceUpdate::leaveCell(int row, int column)
{
    QVector<UpdateGridRow> &rows = gridModel().mutableRows();
    if (row < 0 || row >= rows.size())
        return true;
    m_inLeaveCell = true;
    const bool accepted = PriceGrid::leaveCell(rows[row], column, ZRDClock::now(), m_alerts);
    m_inLeaveCell = false;
    if (!accepted)
        return false;
    // The rules get the whole row and may change more than the edited cell, so the full width is
    // redrawn and the ticks are counted again.
    emit gridModel().dataChanged(gridModel().index(row, 0), gridModel().index(row, ColumnCount - 1));
    AdjustForm();
    return true;
}

// Gives null for cells that cannot be edited. The enabled states are worked out for the cell
// passed in, but the actions work on the grid's current cell, so the caller must make the two the
// same first, as gridRightClicked does.
QMenu *frmPriceUpdate::buildGridPopupMenu(int row, int column)
{
    if (!isEditColumn(column) || row < 0 || row >= gridModel().rowCount())
        return nullptr;
    // The cast relies on the constructor having set this delegate on the grid.
    auto *delegate = static_cast<PriceCellDelegate *>(grid()->itemDelegate());
    QLineEdit *editor = delegate->editor();
    const QModelIndex active = grid()->currentIndex();
    if (editor && (!active.isValid() || !editor->isVisible()))
        editor = nullptr;
    const QString cellText = gridModel().text(row, column);
    auto text = [this](int id, const char *fallback) { return m_localizer.LoadString(id, QString::fromUtf8(fallback)); };

    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuPopUp"));
    auto add = [menu](const QString &name, const QString &caption) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    QAction *undo = add(QStringLiteral("mnuPopUpUndo"), text(240, "&Undo"));
    undo->setEnabled(editor && editor->isUndoAvailable());
    menu->addSeparator();
    QAction *cut = add(QStringLiteral("mnuPopupCut"), text(241, "Cu&t"));
    QAction *copy = add(QStringLiteral("mnuPopupCopy"), text(242, "&Copy"));
    QAction *paste = add(QStringLiteral("mnuPopUpPaste"), text(243, "&Paste"));
    QAction *del = add(QStringLiteral("mnuPopUpDelete"), text(244, "&Delete"));
    // With the cell being edited the selection inside it counts; otherwise
    // the cell's whole text.
    const bool hasText = editor ? editor->hasSelectedText() : !cellText.isEmpty();
    cut->setEnabled(hasText);
    copy->setEnabled(hasText);
    del->setEnabled(hasText);
    paste->setEnabled(false);
    menu->addSeparator();
    QAction *selectAll = add(QStringLiteral("mnuPopUpSelectAll"), text(245, "&Select All"));
    selectAll->setEnabled(!cellText.isEmpty());
    if (column == colDate) {
        menu->addSeparator();
        QAction *calendar = add(QStringLiteral("mnuPopUpCalendar"), text(246, "Ca&lendar"));
        connect(calendar, &QAction::triggered, this, &frmPriceUpdate::calendarCommand);
    }

    // The editor is looked up when an action fires and not when the menu is built, as it may have
    // closed in between. While it is open its text counts, because the model does not have it yet.
    auto activeText = [this]() {
        auto *d = static_cast<PriceCellDelegate *>(grid()->itemDelegate());
        if (QLineEdit *e = d->editor(); e && e->isVisible())
            return e->text();
        const QModelIndex at = grid()->currentIndex();
        return gridModel().text(at.row(), at.column());
    };
    // An open editor is just cleared, and the cell rules run when that edit ends. Without one the
    // cell is emptied directly, which sends no edit signal, so leaveCell is called by hand.
    auto emptyActive = [this]() {
        auto *d = static_cast<PriceCellDelegate *>(grid()->itemDelegate());
        if (QLineEdit *e = d->editor(); e && e->isVisible()) {
            e->clear();
            return;
        }
        const QModelIndex at = grid()->currentIndex();
        if (!isEditColumn(at.column()))
            return;
        gridModel().mutableRows()[at.row()].cells[at.column()].clear();
        leaveCell(at.row(), at.column());
    };
    connect(undo, &QAction::triggered, this, [delegate]() {
        if (QLineEdit *e = delegate->editor())
            e->undo();
    });
    connect(copy, &QAction::triggered, this, [activeText]() { QGuiApplication::clipboard()->setText(activeText()); });
    // The text must reach the clipboard before the cell is emptied, or an empty text would be
    // copied.
    connect(cut, &QAction::triggered, this, [activeText, emptyActive]() {
        QGuiApplication::clipboard()->setText(activeText());
        emptyActive();
    });
    connect(del, &QAction::triggered, this, emptyActive);
    connect(selectAll, &QAction::triggered, this, [this]() {
        const QModelIndex at = grid()->currentIndex();
        // The selection lives in an editor, so one is opened first, and the delegate is asked for
        // it only after that.
        grid()->edit(at);
        auto *d = static_cast<PriceCellDelegate *>(grid()->itemDelegate());
        if (QLineEdit *e = d->editor())
            e->selectAll();
    });
    return menu;
}

void frmPriceUpdate::gridRightClicked(int row, int column, const QPoint &globalPos)
{
    if (!isEditColumn(column))
        return;
    // The clicked cell becomes the current one, so the menu acts on the
    // cell the user pointed at.
    const QModelIndex index = gridModel().index(row, column);
    // A right click in the cell that is already current leaves it alone, along with an editor open
    // in it.
    if (grid()->currentIndex() != index)
        grid()->setCurrentIndex(index);
    QMenu *menu = buildGridPopupMenu(row, column);
    if (!menu)
        return;
    // popup returns at once while the menu stays up, so the menu has to delete itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

void frmPriceUpdate::calendarCommand()
{
    const QModelIndex at = grid()->currentIndex();
    if (!at.isValid() || at.column() != colDate)
        return;
    auto *delegate = static_cast<PriceCellDelegate *>(grid()->itemDelegate());
    QLineEdit *editor = delegate->editor();
    if (editor && !editor->isVisible())
        editor = nullptr;
    // An open editor may hold a date the model does not have yet, so its text comes first. Text
    // that is no date, or none at all, starts the calendar on today.
    const QString value = editor ? editor->text() : gridModel().text(at.row(), at.column());
    QDateTime date = parseGridDate(value);
    if (!date.isValid())
        date = QDateTime(ZRDClock::today(), QTime(0, 0));
    // date goes in as the starting day and comes back as the chosen one; a false result changes
    // nothing.
    if (!m_prompts->pickDate(this, date))
        return;
    const QString picked = formatGridDate(date);
    if (editor) {
        // With an editor open, the date goes into it as if typed, and the cell rules run when the
        // edit ends.
        editor->setText(picked);
        return;
    }
    QVector<UpdateGridRow> &rows = gridModel().mutableRows();
    // Picking the date already there does not mark the row as edited, so leaving the row will not
    // tick it for that.
    if (rows[at.row()].cells[colDate] != picked) {
        rows[at.row()].cells[colDate] = picked;
        rows[at.row()].edited = true;
    }
    // Writing the cell directly bypasses cellEdited, so the rules are run here.
    leaveCell(at.row(), colDate);
}
