#pragma once

// frmList: the window of the lookup list editor (mdlList). A sorted list
// with several entries selectable, and Add, Change, Delete, OK and Cancel.
// Names are trimmed and put in upper case; an entry keeps its database id
// (0 for one not yet stored) when it is renamed. Deleting asks first and
// refuses entries that companies still use.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>

class DocumentCommandHost;
class QListWidget;
class QPushButton;
class mdlList;

class frmList : public QDialog
{
    Q_OBJECT

public:
    frmList(mdlList &module, DocumentCommandHost &host, int kind, QWidget *owner = nullptr);

    // Fills the list from the stored entries.
    void FillList(const QVector<qint32> &ids, const QStringList &names);
    // The entries in list order (sorted by text) with their ids.
    void ReadListEntries(QVector<qint32> &ids, QStringList &names) const;
    // The ids of the stored entries deleted so far, in order.
    QVector<qint32> deletedIDs() const;

    // The buttons' work (Add true, Change false).
    void EditEntry(bool blnAdd);
    void DeleteSelectedEntries();

    QListWidget *list() const { return m_list; }

private:
    void updateButtons();

    mdlList &m_module;
    DocumentCommandHost &m_host;
    int m_kind = 0;
    QListWidget *m_list = nullptr;
    QPushButton *m_change = nullptr;
    QPushButton *m_delete = nullptr;
    QVector<qint32> m_deleted;
};
