/*
 * Records what the guidance asks of its views, message center and host as text entries in call
 * order, and keeps the last value set under each name. Queries are answered from those kept
 * values, so a test can plant a number and then see what the guidance makes of it. The host finds
 * views by kind and switches which one is visible, while the message center passes page moves on
 * to a real model. The character keeps its own log and ends its requests either at once or when
 * the test calls for it, reporting this by signal.
 */
#pragma once

// Stand-ins for the guidance's tests: a command host whose views and
// message center record what they are asked, a message center that moves
// through the control's own page texts, and a character that completes
// its requests when told to and remembers what it was asked.

#include "CharacterPort.h"
#include "GuiTestApp.h"
#include "ICommandHost.h"
#include "MessageCenterModel.h"
#include "ViewInterfaces.h"
#include "ZRDCompany.h"

#include <QHash>
#include <QKeyEvent>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

// Made before the widgets of a fixture.
struct AppFirst
{
    // Members are built in the order they are declared, so a fixture that has this as its first
    // member runs guiTestApp() before any widget member. A QWidget can't be made without the
    // application object.
    AppFirst() { guiTestApp(); }
};

// Every member written (props) and every method called (calls, in order).
class Recorder
{
public:
    // Entries are added and never removed here, and repeats are kept, so a test can check order
    // and count. It may clear the list itself between two steps.
    QStringList calls;
    // Holds the latest value for a name. Tests may also write to it directly to prepare what a
    // getter will answer, which leaves no entry in calls.
    QHash<QString, QVariant> props;

    // With a value the entry reads "Name=value" and props is updated; without one it is the bare
    // name and props stays as it was. record("GotoSection", 3) adds "GotoSection=3" and stores 3.
    void record(const QString &name, const QVariant &value = QVariant())
    {
        if (value.isValid())
            props[name] = value;
        calls << (value.isValid() ? name + u'=' + value.toString() : name);
    }
    // Looks for the complete entry, not a part of it: after "GotoSection=3", asking for
    // "GotoSection" gives false.
    bool called(const QString &entry) const { return calls.contains(entry); }
    // A name that was never set gives 0, since an empty QVariant converts to that.
    float number(const char *name) const { return props.value(QString::fromLatin1(name)).toFloat(); }
};

// Defines a setter that records under the name without "set": setMaxEnabledSection(2) adds
// "MaxEnabledSection=2". Type may be a const reference; fromValue() then stores a copy of the
// value.
#define REC_SET(Name, Type) \
    void set##Name(Type value) override { record(QStringLiteral(#Name), QVariant::fromValue(value)); }
// Defines a method without arguments that records its name and does nothing else.
#define REC_CALL(Name) \
    void Name() override { record(QStringLiteral(#Name)); }

// The members every company view shares.
template <typename Interface>
class RecordingView : public QWidget, public Interface, public Recorder
{
public:
    // The view is its own widget, so the host can give it a parent and show or hide it like a real
    // one.
    QWidget *widget() override { return this; }
    void setViewHost(IViewHost *) override {}
    bool PrintReport(QPrinter &) override { return true; }
    // Never gives null. Without a company it returns a new empty one at each call and does not
    // keep it, so changes made to that object are not seen by the next caller.
    ZRDCompanyPtr objCompany() override { return company ? company : std::make_shared<ZRDCompany>(); }
    void setObjCompany(const ZRDCompanyPtr &c) override
    {
        company = c;
        // Recorded without the pointer: the entry tells that a company was set, and the company
        // member tells which.
        record(QStringLiteral("objCompany"));
    }
    // Setters with an empty body, here and in the views below, leave neither an entry nor a value,
    // so a test can't see that they were called.
    void setDataColor(qint32) override {}
    void setForeColor(qint32) override {}
    void setUserMode(qint32) override {}
    ZRDCompanyPtr company;
};

// The graph's plot switches can be read back after they are set, and its growth figures come from
// props, where a test puts them.
class RecordingGraph : public RecordingView<IGraphView>
{
public:
    void setStrPrintLogo(const QString &) override {}
    void setStrLogo(const QString &) override {}
    void setEnumDefaultMethod(qint32) override {}
    qint32 ZoneType() override { return 0; }
    void setZoneType(qint32) override {}
    // Reports no unsaved changes, whatever setBlnDirty() was given.
    bool blnDirty() override { return false; }
    void setBlnDirty(bool) override {}
    REC_CALL(Clear)
    REC_CALL(Draw)
    void setAutoRedraw(bool) override {}
    void setComputerProjection(bool) override {}
// A getter and setter pair over the same entry in props. PlotEPS() is false until setPlotEPS(true)
// runs, which also adds "PlotEPS=true" to the calls. The macro is needed in this class alone and
// is undefined after use.
#define REC_SWITCH(Name) \
    bool Name() override { return props.value(QStringLiteral(#Name)).toBool(); } \
    REC_SET(Name, bool)
    REC_SWITCH(PlotRevenue)
    REC_SWITCH(ShowTrendRev)
    REC_SWITCH(ShowProjRev)
    REC_SWITCH(PlotEPS)
    REC_SWITCH(ShowTrendEPS)
    REC_SWITCH(ShowProjEPS)
    REC_SWITCH(PlotPrice)
    REC_SWITCH(PlotQuarter)
    REC_SWITCH(RecentQFigures)
    REC_SWITCH(FractionPrice)
    REC_SWITCH(ShowZone)
#undef REC_SWITCH
    void setStrUserInitials(const QString &) override {}
    void setShowHeader(bool) override {}
    void setShowCircles(bool) override {}
    void setOptimizeScale(bool) override {}
    void setShowHighlight(bool) override {}
    void setPlotPreTax(bool) override {}
    // Planted by the test, for instance props["sngEPSHistGr"] = 12.5; the graph calculates
    // nothing.
    float sngEPSHistGr() override { return number("sngEPSHistGr"); }
    float sngRevHistGr() override { return number("sngRevHistGr"); }
    float sngEPSProjGr() override { return number("sngEPSProjGr"); }
    float sngRevProjGr() override { return number("sngRevProjGr"); }
    REC_SET(ShowMarkSection, bool)
    void ProjLineLoc(qint32 item, float &x, float &y) override
    {
        // Every item gets the same fixed place, so a test can work out where the character should
        // go. The item asked for is kept in the entry.
        record(QStringLiteral("ProjLineLoc"), item);
        x = 3000;
        y = 1500;
    }
    void CircleOn(qint32 item, qint32 colour, float width) override
    {
        // The numbers become part of the entry's name, so props is not touched. Item 2, colour 255
        // and width 1.5 give "CircleOn 2 255 1.5".
        record(QStringLiteral("CircleOn %1 %2 %3").arg(item).arg(colour).arg(width));
    }
    void CircleOff(qint32 item) override { record(QStringLiteral("CircleOff %1").arg(item)); }
    REC_CALL(DrawCircle)
};

// Like the graph, but its figures are results of the analysis that a test plants in props before
// the guidance reads them.
class RecordingAnalysis : public RecordingView<IAnalysisView>
{
public:
    void UserControl_KeyDown(qint32, qint32) override {}
    void setFontFactor(float) override {}
    qint32 ZoneType() override { return 0; }
    void setZoneType(qint32) override {}
    void setUseBookValue(bool) override {}
    void setUseTaxRate(bool) override {}
    bool blnDirty() override { return false; }
    void setBlnDirty(bool) override {}
    // Fixed at 0 and not tied to setUserMode(), which is ignored.
    qint32 UserMode() override { return 0; }
    void setFractionPrice(bool) override {}
    void setShowCircles(bool) override {}
    void setShowHighlight(bool) override {}
    void setPart3Extras(bool) override {}
    void setBlnSimpleLowPrice(bool) override {}
    REC_CALL(Clear)
    REC_CALL(Draw)
    REC_CALL(Refresh)
    REC_CALL(DrawCircle)
    REC_SET(MarkSection, qint32)
    float sngRV() override { return number("sngRV"); }
    float sngPriceApp() override { return number("sngPriceApp"); }
    // The width is left out of the entry, unlike in the graph's: item 2 with colour 255 gives
    // "CircleOn 2 255".
    void CircleOn(qint32 item, qint32 colour, float) override { record(QStringLiteral("CircleOn %1 %2").arg(item).arg(colour)); }
    void CircleOff(qint32 item) override { record(QStringLiteral("CircleOff %1").arg(item)); }
    void ObjectLocation(qint32 item, float &x, float &y) override
    {
        // A fixed place that differs from the graph's 3000 and 1500, so a test can tell which of
        // the two views was asked.
        record(QStringLiteral("ObjectLocation"), item);
        x = 4000;
        y = 2000;
    }
    float sngSelHighPE() override { return number("sngSelHighPE"); }
    float sngSelHighPrice() override { return number("sngSelHighPrice"); }
    float sngSelLowPrice() override { return number("sngSelLowPrice"); }
    float sngDivYield() override { return number("sngDivYield"); }
    float sngAvgPayout() override { return number("sngAvgPayout"); }
    float sngUpDownRatio() override { return number("sngUpDownRatio"); }
    float sngTotalReturn() override { return number("sngTotalReturn"); }
    REC_SET(StrTrendPTI, const QString &)
    REC_SET(StrTrendROE, const QString &)
};

// Has no figures to answer with; what counts here is the marked section and the circles.
class RecordingCheckList : public RecordingView<ICheckListView>, public IAlertCircleView
{
public:
    void UserControl_KeyDown(qint32, qint32) override {}
    void setFontFactor(float) override {}
    void setStrPrintLogo(const QString &) override {}
    void setStrLogo(const QString &) override {}
    bool blnDirty() override { return false; }
    void setBlnDirty(bool) override {}
    REC_CALL(Clear)
    REC_CALL(Refresh)
    REC_SET(MarkSection, qint32)
    void setStrUserInitials(const QString &) override {}
    void setShowCircles(bool) override {}
    void setFractionPrice(bool) override {}
    void setShowHighLight(bool) override {}
    void setShowHeader(bool) override {}
    void CircleOn(qint32 item, qint32 colour, float) override { record(QStringLiteral("CircleOn %1 %2").arg(item).arg(colour)); }
    // Only the request is noted. No check is made that the item was circled before.
    void CircleOff(qint32 item) override { record(QStringLiteral("CircleOff %1").arg(item)); }
};

// Worksheet A with the guide's sheet members; it remembers the keys it got.
class RecordingWorksheetA : public RecordingView<IDOLMAView>, public IGuidedSheet
{
public:
    // Ignored on purpose of the key check: what is recorded are real key events, in
    // keyPressEvent() below.
    void UserControl_KeyDown(qint32, qint32) override {}
    REC_CALL(CheckAssistantData)
    REC_CALL(Draw)
    void setFractionPrice(bool) override {}
    void setShowHeader(bool) override {}
    void setPrintLogoImage(const QString &) override {}
    void setDisplayLogoImage(const QString &) override {}
    void setBlnResetScrollBar(bool) override {}
    REC_SET(ShowSectionOutline, bool)
    REC_SET(MaxEnabledSection, qint32)
    void setPreparedBy(const QString &) override {}
    void setShowCircles(bool) override {}
    void setShowHighlight(bool) override {}
    // The section goes in as a value, so the latest one can also be read from props.
    void GotoSection(qint32 section) override { record(QStringLiteral("GotoSection"), section); }
    REC_SET(HighlightSection, qint32)

protected:
    // Only the End key leaves an entry. The base class is not called, and a key event counts as
    // accepted unless ignored, so other keys stop here too and do not travel on to the parent
    // widget.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_End)
            record(QStringLiteral("key End"));
    }
};

// The portfolio guide graph with the guide's sheet members and its plots.
class RecordingFYNGraph : public RecordingView<IFYNGraphView>, public IGuidedSheet, public IPlotChoiceView
{
public:
    bool IsDirty() override { return false; }
    void setIsDirty(bool) override {}
    void setHighPEGuideCalcMethod(qint32) override {}
    // Keeps the value in a typed member as well as in the record, so DisplayPlot() gives back what
    // was set last. A test that writes displayPlot directly changes the answer without adding an
    // entry.
    void setDisplayPlot(qint32 plots) override
    {
        displayPlot = plots;
        record(QStringLiteral("DisplayPlot"), plots);
    }
    // Starts at 0 until a plot choice is made.
    qint32 DisplayPlot() override { return displayPlot; }
    void setPlotZoneStyle(qint32) override {}
    REC_CALL(CheckAssistantData)
    REC_CALL(Draw)
    void setFractionPrice(bool) override {}
    void setPrintLogoImage(const QString &) override {}
    void setDisplayLogoImage(const QString &) override {}
    void setBlnResetScrollBar(bool) override {}
    REC_SET(ShowSectionOutline, bool)
    REC_SET(MaxEnabledSection, qint32)
    void setPreparedBy(const QString &) override {}
    void setShowCircles(bool) override {}
    void setShowHighlight(bool) override {}
    void GotoSection(qint32 section) override { record(QStringLiteral("GotoSection"), section); }
    REC_SET(HighlightSection, qint32)
    qint32 displayPlot = 0;
};

// The message center over the control's own page texts, without drawing.
class ModelMessageCenter : public QWidget, public IMessageCenter, public Recorder
{
public:
    // Paging and help numbers come from the real model; what this class adds is the record of
    // pages and companies set from outside.
    QWidget *widget() override { return this; }
    void setViewHost(IViewHost *) override {}
    qint32 CurrentPage() override { return model.CurrentPage(); }
    // The entry holds the page that was asked for, and CurrentPage() gives what the model made of
    // it.
    void setCurrentPage(qint32 page) override
    {
        model.setCurrentPage(page);
        record(QStringLiteral("page"), page);
    }
    qint32 PreviousPage() override { return model.PreviousPage(); }
    // Moving on or back leaves no entry. A test follows these steps through CurrentPage().
    void MoveNext() override { model.MoveNext(); }
    void MovePrevious() override { model.MovePrevious(); }
    qint32 GetHelpIDFromPageID(qint32 page) override { return MessageCenterModel::GetHelpIDFromPageID(page); }
    void setHighPEGuideCalcMethod(qint32) override {}
    void setObjCompanyData(const ZRDCompanyPtr &company) override
    {
        // Binds the company to the model's fields, so page texts can draw on its data; Clear()
        // undoes this by binding null.
        model.fields().BindCompany(company);
        record(QStringLiteral("objCompanyData"));
    }
    void Refresh() override {}
    void Clear() override { model.fields().BindCompany(nullptr); }
    // Public, so that a test can look at the model or prepare it without going through the
    // interface.
    MessageCenterModel model;
};

// A command host with the views it was given and a recorded view switch.
class FakeHost : public ICommandHost, public Recorder
{
public:
    // Gives the window a fixed size, so that positions worked out from it are the same on each
    // run. The window is not shown here.
    FakeHost() { window.resize(1200, 800); }

    QWidget *ownerWindow() override { return &window; }
    // Handlers are dropped, not stored, which is why hasCommand() answers false even after one was
    // set.
    void setCommandHandler(const QString &, std::function<void()>) override {}
    bool hasCommand(const QString &) const override { return false; }
    void setListBarHandler(const QString &, std::function<void()>) override {}
    // Returned by reference, so a test can fill in the services the guidance will use before it
    // starts.
    Services &services() override { return m_services; }
    QAction *menuItem(const QString &) const override { return nullptr; }
    void UpdateMenus() override {}
    void UpdateListBar(ViewTypeConstants) override {}
    // Gives null for a kind that was never added, so a missing view can be tested as well.
    IHostedView *hostedView(ViewTypeConstants kind) const override
    {
        const auto it = views.find(toInt(kind));
        return it == views.end() ? nullptr : it->second;
    }
    IMessageCenter *messageCenter() const override { return center; }
    void ShowView(ViewTypeConstants kind, bool startPage) override
    {
        // Both arguments go into the entry as numbers: kind 2 with the start page is recorded as
        // "ShowView 2 1".
        record(QStringLiteral("ShowView %1 %2").arg(toInt(kind)).arg(startPage));
        // Shows the view of this kind and hides the others. If the kind was never added, all of
        // them end up hidden.
        for (auto &[k, view] : views)
            view->widget()->setVisible(k == toInt(kind));
        // The start page service is called after the views were switched, and only if the test has
        // set it.
        if (startPage && m_services.showStartPage)
            m_services.showStartPage(kind, 0, company);
    }
    // Hands back the view as it is; the second argument makes no difference and nothing is
    // recorded.
    IHostedView *SyncView(ViewTypeConstants kind, bool) override { return hostedView(kind); }
    void LayoutActiveView(ViewTypeConstants) override {}
    void SetUserLevel(qint32) override {}
    void PromptNoCompany() override { record(QStringLiteral("PromptNoCompany")); }
    void updateModifiedMarker() override {}

    // Places a view (the host does not own it), hidden.
    void add(ViewTypeConstants kind, IHostedView *view)
    {
        // Adding a second view of the same kind replaces the first in the map, though the first
        // stays a child of the window.
        views[toInt(kind)] = view;
        // As the Qt parent, the window deletes children that still exist when it is destroyed. A
        // view held as a fixture member or local variable therefore has to go first, for instance
        // by being declared after the host.
        view->widget()->setParent(&window);
        // A child hidden explicitly stays hidden when its parent is shown, so a view appears only
        // once it is asked for.
        view->widget()->hide();
    }

    QWidget window;
    std::map<qint32, IHostedView *> views;
    // Null until a test sets it, and not owned by the host.
    IMessageCenter *center = nullptr;
    ZRDCompanyPtr company;

private:
    Services m_services;
};

// A character whose requests end when the test says so (or at once).
class FakeCharacter : public CharacterPort
{
public:
    // Set to false before load() to play a character whose bundle can't be read.
    bool loadResult = true;
    bool loaded = false;
    bool visible = false;
    // Decides when a request ends: true ends it inside the call that makes it, false keeps it in
    // open until completeAll() or stop().
    bool completeAtOnce = true;
    QRect box{QPoint(0, 0), QSize(96, 120)};
    QSize screen{1024, 768};
    QStringList log;
    // Requests still in progress, shared with the callers that hold them, so a status set here is
    // seen there.
    std::vector<CharacterRequestPtr> open;
    bool replayEnabled = false;
    int menus = 0;
    QRect balloonClearOf; // in the area's pixels

    bool load(const QString &bundle) override
    {
        log << QStringLiteral("load ") + bundle;
        // Takes over the result even when it is false, so a failed load after a good one leaves
        // the character unloaded.
        loaded = loadResult;
        return loaded;
    }
    bool isLoaded() const override { return loaded; }
    void show() override
    {
        log << QStringLiteral("show");
        visible = true;
    }
    void hide() override
    {
        log << QStringLiteral("hide");
        // The call is logged in any case, but the signal is sent just when the character was
        // visible, so hiding twice reports it once.
        if (!visible)
            return;
        visible = false;
        emit hidden();
    }
    void stop() override
    {
        log << QStringLiteral("stop");
        // Ends the open requests as interrupted and forgets them, so a later completeAll() can't
        // turn them into completed ones. No requestComplete signal is sent.
        for (const CharacterRequestPtr &r : open)
            r->setStatus(CharacterRequest::Interrupted);
        open.clear();
    }
    bool isVisible() const override { return visible; }
    QRect geometry() const override { return box; }
    QSize area() const override { return screen; }
    CharacterRequestPtr play(const QString &animation) override { return request(QStringLiteral("play ") + animation); }
    CharacterRequestPtr speak(const QString &text) override { return request(QStringLiteral("speak ") + text); }
    CharacterRequestPtr moveTo(const QPoint &p) override
    {
        // With completeAtOnce the request comes back complete and the box moves right away.
        // Otherwise the place waits in pendingMove, where a later move replaces it, and geometry()
        // keeps the old position until completeAll().
        CharacterRequestPtr r = request(QStringLiteral("move %1 %2").arg(p.x()).arg(p.y()));
        if (r->status() == CharacterRequest::Complete)
            box.moveTopLeft(p);
        else
            pendingMove = p;
        return r;
    }
    void showMenu(const QPoint &) override { ++menus; }
    void setReplayEnabled(bool enabled) override { replayEnabled = enabled; }
    void setBalloonClearOf(const QRect &b) override { balloonClearOf = b; }
    void activate() override { log << QStringLiteral("activate"); }

    // Ends the open requests, as the character would when they are done.
    void completeAll()
    {
        // All statuses are set before the signal goes out, so a slot that looks at several
        // requests finds them finished together.
        for (const CharacterRequestPtr &r : open)
            r->setStatus(CharacterRequest::Complete);
        // Emptied before the signal, because a slot may make new requests at once. Those are kept
        // in open for the next call.
        open.clear();
        box.moveTopLeft(pendingMove);
        emit requestComplete();
    }
    // The entries keep their "speak " prefix, so a test compares with "speak Hello", not "Hello".
    QStringList spoken() const { return log.filter(QStringLiteral("speak ")); }

private:
    CharacterRequestPtr request(const QString &what)
    {
        log << what;
        // Requests start in progress, so this character has no waiting line: several can be open
        // side by side.
        auto r = std::make_shared<CharacterRequest>(CharacterRequest::InProgress);
        if (completeAtOnce) {
            r->setStatus(CharacterRequest::Complete);
            // Queued, so the signal comes after the caller has the returned request in hand and
            // needs a running event loop to arrive. With this as the context object, the call is
            // dropped if the character is destroyed first.
            QMetaObject::invokeMethod(this, [this] { emit requestComplete(); }, Qt::QueuedConnection);
        } else {
            open.push_back(r);
        }
        return r;
    }
    QPoint pendingMove;
};
