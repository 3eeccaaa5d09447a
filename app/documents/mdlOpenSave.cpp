/*
 * Runs the company windows and fills their lists of stored companies. ShowCompanyDialog builds the
 * window and sets up its panel under a wait cursor, then Me_Load runs it and supplies the result.
 * Both ListCompanies overloads take their rows from readCompanyList, which asks the loader and
 * falls back to bare headings. The loader, localizer and settings arrive through InitOpenSave, and
 * each may be null: lists are then empty, texts come from the built-in fallbacks and the member
 * service page gets no settings. Owner, help handler, data choice and database refusal are read
 * while a window is prepared, so they must be set before that.
 */
#include "mdlOpenSave.h"
#include "WaitCursor.h"

#include "Localizer.h"
#include "VB.h"
#include "ZRDCompany.h"
#include "ZRDOpen.h"
#include "ZRDRegistry.h"
#include "ZRDSave.h"
#include "ExchangeFileCheck.h"
#include "frmOpen.h"
#include "frmSave.h"
#include "zrdLoader.h"

#include <QApplication>
#include <QFileInfo>

namespace {

// A symbol proposed as a file name: never a folder part.
QString plainFileName(QString name)
{
    // Trimming comes first so that " .. " is still caught by the dot test below. "AB/C" becomes
    // "AB_C", "../x" becomes ".._x", and a bare ".." becomes empty, which proposes no name.
    name = name.trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (name == QStringLiteral(".") || name == QStringLiteral(".."))
        name.clear();
    return name;
}

} // namespace

mdlOpenSave::mdlOpenSave(std::shared_ptr<zrdLoader> loader, std::shared_ptr<Localizer> localizer,
                         ZRDRegistry *settings)
{
    InitOpenSave(std::move(loader), std::move(localizer), settings);
}

// Replaces all three objects, so it may be called again. The loader and localizer are shared, but
// settings is a plain pointer that is not owned and must outlive this object.
void mdlOpenSave::InitOpenSave(std::shared_ptr<zrdLoader> loader, std::shared_ptr<Localizer> localizer,
                               ZRDRegistry *settings)
{
    m_loader = std::move(loader);
    m_localizer = std::move(localizer);
    m_settings = settings;
}

QString mdlOpenSave::text(int id, const QString &fallback) const
{
    return m_localizer ? m_localizer->LoadString(id, fallback) : fallback;
}

// Kind 10 takes the save branch and leaves ids, multipleSelection, mostSelections and
// fromStartPage unused. The other kinds share the open window and leave company and
// currentFilePath unused.
bool mdlOpenSave::ShowCompanyDialog(qint32 dialogKind, bool multipleSelection, const QString &currentFilePath,
                                    int mostSelections, ZRDCompany *company, QVector<qint32> &ids,
                                    QStringList &files, bool fromStartPage)
{
    if (dialogKind == 10) {
        std::unique_ptr<frmSave> window;
        {
            // The inner block ends the wait cursor before Me_Load, so the user does not face a
            // busy pointer while choosing.
            WaitCursor busy;
            window = std::make_unique<frmSave>(m_owner);
            window->setHelpHandler(m_help);
            window->setWindowTitle(text(106, QStringLiteral("Save Company")));
            ZRDSave &panel = *window->panel();
            panel.setCurrentView(ZRDSave::idSaveCompany);
            panel.setCaption(text(113, QStringLiteral("Companies in database")));
            panel.setDefaultDBID(company ? company->lngCompanyID : 0);
            // While the library takes no writes, a company already in a data
            // file is proposed that file, in its folder: a hurried Enter then
            // saves it there again, not into a second file under its symbol.
            const QFileInfo own(currentFilePath);
            const bool proposeOwn = !m_databaseRefusal.isEmpty() && !currentFilePath.isEmpty();
            // With writes refused and the path /data/ab.dat, the panel proposes ab.dat and the
            // window starts in /data. Otherwise the cleaned symbol is proposed and the start
            // folder is left as the window has it.
            if (proposeOwn) {
                panel.setDefaultFile(own.fileName());
                window->setStartFolder(own.absolutePath());
            } else {
                panel.setDefaultFile(company ? plainFileName(company->strSymbol) : QString());
            }
            // ListCompanies also makes the database page current, so the page is switched off only
            // afterwards; the other way round, a page already off would be selected.
            ListCompanies(ZRDSave::idTabCompanyDBList, QString(), panel);
            if (!m_databaseRefusal.isEmpty())
                panel.setDatabasePageOff(m_databaseRefusal);
        }
        // Without a company the window still works on a record of its own.
        QString name;
        QString symbol;
        qint32 id = 0;
        // The record points into the company itself, so a new name, symbol or id written by the
        // window is in the company at once, with no copy back.
        frmSaveRecord record{company ? &company->strName : &name, company ? &company->strSymbol : &symbol,
                             company ? &company->lngCompanyID : &id};
        QString path = currentFilePath;
        const bool confirmed = window->Me_Load(frmSave::SaveCompanyKey, path, record, m_settings);
        window.reset();
        // Set after a cancel too, when files still holds one element. Callers must go by the
        // return value, not by whether files is empty.
        files = QStringList{path};
        return confirmed;
    }

    std::unique_ptr<frmOpen> window;
    int startPage = ZRDOpen::idTabCompanyDBList;
    {
        WaitCursor busy;
        window = std::make_unique<frmOpen>(m_owner);
        window->setHelpHandler(m_help);
        QString caption;
        // Kinds 18 and 30 have text ids of their own; the rest are reckoned from the kind, so 9
        // gives 96 + 9 = 105 and 11 gives 107.
        if (dialogKind == 18)
            caption = text(115, QStringLiteral("New Comparison"));
        else if (dialogKind == 30)
            caption = text(151, QStringLiteral("New DOLM Report"));
        else
            caption = text(96 + dialogKind, dialogKind == 11 ? QStringLiteral("Delete Company")
                                                             : QStringLiteral("Open Company"));
        window->setWindowTitle(caption);

        // The start page's choice counts only when the call came from there: 123 opens the member
        // service page, and another value, or no handler, the data file page. Calls from elsewhere
        // begin on the database list.
        if (fromStartPage) {
            const qint32 choice = m_dataChoice ? m_dataChoice() : 0;
            startPage = choice == cmdKUDdata ? ZRDOpen::idTabCompanyZRDKUDData : ZRDOpen::idTabCompanyDataFileList;
        }
        ZRDOpen &panel = *window->zrdOpen();
        switch (dialogKind) {
        case 11: panel.setCurrentView(ZRDOpen::idDeleteCompanies); break;
        case 18: panel.setCurrentView(ZRDOpen::idSelectComparisonCompanies); break;
        case 30: panel.setCurrentView(ZRDOpen::idSelectDOLMReportCompanies); break;
        default: panel.setCurrentView(ZRDOpen::idOpenCompany); break;
        }
        // Must precede ListCompanies, which reads ShowTabs() to decide whether the member service
        // settings are handed over. Only opening a company offers every page; deleting and
        // choosing work on stored records.
        panel.setShowTabs(dialogKind == 9 ? ZRDOpen::idShowAll : ZRDOpen::idShowDatabase);
        // The limit comes from the caller, while "up to five" and "up to fifty" below are mere
        // heading text, so the two have to be kept in step.
        panel.setMaxSelections(mostSelections);
        panel.setCancelCaption(text(212, QStringLiteral("Cancel")));
        panel.setOKCaption(dialogKind == 11 ? text(213, QStringLiteral("&Delete")) : text(211, QStringLiteral("&Open")));
        panel.setSelectionMode(multipleSelection ? ZRDOpen::idSelectMultiple : ZRDOpen::idSelectSingle);
        QString suffix;
        if (dialogKind == 18)
            suffix = text(232, QStringLiteral(" - Choose up to five"));
        else if (dialogKind == 30)
            suffix = text(153, QStringLiteral(" - Choose up to fifty"));
        // The suffix lands in the first column's heading, as in "Company - Choose up to five".
        ListCompanies(startPage, suffix, panel);
    }
    const QString confirmation = dialogKind == 11 ? QStringLiteral("Delete companies. Are you sure?") : QString();
    // All kinds of this branch run under 9. Deleting differs through the panel's view and button
    // set above and through the confirmation question passed here.
    const bool confirmed = window->Me_Load(9, ids, files, m_settings, confirmation);
    window.reset();
    return confirmed;
}

// Whatever happens, list leaves here with five columns in the order name, symbol, industry, date,
// id, so the panels can be filled without checking the result.
bool mdlOpenSave::readCompanyList(const QString &firstCaption, ZRDListResult &list) const
{
    list.clear();
    bool read = false;
    if (m_loader) {
        // The caption is a text of the program; it goes to the header, not
        // into the statement.
        ZRDListQuery query;
        query.table = ZRDListTable::Company;
        query.joins = ZRDJoinIndustry;
        // Captions here and both fallback arrays below follow this order, and the test for five
        // columns its length. A new column has to be added in all of them.
        query.columns = {QStringLiteral("C.strName"), QStringLiteral("C.strSymbol"), QStringLiteral("I.Industry"),
                         QStringLiteral("C.datLastStudied"), QStringLiteral("C.CompanyID")};
        query.captions = {firstCaption, QStringLiteral("Symbol"), QString(), QStringLiteral("Updated"), QString()};
        // Id 0 stands for "no stored record" in these dialogs, so only ids above it are listed.
        query.conditions = {ZRDListCondition{QStringLiteral("C.CompanyID"), ZRDListOp::Greater, 0}};
        query.orderBy = {ZRDListOrder{QStringLiteral("C.strName"), false}};
        read = m_loader->Access_GetCompanies(query, list);
    }
    // A list of another width is dropped as well, since its cells would fall under the wrong
    // headings. Five columns without rows are a valid answer and are kept.
    if (!read || list.columnCount() != 5) {
        // No list: the columns still have their captions.
        list.clear();
        const QStringList captions{firstCaption, QStringLiteral("Symbol"), QStringLiteral("Industry"),
                                   QStringLiteral("Updated"), QStringLiteral("CompanyID")};
        const ZRDListColumn::Kind kinds[] = {ZRDListColumn::Kind::Text, ZRDListColumn::Kind::Text,
                                             ZRDListColumn::Kind::Text, ZRDListColumn::Kind::Date,
                                             ZRDListColumn::Kind::Integer};
        for (int c = 0; c < 5; ++c) {
            ZRDListColumn column;
            column.caption = captions[c];
            column.kind = kinds[c];
            list.columns << column;
        }
    }
    return read;
}

void mdlOpenSave::ListCompanies(int startPage, const QString &firstColumnSuffix, ZRDOpen &panel)
{
    WaitCursor busy;
    ZRDListResult list;
    readCompanyList(QStringLiteral("Company") + firstColumnSuffix, list);
    // Handed over as read: the panel formats the cells it shows.
    panel.PopulateCompanyList(std::move(list));

    // The member service page: only where the panel offers it, so that the
    // password leaves the keyring only for a dialog that can use it.
    const int tabs = panel.ShowTabs();
    if (m_settings && (tabs == ZRDOpen::idShowAll || tabs == ZRDOpen::idShowDataFileAndKUDData)) {
        // These values go in ahead of PopulateKUDCompanyList, so the panel holds the account,
        // addresses, folder and file check by the time it fills that list.
        panel.setUserEmail(m_settings->UserEmail());
        panel.setUserPassword(m_settings->UserPassword());
        panel.setClientKey(m_settings->ClientKey());
        panel.setKUDURL(m_settings->TARNKUDURL());
        panel.setKUDSavePath(m_settings->dataFolder() + QStringLiteral("/TARNDATA/"));
        panel.setKUDIndexDate(m_settings->KUDIndexDate());
        panel.setKUDKDFIndexURL(m_settings->TARNKDFIndexURL());
        panel.setKUDURLPlace(m_settings->TARNKUDURLPlace());
        panel.setKUDKDFIndexURLPlace(m_settings->TARNKDFIndexURLPlace());
        panel.setDataFileCheck(DownloadedDataFileRefusal);
        panel.PopulateKUDCompanyList(QStringLiteral("symbolindex.txt"), 1);
    }
    panel.setCurrentTab(startPage);
}

void mdlOpenSave::ListCompanies(int startPage, const QString &firstColumnSuffix, ZRDSave &panel)
{
    WaitCursor busy;
    ZRDListResult list;
    readCompanyList(QStringLiteral("Company") + firstColumnSuffix, list);
    // The save grid sorts its date column by the date's serial day number,
    // which the panel takes from the date column itself.
    panel.PopulateCompanyList(std::move(list));
    panel.setCurrentTab(startPage);
}

// The date comes back to the panel through setKUDIndexDate the next time ListCompanies prepares
// the member service page. Without settings it is dropped.
void mdlOpenSave::KeepKUDIndexDate(const QString &date)
{
    if (m_settings)
        m_settings->setKUDIndexDate(date);
}

// Rows are counted, not read, so the query names only the table. A result of 0 can mean an empty
// table or no loader at all.
qint32 mdlOpenSave::CountCompanies() const
{
    if (!m_loader)
        return 0;
    ZRDListQuery query;
    query.table = ZRDListTable::Company;
    return m_loader->Access_CountRows(query);
}
