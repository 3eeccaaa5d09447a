// The recent-file list of the File menu: companies, comparisons and review
// reports, newest first, at most five. An entry is
//   company          name CR id
//   company file     name CR "F" id CR path
//   comparison       name CR CR id
//   review report    name CR CR id "P"
// and is made when the document is closed, not when it is opened.
//
// A company file is a company the program saved to a data file while the
// library took no writes (or one opened from such an entry and not stored
// since): the file holds its newest copy and the library's record (under
// the key id, 0 when the library never held the company) the older one,
// so the entry opens the file. A program that knows only
// the other kinds reads the identifier "F..." as 0 and leaves the entry
// out.

#include "mdlDocument.h"

#include "DocumentCompanies.h"
#include "SamePath.h"
#include "VB.h"
#include "ZRDCompany.h"
#include "ZRDRegistry.h"
#include "ProgramContext.h"
#include "zrdListing.h"
#include "zrdLoader.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QChar CR(13);
const QChar fileMark(QLatin1Char('F'));

QString entryText(const QString &name, qint32 id, RecentMenuEntry::Kind kind, const QString &file = QString())
{
    switch (kind) {
    case RecentMenuEntry::Kind::Comparison:
        return name + CR + CR + QString::number(id);
    case RecentMenuEntry::Kind::DOLMReport:
        return name + CR + CR + QString::number(id) + QLatin1Char('P');
    case RecentMenuEntry::Kind::CompanyFile:
        return name + CR + fileMark + QString::number(id) + CR + file;
    case RecentMenuEntry::Kind::Company:
        break;
    }
    return name + CR + QString::number(id);
}

// A company file's identifier part (also its tag): "F12" CR "/home/u/Acme.SDF"
// gives 12 and the path; false for any other identifier part.
bool splitFilePart(const QString &idPart, qint32 &id, QString &path)
{
    if (!idPart.startsWith(fileMark))
        return false;
    const qsizetype at = idPart.indexOf(CR);
    if (at < 0)
        return false;
    id = vb::clng(vb::val(idPart.mid(1, at - 1))).value_or(0);
    path = idPart.mid(at + 1);
    return !path.isEmpty();
}

// What the library holds under an entry's key. Its records are numbered
// by the library: one restored or replaced since the entry was made may
// hold another company under the number, or none.
enum class EntryRecord {
    Named,   // the record the entry names
    Another, // another company, comparison or report under its number
    Missing, // no record has its number
    Unknown, // the library's list does not read (damage), or no library
};

// The table and the key's name in the messages of an entry's kind; a
// company file's entry opens its file, and has none.
std::pair<ZRDListTable, QString> recordTable(RecentMenuEntry::Kind kind)
{
    switch (kind) {
    case RecentMenuEntry::Kind::Comparison:
        return {ZRDListTable::Comparison, QStringLiteral("ComparisonID")};
    case RecentMenuEntry::Kind::DOLMReport:
        return {ZRDListTable::DOLMReport, QStringLiteral("DOLMReportID")};
    case RecentMenuEntry::Kind::Company:
    case RecentMenuEntry::Kind::CompanyFile:
        break;
    }
    return {ZRDListTable::Company, QStringLiteral("CompanyID")};
}

// Names are compared as the list reads them: blanks at the ends and letter
// case aside. stored receives the name under the entry's number.
EntryRecord recordUnder(zrdLoader *loader, const RecentMenuEntry &entry, QString *stored = nullptr)
{
    if (!loader || !loader->isDatabaseOpen() || entry.kind == RecentMenuEntry::Kind::CompanyFile)
        return EntryRecord::Unknown;
    const DocumentCompanies::StoredName under =
        DocumentCompanies::storedNameUnder(*loader, recordTable(entry.kind).first, entry.id);
    if (!under.read)
        return EntryRecord::Unknown;
    if (!under.found)
        return EntryRecord::Missing;
    if (stored)
        *stored = under.name;
    return QString::compare(under.name, entry.name.trimmed(), Qt::CaseInsensitive) == 0 ? EntryRecord::Named
                                                                                       : EntryRecord::Another;
}

} // namespace

void mdlDocument::ParseRecentEntry(const QString &entry, bool &twoCR, QString &idPart, QString &name)
{
    if (entry.isEmpty())
        return;
    const QString pair = QString(CR) + CR;
    qsizetype at = entry.indexOf(pair);
    qsizetype separatorLength = 2;
    twoCR = at >= 0;
    if (!twoCR) {
        at = entry.indexOf(CR);
        separatorLength = 1;
    }
    if (at < 0) {
        idPart.clear();
        name.clear();
        return;
    }
    name = entry.left(at);
    idPart = entry.mid(at + separatorLength);
}

QVector<RecentMenuEntry> mdlDocument::RecentMenuEntries(const std::optional<QStringList> &list)
{
    QVector<RecentMenuEntry> shown;
    if (!list)
        return shown;
    for (const QString &stored : *list) {
        bool twoCR = false;
        QString idPart;
        QString name;
        ParseRecentEntry(stored, twoCR, idPart, name);
        if (name.isEmpty())
            continue;
        RecentMenuEntry entry;
        qint32 key = 0;
        QString file;
        if (!twoCR && splitFilePart(idPart, key, file)) {
            entry.kind = RecentMenuEntry::Kind::CompanyFile;
            entry.id = key;
            entry.file = file;
        } else {
            const qint32 id = vb::clng(vb::val(idPart)).value_or(0);
            if (id <= 0)
                continue;
            entry.kind = !twoCR ? RecentMenuEntry::Kind::Company
                         : idPart.contains(QLatin1Char('P'), Qt::CaseInsensitive) ? RecentMenuEntry::Kind::DOLMReport
                                                                                  : RecentMenuEntry::Kind::Comparison;
            entry.id = id;
        }
        entry.name = name;
        entry.entry = stored;
        entry.tag = twoCR ? idPart + CR : idPart;
        QString shownName = name;
        shownName.replace(QLatin1Char('&'), QStringLiteral("&&"));
        entry.caption = QLatin1Char('&') + QString::number(shown.size() + 1) + QStringLiteral("  ") + shownName;
        shown.append(entry);
    }
    return shown;
}

void mdlDocument::BuildRecentMenu()
{
    m_host.SetRecentMenu(RecentMenuEntries(registry().RecentFileList()));
}

void mdlDocument::putRecentFirst(const QString &text, const std::function<bool(const RecentMenuEntry &)> &givesWay)
{
    QStringList list;
    if (!text.isEmpty())
        list << text;
    for (const RecentMenuEntry &older : RecentMenuEntries(registry().RecentFileList())) {
        if (!givesWay(older))
            list << older.entry;
    }
    while (list.size() > ZRDRegistry::intMaxRecentFiles)
        list.removeLast();
    // Every open and close adds the company it leaves: most often it is
    // first already, and the list stays as it is.
    const std::optional<QStringList> updated = list.isEmpty() ? std::nullopt : std::optional(list);
    if (updated != registry().RecentFileList())
        registry().setRecentFileList(updated);
}

void mdlDocument::AddRecentEntry(const QString &name, qint32 id, bool blnComparison, bool blnDOLMReport)
{
    if (id > 0) {
        const RecentMenuEntry::Kind kind = blnComparison   ? RecentMenuEntry::Kind::Comparison
                                           : blnDOLMReport ? RecentMenuEntry::Kind::DOLMReport
                                                           : RecentMenuEntry::Kind::Company;
        // Identifiers are per table: a company and a comparison may share
        // one, so only an entry of the same kind gives way. A company's
        // record listed anew is its newest copy, so the data file of an
        // older save gives way too; a company only removed (deleted, or
        // gone from the library) leaves its file's entry, which still
        // opens.
        const bool listed = !name.isEmpty();
        putRecentFirst(listed ? entryText(name, id, kind) : QString(), [&](const RecentMenuEntry &older) {
            return older.id == id
                   && (older.kind == kind
                       || (listed && kind == RecentMenuEntry::Kind::Company
                           && older.kind == RecentMenuEntry::Kind::CompanyFile));
        });
    }
    BuildRecentMenu();
}

void mdlDocument::AddCurrentCompanyToRecent()
{
    const ZRDCompany *company = m_ctx.objCurrentCompany.get();
    if (!company)
        return;
    // The entry opens the record or the file as it is stored, so it names
    // the company as stored there: a rename not saved (the prompt answered
    // No, or a save that failed) is not what the entry opens.
    const QString &name = m_ctx.strCompanyStoredName;
    const QString &file = m_ctx.strCompanyFile;
    if (!m_ctx.blnCompanyFileNewest || file.isEmpty()) {
        AddRecentEntry(name, company->lngCompanyID, false, false);
        return;
    }
    const qint32 id = qMax(company->lngCompanyID, 0);
    // A path holding a CR could not be read back from its entry: the
    // company is then not listed, rather than by its older copy.
    const bool listable = !name.isEmpty() && !file.contains(CR);
    putRecentFirst(listable ? entryText(name, id, RecentMenuEntry::Kind::CompanyFile, file) : QString(),
                   [&](const RecentMenuEntry &older) {
                       if (older.kind == RecentMenuEntry::Kind::CompanyFile)
                           return samePath(older.file, file) || (id > 0 && older.id == id);
                       return older.kind == RecentMenuEntry::Kind::Company && id > 0 && older.id == id;
                   });
    BuildRecentMenu();
}

void mdlDocument::KeepRecentListToLibrary()
{
    putRecentFirst(QString(), [this](const RecentMenuEntry &older) {
        const EntryRecord record = recordUnder(m_ctx.objLoader.get(), older);
        return record == EntryRecord::Another || record == EntryRecord::Missing;
    });
    BuildRecentMenu();
}

void mdlDocument::OpenRecentEntry(const QString &tag)
{
    // The entry never opens another record under its number: it is said,
    // and the entry goes. One gone from the library is said and goes on
    // the road of its kind below.
    for (const RecentMenuEntry &entry : RecentMenuEntries(registry().RecentFileList())) {
        QString stored;
        if (entry.tag != tag || recordUnder(m_ctx.objLoader.get(), entry, &stored) != EntryRecord::Another)
            continue;
        message(QStringLiteral("%1 is not in this library: its number, %2 = %3, now holds %4.\r\r"
                               "It is taken off the recent files.")
                    .arg(entry.name, recordTable(entry.kind).second, QString::number(entry.id), stored),
                DocumentPrompts::Exclamation);
        putRecentFirst(QString(), [&entry](const RecentMenuEntry &older) { return older.entry == entry.entry; });
        BuildRecentMenu();
        m_host.UpdateMenus();
        return;
    }
    const QString reportEnd = QStringLiteral("P") + CR;
    qint32 key = 0;
    QString file;
    if (splitFilePart(tag, key, file)) {
        if (openCompany(false, file, false, 0, key)) {
            m_host.ShowView(m_host.GetDefaultCompanyView(), true);
        } else if (!QFileInfo(file).isFile()) {
            // Found missing: the entry goes, as a company gone from the
            // library does.
            putRecentFirst(QString(), [&file](const RecentMenuEntry &older) {
                return older.kind == RecentMenuEntry::Kind::CompanyFile && samePath(older.file, file);
            });
            BuildRecentMenu();
        }
    } else if (tag.contains(reportEnd, Qt::CaseInsensitive)) {
        m_host.OpenDOLMReport(vb::clng(vb::val(tag.chopped(2))).value_or(0));
    } else if (!tag.contains(CR)) {
        if (OpenCurrentCompany(false, QString(), false, vb::clng(vb::val(tag)).value_or(0)))
            m_host.ShowView(m_host.GetDefaultCompanyView(), true);
    } else {
        m_host.OpenComparison(vb::clng(vb::val(tag.chopped(1))).value_or(0));
    }
    m_host.UpdateMenus();
}
