/*
 * Runs the commands on the one open report: creating, opening, saving, closing and deleting it,
 * and reloading its companies. An empty m_record means that nothing is open, and a key below 1 in
 * an open record means that the database does not hold it yet. Creating and opening first go
 * through CloseDOLMReport, then fill a fresh record, load the companies and pass them to
 * ShowDOLMReport. Saving and deleting ask the host whether the library takes writes before any
 * dialog comes up. Slow work sits in an inner block with a WaitCursor, and its messages wait until
 * that block has ended.
 */
#include "mdlDOLMReport.h"

#include "DocumentCommandHost.h"
#include "DocumentCompanies.h"
#include "Localizer.h"
#include "ViewInterfaces.h"
#include "WaitCursor.h"
#include "ZRDClock.h"
#include "ZRDCompany.h"
#include "ProgramContext.h"
#include "zrdLoader.h"

using P = DocumentPrompts;

// The host is held by reference and so must outlive this object. Loader and localizer may be null:
// text() then gives the fallback and CountDOLMReports gives 0.
mdlDOLMReport::mdlDOLMReport(std::shared_ptr<zrdLoader> loader, std::shared_ptr<Localizer> localizer,
                             DocumentCommandHost &host)
    : m_loader(std::move(loader)), m_localizer(std::move(localizer)), m_host(host)
{
}

QString mdlDOLMReport::text(int id, const QString &fallback) const
{
    return m_localizer ? m_localizer->LoadString(id, fallback) : fallback;
}

qint32 mdlDOLMReport::CountDOLMReports() const
{
    if (!m_loader)
        return 0;
    ZRDListQuery query;
    query.table = ZRDListTable::DOLMReport;
    return m_loader->Access_CountRows(query);
}

// Puts a blank record in place, which already counts as an open report for IsDOLMReportOpen. A
// caller that then finds nothing to show has to reset m_record again, as OpenDOLMReport does.
void mdlDOLMReport::ResetDOLMReport()
{
    m_record = std::make_shared<ZRDDOLMReport>();
    m_companies.clear();
}

QVector<ZRDCompanyPtr> mdlDOLMReport::LoadDOLMReportCompanies(const QStringList &entries, QStringList *unread) const
{
    if (entries.isEmpty())
        return {};
    // The result is optional: without a value no company loaded, and the reasons are left in
    // unread for the caller to tell.
    auto companies = DocumentCompanies::packed(m_loader.get(), entries, unread, m_localizer.get());
    // The report shows an empty row rather than nothing.
    return companies ? *companies : QVector<ZRDCompanyPtr>{nullptr};
}

// Each step can end the command: no stored companies, a refused close, a cancelled choice, an
// empty choice or a declined save of a listed company. The new record is made only after all of
// them.
void mdlDOLMReport::NewDOLMReport()
{
    const qint32 stored = m_loader ? m_loader->Access_CountRows(ZRDListQuery{}) : 0;
    if (stored < 1) {
        m_host.messageBox(text(127, QStringLiteral("There are no companies in the database.")), P::Exclamation,
                          ProgramContext::programTitle());
        return;
    }
    if (!CloseDOLMReport(true))
        return;
    QStringList ids;
    QStringList files;
    if (!m_host.companyDialog(CompanyDialogMode::DOLMReport, mostCompanies, ids, files))
        return;
    // Chosen ids win over files; files count only when the list of ids is empty.
    const QStringList entries = !ids.isEmpty() ? ids : files;
    if (entries.isEmpty() || !m_host.promptSaveIfCompanyInList(entries))
        return;
    QVector<ZRDCompanyPtr> companies;
    QStringList unread;
    {
        WaitCursor busy;
        companies = LoadDOLMReportCompanies(entries, &unread);
        // The reset comes before the fields are filled, since it replaces the record. It also
        // clears m_companies, so the loaded companies wait in a local list until ShowDOLMReport
        // stores them.
        ResetDOLMReport();
        m_record->strPreparedBy = m_host.userInitials();
        m_record->datLastUpdate = QDateTime(ZRDClock::today(), QTime(0, 0));
        m_record->vntCompanyID = DocumentCompanies::idsOf(entries);
    }
    ShowDOLMReport(m_record->strName, companies);
    tellUnread(unread);
}

// An id of 0 asks the user for a report, a negative one ends quietly after the open report was
// closed, and a positive one is looked up.
void mdlDOLMReport::OpenDOLMReport(qint32 lngDOLMReportID)
{
    if (CountDOLMReports() < 1) {
        m_host.messageBox(text(360, QStringLiteral("There are no reports in the database.")), P::Exclamation,
                          ProgramContext::programTitle());
        // A report that is not there is passed on with its number and an empty name, here as well
        // as below and after a delete.
        m_host.addRecentEntry(QString(), lngDOLMReportID, false, true);
        return;
    }
    if (!CloseDOLMReport(true))
        return;
    if (lngDOLMReportID == 0) {
        QVector<qint32> ids;
        if (!m_host.recordDialog(31, ids, nullptr, nullptr, nullptr) || ids.isEmpty())
            return;
        lngDOLMReportID = ids.first();
    }
    if (lngDOLMReportID <= 0)
        return;

    QVector<ZRDCompanyPtr> companies;
    QStringList unread;
    QString unreadReport;
    {
        WaitCursor busy;
        ResetDOLMReport();
        // The key goes in before the read, because Access_GetDOLMReport receives nothing but the
        // record to tell it which report is wanted.
        m_record->lngDOLMReportID = lngDOLMReportID;
        // A missing id leaves the record as it was: ask the table.
        const bool exists = m_loader
                            && m_loader->Access_DoesRecordExist(lngDOLMReportID, QStringLiteral("DOLMReport"),
                                                                QStringLiteral("DOLMReportID"));
        if (exists && !m_loader->Access_GetDOLMReport(*m_record)) {
            // Rows that do not read are not shown as an empty report: the
            // user hears which report and why. One without companies left
            // opens empty, as it is.
            unreadReport = DocumentCompanies::unreadStoredRecord(
                *m_loader, QStringLiteral("DOLMReport"), QStringLiteral("DOLMReportID"), lngDOLMReportID,
                m_localizer.get());
        }
        // Key 0 marks the report as missing for the checks below, so no companies are loaded and
        // the user gets the message with the number asked for. A null loader ends up here too.
        if (!exists)
            m_record->lngDOLMReportID = 0;
        if (m_record->lngDOLMReportID >= 1 && unreadReport.isEmpty())
            companies = LoadDOLMReportCompanies(DocumentCompanies::entriesOf(m_record->vntCompanyID), &unread);
    }
    // The record is dropped before the message, so a report that could not be read does not stay
    // open.
    if (!unreadReport.isEmpty()) {
        m_record.reset();
        m_host.messageBox(unreadReport, P::Exclamation, ProgramContext::programTitle());
        return;
    }
    if (m_record->lngDOLMReportID < 1) {
        m_record.reset();
        m_host.messageBox(text(356, QStringLiteral("Bad or missing from database.")) + QStringLiteral("\rDOLMReportID = ")
                              + QString::number(lngDOLMReportID),
                          P::Exclamation, ProgramContext::programTitle());
        m_host.addRecentEntry(QString(), lngDOLMReportID, false, true);
        return;
    }
    ShowDOLMReport(m_record->strName, companies);
    tellUnread(unread);
}

void mdlDOLMReport::tellUnread(const QStringList &unread)
{
    // Once for all the companies of the report, after it is up.
    if (!unread.isEmpty())
        m_host.messageBox(unread.join(QStringLiteral("\r\r")), P::Exclamation, ProgramContext::programTitle());
}

void mdlDOLMReport::tellSaveRefused(const QString &refusal)
{
    if (!m_host.tellLibraryDamage())
        m_host.messageBox(refusal + QStringLiteral("\r\rA DOLM report is kept in the database only, so it cannot be saved now."),
                          P::Exclamation, ProgramContext::programTitle());
}

// Works in stages: refusal, name dialog, write, then the outcome. The dialog appears only for a
// record with key 0 or for a save under another name; otherwise the stored report is updated
// without a question.
mdlDOLMReport::SaveResult mdlDOLMReport::SaveDOLMReport(bool blnSaveAs)
{
    if (!m_record)
        return SaveResult::NothingOpen;
    // A review report lives in the library alone: one that takes nothing
    // is not asked, and the user hears why.
    const QString refusal = m_host.libraryWriteRefusal();
    if (!refusal.isEmpty()) {
        tellSaveRefused(refusal);
        return SaveResult::Failed;
    }
    ZRDDOLMReport &record = *m_record;
    // Taken before the dialog, which writes name, description and key straight into the record.
    // With own key 4, a returned 9 means replacing report 9, while 4 or 0 does not.
    const qint32 ownID = record.lngDOLMReportID;
    if (record.lngDOLMReportID == 0 || blnSaveAs) {
        QVector<qint32> ids;
        if (!m_host.recordDialog(32, ids, &record.strName, &record.strDescription, &record.lngDOLMReportID))
            return SaveResult::Cancelled;
    }
    // The window gave it another stored report's key: the user chose to
    // replace that one.
    const bool replacing = record.lngDOLMReportID > 0 && record.lngDOLMReportID != ownID;
    bool saved = false;
    QString cause;
    {
        WaitCursor busy;
        m_host.showProgress(true);
        // A key whose row is gone from the table becomes 0, so the write is not aimed at a row
        // that no longer exists.
        if (record.lngDOLMReportID > 0 && m_loader
            && !m_loader->Access_DoesRecordExist(record.lngDOLMReportID, QStringLiteral("DOLMReport"),
                                                 QStringLiteral("DOLMReportID")))
            record.lngDOLMReportID = 0;
        if (m_loader) {
            // Success takes both a true result and a positive key in the record afterwards.
            saved = m_loader->Access_UpdateDOLMReport(record, replacing) && record.lngDOLMReportID > 0;
            if (!saved)
                cause = m_loader->lastError();
            // A replace that failed is asked again at the next save.
            if (!saved && replacing)
                record.lngDOLMReportID = 0;
        }
        m_host.showProgress(false);
    }
    // The order of the checks decides which single message appears: damage first, then a refusal,
    // and the general error with its cause only when neither applies.
    if (!saved) {
        // Damage the save's own check found is told as every road tells it,
        // and a write the library refused only now (SQLite found it
        // read-only, or its file moved or replaced) as a refusal at once.
        if (m_host.tellLibraryDamage())
            return SaveResult::Failed;
        if (const QString late = m_host.libraryWriteRefusal(); !late.isEmpty()) {
            tellSaveRefused(late);
            return SaveResult::Failed;
        }
        QString message = QStringLiteral("Error saving to database.");
        if (!cause.isEmpty())
            message += QStringLiteral("\r\r") + cause;
        m_host.messageBox(message, P::Exclamation, ProgramContext::programTitle());
        return SaveResult::Failed;
    }
    m_host.updateCaption();
    if (IDOLMReportView *view = m_host.dolmReportView()) {
        view->setTitle(record.strName);
        view->Draw();
    }
    return SaveResult::Saved;
}

bool mdlDOLMReport::CloseDOLMReport(bool blnKeepCaption)
{
    if (!m_record)
        return true;
    // Only a report without a key asks about the library; a stored one skips both questions and
    // closes at once.
    const QString refusal = m_record->lngDOLMReportID < 1 ? m_host.libraryWriteRefusal() : QString();
    if (!refusal.isEmpty()) {
        // Nothing can keep it: closing without it, or staying.
        m_host.tellLibraryDamage();
        const QString caption = m_record->strName.isEmpty() ? ProgramContext::programTitle() : m_record->strName;
        if (m_host.messageBox(refusal + QStringLiteral("\r\rThe DOLM report is not saved, and a DOLM report is kept "
                                                       "in the database only, so it cannot be saved now. Close it "
                                                       "without saving it?"),
                              P::OKCancel | P::Exclamation | P::DefaultButton2, caption)
            != P::OK)
            return false;
    } else if (m_record->lngDOLMReportID < 1) {
        const QString caption = m_record->strName.isEmpty() ? ProgramContext::programTitle() : m_record->strName;
        const int answer = m_host.messageBox(
            text(361, QStringLiteral("DOLM Report information has changed. Save changes?")),
            P::YesNoCancel | P::Question, caption);
        if (answer == P::Yes) {
            if (SaveDOLMReport(false) == SaveResult::Failed)
                return false;
        } else if (answer != P::No) {
            // Any answer but Yes or No, such as Cancel, keeps the report open.
            return false;
        }
    }
    // Name and key are read from the record here, so this must come before the reset.
    m_host.addRecentEntry(m_record->strName, m_record->lngDOLMReportID, false, true);
    m_record.reset();
    m_companies.clear();
    // Callers that go on to show another report pass true, since ShowDOLMReport updates the
    // caption itself.
    if (!blnKeepCaption)
        m_host.updateCaption();
    return true;
}

bool mdlDOLMReport::DeleteDOLMReports()
{
    // Refused before the choice and its question, with the reason.
    const QString refusal = m_host.libraryWriteRefusal();
    if (!refusal.isEmpty()) {
        if (!m_host.tellLibraryDamage())
            m_host.messageBox(refusal + QStringLiteral("\r\rNothing can be deleted from it."), P::Exclamation,
                              ProgramContext::programTitle());
        return false;
    }
    if (CountDOLMReports() <= 0) {
        m_host.messageBox(text(360, QStringLiteral("There are no reports in the database.")), P::Exclamation,
                          ProgramContext::programTitle());
        return false;
    }
    QVector<qint32> ids;
    if (!m_host.recordDialog(33, ids, nullptr, nullptr, nullptr) || ids.isEmpty())
        return false;
    // Holds the last id that was really deleted. With ids 3, 7 and 9 where 7 fails, last ends as
    // 9, the message lists 7, and the method still returns true.
    qint32 last = 0;
    QStringList failed;
    QString cause;
    {
        WaitCursor busy;
        for (const qint32 id : std::as_const(ids)) {
            if (id <= 0 || !m_loader)
                continue;
            if (m_loader->Access_DeleteDOLMReport(id)) {
                last = id;
            } else {
                failed << QStringLiteral("DOLMReportID = ") + QString::number(id);
                // Each failure overwrites the cause, so the message lists every failed id but
                // gives the reason of the last one.
                cause = m_loader->lastError();
            }
        }
    }
    if (last > 0)
        m_host.addRecentEntry(QString(), last, false, true);
    if (!failed.isEmpty() && !m_host.tellLibraryDamage())
        m_host.messageBox(QStringLiteral("Error deleting from database.\r") + failed.join(QLatin1Char('\r'))
                              + (cause.isEmpty() ? QString() : QStringLiteral("\r\r") + cause),
                          P::Exclamation, ProgramContext::programTitle());
    return last > 0;
}

void mdlDOLMReport::ShowDOLMReport(const QString &name, const QVector<ZRDCompanyPtr> &companies)
{
    // Kept even when no view is installed, so companies() answers either way.
    m_companies = companies;
    if (IDOLMReportView *view = m_host.dolmReportView()) {
        view->setCurrentSection(1);
        // Companies, title and options are all in place before the view checks its data and draws,
        // so one Draw shows the whole report.
        view->setVntCompanies(companies);
        view->setTitle(name);
        m_host.applyDOLMReportOptions();
        view->CheckAssistantData();
        view->Draw();
        m_host.showView(29);
    }
    m_host.updateMenus();
    m_host.updateCaption();
}

// Replaces the companies in m_companies and in the view only; the record with its own list of ids,
// the title and the section stay as they are.
void mdlDOLMReport::ShowDOLMReportCompanies(const QVector<qint32> &vntCompanyIDs)
{
    QStringList unread;
    {
        WaitCursor busy;
        m_companies = LoadDOLMReportCompanies(DocumentCompanies::entriesOf(vntCompanyIDs), &unread);
        if (IDOLMReportView *view = m_host.dolmReportView()) {
            view->setVntCompanies(m_companies);
            view->CheckAssistantData();
            view->Draw();
        }
    }
    tellUnread(unread);
}
