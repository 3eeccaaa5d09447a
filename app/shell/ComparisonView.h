/*
 * Lets a comparison document feed and read the comparison control through an interface. The record
 * and the companies go in by separate setters, and compiling and drawing are separate calls again;
 * this class chains none of them, so their order is up to the caller. The control's signals and
 * its request for fresh companies leave through m_host.
 */
#pragma once

// The comparison guide as view kind 8 of the main window: the comparison
// control itself, answering the comparison document through
// IComparisonView and passing its events on to the host (help, the pointer,
// the companies it drops and reloads for Refresh Data).

#include "ViewInterfaces.h"
#include "ZRDComparison.h"

class ComparisonView : public ZRDComparison, public IComparisonView, public IStoredPropertiesView
{
    Q_OBJECT

public:
    explicit ComparisonView(QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
    void setViewHost(IViewHost *host) override { m_host = host; }

    bool PrintReport(QPrinter &printer) override { return ZRDComparison::PrintReport(printer); }
    void UserControl_KeyDown(qint32 keyCode, qint32 shift) override { ZRDComparison::UserControl_KeyDown(keyCode, shift); }
    void setDataColor(qint32 colour) override { ZRDComparison::setDataColor(colour); }
    void setForeColor(qint32 colour) override { ZRDComparison::setForeColor(colour); }
    void setUserMode(qint32 mode) override { ZRDComparison::setUserMode(mode); }

    void setStrPrintLogo(const QString &path) override { ZRDComparison::setStrPrintLogo(path); }
    void setStrLogo(const QString &path) override { ZRDComparison::setStrLogo(path); }
    void setZoneType(qint32 zoneType) override { ZRDComparison::setZoneType(zoneType); }
    // Goes to setControlEnabled instead of a namesake. QWidget::setEnabled is not virtual, so a
    // call made through a QWidget pointer runs Qt's version and bypasses this one.
    void setEnabled(bool enabled) override { setControlEnabled(enabled); }
    void setMarkSection(qint32 section) override { ZRDComparison::setMarkSection(section); }
    void setShowSection(bool show) override { ZRDComparison::setShowSection(show); }
    void Refresh() override { ZRDComparison::Refresh(); }
    void setUserInitials(const QString &initials) override { ZRDComparison::setUserInitials(initials); }
    void setShowHeader(bool show) override { ZRDComparison::setShowHeader(show); }

    void Clear() override { ZRDComparison::Clear(); }
    void setObjCompare(const ZRDComparePtr &record) override { ZRDComparison::setObjCompare(record); }
    // Returns what the control returns; unlike objCompany in the analysis and check list views, no
    // new object stands in for null.
    ZRDComparePtr objCompare() override { return ZRDComparison::objCompare(); }
    // Passes on the list alone, without a CompileData or Draw after it.
    void setVntCompanies(const QVector<ZRDCompanyPtr> &companies) override
    {
        ZRDComparison::setVntCompanies(companies);
    }
    void CompileData() override { ZRDComparison::CompileData(); }
    void Draw() override { ZRDComparison::Draw(); }
    bool blnDirty() override { return ZRDComparison::blnDirty(); }
    void setBlnDirty(bool dirty) override { ZRDComparison::setBlnDirty(dirty); }

    void ReadProperties(const QVariantMap &bag) override { ZRDComparison::ReadProperties(bag); }

private:
    // Null until setViewHost and not owned. While it is null, removals go unreported and a refresh
    // request gets nullopt.
    IViewHost *m_host = nullptr;
};
