/*
 * Relays the control's signals to the host as calls tagged with this view's kind. Each relay tests
 * m_host when the signal fires, so a signal raised before setViewHost is dropped.
 */
#include "AnalysisView.h"

AnalysisView::AnalysisView(QWidget *parent) : ZRDAnalysis(parent)
{
    constexpr ViewTypeConstants kind = ViewTypeConstants::vtAnalysis;
    connect(this, &ZRDAnalysis::MoreHelp, this, [this](int topic) {
        if (m_host)
            m_host->viewMoreHelp(kind, topic);
    });
    connect(this, &ZRDAnalysis::MouseMove, this, [this] {
        if (m_host)
            m_host->viewMouseMove(kind);
    });
    connect(this, &ZRDAnalysis::Assistant, this, [this](int enumObject) {
        if (m_host)
            m_host->viewAssistantItem(kind, enumObject);
    });
    connect(this, &ZRDAnalysis::CircleChange, this, [this] {
        if (m_host)
            m_host->viewCircleChange(kind);
    });
}

ZRDCompanyPtr AnalysisView::objCompany()
{
    // The qualified name reaches the control's getter; unqualified, this override would call
    // itself without end. The fallback company is not stored here, so changes to it are lost
    // unless the caller hands it to setObjCompany.
    ZRDCompanyPtr company = ZRDAnalysis::objCompany();
    return company ? company : std::make_shared<ZRDCompany>();
}
