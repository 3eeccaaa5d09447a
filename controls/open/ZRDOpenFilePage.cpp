#include "OneLineBox.h"
#include "DialogLook.h"
#include "FileText.h"
#include "ZRDOpen.h"
#include "ZRDOpenPrivate.h"

using namespace zrdopen;

// ---------------------------------------------------------------------------
// Page 1: data files

void ZRDOpenPrivate::makeFilePage(FilePage &p)
{
    p.lblInstructions[0] = makeLabel(QStringLiteral("lblInstructions0"), QString());
    p.lblInstructions[1] = makeLabel(QStringLiteral("lblInstructions1"), QString());
    for (QLabel *l : p.lblInstructions)
        l->setWordWrap(true);
    QFont bold = p.lblInstructions[0]->font();
    bold.setBold(true);
    p.lblInstructions[0]->setFont(bold);
    p.lblTickerSymbol = makeLabel(QStringLiteral("lblTickerSymbol"), QStringLiteral("Ticker Symbol"));
    p.txtTickerSymbol = new QLineEdit;
    p.txtTickerSymbol->setObjectName(QStringLiteral("txtTickerSymbol"));
    p.txtTickerSymbol->setContextMenuPolicy(Qt::CustomContextMenu);
    p.txtTickerSymbol->installEventFilter(q);
    OneLineBox::keepOnOneLine(p.txtTickerSymbol);
    p.lblFiles = makeLabel(QStringLiteral("lblFiles"), QStringLiteral("Files"));
    p.fleDataFiles = new QListWidget;
    p.fleDataFiles->setObjectName(QStringLiteral("fleDataFiles"));
    p.fleDataFiles->setContextMenuPolicy(Qt::CustomContextMenu);
    p.fleDataFiles->installEventFilter(q);
    p.lblDirectory = makeLabel(QStringLiteral("lblDirectory"), QStringLiteral("Directory"));
    p.dirOpen = new QListWidget;
    p.dirOpen->setObjectName(QStringLiteral("dirOpen"));
    p.dirOpen->setContextMenuPolicy(Qt::CustomContextMenu);
    p.dirOpen->installEventFilter(q);
    // In both lists the entry the focus frame stands on is the one chosen.
    FocusedRow::keepChosen(*p.fleDataFiles);
    FocusedRow::keepChosen(*p.dirOpen);
    p.lblFileType = makeLabel(QStringLiteral("lblFileType"), QStringLiteral("List files of type"));
    p.cmbFileType = new QComboBox;
    p.cmbFileType->setObjectName(QStringLiteral("cmbFileType"));
    p.cmbFileType->setEditable(true);
    p.cmbFileType->setInsertPolicy(QComboBox::NoInsert);
    p.lblDrive = makeLabel(QStringLiteral("lblDrive"), QStringLiteral("Places"));
    p.drvOpen = new QComboBox;
    p.drvOpen->setObjectName(QStringLiteral("drvOpen"));
    p.drvOpen->setPlaceholderText(QStringLiteral("Other folder")); // a folder outside every place
    // An arrow on it only shows another place; Enter, Space or a click
    // goes there.
    FocusedRow::keepChosen(*p.drvOpen);
    p.lblFileSelCount = makeLabel(QStringLiteral("lblFileSelCount"), QString());
    for (QLabel *l : {p.lblFiles, p.lblDrive, p.lblTickerSymbol, p.lblFileSelCount, p.lblFileType})
        l->setContextMenuPolicy(Qt::CustomContextMenu);
    p.timer1 = new QTimer(q);
    p.timer1->setSingleShot(true);
    p.timer1->setInterval(1000);
    {
        // The instructions run across the page, the second one with room
        // for two lines: a wrapped label beside another got one line's
        // height and lost its first and last lines.
        auto *g = new QGridLayout(picCompany[1]);
        g->addWidget(p.lblInstructions[0], 0, 0, 1, 2);
        g->addWidget(p.lblInstructions[1], 1, 0, 1, 2);
        p.lblInstructions[1]->setMinimumHeight(2 * p.lblInstructions[1]->fontMetrics().lineSpacing() + 2);
        p.lblInstructions[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        g->addWidget(p.lblDirectory, 2, 0);
        g->addWidget(p.lblTickerSymbol, 2, 1);
        g->addWidget(p.dirOpen, 3, 0, 3, 1);
        g->addWidget(p.txtTickerSymbol, 3, 1);
        g->addWidget(p.lblFiles, 4, 1);
        g->addWidget(p.fleDataFiles, 5, 1);
        g->addWidget(p.lblDrive, 6, 0);
        g->addWidget(p.lblFileType, 6, 1);
        g->addWidget(p.drvOpen, 7, 0);
        g->addWidget(p.cmbFileType, 7, 1);
        g->addWidget(p.lblFileSelCount, 8, 0, 1, 2);
        g->setRowStretch(5, 1);
        g->setColumnStretch(0, 1);
        g->setColumnStretch(1, 1);
    }

    // What the panel was told before the page was made.
    p.fleDataFiles->setSelectionMode(listSelectionMode());
    p.cmbFileType->addItems(fileTypes);
    p.cmbFileType->setCurrentIndex(fileTypeIndex);
    if (captionsShown)
        setFilePageCaptions(p);
    p.lblFileSelCount->setText(fileSelCountText);
    applyColourScheme(picCompany[1]);
    keepButtonsLastInTabOrder(picCompany[1]);

    // --- Wiring ---------------------------------------------------------------
    QObject::connect(p.cmbFileType, &QComboBox::currentIndexChanged, q, [this] {
        if (!filePage.get().cmbFileType->currentText().isEmpty())
            applyFileTypeFilter();
    });
    QObject::connect(p.cmbFileType->lineEdit(), &QLineEdit::returnPressed, q, [this] { applyFileTypeFilter(); });
    QObject::connect(p.drvOpen, &QComboBox::activated, q, [this] {
        const QComboBox *places = filePage.get().drvOpen;
        const QString place = places->currentData().toString();
        if (!QDir(place).exists()) {
            // A removed volume: the folder list stays where it was.
            message(QStringLiteral("Place not available: ") + places->currentText(), QMessageBox::Critical,
                    defaultCaption);
            setFolder(folder);
            return;
        }
        setFolder(place);
    });
    QObject::connect(p.dirOpen, &QListWidget::itemActivated, q, [this](QListWidgetItem *item) {
        if (!item)
            return;
        const QString target = item->data(Qt::UserRole).toString();
        if (!target.isEmpty())
            setFolder(target);
    });
    QObject::connect(p.fleDataFiles, &QListWidget::currentRowChanged, q, [this] { fileChosen(); });
    QObject::connect(p.fleDataFiles, &QListWidget::itemSelectionChanged, q, [this] { q->AdjustCommandButtons(); });
    QObject::connect(p.fleDataFiles, &QListWidget::itemActivated, q, [this] {
        selectedPath = folder;
        selectedDrive = driveOfFolder();
        ok();
    });
    QObject::connect(p.txtTickerSymbol, &QLineEdit::textChanged, q, [this] { q->AdjustCommandButtons(); });
    QObject::connect(p.timer1, &QTimer::timeout, q, [this] { tickerSearch(); });

    // Right clicks: the What's-this pop-up; the ticker box has its edit menu.
    for (QWidget *w : std::initializer_list<QWidget *>{p.dirOpen, p.fleDataFiles, p.lblFiles, p.lblDrive,
                                                        p.lblTickerSymbol, p.lblFileSelCount, p.lblFileType})
        offerWhatsThis(w, 2002, 6002);
    QLineEdit *ticker = p.txtTickerSymbol;
    QObject::connect(ticker, &QWidget::customContextMenuRequested, q,
                     [this, ticker](const QPoint &pos) { showEditMenu(ticker, ticker->mapToGlobal(pos)); });
}

void ZRDOpenPrivate::setFilePageCaptions(FilePage &p)
{
    p.lblTickerSymbol->setText(OpenStrings::LoadString(3100));
    p.lblFiles->setText(OpenStrings::LoadString(3101));
    p.lblFileType->setText(OpenStrings::LoadString(3102));
    p.lblDrive->setText(OpenStrings::LoadString(3103));
    p.lblInstructions[0]->setText(OpenStrings::LoadString(3107));
    p.lblInstructions[1]->setText(OpenStrings::LoadString(3108));
}

void ZRDOpenPrivate::fillPlaces()
{
    QComboBox *places = filePage.get().drvOpen;
    const QSignalBlocker block(places);
    places->clear();
    for (const DesktopPlaces::Place &place : DesktopPlaces::places())
        places->addItem(place.caption, place.path);
    placesFilled = true;
}

QVector<DesktopPlaces::Place> ZRDOpenPrivate::shownPlaces() const
{
    QVector<DesktopPlaces::Place> list;
    const FilePage *page = filePage.made();
    for (int i = 0; page && i < page->drvOpen->count(); ++i)
        list.append({page->drvOpen->itemText(i), page->drvOpen->itemData(i).toString()});
    return list;
}

void ZRDOpenPrivate::setFolder(const QString &path)
{
    folder = QDir::cleanPath(QDir(path).absolutePath());
    folderListed = false;
    listFolderIfShown();
}

void ZRDOpenPrivate::listFolderIfShown()
{
    if (folderListed || !filePageShown())
        return;
    folderListed = true;
    if (!placesFilled)
        fillPlaces();
    // The places list shows the place the folder lies in (none for a folder
    // outside every place).
    {
        QComboBox *places = filePage.get().drvOpen;
        const QSignalBlocker block(places);
        places->setCurrentIndex(DesktopPlaces::placeOf(shownPlaces(), folder));
    }
    fillFolders();
    applyFileTypeFilter();
}

void ZRDOpenPrivate::fillFolders()
{
    QListWidget *folders = filePage.get().dirOpen;
    folders->clear();
    QDir dir(folder);
    auto *here = new QListWidgetItem(QDir::toNativeSeparators(folder));
    QFont bold = here->font();
    bold.setBold(true);
    here->setFont(bold);
    folders->addItem(here);
    if (dir.cdUp()) {
        auto *up = new QListWidgetItem(QStringLiteral(".."));
        up->setData(Qt::UserRole, dir.absolutePath());
        folders->addItem(up);
    }
    const QStringList subs = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable,
                                                    QDir::Name | QDir::IgnoreCase);
    for (const QString &sub : subs) {
        auto *item = new QListWidgetItem(sub);
        item->setData(Qt::UserRole, KUDIndex::joinPath(folder, sub));
        folders->addItem(item);
    }
}

void ZRDOpenPrivate::applyFileTypeFilter()
{
    if (!folderListed) {
        // The page lists the folder with the file type when it is shown.
        listFolderIfShown();
        return;
    }
    FilePage &page = filePage.get();
    QString pattern = page.cmbFileType->currentText().trimmed();
    const qsizetype open = pattern.indexOf(QLatin1Char('('));
    if (open >= 0) {
        const qsizetype next = pattern.indexOf(QLatin1Char('('), open + 1);
        pattern = pattern.mid(open + 1, next < 0 ? -1 : next - open - 1);
        pattern.remove(QLatin1Char(')'));
        pattern = pattern.trimmed();
    }
    if (pattern.isEmpty())
        pattern = QStringLiteral("*.*");
    QStringList filters;
    for (const QString &p : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString f = p.trimmed();
        // "*.*" means every file, also one without an extension.
        filters.append(f == QLatin1String("*.*") ? QStringLiteral("*") : f);
    }

    {
        const QSignalBlocker block(page.fleDataFiles);
        page.fleDataFiles->clear();
        if (!folder.isEmpty()) {
            QDir dir(folder);
            if (!dir.exists()) {
                message(QStringLiteral("Path not found: ") + QDir::toNativeSeparators(folder), QMessageBox::Critical,
                        defaultCaption);
            } else {
                dir.setNameFilters(filters);
                dir.setFilter(QDir::Files | QDir::Readable);
                dir.setSorting(QDir::Name | QDir::IgnoreCase);
                page.fleDataFiles->addItems(dir.entryList());
            }
        }
        page.fleDataFiles->setCurrentRow(-1);
    }
    lblCompany->clear();
    lblCompanyTag.clear();
    updateFileSelCount();
    q->AdjustCommandButtons();
}

int ZRDOpenPrivate::selectedFileCount() const
{
    const FilePage *page = filePage.made();
    return page ? int(page->fleDataFiles->selectedItems().size()) : 0;
}

void ZRDOpenPrivate::updateFileSelCount()
{
    // A page not made yet lists no files.
    const FilePage *page = filePage.made();
    const int files = page ? page->fleDataFiles->count() : 0;
    if (selectionMode == ZRDOpen::idSelectMultiple)
        fileSelCountText = OpenStrings::countText(3105, selectedFileCount(), files);
    else
        fileSelCountText = OpenStrings::countText(3104, files);
    if (page)
        page->lblFileSelCount->setText(fileSelCountText);
}

void ZRDOpenPrivate::fileChosen()
{
    q->AdjustCommandButtons();
    QListWidgetItem *item = filePage.get().fleDataFiles->currentItem();
    lblCompanyTag = item ? KUDIndex::joinPath(folder, item->text()) : QString();
    showDataFileCompany(lblCompanyTag);
}

void ZRDOpenPrivate::showDataFileCompany(const QString &path)
{
    QString name;
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
        // The text as the reader of company files takes it (its rule for
        // which text the bytes are, and a line ending at CR LF, CR or LF);
        // a company file is a few kilobytes, one past the reader's limit is
        // none.
        constexpr qint64 Largest = 4 * 1024 * 1024;
        QString text;
        if (decodeFileText(file.read(Largest + 1), text) && file.size() <= Largest) {
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            const QStringList lines = text.split(QLatin1Char('\n'));
            const int line = path.endsWith(QLatin1String("KDF"), Qt::CaseInsensitive) ? 235 : 3;
            name = lines.value(line);
        }
    }
    lblCompany->setText(name);
    lblCompany->setVisible(currentTab == 1);
}

void ZRDOpenPrivate::tickerSearch()
{
    FilePage &page = filePage.get();
    page.timer1->stop();
    const QString text = page.txtTickerSymbol->text().trimmed();
    QListWidget *files = page.fleDataFiles;
    const int count = files->count();
    if (text.isEmpty() || count == 0)
        return;
    WaitCursor wait;
    int start = files->currentRow() + 1;
    if (start >= count || start < 0)
        start = 0;
    int found = -1;
    for (int pass = 0; pass < 2 && found < 0; ++pass) {
        for (int i = pass == 0 ? start : 0; i < count; ++i) {
            if (files->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
                found = i;
                break;
            }
        }
    }
    if (found < 0)
        return;
    files->setCurrentRow(found, QItemSelectionModel::ClearAndSelect);
    fileChosen();
    page.txtTickerSymbol->selectAll();
}

void ZRDOpenPrivate::fileOK()
{
    QListWidgetItem *item = filePage.get().fleDataFiles->currentItem();
    if (!item || (selectionMode == ZRDOpen::idSelectMultiple && selectedFileCount() == 0)) {
        // Nothing chosen: the panel stays open rather than report an
        // earlier choice again.
        return;
    }
    selectedIDs.reset();
    selectedKUDList.reset();
    selectedPath = folder;
    selectedDrive = driveOfFolder();
    selectedFileList = QStringList{item->text()};
    emit q->Unload(0);
}
