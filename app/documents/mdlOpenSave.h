#pragma once

// mdlOpenSave: the company dialogs of the main program. It prepares the
// open panel or the save panel for one task, fills its list of stored
// companies from the database, shows the host window (frmOpen, frmSave)
// and hands back the chosen record ids or file paths. It also counts the
// stored companies for the commands that need one before they offer a
// choice.
//
// Dialog kinds: 9 open a company, 10 save the company (Save As), 11 delete
// companies, 18 choose the companies of a new comparison, 30 choose the
// companies of a new review report; for stored comparisons 12 open, 13 save,
// 14 delete, for stored review reports 31 open, 32 save, 33 delete (their
// windows keep their place under 12 and 13, 31 and 32).

#include "ZRDListResult.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

class Localizer;
class QWidget;
class ZRDCompany;
class ZRDOpen;
class ZRDRegistry;
class ZRDSave;
class zrdLoader;

class mdlOpenSave
{
public:
    // The start page's data choice that opens on the member service page.
    static constexpr qint32 cmdKUDdata = 123;

    mdlOpenSave() = default;
    // The shared objects of the module (InitOpenSave).
    mdlOpenSave(std::shared_ptr<zrdLoader> loader, std::shared_ptr<Localizer> localizer, ZRDRegistry *settings);
    void InitOpenSave(std::shared_ptr<zrdLoader> loader, std::shared_ptr<Localizer> localizer,
                      ZRDRegistry *settings);

    // The window that owns the dialogs (may be null).
    void setOwner(QWidget *owner) { m_owner = owner; }
    // Help at a topic, for the panels' Help and F1.
    void setHelpHandler(std::function<void(int topic)> handler) { m_help = std::move(handler); }
    // The start page's current data choice (none: the data file page).
    void setDataChoice(std::function<qint32()> choice) { m_dataChoice = std::move(choice); }
    // Why the database takes no writes now (empty while it does): the
    // company's save window then offers its file page alone.
    void setDatabaseRefusal(const QString &reason) { m_databaseRefusal = reason; }

    // Runs the dialog of that kind. ids receives the chosen record ids;
    // files the chosen data files (open) or, for Save As, one element: the
    // path to write, empty for the database. company (Save As): may be
    // renamed, with its id set to 0, when the user typed another name or
    // symbol. True when the user confirmed.
    bool ShowCompanyDialog(qint32 dialogKind, bool multipleSelection, const QString &currentFilePath,
                           int mostSelections, ZRDCompany *company, QVector<qint32> &ids, QStringList &files,
                           bool fromStartPage);

    // Fills the database list of the open panel (with its member service
    // settings when it offers that page) and shows the start page.
    void ListCompanies(int startPage, const QString &firstColumnSuffix, ZRDOpen &panel);
    // The same for the save panel.
    void ListCompanies(int startPage, const QString &firstColumnSuffix, ZRDSave &panel);

    // The open, save and delete windows of stored comparisons (12, 13, 14)
    // and review reports (31, 32, 33). Open and delete: ids receives the
    // chosen row's id (0 over an empty list); delete asks "Are you sure?"
    // first. Save: a name or description that differs from the record's
    // (letter case ignored) is written into it and *id becomes 0, so that
    // it is stored as a new document. True when the user confirmed; any
    // other kind shows nothing and gives false.
    bool ShowComparisonDialog(qint32 dialogKind, QVector<qint32> &ids, QString *name, QString *description,
                              qint32 *id);
    bool ShowDOLMReportDialog(qint32 dialogKind, QVector<qint32> &ids, QString *name, QString *description,
                              qint32 *id);
    // The stored documents by name: name, description, "Last Update" and
    // the id (kept out of sight); the captions also without rows.
    bool readDocumentList(bool comparisons, ZRDListResult &list) const;
    void ListComparisons(ZRDOpen &panel);
    void ListComparisons(ZRDSave &panel);
    void ListDOLMReports(ZRDOpen &panel);
    void ListDOLMReports(ZRDSave &panel);
    // A beginner's message center, parked on the comparison guide pages
    // while the comparison open and save windows are up.
    void setGuidePage(std::function<int()> get, std::function<void(int)> set)
    {
        m_getGuidePage = std::move(get);
        m_setGuidePage = std::move(set);
    }

    // Stores the date text of a newly fetched member service index.
    void KeepKUDIndexDate(const QString &date);

    // The number of stored companies; 0 when the database cannot say.
    qint32 CountCompanies() const;

    // The stored companies as the lists take them, typed by column (name,
    // symbol, industry, date studied, id) with their captions. With no
    // company, or no database, the captions are still given.
    bool readCompanyList(const QString &firstCaption, ZRDListResult &list) const;

private:
    QString text(int id, const QString &fallback) const;
    bool showDocumentDialog(bool comparisons, qint32 dialogKind, QVector<qint32> &ids, QString *name,
                            QString *description, qint32 *id);

    std::shared_ptr<zrdLoader> m_loader;
    std::shared_ptr<Localizer> m_localizer;
    ZRDRegistry *m_settings = nullptr;
    QWidget *m_owner = nullptr;
    std::function<void(int)> m_help;
    std::function<qint32()> m_dataChoice;
    QString m_databaseRefusal;
    std::function<int()> m_getGuidePage;
    std::function<void(int)> m_setGuidePage;
};
