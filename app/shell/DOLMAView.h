/*
 * Builds two worksheet views from one class template, which takes the control, its interface and
 * the view kind as parameters. The template holds all the forwarding and the signal relays; the
 * two classes at the end just fix the parameters and add Q_OBJECT. A change to the template
 * therefore changes both worksheets, and whatever it calls must exist in both controls.
 */
#pragma once

// Worksheets A and B of the portfolio review as view kinds 26 and 27 of the
// main window: the report controls themselves, answering the host through
// IDOLMAView and IDOLMBView and passing their events on to it (help, the
// pointer, and the assistant's message for a circled figure).

#include "ViewInterfaces.h"
#include "ZRDDOLMA.h"
#include "ZRDDOLMB.h"

// The members every worksheet answers the same way, and the beginner's
// guide's walk through its sections.
template <typename Control, typename Interface, ViewTypeConstants Kind>
class DOLMWorksheetView : public Control, public Interface, public IGuidedSheet
{
public:
    // Each override below is compiled for both worksheets, so it needs a matching virtual function
    // among the bases of each; one that fits a single worksheet breaks the build of the other.
    explicit DOLMWorksheetView(QWidget *parent = nullptr)
        : Control(parent)
    {
        // Control is a dependent base, so its inherited connect is not found by its bare name;
        // hence QObject:: in front. The signals are named through ReportControl, a base that both
        // controls share.
        QObject::connect(this, &ReportControl::MoreHelp, this, [this](int topic) {
            if (m_host)
                m_host->viewMoreHelp(Kind, topic);
        });
        QObject::connect(this, &ReportControl::MouseMove, this, [this] {
            if (m_host)
                m_host->viewMouseMove(Kind);
        });
        // The first argument is dropped: the host gets the finished message, not an item number as
        // from the analysis view.
        QObject::connect(this, &ReportControl::Assistant, this, [this](int, const QString &message) {
            if (m_host)
                m_host->viewAssistantText(Kind, message);
        });
    }

    QWidget *widget() override { return this; }
    void setViewHost(IViewHost *host) override { m_host = host; }

    // Whatever the control answers is returned, with no replacement for null here.
    ZRDCompanyPtr objCompany() override { return Control::objCompany(); }
    void setObjCompany(const ZRDCompanyPtr &company) override { Control::setObjCompany(company); }
    bool PrintReport(QPrinter &printer) override { return Control::PrintReport(printer); }

    void setDataColor(qint32 colour) override { Control::setDataColor(colour); }
    void setForeColor(qint32 colour) override { Control::setForeColor(colour); }
    void setUserMode(qint32 mode) override { Control::setUserMode(mode); }
    void UserControl_KeyDown(qint32 keyCode, qint32 shift) override
    {
        // The control works on a local variable, so if it changes the key code, the change ends
        // here and the caller does not see it.
        int key = keyCode;
        Control::UserControl_KeyDown(key, shift);
    }

    void setPrintLogoImage(const QString &path) override { Control::setPrintLogoImage(path); }
    void setDisplayLogoImage(const QString &path) override { Control::setDisplayLogoImage(path); }
    void setBlnResetScrollBar(bool reset) override { Control::setBlnResetScrollBar(reset); }
    void setShowSectionOutline(bool show) override { Control::setShowSectionOutline(show); }
    void setMaxEnabledSection(qint32 section) override { Control::setMaxEnabledSection(section); }
    void GotoSection(qint32 section) override { Control::GotoSection(section); }
    // The interface's name and the control's differ here: the setter maps to HighlightSection.
    void setHighlightSection(qint32 highlight) override { Control::HighlightSection(highlight); }
    void Draw() override { Control::Draw(); }
    void setPreparedBy(const QString &name) override { Control::setPreparedBy(name); }
    void setShowCircles(bool show) override { Control::setShowCircles(show); }
    void setShowHighlight(bool show) override { Control::setShowHighlight(show); }
    void CheckAssistantData() override { Control::CheckAssistantData(); }
    void setFractionPrice(bool value) override { Control::setFractionPrice(value); }
    void setShowHeader(bool show) override { Control::setShowHeader(show); }

private:
    IViewHost *m_host = nullptr;
};

// Q_OBJECT stands here because moc does not support class templates. The template manages without
// it, as connecting existing signals to lambdas needs no meta-object code of its own.
class DOLMAView : public DOLMWorksheetView<ZRDDOLMA, IDOLMAView, ViewTypeConstants::vtDOLMA>
{
    Q_OBJECT

public:
    // Inside the class the template's name without arguments means this very base, so the
    // parameters are not repeated.
    explicit DOLMAView(QWidget *parent = nullptr) : DOLMWorksheetView(parent) {}
};

// Differs from DOLMAView in the three template arguments alone; vtDOLMB is what tells the host
// which worksheet is calling.
class DOLMBView : public DOLMWorksheetView<ZRDDOLMB, IDOLMBView, ViewTypeConstants::vtDOLMB>
{
    Q_OBJECT

public:
    explicit DOLMBView(QWidget *parent = nullptr) : DOLMWorksheetView(parent) {}
};
