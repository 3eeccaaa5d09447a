/*
 * Turns the stored entries of a comparison or review report into company objects, and words the
 * message for an entry that gives none. An entry whose number is above 0 is read from the database
 * and any other is read as a data file; the list loaders run each entry through the same
 * single-entry load. The loader keeps the cause of its last read as state shared by these
 * functions, so a failure text has to be built before the loader reads again. Name and symbol
 * look-ups go through list queries instead of loading a whole record, which lets a message still
 * name a record whose own read failed.
 */
#include "DocumentCompanies.h"

#include "Localizer.h"
#include "VB.h"
#include "ZRDCompany.h"
#include "ZRDListResult.h"
#include "zrdLoader.h"

#include <QFileInfo>

namespace DocumentCompanies {

namespace {

QString badOrMissing(const Localizer *strings)
{
    const QString fallback = QStringLiteral("Bad or missing from database.");
    return strings ? strings->LoadString(356, fallback) : fallback;
}

// The company's name and symbol as the company list reads them, when it
// still does ("Acme Tools, ACME"): a damaged page may hold the company's
// figures and not its row, or both.
QString listedName(zrdLoader &loader, qint32 id)
{
    ZRDListQuery query;
    query.table = ZRDListTable::Company;
    query.columns = {QStringLiteral("C.strName"), QStringLiteral("C.strSymbol")};
    query.conditions = {{QStringLiteral("C.CompanyID"), ZRDListOp::Equal, id}};
    ZRDListResult result;
    // The column check protects the fixed indexes 0 and 1 below. A failed query and an empty
    // result both give "", and the message then leaves out the bracketed name.
    if (!loader.Access_GetCompanies(query, result) || result.columnCount() < 2 || result.rowCount() < 1)
        return QString();
    QStringList parts;
    for (int column = 0; column < 2; ++column) {
        const QString part = result.columns[column].text(0).trimmed();
        // Skipping an empty part keeps a stray comma out: a name "Acme Tools" with no symbol gives
        // "Acme Tools", not "Acme Tools, ".
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

ZRDCompanyPtr loadEntry(zrdLoader *loader, const QString &entry, QStringList *unread, const Localizer *strings)
{
    if (!loader)
        return nullptr;
    // A stored document keeps an id of 0 in its unused places: no company,
    // and nothing to say.
    const QString trimmed = entry.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("0"))
        return nullptr;
    auto company = std::make_shared<ZRDCompany>();
    const double number = vb::val(entry);
    if (number > 0)
        loader->Access_Get(qint32(number), QString(), QString(), *company);
    else
        readDataFile(*loader, entry, *company);
    // The results of the reads above are not looked at; what arrived in the company decides. A
    // data file may bring no id, so name and symbol together count as well, while a name alone
    // does not.
    const bool loaded = company->lngCompanyID >= 1 || (!company->strName.isEmpty() && !company->strSymbol.isEmpty());
    // A company that is no longer in the library (deleted meanwhile) only
    // leaves its place empty; one that is there but does not read, and a
    // data file that does not, are said.
    const bool unreadable = number > 0 ? !readCause(*loader).isEmpty() : true;
    // This has to happen before the next entry is read, because unreadText asks the loader again
    // for the cause of this read.
    if (!loaded && unread && unreadable)
        *unread << unreadText(*loader, entry, strings);
    return loaded ? company : nullptr;
}

QVector<ZRDCompanyPtr> positional(zrdLoader *loader, const QStringList &entries, QStringList *unread,
                                  const Localizer *strings)
{
    // Null results are appended too, so index i here stays entry i of the list. Callers must test
    // each slot before use.
    QVector<ZRDCompanyPtr> out;
    out.reserve(entries.size());
    for (const QString &entry : entries)
        out << loadEntry(loader, entry, unread, strings);
    return out;
}

std::optional<QVector<ZRDCompanyPtr>> packed(zrdLoader *loader, const QStringList &entries, QStringList *unread,
                                             const Localizer *strings)
{
    QVector<ZRDCompanyPtr> out;
    for (const QString &entry : entries) {
        // Dropping the nulls shifts later companies forward, so an index here no longer tells
        // which entry a company came from.
        if (ZRDCompanyPtr company = loadEntry(loader, entry, unread, strings))
            out << company;
    }
    if (out.isEmpty())
        return std::nullopt;
    return out;
}

bool readDataFile(zrdLoader &loader, const QString &path, ZRDCompany &company)
{
    // suffix() is the part after the last dot, so "acme.2.sdf" still goes to ZRD_Get.
    if (QFileInfo(path).suffix().compare(QLatin1String("SDF"), Qt::CaseInsensitive) == 0)
        return loader.ZRD_Get(path, company);
    return loader.KDF_Get(path, company);
}

QStringList entriesOf(const QVector<qint32> &ids)
{
    QStringList out;
    out.reserve(ids.size());
    for (const qint32 id : ids)
        out << QString::number(id);
    return out;
}

QVector<qint32> idsOf(const QStringList &entries)
{
    QVector<qint32> out;
    out.reserve(entries.size());
    for (const QString &entry : entries) {
        const double number = vb::val(entry);
        // The range is tested before the cast, since converting a double that does not fit into
        // qint32 is undefined. "2147483648" becomes 0, and so does a path, which keeps the ids in
        // step with the entries.
        out << ((number > 0 && number <= 2147483647.0) ? qint32(number) : 0);
    }
    return out;
}

QString unreadText(zrdLoader &loader, const QString &entry, const Localizer *strings)
{
    const double number = vb::val(entry);
    if (number > 0) {
        const qint32 id = number <= 2147483647.0 ? qint32(number) : 0;
        // The cause first: the look-up of the name is a read of its own.
        const QString cause = readCause(loader);
        return unreadRecordText(QStringLiteral("CompanyID"), id, listedName(loader, id), cause, strings);
    }
    return unreadFileText(loader, entry);
}

QString unreadFileText(zrdLoader &loader, const QString &path)
{
    // A file that cannot be read is missing to the user; one that reads but
    // holds no company is of the wrong kind, and the reader's cause tells
    // what it found.
    const QFileInfo file(path);
    // isFile() is also false for a directory, so a folder path is reported as missing too.
    if (!file.isFile() || !file.isReadable())
        return QStringLiteral("Main\rBad or missing ") + path;
    return invalidFileText(path, loader.lastFileCause());
}

QString unreadRecordText(const QString &key, qint32 id, const QString &name, const QString &cause,
                         const Localizer *strings)
{
    QString text = badOrMissing(strings) + QLatin1Char('\r') + key + QStringLiteral(" = ") + QString::number(id);
    if (!name.isEmpty())
        text += QStringLiteral(" (") + name + QLatin1Char(')');
    if (!cause.isEmpty())
        text += QStringLiteral("\r\r") + cause;
    return text;
}

QString storedRecordName(zrdLoader &loader, const QString &table, const QString &key, qint32 id)
{
    // Table and key must match as a pair; any other combination gives "" without a query. A list
    // that does not read and a record that is not there give "" as well, so a caller that must
    // tell them apart needs storedNameUnder.
    if (table == QLatin1String("Comparison") && key == QLatin1String("ComparisonID"))
        return storedNameUnder(loader, ZRDListTable::Comparison, id).name;
    if (table == QLatin1String("DOLMReport") && key == QLatin1String("DOLMReportID"))
        return storedNameUnder(loader, ZRDListTable::DOLMReport, id).name;
    return QString();
}

StoredName storedNameUnder(zrdLoader &loader, ZRDListTable table, qint32 id)
{
    ZRDListQuery query;
    query.table = table;
    // Each case asks for the name as its first column, which is what lets the code after the
    // switch read column 0 for every table. Another table returns at once with read and found both
    // false.
    switch (table) {
    case ZRDListTable::Company:
        query.columns = {QStringLiteral("C.strName")};
        query.conditions = {{QStringLiteral("C.CompanyID"), ZRDListOp::Equal, id}};
        break;
    case ZRDListTable::Comparison:
        query.columns = {QStringLiteral("Name")};
        query.conditions = {{QStringLiteral("ComparisonID"), ZRDListOp::Equal, id}};
        break;
    case ZRDListTable::DOLMReport:
        query.columns = {QStringLiteral("Name")};
        query.conditions = {{QStringLiteral("DOLMReportID"), ZRDListOp::Equal, id}};
        break;
    default:
        return {};
    }
    ZRDListResult result;
    StoredName stored;
    stored.read = loader.Access_GetCompanies(query, result) && result.columnCount() >= 1;
    // found implies read. A record with a blank name still has found true, so an empty name does
    // not mean that the record is gone.
    stored.found = stored.read && result.rowCount() >= 1;
    if (stored.found)
        stored.name = result.columns[0].text(0).trimmed();
    return stored;
}

bool storedUnderSymbol(zrdLoader &loader, qint32 id, const QString &symbol)
{
    const QString wanted = symbol.trimmed();
    // An empty symbol is refused here, as it would otherwise match a stored company whose symbol
    // is blank.
    if (id <= 0 || wanted.isEmpty())
        return false;
    ZRDListQuery query;
    query.table = ZRDListTable::Company;
    query.columns = {QStringLiteral("C.strSymbol")};
    query.conditions = {{QStringLiteral("C.CompanyID"), ZRDListOp::Equal, id}};
    ZRDListResult result;
    if (!loader.Access_GetCompanies(query, result) || result.columnCount() < 1 || result.rowCount() < 1)
        return false;
    return QString::compare(result.columns[0].text(0).trimmed(), wanted, Qt::CaseInsensitive) == 0;
}

QString unreadStoredRecord(zrdLoader &loader, const QString &table, const QString &key, qint32 id,
                           const Localizer *strings)
{
    // Taken before storedRecordName, whose query is a read of its own and may replace the loader's
    // report. With no cause the function returns without making that query.
    const QString cause = readCause(loader);
    if (cause.isEmpty())
        return QString();
    return unreadRecordText(key, id, storedRecordName(loader, table, key, id), cause, strings);
}

QString readCause(zrdLoader &loader)
{
    // The loader's report gives the database's words on its "Error: " line,
    // before the location ("Code: 11\rError: database disk image is
    // malformed\rLocation: ...").
    const QString report = loader.lastError();
    const QString marker = QStringLiteral("Error: ");
    // For "Code: 11\rError: database disk image is malformed\rLocation: ..." start is 9, from is
    // 16 and end is 48, so the 32 characters of the database's words are cut out.
    const qsizetype start = report.indexOf(marker);
    if (start < 0)
        return QString();
    const qsizetype from = start + marker.size();
    const qsizetype end = report.indexOf(QStringLiteral("\rLocation: "), from);
    // Without a location line the length is -1, and mid() then takes everything to the end of the
    // report.
    const QString words = report.mid(from, end < 0 ? -1 : end - from).trimmed();
    // Callers take "" to mean that the read did not fail, so blank words must not come back as a
    // bare file name and colon.
    if (words.isEmpty())
        return QString();
    const QString file = loader.database().databaseFile();
    return file.isEmpty() ? words : file + QStringLiteral(": ") + words;
}

QString invalidFileText(const QString &path, const QString &cause)
{
    QString text = QStringLiteral("Invalid file format.\r") + path;
    if (!cause.isEmpty())
        text += QStringLiteral("\r\r") + cause;
    return text;
}

} // namespace DocumentCompanies
