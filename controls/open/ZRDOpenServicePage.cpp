#include "OneLineBox.h"
#include "DialogLook.h"
#include "ZRDOpen.h"
#include "ZRDOpenPrivate.h"

using namespace zrdopen;

// ---------------------------------------------------------------------------
// Page 2: the member data service

namespace {

// What a failed request adds after the page's own text: the address tried,
// the cause (a failed transfer, or a reply that is no data) and where the
// address is set.
QString failureDetails(const DownloadFailure &failure, const QString &place)
{
    if (!failure.failed())
        return QString();
    return QStringLiteral("\r\r") + DownloadFailureText::lines(failure, place).join(QLatin1Char('\r'));
}

} // namespace

void ZRDOpenPrivate::makeServicePage(ServicePage &p)
{
    p.lblSymbol = makeLabel(QStringLiteral("lblSymbol"), QStringLiteral("Symbol"));
    p.lblSymbol->setContextMenuPolicy(Qt::CustomContextMenu);
    p.txtSymbol = new QLineEdit;
    p.txtSymbol->setObjectName(QStringLiteral("txtSymbol"));
    p.txtSymbol->installEventFilter(q);
    OneLineBox::keepOnOneLine(p.txtSymbol);
    p.lblKUDCompany = makeLabel(QStringLiteral("lblKUDCompany"), QStringLiteral("Company"));
    p.txtKUDCompany = new QLineEdit;
    p.txtKUDCompany->setObjectName(QStringLiteral("txtKUDCompany"));
    p.txtKUDCompany->installEventFilter(q);
    OneLineBox::keepOnOneLine(p.txtKUDCompany);
    p.lstKUD = makeGrid(QStringLiteral("lstKUD"), kudModel);
    p.lblKUDDate = makeLabel(QStringLiteral("lblKUDDate"), QString());
    p.lblKUDSelCount = makeLabel(QStringLiteral("lblKUDSelCount"), QString());
    p.cmdGetKUDList = new QPushButton(QStringLiteral("Get Current Index"));
    p.cmdGetKUDList->setObjectName(QStringLiteral("cmdGetKUDList"));
    {
        auto *g = new QGridLayout(picCompany[2]);
        g->addWidget(p.lblSymbol, 0, 0);
        g->addWidget(p.lblKUDCompany, 0, 1);
        g->addWidget(p.txtSymbol, 1, 0);
        g->addWidget(p.txtKUDCompany, 1, 1);
        g->addWidget(p.lstKUD, 2, 0, 1, 3);
        g->addWidget(p.lblKUDDate, 3, 0, 1, 2);
        g->addWidget(p.cmdGetKUDList, 3, 2, 2, 1, Qt::AlignRight | Qt::AlignBottom);
        g->addWidget(p.lblKUDSelCount, 4, 0, 1, 2);
        g->setRowStretch(2, 1);
        g->setColumnStretch(1, 1);
    }

    // What the panel was told before the page was made.
    p.lstKUD->setSelectionMode(listSelectionMode());
    if (kudWidthsApplied)
        applyKUDColumnWidths();
    if (captionsShown)
        setServicePageCaptions(p);
    p.lblKUDDate->setText(kudDateText);
    p.lblKUDSelCount->setText(kudSelCountText);
    applyColourScheme(picCompany[2]);
    keepButtonsLastInTabOrder(picCompany[2]);

    // --- Wiring ---------------------------------------------------------------
    QTableView *grid = p.lstKUD;
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, q,
                     [this](int section) { kudHeaderClicked(section + 1); });
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, q, [this, grid] {
        enforceLimit(grid);
        q->AdjustCommandButtons();
    });
    QObject::connect(grid, &QTableView::doubleClicked, q, [this](const QModelIndex &index) {
        if (selectionMode == ZRDOpen::idSelectSingle && index.isValid())
            ok();
    });
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionResized, q, [this] { storeKUDColumnWidths(); });
    QObject::connect(p.txtSymbol, &QLineEdit::textEdited, q,
                     [this](const QString &text) { findKUDRowByPrefix(text, 1); });
    QObject::connect(p.txtKUDCompany, &QLineEdit::textEdited, q,
                     [this](const QString &text) { findKUDRowByPrefix(text, 2); });
    QObject::connect(p.cmdGetKUDList, &QPushButton::clicked, q, [this] { getKUDList(); });
    offerWhatsThis(p.lblSymbol, 3106, 6106);
}

void ZRDOpenPrivate::setServicePageCaptions(ServicePage &p)
{
    p.lblSymbol->setText(OpenStrings::LoadString(1005));
    p.lblKUDCompany->setText(OpenStrings::LoadString(1006));
    p.cmdGetKUDList->setText(OpenStrings::LoadString(1004));
}

void ZRDOpenPrivate::setKUDDateText(const QString &text, bool repaintNow)
{
    kudDateText = text;
    if (ServicePage *page = servicePage.made()) {
        page->lblKUDDate->setText(text);
        if (repaintNow)
            page->lblKUDDate->repaint();
    }
}

void ZRDOpenPrivate::setKUDSelCountText(const QString &text)
{
    kudSelCountText = text;
    if (ServicePage *page = servicePage.made())
        page->lblKUDSelCount->setText(text);
}

void ZRDOpenPrivate::applyKUDColumnWidths()
{
    // A page not made yet takes the widths when it is.
    kudWidthsApplied = true;
    ServicePage *page = servicePage.made();
    if (!page)
        return;
    QTableView *lstKUD = page->lstKUD;
    applyingWidths = true;
    const int unit = charWidth(lstKUD);
    const QStringList fields = kudColumnWidths.split(QLatin1Char('|'));
    for (int c = 0; c < kudModel->columnCount() - 1; ++c) {
        bool ok = false;
        double w = fields.value(c).trimmed().toDouble(&ok);
        if (!ok || w < 0)
            w = 10;
        lstKUD->setColumnWidth(c, qMax(1, int(w * unit + 0.5)));
    }
    // Widths counted in digits may be narrower than a caption.
    mdlKDFMisc::WidenColumnsToHeaders(lstKUD);
    applyingWidths = false;
}

void ZRDOpenPrivate::storeKUDColumnWidths()
{
    if (applyingWidths)
        return;
    const QTableView *lstKUD = servicePage.get().lstKUD;
    const int unit = charWidth(lstKUD);
    QStringList widths;
    for (int c = 0; c < kudModel->columnCount(); ++c)
        widths.append(QString::number(std::round(10.0 * lstKUD->columnWidth(c) / unit) / 10.0));
    kudColumnWidths = widths.join(QLatin1Char('|'));
}

bool ZRDOpenPrivate::loadKUDFile(const QString &fileName)
{
    const QString path = KUDIndex::findFileNoCase(kudSavePath, fileName);
    if (path.isEmpty())
        return false; // no index there yet: the list stays as it is
    QVector<QStringList> rows;
    QString error;
    if (!KUDIndex::readIndexFile(path, rows, &error)) {
        message(error, QMessageBox::Warning);
        return false;
    }
    kudModel->setContents(kudHeaders(), std::move(rows));
    applyKUDColumnWidths();
    return true;
}

void ZRDOpenPrivate::kudHeaderClicked(int column)
{
    if (column < 1 || column > 4)
        return;
    hideTip();
    const QString remembered = kudDateText;
    {
        WaitCursor wait;
        kudSortOrder = 1;
        static const char *const progress[] = {"Sorting by Symbol ...", "Sorting by Company Name ...",
                                               "Sorting by Industry ...", "Sorting by Exchange ..."};
        setKUDDateText(QString::fromLatin1(progress[column - 1]), true);
        if (column == 2) {
            q->PopulateKUDCompanyList(companyIndexName, 2);
        } else {
            const QString name = column == 1 ? symbolIndexName : column == 3 ? industryIndexName : exchangeIndexName;
            if (!KUDIndex::findFileNoCase(kudSavePath, name).isEmpty()) {
                q->PopulateKUDCompanyList(name, column);
            } else {
                // The first sort by a column writes its file; later clicks reload it.
                kudModel->sortRows(column - 1, Qt::AscendingOrder);
                kudSortColumn = column;
                if (!kudSavePath.isEmpty() && QDir(kudSavePath).exists())
                    KUDIndex::writeIndexFile(KUDIndex::joinPath(kudSavePath, name), kudModel->rows());
            }
        }
    }
    setKUDDateText(remembered);
    q->AdjustCommandButtons();
}

void ZRDOpenPrivate::findKUDRowByPrefix(const QString &text, int column)
{
    const int rows = kudModel->rowCount();
    if (rows <= 0)
        return;
    int found = -1;
    if (!text.isEmpty()) {
        const QRegularExpression pattern = prefixPattern(text);
        for (int r = 0; r < rows; ++r) {
            if (pattern.match(kudModel->cell(r, column - 1)).hasMatch()) {
                found = r;
                break;
            }
        }
    }
    if (found < 0)
        found = 0;
    const QModelIndex index = kudModel->index(found, 0);
    const auto flags = selectionMode == ZRDOpen::idSelectSingle ? QItemSelectionModel::ClearAndSelect
                                                                : QItemSelectionModel::NoUpdate;
    QTableView *lstKUD = servicePage.get().lstKUD;
    lstKUD->selectionModel()->setCurrentIndex(index, flags | QItemSelectionModel::Rows);
    lstKUD->scrollTo(index);
}

void ZRDOpenPrivate::updateKUDSelCount()
{
    const int rows = kudModel->rowCount();
    if (rows <= 0) {
        setKUDSelCountText(QString());
        setKUDDateText(QStringLiteral("No Datafiles in list"));
    } else if (selectionMode == ZRDOpen::idSelectMultiple) {
        // A list whose page is not made yet has nothing selected.
        const ServicePage *page = servicePage.made();
        setKUDSelCountText(OpenStrings::countText(3002, page ? selectedRowCount(page->lstKUD) : 0, rows));
    } else {
        setKUDSelCountText(OpenStrings::countText(3001, rows));
    }
}

QString ZRDOpenPrivate::indexDateLabel() const
{
    return kudModel->rowCount() > 0 ? QStringLiteral("KUD Index Date: ") + kudIndexDate : QString();
}

void ZRDOpenPrivate::getKUDList()
{
    hideTip();
    if (userEmail.isEmpty() || userPassword.isEmpty()) {
        message(credentialsMessage);
        return;
    }
    std::optional<WaitCursor> wait(std::in_place);
    // On a failure the label says so before the message comes: the step
    // that failed is no longer under way while the user reads why.
    if (kudSavePath.isEmpty() || !QDir().mkpath(kudSavePath)) {
        wait.reset();
        setKUDDateText(QString());
        message(QStringLiteral("Cannot save list. Error# 0\r\rKUD list not updated"));
        return;
    }
    auto fail = [&](const QString &text) {
        wait.reset();
        setKUDDateText(QStringLiteral("Missing KUD KDF Index List"));
        message(text);
    };

    setKUDDateText(QStringLiteral("Downloading new KUD Company List"), true);
    QString result;
    DownloadFailure failure;
    {
        clsKUDLoader loader(clientKey);
        loader.setTimeout(kudTransferMsec);
        loader.setSilenceTimeout(kudSilenceMsec);
        loader.GetKDFIndex(userEmail, userPassword, kudSavePath, kudIndexURL);
        result = loader.Result();
        failure = loader.failure();
    }
    if (result.compare(QLatin1String("OK"), Qt::CaseInsensitive) != 0) {
        fail(QStringLiteral("Cannot download company list: ") + result + failureDetails(failure, kudIndexURLPlace));
        return;
    }

    setKUDDateText(QStringLiteral("Unzipping KDF List"), true);
    const QString unzipped =
        IndexArchive::ExtractKDFIndex(KUDIndex::joinPath(kudSavePath, QStringLiteral("kdf_index.zip")), kudSavePath);
    if (unzipped.compare(QLatin1String("OK"), Qt::CaseInsensitive) != 0) {
        fail(QStringLiteral("Unable to unzip Index: ") + unzipped);
        return;
    }

    setKUDDateText(QStringLiteral("Loading KDF List"), true);
    const QString indexPath = KUDIndex::findFileNoCase(kudSavePath, QStringLiteral("kdfIndex.txt"));
    const QString companyPath = KUDIndex::joinPath(kudSavePath, companyIndexName);
    // The new index is checked before the old derived files go, so a bad
    // index leaves the list the member had.
    const QString prepared = indexPath.isEmpty()
        ? QStringLiteral("File not found")
        : KUDIndex::preProcess(indexPath, companyPath + QStringLiteral(".new"));
    if (prepared.compare(QLatin1String("OK"), Qt::CaseInsensitive) != 0) {
        QFile::remove(companyPath + QStringLiteral(".new"));
        fail(QStringLiteral("Unable to load Index: ") + prepared);
        return;
    }
    for (const QString &name : {companyIndexName, symbolIndexName, industryIndexName, exchangeIndexName}) {
        const QString old = KUDIndex::findFileNoCase(kudSavePath, name);
        if (!old.isEmpty())
            QFile::remove(old);
    }
    QFile::rename(companyPath + QStringLiteral(".new"), companyPath);

    q->PopulateKUDCompanyList(companyIndexName, 2);
    setKUDDateText(QStringLiteral("Sorting KDF List by Symbol"), true);
    kudHeaderClicked(1);

    const std::optional<QDate> date = KUDIndex::fileDate(indexPath);
    kudIndexDate = date ? QLocale().toString(*date, QLocale::LongFormat) : QStringLiteral("N/A");
    emit q->KUDIndexDateChange(kudIndexDate);
    setKUDDateText(QStringLiteral("KUD Index Date: ") + kudIndexDate);
}

void ZRDOpenPrivate::kudOK()
{
    if (userEmail.isEmpty() || userPassword.isEmpty()) {
        message(credentialsMessage);
        return;
    }
    const int row = selectedRow(servicePage.get().lstKUD);
    if (row < 0)
        return; // nothing chosen: stay open
    std::optional<WaitCursor> wait(std::in_place);
    if (kudSavePath.isEmpty() || !QDir().mkpath(kudSavePath)) {
        wait.reset();
        setKUDDateText(indexDateLabel());
        message(QStringLiteral("Cannot save KDF. Error# 0"));
        return;
    }
    const QString symbol = kudModel->cell(row, 0).trimmed();
    setKUDDateText(QStringLiteral("Requesting data for ") + symbol, true);
    QString result;
    DownloadFailure failure;
    {
        clsKUDLoader loader(clientKey);
        loader.setTimeout(kudTransferMsec);
        loader.setSilenceTimeout(kudSilenceMsec);
        loader.setDataFileCheck(dataFileCheck);
        loader.ImportKUDDatafile(symbol, userEmail, userPassword, kudSavePath, kudURL);
        result = loader.Result();
        failure = loader.failure();
    }
    if (result.compare(QLatin1String("OK"), Qt::CaseInsensitive) != 0) {
        wait.reset();
        setKUDDateText(indexDateLabel());
        message(QStringLiteral("Cannot load company: ") + symbol + QLatin1Char('\r') + result
                + failureDetails(failure, kudURLPlace));
        return;
    }
    wait.reset();
    selectedKUDList = QStringList{KUDIndex::joinPath(kudSavePath, clsKUDLoader::dataFileName(symbol))};
    selectedIDs.reset();
    selectedFileList.reset();
    selectedDrive.clear();
    selectedPath.clear();
    setKUDDateText(indexDateLabel());
    emit q->Unload(0);
}

