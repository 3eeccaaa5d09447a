#pragma once

// mdlList: the lookup list editor. The preferences offer it for the
// industry (0), exchange (1) and data source (2) tables. The window
// (frmList) edits a copy of the list; nothing reaches the database before
// OK, when every entry is written back (renamed by id, new ones inserted)
// and the deleted entries are removed.
//
// An entry that companies still use cannot be deleted: the window says how
// many companies use it and keeps it, so no company is left pointing at a
// name that no longer exists.

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class DocumentCommandHost;
class Localizer;
class zrdLoader;

class mdlList
{
public:
    enum Kind : int { Industry = 0, Exchange = 1, DataSource = 2 };

    mdlList(std::shared_ptr<zrdLoader> loader, std::shared_ptr<Localizer> localizer, DocumentCommandHost &host);

    // The whole edit of one list: read, show the window, write on OK.
    void EditLookupList(int kind);

    // The stored entries of a list (ids and names in table order); empty
    // when the table has no rows or cannot be read.
    void readList(int kind, QVector<qint32> &ids, QStringList &names) const;
    // Writes every entry (rename by id, insert for id 0), then deletes the
    // ids of at least 1 in deleted. False when the database refused a step.
    bool writeList(int kind, const QVector<qint32> &ids, const QStringList &names,
                   const QVector<qint32> &deleted) const;
    // How many companies name this entry (0 for an id below 1).
    qint32 usageCount(int kind, qint32 id) const;

    QString caption(int kind) const;
    QString prompt(int kind) const;
    QString text(int id, const QString &fallback) const;

private:
    std::shared_ptr<zrdLoader> m_loader;
    std::shared_ptr<Localizer> m_localizer;
    DocumentCommandHost &m_host;
};
