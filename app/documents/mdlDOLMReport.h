#pragma once

// mdlDOLMReport: the open portfolio review report of the main window, the
// twin of mdlCompare for up to fifty companies. The document alone holds
// its record; the report view (29), when installed, receives only the
// companies and the name. It keeps no changed flag: a report never stored
// asks to be saved when it closes, a stored one never does.

#include "ZRDDOLMReport.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class DocumentCommandHost;
class Localizer;
class ZRDCompany;
class zrdLoader;
using ZRDCompanyPtr = std::shared_ptr<ZRDCompany>;

class mdlDOLMReport
{
public:
    static constexpr int mostCompanies = 50;

    enum class SaveResult { Saved, NothingOpen, Cancelled, Failed };

    mdlDOLMReport(std::shared_ptr<zrdLoader> loader, std::shared_ptr<Localizer> localizer,
                  DocumentCommandHost &host);

    bool IsDOLMReportOpen() const { return m_record != nullptr; }
    QString GetDOLMReportName() const { return m_record ? m_record->strName : QString(); }
    qint32 CountDOLMReports() const;

    void NewDOLMReport();
    void OpenDOLMReport(qint32 lngDOLMReportID);
    SaveResult SaveDOLMReport(bool blnSaveAs);
    bool CloseDOLMReport(bool blnKeepCaption);
    bool DeleteDOLMReports();
    void ResetDOLMReport();
    void ShowDOLMReport(const QString &name, const QVector<ZRDCompanyPtr> &companies);
    // The report's reload request: the companies go straight to the view.
    void ShowDOLMReportCompanies(const QVector<qint32> &vntCompanyIDs);

    // The companies packed from index 0; one empty slot when entries were
    // given but none loaded; nothing for no entries. unread (may be null)
    // receives why each entry that could not be read gave no company
    // (DocumentCompanies::unreadText).
    QVector<ZRDCompanyPtr> LoadDOLMReportCompanies(const QStringList &entries, QStringList *unread = nullptr) const;

    ZRDDOLMReportPtr record() const { return m_record; }
    const QVector<ZRDCompanyPtr> &companies() const { return m_companies; }

private:
    QString text(int id, const QString &fallback) const;
    // Tells the user which companies did not load and why, once.
    void tellUnread(const QStringList &unread);
    // Why a save cannot go to a library that takes no writes (the damage
    // notice where that was not told yet).
    void tellSaveRefused(const QString &refusal);

    std::shared_ptr<zrdLoader> m_loader;
    std::shared_ptr<Localizer> m_localizer;
    DocumentCommandHost &m_host;
    ZRDDOLMReportPtr m_record;
    QVector<ZRDCompanyPtr> m_companies;
};
