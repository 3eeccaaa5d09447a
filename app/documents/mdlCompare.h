#pragma once

// mdlCompare: the open comparison of the main window, beside the current
// company. It creates, opens, saves, closes and deletes comparisons of up
// to five companies, loads their companies, hands record and companies to
// the comparison sheet (view 8) when that is installed, and answers the
// sheet's requests to reload its companies or to drop one.
//
// Changed state: while the sheet is installed its blnDirty is the flag;
// without it the document keeps the flag itself (true for a new comparison
// until it is saved), so that closing still asks to save.
//
// A save clears the flag only when the database took the record; a failed
// save says so and leaves the comparison open and changed.

#include "ZRDCompare.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

class DocumentCommandHost;
class Localizer;
class ZRDCompany;
class zrdLoader;
using ZRDCompanyPtr = std::shared_ptr<ZRDCompany>;

class mdlCompare
{
public:
    static constexpr int mostCompanies = 5;
    // Guide pages of a beginner's message center.
    static constexpr int idOpenComparison = 940;
    static constexpr int idSaveComparison = 950;
    static constexpr int idNewComparison = 960;

    enum class SaveResult { Saved, NothingOpen, Cancelled, Failed };

    mdlCompare(std::shared_ptr<zrdLoader> loader, std::shared_ptr<Localizer> localizer, DocumentCommandHost &host);

    bool IsComparisonOpen() const { return m_record != nullptr; }
    QString GetComparisonName() const { return m_record ? m_record->strName : QString(); }
    qint32 CountComparisons() const;

    void NewComparison();
    // 0 asks the user which one.
    void OpenComparison(qint32 lngComparisonID);
    SaveResult SaveComparison(bool blnSaveAs);
    // False when the user cancelled, or the save the user asked for failed.
    bool CloseComparison(bool blnKeepCaption);
    bool DeleteComparisons();
    void ResetComparison();
    void ShowComparison(const QVector<ZRDCompanyPtr> &companies, bool blnNew);

    // The sheet's reload request; nothing (after a warning) when none of
    // the companies loads.
    std::optional<QVector<ZRDCompanyPtr>> SupplyComparisonCompanies(const QVector<qint32> &vntCompanyID);
    // blnApply false records a dropped company; true deletes every recorded
    // one from the stored comparison.
    void DeleteComparisonCompany(qint32 lngCompanyID, bool blnApply);

    bool IsDirty() const;
    void setDirty(bool dirty);

    ZRDComparePtr record() const { return m_record; }
    // The companies last handed to the sheet (a slot may be null).
    const QVector<ZRDCompanyPtr> &companies() const { return m_companies; }
    const QVector<qint32> &removedCompanies() const { return m_removed; }

private:
    QString text(int id, const QString &fallback) const;
    // Tells the user which companies did not load and why, once.
    void tellUnread(const QStringList &unread);
    // Why a save cannot go to a library that takes no writes (the damage
    // notice where that was not told yet).
    void tellSaveRefused(const QString &refusal);
    QString programTitle() const;

    std::shared_ptr<zrdLoader> m_loader;
    std::shared_ptr<Localizer> m_localizer;
    DocumentCommandHost &m_host;
    ZRDComparePtr m_record;
    QVector<ZRDCompanyPtr> m_companies;
    QVector<qint32> m_removed{0};
    bool m_dirty = false;
};
