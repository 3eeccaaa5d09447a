#include "mdlCompare.h"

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

mdlCompare::mdlCompare(std::shared_ptr<zrdLoader> loader, std::shared_ptr<Localizer> localizer,
                       DocumentCommandHost &host)
    : m_loader(std::move(loader)), m_localizer(std::move(localizer)), m_host(host)
{
}

QString mdlCompare::text(int id, const QString &fallback) const
{
    return m_localizer ? m_localizer->LoadString(id, fallback) : fallback;
}

QString mdlCompare::programTitle() const
{
    return ProgramContext::programTitle();
}

qint32 mdlCompare::CountComparisons() const
{
    if (!m_loader)
        return 0;
    ZRDListQuery query;
    query.table = ZRDListTable::Comparison;
    return m_loader->Access_CountRows(query);
}

bool mdlCompare::IsDirty() const
{
    if (!m_record)
        return false;
    if (IComparisonView *sheet = m_host.comparisonView())
        return sheet->blnDirty();
    return m_dirty;
}

void mdlCompare::setDirty(bool dirty)
{
    m_dirty = dirty;
    if (IComparisonView *sheet = m_host.comparisonView())
        sheet->setBlnDirty(dirty);
}

void mdlCompare::ResetComparison()
{
    m_record = std::make_shared<ZRDCompare>();
    m_companies.clear();
    m_removed = {0};
    m_dirty = false;
}

void mdlCompare::NewComparison()
{
    const qint32 stored = m_loader ? m_loader->Access_CountRows(ZRDListQuery{}) : 0;
    if (stored < 1) {
        m_host.messageBox(text(127, QStringLiteral("There are no companies in the database.")), P::Exclamation,
                          programTitle());
        return;
    }
    if (!CloseComparison(true))
        return;

    const bool beginner = m_host.userMode() == 0;
    const int pageBefore = beginner ? m_host.messageCenterPage() : 0;
    if (beginner)
        m_host.setMessageCenterPage(idNewComparison);

    QStringList ids;
    QStringList files;
    if (m_host.companyDialog(CompanyDialogMode::Comparison, mostCompanies, ids, files)) {
        const QStringList entries = !ids.isEmpty() ? ids : files;
        if (!entries.isEmpty() && m_host.promptSaveIfCompanyInList(entries)) {
            QStringList unread;
            {
                WaitCursor busy;
                const QVector<ZRDCompanyPtr> companies =
                    DocumentCompanies::positional(m_loader.get(), entries, &unread, m_localizer.get());
                ResetComparison();
                m_record->strPreparedBy = m_host.userInitials();
                m_record->datLastUpdate = QDateTime(ZRDClock::today(), QTime(0, 0));
                m_record->vntCompanyID = DocumentCompanies::idsOf(entries);
                ShowComparison(companies, true);
                // Never stored: closing asks to save it.
                setDirty(true);
            }
            tellUnread(unread);
            if (beginner)
                m_host.showFormIntroduction(toInt(ViewTypeConstants::vtComparison));
        }
    }
    if (beginner && m_host.messageCenterPage() == idNewComparison)
        m_host.setMessageCenterPage(pageBefore);
}

void mdlCompare::OpenComparison(qint32 lngComparisonID)
{
    if (CountComparisons() < 1) {
        m_host.messageBox(text(355, QStringLiteral("There are no comparisons in the database.")), P::Exclamation,
                          programTitle());
        m_host.addRecentEntry(QString(), lngComparisonID, true, false);
        return;
    }
    if (!CloseComparison(true))
        return;
    if (lngComparisonID == 0) {
        QVector<qint32> ids;
        if (!m_host.recordDialog(12, ids, nullptr, nullptr, nullptr) || ids.isEmpty())
            return;
        lngComparisonID = ids.first();
    }
    if (lngComparisonID <= 0)
        return;

    QVector<ZRDCompanyPtr> companies;
    QStringList unread;
    QString unreadComparison;
    {
        WaitCursor busy;
        ResetComparison();
        m_record->lngComparisonID = lngComparisonID;
        // The loader leaves the record as it was when the id names no row,
        // so the id alone cannot tell a missing comparison: ask the table.
        const bool exists = m_loader
                            && m_loader->Access_DoesRecordExist(lngComparisonID, QStringLiteral("Comparison"),
                                                                QStringLiteral("ComparisonID"));
        if (exists && !m_loader->Access_GetComparison(*m_record)) {
            // Rows that do not read would open as an empty sheet, saved
            // over the stored one at the next save: the comparison is not
            // opened, and the user hears which one and why. A comparison
            // that has no companies left opens empty, as it is.
            unreadComparison = DocumentCompanies::unreadStoredRecord(
                *m_loader, QStringLiteral("Comparison"), QStringLiteral("ComparisonID"), lngComparisonID,
                m_localizer.get());
        }
        if (!exists)
            m_record->lngComparisonID = 0;
        if (m_record->lngComparisonID >= 1 && unreadComparison.isEmpty())
            companies = DocumentCompanies::positional(
                m_loader.get(), DocumentCompanies::entriesOf(m_record->vntCompanyID), &unread, m_localizer.get());
    }
    if (!unreadComparison.isEmpty()) {
        m_record.reset();
        m_host.messageBox(unreadComparison, P::Exclamation, programTitle());
        return;
    }
    if (m_record->lngComparisonID < 1) {
        m_record.reset();
        m_host.messageBox(text(356, QStringLiteral("Bad or missing from database.")) + QStringLiteral("\rComparisonID = ")
                              + QString::number(lngComparisonID),
                          P::Exclamation, programTitle());
        m_host.addRecentEntry(QString(), lngComparisonID, true, false);
        return;
    }
    ShowComparison(companies, false);
    tellUnread(unread);
}

void mdlCompare::tellUnread(const QStringList &unread)
{
    // Once for all the companies of the comparison, after the sheet is up,
    // so that the user sees whose column stays empty.
    if (!unread.isEmpty())
        m_host.messageBox(unread.join(QStringLiteral("\r\r")), P::Exclamation, programTitle());
}

void mdlCompare::tellSaveRefused(const QString &refusal)
{
    if (!m_host.tellLibraryDamage())
        m_host.messageBox(refusal + QStringLiteral("\r\rA comparison is kept in the database only, so it cannot be saved now."),
                          P::Exclamation, programTitle());
}

mdlCompare::SaveResult mdlCompare::SaveComparison(bool blnSaveAs)
{
    if (!m_record)
        return SaveResult::NothingOpen;
    // A comparison lives in the library alone: one that takes nothing is
    // not asked, and the user hears why.
    const QString refusal = m_host.libraryWriteRefusal();
    if (!refusal.isEmpty()) {
        tellSaveRefused(refusal);
        return SaveResult::Failed;
    }
    // The sheet writes its preparer, free fields, figures and marks into
    // the same record.
    if (IComparisonView *sheet = m_host.comparisonView()) {
        if (ZRDComparePtr fromSheet = sheet->objCompare())
            m_record = fromSheet;
    }
    ZRDCompare &record = *m_record;
    const qint32 ownID = record.lngComparisonID;
    if (record.lngComparisonID == 0 || blnSaveAs) {
        QVector<qint32> ids;
        if (!m_host.recordDialog(13, ids, &record.strName, &record.strDescription, &record.lngComparisonID))
            return SaveResult::Cancelled;
    }
    // The window gave it another stored comparison's key: the user chose
    // to replace that one.
    const bool replacing = record.lngComparisonID > 0 && record.lngComparisonID != ownID;

    bool saved = false;
    QString cause;
    {
        WaitCursor busy;
        m_host.showProgress(true);
        // Deleted meanwhile: stored anew.
        if (record.lngComparisonID > 0 && m_loader
            && !m_loader->Access_DoesRecordExist(record.lngComparisonID, QStringLiteral("Comparison"),
                                                 QStringLiteral("ComparisonID")))
            record.lngComparisonID = 0;
        // The companies dropped from the sheet are deleted with the rest of
        // the save, in one transaction: killed half-way, the comparison
        // reopens as it was or as saved, never with its new texts and a
        // dropped company back.
        if (m_loader) {
            saved = m_loader->Access_UpdateComparison(record, m_removed, replacing) && record.lngComparisonID > 0;
            if (!saved)
                cause = m_loader->lastError();
            // A replace that failed is asked again at the next save.
            if (!saved && replacing)
                record.lngComparisonID = 0;
        }
        m_host.showProgress(false);
    }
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
        m_host.messageBox(message, P::Exclamation, programTitle());
        return SaveResult::Failed;
    }
    setDirty(false);
    m_host.updateCaption();
    return SaveResult::Saved;
}

bool mdlCompare::CloseComparison(bool blnKeepCaption)
{
    if (!m_record)
        return true;
    const QString refusal = IsDirty() ? m_host.libraryWriteRefusal() : QString();
    if (!refusal.isEmpty()) {
        // Nothing can keep the changes: closing without them, or staying.
        m_host.tellLibraryDamage();
        const QString caption = m_record->strName.isEmpty() ? programTitle() : m_record->strName;
        if (m_host.messageBox(refusal + QStringLiteral("\r\rComparison information has changed, but a comparison is "
                                                       "kept in the database only and cannot be saved now. Close it "
                                                       "without saving the changes?"),
                              P::OKCancel | P::Exclamation | P::DefaultButton2, caption)
            != P::OK)
            return false;
        setDirty(false);
    } else if (IsDirty()) {
        const QString caption = m_record->strName.isEmpty() ? programTitle() : m_record->strName;
        const int answer = m_host.messageBox(
            text(358, QStringLiteral("Comparison information has changed. Save changes?")), P::YesNoCancel | P::Question,
            caption);
        if (answer == P::Yes) {
            // A cancelled save dialog closes the comparison unsaved; a save
            // that failed keeps it open, so nothing is lost.
            if (SaveComparison(false) == SaveResult::Failed)
                return false;
        } else if (answer == P::No) {
            setDirty(false);
        } else {
            return false;
        }
    }
    m_host.addRecentEntry(m_record->strName, m_record->lngComparisonID, true, false);
    m_record.reset();
    m_companies.clear();
    m_dirty = false;
    if (!blnKeepCaption)
        m_host.updateCaption();
    return true;
}

bool mdlCompare::DeleteComparisons()
{
    // Refused before the choice and its question, with the reason.
    const QString refusal = m_host.libraryWriteRefusal();
    if (!refusal.isEmpty()) {
        if (!m_host.tellLibraryDamage())
            m_host.messageBox(refusal + QStringLiteral("\r\rNothing can be deleted from it."), P::Exclamation,
                              programTitle());
        return false;
    }
    if (CountComparisons() <= 0) {
        m_host.messageBox(text(355, QStringLiteral("There are no comparisons in the database.")), P::Exclamation,
                          programTitle());
        return false;
    }
    QVector<qint32> ids;
    if (!m_host.recordDialog(14, ids, nullptr, nullptr, nullptr) || ids.isEmpty())
        return false;
    qint32 last = 0;
    QStringList failed;
    QString cause;
    {
        WaitCursor busy;
        for (const qint32 id : std::as_const(ids)) {
            if (id <= 0 || !m_loader)
                continue;
            if (m_loader->Access_DeleteComparison(id)) {
                last = id;
            } else {
                failed << QStringLiteral("ComparisonID = ") + QString::number(id);
                cause = m_loader->lastError();
            }
        }
    }
    if (last > 0)
        m_host.addRecentEntry(QString(), last, true, false);
    if (!failed.isEmpty() && !m_host.tellLibraryDamage())
        m_host.messageBox(QStringLiteral("Error deleting from database.\r") + failed.join(QLatin1Char('\r'))
                              + (cause.isEmpty() ? QString() : QStringLiteral("\r\r") + cause),
                          P::Exclamation, programTitle());
    return last > 0;
}

void mdlCompare::ShowComparison(const QVector<ZRDCompanyPtr> &companies, bool blnNew)
{
    m_companies = companies;
    if (IComparisonView *sheet = m_host.comparisonView()) {
        sheet->Clear();
        sheet->setMarkSection(-1);
        sheet->setObjCompare(m_record);
        sheet->setVntCompanies(companies);
        m_host.applyComparisonOptions();
        if (blnNew)
            sheet->CompileData();
        sheet->Refresh();
        m_host.showView(8);
    }
    m_host.updateMenus();
    m_host.updateCaption();
}

std::optional<QVector<ZRDCompanyPtr>> mdlCompare::SupplyComparisonCompanies(const QVector<qint32> &vntCompanyID)
{
    std::optional<QVector<ZRDCompanyPtr>> companies;
    QStringList unread;
    {
        WaitCursor busy;
        companies = DocumentCompanies::packed(m_loader.get(), DocumentCompanies::entriesOf(vntCompanyID), &unread,
                                              m_localizer.get());
    }
    tellUnread(unread);
    if (!companies) {
        m_host.messageBox(text(357, QStringLiteral("Could not refresh data as all companies have been deleted from "
                                                   "the database.")),
                          P::Exclamation, programTitle());
        return std::nullopt;
    }
    m_companies = *companies;
    return companies;
}

void mdlCompare::DeleteComparisonCompany(qint32 lngCompanyID, bool blnApply)
{
    if (!blnApply) {
        if (lngCompanyID < 1)
            return;
        if (m_removed.isEmpty() || m_removed.last() >= 1)
            m_removed << lngCompanyID;
        else
            m_removed.last() = lngCompanyID;
        return;
    }
    if (!m_record || !m_loader)
        return;
    WaitCursor busy;
    for (const qint32 id : std::as_const(m_removed)) {
        if (id >= 1)
            m_loader->Access_DeleteComparisonCompany(m_record->lngComparisonID, id);
    }
}
