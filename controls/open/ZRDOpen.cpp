/*
 * Runs a tabbed panel for choosing what to open: records from a database list, files from a
 * folder, or companies from a service list. The constructor builds the shared widgets and page 0,
 * while pages 1 and 2 are made on first use, so code that may run earlier asks made() and keeps
 * its values for later. The host fills the lists and sets properties; widget signals and the event
 * filter lead to handlers that update the shared state: currentTab, selectionMode, the column
 * widths and the selected results. OK stores the result for the current tab, and Unload tells the
 * host how the panel ended.
 */
#include "ZRDOpen.h"
#include "DialogLook.h"
#include "EntryKeys.h"
#include "ZRDOpenPrivate.h"

#include "DialogLook.h"

using namespace zrdopen;

namespace zrdopen {

// Width of the digit 0, the unit in which the column width strings are counted. The fallback of 7
// keeps the result above zero, since storeColumnWidths divides by it.
int charWidth(const QWidget *w)
{
    const int px = w->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    return px > 0 ? px : 7;
}

// A typed search text as a pattern anchored at the start: "?" any one
// character, "#" a digit, "*" any run, "[...]" a character list ("[!...]"
// its complement); everything else literal.
QRegularExpression prefixPattern(const QString &typed)
{
    // The pattern is tied to the start but not to the end, so a typed "AB" also matches "ABC". As
    // an example, "A?#" becomes "^A.[0-9]".
    QString rx = QStringLiteral("^");
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed.at(i);
        if (c == QLatin1Char('?')) {
            rx += QLatin1Char('.');
        } else if (c == QLatin1Char('#')) {
            rx += QLatin1String("[0-9]");
        } else if (c == QLatin1Char('*')) {
            rx += QLatin1String(".*");
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = typed.indexOf(QLatin1Char(']'), i + 1);
            // With no closing bracket the rest of the text is literal, including the bracket
            // itself, and nothing is left for the loop to read.
            if (close < 0) {
                rx += QRegularExpression::escape(typed.mid(i));
                break;
            }
            QString list = typed.mid(i + 1, close - i - 1);
            // "[!a-c]" becomes "[^a-c]". The hyphen stays unescaped so that it still forms a
            // range; other characters are escaped, so that a backslash or caret in the list does
            // not act as class syntax.
            QString cls = QStringLiteral("[");
            if (list.startsWith(QLatin1Char('!'))) {
                cls += QLatin1Char('^');
                list.remove(0, 1);
            }
            for (const QChar m : list) {
                if (m == QLatin1Char('-'))
                    cls += m;
                else
                    cls += QRegularExpression::escape(QString(m));
            }
            cls += QLatin1Char(']');
            // An empty list "[]" can match no character, so it becomes a lookahead that fails at
            // any position. Left as it is, the regular expression would take the bracket as the
            // start of a longer class.
            rx += cls == QLatin1String("[]") ? QStringLiteral("(?!)") : cls;
            // Continue behind the bracket: the loop's own increment steps over it.
            i = close;
        } else {
            rx += QRegularExpression::escape(QString(c));
        }
    }
    return QRegularExpression(rx, QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

QString cellText(const QVariant &value)
{
    // Database nulls and missing values read as empty text, so callers need no test of their own.
    if (!value.isValid() || value.isNull())
        return {};
    const int type = value.metaType().id();
    // The time of day is dropped from the text; a sort that needs it has to use a key taken from
    // the value, as PopulateCompanyList does.
    if (type == QMetaType::QDateTime)
        return QLocale().toString(value.toDateTime().date(), QLocale::ShortFormat);
    if (type == QMetaType::QDate)
        return QLocale().toString(value.toDate(), QLocale::ShortFormat);
    return value.toString();
}

QStringList kudHeaders()
{
    return {QStringLiteral("Symbol"), QStringLiteral("Company"), QStringLiteral("Industry"), QStringLiteral("Exchange")};
}

// Floating-point types do not count, even when their values happen to be whole, so
// PopulateCompanyList treats a column of doubles as text.
bool isWholeNumberType(int type)
{
    return type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong
        || type == QMetaType::ULongLong || type == QMetaType::Short || type == QMetaType::UShort
        || type == QMetaType::Long || type == QMetaType::ULong;
}

} // namespace zrdopen


// ---------------------------------------------------------------------------
// Construction

QLabel *ZRDOpenPrivate::makeLabel(const QString &name, const QString &text) const
{
    auto *l = new QLabel(text);
    l->setObjectName(name);
    // Names that contain characters such as "<" are shown as they are instead of being read as
    // mark-up. A label that needs another format sets it after this call.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QTableView *ZRDOpenPrivate::makeGrid(const QString &name, RecordGridModel *model)
{
    auto *grid = new QTableView;
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view's own sorting stays off. For the database list a header click goes to
    // sortDatabaseList, which tracks column and direction itself and sorts the model.
    grid->setSortingEnabled(false);
    grid->setWordWrap(false);
    grid->horizontalHeader()->setSectionsClickable(true);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Both objects are watched because their events differ: keys and Show arrive at the grid,
    // mouse events and the Resize of the visible area at its viewport.
    grid->installEventFilter(q);
    grid->viewport()->installEventFilter(q);
    // This policy makes a right click emit customContextMenuRequested, the signal that
    // offerWhatsThis connects to.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The row the focus frame stands on is the one Enter and OK open.
    FocusedRow::keepChosen(*grid);
    return grid;
}

void ZRDOpenPrivate::offerWhatsThis(QWidget *w, int base, int helpBase)
{
    QObject::connect(w, &QWidget::customContextMenuRequested, q, [this, w, base, helpBase](const QPoint &pos) {
        // The view is read at the click, not at the connection, so a later setCurrentView takes
        // effect. A base of 2000 in view 2 gives text 2200, and a help base of 6000 gives 6200.
        const int v = 100 * currentView;
        showWhatsThisMenu(w, base + v, helpBase + v, w->mapToGlobal(pos));
    });
}

// Makes the shared widgets and page 0, then the layouts, then the connections. Connecting last
// means that signals sent during the setup reach no handler. The tab bar stays empty until
// buildTabs runs.
void ZRDOpenPrivate::build()
{
    tabCompany = new QTabBar;
    tabCompany->setObjectName(QStringLiteral("tabCompany"));
    tabCompany->setContextMenuPolicy(Qt::CustomContextMenu);
    tabCompany->installEventFilter(q);
    pages = new QStackedWidget;
    for (int i = 0; i < 3; ++i) {
        picCompany[i] = new QWidget;
        picCompany[i]->setObjectName(QStringLiteral("picCompany%1").arg(i));
        picCompany[i]->setContextMenuPolicy(Qt::CustomContextMenu);
        // With tracking on, moves arrive without a pressed button, which keeps lastPointer current
        // for placing the tip.
        picCompany[i]->setMouseTracking(true);
        picCompany[i]->installEventFilter(q);
        pages->addWidget(picCompany[i]);
    }

    // Page 0: the database list. Pages 1 and 2 are made when first shown.
    dbModel = new RecordGridModel(q);
    lstSelection = makeGrid(QStringLiteral("lstSelection"), dbModel);
    // A row scrolled into view with a text wider than its column gets its
    // column widened before it is painted.
    textWidths = std::make_unique<mdlKDFMisc::ColumnTextWidths>(*lstSelection, [this] { applyColumnWidths(); });
    cmbPortfolio = new QComboBox;
    cmbPortfolio->setObjectName(QStringLiteral("cmbPortfolio"));
    lblPortfolio = makeLabel(QStringLiteral("lblPortfolio"), QStringLiteral("Look &in:"));
    lblPortfolio->setTextFormat(Qt::AutoText);
    lblPortfolio->setBuddy(cmbPortfolio);
    lblPortfolio->setContextMenuPolicy(Qt::CustomContextMenu);
    lblDBSelCount = makeLabel(QStringLiteral("lblDBSelCount"), QString());
    lblDBSelCount->setContextMenuPolicy(Qt::CustomContextMenu);
    {
        auto *top = new QHBoxLayout;
        top->addWidget(lblPortfolio);
        top->addWidget(cmbPortfolio, 1);
        auto *v = new QVBoxLayout(picCompany[0]);
        v->addLayout(top);
        v->addWidget(lstSelection, 1);
        v->addWidget(lblDBSelCount);
    }
    // Hidden until the host turns them on through setDisplayPortfolio.
    cmbPortfolio->setVisible(false);
    lblPortfolio->setVisible(false);
    // The service list's rows live here, so that the host can fill the list
    // before its page is made.
    kudModel = new RecordGridModel(q);
    kudModel->setContents(kudHeaders(), {});

    // Buttons.
    cmdHelp = new QPushButton(QStringLiteral("&Help"));
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdOK = new QPushButton(QStringLiteral("&Open"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // AdjustCommandButtons enables the button once something is chosen. ok() tests the same state,
    // so a double click cannot get past it.
    cmdOK->setEnabled(false);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(mdlDialogLook::CancelCaption());
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Without auto-default a focused Help or Cancel does not take over the role of default button,
    // and Enter in a dialog stays with cmdOK.
    for (QPushButton *b : {cmdHelp, cmdOK, cmdCancel})
        b->setAutoDefault(false);
    lblCompany = makeLabel(QStringLiteral("lblCompany"), QString());
    lblCompany->setVisible(false);

    // The What's-this tip.
    picToolTip = new QFrame(q);
    // The tip is a child of the panel but belongs to no layout, so it can float above the pages;
    // showTip sets its size and place.
    picToolTip->setObjectName(QStringLiteral("picToolTip"));
    picToolTip->setFrameShape(QFrame::Box);
    picToolTip->setAutoFillBackground(true);
    picToolTip->setBackgroundRole(QPalette::ToolTipBase);
    lblToolTip = makeLabel(QStringLiteral("lblToolTip"), QString());
    lblToolTip->setWordWrap(true);
    lblToolTip->setForegroundRole(QPalette::ToolTipText);
    lblMoreHelp = new QLabel;
    lblMoreHelp->setObjectName(QStringLiteral("lblMoreHelp"));
    // Rich text is needed for the link that linkActivated reports, so showTip must escape the
    // caption it puts in.
    lblMoreHelp->setTextFormat(Qt::RichText);
    {
        auto *v = new QVBoxLayout(picToolTip);
        v->addWidget(lblToolTip);
        v->addWidget(lblMoreHelp, 0, Qt::AlignRight);
    }
    picToolTip->setVisible(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblCompany, 1);
    buttons->addStretch(0); // keeps the buttons at their size while the label is hidden
    buttons->addWidget(cmdHelp);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *main = new QVBoxLayout(q);
    main->setSpacing(0);
    main->addWidget(tabCompany);
    main->addWidget(pages, 1);
    main->addSpacing(6);
    main->addLayout(buttons);

    // The smallest panel: 5500 x 5000 twips, or what its pages need (the
    // company list's columns whole), which the host's layout then gives it.
    const int dpi = q->logicalDpiX() > 0 ? q->logicalDpiX() : 96;
    // A twip is 1/1440 inch. At 96 dpi the size is 5500 * 96 / 1440 = 366 by 5000 * 96 / 1440 =
    // 333 pixels, with fractions cut off.
    designMinimum = QSize(5500 * dpi / 1440, 5000 * dpi / 1440);

    // --- Wiring ---------------------------------------------------------------
    QObject::connect(tabCompany, &QTabBar::currentChanged, q, [this](int index) { tabClicked(index); });
    QObject::connect(cmdOK, &QPushButton::clicked, q, [this] { ok(); });
    QObject::connect(cmdCancel, &QPushButton::clicked, q, [this] { cancel(); });
    QObject::connect(cmdHelp, &QPushButton::clicked, q, [this] { help(); });
    QObject::connect(lblMoreHelp, &QLabel::linkActivated, q, [this](const QString &) {
        const int number = tipHelpNumber;
        hideTip();
        emit q->MoreHelp(number);
    });

    // The header counts its sections from 0, sortDatabaseList its columns from 1.
    QObject::connect(lstSelection->horizontalHeader(), &QHeaderView::sectionClicked, q,
                     [this](int section) { sortDatabaseList(section + 1); });
    // In single selection a click stores the record at once, so the host can read it before OK. In
    // multiple selection the list is collected in databaseOK.
    QObject::connect(lstSelection, &QTableView::clicked, q, [this](const QModelIndex &index) {
        if (selectionMode == ZRDOpen::idSelectSingle && index.isValid())
            selectedIDs = QVector<qint32>{rowRecordID(index.row())};
        q->AdjustCommandButtons();
    });
    // A double click opens the row in single selection; in the other modes it is left to the
    // selection handling. The ID is taken again here before ok() runs.
    QObject::connect(lstSelection, &QTableView::doubleClicked, q, [this](const QModelIndex &index) {
        if (selectionMode != ZRDOpen::idSelectSingle || !index.isValid())
            return;
        selectedIDs = QVector<qint32>{rowRecordID(index.row())};
        ok();
    });
    // The limit comes first, so that the count and the button reflect the trimmed selection. The
    // connection belongs to the present selection model: giving the view another model later would
    // leave this handler on the old one.
    QObject::connect(lstSelection->selectionModel(), &QItemSelectionModel::selectionChanged, q, [this] {
        enforceLimit(lstSelection);
        updateCompanySelCount();
        q->AdjustCommandButtons();
    });
    // Meant for widths dragged by the user. Changes made by the panel itself arrive here too, and
    // storeColumnWidths ignores them while applyingWidths is set.
    QObject::connect(lstSelection->horizontalHeader(), &QHeaderView::sectionResized, q,
                     [this] { storeColumnWidths(); });
    // QComboBox sends activated for a user's choice but not for setCurrentIndex, which is why
    // fillPortfolioCombo calls portfolioClicked itself.
    QObject::connect(cmbPortfolio, &QComboBox::activated, q, [this] { portfolioClicked(); });

    // Right clicks: the What's-this pop-up.
    offerWhatsThis(lstSelection, 2000, 6000);
    offerWhatsThis(lblDBSelCount, 2000, 6000);
    offerWhatsThis(lblPortfolio, 2000, 6000);
    offerWhatsThis(tabCompany, 2003, 6003);
    for (int i = 0; i < 3; ++i) {
        QWidget *surface = picCompany[i];
        QObject::connect(surface, &QWidget::customContextMenuRequested, q, [this, surface](const QPoint &pos) {
            // The tab and view are read at the click. Tab 1 in view 1 gives text 2002 + 100 = 2102
            // and help number 6102.
            const int base = (currentTab == 0 ? 2000 : currentTab == 1 ? 2002 : 2003) + 100 * currentView;
            showWhatsThisMenu(surface, base, base + 4000, surface->mapToGlobal(pos));
        });
    }
}

void ZRDOpenPrivate::showPage(int index)
{
    // A page is made before it first comes up, so that it is shown whole.
    if (index == 1)
        filePage.get();
    else if (index == 2)
        servicePage.get();
    // A change of page emits currentChanged, through which the constructor's connection calls
    // listFolderIfShown. The page must therefore exist before this line.
    pages->setCurrentIndex(index);
}

// Widgets made late join the end of the focus chain, behind the buttons. This moves the buttons
// after the last tab stop inside surface, in the order Help, OK, Cancel.
void ZRDOpenPrivate::keepButtonsLastInTabOrder(QWidget *surface)
{
    QWidget *window = q->window();
    QWidget *last = nullptr;
    // The focus chain is a ring, so one round ends when the window comes up again. The last match
    // within surface is kept.
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && surface->isAncestorOf(w))
            last = w;
    }
    // Without a tab stop on the surface there is nothing to attach the buttons to, and the order
    // stays as it was.
    if (!last)
        return;
    QWidget::setTabOrder(last, cmdHelp);
    QWidget::setTabOrder(cmdHelp, cmdOK);
    QWidget::setTabOrder(cmdOK, cmdCancel);
}

QAbstractItemView::SelectionMode ZRDOpenPrivate::listSelectionMode() const
{
    // Any value other than idSelectMultiple selects single rows, so an unknown mode from the host
    // still gives a usable list.
    return selectionMode == ZRDOpen::idSelectMultiple ? QAbstractItemView::MultiSelection
                                                      : QAbstractItemView::SingleSelection;
}

// Reaches only widgets that exist below root at the time of the call. A page made later needs a
// call with its own surface as root.
void ZRDOpenPrivate::applyColourScheme(QWidget *root)
{
    // Entry fields white with blue text, grids white with black text, the
    // rest in the button face; the tip keeps its own colours.
    const QList<QWidget *> children = root->findChildren<QWidget *>();
    for (QWidget *w : children) {
        // The tip frame and its direct children are skipped, so that the tip roles given in
        // build() stay in effect.
        if (w == picToolTip || w->parentWidget() == picToolTip)
            continue;
        QPalette p = w->palette();
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QListWidget *>(w)) {
            mdlDialogLook::SetEnabledColour(p, QPalette::Base, Qt::white);
            mdlDialogLook::SetEnabledColour(p, QPalette::Text, Qt::blue);
        } else if (qobject_cast<QTableView *>(w)) {
            mdlDialogLook::SetEnabledColour(p, QPalette::Base, Qt::white);
            mdlDialogLook::SetEnabledColour(p, QPalette::Text, Qt::black);
        } else {
            continue;
        }
        w->setPalette(p);
    }
}

// ---------------------------------------------------------------------------
// Tabs and captions

void ZRDOpenPrivate::buildTabs()
{
    // Removing and adding tabs moves the current index, and each move would otherwise run
    // tabClicked on a half-built bar.
    const QSignalBlocker block(tabCompany);
    while (tabCompany->count() > 0)
        tabCompany->removeTab(0);
    QVector<int> offered;
    switch (showTabs) {
    case ZRDOpen::idShowAll: offered = {0, 1, 2}; break;
    case ZRDOpen::idShowDatabase: offered = {0}; break;
    case ZRDOpen::idShowDatabaseAndDataFile: offered = {0, 1}; break;
    case ZRDOpen::idShowDataFileAndKUDData: offered = {1, 2}; break;
    default: return; // no tabs; the pages stay as they were
    }
    for (int page : offered) {
        const int index = tabCompany->addTab(OpenStrings::LoadString(1000 + page));
        // The tab's data carries the page number, because position and page can differ: with the
        // data file and service tabs alone, tab 0 stands for page 1 and holds "T1".
        tabCompany->setTabData(index, QStringLiteral("T%1").arg(page));
    }
    tabCompany->setCurrentIndex(0);
    // The blocked signals kept tabClicked from running, so the page is brought up directly.
    // currentTab is not touched here; setShowTabs sets it before the call.
    showPage(offered.first());
}

void ZRDOpenPrivate::tabClicked(int index)
{
    // QTabBar reports -1 when no tab is left.
    if (index < 0)
        return;
    // "T2" yields page 2. A tab without a usable key is ignored instead of being taken for page 0.
    const QString key = tabCompany->tabData(index).toString();
    bool ok = false;
    const int n = key.mid(1).toInt(&ok);
    if (!ok || n < 0 || n > 2)
        return;
    hideTip();
    // A page that shows its folder already reads it again, for files that
    // came since; one shown for the first time reads it as it comes up.
    const bool listed = folderListed;
    // folderListed has to be read before this call, because showing another page leads to
    // listFolderIfShown. currentTab follows before AdjustCommandButtons, which picks its rule by
    // that value.
    showPage(n);
    currentTab = n;
    q->AdjustCommandButtons();
    if (n == 1 && listed)
        applyFileTypeFilter();
}

void ZRDOpenPrivate::applyOkCancelCaptions()
{
    // The flags decide, not the texts, so a caption the host has set to empty still wins over the
    // built-in one.
    cmdOK->setText(okCaptionSet ? okCaption : OpenStrings::LoadString(111));
    cmdCancel->setText(mdlDialogLook::CancelCaption(cancelCaptionSet ? cancelCaption : OpenStrings::LoadString(112)));
}

// Loads the captions again from the string table. It runs on every show and after setShowTabs, so
// a text put on a widget elsewhere lasts only if it is also kept in a field read here.
void ZRDOpenPrivate::showSteps()
{
    lblPortfolio->setText(OpenStrings::LoadString(3000));
    cmdHelp->setText(OpenStrings::LoadString(110));
    applyOkCancelCaptions();
    // A page not made yet takes its captions when it is.
    captionsShown = true;
    if (FilePage *page = filePage.made())
        setFilePageCaptions(*page);
    if (ServicePage *page = servicePage.made())
        setServicePageCaptions(*page);
    setKUDDateText(OpenStrings::LoadString(1003) + kudIndexDate);
    updateFileSelCount();
}

// ---------------------------------------------------------------------------
// Page 0: the database list

qint32 ZRDOpenPrivate::rowRecordID(int row) const
{
    // The last column holds the record ID as text; applyColumnWidths hides it. A missing column or
    // an unreadable ID gives 0.
    const int last = dbModel->columnCount() - 1;
    if (last < 0)
        return 0;
    bool ok = false;
    const QString text = dbModel->cell(row, last).trimmed();
    const double value = text.toDouble(&ok);
    // The range is tested before the cast, because converting a double outside the range of qint32
    // is undefined. "3000000000" is a valid number but gives 0.
    if (!ok || value < double(std::numeric_limits<qint32>::min()) || value > double(std::numeric_limits<qint32>::max()))
        return 0;
    return qint32(value);
}

int ZRDOpenPrivate::selectedRowCount(const QTableView *grid) const
{
    return int(grid->selectionModel()->selectedRows().size());
}

// The row to act on when one is wanted: the focused row if it is selected, else the first one
// reported as selected, or -1 if there is none.
int ZRDOpenPrivate::selectedRow(const QTableView *grid) const
{
    const QModelIndexList rows = grid->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    const QModelIndex current = grid->currentIndex();
    // Focus and selection can differ, for instance after a row was deselected, so the current row
    // counts only while it is selected.
    if (current.isValid() && grid->selectionModel()->isRowSelected(current.row(), QModelIndex()))
        return current.row();
    return rows.first().row();
}

void ZRDOpenPrivate::updateCompanySelCount()
{
    // An empty list shows no text at all. Multiple selection shows the selected and the total
    // count, the other modes just the total.
    const int rows = rowCount();
    if (rows <= 0)
        lblDBSelCount->clear();
    else if (selectionMode == ZRDOpen::idSelectMultiple)
        lblDBSelCount->setText(OpenStrings::countText(3002, selectedRowCount(lstSelection), rows));
    else
        lblDBSelCount->setText(OpenStrings::countText(3001, rows));
}

void ZRDOpenPrivate::enforceLimit(QTableView *grid)
{
    // In multiple selection no more than MaxSelections rows stay selected:
    // the rows chosen last are let go again.
    if (enforcingLimit || selectionMode != ZRDOpen::idSelectMultiple || maxSelections <= 0)
        return;
    QModelIndexList rows = grid->selectionModel()->selectedRows();
    if (rows.size() <= maxSelections)
        return;
    // The deselection below emits selectionChanged, which calls this method again; the flag ends
    // that nested call at once.
    enforcingLimit = true;
    const QModelIndex current = grid->currentIndex();
    QItemSelection drop;
    int excess = int(rows.size()) - maxSelections;
    // The current row is normally the one just clicked, so it goes first. With a limit of 3, five
    // rows selected and the current one among them, the excess is 2: the current row and the last
    // other row in the list are dropped.
    if (current.isValid() && grid->selectionModel()->isRowSelected(current.row(), QModelIndex())) {
        drop.select(grid->model()->index(current.row(), 0),
                    grid->model()->index(current.row(), grid->model()->columnCount() - 1));
        --excess;
    }
    for (int i = int(rows.size()) - 1; i >= 0 && excess > 0; --i) {
        // This row is already in drop and already counted; taking it twice would leave one row too
        // many selected.
        if (current.isValid() && rows.at(i).row() == current.row())
            continue;
        drop.select(rows.at(i), grid->model()->index(rows.at(i).row(), grid->model()->columnCount() - 1));
        --excess;
    }
    grid->selectionModel()->select(drop, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    enforcingLimit = false;
}

void ZRDOpenPrivate::applyColumnWidths()
{
    const int n = dbModel->columnCount();
    if (n <= 0)
        return;
    const mdlKDFMisc::ColumnTextWidths::Layout layout(*textWidths);
    // Setting a width emits sectionResized. Without the flag storeColumnWidths would overwrite
    // columnWidths with the half-applied state.
    applyingWidths = true;
    const int unit = charWidth(lstSelection);
    appliedUnit = unit;
    // One field per column, separated by "|" and counted in digits, such as "8|20|0.001".
    const QStringList fields = columnWidths.split(QLatin1Char('|'));
    QVector<int> floors(n, 0);
    for (int c = 0; c < n - 1; ++c) {
        bool ok = false;
        // A missing, unreadable or negative field counts as 10 digits, so a short string still
        // gives usable widths for the remaining columns.
        double w = fields.value(c).trimmed().toDouble(&ok);
        if (!ok || w < 0)
            w = 10;
        // The last column of an earlier list may have been hidden as the ID column; with more
        // columns now, the same one must show again.
        lstSelection->setColumnHidden(c, false);
        // Rounded to whole pixels and at least 1: a field of 12.5 with a unit of 7 is 87.5 and
        // becomes 88.
        int width = qMax(1, int(w * unit + 0.5));
        // Widths counted in digits may be narrower than a text the column
        // holds in this font (a symbol of eight characters), or a date.
        floors[c] = columnKinds.value(c) == RecordGridModel::ColumnKind::Date
                        ? mdlKDFMisc::DateColumnWidth(lstSelection)
                        : textWidths->width(c);
        lstSelection->setColumnWidth(c, qMax(width, floors[c]));
    }
    // The record ID is for rowRecordID, not for the reader. Its floor stays 0, so it claims no
    // space in the minimum width.
    lstSelection->setColumnHidden(n - 1, true);
    // Widths counted in digits may be narrower than a caption.
    mdlKDFMisc::WidenColumnsToHeaders(lstSelection);
    // The panel is at least as wide as the list needs to show every column
    // whole (the host's window takes the panel's smallest size).
    lstSelection->setMinimumWidth(mdlKDFMisc::ColumnsMinimumWidth(lstSelection, floors));
    // The program's own widths fill the list: widened for the captions and
    // dates of this font and locale, they may add up to more than the
    // window was designed to show, and short ones would leave a strip of
    // nothing at the right. A user's widths are theirs, and the list
    // scrolls.
    if (showsDefaultWidths()) {
        // The fit keeps the widths and floors just set as its starting point, so that
        // refitDefaultWidths can fit again at another size without reading the string anew.
        columnFit.take(lstSelection, floors);
        columnFit.fit(lstSelection);
    } else {
        columnFit.clear();
    }
    applyingWidths = false;
}

void ZRDOpenPrivate::refitDefaultWidths()
{
    // Called when the list is shown or its viewport is resized. Changing widths can itself resize
    // the viewport, for instance through a scroll bar, and the flag stops that from coming round
    // again.
    if (applyingWidths || !showsDefaultWidths())
        return;
    // Widths counted in digits of another font are other widths.
    if (charWidth(lstSelection) != appliedUnit) {
        applyColumnWidths();
        return;
    }
    const mdlKDFMisc::ColumnTextWidths::Layout layout(*textWidths);
    applyingWidths = true;
    columnFit.fit(lstSelection);
    applyingWidths = false;
}

void ZRDOpenPrivate::storeColumnWidths()
{
    // Keeps the widths chosen by the user and not those the panel is setting at the moment.
    if (applyingWidths)
        return;
    const int n = dbModel->columnCount();
    const int unit = charWidth(lstSelection);
    QStringList widths;
    for (int c = 0; c < n; ++c) {
        // A hidden column still gets a field, so that the fields after it stay with their columns
        // when the string is read back.
        if (lstSelection->isColumnHidden(c))
            widths.append(QStringLiteral("0.001"));
        else
            widths.append(QString::number(std::round(10.0 * lstSelection->columnWidth(c) / unit) / 10.0));
    }
    // Widths are stored in digits with one decimal. 88 pixels at a unit of 7 give 12.6, and
    // applyColumnWidths turns 12.6 back into 88.
    columnWidths = widths.join(QLatin1Char('|'));
}

// The column counts from 1. Order 1 is ascending and 2 descending: the same column again switches
// between them, another column starts at 1. After a fill the first column counts as sorted
// ascending, so a first click on it sorts descending.
void ZRDOpenPrivate::sortDatabaseList(int column)
{
    if (column < 1 || column > dbModel->columnCount())
        return;
    hideTip();
    WaitCursor wait;
    if (column == sortColumn) {
        sortOrder = sortOrder == 2 ? 1 : 2;
    } else {
        sortColumn = column;
        sortOrder = 1;
    }
    dbModel->sortRows(column - 1, sortOrder == 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Looks for the next row whose first column begins with the text, ignoring case, and wraps round
// at the end. Repeating the same letter therefore walks through the matching rows.
void ZRDOpenPrivate::findRowByPrefix(const QString &typed)
{
    const QString text = typed.trimmed();
    const int rows = rowCount();
    if (text.isEmpty() || rows <= 0)
        return;
    WaitCursor wait;
    const int active = lstSelection->currentIndex().isValid() ? lstSelection->currentIndex().row() : -1;
    int found = -1;
    // With ten rows and row 4 current, the first pass covers 5 to 9 and the second 0 to 4, so the
    // current row is tried last. Without a current row the first pass covers the whole list and
    // the second is empty.
    for (int pass = 0; pass < 2 && found < 0; ++pass) {
        const int from = pass == 0 ? active + 1 : 0;
        const int to = pass == 0 ? rows : qMin(active + 1, rows);
        for (int r = from; r < to; ++r) {
            if (dbModel->cell(r, 0).startsWith(text, Qt::CaseInsensitive)) {
                found = r;
                break;
            }
        }
    }
    if (found < 0)
        return;
    const QModelIndex index = dbModel->index(found, 0);
    // In single selection the match replaces the selected row; otherwise it is added to the rows
    // already chosen.
    const auto flags = selectionMode == ZRDOpen::idSelectSingle ? QItemSelectionModel::ClearAndSelect
                                                                : QItemSelectionModel::Select;
    lstSelection->selectionModel()->setCurrentIndex(index, flags | QItemSelectionModel::Rows);
    lstSelection->scrollTo(index);
}

// Refills the combo and chooses its first entry. When there is a list this goes through
// portfolioClicked, so the database rows are cleared and the host receives PortfolioSelected.
void ZRDOpenPrivate::fillPortfolioCombo()
{
    cmbPortfolio->clear();
    if (!portfolioList)
        return;
    for (const QString &entry : *portfolioList)
        cmbPortfolio->addItem(entry);
    if (cmbPortfolio->count() > 0) {
        // The -1 marks the entry for all companies. The others carry no data, which reads as 0 in
        // portfolioClicked.
        cmbPortfolio->setItemData(0, -1);
        cmbPortfolio->setCurrentIndex(0);
        portfolioClicked();
    }
}

void ZRDOpenPrivate::portfolioClicked()
{
    hideTip();
    const bool allCompanies = cmbPortfolio->currentData().toInt() == -1;
    // The old rows go before the signal is sent, so rows that the host fills in from its handler
    // are not wiped afterwards.
    dbModel->clearRows();
    updateCompanySelCount();
    q->AdjustCommandButtons();
    emit q->PortfolioSelected(cmbPortfolio->currentText(), allCompanies);
}

void ZRDOpenPrivate::databaseOK()
{
    // The results of the other two tabs are dropped, so that the host does not find an earlier
    // file or service choice beside this one.
    selectedFileList.reset();
    selectedKUDList.reset();
    selectedDrive.clear();
    selectedPath.clear();
    if (selectionMode == ZRDOpen::idSelectMultiple) {
        QModelIndexList rows = lstSelection->selectionModel()->selectedRows();
        if (rows.isEmpty()) {
            // No selection is reported as no value, which the host can tell apart from a list.
            selectedIDs.reset();
            return;
        }
        // selectedRows follows the way the rows were selected. Sorting by row hands the IDs over
        // in the order shown on screen.
        std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
        QVector<qint32> ids;
        ids.reserve(rows.size());
        for (const QModelIndex &index : rows)
            ids.append(rowRecordID(index.row()));
        selectedIDs = ids;
    } else {
        const int row = selectedRow(lstSelection);
        // Outside multiple selection the result has exactly one entry, and 0 stands for no record.
        selectedIDs = QVector<qint32>{row >= 0 ? rowRecordID(row) : 0};
    }
}

// ---------------------------------------------------------------------------
// Commands and help

void ZRDOpenPrivate::ok()
{
    hideTip();
    // ok() is also called directly by a double click, so the button's state is tested here as
    // well.
    if (!cmdOK->isEnabled())
        return;
    switch (currentTab) {
    case 0:
        databaseOK();
        // Unload(0) means accepted, and databaseOK must have stored the IDs before it. For the
        // other tabs nothing is emitted here; fileOK and kudOK take over.
        emit q->Unload(0);
        break;
    case 1:
        fileOK();
        break;
    case 2:
        kudOK();
        break;
    default:
        break;
    }
}

void ZRDOpenPrivate::cancel()
{
    hideTip();
    // -1 means cancelled. The selected results are not reset, and a single click may already have
    // set an ID, so the host has to go by this number.
    emit q->Unload(-1);
}

void ZRDOpenPrivate::help()
{
    hideTip();
    // The number counts down with the view: view 0 gives 2999, view 1 gives 2998.
    emit q->MoreHelp(2999 - currentView);
}

void ZRDOpenPrivate::message(const QString &text, QMessageBox::Icon icon, const QString &title)
{
    // Service and file texts are shown as plain text, never as mark-up.
    QMessageBox box(icon, title.isEmpty() ? QApplication::applicationDisplayName() : title, text, QMessageBox::Ok,
                    q);
    box.setTextFormat(Qt::PlainText);
    // exec() runs its own event loop and returns when the box is closed, so callers go on only
    // after the user has answered.
    box.exec();
}

void ZRDOpenPrivate::showWhatsThisMenu(QWidget *source, int whatsThis, int helpNumber, const QPoint &globalPos)
{
    Q_UNUSED(source);
    hideTip();
    QMenu menu(q);
    menu.setObjectName(QStringLiteral("mnuPopup"));
    QAction *item = menu.addAction(OpenStrings::LoadString(101));
    item->setObjectName(QStringLiteral("mnuPopupWhatsThis"));
    QObject::connect(item, &QAction::triggered, q, [this, whatsThis, helpNumber] { showTip(whatsThis, helpNumber); });
    // The menu lives on the stack and exec() returns once it is closed. The chosen action calls
    // showTip with the numbers copied into the connection.
    menu.exec(globalPos);
}

void ZRDOpenPrivate::showTip(int whatsThis, int helpNumber)
{
    QString text = OpenStrings::LoadString(whatsThis).trimmed();
    // A number without a text shows the number itself, along with its help number.
    if (text.isEmpty()) {
        text = QStringLiteral("What's This? ID = %1\r\nHelp Context ID = %2\r\nAssistant ID = 0")
                   .arg(whatsThis)
                   .arg(helpNumber);
    }
    tipHelpNumber = helpNumber;
    lblToolTip->setText(text);
    lblMoreHelp->setText(QStringLiteral("<a href=\"help\">%1</a>").arg(OpenStrings::LoadString(102).toHtmlEscaped()));
    // At most half the panel's width, but no limit below 200 pixels. The size must be settled
    // before the position is worked out, since that uses the tip's width and height.
    picToolTip->setMaximumWidth(qMax(200, q->width() / 2));
    picToolTip->adjustSize();
    // At the last pointer position, moved back inside the panel.
    int x = qMin(lastPointer.x(), q->width() - picToolTip->width());
    // With a panel 400 wide, a tip 200 wide and the pointer at x 300, the tip moves back to 200.
    // Should it be larger than the panel, the later qMax keeps its top left corner in view.
    int y = qMin(lastPointer.y(), q->height() - picToolTip->height());
    picToolTip->move(qMax(0, x), qMax(0, y));
    // The tip shares its parent with the pages; without raising it they could cover it.
    picToolTip->raise();
    picToolTip->show();
}

void ZRDOpenPrivate::hideTip()
{
    if (picToolTip && picToolTip->isVisible())
        picToolTip->hide();
}

void ZRDOpenPrivate::showEditMenu(QLineEdit *box, const QPoint &globalPos)
{
    hideTip();
    QMenu menu(q);
    menu.setObjectName(QStringLiteral("mnuEdit"));
    const bool selected = box->hasSelectedText();
    // The clipboard may have no data object, so the pointer is tested before its text is asked
    // for.
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    const bool clipText = clip && clip->hasText() && !clip->text().isEmpty();

    QAction *undo = menu.addAction(OpenStrings::LoadString(ZRDOpen::idUndo), box, &QLineEdit::undo);
    undo->setEnabled(box->isUndoAvailable());
    menu.addSeparator();
    // Each command acts directly on the given box and is enabled only where it would have an
    // effect: a selection for cut, copy and delete, text on the clipboard for paste.
    menu.addAction(OpenStrings::LoadString(ZRDOpen::idCut), box, &QLineEdit::cut)->setEnabled(selected);
    menu.addAction(OpenStrings::LoadString(ZRDOpen::idCopy), box, &QLineEdit::copy)->setEnabled(selected);
    menu.addAction(OpenStrings::LoadString(ZRDOpen::idPaste), box, &QLineEdit::paste)->setEnabled(clipText);
    menu.addAction(OpenStrings::LoadString(ZRDOpen::idDelete), box, &QLineEdit::del)->setEnabled(selected);
    menu.addSeparator();
    menu.addAction(OpenStrings::LoadString(ZRDOpen::idSelectAll), box, &QLineEdit::selectAll)
        ->setEnabled(!box->text().isEmpty());
    menu.addSeparator();
    menu.addAction(OpenStrings::LoadString(ZRDOpen::idWhatsThis), q, [this] { showTip(2002, 2002); });
    menu.exec(globalPos);
}

// ---------------------------------------------------------------------------
// ZRDOpen

ZRDOpen::ZRDOpen(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<ZRDOpenPrivate>(this))
{
    // build() must come first, as the calls after it use its widgets.
    d->build();
    d->buildTabs();
    d->cmdOK->setText(QStringLiteral("&OK"));
    d->cmdCancel->setText(mdlDialogLook::CancelCaption());
    d->maxSelections = 0;
    d->applyColourScheme(this);
    EntryKeys::dropUnusedAccessKeys(*this);
    d->initDir = DesktopPlaces::documentsFolder();
    // Connected after buildTabs, so the choice of the first page there does not yet call
    // listFolderIfShown.
    QObject::connect(d->pages, &QStackedWidget::currentChanged, this, [this] { d->listFolderIfShown(); });
    d->setFolder(d->initDir);
}

ZRDOpen::~ZRDOpen()
{
    // The password does not outlive the panel in its memory.
    d->userPassword.fill(QChar(0));
    d->userPassword.clear();
}

// Sets fields directly and not through the setters, so tabs, combo and lists keep what they show
// until something refreshes them. Column widths and MaxSelections are left unchanged.
void ZRDOpen::InitProperties()
{
    d->initDir = DesktopPlaces::documentsFolder();
    d->displayPortfolio = false;
    d->portfolioList.reset();
    d->displayKUDPortfolio = false;
    d->selectionMode = 0;
    d->filterList.clear();
    d->caption = defaultCaption;
    d->selectedPath.clear();
    d->selectedDrive.clear();
    d->selectedFileList.reset();
    d->currentTab = 0;
    d->selectedIDs.reset();
    d->showTabs = 0;
    d->currentView = 0;
}

// Restores the settings through the setters, so the widgets follow. The portfolio setters each
// refill the combo, and PortfolioSelected is therefore emitted while reading.
void ZRDOpen::ReadProperties(const QVariantMap &bag)
{
    // A missing key gives the fallback. These must agree with the fallbacks in WriteProperties,
    // which leaves out values equal to them.
    auto value = [&bag](const char *key, const QVariant &fallback) {
        const QVariant v = bag.value(QString::fromLatin1(key));
        return v.isValid() ? v : fallback;
    };
    setSelectionMode(value("SelectionMode", 0).toInt());
    setInitDir(value("InitDir", DesktopPlaces::documentsFolder()).toString());
    setPortfolioList(value("PortfolioList", QStringList()).toStringList());
    setDisplayPortfolio(value("DisplayPortfolio", false).toBool());
    setDisplayKUDPortfolio(value("DisplayKUDPortfolio", false).toBool());
    setFilterList(value("FilterList", QString()).toString());
    setCaption(value("Caption", defaultCaption).toString());
    setColumnWidths(value("ColumnWidths", QString()).toString());
    setKUDColumnWidths(value("KUDColumnWidths", QString()).toString());
    setShowTabs(value("ShowTabs", 0).toInt());
    setMaxSelections(value("MaxSelections", 0).toInt());
}

QVariantMap ZRDOpen::WriteProperties() const
{
    QVariantMap bag;
    auto put = [&bag](const char *key, const QVariant &v, const QVariant &fallback) {
        if (v != fallback)
            bag.insert(QString::fromLatin1(key), v);
    };
    put("InitDir", d->initDir, DesktopPlaces::documentsFolder());
    put("DisplayPortfolio", d->displayPortfolio, false);
    // The first entry is the one setPortfolioList puts in front. Writing it too would add another
    // copy each time the properties are saved and read.
    if (d->portfolioList && d->portfolioList->size() > 1)
        bag.insert(QStringLiteral("PortfolioList"), QStringList(d->portfolioList->mid(1)));
    put("DisplayKUDPortfolio", d->displayKUDPortfolio, false);
    put("SelectionMode", d->selectionMode, 0);
    put("FilterList", d->filterList, QString());
    put("Caption", d->caption, defaultCaption);
    put("ColumnWidths", d->columnWidths, QString());
    put("KUDColumnWidths", d->kudColumnWidths, QString());
    put("ShowTabs", d->showTabs, 0);
    put("MaxSelections", d->maxSelections, 0);
    return bag;
}

// Decides by currentTab whether OK is possible, so callers set the tab first. On tabs 1 and 2 it
// calls get(), which makes the page if it does not exist yet.
void ZRDOpen::AdjustCommandButtons()
{
    switch (d->currentTab) {
    case 0:
        d->cmdOK->setEnabled(d->selectedRowCount(d->lstSelection) > 0);
        d->lblCompany->setVisible(false);
        break;
    case 1: {
        const zrdopen::FilePage &page = d->filePage.get();
        // A typed symbol is enough for OK; a file has to be chosen only when the box is blank.
        bool enable = !page.txtTickerSymbol->text().trimmed().isEmpty();
        if (!enable) {
            if (d->selectionMode == idSelectMultiple)
                enable = d->selectedFileCount() > 0;
            else
                enable = page.fleDataFiles->currentItem() != nullptr;
        }
        d->cmdOK->setEnabled(enable);
        d->lblCompany->setVisible(true);
        break;
    }
    case 2:
        d->cmdOK->setEnabled(d->selectedRowCount(d->servicePage.get().lstKUD) > 0);
        d->lblCompany->setVisible(false);
        break;
    default:
        break;
    }
}

QString ZRDOpen::Caption() const { return d->caption; }
void ZRDOpen::setCaption(const QString &value) { d->caption = value; }

QString ZRDOpen::KUDColumnWidths() const { return d->kudColumnWidths; }
void ZRDOpen::setKUDColumnWidths(const QString &value)
{
    d->kudColumnWidths = value;
    d->applyKUDColumnWidths();
}

QString ZRDOpen::ColumnWidths() const { return d->columnWidths; }
// Takes effect at once if the list has columns. Before that applyColumnWidths returns early, and
// the string waits for the next fill.
void ZRDOpen::setColumnWidths(const QString &value)
{
    d->columnWidths = value;
    d->applyColumnWidths();
}

QString ZRDOpen::DefaultColumnWidths() const { return d->defaultColumnWidths; }
void ZRDOpen::setDefaultColumnWidths(const QString &value)
{
    d->defaultColumnWidths = value;
    d->applyColumnWidths();
}

int ZRDOpen::CurrentTab() const { return d->currentTab; }
void ZRDOpen::setCurrentTab(int value)
{
    if (value < 0 || value > 2)
        return;
    // The tab is looked up by its key because its position depends on which tabs are offered. A
    // page that has no tab leaves everything as it is.
    const QString key = QStringLiteral("T%1").arg(value);
    for (int i = 0; i < d->tabCompany->count(); ++i) {
        if (d->tabCompany->tabData(i).toString() == key) {
            {
                // With the signal blocked, tabClicked runs exactly once through the call below,
                // also when the tab was already current and no change would be reported.
                const QSignalBlocker block(d->tabCompany);
                d->tabCompany->setCurrentIndex(i);
            }
            d->tabClicked(i);
            return;
        }
    }
}

int ZRDOpen::CurrentView() const { return d->currentView; }
void ZRDOpen::setCurrentView(int value) { d->currentView = value; }

bool ZRDOpen::DisplayKUDPortfolio() const { return d->displayKUDPortfolio; }
void ZRDOpen::setDisplayKUDPortfolio(bool value) { d->displayKUDPortfolio = value; }

bool ZRDOpen::DisplayPortfolio() const { return d->displayPortfolio; }
// Refills the combo for both values, so with a portfolio list present even hiding it clears the
// database rows and emits PortfolioSelected.
void ZRDOpen::setDisplayPortfolio(bool value)
{
    d->displayPortfolio = value;
    d->cmbPortfolio->setVisible(value);
    d->lblPortfolio->setVisible(value);
    d->fillPortfolioCombo();
}

QString ZRDOpen::FilterList() const { return d->filterList; }
void ZRDOpen::setFilterList(const QString &value)
{
    // The combo's entries, or those it takes when its page is made.
    zrdopen::FilePage *page = d->filePage.made();
    QStringList entries;
    int index = d->fileTypeIndex;
    if (page) {
        for (int i = 0; i < page->cmbFileType->count(); ++i)
            entries.append(page->cmbFileType->itemText(i));
        index = page->cmbFileType->currentIndex();
    } else {
        entries = d->fileTypes;
    }
    // A value without "|" leaves the combo's entries alone, though it is still stored as the
    // filter list. "Data|All" gives two entries; blank fields are skipped and double quotes
    // removed.
    const bool replaced = value.contains(QLatin1Char('|'));
    if (replaced) {
        entries.clear();
        for (const QString &field : value.split(QLatin1Char('|'))) {
            if (field.trimmed().isEmpty())
                continue;
            QString entry = field;
            entry.remove(QLatin1Char('"'));
            entries.append(entry);
        }
    }
    // The entry chosen before stays chosen while there is one at its place.
    if (index < 0 || index >= entries.size())
        index = entries.isEmpty() ? -1 : 0;
    if (page) {
        // Clearing and refilling would report changes in between; blocked, the filter is applied
        // once, at the end.
        const QSignalBlocker block(page->cmbFileType);
        if (replaced) {
            page->cmbFileType->clear();
            page->cmbFileType->addItems(entries);
        }
        // Set only when it moves: setting it again would drop a typed pattern.
        if (page->cmbFileType->currentIndex() != index)
            page->cmbFileType->setCurrentIndex(index);
    } else {
        // Kept for the page, which takes the entries and the index when it is made.
        d->fileTypes = entries;
        d->fileTypeIndex = index;
    }
    d->filterList = value;
    d->applyFileTypeFilter();
}

qint32 ZRDOpen::MaxSelections() const { return d->maxSelections; }
// Zero or less means no limit. A selection that already exceeds the new limit is trimmed at its
// next change, not here.
void ZRDOpen::setMaxSelections(qint32 value) { d->maxSelections = value; }

void ZRDOpen::setOKCaption(const QString &value)
{
    d->okCaption = value;
    // The flag lets showSteps keep this caption when it loads the texts again.
    d->okCaptionSet = true;
    d->cmdOK->setText(value);
}

void ZRDOpen::setCancelCaption(const QString &value)
{
    d->cancelCaption = value;
    d->cancelCaptionSet = true;
    d->cmdCancel->setText(mdlDialogLook::CancelCaption(value));
}

void ZRDOpen::setKUDSavePath(const QString &value) { d->kudSavePath = value; }
void ZRDOpen::setUserEmail(const QString &value) { d->userEmail = value; }
void ZRDOpen::setUserPassword(const QString &value) { d->userPassword = value; }
void ZRDOpen::setKUDURL(const QString &value) { d->kudURL = value; }
void ZRDOpen::setKUDKDFIndexURL(const QString &value) { d->kudIndexURL = value; }
void ZRDOpen::setKUDURLPlace(const QString &value) { d->kudURLPlace = value; }
void ZRDOpen::setKUDKDFIndexURLPlace(const QString &value) { d->kudIndexURLPlace = value; }
void ZRDOpen::setKUDTimeouts(int transferMsec, int silenceMsec)
{
    d->kudTransferMsec = transferMsec;
    d->kudSilenceMsec = silenceMsec;
}
void ZRDOpen::setClientKey(const QString &value) { d->clientKey = value; }
void ZRDOpen::setDataFileCheck(std::function<QString(const QByteArray &reply)> check)
{
    d->dataFileCheck = std::move(check);
}
QString ZRDOpen::KUDIndexDate() const { return d->kudIndexDate; }
// Stores the date without touching the display; showSteps puts it behind its caption.
void ZRDOpen::setKUDIndexDate(const QString &value) { d->kudIndexDate = value; }

void ZRDOpen::PopulateKUDCompanyList(const QString &strFileName, int intSortCol)
{
    WaitCursor wait;
    // If the file cannot be loaded, the sort state stays with the earlier one. Button and count
    // are refreshed in either case.
    if (d->loadKUDFile(strFileName)) {
        d->kudSortColumn = intSortCol;
        d->kudSortOrder = 1;
    }
    AdjustCommandButtons();
    d->updateKUDSelCount();
}

void ZRDOpen::PopulateCompanyList(const RowData &arCompanies, const QStringList &arFieldNames)
{
    WaitCursor wait;
    const int n = int(arFieldNames.size());
    // The data comes by column, arCompanies[c][r], and the first column sets the number of rows.
    // Without field names the list is empty.
    const int rows = n > 0 && !arCompanies.isEmpty() ? int(arCompanies.first().size()) : 0;

    // Each column's kind from its own values: whole numbers sort as numbers,
    // dates by date, anything else as text.
    QVector<RecordGridModel::ColumnKind> kinds;
    kinds.resize(qMax(0, n)); // value-initialised: Text
    bool anyDate = false;
    for (int c = 0; c < n && c < arCompanies.size(); ++c) {
        bool allWhole = true, allDates = true, any = false;
        for (const QVariant &v : arCompanies.at(c)) {
            // Nulls do not affect the kind: 3, null, 7 is an Integer column, while 3, 2.5 falls
            // back to Text. A column with nothing but nulls stays Text because any remains false.
            if (!v.isValid() || v.isNull())
                continue;
            any = true;
            const int type = v.metaType().id();
            allWhole = allWhole && isWholeNumberType(type);
            allDates = allDates && (type == QMetaType::QDateTime || type == QMetaType::QDate);
        }
        if (any && allWhole)
            kinds[c] = RecordGridModel::ColumnKind::Integer;
        else if (any && allDates) {
            kinds[c] = RecordGridModel::ColumnKind::Date;
            anyDate = true;
        }
    }

    QVector<QStringList> table(rows);
    // Sort keys cost a number per cell, so they are made only when there is a date column.
    QVector<QVector<double>> keys(anyDate ? rows : 0);
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        row.reserve(n);
        for (int c = 0; c < n; ++c) {
            // A column that is missing or shorter than the first one gives an invalid value, which
            // cellText turns into an empty cell.
            const QVariant v = c < arCompanies.size() ? arCompanies.at(c).value(r) : QVariant();
            QString text = cellText(v);
            // The database keeps an apostrophe as the character of code 255.
            text.replace(QChar(0xFF), QLatin1Char('\''));
            row.append(text);
        }
        table[r] = std::move(row);
        if (anyDate) {
            // A missing date keeps a key below that of any real date, so it comes first in
            // ascending order.
            QVector<double> k(n, -1e300);
            for (int c = 0; c < n; ++c) {
                if (kinds[c] != RecordGridModel::ColumnKind::Date)
                    continue;
                const QVariant v = c < arCompanies.size() ? arCompanies.at(c).value(r) : QVariant();
                if (v.isValid() && !v.isNull()) {
                    // A plain date counts from the start of its day. A date with a time keeps it
                    // in the key, so two rows showing the same date still sort by time.
                    const QDateTime dt = v.metaType().id() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
                    k[c] = double(dt.toMSecsSinceEpoch());
                }
            }
            keys[r] = std::move(k);
        }
    }
    // No updates are switched off around the change: the view's updates
    // wait for the event loop and are merged, so the list is painted once;
    // switching them back on would also repaint the grid's whole area with
    // the panel behind it.
    d->columnKinds = kinds;
    // Both the kinds and the new contents must be in place before applyColumnWidths, which picks
    // the minimum width by kind and measures the texts.
    d->dbModel->setContents(arFieldNames, std::move(table), kinds, std::move(keys));
    d->applyColumnWidths();
    d->applyKUDColumnWidths();
    // The host delivers its rows ordered by the first column.
    d->sortColumn = 1;
    // Records the order without sorting, which is correct only if the host keeps to the order
    // named above.
    d->sortOrder = 1;
    AdjustCommandButtons();
    d->updateCompanySelCount();
}

void ZRDOpen::PopulateCompanyList(ZRDListResult list)
{
    WaitCursor wait;
    // The list is moved into the model, so anything needed from it afterwards, such as the column
    // kinds, is read from the model.
    d->dbModel->setList(std::move(list));
    // The date columns are widened for their text as in the generic fill.
    d->columnKinds = d->dbModel->columnKinds();
    d->applyColumnWidths();
    d->applyKUDColumnWidths();
    // The host delivers its rows ordered by the first column.
    d->sortColumn = 1;
    d->sortOrder = 1;
    AdjustCommandButtons();
    d->updateCompanySelCount();
}

void ZRDOpen::setPortfolioList(const QStringList &value)
{
    // The first entry stands for all companies: fillPortfolioCombo marks it with -1, and
    // WriteProperties leaves it out.
    QStringList list{OpenStrings::LoadString(2000)};
    list.append(value);
    d->portfolioList = list;
    d->fillPortfolioCombo();
}

std::optional<QVector<qint32>> ZRDOpen::SelectedCompanyDBIDList() const { return d->selectedIDs; }
QString ZRDOpen::SelectedDrive() const { return d->selectedDrive; }
std::optional<QStringList> ZRDOpen::SelectedFileList() const { return d->selectedFileList; }
std::optional<QStringList> ZRDOpen::SelectedKUDList() const { return d->selectedKUDList; }
QString ZRDOpen::SelectedPath() const { return d->selectedPath; }

int ZRDOpen::SelectionMode() const { return d->selectionMode; }
void ZRDOpen::setSelectionMode(int value)
{
    d->selectionMode = value;
    // A page not made yet takes the mode when it is.
    const auto mode = d->listSelectionMode();
    // The mode has to be stored before this point, as listSelectionMode derives the view's mode
    // from it.
    d->lstSelection->setSelectionMode(mode);
    if (zrdopen::ServicePage *page = d->servicePage.made())
        page->lstKUD->setSelectionMode(mode);
    if (zrdopen::FilePage *page = d->filePage.made())
        page->fleDataFiles->setSelectionMode(mode);
}

int ZRDOpen::ShowTabs() const { return d->showTabs; }
void ZRDOpen::setShowTabs(int value)
{
    d->showTabs = value;
    // The starting page must agree with the first tab that buildTabs offers, since it shows that
    // page without setting currentTab. For 3 this is page 1. Other values leave the tab and the
    // page as they were.
    if (value >= 0 && value <= 2)
        d->currentTab = 0;
    else if (value == 3)
        d->currentTab = 1;
    d->buildTabs();
    d->showSteps();
    if (value >= 0 && value <= 3)
        AdjustCommandButtons();
}

QString ZRDOpen::PreProcessKDFIndex(const QString &strOldFilePath, const QString &strNewFilePath)
{
    return KUDIndex::preProcess(strOldFilePath, strNewFilePath);
}

// Gives the host the surface of a page, making pages 1 and 2 on demand. An index outside 0 to 2
// gives null.
QWidget *ZRDOpen::page(int index)
{
    if (index == 1)
        d->filePage.get();
    else if (index == 2)
        d->servicePage.get();
    else if (index != 0)
        return nullptr;
    return d->picCompany[index];
}

QString ZRDOpen::FileName() const { return QString(); }
QString ZRDOpen::InitDir() const { return d->initDir; }
void ZRDOpen::setInitDir(const QString &value)
{
    // A blank path, a folder that does not exist or one inside the program's data folder is
    // ignored without notice, and the previous folder stays.
    const QString path = value.trimmed();
    // The program's own data folder is no place to browse for data files.
    if (path.isEmpty() || !QDir(path).exists()
        || DesktopPlaces::isInside(path, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)))
        return;
    d->initDir = path;
    d->setFolder(path);
}

// ---------------------------------------------------------------------------
// Events

void ZRDOpen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    d->showSteps();
}

QSize ZRDOpen::minimumSizeHint() const
{
    // The layout's own need wins where it is larger, for example when applyColumnWidths has raised
    // the list's minimum width.
    return QWidget::minimumSizeHint().expandedTo(d->designMinimum);
}

void ZRDOpen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The tip was placed for the old size and could now lie partly outside the panel.
    d->hideTip();
}

// Gets the keys that the focused control has not used. F1 and Escape are accepted here so that
// they do not travel on to the parent window, which might act on them as well.
void ZRDOpen::keyPressEvent(QKeyEvent *event)
{
    d->hideTip();
    switch (event->key()) {
    case Qt::Key_F1:
        d->help();
        event->accept();
        return;
    case Qt::Key_Escape:
        d->cancel();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool ZRDOpen::eventFilter(QObject *watched, QEvent *event)
{
    // Only the events handled here read the panel's state, each in its own
    // branch: every other event a watched control gets, also one that comes
    // while the panel's controls are taken down, passes untouched.
    switch (event->type()) {
    case QEvent::Resize:
        // The viewport is watched rather than the grid, so a scroll bar that appears or goes also
        // leads to a new fit.
        if (watched == d->lstSelection->viewport())
            d->refitDefaultWidths();
        break;
    case QEvent::Show:
        if (watched == d->lstSelection)
            d->refitDefaultWidths();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
        if (event->type() == QEvent::MouseButtonPress)
            d->hideTip();
        // Remember where the pointer was, for the What's-this tip.
        if (auto *w = qobject_cast<QWidget *>(watched))
            d->lastPointer = w->mapTo(this, static_cast<QMouseEvent *>(event)->position().toPoint());
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        const int k = key->key();
        if (watched == d->lstSelection) {
            // Shift may be held, but with Ctrl, Alt or Meta the key is left to the view and its
            // shortcuts.
            const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
            if (plain && ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))) {
                // Type-ahead on the first column, in place of the view's own search.
                d->findRowByPrefix(QString(QChar(k)));
                return true;
            }
            break;
        }
        // The controls of pages 1 and 2 are watched once they are made.
        const zrdopen::FilePage *file = d->filePage.made();
        if (file && watched == file->txtTickerSymbol) {
            // Each key stops the timer and one that enters text starts it anew, so it runs out
            // only after a pause in typing.
            file->timer1->stop();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                // Enter searches at once. Returning true keeps the key from going on to the
                // default button, which would open something instead.
                d->tickerSearch();
                return true;
            }
            // Backspace has to be named because its key event carries a text too. After it the
            // timer stays stopped.
            if (k != Qt::Key_Backspace && !key->text().isEmpty())
                file->timer1->start();
        }
        break;
    }
    case QEvent::FocusIn: {
        if (const zrdopen::ServicePage *service = d->servicePage.made()) {
            // Symbol and company are alternatives: entering one box clears the other, so at most
            // the one in use holds a search text.
            if (watched == service->txtSymbol) {
                service->txtKUDCompany->clear();
                break;
            }
            if (watched == service->txtKUDCompany) {
                service->txtSymbol->clear();
                break;
            }
        }
        const zrdopen::FilePage *file = d->filePage.made();
        // Selecting is put off until the current event is done. A mouse click that gives the focus
        // goes on to place the cursor, which would undo a selection made right away.
        if (file && watched == file->txtTickerSymbol)
            QTimer::singleShot(0, file->txtTickerSymbol, &QLineEdit::selectAll);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
