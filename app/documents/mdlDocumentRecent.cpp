// The recent-file list of the File menu: companies, comparisons and review
// reports, newest first, at most five. An entry is
//   company          name CR id
//   comparison       name CR CR id
//   review report    name CR CR id "P"
// and is made when the document is closed, not when it is opened.

#include "mdlDocument.h"

#include "VB.h"
#include "ZRDRegistry.h"
#include "ProgramContext.h"

namespace {

const QChar CR(13);

QString entryText(const QString &name, qint32 id, RecentMenuEntry::Kind kind)
{
    switch (kind) {
    case RecentMenuEntry::Kind::Comparison:
        return name + CR + CR + QString::number(id);
    case RecentMenuEntry::Kind::DOLMReport:
        return name + CR + CR + QString::number(id) + QLatin1Char('P');
    case RecentMenuEntry::Kind::Company:
        break;
    }
    return name + CR + QString::number(id);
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
        const qint32 id = vb::clng(vb::val(idPart)).value_or(0);
        if (id <= 0 || name.isEmpty())
            continue;
        RecentMenuEntry entry;
        entry.kind = !twoCR ? RecentMenuEntry::Kind::Company
                     : idPart.contains(QLatin1Char('P'), Qt::CaseInsensitive) ? RecentMenuEntry::Kind::DOLMReport
                                                                              : RecentMenuEntry::Kind::Comparison;
        entry.id = id;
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

void mdlDocument::AddRecentEntry(const QString &name, qint32 id, bool blnComparison, bool blnDOLMReport)
{
    if (id > 0) {
        const RecentMenuEntry::Kind kind = blnComparison   ? RecentMenuEntry::Kind::Comparison
                                           : blnDOLMReport ? RecentMenuEntry::Kind::DOLMReport
                                                           : RecentMenuEntry::Kind::Company;
        QStringList list;
        if (!name.isEmpty())
            list << entryText(name, id, kind);
        // Identifiers are per table: a company and a comparison may share
        // one, so only an entry of the same kind gives way.
        for (const RecentMenuEntry &older : RecentMenuEntries(registry().RecentFileList())) {
            if (older.kind == kind && older.id == id)
                continue;
            list << older.entry;
        }
        while (list.size() > ZRDRegistry::intMaxRecentFiles)
            list.removeLast();
        // Every open and close adds the company it leaves: most often it
        // is first already, and the list stays as it is.
        const std::optional<QStringList> updated = list.isEmpty() ? std::nullopt : std::optional(list);
        if (updated != registry().RecentFileList())
            registry().setRecentFileList(updated);
    }
    BuildRecentMenu();
}

void mdlDocument::OpenRecentEntry(const QString &tag)
{
    const QString reportEnd = QStringLiteral("P") + CR;
    if (tag.contains(reportEnd, Qt::CaseInsensitive)) {
        m_host.OpenDOLMReport(vb::clng(vb::val(tag.chopped(2))).value_or(0));
    } else if (!tag.contains(CR)) {
        if (OpenCurrentCompany(false, QString(), false, vb::clng(vb::val(tag)).value_or(0)))
            m_host.ShowView(m_host.GetDefaultCompanyView(), true);
    } else {
        m_host.OpenComparison(vb::clng(vb::val(tag.chopped(1))).value_or(0));
    }
    m_host.UpdateMenus();
}
