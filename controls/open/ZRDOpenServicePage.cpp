#include "ZRDOpen.h"
#include "ZRDOpenPrivate.h"

using namespace zrdopen;

// ---------------------------------------------------------------------------
// Page 2: the member data service

void ZRDOpenPrivate::applyKUDColumnWidths()
{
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
    const QString remembered = lblKUDDate->text();
    {
        WaitCursor wait;
        kudSortOrder = 1;
        static const char *const progress[] = {"Sorting by Symbol ...", "Sorting by Company Name ...",
                                               "Sorting by Industry ...", "Sorting by Exchange ..."};
        lblKUDDate->setText(QString::fromLatin1(progress[column - 1]));
        lblKUDDate->repaint();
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
    lblKUDDate->setText(remembered);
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
    lstKUD->selectionModel()->setCurrentIndex(index, flags | QItemSelectionModel::Rows);
    lstKUD->scrollTo(index);
}

void ZRDOpenPrivate::updateKUDSelCount()
{
    const int rows = kudModel->rowCount();
    if (rows <= 0) {
        lblKUDSelCount->clear();
        lblKUDDate->setText(QStringLiteral("No Datafiles in list"));
    } else if (selectionMode == ZRDOpen::idSelectMultiple) {
        lblKUDSelCount->setText(OpenStrings::countText(3002, selectedRowCount(lstKUD), rows));
    } else {
        lblKUDSelCount->setText(OpenStrings::countText(3001, rows));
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
        lblKUDDate->clear();
        message(QStringLiteral("Cannot save list. Error# 0\r\rKUD list not updated"));
        return;
    }
    auto fail = [&](const QString &text) {
        wait.reset();
        lblKUDDate->setText(QStringLiteral("Missing KUD KDF Index List"));
        message(text);
    };

    lblKUDDate->setText(QStringLiteral("Downloading new KUD Company List"));
    lblKUDDate->repaint();
    QString result;
    {
        clsKUDLoader loader(clientKey);
        loader.GetKDFIndex(userEmail, userPassword, kudSavePath, kudIndexURL);
        result = loader.Result();
    }
    if (result.compare(QLatin1String("OK"), Qt::CaseInsensitive) != 0) {
        fail(QStringLiteral("Cannot download company list: ") + result);
        return;
    }

    lblKUDDate->setText(QStringLiteral("Unzipping KDF List"));
    lblKUDDate->repaint();
    const QString unzipped =
        IndexArchive::ExtractKDFIndex(KUDIndex::joinPath(kudSavePath, QStringLiteral("kdf_index.zip")), kudSavePath);
    if (unzipped.compare(QLatin1String("OK"), Qt::CaseInsensitive) != 0) {
        fail(QStringLiteral("Unable to unzip Index: ") + unzipped);
        return;
    }

    lblKUDDate->setText(QStringLiteral("Loading KDF List"));
    lblKUDDate->repaint();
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
    lblKUDDate->setText(QStringLiteral("Sorting KDF List by Symbol"));
    lblKUDDate->repaint();
    kudHeaderClicked(1);

    const std::optional<QDate> date = KUDIndex::fileDate(indexPath);
    kudIndexDate = date ? QLocale().toString(*date, QLocale::LongFormat) : QStringLiteral("N/A");
    emit q->KUDIndexDateChange(kudIndexDate);
    lblKUDDate->setText(QStringLiteral("KUD Index Date: ") + kudIndexDate);
}

void ZRDOpenPrivate::kudOK()
{
    if (userEmail.isEmpty() || userPassword.isEmpty()) {
        message(credentialsMessage);
        return;
    }
    const int row = selectedRow(lstKUD);
    if (row < 0)
        return; // nothing chosen: stay open
    std::optional<WaitCursor> wait(std::in_place);
    if (kudSavePath.isEmpty() || !QDir().mkpath(kudSavePath)) {
        wait.reset();
        lblKUDDate->setText(indexDateLabel());
        message(QStringLiteral("Cannot save KDF. Error# 0"));
        return;
    }
    const QString symbol = kudModel->cell(row, 0).trimmed();
    lblKUDDate->setText(QStringLiteral("Requesting data for ") + symbol);
    lblKUDDate->repaint();
    QString result;
    {
        clsKUDLoader loader(clientKey);
        loader.ImportKUDDatafile(symbol, userEmail, userPassword, kudSavePath, kudURL);
        result = loader.Result();
    }
    if (result.compare(QLatin1String("OK"), Qt::CaseInsensitive) != 0) {
        wait.reset();
        lblKUDDate->setText(indexDateLabel());
        message(QStringLiteral("Cannot load company: ") + symbol + QLatin1Char('\r') + result);
        return;
    }
    wait.reset();
    selectedKUDList = QStringList{KUDIndex::joinPath(kudSavePath, clsKUDLoader::dataFileName(symbol))};
    selectedIDs.reset();
    selectedFileList.reset();
    selectedDrive.clear();
    selectedPath.clear();
    lblKUDDate->setText(indexDateLabel());
    emit q->Unload(0);
}

