#pragma once

// The portfolio review summary report as view kind 29 of the main window:
// the report control itself, answering the host through IDOLMReportView and
// passing its events on. Its Refresh asks the host for the report's
// companies again; the host hands them over and draws inside that call.
// OpenCompany is not answered. The control keeps the values of a newly
// placed control (circles shown), but for its table, which is drawn enabled:
// no stored properties are read.

#include "ViewInterfaces.h"
#include "ZRDDOLMReportControl.h"

class DOLMReportView : public dolmreport::ZRDDOLMReport, public IDOLMReportView, public IGuidedSheet
{
    Q_OBJECT

public:
    explicit DOLMReportView(QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
    void setViewHost(IViewHost *host) override { m_host = host; }
    bool PrintReport(QPrinter &printer) override { return ZRDDOLMReport::PrintReport(printer); }
    void UserControl_KeyDown(qint32 keyCode, qint32 shift) override
    {
        int code = keyCode;
        ZRDDOLMReport::UserControl_KeyDown(code, shift);
    }

    void setDataColor(qint32 colour) override { ZRDDOLMReport::setDataColor(colour); }
    void setForeColor(qint32 colour) override { ZRDDOLMReport::setForeColor(colour); }
    void setUserMode(qint32 mode) override { ZRDDOLMReport::setUserMode(mode); }

    void setPrintLogoImage(const QString &path) override { ZRDDOLMReport::setPrintLogoImage(path); }
    void setDisplayLogoImage(const QString &path) override { ZRDDOLMReport::setDisplayLogoImage(path); }
    qint32 GridShadeColor() override { return ZRDDOLMReport::GridShadeColor(); }
    void setGridShadeColor(qint32 colour) override { ZRDDOLMReport::setGridShadeColor(colour); }
    void setTempShadeColor(qint32 colour) override { ZRDDOLMReport::setTempShadeColor(colour); }
    void setCurrentSection(qint32 section) override { ZRDDOLMReport::setCurrentSection(section); }
    void Draw() override { ZRDDOLMReport::Draw(); }
    void setPreparedBy(const QString &name) override { ZRDDOLMReport::setPreparedBy(name); }
    void setShowHeader(bool show) override { ZRDDOLMReport::setShowHeader(show); }
    void setShowHighlight(bool show) override { ZRDDOLMReport::setShowHighlight(show); }
    void setVntCompanies(const QVector<ZRDCompanyPtr> &companies) override
    {
        ZRDDOLMReport::setVntCompanies(companies);
    }
    void setTitle(const QString &title) override { ZRDDOLMReport::setTitle(title); }
    void CheckAssistantData() override { ZRDDOLMReport::CheckAssistantData(); }
    // The beginner's guide walks through its sections.
    void GotoSection(qint32 section) override { ZRDDOLMReport::GotoSection(section); }
    void setHighlightSection(qint32 highlight) override { ZRDDOLMReport::HighlightSection(highlight); }
    void setShowSectionOutline(bool show) override { ZRDDOLMReport::setShowSectionOutline(show); }
    void setMaxEnabledSection(qint32 section) override { ZRDDOLMReport::setMaxEnabledSection(section); }

private:
    IViewHost *m_host = nullptr;
};
