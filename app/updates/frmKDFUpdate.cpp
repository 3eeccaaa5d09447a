/*
 * Shows the companies of the database in a grid and updates the ticked ones from data files, which
 * lie in a local folder or are downloaded first. prepare() fills the window, and AdjustForm() then
 * keeps the Update button in step with ticks, path and update type. For local files a click on
 * Update goes straight to RunDataFileUpdate(); for the internet source DownloadDataFiles() fetches
 * the files and then calls the same method with a finder limited to what arrived. Both stages work
 * under an UpdateRunScope with a MeterProgress on top, and messages go through DataFilePrompts.
 */
#include "frmKDFUpdate.h"

#include "OwnFiles.h"

#include "DialogLook.h"
#include "DataFilePrompts.h"
#include "Localizer.h"
#include "VB.h"
#include "WaitCursor.h"
#include "ZRDClock.h"
#include "ZRDListResult.h"
#include "ZRDRegistry.h"
#include "clsProgressMeter.h"
#include "mdlDocument.h"
#include "zrdLoader.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr qint32 kKDFUpdatePlacement = 15;
constexpr qint32 kKDFUpdateHelp = 16160;
// Message box types: OK, Yes and No; icons.
constexpr qint32 kOkOnly = 0;
constexpr qint32 kYesNo = 4;
constexpr qint32 kQuestion = 32;
constexpr qint32 kExclamation = 48;
constexpr qint32 kInformation = 64;
constexpr qint32 kSecondDefault = 256;
constexpr qint32 kYes = 6;

// Every cell of the grid in blue, as the windows of the program show data.
const QColor kBlue(0, 0, 255);

// An invalid or zero date leaves the cell empty. The fixed English locale keeps the month names
// independent of the user's system, as in "31-Mar-2024".
QString quarterText(const QDateTime &date)
{
    if (!date.isValid() || vb::isZeroDate(date))
        return QString();
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date.date(), QStringLiteral("dd-MMM-yyyy"));
}

// The whole day alone, so the time of day has no part in the sorting: a serial of 45382.75 gives
// "45382". An invalid date gives "0", which keeps the cell a number.
QString serialDayText(const QDateTime &date)
{
    if (!date.isValid())
        return QStringLiteral("0");
    return QString::number(qint64(std::floor(vb::toSerial(date))));
}

// The run's progress window over the run scope's meter. A question of the
// comparison takes the window away; the run shows it again.
class MeterProgress : public DataFileUpdate::Progress
{
public:
    MeterProgress(UpdateRunScope &scope, QWidget *owner, QString caption)
        : m_scope(scope), m_owner(owner), m_caption(std::move(caption))
    {
    }
    void show() override
    {
        // Does nothing unless hide() came first, so repeated calls neither restart the meter nor
        // lose a Cancel.
        if (!m_hidden)
            return;
        m_hidden = false;
        // Show forgets an earlier Cancel; m_stopped keeps it.
        m_scope.meter().Show(m_caption, QString(), true, 0, m_owner, true);
    }
    void hide() override
    {
        // The Cancel is saved before the meter goes away, because stopRequested() does not ask the
        // scope while the window is hidden.
        m_stopped = m_stopped || m_scope.cancelled();
        m_hidden = true;
        m_scope.meter().Hide();
    }
    void setStatus(const QString &text) override { m_scope.setMessage(text); }
    // The fraction is cut, not rounded: 99.9 shows as 99, so the meter does not reach 100 early.
    void setValue(double percent) override { m_scope.setValue(int(percent)); }
    bool stopRequested() override
    {
        // The answer sticks: after one noticed Cancel the later calls return true as well, even
        // when show() has reset the meter.
        m_stopped = m_stopped || (!m_hidden && m_scope.cancelled());
        return m_stopped;
    }

private:
    UpdateRunScope &m_scope;
    QWidget *m_owner;
    QString m_caption;
    bool m_hidden = false;
    bool m_stopped = false;
};

// The comparison's questions as the window's message boxes; the progress
// window steps aside while one is up.
class WindowPrompter : public DataFileMerge::Prompter
{
public:
    WindowPrompter(DataFilePrompts &prompts, QWidget *owner, DataFileUpdate::Progress *progress)
        : m_prompts(prompts), m_owner(owner), m_progress(progress)
    {
    }
    bool askUpdateAnyway(const QString &text) override
    {
        stepAside();
        // The type adds up to 4 + 64 + 256 = 324: Yes and No, the information icon, and the second
        // button, No, as the default. An answer other than Yes counts as a refusal.
        return m_prompts.message(m_owner, text, kYesNo | kInformation | kSecondDefault) == kYes;
    }
    void tellOutOfRange(const QString &text) override
    {
        stepAside();
        m_prompts.message(m_owner, text, kOkOnly | kExclamation);
    }
    bool askReplaceAll(const QString &text) override
    {
        stepAside();
        return m_prompts.message(m_owner, text, kYesNo) == kYes;
    }

private:
    // Called before the message in all three questions, so the box does not compete with the
    // progress window. A null m_progress is allowed and skips the step.
    void stepAside()
    {
        if (m_progress)
            m_progress->hide();
    }
    DataFilePrompts &m_prompts;
    QWidget *m_owner;
    DataFileUpdate::Progress *m_progress;
};

} // namespace

frmKDFUpdate::frmKDFUpdate(ZRDRegistry &settings, Localizer &localizer, zrdLoader &loader, qint32 openCompanyId,
                           DataFilePrompts *prompts, QWidget *parent)
    : UpdateGridWindow(settings, kKDFUpdatePlacement, parent), m_localizer(localizer), m_loader(loader),
      m_openCompanyId(openCompanyId), m_prompts(prompts)
{
    // Prompts passed in stay the caller's and must outlive this window, since a plain pointer is
    // kept. With null the window creates its own and owns them through m_ownPrompts.
    if (!m_prompts) {
        m_ownPrompts = std::make_unique<DataFilePrompts>();
        m_prompts = m_ownPrompts.get();
    }
    setObjectName(QStringLiteral("frmKDFUpdate"));
    setWindowTitle(text(321, "Update Companies from KDF Datafiles"));

    using Kind = UpdateGridColumn::Kind;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The order has to match the col... indexes with which PopulateCompanies() and runRows()
    // address the cells. The last two columns are hidden from the user but still carry the sort
    // key of the quarter and the id the update needs.
    QVector<UpdateGridColumn> columns = {
        {text(327, "Update"), Kind::Check, left, kBlue, false, -1},
        {text(328, "Company name"), Kind::ReadOnlyText, left, kBlue, false, -1},
        {text(329, "Symbol"), Kind::ReadOnlyText, left, kBlue, false, -1},
        {text(330, "Exchange"), Kind::ReadOnlyText, left, kBlue, false, -1},
        // Sorted by its hidden serial day, whatever the date's form.
        {text(331, "Latest Quarter"), Kind::ReadOnlyText, right, kBlue, false, colInternalDate},
        {text(332, "Internal Date"), Kind::WholeNumber, right, kBlue, true, -1},
        {text(333, "Company ID"), Kind::WholeNumber, right, kBlue, true, -1},
    };
    gridModel().setColumns(columns);
    grid()->setToolTip(text(345, "List of companies in database. Check the ones you wish to update."));

    m_fraCompany = new QGroupBox(text(347, "1) Select Companies to update"), this);
    m_fraCompany->setObjectName(QStringLiteral("fraCompany"));
    auto *companyLayout = new QVBoxLayout(m_fraCompany);
    companyLayout->addWidget(grid());

    m_fraPath = new QGroupBox(text(348, "2) Select KDF data source"), this);
    m_fraPath->setObjectName(QStringLiteral("fraPath"));
    m_internet = new QRadioButton(text(362, "Internet (TARN KUD)"), m_fraPath);
    m_internet->setObjectName(QStringLiteral("SSOptInternet"));
    m_local = new QRadioButton(text(363, "Local files"), m_fraPath);
    m_local->setObjectName(QStringLiteral("SSOptLocal"));
    m_path = new QLineEdit(m_fraPath);
    m_path->setObjectName(QStringLiteral("txtPath"));
    m_path->setMaxLength(80);
    m_path->setToolTip(text(346, "Path to the TARN Datafiles. Enter new path or click Browse to select from list."));
    QPalette blueText = m_path->palette();
    mdlDialogLook::SetEnabledColour(blueText, QPalette::Text, kBlue);
    m_path->setPalette(blueText);
    m_browse = new QPushButton(text(323, "&Browse"), m_fraPath);
    m_browse->setObjectName(QStringLiteral("cmdPath"));
    // Push buttons in a QDialog are auto-default, so Enter in the path box could press one of
    // them. That is switched off here and for the command buttons below.
    m_browse->setAutoDefault(false);
    auto *pathLayout = new QVBoxLayout(m_fraPath);
    auto *options = new QHBoxLayout;
    options->addWidget(m_internet);
    options->addWidget(m_local);
    options->addStretch();
    pathLayout->addLayout(options);
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(m_browse);
    pathLayout->addLayout(pathRow);

    m_fraUpdate = new QGroupBox(text(349, "3) Select type of update"), this);
    m_fraUpdate->setObjectName(QStringLiteral("fraUpdate"));
    m_type = new QComboBox(m_fraUpdate);
    m_type->setObjectName(QStringLiteral("cmbUpdateType"));
    m_type->setPalette(blueText);
    auto *typeLayout = new QVBoxLayout(m_fraUpdate);
    typeLayout->addWidget(m_type);
    typeLayout->addStretch();

    auto makeButton = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    m_help = makeButton("cmdHelp", text(100, "&Help"));
    selectButton()->setAutoDefault(false);
    m_update = makeButton("cmdUpdate", text(324, "&Update"));
    m_exit = makeButton("cmdExit", text(322, "E&xit"));

    auto *middle = new QHBoxLayout;
    middle->addWidget(m_fraPath, 1);
    middle->addWidget(m_fraUpdate, 1);
    auto *commands = new QHBoxLayout;
    commands->addStretch();
    for (QPushButton *b : {m_help, selectButton(), m_update, m_exit})
        commands->addWidget(b);
    auto *main = new QVBoxLayout(this);
    main->addWidget(m_fraCompany, 1);
    main->addLayout(middle);
    main->addLayout(commands);

    setSizeGripEnabled(true);
    setMinimumTwips(5500, 4200);
    const double tpp = twipsPerPixel();
    // The size is given in twips and converted for the screen: at 15 twips a pixel, 8205 by 6090
    // becomes 547 by 406 pixels.
    resize(qRound(8205 / tpp), qRound(6090 / tpp));

    connect(m_internet, &QRadioButton::clicked, this, &frmKDFUpdate::chooseInternetSource);
    connect(m_local, &QRadioButton::clicked, this, &frmKDFUpdate::chooseLocalSource);
    connect(m_browse, &QPushButton::clicked, this, &frmKDFUpdate::browseForFolder);
    connect(m_update, &QPushButton::clicked, this, &frmKDFUpdate::updateClicked);
    connect(m_help, &QPushButton::clicked, this, &frmKDFUpdate::ShowHelp);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(&gridModel(), &UpdateGridModel::tickChanged, this, [this](int) { AdjustForm(); });
    // The Update button follows the path box as it is typed, so a path
    // entered by hand enables it without a further click.
    connect(m_path, &QLineEdit::textChanged, this, [this] { AdjustForm(); });
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] { AdjustForm(); });
    // Focus events go to the control and not to the window, so eventFilter() needs to be installed
    // on both controls to see them.
    m_path->installEventFilter(this);
    m_type->installEventFilter(this);

    setHelp({}, kKDFUpdateHelp);
}

frmKDFUpdate::~frmKDFUpdate() = default;

QString frmKDFUpdate::text(int id, const char *fallback) const
{
    return m_localizer.LoadString(id, QString::fromUtf8(fallback));
}

qint32 frmKDFUpdate::message(const QString &text, qint32 type)
{
    return m_prompts->message(this, text, type);
}

bool frmKDFUpdate::eventFilter(QObject *watched, QEvent *event)
{
    // The selection waits for the next turn of the event loop, because the mouse press that brings
    // the focus would otherwise place the cursor and clear it. With m_path as the context, the
    // call is dropped if the box is destroyed first.
    if (watched == m_path && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_path, &QLineEdit::selectAll);
    if (watched == m_type && event->type() == QEvent::FocusIn)
        AdjustForm();
    // The focus events are watched, not consumed: the base class gets them too and its answer
    // decides.
    return UpdateGridWindow::eventFilter(watched, event);
}

void frmKDFUpdate::mousePressEvent(QMouseEvent *event)
{
    AdjustForm();
    UpdateGridWindow::mousePressEvent(event);
}

void frmKDFUpdate::prepare()
{
    WaitCursor busy;
    chooseInternetSource();
    // Clearing first lets prepare() run again without doubling the entries. fullUpdate() reads the
    // item data, 1 or 0, and not the caption, so translated captions do no harm. Index 1, "New
    // info only", is the starting choice.
    m_type->clear();
    m_type->addItem(text(325, "Full update"), 1);
    m_type->addItem(text(326, "New info only"), 0);
    m_type->setCurrentIndex(1);
    PopulateCompanies();
    const QString folder = restorePlacement();
    setPlacementFolder(folder);
    m_path->setText(folder);
    // setText() sends no textChanged when the folder equals the text already in the box, so the
    // button state is worked out once more here, after rows, type and path are all in place.
    AdjustForm();
}

// Fills the window first, then blocks in exec() until the dialog is closed.
void frmKDFUpdate::Me_Load()
{
    prepare();
    exec();
}

void frmKDFUpdate::PopulateCompanies()
{
    ZRDListQuery query;
    query.table = ZRDListTable::Company;
    query.joins = ZRDJoinExchange;
    // The loop below reads these five columns by position, 0 to 4, so a change of order here needs
    // the same change there.
    query.columns = {QStringLiteral("C.strName"), QStringLiteral("C.strSymbol"), QStringLiteral("E.Exchange"),
                     QStringLiteral("C.datLatestQEnding"), QStringLiteral("C.CompanyID")};
    query.orderBy = {{QStringLiteral("C.strName"), false}};
    ZRDListResult result;
    // When the query fails or brings fewer than five columns, the grid keeps the rows it has, and
    // no result column is read out of range.
    if (!m_loader.Access_GetCompanies(query, result) || result.columnCount() < 5)
        return;
    QVector<UpdateGridRow> rows;
    rows.reserve(result.rowCount());
    for (qsizetype r = 0; r < result.rowCount(); ++r) {
        UpdateGridRow row;
        // Each row starts with an empty text for every column, so the assignments by index stay in
        // range and a column not filled here is simply blank.
        row.cells = QStringList(ColumnCount, QString());
        // Texts are stored as typed; those of older databases got their
        // apostrophes back when the database was upgraded.
        row.cells[colName] = result.columns[0].text(r);
        row.cells[colSymbol] = result.columns[1].text(r);
        row.cells[colExchange] = result.columns[2].text(r);
        const QDateTime quarter = result.columns[3].dateTime(r);
        row.cells[colQuarter] = quarterText(quarter);
        // The same date fills two cells, one to read and one to sort by. Sorted as text,
        // "01-Apr-2024" would come before "31-Mar-2024".
        row.cells[colInternalDate] = serialDayText(quarter);
        row.cells[colCompanyID] = QString::number(result.columns[4].integer(r));
        rows.append(std::move(row));
    }
    // The rows replace the earlier ones in a single step, after the whole list has been built.
    gridModel().setRows(std::move(rows));
}

// Works from the present values of the controls and keeps no state of its own, so it may be called
// at any time once the window is built. A path of blanks counts as empty.
void frmKDFUpdate::AdjustForm()
{
    // One call refreshes the caption of the select button and returns the count tested on the next
    // line, so the two buttons change together.
    const qint32 n = updateSelectCaption(text(335, "Select &All"), text(334, "Clear &All"));
    m_update->setEnabled(!m_path->text().trimmed().isEmpty() && n > 0 && m_type->currentIndex() >= 0);
}

// Also called by prepare() for the starting state, so it checks the button itself. setChecked()
// does not emit clicked, so the handler is not entered again, and Qt unchecks the other radio
// button because both have the same parent.
void frmKDFUpdate::chooseInternetSource()
{
    m_internet->setChecked(true);
    m_path->setEnabled(false);
    m_browse->setEnabled(false);
}

// The path box keeps its text while it is disabled, so a switch back to local files finds the
// earlier folder still there.
void frmKDFUpdate::chooseLocalSource()
{
    m_local->setChecked(true);
    m_path->setEnabled(true);
    m_browse->setEnabled(true);
}

bool frmKDFUpdate::localSource() const
{
    return m_local->isChecked();
}

bool frmKDFUpdate::fullUpdate() const
{
    // No entry chosen counts as Full update.
    return m_type->currentIndex() < 0 || m_type->currentData().toInt() == 1;
}

void frmKDFUpdate::browseForFolder()
{
    const QString chosen = m_prompts->chooseFolder(this, text(320, "Select path to Datafiles"), m_path->text());
    // An empty answer means no folder was chosen, and the path stays as it was. A new one reaches
    // AdjustForm() through textChanged.
    if (!chosen.isEmpty())
        m_path->setText(chosen);
}

QString frmKDFUpdate::downloadFolder() const
{
    return QDir(m_settings.dataFolder()).filePath(QStringLiteral("TARNDATA"));
}

QString frmKDFUpdate::FindDataFile(const QString &symbol) const
{
    return DataFileUpdate::FindDataFile(m_path->text(), symbol);
}

// Copies all rows in grid order, ticked or not, with the tick as a field: RunDataFileUpdate()
// passes them on whole, while DownloadDataFiles() picks out the ticked ones.
QVector<DataFileUpdate::Row> frmKDFUpdate::runRows() const
{
    QVector<DataFileUpdate::Row> rows;
    const UpdateGridModel &model = gridModel();
    for (int r = 0; r < model.rowCount(); ++r) {
        DataFileUpdate::Row row;
        row.ticked = model.isTicked(r);
        row.name = model.text(r, colName);
        row.symbol = model.text(r, colSymbol);
        row.exchange = model.text(r, colExchange);
        bool ok = false;
        const qint32 id = model.text(r, colCompanyID).toInt(&ok);
        // An id text that is not a whole number becomes -1, because the 0 that toInt() returns on
        // failure could pass for an id.
        row.companyId = ok ? id : -1;
        rows.append(row);
    }
    return rows;
}

void frmKDFUpdate::updateClicked()
{
    if (localSource())
        RunDataFileUpdate([this](const QString &symbol) { return FindDataFile(symbol); });
    else
        DownloadDataFiles();
}

// The finder turns a symbol into the path of its data file, and that is all in which the local and
// the downloaded run differ. With no row ticked, an empty result goes back without a window or a
// message.
DataFileUpdate::Result frmKDFUpdate::RunDataFileUpdate(const DataFileUpdate::Run::Finder &find)
{
    const QVector<DataFileUpdate::Row> rows = runRows();
    DataFileUpdate::Result result;
    if (GetTotalRowsSelected() == 0)
        return result;
    const QString logPath = m_settings.KDFUpdateLogFile();
    {
        // The inner block ends the scope before a closing message appears. The scope is declared
        // first and so destroyed last, which keeps it alive for the progress object that refers to
        // it.
        UpdateRunScope scope(this, text(321, "Update Companies from KDF Datafiles"), QString(), true, true);
        MeterProgress progress(scope, this, text(321, "Update Companies from KDF Datafiles"));
        WindowPrompter prompter(*m_prompts, this, &progress);
        DataFileUpdate::Run run(m_loader, m_localizer, prompter, &progress, find,
                                [this](const ZRDCompany &imported) {
                                    return mdlDocument::BuildEstimatesNote(&imported, &m_localizer);
                                });
        DataFileUpdate::Settings settings;
        settings.fullUpdate = fullUpdate();
        settings.updateTypeText = m_type->currentText();
        settings.logPath = logPath;
        settings.today = ZRDClock::today();
        // The run is told which company is open; those it leaves out for that reason come back in
        // skippedOpen and get their own message below.
        settings.openCompanyId = m_openCompanyId;
        settings.notRead = [this](const QString &path) {
            return OwnFiles::notReadBecause(path, m_settings, QStringLiteral("a data file"));
        };
        result = run.run(rows, settings);
        // Ids are added to those of earlier runs in this window. This happens before the test for
        // a stop, so companies updated before a Cancel are kept too.
        m_updatedIds += result.updatedIds;
    }
    // A stopped run ends without a closing message; the caller still gets the result.
    if (result.stopped)
        return result;
    // Companies the run could not take say so: "none found" would send the
    // user looking for files that are there.
    const QString notUpdated = DataFileUpdate::notUpdatedText(result);
    // Processed records decide first, whatever else was skipped. With 40 records and 2 companies
    // the text has "40 Records processed" and "2 Companies updated" on lines of their own,
    // followed by the companies not updated, if there are any.
    if (result.recordsProcessed > 0) {
        const QString summary = text(350, "Update Complete!") + QStringLiteral("\r\n\r\n")
            + QString::number(result.recordsProcessed) + QLatin1Char(' ') + text(351, "Records processed")
            + QStringLiteral("\r\n") + QString::number(result.companiesUpdated) + QLatin1Char(' ')
            + text(352, "Companies updated") + QStringLiteral("\r\n\r\n")
            + (notUpdated.isEmpty() ? QString() : notUpdated + QStringLiteral("\r\n\r\n"));
        // No details to review where the log could not be written: an older
        // file at its path holds none of this run.
        if (!result.logUnwritten.isEmpty())
            message(summary + QStringLiteral("The log of the update could not be written: ") + result.logUnwritten,
                    kOkOnly | kExclamation);
        else if (message(summary + text(354, "Would you like to review the details?"),
                         kYesNo | (notUpdated.isEmpty() ? kQuestion : kExclamation))
                 == kYes)
            m_prompts->openDocument(this, logPath);
    } else if (!result.skippedOpen.isEmpty()) {
        // Files were found, for the open company only.
        message(DataFileUpdate::openCompanySkippedText(result.skippedOpen)
                    + (notUpdated.isEmpty() ? QString() : QStringLiteral("\r\r") + notUpdated),
                kOkOnly | kExclamation);
    } else if (!notUpdated.isEmpty()) {
        message(QStringLiteral("No company was updated.\r\r") + notUpdated, kOkOnly | kExclamation);
    } else {
        // Reached when no record was processed, no open company was skipped and no company was
        // refused.
        message(text(353, "No Datafiles were found for the update."), kOkOnly | kExclamation);
    }
    return result;
}

// Gets the files and, if the user agrees, starts the update from them. An incomplete login, a
// folder that cannot be made, a cancel or an empty delivery each ends it early with a message.
void frmKDFUpdate::DownloadDataFiles()
{
    DataFileDownload::Login login;
    login.email = m_settings.UserEmail();
    // The keyring is asked only when there is a login to complete.
    if (!login.email.isEmpty())
        login.password = m_settings.UserPassword();
    if (login.email.isEmpty() || login.password.isEmpty()) {
        message(DataFileDownload::credentialsMessage(), kOkOnly);
        return;
    }
    login.urlTemplate = m_settings.TARNKUDURL();
    login.clientKey = m_settings.ClientKey();
    login.addressPlace = m_settings.TARNKUDURLPlace();
    const QString folder = downloadFolder();
    // mkpath() also returns true for a folder that already exists, so false means there is no
    // place to put the files.
    if (!QDir().mkpath(folder)) {
        message(QStringLiteral("Cannot update - Error# 0"), kOkOnly);
        return;
    }

    QStringList symbols;
    for (const DataFileUpdate::Row &row : runRows()) {
        if (row.ticked)
            symbols << row.symbol;
    }
    // Declared outside the block so that it outlives the scope, whose progress window is gone
    // before the messages below.
    DataFileDownload::Result result;
    {
        UpdateRunScope scope(this, text(321, "Update Companies from KDF Datafiles"), QString(), true, true);
        MeterProgress progress(scope, this, text(321, "Update Companies from KDF Datafiles"));
        result = DataFileDownload::DownloadDataFiles(symbols, folder, login, &progress, text(364, "Downloading"),
                                                     m_downloadTimeout);
    }
    // No update starts after a cancel, even if some files had already been delivered.
    if (result.cancelled) {
        message(QStringLiteral("Update cancelled"), kOkOnly | kExclamation);
        return;
    }
    // The same text serves both outcomes: as a plain notice when nothing was delivered, otherwise
    // as the question whether to go on with the update.
    const QString closing = DataFileDownload::completionText(result);
    if (result.delivered.isEmpty()) {
        message(closing, kOkOnly | kExclamation);
        return;
    }
    if (message(closing, kYesNo) != kYes)
        return;
    // Only what this download delivered: an older file of a symbol whose
    // request failed stays out of the run.
    const QMap<QString, QString> delivered = result.delivered;
    // The finder holds its own copy of the map. If AB and CD were requested and AB alone arrived,
    // AB gives its path and CD an empty string.
    RunDataFileUpdate([delivered](const QString &symbol) { return delivered.value(symbol); });
}
