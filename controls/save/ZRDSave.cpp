#include "ZRDSave.h"
#include "DialogLook.h"
#include "EntryKeys.h"
#include "DataEntryWidgets.h"
#include "OneLineBox.h"

#include "DesktopPlaces.h"
#include "DialogLook.h"
#include "FocusedRow.h"
#include "VB.h"
#include "ZRDSaveListModel.h"
#include "ZRDSaveLogic.h"
#include "mdlKDFMiscWidgets.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Help numbers the panel hands to its host.
constexpr int kHelpButtonContext = 8999;
constexpr int kListHelpContext = 6999;

// The panel never gets smaller than this (twips).
constexpr int kMinWidthTwips = 3500;
constexpr int kMinHeightTwips = 4000;

const QString kUpFolder = QStringLiteral("..");

// Column widths are counted in characters of the grid's font; a column
// also holds its cell margins, which take about two more.
constexpr int kColumnPaddingChars = 2;

struct TextEntry {
    int id;
    const char *text;
};

// The panel's own string table.
const TextEntry kTexts[] = {
    {1000, "Database"},
    {1001, "File"},
    {1002, "Company name"},
    {1003, "Symbol"},
    {1004, "Companies in database"},
    {1005, "Volume / Folder / File list"},
    {1006, "File name"},
    {1007, "List files of type"},
    {1008, "&Save"},
    {1009, "Cancel"},
    {1010, "&Help"},
    {2000, "Type the name to save the company under, or double-click a stored company to overwrite it."},
    {2001, "Type the name to save the comparison under, or double-click a stored comparison to overwrite it."},
    {2002, "Choose the folder and type the name of the file to write."},
    {2003, "Choose whether to save the company in the database or to a file."},
    {2004, "Choose whether to save the comparison in the database or to a file."},
    {2005, "Choose whether to save the review report in the database or to a file."},
    {3000, "&Undo"},
    {3001, "Cu&t"},
    {3002, "&Copy"},
    {3003, "&Paste"},
    {3004, "&Delete"},
    {3005, "Select &All"},
    {3006, "What's this?"},
    {3007, "more help"},
};

QString shownText(const QVariant &value, const QLocale &locale)
{
    QString text;
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
        const QDateTime date = value.toDateTime();
        if (date.isValid() && !vb::isZeroDate(date))
            text = locale.toString(date.date(), QLocale::ShortFormat);
    } else {
        text = value.toString();
    }
    // Older stored texts keep an apostrophe as character 255.
    text.replace(QChar(0xFF), QLatin1Char('\''));
    return text;
}

double sortKeyOf(const QVariant &value, bool &ok)
{
    ok = false;
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
        const QDateTime date = value.toDateTime();
        ok = date.isValid();
        return ok ? vb::toSerial(date) : 0.0;
    }
    if (!value.isValid() || value.isNull())
        return 0.0;
    return value.toDouble(&ok);
}

} // namespace

ZRDSave::ZRDSave(QWidget *parent) : QWidget(parent)
{
    buildControls();
    // Initialize
    BuildTabs();
    lblName->setText(loadString(1002));
    lblDescription->setText(loadString(1003));
    ApplyColourScheme();
    EntryKeys::dropUnusedAccessKeys(*this);
    InitProperties();
}

ZRDSave::~ZRDSave() = default;

QString ZRDSave::loadString(int id)
{
    for (const TextEntry &entry : kTexts) {
        if (entry.id == id)
            return QString::fromUtf8(entry.text);
    }
    return QStringLiteral("Resource ID: ") + QString::number(id);
}

void ZRDSave::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("tabCompany"));
    m_tabs->setExpanding(false);
    m_pages = new QStackedWidget(this);
    outer->addWidget(m_tabs);
    outer->addWidget(m_pages, 1);

    // Database page
    auto *page0 = new QWidget(m_pages);
    page0->setObjectName(QStringLiteral("picCompany0"));
    auto *grid0 = new QGridLayout(page0);
    lblName = new QLabel(QStringLiteral("Company name"), page0);
    txtCompany = new QLineEdit(page0);
    txtCompany->setObjectName(QStringLiteral("txtCompany"));
    txtCompany->setMaxLength(30);
    OneLineBox::keepOnOneLine(txtCompany);
    lblName->setBuddy(txtCompany);
    lblDescription = new QLabel(QStringLiteral("Symbol"), page0);
    txtDescription = new QLineEdit(page0);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setMaxLength(50);
    OneLineBox::keepOnOneLine(txtDescription);
    lblDescription->setBuddy(txtDescription);
    lblCompanyList = new QLabel(QStringLiteral("Companies in database"), page0);
    lstSelection = new QTableView(page0);
    lstSelection->setObjectName(QStringLiteral("lstSelection"));
    m_model = new ZRDSaveListModel(this);
    lstSelection->setModel(m_model);
    // A row scrolled into view with a text wider than its column gets its
    // column widened before it is painted.
    m_textWidths = std::make_unique<mdlKDFMisc::ColumnTextWidths>(*lstSelection, [this] { applyColumnWidths(); });
    lstSelection->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstSelection->setSelectionMode(QAbstractItemView::SingleSelection);
    lstSelection->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstSelection->setTabKeyNavigation(false);
    lstSelection->setWordWrap(false);
    lstSelection->horizontalHeader()->setSectionsClickable(true);
    lstSelection->horizontalHeader()->setHighlightSections(false);
    lstSelection->verticalHeader()->setDefaultSectionSize(lstSelection->fontMetrics().height() + 6);
    lstSelection->setCornerButtonEnabled(false);
    // The row the focus frame stands on is the active row.
    FocusedRow::keepChosen(*lstSelection);
    grid0->addWidget(lblName, 0, 0);
    grid0->addWidget(txtCompany, 0, 1);
    grid0->addWidget(lblDescription, 1, 0);
    grid0->addWidget(txtDescription, 1, 1);
    grid0->addWidget(lblCompanyList, 2, 0, 1, 2);
    grid0->addWidget(lstSelection, 3, 0, 1, 2);
    grid0->setRowStretch(3, 1);
    grid0->setColumnStretch(1, 1);
    m_pages->addWidget(page0);

    // File page
    auto *page1 = new QWidget(m_pages);
    page1->setObjectName(QStringLiteral("picCompany1"));
    auto *v1 = new QVBoxLayout(page1);
    lblDriveDirFile = new QLabel(QStringLiteral("Drive / Directory / File list"), page1);
    v1->addWidget(lblDriveDirFile);
    auto *lists = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    drvSave = new QComboBox(page1);
    drvSave->setObjectName(QStringLiteral("drvSave"));
    m_folderLabel = new QLabel(page1);
    m_folderLabel->setObjectName(QStringLiteral("lblFolder"));
    m_folderLabel->setTextFormat(Qt::PlainText);
    m_folderLabel->setWordWrap(true);
    dirSave = new QListWidget(page1);
    dirSave->setObjectName(QStringLiteral("dirSave"));
    left->addWidget(drvSave);
    left->addWidget(m_folderLabel);
    left->addWidget(dirSave, 1);
    fleSave = new QListWidget(page1);
    fleSave->setObjectName(QStringLiteral("fleSave"));
    // The folder the focus frame stands on is the one Enter goes into; a
    // file chosen writes its name into the name box, so Tab through the
    // file list chooses none.
    FocusedRow::keepChosen(*dirSave);
    FocusedRow::keepChosen(*fleSave, FocusedRow::Entry::FramesOnly);
    lists->addLayout(left, 45);
    lists->addWidget(fleSave, 50);
    v1->addLayout(lists, 1);
    auto *grid1 = new QGridLayout;
    lblFile = new QLabel(QStringLiteral("File name"), page1);
    txtFile = new QLineEdit(page1);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    OneLineBox::keepOnOneLine(txtFile);
    lblFile->setBuddy(txtFile);
    lblFileType = new QLabel(QStringLiteral("List files of type"), page1);
    cmbFileType = new QComboBox(page1);
    cmbFileType->setObjectName(QStringLiteral("cmbFileType"));
    lblFileType->setBuddy(cmbFileType);
    grid1->addWidget(lblFile, 0, 0);
    grid1->addWidget(txtFile, 0, 1);
    grid1->addWidget(lblFileType, 1, 0);
    grid1->addWidget(cmbFileType, 1, 1);
    grid1->setColumnStretch(1, 1);
    v1->addLayout(grid1);
    m_pages->addWidget(page1);

    // What Save waits for while it is grey, where the user looks for the
    // reason. Its room stays when it is hidden, so that the lists do not
    // move as the last box is filled.
    lblSaveWaits = new QLabel(this);
    lblSaveWaits->setObjectName(QStringLiteral("lblSaveWaits"));
    lblSaveWaits->setTextFormat(Qt::PlainText);
    lblSaveWaits->setWordWrap(true);
    QSizePolicy waitsPolicy = lblSaveWaits->sizePolicy();
    waitsPolicy.setRetainSizeWhenHidden(true);
    lblSaveWaits->setSizePolicy(waitsPolicy);
    lblSaveWaits->hide();
    outer->addWidget(lblSaveWaits);

    // Buttons at the lower right: Help, Save, Cancel.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdOK = new QPushButton(QStringLiteral("&Save"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setEnabled(false);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(mdlDialogLook::CancelCaption(), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdHelp);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    outer->addLayout(buttons);

    // The What's-this tip: plain text and a "more help" link.
    picToolTip = new QFrame(this);
    picToolTip->setObjectName(QStringLiteral("picToolTip"));
    picToolTip->setFrameShape(QFrame::Box);
    picToolTip->setAutoFillBackground(true);
    QPalette tipPalette = picToolTip->palette();
    tipPalette.setColor(QPalette::Window, QApplication::palette().color(QPalette::ToolTipBase));
    tipPalette.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::ToolTipText));
    picToolTip->setPalette(tipPalette);
    auto *tipLayout = new QVBoxLayout(picToolTip);
    lblToolTip = new QLabel(picToolTip);
    lblToolTip->setObjectName(QStringLiteral("lblToolTip"));
    lblToolTip->setTextFormat(Qt::PlainText);
    lblToolTip->setWordWrap(true);
    lblMoreHelp = new QLabel(picToolTip);
    lblMoreHelp->setObjectName(QStringLiteral("lblMoreHelp"));
    lblMoreHelp->setTextFormat(Qt::RichText);
    lblMoreHelp->setAlignment(Qt::AlignRight);
    tipLayout->addWidget(lblToolTip);
    tipLayout->addWidget(lblMoreHelp);
    picToolTip->hide();
    connect(lblMoreHelp, &QLabel::linkActivated, this, [this]() {
        const int context = m_tipHelpContext;
        hideTip();
        emit MoreHelp(context);
    });

    // Tab order
    const QList<QWidget *> order = {txtCompany, txtDescription, lstSelection, txtFile, cmbFileType, drvSave,
                                    dirSave, fleSave, cmdOK, cmdCancel, cmdHelp, m_tabs};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // The smallest panel of its design; its list may need more width (its
    // columns whole), which minimumSizeHint gives the host's window, as a
    // minimum size set here would not.
    const int dpiX = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const int dpiY = logicalDpiY() > 0 ? logicalDpiY() : 96;
    m_designMinimum = QSize(kMinWidthTwips * dpiX / 1440, kMinHeightTwips * dpiY / 1440);

    // The desktop's places come in when the page is first shown.
    drvSave->setPlaceholderText(QStringLiteral("Other folder")); // a folder outside every place
    // An arrow on it only shows another place; Enter, Space or a click
    // goes there.
    FocusedRow::keepChosen(*drvSave);

    // Wiring
    connect(m_tabs, &QTabBar::currentChanged, this, &ZRDSave::onTabChosen);
    connect(txtCompany, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_dbName = text;
        AdjustCommandButtons();
    });
    connect(txtDescription, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_dbDescription = text;
        AdjustCommandButtons();
    });
    connect(lstSelection->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { clickHeader(section + 1); });
    connect(lstSelection, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { doubleClickRow(index.row() + 1); });
    connect(lstSelection->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this]() { AdjustCommandButtons(); });
    connect(lstSelection->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int newSize) {
                // Keep the user's widths (in average character widths) for
                // the next showing: every shown column as the user sees it,
                // so that the ones the program fitted to the list stay as
                // they were; hidden columns keep theirs. Widths the panel
                // sets itself stay the host's.
                if (m_applyingWidths || section < 0 || section >= 6 || lstSelection->isColumnHidden(section)
                    || newSize <= 0)
                    return;
                const int cw = qMax(1, lstSelection->fontMetrics().averageCharWidth());
                for (int c = 0; c < MaxCols; ++c) {
                    if (!lstSelection->isColumnHidden(c))
                        m_widths[c] = qMax(0, qRound(double(lstSelection->columnWidth(c)) / cw) - kColumnPaddingChars);
                }
                m_columnWidthsText = ColumnWidths();
            });
    connect(cmbFileType, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && !cmbFileType->currentText().isEmpty())
            ApplyFileTypeFilter();
    });
    connect(drvSave, &QComboBox::activated, this, &ZRDSave::onDriveChanged);
    connect(dirSave, &QListWidget::itemActivated, this, &ZRDSave::onFolderActivated);
    // A file the user chooses (a click, an arrow, Space) gives the box its
    // name; a click on the file already chosen gives it again, over a name
    // typed since. The frame alone, and a list emptied, leave the box.
    connect(fleSave, &QListWidget::itemClicked, this, [this]() { onFileClicked(); });
    connect(fleSave, &QListWidget::itemSelectionChanged, this, [this]() {
        if (!fleSave->selectedItems().isEmpty())
            onFileClicked();
    });
    connect(fleSave, &QListWidget::itemDoubleClicked, this, [this]() {
        onFileClicked();
        okProcedure();
    });
    connect(txtFile, &QLineEdit::textChanged, this, [this]() { AdjustCommandButtons(); });
    connect(cmdOK, &QPushButton::clicked, this, &ZRDSave::okProcedure);
    connect(cmdCancel, &QPushButton::clicked, this, &ZRDSave::cancel);
    connect(cmdHelp, &QPushButton::clicked, this, [this]() { emit MoreHelp(kHelpButtonContext); });

    // Right clicks open the edit menu; every control's keys, presses and
    // focus pass the panel first.
    for (QWidget *w : {static_cast<QWidget *>(txtCompany), static_cast<QWidget *>(txtDescription),
                       static_cast<QWidget *>(txtFile), static_cast<QWidget *>(lstSelection),
                       static_cast<QWidget *>(lblCompanyList), static_cast<QWidget *>(lblName),
                       static_cast<QWidget *>(lblDescription), static_cast<QWidget *>(m_tabs),
                       static_cast<QWidget *>(dirSave), static_cast<QWidget *>(fleSave),
                       static_cast<QWidget *>(lblDriveDirFile), static_cast<QWidget *>(lblFile)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint &pos) {
            const int number = whatsThisNumber(w);
            const QWidget *mapper = w;
            if (auto *view = qobject_cast<QAbstractScrollArea *>(w))
                mapper = view->viewport();
            showEditMenu(w, number, number + 6000, mapper->mapToGlobal(pos));
        });
    }
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // An open tip closes when the focus leaves the panel.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && !isAncestorOf(now))
            hideTip();
    });
    lstSelection->viewport()->installEventFilter(this);
    dirSave->viewport()->installEventFilter(this);
    fleSave->viewport()->installEventFilter(this);
}

void ZRDSave::InitProperties()
{
    m_caption = loadString(1004);
    m_initDir = DesktopPlaces::documentsFolder();
    setFolder(m_initDir);
}

// --- Published members ------------------------------------------------------------------

void ZRDSave::setCurrentView(qint32 value)
{
    m_currentView = value;
}

void ZRDSave::AdjustCommandButtons()
{
    // The boxes Save waits for, by the captions the user reads beside them.
    QStringList empty;
    if (m_currentTab == idTabCompanyDBList) {
        // The host renames the record to the two texts, so both must be
        // given; an active row alone is not enough.
        if (txtCompany->text().trimmed().isEmpty())
            empty << lblName->text();
        if (txtDescription->text().trimmed().isEmpty())
            empty << lblDescription->text();
    } else if (m_currentTab == idTabCompanyDataFileList) {
        // A file chosen in the list is copied into the name box, so the
        // box decides.
        if (txtFile->text().trimmed().isEmpty())
            empty << lblFile->text();
    } else {
        return;
    }
    cmdOK->setEnabled(empty.isEmpty());
    lblSaveWaits->setText(ZRDSaveLogic::saveWaitsFor(empty));
    lblSaveWaits->setVisible(!empty.isEmpty());
}

void ZRDSave::setCaption(const QString &value)
{
    m_caption = value;
}

QString ZRDSave::ColumnWidths() const
{
    QStringList parts;
    for (int i = 0; i < 4; ++i)
        parts << QString::number(m_widths[i]);
    return parts.join(QLatin1Char('|'));
}

void ZRDSave::setColumnWidths(const QString &value)
{
    m_columnWidthsText = value;
    for (int i = 1; i <= MaxCols; ++i)
        m_widths[i - 1] = ZRDSaveLogic::widthField(value, i);
    applyColumnWidths();
}

void ZRDSave::setDefaultColumnWidths(const QString &value)
{
    m_defaultColumnWidths = value;
    applyColumnWidths();
}

void ZRDSave::applyColumnWidths()
{
    const mdlKDFMisc::ColumnTextWidths::Layout layout(*m_textWidths);
    const QScopedValueRollback<bool> applying(m_applyingWidths, true);
    const int cw = qMax(1, lstSelection->fontMetrics().averageCharWidth());
    m_appliedCharWidth = cw;
    for (int i = 1; i <= MaxCols; ++i) {
        const bool hidden = i > m_visibleColumnCount;
        lstSelection->setColumnHidden(i - 1, hidden);
        // A width of 0 leaves the column as it is.
        if (m_widths[i - 1] > 0 && !hidden)
            lstSelection->setColumnWidth(i - 1, (m_widths[i - 1] + kColumnPaddingChars) * cw);
    }
    fitColumnsToTexts();
}

void ZRDSave::refitDefaultWidths()
{
    if (m_applyingWidths || !showsDefaultWidths())
        return;
    // Widths counted in characters of another font are other widths.
    if (qMax(1, lstSelection->fontMetrics().averageCharWidth()) != m_appliedCharWidth) {
        applyColumnWidths();
        return;
    }
    const mdlKDFMisc::ColumnTextWidths::Layout layout(*m_textWidths);
    const QScopedValueRollback<bool> applying(m_applyingWidths, true);
    m_columnFit.fit(lstSelection);
}

void ZRDSave::setDBName(const QString &value)
{
    m_dbName = value;
    // A longer stored name is shown whole: cutting it would rename the record.
    txtCompany->setMaxLength(qMax(30, int(value.size())));
    txtCompany->setText(value);
    m_dbName = value;
    AdjustCommandButtons();
}

void ZRDSave::setDBDescription(const QString &value)
{
    m_dbDescription = value;
    txtDescription->setMaxLength(qMax(50, int(value.size())));
    txtDescription->setText(value);
    m_dbDescription = value;
    AdjustCommandButtons();
}

void ZRDSave::setCurrentTab(qint32 value)
{
    if (value != idTabCompanyDBList && value != idTabCompanyDataFileList)
        return;
    if (value == idTabCompanyDBList && !m_databasePageOff.isEmpty())
        return;
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (m_tabs->tabData(i).toInt() == value) {
            if (m_tabs->currentIndex() == i)
                onTabChosen(i);
            else
                m_tabs->setCurrentIndex(i);
            return;
        }
    }
}

void ZRDSave::setDefaultDBID(qint32 value)
{
    m_recordID = value;
}

void ZRDSave::setDefaultFile(const QString &value)
{
    txtFile->setText(value);
    m_selectedFile = value;
}

void ZRDSave::setFilterList(const QString &value)
{
    if (value.contains(QLatin1Char('|'))) {
        const int remembered = cmbFileType->currentIndex();
        {
            QSignalBlocker block(cmbFileType);
            cmbFileType->clear();
            cmbFileType->addItems(ZRDSaveLogic::filterListEntries(value));
            cmbFileType->setCurrentIndex(-1);
        }
        if (remembered >= 0 && remembered < cmbFileType->count())
            cmbFileType->setCurrentIndex(remembered);
    }
    // A list without a choice starts on its second entry.
    if (cmbFileType->currentIndex() < 0 && cmbFileType->count() > 1)
        cmbFileType->setCurrentIndex(1);
    m_filterList = value;
}

void ZRDSave::setNameCaption(const QString &value)
{
    lblName->setText(value);
}

void ZRDSave::setDescriptionCaption(const QString &value)
{
    lblDescription->setText(value);
}

void ZRDSave::PopulateCompanyList(const QVector<QVariantList> &arCompanies, const QStringList &arFieldNames)
{
    const int fields = int(arCompanies.size());
    const int idField = fields >= 6 ? 5 : fields - 1;
    const int sortField = fields >= 6 ? 4 : -1;
    const int records = fields > 0 ? int(arCompanies[0].size()) : 0;
    const auto idOf = [&](int record) -> std::optional<double> {
        if (idField < 0)
            return std::nullopt;
        bool ok = false;
        const double id = arCompanies[idField].value(record).toDouble(&ok);
        return ok ? std::optional<double>(id) : std::nullopt;
    };
    const bool hasRecords = records > 0 && idOf(0).value_or(0) > 0;

    QStringList captions;
    QVector<ZRDSaveListModel::Row> rows;
    int active = 0;
    const QLocale locale;
    m_dateColumn = -1;
    for (int j = 0; j < 4 && j < idField && m_dateColumn < 0; ++j) {
        for (const QVariant &v : arCompanies[j]) {
            if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
                m_dateColumn = j;
                break;
            }
        }
    }
    if (!arFieldNames.isEmpty()) {
        m_visibleColumnCount = arFieldNames.size() == 4 ? 3 : 4;
        for (int j = 0; j < MaxCols; ++j)
            captions << arFieldNames.value(j);
        if (fields > 0 && fields < 6) {
            // Short records: the last caption belongs to the id column.
            captions[5] = arFieldNames.value(idField);
            for (int j = idField; j < 5; ++j)
                captions[j] = QString();
        }
        if (hasRecords) {
            rows.reserve(records);
            for (int i = 0; i < records; ++i) {
                ZRDSaveListModel::Row row;
                for (int j = 0; j < 4 && j < idField; ++j)
                    row.text[j] = shownText(arCompanies[j].value(i), locale);
                bool ok = false;
                const QVariant sortSource =
                    sortField >= 0 ? arCompanies[sortField].value(i) : (idField > 3 ? arCompanies[3].value(i) : QVariant());
                row.sortDate = sortKeyOf(sortSource, ok);
                row.hasSortDate = ok;
                if (const std::optional<double> id = idOf(i)) {
                    row.id = qint32(*id);
                    row.hasId = true;
                    // A later match wins.
                    if (row.id == m_recordID)
                        active = i + 1;
                }
                rows.append(std::move(row));
            }
        }
    }
    m_model->setContents(captions, std::move(rows));
    SetupCompanyGrid();
    setActiveRow(active);
    m_sortColumn = 1;
    m_sortOrder = 1;
    AdjustCommandButtons();
}

void ZRDSave::PopulateCompanyList(ZRDListResult list)
{
    // Columns: name, symbol, industry, the date shown, the record id. The
    // date's serial number sorts the date column; no cell is formatted here,
    // and no date read (the model reads them for a sort by date).
    const int records = int(list.rowCount());
    const qsizetype idColumn = list.columnCount() - 1;
    const ZRDListColumn *ids = idColumn >= 0 ? &list.columns[idColumn] : nullptr;
    const bool hasRecords = records > 0 && ids && !ids->isNull(0) && ids->number(0) > 0;

    const QStringList names = list.captions();
    QStringList captions;
    QVector<ZRDSaveListModel::Row> rows;
    int active = 0;
    m_dateColumn = -1;
    for (qsizetype j = 0; j < 4 && j < idColumn && m_dateColumn < 0; ++j) {
        if (list.columns[j].kind == ZRDListColumn::Kind::Date)
            m_dateColumn = int(j);
    }
    if (!names.isEmpty()) {
        m_visibleColumnCount = 4;
        for (int j = 0; j < 4; ++j)
            captions << (j < idColumn ? names.value(j) : QString());
        captions << QString() << names.value(idColumn);
        if (hasRecords) {
            rows.reserve(records);
            for (int i = 0; i < records; ++i) {
                ZRDSaveListModel::Row row;
                row.source = i;
                if (!ids->isNull(i)) {
                    row.id = qint32(ids->number(i));
                    row.hasId = true;
                    // A later match wins.
                    if (row.id == m_recordID)
                        active = i + 1;
                }
                rows.append(std::move(row));
            }
        }
    }
    m_model->setList(captions, std::move(list), std::move(rows));
    SetupCompanyGrid();
    setActiveRow(active);
    m_sortColumn = 1;
    m_sortOrder = 1;
    AdjustCommandButtons();
}

void ZRDSave::SetupCompanyGrid()
{
    // The refilled grid gets the kept widths again.
    applyColumnWidths();
}

void ZRDSave::fitColumnsToTexts()
{
    const QScopedValueRollback<bool> applying(m_applyingWidths, true);
    // The kept widths count characters, which a date or a caption in a
    // proportional font may need more of.
    QVector<int> floors(MaxCols, 0);
    for (int c = 0; c < MaxCols; ++c) {
        if (lstSelection->isColumnHidden(c))
            continue;
        // A text the column holds in this font (a symbol of eight
        // characters) may need more than the characters counted too.
        floors[c] = c == m_dateColumn ? mdlKDFMisc::DateColumnWidth(lstSelection)
                                      : m_textWidths->width(c);
        if (floors[c] > 0)
            lstSelection->setColumnWidth(c, qMax(lstSelection->columnWidth(c), floors[c]));
    }
    mdlKDFMisc::WidenColumnsToHeaders(lstSelection);
    // The panel is at least as wide as the list needs to show every column
    // whole (the host's window takes the panel's smallest size), as the
    // open window's is: a long name with a wide symbol scrolled into view
    // cut the last column at the list's right edge.
    lstSelection->setMinimumWidth(mdlKDFMisc::ColumnsMinimumWidth(lstSelection, floors));
    // The program's own widths fill the list: widened for the captions and
    // dates of this font and locale, they may add up to more than the
    // window was designed to show, and short ones would leave a strip of
    // nothing at the right. A user's widths are theirs, and the list
    // scrolls.
    if (showsDefaultWidths()) {
        m_columnFit.take(lstSelection, floors);
        m_columnFit.fit(lstSelection);
    } else {
        m_columnFit.clear();
    }
}

void ZRDSave::SetDBListIndexByID(qint32 lnID)
{
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const ZRDSaveListModel::Row *row = m_model->row(r);
        if (row && row->hasId && row->id == lnID) {
            setActiveRow(r + 1);
            AdjustCommandButtons();
            return;
        }
    }
}

void ZRDSave::setShowTabs(qint32 value)
{
    m_showTabs = value;
    BuildTabs();
}

void ZRDSave::setDatabasePageOff(const QString &reason)
{
    m_databasePageOff = reason;
    BuildTabs();
}

void ZRDSave::setInitDir(const QString &value)
{
    const QString folder = value.trimmed();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        // The previous start folder stays; the lists show the documents
        // folder.
        setFolder(DesktopPlaces::documentsFolder());
        return;
    }
    setFolder(folder);
    m_initDir = value;
}

std::optional<QString> ZRDSave::mdlMisc_ConvertArrayToDelimitedString(const QVariantList &arSubject,
                                                                      const QString &szDelim, int &nStart, int &nEnd)
{
    QString result;
    if (arSubject.isEmpty())
        return result;
    const int upper = int(arSubject.size()) - 1;
    if (nEnd < 0 || nEnd > upper)
        nEnd = upper;
    if (nStart < 0)
        nStart = 0;
    const auto textOf = [](const QVariant &v) -> std::optional<QString> {
        if (!v.isValid() || v.isNull() || !v.canConvert<QString>())
            return std::nullopt;
        return v.toString();
    };
    if (nStart <= upper) {
        std::optional<QString> first = textOf(arSubject[nStart]);
        if (!first)
            return std::nullopt;
        result = *first;
        for (int k = nStart + 1; k <= nEnd; ++k) {
            std::optional<QString> next = textOf(arSubject[k]);
            if (!next)
                return std::nullopt;
            result += szDelim + *next;
        }
    }
    return result;
}

std::optional<QString> ZRDSave::mdlMisc_ConvertArrayToDelimitedString(const QVariantList &arSubject)
{
    int start = 0;
    int end = 0;
    return mdlMisc_ConvertArrayToDelimitedString(arSubject, QString(), start, end);
}

// --- Persistence ---------------------------------------------------------------------------

void ZRDSave::ReadProperties(const QVariantMap &bag)
{
    setInitDir(bag.value(QStringLiteral("InitDir"), DesktopPlaces::documentsFolder()).toString());
    setFilterList(bag.value(QStringLiteral("FilterList")).toString());
    setColumnWidths(bag.value(QStringLiteral("ColumnWidths")).toString());
    setShowTabs(bag.value(QStringLiteral("ShowTabs"), 0).toInt());
    setDBName(bag.value(QStringLiteral("DBName")).toString());
    setDBDescription(bag.value(QStringLiteral("DBDescription")).toString());
}

QVariantMap ZRDSave::WriteProperties() const
{
    QVariantMap bag;
    if (m_initDir != DesktopPlaces::documentsFolder())
        bag.insert(QStringLiteral("InitDir"), m_initDir);
    if (!m_filterList.isEmpty())
        bag.insert(QStringLiteral("FilterList"), m_filterList);
    const QString widths = ColumnWidths();
    if (widths != QStringLiteral("0|0|0|0"))
        bag.insert(QStringLiteral("ColumnWidths"), widths);
    if (m_showTabs != 0)
        bag.insert(QStringLiteral("ShowTabs"), m_showTabs);
    if (!m_dbName.isEmpty())
        bag.insert(QStringLiteral("DBName"), m_dbName);
    if (!m_dbDescription.isEmpty())
        bag.insert(QStringLiteral("DBDescription"), m_dbDescription);
    return bag;
}

// --- Grid state ------------------------------------------------------------------------------

qint32 ZRDSave::ActiveRow() const
{
    const QModelIndexList rows = lstSelection->selectionModel()->selectedRows();
    return rows.isEmpty() ? 0 : rows.constFirst().row() + 1;
}

int ZRDSave::RowCount() const
{
    return m_model->rowCount();
}

QString ZRDSave::CellText(int column, int row) const
{
    if (column < 1 || column > MaxCols)
        return QString();
    return m_model->data(m_model->index(row - 1, column - 1), Qt::DisplayRole).toString();
}

void ZRDSave::setActiveRow(int row)
{
    QItemSelectionModel *selection = lstSelection->selectionModel();
    if (row <= 0 || row > m_model->rowCount()) {
        selection->clearSelection();
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    const QModelIndex index = m_model->index(row - 1, 0);
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lstSelection->scrollTo(index);
}

// --- Lifecycle ---------------------------------------------------------------------------------

void ZRDSave::BuildTabs()
{
    {
        QSignalBlocker block(m_tabs);
        while (m_tabs->count() > 0)
            m_tabs->removeTab(0);
        if (m_showTabs == idShowAll || m_showTabs == idShowDatabaseAndFile || m_showTabs == idShowDatabase) {
            m_tabs->setTabData(m_tabs->addTab(loadString(1000)), idTabCompanyDBList);
            if (m_showTabs != idShowDatabase)
                m_tabs->setTabData(m_tabs->addTab(loadString(1001)), idTabCompanyDataFileList);
        }
        m_tabs->setCurrentIndex(m_tabs->count() > 0 ? 0 : -1);
    }
    // Page 0 comes to the front, and the page shown is the page OK acts on.
    m_pages->setCurrentIndex(0);
    m_currentTab = idTabCompanyDBList;
    // A database that cannot be written leaves the file page: its own tab
    // stays in sight, off, and says why.
    if (!m_databasePageOff.isEmpty() && m_tabs->count() > 1) {
        QSignalBlocker block(m_tabs);
        m_tabs->setTabEnabled(0, false);
        m_tabs->setTabToolTip(0, m_databasePageOff);
        m_tabs->setCurrentIndex(1);
        m_pages->setCurrentIndex(idTabCompanyDataFileList);
        m_currentTab = idTabCompanyDataFileList;
    }
    AdjustCommandButtons();
}

void ZRDSave::onTabChosen(int index)
{
    if (index < 0)
        return;
    const int page = m_tabs->tabData(index).toInt();
    m_pages->setCurrentIndex(page);
    m_currentTab = page;
    AdjustCommandButtons();
}

void ZRDSave::ApplyColourScheme()
{
    QPalette panel = palette();
    panel.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    setPalette(panel);
    for (QWidget *w : {static_cast<QWidget *>(txtCompany), static_cast<QWidget *>(txtDescription),
                       static_cast<QWidget *>(txtFile), static_cast<QWidget *>(cmbFileType),
                       static_cast<QWidget *>(drvSave), static_cast<QWidget *>(dirSave),
                       static_cast<QWidget *>(fleSave)}) {
        QPalette p = w->palette();
        mdlDialogLook::SetEnabledColour(p, QPalette::Base, Qt::white);
        mdlDialogLook::SetEnabledColour(p, QPalette::Text, QColor(0, 0, 255));
        w->setPalette(p);
    }
    QPalette grid = lstSelection->palette();
    mdlDialogLook::SetEnabledColour(grid, QPalette::Base, Qt::white);
    mdlDialogLook::SetEnabledColour(grid, QPalette::Text, Qt::black);
    lstSelection->setPalette(grid);
}

QSize ZRDSave::minimumSizeHint() const
{
    // As wide as the layout needs (the list's columns whole); in height the
    // design's least, as before: a window may still be made lower than its
    // pages would fill.
    return {std::max(QWidget::minimumSizeHint().width(), m_designMinimum.width()), m_designMinimum.height()};
}

void ZRDSave::showEvent(QShowEvent *event)
{
    lblCompanyList->setText(m_caption);
    lblDriveDirFile->setText(loadString(1005));
    lblFile->setText(loadString(1006));
    lblFileType->setText(loadString(1007));
    cmdOK->setText(loadString(1008));
    cmdCancel->setText(mdlDialogLook::CancelCaption(loadString(1009)));
    cmdHelp->setText(loadString(1010));
    AdjustCommandButtons();
    QWidget::showEvent(event);
    // The window opens with the focus in the first box of its page, so
    // that a name typed at once goes in (over the name shown, which the
    // box selects as it takes the focus).
    if (!isAncestorOf(QApplication::focusWidget()))
        (m_currentTab == idTabCompanyDataFileList ? txtFile : txtCompany)->setFocus(Qt::OtherFocusReason);
}

// --- File page ---------------------------------------------------------------------------------

QVector<DesktopPlaces::Place> ZRDSave::shownPlaces() const
{
    if (!m_placesRead)
        return DesktopPlaces::places();
    QVector<DesktopPlaces::Place> list;
    for (int i = 0; i < drvSave->count(); ++i)
        list.append({drvSave->itemText(i), drvSave->itemData(i).toString()});
    return list;
}

bool ZRDSave::filePageShown() const
{
    return drvSave->isVisible();
}

void ZRDSave::showFilePage()
{
    if (!m_placesRead) {
        m_placesRead = true;
        // The desktop's places (home, documents, desktop, removable
        // volumes); each entry's data is its folder.
        for (const DesktopPlaces::Place &place : DesktopPlaces::places())
            drvSave->addItem(place.caption, place.path);
    }
    // Files may have come or gone since the page was last shown.
    showFolder();
}

void ZRDSave::setFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        return;
    m_folder = QDir::cleanPath(info.absoluteFilePath());
    m_folderLabel->setText(m_folder);
    // A page not shown reads the folder when it is: the window opened on
    // the database page lists no folder, and a folder the host sets before
    // showing is read once.
    if (filePageShown())
        showFolder();
}

void ZRDSave::showFolder()
{
    {
        QSignalBlocker block(drvSave);
        drvSave->setCurrentIndex(DesktopPlaces::placeOf(shownPlaces(), m_folder));
    }
    refreshFolderList();
    ApplyFileTypeFilter();
}

void ZRDSave::refreshFolderList()
{
    dirSave->clear();
    QDir dir(m_folder);
    if (!dir.isRoot())
        dirSave->addItem(kUpFolder);
    dirSave->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
}

void ZRDSave::onFolderActivated(QListWidgetItem *item)
{
    if (!item)
        return;
    QDir dir(m_folder);
    const QString target = item->text() == kUpFolder ? QDir::cleanPath(dir.absoluteFilePath(QStringLiteral("..")))
                                                     : dir.absoluteFilePath(item->text());
    setFolder(target);
}

void ZRDSave::onDriveChanged(int index)
{
    const QString root = drvSave->itemData(index).toString();
    QDir dir(root);
    if (!dir.exists() || !dir.isReadable()) {
        QMessageBox box(QMessageBox::Critical, window()->windowTitle(),
                        QStringLiteral("The place ") + drvSave->itemText(index) + QStringLiteral(" cannot be read."), QMessageBox::Ok,
                        this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        // The folder list stays where it was.
        QSignalBlocker block(drvSave);
        drvSave->setCurrentIndex(DesktopPlaces::placeOf(shownPlaces(), m_folder));
        return;
    }
    setFolder(root);
}

void ZRDSave::ApplyFileTypeFilter()
{
    if (!filePageShown())
        return;
    fleSave->clear();
    QDir dir(m_folder);
    if (m_folder.isEmpty())
        return;
    if (!dir.exists() || !dir.isReadable()) {
        QMessageBox box(QMessageBox::Critical, window()->windowTitle(),
                        QStringLiteral("The folder ") + m_folder + QStringLiteral(" cannot be read."),
                        QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    fleSave->addItems(ZRDSaveLogic::listedFiles(m_folder, cmbFileType->currentText()));
}

void ZRDSave::StoreSelectedPath()
{
    m_selectedPath = m_folder;
    m_selectedDrive = DesktopPlaces::driveOf(shownPlaces(), m_folder);
}

void ZRDSave::onFileClicked()
{
    const QList<QListWidgetItem *> chosen = fleSave->selectedItems();
    if (chosen.isEmpty())
        return;
    StoreSelectedPath();
    m_selectedFile = chosen.constFirst()->text();
    txtFile->setText(m_selectedFile);
    AdjustCommandButtons();
}

void ZRDSave::returnToFileName()
{
    if (m_currentTab != idTabCompanyDataFileList)
        return;
    txtFile->setFocus(Qt::OtherFocusReason);
    txtFile->selectAll();
}

void ZRDSave::returnToName()
{
    if (m_currentTab != idTabCompanyDBList)
        return;
    txtCompany->setFocus(Qt::OtherFocusReason);
    txtCompany->selectAll();
}

ZRDSave::ListedRecord ZRDSave::ListedRecordNamed(const QString &name, const QString &description, qint32 ownID,
                                                 bool nameAlone) const
{
    ListedRecord found;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const ZRDSaveListModel::Row *row = m_model->row(r);
        if (!row || !row->hasId || row->id <= 0 || row->id == ownID)
            continue;
        const QString listedName = m_model->text(r, 0);
        const QString listedDescription = m_model->text(r, 1);
        if (!ZRDSaveLogic::namesTheRecord(name, description, listedName, listedDescription, nameAlone))
            continue;
        // The row the user double-clicked is the one meant, where the
        // library holds the name more than once.
        if (found.id == 0 || row->id == m_recordID)
            found = {row->id, listedName, listedDescription};
        if (row->id == m_recordID)
            break;
    }
    return found;
}

// --- Database page ------------------------------------------------------------------------------

void ZRDSave::clickHeader(int column)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (column != m_sortColumn) {
        m_sortColumn = column;
        m_sortOrder = 1;
    } else {
        m_sortOrder = m_sortOrder == 2 ? 1 : 2;
    }
    const int key = column == colGridColDate ? colGridColInternalDate : column;
    // The active row follows its record through the sort.
    const int active = ActiveRow();
    const ZRDSaveListModel::Row *activeRow = m_model->row(active - 1);
    const qint32 activeId = activeRow ? activeRow->id : 0;
    m_model->sortByGridColumn(key, m_sortOrder == 1);
    if (active > 0) {
        for (int r = 0; r < m_model->rowCount(); ++r) {
            if (m_model->row(r)->id == activeId) {
                setActiveRow(r + 1);
                break;
            }
        }
    }
    QApplication::restoreOverrideCursor();
    AdjustCommandButtons();
}

void ZRDSave::doubleClickRow(int row)
{
    if (row <= 0 || ActiveRow() <= 0)
        return;
    const ZRDSaveListModel::Row *r = m_model->row(row - 1);
    const QString company = m_model->text(row - 1, 0);
    const QString description = m_model->text(row - 1, 1);
    txtCompany->setMaxLength(qMax(30, int(company.size())));
    txtDescription->setMaxLength(qMax(50, int(description.size())));
    txtCompany->setText(company);
    txtDescription->setText(description);
    m_recordID = r && r->hasId ? r->id : 0;
    AdjustCommandButtons();
}

void ZRDSave::onNameFocused(QLineEdit *box)
{
    // Entering a box means typing a name: the picked row no longer counts.
    DataEntryWidgets::selectWholeOnceFocused(box);
    setActiveRow(0);
    m_recordID = DB_INVALID_RECORD_ID();
    AdjustCommandButtons();
}

// --- OK, Cancel, keys -----------------------------------------------------------------------------

void ZRDSave::okProcedure()
{
    // OK can also be reached by Enter or a double-click: it keeps the
    // button's rule, so an empty name never becomes a result.
    AdjustCommandButtons();
    if (!cmdOK->isEnabled())
        return;
    hideTip();
    if (m_currentTab == idTabCompanyDBList) {
        m_selectedFile.clear();
        m_selectedPath.clear();
        m_selectedDrive.clear();
    } else if (m_currentTab == idTabCompanyDataFileList) {
        m_selectedFile = ZRDSaveLogic::chosenSavePath(txtFile->text(), m_folder, cmbFileType->currentText());
        m_selectedDrive = DesktopPlaces::driveOf(shownPlaces(), m_folder);
        m_selectedPath = m_folder;
        m_recordID = DB_INVALID_RECORD_ID();
    } else {
        m_recordID = DB_INVALID_RECORD_ID();
        m_selectedFile.clear();
        m_selectedPath.clear();
        m_selectedDrive.clear();
    }
    emit Unload(0);
}

void ZRDSave::cancel()
{
    hideTip();
    emit Unload(-1);
}

bool ZRDSave::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == lstSelection->viewport())
            refitDefaultWidths();
        break;
    case QEvent::Show:
        if (watched == lstSelection)
            refitDefaultWidths();
        else if (watched == drvSave)
            // Before the places list takes its size from its entries.
            showFilePage();
        break;
    case QEvent::KeyPress: {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        hideTip();
        // The key goes to the control that has the focus: it decides.
        QWidget *focus = qobject_cast<QWidget *>(watched);
        switch (keyEvent->key()) {
        case Qt::Key_F1:
            // One help request: the list's topic in the list and on the
            // tab strip, the panel's everywhere else.
            emit MoreHelp(focus == lstSelection || focus == m_tabs ? kListHelpContext : kHelpButtonContext);
            return true;
        case Qt::Key_Escape:
            cancel();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (focus == cmbFileType) {
                if (!cmbFileType->currentText().isEmpty())
                    ApplyFileTypeFilter();
                return true;
            }
            if (focus == dirSave) {
                onFolderActivated(dirSave->currentItem());
                return true;
            }
            // The places list decides: a place shown by an arrow is chosen.
            if (focus == drvSave)
                break;
            if (auto *button = qobject_cast<QPushButton *>(focus)) {
                button->click();
                return true;
            }
            if (focus == txtFile) {
                if (!txtFile->text().trimmed().isEmpty())
                    okProcedure();
                return true;
            }
            if (focus == lstSelection && ActiveRow() > 0) {
                // Enter on a row saves under it, as a double-click on it
                // and Save do: the row's names go into the boxes first.
                doubleClickRow(ActiveRow());
                okProcedure();
                return true;
            }
            // Elsewhere (the file list among them) Enter saves under the
            // name the box shows: a file chosen in the list has put its
            // name there, and one the focus frame merely stands on has not.
            okProcedure();
            return true;
        default:
            break;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (watched != lblMoreHelp)
            hideTip();
        break;
    case QEvent::FocusIn:
        if (watched == txtCompany || watched == txtDescription)
            onNameFocused(static_cast<QLineEdit *>(watched));
        else if (watched == txtFile)
            DataEntryWidgets::selectWholeOnceFocused(txtFile);
        else if (watched == drvSave || watched == cmbFileType)
            hideTip();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// --- Edit menu and What's this --------------------------------------------------------------------

int ZRDSave::whatsThisNumber(QWidget *control) const
{
    if (control == m_tabs)
        return 2003 + m_currentView;
    if (control == dirSave || control == fleSave || control == lblDriveDirFile || control == lblFile
        || control == txtFile)
        return 2002;
    return 2000 + m_currentView;
}

void ZRDSave::showEditMenu(QWidget *source, int whatsThis, int helpContext, const QPoint &globalPos)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuEdit"));
    auto *box = qobject_cast<QLineEdit *>(source);
    if (box) {
        const bool selected = box->hasSelectedText();
        const QMimeData *clip = QApplication::clipboard()->mimeData();
        const bool clipText = clip && clip->hasText();
        menu.addAction(loadString(idUndo), box, &QLineEdit::undo)->setEnabled(box->isUndoAvailable());
        menu.addSeparator();
        menu.addAction(loadString(idCut), box, &QLineEdit::cut)->setEnabled(selected);
        menu.addAction(loadString(idCopy), box, &QLineEdit::copy)->setEnabled(selected);
        menu.addAction(loadString(idPaste), box, &QLineEdit::paste)->setEnabled(clipText);
        menu.addAction(loadString(idDelete), box, &QLineEdit::del)->setEnabled(selected);
        menu.addSeparator();
        menu.addAction(loadString(idSelectAll), box, &QLineEdit::selectAll)->setEnabled(!box->text().isEmpty());
        menu.addSeparator();
    }
    if (whatsThis >= 1) {
        menu.addAction(loadString(idWhatsThis), this, [this, whatsThis, helpContext, globalPos]() {
            showTip(loadString(whatsThis), helpContext, globalPos);
        });
    }
    menu.exec(globalPos);
}

void ZRDSave::showTip(const QString &text, int helpContext, const QPoint &globalPos)
{
    m_tipHelpContext = helpContext;
    lblToolTip->setText(text.trimmed());
    lblMoreHelp->setText(QStringLiteral("<a href=\"help\">") + loadString(3007).toHtmlEscaped()
                         + QStringLiteral("</a>"));
    const int maxWidth = qMax(120, width() / 2);
    lblToolTip->setMaximumWidth(maxWidth);
    picToolTip->adjustSize();
    // Below the pointer, moved left and up as far as needed to stay inside.
    QPoint at = mapFromGlobal(globalPos) + QPoint(0, 16);
    at.setX(qMax(0, qMin(at.x(), width() - picToolTip->width())));
    at.setY(qMax(0, qMin(at.y(), height() - picToolTip->height())));
    picToolTip->move(at);
    picToolTip->raise();
    picToolTip->show();
}

void ZRDSave::hideTip()
{
    if (picToolTip && picToolTip->isVisible())
        picToolTip->hide();
}
