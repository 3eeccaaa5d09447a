#pragma once

// The graph control's own logic, without a widget: taking a company in and
// handing a copy back, the change test and dirty flag, the display switches
// and user mode, and the projection rates set from outside the plot. The
// widget ZRDGraph owns one and forwards its members to it; tests drive it
// directly.
//
// Events go out through the std::function members: propertyChanged with the
// property's name (the host stores it with its form), circleChange with the
// assistant item whose value changed, repaint when shown objects changed and
// redraw when a full draw is due.

#include "GraphData.h"
#include "GraphMenu.h"
#include "GraphModule.h"
#include "GraphScreen.h"

#include "ZRDCompany.h"

#include <functional>
#include <memory>
#include <optional>

class Localizer;

class GraphController
{
public:
    GraphController();

    GraphData data;
    GraphScreen screen;
    GraphModule module{data, screen};

    std::function<void(const QString &)> propertyChanged;
    std::function<void(int)> circleChange;
    std::function<void()> repaint;
    std::function<void()> redraw;

    // --- company in and out -------------------------------------------------
    // Loads the company: fills the state record from it and keeps the very
    // object (only its potential dilution is written into it).
    void setObjCompany(const ZRDCompanyPtr &company);
    // A new deep copy of the held company with the graph's work written in;
    // null when no company is held.
    ZRDCompanyPtr objCompany() const;
    const ZRDCompanyPtr &heldCompany() const { return m_company; }
    // True when what the graph shows differs from what the company stores
    // (options and graph judgement), or when the comparison cannot be made.
    bool IsGraphChanged(const ZRDCompany *company) const;
    bool blnDirty();
    void setBlnDirty(bool dirty);

    // --- state flags ----------------------------------------------------------
    // Holds the busy flag for its lifetime and then restores it: no caption
    // set meanwhile sends CircleChange.
    class BusyGuard
    {
    public:
        explicit BusyGuard(bool &flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
        ~BusyGuard() { m_flag = m_previous; }
        BusyGuard(const BusyGuard &) = delete;
        BusyGuard &operator=(const BusyGuard &) = delete;

    private:
        bool &m_flag;
        bool m_previous;
    };
    [[nodiscard]] BusyGuard busyWhile() { return BusyGuard(m_busy); }
    bool busy() const { return m_busy; }
    bool drawn() const { return !m_notDrawn; }
    // The first draw with a company has completed; CircleChange may go out.
    void markDrawn() { m_notDrawn = false; }

    // --- display switches -----------------------------------------------------
    void setPlotQuarter(bool v);
    void setPlotPrice(bool v);
    void setPlotPreTax(bool v);
    void setPlotEPS(bool v);
    void setPlotRevenue(bool v);
    void setShowTrendEPS(bool v);
    void setShowProjEPS(bool v);
    void setShowTrendRev(bool v);
    void setShowProjRev(bool v);
    void setShowCircles(bool v);
    void setShowZone(bool v);
    void setUserMode(qint32 mode);
    void setZoneType(qint32 zone);
    void setFractionPrice(bool v);
    void setPlatform(qint32 edition);
    void setShowRecentQExtra(bool v);
    void setRecentQFigures(bool v);
    void setShowHeader(bool v);
    void setShowHighlight(bool v);
    bool showHighlight() const { return m_showHighlight; }
    void setOptimizeScale(bool v);
    void setREVProjYData(qint32 v);
    void setEPSProjYData(qint32 v);
    void setComputerProjection(bool v);
    void setDataColor(qint32 color);
    void setForeColor(qint32 color);
    void setEnumDefaultMethod(qint32 method);
    void setShowMarkSection(bool v);
    bool showMarkSection() const { return m_showMarkSection; }

    // --- projection rates from outside the plot ------------------------------
    void setSngEPSProjGr(float g) { setProjectedRate(Series::EPS, g); }
    void setSngRevProjGr(float g) { setProjectedRate(Series::Sales, g); }
    // Applies a typed growth percentage ("12.5", "" for 0) or, with
    // blnReset, the default method's rate to the EPS (intObject 14) or sales
    // (5) projection. True when the projection changed, false when that rate
    // was already shown or the object is neither; no value (and nothing
    // changed) when the text is not a number.
    std::optional<bool> ChangeProjPercent(const QString &strNewValue, int intObject, bool blnReset);

    // --- growth-rate dialog -------------------------------------------------
    // What the dialog is opened with and what it gives back (result 1 OK,
    // 2 closed any other way; the reset flags as they stood at closing).
    struct GrowthDialogInput
    {
        QString epsText, epsResetText, salesText, salesResetText;
        int item = 0; // object code of the clicked estimate: 5 sales, else EPS
    };
    struct GrowthDialogOutcome
    {
        int result = 2;
        QString epsText, salesText;
        bool epsReset = false, revReset = false;
    };
    // Shows the dialog modally; the widget installs it, tests install a fake.
    std::function<GrowthDialogOutcome(const GrowthDialogInput &)> runGrowthDialog;
    // Opens the growth dialog for the clicked estimate (object code 5 or
    // 14) and applies what it gives back to both projections. Cancel leaves
    // the graph as it was. Whatever changed reaches the state record at the
    // precision typed, for both series, and CircleChange goes out for the
    // clicked estimate first. False when the graph is not ready or nothing
    // changed.
    bool EditProjectedGrowth(int clickedCode);

    // --- pop-up menu -------------------------------------------------------------
    // The menu for the current object (module.currentObject()). assistantOn:
    // the assistant circle of that object is on, which offers the assistant
    // item.
    GraphMenu BuildGraphMenu(bool assistantOn) const;
    // Runs a chosen command; code 0 (help) goes to showObjectHelp and keeps
    // the pop-up pending.
    void DispatchMenuPick(int code);
    bool popupShown = false;
    std::function<void()> showObjectHelp;
    std::function<void()> salesBasedEPS;
    std::function<void(int enumObject, bool alertOn, qint32 color, const QString &value)> assistant;
    const Localizer *strings = nullptr;

private:
    void ExecuteMenuCommand(int code);
    void redrawIfReady();
    bool applyTypedRate(Series series, const QString &typed);
    void setProjectedRate(Series series, float g);
    void applyLineVisibility(Series series, bool trend);
    void notify(const char *name);
    void onCaptionChanged(int circle);

    ZRDCompanyPtr m_company;
    bool m_dirty = false;
    bool m_busy = false;
    bool m_notDrawn = true;
    bool m_showHighlight = false;
    bool m_showMarkSection = false;
    // Line visibility a series remembers while it is not plotted.
    bool m_rememberProjEPS = false, m_rememberTrendEPS = false;
    bool m_rememberProjRev = false, m_rememberTrendRev = false;
};
