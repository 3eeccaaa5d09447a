#pragma once

// The portfolio guide report as view kind 23 of the main window: the report
// control itself, answering the host through IFYNReportView, with its
// stored properties handed over at install, and its events passed on to
// the host.

#include "ViewInterfaces.h"
#include "ZRDFYNReport.h"

class FYNReportView : public ZRDFYNReport, public IFYNReportView, public IStoredPropertiesView, public IGuidedSheet
{
    Q_OBJECT

public:
    explicit FYNReportView(QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
    void setViewHost(IViewHost *host) override { m_host = host; }

    ZRDCompanyPtr objCompany() override { return ZRDFYNReport::objCompany(); }
    void setObjCompany(const ZRDCompanyPtr &company) override { ZRDFYNReport::setObjCompany(company); }
    bool PrintReport(QPrinter &printer) override { return ZRDFYNReport::PrintReport(printer); }
    void UserControl_KeyDown(qint32 keyCode, qint32 shift) override
    {
        ZRDFYNReport::UserControl_KeyDown(keyCode, shift);
    }

    void setDataColor(qint32 colour) override { ZRDFYNReport::setDataColor(colour); }
    void setForeColor(qint32 colour) override { ZRDFYNReport::setForeColor(colour); }
    void setUserMode(qint32 mode) override { ZRDFYNReport::setUserMode(mode); }

    void setPrintLogoImage(const QString &path) override { ZRDFYNReport::setPrintLogoImage(path); }
    void setDisplayLogoImage(const QString &path) override { ZRDFYNReport::setDisplayLogoImage(path); }
    void setBlnResetScrollBar(bool reset) override { ZRDFYNReport::setBlnResetScrollBar(reset); }
    void setShowSectionOutline(bool show) override { ZRDFYNReport::setShowSectionOutline(show); }
    void setMaxEnabledSection(qint32 section) override { ZRDFYNReport::setMaxEnabledSection(section); }
    void Draw() override { ZRDFYNReport::Draw(); }
    void setPreparedBy(const QString &name) override { ZRDFYNReport::setPreparedBy(name); }
    void setShowCircles(bool show) override { ZRDFYNReport::setShowCircles(show); }
    void setShowHighlight(bool show) override { ZRDFYNReport::setShowHighlight(show); }

    bool IsDirty() override { return ZRDFYNReport::IsDirty(); }
    void setIsDirty(bool dirty) override { ZRDFYNReport::setIsDirty(dirty); }
    qint32 ZoneType() override { return ZRDFYNReport::ZoneType(); }
    void setZoneType(qint32 zoneType) override { ZRDFYNReport::setZoneType(zoneType); }
    qint32 HighPEGuideCalcMethod() override { return ZRDFYNReport::HighPEGuideCalcMethod(); }
    void setHighPEGuideCalcMethod(qint32 method) override { ZRDFYNReport::setHighPEGuideCalcMethod(method); }
    void setHighlightSection(qint32 section) override { ZRDFYNReport::HighlightSection(section); }
    // The beginner's guide scrolls to a section.
    void GotoSection(qint32 section) override { ZRDFYNReport::GotoSection(section); }
    void CheckAssistantData() override { ZRDFYNReport::CheckAssistantData(); }
    void setFractionPrice(bool value) override { ZRDFYNReport::setFractionPrice(value); }
    void setShowHeader(bool show) override { ZRDFYNReport::setShowHeader(show); }

    void ReadProperties(const QVariantMap &bag) override { ZRDFYNReport::ReadProperties(bag); }
    // The properties the main window keeps for the report and hands over
    // at install: light grey shading, section 2 current, circles shown,
    // no automatic redraw, and its three fonts.
    static QVariantMap storedProperties();

private:
    IViewHost *m_host = nullptr;
};
