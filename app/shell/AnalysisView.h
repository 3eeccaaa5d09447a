/*
 * Lets the host drive the analysis control through an interface and hear back through IViewHost.
 * Calls come in by IAnalysisView and go straight to the control's function of the same name;
 * signals go out through m_host, which setViewHost supplies after construction. The host pointer
 * is the one field added here, so whatever the setters receive is the control's to keep.
 */
#pragma once

// The stock study analysis as view kind 4 of the main window: the analysis
// control itself, answering the host through IAnalysisView and passing its
// events on to the host. The double click's window position (SaveJWinPos)
// is raised by the control and left unanswered here.

#include "ViewInterfaces.h"
#include "ZRDAnalysis.h"

// The control has to stay the first base, because moc expects the QObject-derived class there. A
// function inherited from the control does not implement the same-named virtual of the interface,
// which is why each one needs an override here.
class AnalysisView : public ZRDAnalysis, public IAnalysisView
{
    Q_OBJECT

public:
    explicit AnalysisView(QWidget *parent = nullptr);

    // For a caller that holds just the interface: converting this to QWidget adjusts the pointer
    // to the right base, which a reinterpreting cast from the interface would not do.
    QWidget *widget() override { return this; }
    // Takes effect from the next signal on, as the relays read the pointer when they run; null
    // silences them.
    void setViewHost(IViewHost *host) override { m_host = host; }

    // Never null: a new company when none is held.
    ZRDCompanyPtr objCompany() override;
    // The class name in front is needed in all these forwarders: without it the call would come
    // back to the override itself and recurse.
    void setObjCompany(const ZRDCompanyPtr &company) override { ZRDAnalysis::setObjCompany(company); }
    bool PrintReport(QPrinter &printer) override { return ZRDAnalysis::PrintReport(printer); }
    void UserControl_KeyDown(qint32 keyCode, qint32 shift) override { ZRDAnalysis::UserControl_KeyDown(keyCode, shift); }

    void setDataColor(qint32 colour) override { ZRDAnalysis::setDataColor(colour); }
    void setForeColor(qint32 colour) override { ZRDAnalysis::setForeColor(colour); }
    void setUserMode(qint32 mode) override { ZRDAnalysis::setUserMode(mode); }

    void setFontFactor(float factor) override { ZRDAnalysis::setFontFactor(factor); }
    qint32 ZoneType() override { return ZRDAnalysis::ZoneType(); }
    void setZoneType(qint32 zoneType) override { ZRDAnalysis::setZoneType(zoneType); }
    void setUseBookValue(bool value) override { ZRDAnalysis::setUseBookValue(value); }
    void setUseTaxRate(bool value) override { ZRDAnalysis::setUseTaxRate(value); }
    bool blnDirty() override { return ZRDAnalysis::blnDirty(); }
    void setBlnDirty(bool dirty) override { ZRDAnalysis::setBlnDirty(dirty); }
    qint32 UserMode() override { return ZRDAnalysis::UserMode(); }
    void setFractionPrice(bool value) override { ZRDAnalysis::setFractionPrice(value); }
    void setShowCircles(bool show) override { ZRDAnalysis::setShowCircles(show); }
    void setShowHighlight(bool show) override { ZRDAnalysis::setShowHighlight(show); }
    void setPart3Extras(bool show) override { ZRDAnalysis::setPart3Extras(show); }
    void setBlnSimpleLowPrice(bool value) override { ZRDAnalysis::setBlnSimpleLowPrice(value); }
    void Clear() override { ZRDAnalysis::Clear(); }
    void Draw() override { ZRDAnalysis::Draw(); }
    void Refresh() override { ZRDAnalysis::Refresh(); }
    void DrawCircle() override { ZRDAnalysis::DrawCircle(); }
    void setMarkSection(qint32 section) override { ZRDAnalysis::setMarkSection(section); }

    float sngRV() override { return ZRDAnalysis::sngRV(); }
    float sngPriceApp() override { return ZRDAnalysis::sngPriceApp(); }
    void CircleOn(qint32 enumObject, qint32 enumColor, float sngWidth) override
    {
        ZRDAnalysis::CircleOn(enumObject, enumColor, sngWidth);
    }
    void CircleOff(qint32 enumObject) override { ZRDAnalysis::CircleOff(enumObject); }
    // Both references are passed on as they are, so whatever the control writes lands directly in
    // the caller's variables.
    void ObjectLocation(qint32 enumSection, float &sngX, float &sngY) override
    {
        ZRDAnalysis::ObjectLocation(enumSection, sngX, sngY);
    }
    float sngSelHighPE() override { return ZRDAnalysis::sngSelHighPE(); }
    float sngSelHighPrice() override { return ZRDAnalysis::sngSelHighPrice(); }
    float sngSelLowPrice() override { return ZRDAnalysis::sngSelLowPrice(); }
    float sngDivYield() override { return ZRDAnalysis::sngDivYield(); }
    float sngAvgPayout() override { return ZRDAnalysis::sngAvgPayout(); }
    float sngUpDownRatio() override { return ZRDAnalysis::sngUpDownRatio(); }
    float sngTotalReturn() override { return ZRDAnalysis::sngTotalReturn(); }
    void setStrTrendPTI(const QString &word) override { ZRDAnalysis::setStrTrendPTI(word); }
    void setStrTrendROE(const QString &word) override { ZRDAnalysis::setStrTrendROE(word); }

private:
    // Not owned: nothing here deletes it. The relays test for null alone, so a host that goes
    // first has to be cleared with setViewHost(nullptr).
    IViewHost *m_host = nullptr;
};
