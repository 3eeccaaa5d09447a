/*
 * Carries the industry, exchange and data source lists between the library and a modal window,
 * with one kind number choosing the loader call, the wording and the company column.
 * EditLookupList drives it: it asks the host whether the library takes writes, reads the rows into
 * two parallel lists, lets the window change them and writes them back. The window is handed this
 * object, so the wording and the usage count are within its reach while it is open. Without a
 * loader a list reads as empty, a count as 0, and a write fails.
 */
#include "mdlList.h"

#include "DocumentCommandHost.h"
#include "Localizer.h"
#include "frmList.h"
#include "zrdLoader.h"

mdlList::mdlList(std::shared_ptr<zrdLoader> loader, std::shared_ptr<Localizer> localizer, DocumentCommandHost &host)
    : m_loader(std::move(loader)), m_localizer(std::move(localizer)), m_host(host)
{
}

QString mdlList::text(int id, const QString &fallback) const
{
    return m_localizer ? m_localizer->LoadString(id, fallback) : fallback;
}

QString mdlList::caption(int kind) const
{
    switch (kind) {
    case Industry: return text(258, QStringLiteral("Edit Industry List"));
    case Exchange: return text(259, QStringLiteral("Edit Exchange List"));
    default: return text(264, QStringLiteral("Edit Data Source List"));
    }
}

QString mdlList::prompt(int kind) const
{
    switch (kind) {
    case Industry: return text(261, QStringLiteral("Enter Industry:"));
    case Exchange: return text(262, QStringLiteral("Enter Exchange:"));
    default: return text(263, QStringLiteral("Enter Data Source:"));
    }
}

void mdlList::readList(int kind, QVector<qint32> &ids, QStringList &names) const
{
    // Cleared before the loader is tested, so an early return leaves both lists empty and not with
    // the caller's old rows.
    ids.clear();
    names.clear();
    if (!m_loader)
        return;
    QVector<qint32> readIDs;
    QStringList readNames;
    switch (kind) {
    case Industry: m_loader->Access_GetIndustry(readIDs, readNames); break;
    case Exchange: m_loader->Access_GetExchange(readIDs, readNames); break;
    case DataSource: m_loader->Access_GetDataSource(readIDs, readNames); break;
    default: return;
    }
    // A table without rows comes back as one element without an id.
    for (qsizetype i = 0; i < readIDs.size() && i < readNames.size(); ++i) {
        // An id and its name are taken or skipped together, which keeps the two lists parallel:
        // ids 0, 4 with names "", "Steel" give 4 and "Steel".
        if (readIDs[i] > 0) {
            ids << readIDs[i];
            names << readNames[i];
        }
    }
}

bool mdlList::writeList(int kind, const QVector<qint32> &ids, const QStringList &names,
                        const QVector<qint32> &deleted) const
{
    if (!m_loader)
        return false;
    // With no entries left the update is skipped and ok stays true, so a list the user emptied
    // still gets its deletions.
    bool ok = true;
    if (!ids.isEmpty()) {
        switch (kind) {
        case Industry: ok = m_loader->Access_UpdateIndustry(ids, names); break;
        case Exchange: ok = m_loader->Access_UpdateExchange(ids, names); break;
        case DataSource: ok = m_loader->Access_UpdateDataSource(ids, names); break;
        default: return false;
        }
    }
    QVector<qint32> stored;
    for (const qint32 id : deleted) {
        if (id >= 1)
            stored << id;
    }
    // Deletions wait for a successful update: when that fails, no row is removed.
    if (ok && !stored.isEmpty()) {
        switch (kind) {
        case Industry: ok = m_loader->Access_DeleteIndustry(stored); break;
        case Exchange: ok = m_loader->Access_DeleteExchange(stored); break;
        case DataSource: ok = m_loader->Access_DeleteDataSource(stored); break;
        default: return false;
        }
    }
    return ok;
}

qint32 mdlList::usageCount(int kind, qint32 id) const
{
    if (!m_loader || id < 1)
        return 0;
    ZRDListQuery query;
    const QString column = kind == Industry   ? QStringLiteral("IndustryID")
                           : kind == Exchange ? QStringLiteral("ExchangeID")
                                              : QStringLiteral("DataSourceID");
    query.conditions = {ZRDListCondition{column, ZRDListOp::Equal, id}};
    return m_loader->Access_CountRows(query);
}

void mdlList::EditLookupList(int kind)
{
    // The range test relies on the kinds running from 0 to 2 without a gap.
    if (kind < Industry || kind > DataSource)
        return;
    // The lists live in the library: one that takes no writes is refused
    // before the user edits a list that could not be kept.
    if (const QString refusal = m_host.libraryWriteRefusal(); !refusal.isEmpty()) {
        // True means the host has told the user of the damage itself, so the refusal is not shown
        // on top of it.
        if (!m_host.tellLibraryDamage())
            m_host.messageBox(refusal + QStringLiteral("\r\rIts lists cannot be changed."),
                              DocumentPrompts::Exclamation, QString());
        return;
    }
    QVector<qint32> ids;
    QStringList names;
    readList(kind, ids, names);
    frmList window(*this, m_host, kind, m_host.ownerWindow());
    window.FillList(ids, names);
    if (window.exec() != QDialog::Accepted)
        return;
    // The same two lists now hold the edited rows. Deleted ids come separately, because a removed
    // row leaves no trace in them.
    window.ReadListEntries(ids, names);
    if (!writeList(kind, ids, names, window.deletedIDs())) {
        // Damage this very write found is told as every road tells it.
        if (m_host.tellLibraryDamage())
            return;
        QString message = QStringLiteral("The list could not be saved.");
        if (m_loader && !m_loader->lastError().isEmpty())
            message += QStringLiteral("\r\r") + m_loader->lastError();
        m_host.messageBox(message, DocumentPrompts::Exclamation, QString());
    }
}
