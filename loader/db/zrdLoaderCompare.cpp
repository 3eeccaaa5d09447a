// Saved comparisons and review reports: load, store, delete.

#include "zrdLoader.h"

#include "ZRDClock.h"
#include "ZRDCompare.h"
#include "ZRDDOLMReport.h"
#include "VB.h"
#include "ComparisonFieldData.h"
#include "mdlKDFMisc.h"
#include "zrdLoaderSql.h"

#include <algorithm>

using namespace zrdLoaderSql;

namespace {

// A comparison holds up to five companies.
constexpr int kComparisonPositions = 5;

// Both loads pass LastUpdate through here, so a cell without a usable date gives the record
// vb::zeroDate() instead of an invalid QDateTime.
QDateTime storedOrZeroDate(const QVariant &cell)
{
    const QDateTime d = CellDate(cell);
    return d.isValid() ? d : vb::zeroDate();
}

// True when the company still has a row: positions of deleted companies are
// not stored (their rows went with the company).
bool companyExists(ZRDDB &db, qint32 companyID)
{
    // The row count is read from the database object after the query, so the two must stay
    // together. No row and a refused query both give false.
    QStringList fields;
    ZRDDBData data;
    return db.blnExecute(QStringLiteral("SELECT CompanyID FROM Company WHERE CompanyID = ?"), {companyID}, fields, data)
        && db.lngRowCount() > 0;
}

} // namespace

// Loads the comparison and its companies with one query. Each result row repeats the comparison's
// own columns beside those of one company, so the former are read from row 0 and the latter from
// every row. A comparison without company rows yields no result row at all, and false is returned
// without raising an error.
bool zrdLoader::Access_GetComparison(ZRDCompare &objComparison)
{
    clearLastError();
    const qint32 key = objComparison.lngComparisonID;
    if (key <= 0)
        return false;
    // Composed before the record is overwritten, so that an error names the key and description
    // the caller passed in.
    const QString parameter = QStringLiteral("lngComparisonID = %1\rstrComparison = %2").arg(key).arg(objComparison.strDescription);

    QStringList fields;
    ZRDDBData data;
    if (!m_db->blnExecute(QStringLiteral("SELECT C.ComparisonID, C.Name, C.StudiedSection, C.Description, C.Field27, "
                                         "C.Field28, C.UpdatePerson, C.LastUpdate, CC.CompanyID, CC.SelectedFields, "
                                         "CC.FieldData FROM Comparison C, ComparisonCompany CC "
                                         "WHERE C.ComparisonID = ? AND CC.ComparisonID = C.ComparisonID "
                                         "ORDER BY CC.ComparisonCompanyID ASC"),
                          {key}, fields, data)) {
        RaiseLoaderError(QStringLiteral("Access_GetComparison"), parameter);
        return false;
    }
    const qsizetype rows = m_db->lngRowCount();
    if (rows <= 0)
        return false; // no company rows: the record stays as it was

    // Cells are found by column name, so the order of the SELECT list can change without touching
    // the reads below, but a renamed column must be changed in both places.
    auto cell = [&](const char *name, qsizetype row) { return CellByName(QLatin1String(name), fields, data, row); };
    objComparison.lngComparisonID = CellLong(cell("ComparisonID", 0));
    objComparison.strName = CellText(cell("Name", 0));
    objComparison.strDescription = CellText(cell("Description", 0));
    objComparison.strField27 = CellText(cell("Field27", 0));
    objComparison.strField28 = CellText(cell("Field28", 0));
    objComparison.strPreparedBy = CellText(cell("UpdatePerson", 0));
    objComparison.datLastUpdate = storedOrZeroDate(cell("LastUpdate", 0));
    objComparison.intDoneSection = CellLong(cell("StudiedSection", 0));

    // This check must come before the loop, which indexes arrays of exactly five elements: a sixth
    // row would write past their end. At this point the record already holds the loaded name,
    // texts and date, while its three company arrays are still the former ones.
    if (rows > kComparisonPositions) {
        m_strLastError = LoaderErrorText(1000, QStringLiteral("More than five companies in the comparison"),
                                         QStringLiteral("Access_GetComparison"), parameter);
        return false;
    }
    // The three arrays run in parallel, one element per position. Three stored companies 12, 7 and
    // 30 give the IDs 12, 7, 30, 0, 0; a 0 marks an unused position, which the store skips.
    QVector<qint32> ids(kComparisonPositions, 0);
    QVector<QStringList> values(kComparisonPositions);
    QVector<QVector<bool>> selected(kComparisonPositions);
    // A company's position is its rank by ComparisonCompanyID, not a stored number, so gaps left
    // by deleted rows close up on loading.
    for (qsizetype r = 0; r < rows; ++r) {
        ids[r] = CellLong(cell("CompanyID", r));
        values[r] = comparisonFieldData::split(CellText(cell("FieldData", r)));
        selected[r] = mdlKDFMisc::StrikeTextToArray(CellText(cell("SelectedFields", r)), 1, 0);
    }
    objComparison.vntCompanyID = ids;
    objComparison.vntSelected = selected;
    objComparison.vntData = values;
    return true;
}

// Stores the comparison row first, as its key is needed for the company rows, then updates or
// inserts each listed company, and last deletes the removed ones. Without blnReplace, stored
// companies that appear in neither list keep their rows. The record receives its key only after
// the commit.
bool zrdLoader::Access_UpdateComparison(ZRDCompare &objComparison, const QVector<qint32> &removedCompanies,
                                        bool blnReplace)
{
    clearLastError();
    const qint32 keyBefore = objComparison.lngComparisonID;
    ZRDDBTransaction transaction(*m_db);
    // Every failure from here on must leave through this lambda, which reports the error, undoes
    // the transaction and gives the record back its former key. The error is raised before the
    // rollback, while the failed statement is still the latest one.
    auto fail = [&](const QString &location) {
        RaiseLoaderError(location);
        transaction.rollback();
        objComparison.lngComparisonID = keyBefore;
        return false;
    };
    if (!transaction.isActive())
        return fail(QStringLiteral("Access_UpdateComparison"));

    // The order of these seven values matches both the SET list of the UPDATE and the column list
    // of the INSERT below. A field added or moved here must be changed in both statements. The
    // UPDATE takes the key as an eighth value for its WHERE clause.
    const QVariantList values{objComparison.strName.trimmed(),        objComparison.strDescription.trimmed(),
                              objComparison.strField27.trimmed(),     objComparison.strField28.trimmed(),
                              objComparison.strPreparedBy.trimmed(),  ZRDDB::dateValue(objComparison.datLastUpdate),
                              objComparison.intDoneSection};
    // An update that the database refuses fails the store; only one that
    // finds no row (the stored comparison is gone) makes it an insert, as
    // an insert after a refusal would leave a second copy behind.
    qint32 key = objComparison.lngComparisonID;
    if (key > 0) {
        QVariantList binds = values;
        binds << key;
        if (!m_db->blnExecute(QStringLiteral("UPDATE Comparison SET Name = ?, Description = ?, Field27 = ?, Field28 = ?, "
                                             "UpdatePerson = ?, LastUpdate = ?, StudiedSection = ? "
                                             "WHERE ComparisonID = ?"),
                              binds))
            return fail(QStringLiteral("mdlAccess_UpdateComparison"));
        // With key 42 and no such row left, the key becomes 0 and the block below inserts the
        // comparison under a new key, which the record takes over at the end.
        if (m_db->lngRowCount() <= 0)
            key = 0;
    }
    if (key <= 0) {
        if (!m_db->blnExecute(QStringLiteral("INSERT INTO Comparison (Name, Description, Field27, Field28, UpdatePerson, "
                                             "LastUpdate, StudiedSection) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                              values))
            return fail(QStringLiteral("mdlAccess_UpdateComparison"));
        // The key of the row just inserted, whatever other comparisons are
        // called.
        key = qint32(m_db->lastInsertId());
        // The ID has to be fetched before the company rows are inserted, since those inserts would
        // replace it as the last one. Without a positive key the company rows could not be tied to
        // their comparison.
        if (key <= 0)
            return fail(QStringLiteral("mdlAccess_UpdateComparison"));
    }
    // A replaced comparison keeps none of its former companies: the rows
    // are the document's, in its order.
    if (blnReplace
        && !DeleteRows(*m_db, QStringLiteral("ComparisonCompany"), {{QStringLiteral("ComparisonID"), key}}))
        return fail(QStringLiteral("mdlAccess_UpdateComparison"));

    // Loading sorts by ComparisonCompanyID, so a row that is merely updated keeps its former
    // place, whatever its index in this array. Only with blnReplace are all rows made anew in the
    // order of the array.
    for (qsizetype i = 0; i < objComparison.vntCompanyID.size(); ++i) {
        const qint32 company = objComparison.vntCompanyID[i];
        if (company <= 0 || !companyExists(*m_db, company))
            continue;
        // The flags and data arrays may be shorter than the ID array; a company without an element
        // there is stored with a null QString instead of reading past the end.
        const QString flags =
            i < objComparison.vntSelected.size() ? mdlKDFMisc::StrikeArrayToText(objComparison.vntSelected[i]) : QString();
        const QString fieldData =
            i < objComparison.vntData.size() ? comparisonFieldData::join(objComparison.vntData[i]) : QString();
        if (!m_db->blnExecute(QStringLiteral("UPDATE ComparisonCompany SET SelectedFields = ?, FieldData = ? "
                                             "WHERE ComparisonID = ? AND CompanyID = ?"),
                              {flags, fieldData, key, company}))
            return fail(QStringLiteral("m_strComparisonCompany"));
        // The update doubles as the test for an existing row. A company listed twice is therefore
        // inserted the first time and updated the second, leaving one row with the later flags and
        // data.
        if (m_db->lngRowCount() > 0)
            continue;
        if (!m_db->blnExecute(QStringLiteral("INSERT INTO ComparisonCompany (ComparisonID, CompanyID, SelectedFields, "
                                             "FieldData) VALUES (?, ?, ?, ?)"),
                              {key, company, flags, fieldData}))
            return fail(QStringLiteral("m_strComparisonCompany"));
    }
    // The companies dropped from the sheet go in the same transaction: a
    // save is whole, or not there at all.
    for (const qint32 company : removedCompanies) {
        // This runs after the loop above, so a company that is both listed and removed ends up
        // without a row. IDs below 1 are passed over, as in that loop.
        if (company >= 1
            && !DeleteRows(*m_db, QStringLiteral("ComparisonCompany"),
                           {{QStringLiteral("ComparisonID"), key}, {QStringLiteral("CompanyID"), company}}))
            return fail(QStringLiteral("mdlAccess_Delete"));
    }
    if (!transaction.commit())
        return fail(QStringLiteral("Access_UpdateComparison"));
    // Set only once the commit has succeeded: a key from an insert that was rolled back would name
    // no row.
    objComparison.lngComparisonID = key;
    return true;
}

// Works like Access_GetComparison, but joins Company as well. A report whose companies are all
// gone therefore gives no rows and returns false without raising an error, just like a key that
// does not exist.
bool zrdLoader::Access_GetDOLMReport(ZRDDOLMReport &objDOLMReport)
{
    clearLastError();
    const qint32 key = objDOLMReport.lngDOLMReportID;
    if (key <= 0)
        return false;
    const QString parameter = QStringLiteral("lngDOLMReportID = %1\rstrDOLMReport = %2").arg(key).arg(objDOLMReport.strDescription);

    QStringList fields;
    ZRDDBData data;
    // Member companies whose row is gone drop out through the join.
    if (!m_db->blnExecute(QStringLiteral("SELECT P.Name, P.Description, P.LastUpdate, P.DOLMReportID, C.strName, "
                                         "C.CompanyID FROM (DOLMReport AS P INNER JOIN DOLMReportCompany AS PRC "
                                         "ON P.DOLMReportID = PRC.DOLMReportID) INNER JOIN Company AS C "
                                         "ON PRC.CompanyID = C.CompanyID WHERE P.DOLMReportID = ? "
                                         "ORDER BY PRC.DOLMReportCompanyID ASC"),
                          {key}, fields, data)) {
        RaiseLoaderError(QStringLiteral("Access_GetDOLMReport"), parameter);
        return false;
    }
    const qsizetype rows = m_db->lngRowCount();
    if (rows <= 0)
        return false;
    auto cell = [&](const char *name, qsizetype row) { return CellByName(QLatin1String(name), fields, data, row); };
    objDOLMReport.lngDOLMReportID = CellLong(cell("DOLMReportID", 0));
    objDOLMReport.strName = CellText(cell("Name", 0));
    objDOLMReport.strDescription = CellText(cell("Description", 0));
    objDOLMReport.strPreparedBy.clear(); // not stored
    objDOLMReport.datLastUpdate = storedOrZeroDate(cell("LastUpdate", 0));
    // The list is as long as the result, with no fixed number of positions and no padding with 0,
    // unlike the arrays of a comparison.
    QVector<qint32> ids;
    ids.reserve(rows);
    for (qsizetype r = 0; r < rows; ++r)
        ids << CellLong(cell("CompanyID", r));
    objDOLMReport.vntCompanyID = ids;
    return true;
}

// Follows the steps of Access_UpdateComparison, but takes no list of removed companies: without
// blnReplace it only adds members. A single member is taken out by Access_DeleteDOLMReportCompany,
// a separate call outside this transaction.
bool zrdLoader::Access_UpdateDOLMReport(ZRDDOLMReport &objDOLMReport, bool blnReplace)
{
    clearLastError();
    const qint32 keyBefore = objDOLMReport.lngDOLMReportID;
    ZRDDBTransaction transaction(*m_db);
    // As in Access_UpdateComparison, each failure after the transaction is opened has to pass
    // through here, so that the error is raised, the changes are undone and the former key is
    // restored.
    auto fail = [&](const QString &location) {
        RaiseLoaderError(location);
        transaction.rollback();
        objDOLMReport.lngDOLMReportID = keyBefore;
        return false;
    };
    if (!transaction.isActive())
        return fail(QStringLiteral("Access_UpdateDOLMReport"));

    // LastUpdate is required; a report without a date gets the current one.
    const QDateTime when = objDOLMReport.datLastUpdate.isValid() ? objDOLMReport.datLastUpdate : ZRDClock::now();
    // Both statements below share these three values in this order; the UPDATE adds the key as the
    // fourth.
    const QVariantList values{objDOLMReport.strName.trimmed(), objDOLMReport.strDescription.trimmed(),
                              ZRDDB::dateValue(when)};
    qint32 key = objDOLMReport.lngDOLMReportID;
    if (key > 0) {
        QVariantList binds = values;
        binds << key;
        if (!m_db->blnExecute(QStringLiteral("UPDATE DOLMReport SET Name = ?, Description = ?, LastUpdate = ? "
                                             "WHERE DOLMReportID = ?"),
                              binds)) {
            // A rename onto the name of another report is refused.
            return fail(QStringLiteral("mdlAccess_UpdateDOLMReport"));
        }
        // The report's row is gone, so it is inserted again below under a new key.
        if (m_db->lngRowCount() <= 0)
            key = 0;
    }
    if (key <= 0) {
        // A second report of an existing name is refused by the unique name.
        if (!m_db->blnExecute(QStringLiteral("INSERT INTO DOLMReport (Name, Description, LastUpdate) VALUES (?, ?, ?)"),
                              values))
            return fail(QStringLiteral("mdlAccess_UpdateDOLMReport"));
        key = qint32(m_db->lastInsertId());
        // The key is checked before any member row is written, because each of them carries it as
        // DOLMReportID.
        if (key <= 0)
            return fail(QStringLiteral("mdlAccess_UpdateDOLMReport"));
    }
    // A replaced report keeps none of its former companies.
    if (blnReplace
        && !DeleteRows(*m_db, QStringLiteral("DOLMReportCompany"), {{QStringLiteral("DOLMReportID"), key}}))
        return fail(QStringLiteral("mdlAccess_UpdateDOLMReport"));

    // Members have no data of their own, so an existing row needs no update and a lookup decides
    // whether to insert. It sees the rows added earlier in this loop: the list 12, 7, 12 stores
    // two rows, as the second 12 is already found.
    for (qint32 company : objDOLMReport.vntCompanyID) {
        if (company <= 0 || !companyExists(*m_db, company))
            continue;
        QStringList fields;
        ZRDDBData data;
        if (!m_db->blnExecute(QStringLiteral("SELECT DOLMReportCompanyID FROM DOLMReportCompany "
                                             "WHERE DOLMReportID = ? AND CompanyID = ?"),
                              {key, company}, fields, data))
            return fail(QStringLiteral("m_strDOLMReportCompany"));
        if (m_db->lngRowCount() > 0)
            continue;
        if (!m_db->blnExecute(QStringLiteral("INSERT INTO DOLMReportCompany (DOLMReportID, CompanyID) VALUES (?, ?)"),
                              {key, company}))
            return fail(QStringLiteral("m_strDOLMReportCompany"));
    }
    if (!transaction.commit())
        return fail(QStringLiteral("Access_UpdateDOLMReport"));
    // The record learns a new key only after the commit, so a failed save leaves it as it was.
    objDOLMReport.lngDOLMReportID = key;
    return true;
}

// The four deletes share one pattern: DeleteRows gets the table and the column values that pick
// the rows, and a refusal is raised under the common location mdlAccess_Delete. Only the table
// name in the parameter tells them apart, so it must match the table deleted from.
bool zrdLoader::Access_DeleteComparison(qint32 lngComparisonID)
{
    clearLastError();
    // Its company rows go with it (cascade).
    if (!DeleteRows(*m_db, QStringLiteral("Comparison"), {{QStringLiteral("ComparisonID"), lngComparisonID}})) {
        RaiseLoaderError(QStringLiteral("mdlAccess_Delete"), QStringLiteral("strTable: Comparison"));
        return false;
    }
    return true;
}

// Names only the DOLMReport row; no statement for the member rows in DOLMReportCompany is issued
// here.
bool zrdLoader::Access_DeleteDOLMReport(qint32 lngDOLMReportID)
{
    clearLastError();
    if (!DeleteRows(*m_db, QStringLiteral("DOLMReport"), {{QStringLiteral("DOLMReportID"), lngDOLMReportID}})) {
        RaiseLoaderError(QStringLiteral("mdlAccess_Delete"), QStringLiteral("strTable: DOLMReport"));
        return false;
    }
    return true;
}

// Both values are needed to pick one row. ComparisonID alone would select all companies of the
// comparison, which is how Access_UpdateComparison empties a replaced one. If the second of three
// companies is deleted, the third loads at the second position next time.
bool zrdLoader::Access_DeleteComparisonCompany(qint32 lngComparisonID, qint32 lngCompanyID)
{
    clearLastError();
    if (!DeleteRows(*m_db, QStringLiteral("ComparisonCompany"),
                    {{QStringLiteral("ComparisonID"), lngComparisonID}, {QStringLiteral("CompanyID"), lngCompanyID}})) {
        RaiseLoaderError(QStringLiteral("mdlAccess_Delete"), QStringLiteral("strTable: ComparisonCompany"));
        return false;
    }
    return true;
}

// Takes the company out of this one report; its Company row and its membership in other reports
// are not addressed.
bool zrdLoader::Access_DeleteDOLMReportCompany(qint32 lngDOLMReportID, qint32 lngCompanyID)
{
    clearLastError();
    if (!DeleteRows(*m_db, QStringLiteral("DOLMReportCompany"),
                    {{QStringLiteral("DOLMReportID"), lngDOLMReportID}, {QStringLiteral("CompanyID"), lngCompanyID}})) {
        RaiseLoaderError(QStringLiteral("mdlAccess_Delete"), QStringLiteral("strTable: DOLMReportCompany"));
        return false;
    }
    return true;
}
