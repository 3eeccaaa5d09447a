#pragma once

// Recording stand-ins for the hosted views and the message center, and a
// main window on a context in a temporary folder. The stand-ins keep every
// member written (props) and every method called (calls, in order).

#include "GuiTestApp.h"

#include "Localizer.h"
#include "ViewInterfaces.h"
#include "ZRDCompany.h"
#include "ZRDRegistry.h"
#include "frmMarlow.h"
#include "mdlMarlow.h"

#include <QHash>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QWidget>

#include <deque>
#include <memory>

class FakeRecorder
{
public:
    QStringList calls;
    // Holds the last value for each name. Writing ZoneType 1 and then 3 leaves 3 here, while calls
    // lists ZoneType twice.
    QHash<QString, QVariant> props;

    // Leaves props alone, so a call without a value shows up in calls and nowhere else.
    void record(const QString &name) { calls << name; }
    void record(const QString &name, const QVariant &value)
    {
        props[name] = value;
        calls << name;
    }
    // Matches the whole name, case included: setBlnDirty logs "blnDirty", so asking for "BlnDirty"
    // gives 0.
    int count(const QString &name) const { return int(calls.count(name)); }
};

// The key is the name without "set": FAKE_SET(DataColor, qint32) overrides setDataColor and logs
// "DataColor".
#define FAKE_SET(Name, Type) \
    void set##Name(Type value) override { record(QStringLiteral(#Name), QVariant::fromValue(value)); }
// The getter is not logged. Before the first write it gives the type's default value, such as
// false or 0, unless the test has filled props itself.
#define FAKE_PROP(Name, Type)                                                                          \
    Type Name() override { return props.value(QStringLiteral(#Name)).value<Type>(); }                   \
    void set##Name(Type value) override { record(QStringLiteral(#Name), QVariant::fromValue(value)); }
#define FAKE_CALL(Name) \
    void Name() override { record(QStringLiteral(#Name)); }

// The members every company view shares. Interface is the view's own
// interface.
template <typename Interface>
class FakeCompanyView : public QWidget, public Interface, public FakeRecorder
{
public:
    // With tracking on, Qt delivers mouse moves to the view even while no button is held.
    FakeCompanyView() { setMouseTracking(true); }

    QWidget *widget() override { return this; }
    void setViewHost(IViewHost *h) override { host = h; }
    ZRDCompanyPtr objCompany() override
    {
        // Reading the company is logged under a name of its own, so a test can tell it from
        // handing one over.
        record(QStringLiteral("getObjCompany"));
        // Lets a test return a company other than the one the window set. With neither set the
        // result is null.
        return handBack ? handBack : shown;
    }
    void setObjCompany(const ZRDCompanyPtr &company) override
    {
        // The log gets the name alone; the company itself is found in shown.
        record(QStringLiteral("setObjCompany"));
        shown = company;
    }
    bool PrintReport(QPrinter &) override
    {
        record(QStringLiteral("PrintReport"));
        return printOk;
    }
    FAKE_SET(DataColor, qint32)
    FAKE_SET(ForeColor, qint32)
    FAKE_SET(UserMode, qint32)

    IViewHost *host = nullptr;
    ZRDCompanyPtr shown;     // the company last handed over
    ZRDCompanyPtr handBack;  // what objCompany returns instead, when set
    bool printOk = true;     // what PrintReport answers
    // Kept outside props, so a test can set it without leaving an entry in calls.
    bool dirty = false;
};

class FakeGraph : public FakeCompanyView<IGraphView>
{
public:
    bool blnDirty() override { return dirty; }
    void setBlnDirty(bool value) override
    {
        // Logged as well as stored, so a test can see the flag being cleared even when it was
        // already false.
        record(QStringLiteral("blnDirty"), value);
        dirty = value;
    }
    FAKE_SET(StrPrintLogo, const QString &)
    FAKE_SET(StrLogo, const QString &)
    FAKE_SET(EnumDefaultMethod, qint32)
    FAKE_PROP(ZoneType, qint32)
    FAKE_CALL(Clear)
    FAKE_CALL(Draw)
    FAKE_SET(AutoRedraw, bool)
    FAKE_SET(ComputerProjection, bool)
    FAKE_PROP(PlotRevenue, bool)
    FAKE_PROP(ShowTrendRev, bool)
    FAKE_PROP(ShowProjRev, bool)
    FAKE_PROP(PlotEPS, bool)
    FAKE_PROP(ShowTrendEPS, bool)
    FAKE_PROP(ShowProjEPS, bool)
    FAKE_PROP(PlotPrice, bool)
    FAKE_PROP(PlotQuarter, bool)
    FAKE_PROP(RecentQFigures, bool)
    FAKE_PROP(FractionPrice, bool)
    FAKE_PROP(ShowZone, bool)
    FAKE_SET(StrUserInitials, const QString &)
    FAKE_SET(ShowHeader, bool)
    FAKE_SET(ShowCircles, bool)
    FAKE_SET(OptimizeScale, bool)
    FAKE_SET(ShowHighlight, bool)
    FAKE_SET(PlotPreTax, bool)
    float sngEPSHistGr() override { return props.value(QStringLiteral("sngEPSHistGr")).toFloat(); }
    // Nothing here writes the growth figures: a test puts them into props under these names, and a
    // missing one reads as 0.
    float sngRevHistGr() override { return props.value(QStringLiteral("sngRevHistGr")).toFloat(); }
    float sngEPSProjGr() override { return props.value(QStringLiteral("sngEPSProjGr")).toFloat(); }
    float sngRevProjGr() override { return props.value(QStringLiteral("sngRevProjGr")).toFloat(); }
    FAKE_SET(ShowMarkSection, bool)
    void ProjLineLoc(qint32 item, float &, float &) override { record(QStringLiteral("ProjLineLoc"), item); }
    // Keeps the item number; the other two arguments are dropped.
    void CircleOn(qint32 item, qint32, float) override { record(QStringLiteral("CircleOn"), item); }
    void CircleOff(qint32 item) override { record(QStringLiteral("CircleOff"), item); }
    FAKE_CALL(DrawCircle)
};

class FakeAnalysis : public FakeCompanyView<IAnalysisView>
{
public:
    bool blnDirty() override { return dirty; }
    void setBlnDirty(bool value) override
    {
        record(QStringLiteral("blnDirty"), value);
        dirty = value;
    }
    // Reads the key that setUserMode of the base class fills, so the view answers with the mode it
    // was last given.
    qint32 UserMode() override { return props.value(QStringLiteral("UserMode")).toInt(); }
    void UserControl_KeyDown(qint32 keyCode, qint32) override { record(QStringLiteral("KeyDown"), keyCode); }
    FAKE_SET(FontFactor, float)
    FAKE_PROP(ZoneType, qint32)
    FAKE_SET(UseBookValue, bool)
    FAKE_SET(UseTaxRate, bool)
    FAKE_SET(FractionPrice, bool)
    FAKE_SET(ShowCircles, bool)
    FAKE_SET(ShowHighlight, bool)
    FAKE_SET(Part3Extras, bool)
    FAKE_SET(BlnSimpleLowPrice, bool)
    FAKE_CALL(Clear)
    FAKE_CALL(Draw)
    FAKE_CALL(Refresh)
    FAKE_CALL(DrawCircle)
    FAKE_SET(MarkSection, qint32)
    float sngRV() override { return props.value(QStringLiteral("sngRV")).toFloat(); }
    float sngPriceApp() override { return props.value(QStringLiteral("sngPriceApp")).toFloat(); }
    void CircleOn(qint32 item, qint32, float) override { record(QStringLiteral("CircleOn"), item); }
    void CircleOff(qint32 item) override { record(QStringLiteral("CircleOff"), item); }
    // The two references are not written, so the caller keeps the values it passed in.
    void ObjectLocation(qint32 item, float &, float &) override { record(QStringLiteral("ObjectLocation"), item); }
    float sngSelHighPE() override { return props.value(QStringLiteral("sngSelHighPE")).toFloat(); }
    float sngSelHighPrice() override { return props.value(QStringLiteral("sngSelHighPrice")).toFloat(); }
    float sngSelLowPrice() override { return props.value(QStringLiteral("sngSelLowPrice")).toFloat(); }
    float sngDivYield() override { return props.value(QStringLiteral("sngDivYield")).toFloat(); }
    float sngAvgPayout() override { return props.value(QStringLiteral("sngAvgPayout")).toFloat(); }
    float sngUpDownRatio() override { return props.value(QStringLiteral("sngUpDownRatio")).toFloat(); }
    float sngTotalReturn() override { return props.value(QStringLiteral("sngTotalReturn")).toFloat(); }
    FAKE_SET(StrTrendPTI, const QString &)
    FAKE_SET(StrTrendROE, const QString &)
};

// The base class depends on the template parameter, so its members are found only through this->.
// The FAKE_ macros call record without it and would not compile here, which is why these overrides
// are written out.
template <typename Interface>
class FakeWorksheet : public FakeCompanyView<Interface>
{
public:
    void UserControl_KeyDown(qint32 keyCode, qint32) override { this->record(QStringLiteral("KeyDown"), keyCode); }
    void CheckAssistantData() override { this->record(QStringLiteral("CheckAssistantData")); }
    void Draw() override { this->record(QStringLiteral("Draw")); }
    void setPrintLogoImage(const QString &v) override { this->record(QStringLiteral("PrintLogoImage"), v); }
    void setDisplayLogoImage(const QString &v) override { this->record(QStringLiteral("DisplayLogoImage"), v); }
    void setBlnResetScrollBar(bool v) override { this->record(QStringLiteral("BlnResetScrollBar"), v); }
    void setShowSectionOutline(bool v) override { this->record(QStringLiteral("ShowSectionOutline"), v); }
    void setMaxEnabledSection(qint32 v) override { this->record(QStringLiteral("MaxEnabledSection"), v); }
    void setPreparedBy(const QString &v) override { this->record(QStringLiteral("PreparedBy"), v); }
    void setShowCircles(bool v) override { this->record(QStringLiteral("ShowCircles"), v); }
    void setShowHighlight(bool v) override { this->record(QStringLiteral("ShowHighlight"), v); }
    void setFractionPrice(bool v) override { this->record(QStringLiteral("FractionPrice"), v); }
    void setShowHeader(bool v) override { this->record(QStringLiteral("ShowHeader"), v); }
};

using FakeDOLMA = FakeWorksheet<IDOLMAView>;
using FakeDOLMB = FakeWorksheet<IDOLMBView>;

// Keeps the page state itself, so that moves can be followed without real pages.
class FakeMessageCenter : public QWidget, public IMessageCenter, public FakeRecorder
{
public:
    QWidget *widget() override { return this; }
    void setViewHost(IViewHost *h) override { host = h; }
    qint32 CurrentPage() override { return current; }
    void setCurrentPage(qint32 page) override
    {
        record(QStringLiteral("CurrentPage"), page);
        // Must come before current is overwritten. Going from page 3 to page 5 leaves previous at
        // 3 and current at 5.
        previous = current;
        current = page;
    }
    qint32 PreviousPage() override { return previous; }
    // Steps by one page; pages listed in skip are passed over.
    void MoveNext() override { setCurrentPage(current + 1); }
    void MovePrevious() override
    {
        // Steps back until a page outside skip is found: from page 5 with 4 and 3 in skip it lands
        // on 2. The pages passed over are not logged, because setCurrentPage runs once, at the
        // end.
        int page = current - 1;
        while (skip.contains(page))
            --page;
        setCurrentPage(page);
    }
    // A fixed offset, so the help number tells which page it was asked for: page 5 gives 18105.
    qint32 GetHelpIDFromPageID(qint32 page) override { return page + 18100; }
    FAKE_SET(HighPEGuideCalcMethod, qint32)
    void setObjCompanyData(const ZRDCompanyPtr &company) override
    {
        record(QStringLiteral("objCompanyData"));
        data = company;
    }
    // Refresh and Clear are logged and do nothing else; the page numbers and data stay as they
    // were.
    FAKE_CALL(Refresh)
    FAKE_CALL(Clear)

    IViewHost *host = nullptr;
    qint32 current = 0;
    qint32 previous = 0;
    QList<qint32> skip;
    ZRDCompanyPtr data;
};

// A main window on a context of its own, with the string table and the
// settings in a temporary folder. Message boxes are answered from answers
// (Cancel when it runs dry) and their texts kept in asked.
class MainWindowFixture
{
public:
    explicit MainWindowFixture(qint32 userMode = 1)
    {
        // Comes first because Qt allows no widget to be made before the application object.
        guiTestApp();
        ZRDRegistryLocation where;
        where.settingsFile = m_dir.filePath(QStringLiteral("Tessel.ini"));
        where.dataFolder = m_dir.filePath(QStringLiteral("data"));
        where.programFolder = m_dir.filePath(QStringLiteral("program"));
        {
            // The user mode has to be in the settings file before the context is built on the same
            // location.
            ZRDRegistry settings(where);
            settings.setUserMode(userMode);
        }
        mdlMarlow::Options options;
        options.registryLocation = where;
        ctx = std::make_unique<mdlMarlow>(options);
        // Main is not run here, so the fixture supplies the localizer itself, before the window is
        // built on the context.
        ctx->objLocalizer = std::make_shared<Localizer>();
        window = std::make_unique<frmMarlow>(*ctx);
        // The function holds this, so the fixture must stay at the address where it was built.
        window->setMessageBoxFunction([this](const QString &text, int, const QString &) {
            // Logged before an answer is looked up, so a box nobody queued an answer for still
            // shows in asked.
            asked << text;
            if (answers.empty())
                return 2; // Cancel
            // Answers are used in the order queued: with {7, 6} the first box gets 7, the second 6
            // and a third 2.
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
        // A fixed size gives the layout the same starting point in each test.
        window->resize(1000, 700);
    }

    // Installs a view made here and returns it.
    template <typename View>
    View *install()
    {
        // Made without a parent. The caller gets the pointer with its own type, so calls and props
        // can be read from it directly.
        auto *view = new View;
        window->installView(view);
        return view;
    }

    ZRDCompanyPtr openCompany(const QString &name = QStringLiteral("Acme"))
    {
        auto company = std::make_shared<ZRDCompany>();
        company->strName = name;
        // Sets the current company directly, without loading it or telling any view. The test
        // holds the same object and can go on changing it.
        ctx->objCurrentCompany = company;
        return company;
    }

    QTemporaryDir m_dir;
    // Members are destroyed in reverse order of declaration: the window goes before the context it
    // was built on, and the temporary folder after both. Keep this order.
    std::unique_ptr<mdlMarlow> ctx;
    std::unique_ptr<frmMarlow> window;
    std::deque<int> answers;
    QStringList asked;
};
