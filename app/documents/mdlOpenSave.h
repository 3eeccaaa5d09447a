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
// companies of a new review report.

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

    std::shared_ptr<zrdLoader> m_loader;
    std::shared_ptr<Localizer> m_localizer;
    ZRDRegistry *m_settings = nullptr;
    QWidget *m_owner = nullptr;
    std::function<void(int)> m_help;
    std::function<qint32()> m_dataChoice;
};
