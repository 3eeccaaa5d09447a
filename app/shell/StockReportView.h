#pragma once

// The stock study report as view kind 5 of the main window: the report
// control itself, answering the host through IStockReportView and passing
// its events on to the host.

#include "ViewInterfaces.h"
#include "ZRDStockReport.h"

class StockReportView : public ZRDStockReport, public IStockReportView, public IStoredPropertiesView
{
    Q_OBJECT

public:
    explicit StockReportView(QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
    void setViewHost(IViewHost *host) override { m_host = host; }

    // Never null: a new company when none is held.
    ZRDCompanyPtr objCompany() override;
    void setObjCompany(const ZRDCompanyPtr &company) override { ZRDStockReport::setObjCompany(company); }
    bool PrintReport(QPrinter &printer) override { return ZRDStockReport::PrintReport(printer); }

    void setDataColor(qint32 colour) override { ZRDStockReport::setDataColor(colour); }
    void setForeColor(qint32 colour) override { ZRDStockReport::setForeColor(colour); }
    void setUserMode(qint32 mode) override { ZRDStockReport::setUserMode(mode); }
    void UserControl_KeyDown(qint32 keyCode, qint32 shift) override
    {
        ZRDStockReport::UserControl_KeyDown(keyCode, shift);
    }

    bool IsDirty() override { return ZRDStockReport::IsDirty(); }
    void setIsDirty(bool dirty) override { ZRDStockReport::setIsDirty(dirty); }
    void Refresh() override { ZRDStockReport::Refresh(); }
    void setHighlightSection(qint32 section) override { ZRDStockReport::setHighlightSection(section); }
    void setZoning(qint32 zoneType) override { ZRDStockReport::setZoning(zoneType); }
    void setFractionPrice(bool value) override { ZRDStockReport::setFractionPrice(value); }
    void setShowCircles(bool show) override { ZRDStockReport::setShowCircles(show); }
    void setShowHighLight(bool show) override { ZRDStockReport::setShowHighLight(show); }

    void ReadProperties(const QVariantMap &bag) override { ZRDStockReport::ReadProperties(bag); }

private:
    IViewHost *m_host = nullptr;
};
