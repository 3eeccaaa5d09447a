// Building the pop-up menu and running its commands.

#include "GraphController.h"

#include "Localizer.h"

// Flattens the menu to its codes: a command gives its own code, a submenu gives those of its items
// and nothing for its heading. Separators are ordinary entries, so they show up as 1.
QVector<int> menuCodes(const GraphMenu &menu)
{
    QVector<int> codes;
    for (const GraphMenuEntry &e : menu) {
        if (!e.isSubmenu()) {
            codes << e.item.code;
            continue;
        }
        for (const GraphMenuItem &i : e.items)
            codes << i.code;
    }
    return codes;
}

namespace {

// Collects the nine blocks and joins them in their fixed order.
class MenuBuilder
{
public:
    // The enumerators index m_blocks and result() walks that array from 0, so their order is the
    // order in the menu. BlockCount sizes the array and has to stay last.
    enum Block { Top, Sub1, Sub2, Sub3, Middle, Sub4, Sub5, Sub6, Bottom, BlockCount };

    explicit MenuBuilder(const Localizer *strings) : m_strings(strings) {}

    QString text(int id) const { return m_strings ? m_strings->LoadString(id) : QString(); }

    // An item whose text is missing is left out.
    void add(Block b, const QString &caption, int code, bool checked = false, bool enabled = true)
    {
        if (caption.isEmpty())
            return;
        m_blocks[b].append(GraphMenuEntry{GraphMenuItem{caption, code, checked, enabled}, {}, {}});
    }
    void addText(Block b, int id, int code, bool checked = false, bool enabled = true)
    {
        add(b, text(id), code, checked, enabled);
    }
    void separator(Block b) { add(b, QStringLiteral("-"), 1); }
    // Opens a submenu in block b; later subItem calls fill it.
    bool submenu(Block b, const QString &heading)
    {
        // An entry with an empty heading would fail isSubmenu() and pass for a command with code
        // 1, so none is added; false tells the caller to skip the items.
        if (heading.isEmpty())
            return false;
        GraphMenuEntry e;
        e.submenu = heading;
        m_blocks[b].append(e);
        return true;
    }
    void subItem(Block b, const QString &caption, int code, bool checked = false)
    {
        // Items go to the newest entry of the block, so submenu() has to come first, with nothing
        // else added to that block in between. Without an open submenu there the item is dropped
        // silently.
        if (caption.isEmpty() || m_blocks[b].isEmpty() || !m_blocks[b].last().isSubmenu())
            return;
        m_blocks[b].last().items.append(GraphMenuItem{caption, code, checked, true});
    }
    void subText(Block b, int id, int code, bool checked = false) { subItem(b, text(id), code, checked); }

    // Callers may fill the blocks in whatever order suits them: a Bottom item added before a
    // Middle one still comes after it, and an empty block leaves no trace.
    GraphMenu result() const
    {
        GraphMenu menu;
        for (const auto &block : m_blocks)
            menu += block;
        return menu;
    }

private:
    const Localizer *m_strings;
    QVector<GraphMenuEntry> m_blocks[BlockCount];
};

} // namespace

GraphMenu GraphController::BuildGraphMenu(bool assistantOn) const
{
    using B = MenuBuilder;
    MenuBuilder m(strings);
    const GraphData &d = data;
    const int code = const_cast<GraphModule &>(module).currentObject().intObject;
    const bool um1 = d.enumUserMode == 1, um0 = d.enumUserMode == 0;

    // The method caption that checks the method items: the clicked
    // projection's own, else the one both projections share.
    QString method;
    if (code == 14)
        method = screen.eps.methodCaption.caption;
    else if (code == 5)
        method = screen.sales.methodCaption.caption;
    else if (screen.eps.methodCaption.caption.compare(screen.sales.methodCaption.caption, Qt::CaseInsensitive) == 0)
        method = screen.eps.methodCaption.caption;
    // If the two projections carry different captions, say (Mid Point) and (Lst Square), method
    // stays empty over objects other than 5 and 14. Both flags are then false and neither method
    // is checked.
    const bool midPoint = method.compare(QLatin1String("(Mid Point)"), Qt::CaseInsensitive) == 0;
    const bool lstSquare = method.compare(QLatin1String("(Lst Square)"), Qt::CaseInsensitive) == 0;

    m.add(B::Top, QStringLiteral("Show Header"), 12, d.blnShowHeader);
    m.separator(B::Top);

    // With all false, the trend and projection items appear just while the series is plotted; the
    // branches for a single series pass true and offer them regardless. The EPS submenu below
    // follows the same rule.
    auto salesSubmenu = [&](bool all) {
        if (!m.submenu(B::Sub1, m.text(359)))
            return;
        m.subText(B::Sub1, 356, 19, d.blnPlotRevenue);
        if (all || d.blnPlotRevenue) {
            m.subText(B::Sub1, 357, 20, d.blnTrendRev);
            m.subText(B::Sub1, 358, 21, d.blnProjRev);
        }
    };
    auto epsSubmenu = [&](bool all) {
        if (!m.submenu(B::Sub2, m.text(355)))
            return;
        m.subText(B::Sub2, 356, 16, d.blnPlotEPS);
        if (all || d.blnPlotEPS) {
            m.subText(B::Sub2, 357, 17, d.blnTrendEPS);
            m.subText(B::Sub2, 358, 18, d.blnProjEPS);
        }
        if (um1)
            m.subText(B::Sub2, 354, 15);
    };
    auto priceSubmenu = [&] {
        if (!m.submenu(B::Sub3, m.text(360)))
            return;
        m.subText(B::Sub3, 361, 22, d.blnPlotPrice);
        if (um1)
            m.subText(B::Sub3, 338, 13, d.blnFraction);
    };
    auto recentQuarterItems = [&](B::Block itemBlock) {
        // Platform 0 gets one toggle in the block the caller names; platform 1 gets a submenu in
        // Sub4, whatever the caller named; another value adds nothing.
        if (d.enumPlatform == 0) {
            m.addText(itemBlock, 335, 11, d.blnShowRecentQFig);
        } else if (d.enumPlatform == 1 && m.submenu(B::Sub4, m.text(335))) {
            // Exactly one of the three is checked: 23 with the figures off, otherwise 24 or 25 by
            // blnRecentQExtra. With the figures off, a set extra flag is ignored.
            m.subText(B::Sub4, 362, 23, !d.blnShowRecentQFig);
            m.subText(B::Sub4, 363, 24, d.blnShowRecentQFig && !d.blnRecentQExtra);
            m.subText(B::Sub4, 364, 25, d.blnShowRecentQFig && d.blnRecentQExtra);
        }
    };
    auto methodSubmenu = [&] {
        // Codes 2 and 3 set the method for the whole graph, while 28 and 29, offered over objects
        // 5 and 14, refit one series.
        if (m.submenu(B::Sub5, m.text(339))) {
            m.subText(B::Sub5, 340, 2, midPoint);
            m.subText(B::Sub5, 341, 3, lstSquare);
        }
    };
    // Items 8 and 9 are offered only while the next factor keeps the
    // series on the paper.
    auto scaleItems = [&](const QVector<double> &values, float factor) {
        // These are the sngNewFactor calls RescaleSeries makes, false for command 8 and true for
        // 9, so the two places have to change together. Item 10 goes back to the default factor
        // and needs no test.
        const zrdCompute &c = module.compute();
        m.addText(B::Middle, 342, 8, false, !GraphModule::IsSeriesOffScale(values, c.sngNewFactor(factor, false)));
        m.addText(B::Middle, 343, 9, false, !GraphModule::IsSeriesOffScale(values, c.sngNewFactor(factor, true)));
        m.addText(B::Middle, 344, 10);
    };

    if (code == 0) {
        salesSubmenu(false);
        epsSubmenu(false);
        priceSubmenu();
        if (um1)
            m.addText(B::Middle, 337, 7, d.blnPlotPreTax);
        // Command 30 uses the same test to choose between setting and clearing the four flags, so
        // with three of them set the item is unchecked and picking it asks for all four.
        m.addText(B::Middle, 367, 30, d.blnProjEPS && d.blnProjRev && d.blnTrendEPS && d.blnTrendRev);
        m.separator(B::Middle);
        recentQuarterItems(B::Middle);
        if (um1) {
            methodSubmenu();
            m.addText(B::Bottom, 336, 6, d.blnShowZone);
        }
    } else if (code == 1 || code == 2 || code == 9) {
        salesSubmenu(true);
        m.separator(B::Middle);
        scaleItems(d.vntRevenue, d.sngRevenueFactor);
    } else if (code == 10 || code == 11 || code == 18) {
        epsSubmenu(true);
        m.separator(B::Middle);
        scaleItems(d.vntEPS, d.sngEPSFactor);
    } else if (code >= 19 && code <= 21) {
        if (um1) {
            m.addText(B::Middle, 337, 7, d.blnPlotPreTax);
            m.separator(B::Middle);
        }
        scaleItems(d.vntPreTax, d.sngPreTaxFactor);
    } else if (code == 24) {
        priceSubmenu();
        m.separator(B::Middle);
        scaleItems(d.vntHighPrice, d.sngHighPriceFactor);
    } else if (code == 25) {
        if (um1) {
            if (m.submenu(B::Sub6, m.text(345))) {
                m.subItem(B::Sub6, QStringLiteral("33/33/33"), 4, d.enumZoneOption == 0);
                m.subItem(B::Sub6, QStringLiteral("25/50/25"), 5, d.enumZoneOption == 1);
            }
            m.addText(B::Bottom, 336, 6, d.blnShowZone);
        }
    } else if (code == 28) {
        recentQuarterItems(B::Top);
    } else if (code == 4 || code == 5 || code == 6 || code == 7 || code == 13 || code == 14 || code == 15
               || code == 16) {
        const bool estimate = code == 5 || code == 14;
        GraphModule &mod = const_cast<GraphModule &>(module);
        if (estimate)
            m.addText(B::Middle, 365, 26);
        if (code == 4 || code == 7 || code == 13 || code == 16) {
            const Series s = (code == 4 || code == 7) ? Series::Sales : Series::EPS;
            // If both tests hold, the annual base wins: quarterly becomes false, so the two items
            // are not checked together.
            const bool annual = mod.IsProjectionBase(s, true);
            const bool quarterly = mod.IsProjectionBase(s, false) && !annual;
            m.submenu(B::Sub4, s == Series::Sales ? QStringLiteral("Projected revenue uses")
                                                  : QStringLiteral("Projected EPS uses"));
            m.subItem(B::Sub4, QStringLiteral("Latest annual figures"), s == Series::Sales ? 34 : 32, annual);
            m.subItem(B::Sub4, QStringLiteral("Latest quarterly figures"), s == Series::Sales ? 35 : 33, quarterly);
        }
        // Text 366 is the single command 27 in user mode 0 but the heading of a submenu with 29
        // and 28 in mode 1. In mode 1 the other objects of this branch get the whole-graph methods
        // instead.
        if (um0 && estimate)
            m.addText(B::Middle, 366, 27);
        if (um1 && estimate) {
            if (m.submenu(B::Sub5, m.text(366))) {
                m.subText(B::Sub5, 340, 29, midPoint);
                m.subText(B::Sub5, 341, 28, lstSquare);
            }
        } else if (um1) {
            methodSubmenu();
        }
    }

    // Help and assistant appear even without a text, as the menu caches them.
    m.separator(B::Bottom);
    auto always = [&](int id, int itemCode) {
        const QString caption = m.text(id);
        return GraphMenuEntry{GraphMenuItem{caption, itemCode, false, true}, {}, {}};
    };
    // The blocks are joined first and these entries appended directly, because add() would drop
    // one without a caption. Help, code 0, therefore closes the menu.
    GraphMenu menu = m.result();
    if (assistantOn)
        menu.append(always(353, 14));
    menu.append(always(346, 0));
    return menu;
}

void GraphController::redrawIfReady()
{
    if (!m_notDrawn && !m_busy && redraw)
        redraw();
}

void GraphController::DispatchMenuPick(int code)
{
    // Help has to be caught here: ExecuteMenuCommand would pass code 0 on to RescaleSeries, which
    // answers Nothing to it.
    if (code == 0) {
        if (showObjectHelp)
            showObjectHelp();
        return;
    }
    ExecuteMenuCommand(code);
}

void GraphController::ExecuteMenuCommand(int code)
{
    popupShown = false;
    // Taken once, before the command alters anything, with the same two conditions as
    // redrawIfReady. The refits of commands 2, 3 and 27 to 29 depend on it.
    const bool ready = !m_notDrawn && !m_busy;
    GraphData &d = data;
    const int object = module.currentObject().intObject;
    auto refit = [&](Series s) {
        module.FitDefaultTrendLine(s);
        module.ShowTrendLine(s);
        module.SetInitialProjections(s);
        module.ShowGrowthLabels(s);
    };
    switch (code) {
    case 2:
    case 3:
        // Code 2 gives method 0 and code 3 gives method 1. The choice also becomes the default and
        // is recorded even when the graph is not ready; just the refit and repaint are then left
        // out.
        d.enumMethod = code == 2 ? 0 : 1;
        d.enumDefaultMethod = d.enumMethod;
        setComputerProjection(true);
        if (ready) {
            module.FitDefaultTrendLine(Series::EPS);
            module.FitDefaultTrendLine(Series::Sales);
            module.ShowTrendLine(Series::Sales);
            module.ShowTrendLine(Series::EPS);
            module.SetInitialProjections(Series::EPS);
            module.SetInitialProjections(Series::Sales);
            module.ShowGrowthLabels(Series::EPS);
            module.ShowGrowthLabels(Series::Sales);
            if (repaint)
                repaint();
        }
        break;
    case 4:
    case 5:
        // Code 4 stands for option 0 and code 5 for option 1; picking the option already in force
        // causes no redraw.
        if (d.enumZoneOption != code - 4) {
            setZoneType(code - 4);
            redrawIfReady();
        }
        break;
    case 6: setShowZone(!d.blnShowZone); redrawIfReady(); break;
    case 7: setPlotPreTax(!d.blnPlotPreTax); redrawIfReady(); break;
    case 11: setRecentQFigures(!d.blnShowRecentQFig); break;
    case 12: setShowHeader(!d.blnShowHeader); break;
    case 14: {
        // The range test guards the index, as activeCircle is -1 when no circle is selected. The
        // callback then gets 100 plus the object code, 114 for object 14, to keep it apart from
        // circle numbers 0 to 8.
        const int active = module.activeCircle;
        const bool on = active >= 0 && module.circles[active].on;
        if (assistant)
            assistant(active >= 0 ? active : 100 + object, on, on ? module.circles[active].color : 0,
                      on ? module.circles[active].value : QString());
        break;
    }
    case 15:
        if (salesBasedEPS)
            salesBasedEPS();
        break;
    case 16: setPlotEPS(!d.blnPlotEPS); redrawIfReady(); break;
    case 17: setShowTrendEPS(!d.blnTrendEPS); break;
    case 18: setShowProjEPS(!d.blnProjEPS); break;
    case 19: setPlotRevenue(!d.blnPlotRevenue); redrawIfReady(); break;
    case 20: setShowTrendRev(!d.blnTrendRev); break;
    case 21: setShowProjRev(!d.blnProjRev); break;
    case 22: setPlotPrice(!d.blnPlotPrice); redrawIfReady(); break;
    case 23: setRecentQFigures(false); break;
    case 24:
    case 25:
        setRecentQFigures(true);
        if (d.blnRecentQExtra != (code == 25)) {
            setShowRecentQExtra(code == 25);
            if (repaint)
                repaint();
        }
        break;
    case 27:
    case 28:
    case 29: {
        // Codes 27 and 28 give method 1 and code 29 gives method 0, but just for the refit:
        // enumMethod is 2 afterwards, even when nothing was refitted. Unlike commands 2 and 3,
        // enumDefaultMethod is not touched.
        d.enumMethod = code == 29 ? 0 : 1;
        const bool refitted = ready && (object == 14 || object == 5);
        if (refitted)
            refit(object == 14 ? Series::EPS : Series::Sales);
        d.enumMethod = 2;
        // The series now stands apart from the graph's method, as after a
        // drag or a typed rate: a later draw keeps both series' lines
        // instead of refitting all four by whatever the method now says.
        if (refitted)
            setComputerProjection(false);
        if (repaint)
            repaint();
        break;
    }
    case 30: {
        // Read before the first setter runs, so the four calls get the same value. With one flag
        // off they receive true; with all four on they receive false.
        const bool all = d.blnTrendEPS && d.blnProjEPS && d.blnTrendRev && d.blnProjRev;
        setShowTrendEPS(!all);
        setShowProjEPS(!all);
        setShowTrendRev(!all);
        setShowProjRev(!all);
        redrawIfReady();
        break;
    }
    case 32:
    case 33:
        // Code 32 selects the annual base and 33 the quarterly one; the flag is stored first so
        // that it is already in place when the projection is rebased.
        d.blnEPSProjYData = code == 32;
        module.RebaseProjection(Series::EPS);
        if (redraw)
            redraw();
        break;
    case 34:
    case 35:
        d.blnREVProjYData = code == 34;
        module.RebaseProjection(Series::Sales);
        if (redraw)
            redraw();
        break;
    default:
        // Commands 8, 9, 10, 13 and 26 are handled through here. RescaleSeries answers Nothing to
        // a code it does not know, such as the separator's 1.
        switch (module.RescaleSeries(code)) {
        case RescaleOutcome::Redraw:
            if (redraw)
                redraw();
            break;
        case RescaleOutcome::OpenGrowthDialog:
            // The same as a click on the estimate: both series are kept.
            EditProjectedGrowth(object);
            break;
        case RescaleOutcome::Nothing:
            break;
        }
        break;
    }
}
