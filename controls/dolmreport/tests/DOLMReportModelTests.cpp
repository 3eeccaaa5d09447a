// The review rules, circle flags, right-click menu, assistant texts and
// refresh request of the summary report, without a window.

#include "DOLMReportFixture.h"
#include "DOLMReportModel.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dolmreport;

namespace {

// The code the rules give a row for a cell (0 for none).
int codeFor(const DOLMReportData &row, int cell)
{
    for (const AlertHit &hit : AlertRules(row, 0)) {
        if (hit.cell == cell)
            return hit.code;
    }
    return 0;
}

// A small text table for the model to ask. Text 100 uses <%1> twice to show that every occurrence
// is filled, and text 105 has a <%2> that must survive; ids without an entry, such as 51 and 60,
// give the caller's fallback.
QString tableText(int id, const QString &fallback)
{
    switch (id) {
    case 50: return QStringLiteral("What's This?");
    case 54: return QStringLiteral("Assistant");
    case 56: return QStringLiteral("Show Header");
    case 59: return QStringLiteral("Refresh");
    case 100: return QStringLiteral("EPS up <%1> against <%2> projected; again <%1>.");
    case 105: return QStringLiteral("Relative value <%1>, <%2> unused.");
    case 108: return QStringLiteral("Up/down <%1>, low price <%2>.");
    default: return fallback;
    }
}

struct MenuLine
{
    int code;
    bool checked;
};

// Joins the two groups in the order the cases expect: mnuItem first, then mnuItemBottom. Just the
// first intCount elements of a group are read.
QVector<MenuLine> menuLines(const mdlMenu::PopupMenu &menu)
{
    QVector<MenuLine> lines;
    for (const mdlMenu::MenuGroup *group : {&menu.mnuItem, &menu.mnuItemBottom}) {
        for (int i = 0; i < group->intCount; ++i)
            lines.append({group->elements[i].tag.toInt(), group->elements[i].checked});
    }
    return lines;
}

} // namespace

// Each case starts from an empty row and sets the fields of one rule, with values on or near its
// limits. A figure equal to the edge of the accepted range raises nothing, and a 0 in H1, R1, YZ1
// or YZ2 counts as missing rather than as a low figure.
TEST(DOLMReportAlerts, RuleBoundariesInSinglePrecision)
{
    struct Case
    {
        const char *name;
        std::function<void(DOLMReportData &)> setUp;
        int cell;
        int code;
    };
    // With 15 % projected, H1 has to reach 0.9 x 0.15 = 0.135: 0.10 is flagged, 0.14 is not.
    auto h = [](float h1) { return [h1](DOLMReportData &r) { r.sngColumnH3 = 0.15f; r.sngColumnH1 = h1; }; };
    // A margin of 0.10 a year earlier puts the limit at 0.8 x 0.10 = 0.08, so 0.079 is flagged and
    // 0.081 passes.
    auto l = [](float l1) { return [l1](DOLMReportData &r) { r.sngColumnL2 = 0.10f; r.sngColumnL1 = l1; }; };
    auto rv = [](float v) { return [v](DOLMReportData &r) { r.sngColumnR1 = v; }; };
    auto vw = [](float v) { return [v](DOLMReportData &r) { r.sngColumnVW2 = v; }; };
    // The up/down ratio has three bands of codes: 1.5 gives 108, 2 up to just under 3 gives 109,
    // and above 10 gives 112; 3 to 10 is the accepted range.
    auto ud = [](float v) { return [v](DOLMReportData &r) { r.sngColumnYZ1 = v; }; };
    // A return below 0.12 gives 113, losses included, and one above 0.2 gives 114.
    auto tr = [](float v) { return [v](DOLMReportData &r) { r.sngColumnYZ2 = v; }; };
    // The limits have to hold in single precision: 0.135f must compare equal to 0.9 x 0.15, and a
    // product worked in double could fall on the other side of it.
    const Case cases[] = {
        {"H1 below 0.9 x 0.15", h(0.10f), cloColumnH1, 100},
        {"H1 above it", h(0.14f), cloColumnH1, 0},
        {"H1 exactly 0.9 x 0.15 in single precision", h(0.135f), cloColumnH1, 0},
        {"H1 falling", h(-0.05f), cloColumnH1, 100},
        {"H1 of 0 is no data", h(0.0f), cloColumnH1, 0},
        {"no projected growth", [](DOLMReportData &r) { r.sngColumnH1 = 0.01f; r.sngColumnO1 = 0.01f; },
         cloColumnH1, 0},
        {"sales change", [](DOLMReportData &r) { r.sngColumnJ3 = 0.10f; r.sngColumnJ1 = 0.05f; }, cloColumnJ1, 101},
        {"margin 0.079 against 0.10", l(0.079f), cloColumnL1, 102},
        {"margin 0.081 against 0.10", l(0.081f), cloColumnL1, 0},
        {"margin exactly 0.8 x 0.10", l(0.08f), cloColumnL1, 0},
        {"profit change against sales growth",
         [](DOLMReportData &r) { r.sngColumnJ3 = 0.10f; r.sngColumnM1 = 0.05f; }, cloColumnM1, 103},
        {"trailing change", [](DOLMReportData &r) { r.sngColumnH3 = 0.15f; r.sngColumnO1 = 0.10f; }, cloColumnO1, 104},
        {"RV 79.9", rv(79.9f), cloColumnR1, 105},
        {"RV 80", rv(80), cloColumnR1, 0},
        {"RV 150", rv(150), cloColumnR1, 0},
        {"RV 150.1", rv(150.1f), cloColumnR1, 106},
        {"RV -20", rv(-20), cloColumnR1, 105},
        {"RV 0", rv(0), cloColumnR1, 0},
        {"lead P/E on growth 150", vw(150), cloColumnVW2, 0},
        {"lead P/E on growth 151", vw(151), cloColumnVW2, 107},
        {"lead P/E on growth negative", vw(-20), cloColumnVW2, 0},
        {"up/down 1.5", ud(1.5f), cloColumnYZ1, 108},
        {"up/down 2", ud(2), cloColumnYZ1, 109},
        {"up/down 2.99", ud(2.99f), cloColumnYZ1, 109},
        {"up/down 3", ud(3), cloColumnYZ1, 0},
        {"up/down 10", ud(10), cloColumnYZ1, 0},
        {"up/down 10.5", ud(10.5f), cloColumnYZ1, 112},
        {"up/down 0", ud(0), cloColumnYZ1, 0},
        {"return 0.11", tr(0.11f), cloColumnYZ2, 113},
        {"return 0.12", tr(0.12f), cloColumnYZ2, 0},
        {"return 0.2", tr(0.2f), cloColumnYZ2, 0},
        {"return 0.21", tr(0.21f), cloColumnYZ2, 114},
        {"return 0", tr(0), cloColumnYZ2, 0},
        {"return -0.05", tr(-0.05f), cloColumnYZ2, 113},
    };
    for (const Case &c : cases) {
        DOLMReportData row;
        c.setUp(row);
        EXPECT_EQ(codeFor(row, c.cell), c.code) << c.name;
    }
}

TEST(DOLMReportAlerts, PassFlagsEveryRowAndRepeatsTheSame)
{
    // One row that breaks nine rules at once: H1, J1, L1, M1, O1, R1, VW2, YZ1 and YZ2. M1 is
    // measured against the sales growth in J3 and O1 against the EPS growth in H3, so neither
    // needs a base of its own here.
    DOLMReportData bad;
    bad.sngColumnH3 = 0.15f, bad.sngColumnH1 = -0.1f;
    bad.sngColumnJ3 = 0.10f, bad.sngColumnJ1 = -0.1f;
    bad.sngColumnL2 = 0.10f, bad.sngColumnL1 = 0.05f;
    bad.sngColumnM1 = -0.1f, bad.sngColumnO1 = -0.1f;
    bad.sngColumnR1 = 50, bad.sngColumnVW2 = 200;
    bad.sngColumnYZ1 = 1, bad.sngColumnYZ2 = 0.05f;
    EXPECT_EQ(AlertRules(bad, 0).size(), 9);

    // 120 companies: rows past 99 carry codes and circles like the first.
    QVector<std::shared_ptr<ZRDCompany>> companies;
    for (int i = 0; i < 120; ++i) {
        auto c = reviewFixtureCompany(i + 1);
        // 15 over the trailing EPS of 1.85 is a P/E of 8.1, which is 41 % of the average of 20. At
        // the fixture's price of 40 it would be 108 % and raise nothing.
        c->sngCurPrice = 15; // the relative value falls below 80
        companies.append(c);
    }
    DOLMReportModel model;
    model.setCompanies(companies);
    model.CheckAssistantData();
    for (int row : {0, 99, 100, 119}) {
        EXPECT_EQ(model.alertCode(row, cloColumnR1), 105) << row;
        EXPECT_TRUE(model.IsDataCircled(cloColumnR1, row)) << row;
    }
    // Row 120 is one past the last, and 0 and 67 are ids outside the cells that carry a flag; such
    // a question is answered with false.
    EXPECT_FALSE(model.IsDataCircled(cloColumnR1, 120));
    EXPECT_FALSE(model.IsDataCircled(0, 0));
    EXPECT_FALSE(model.IsDataCircled(67, 0));

    model.CircleData(cloColumnC1, 5, true); // a host's own circle
    model.CheckAssistantData();
    EXPECT_FALSE(model.IsDataCircled(cloColumnC1, 5)); // each pass starts afresh
    EXPECT_EQ(model.alertCode(119, cloColumnR1), 105);

    // New companies empty the codes but leave the circles to the next pass.
    model.setCompanies({reviewFixtureCompany()});
    EXPECT_EQ(model.alertCode(0, cloColumnR1), 0);
    // Row 0 was circled by the pass over the old companies. Row 1 was too, but the table now has
    // one row, so it reads as not circled.
    EXPECT_TRUE(model.IsDataCircled(cloColumnR1, 0));
    EXPECT_FALSE(model.IsDataCircled(cloColumnR1, 1));
}

TEST(DOLMReportAlerts, GeneralCircleReachesEveryCellOfEveryRow)
{
    DOLMReportModel model;
    model.CircleData(cloGeneral, 0, true); // no rows yet: nothing to flag
    EXPECT_FALSE(model.IsDataCircled(1, 0));
    model.setCompanies({reviewFixtureCompany(1), reviewFixtureCompany(2), reviewFixtureCompany(3)});
    model.CircleData(cloGeneral, 0, true);
    int flagged = 0;
    // The sweep goes past the table, to cell 70 and to a fourth row: 3 rows of 66 cells make 198,
    // and a flag outside them would raise the count.
    for (int row = 0; row < 4; ++row)
        for (int cell = 0; cell <= 70; ++cell)
            flagged += model.IsDataCircled(cell, row);
    EXPECT_EQ(flagged, 3 * 66);
    model.CircleData(cloColumnR1, 100, true); // outside the table: nothing
    EXPECT_FALSE(model.IsDataCircled(cloColumnR1, 100));
}

TEST(DOLMReportCommands, MenuByModeAndCell)
{
    DOLMReportModel model;
    model.setCompanies({reviewFixtureCompany()});
    // Circled by hand, without a review pass: the circle alone brings the Assistant line, 54, into
    // the menu.
    model.CircleData(cloColumnR1, 0, true);
    struct Case
    {
        const char *name;
        int userMode;
        int cell;
        bool showHeader;
        qint32 shade;
        // The pairs are item code and check mark, top group first. User mode 1 adds header (56)
        // and shading (60) on top; 60 is checked with a shade of 0xE0E0E0 and not with 0xFFFFFF.
        QVector<std::pair<int, bool>> expected;
    } cases[] = {
        {"beginner on a circled cell", 0, cloColumnR1, true, 0xFFFFFF, {{59, false}, {51, false}, {54, false}, {50, false}}},
        {"experienced on a plain cell", 1, cloColumnQ1, true, 0xFFFFFF,
         {{56, true}, {60, false}, {59, false}, {51, false}, {50, false}}},
        {"experienced, header off, shading on", 1, cloGeneral, false, 0xE0E0E0,
         {{56, false}, {60, true}, {59, false}, {51, false}, {50, false}}},
    };
    for (const Case &c : cases) {
        mdlMenu::PopupMenu menu;
        model.SetPopUpMenu(menu, c.cell, 0, {c.userMode, c.showHeader, c.shade}, tableText);
        const QVector<MenuLine> lines = menuLines(menu);
        ASSERT_EQ(lines.size(), c.expected.size()) << c.name;
        for (int i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].code, c.expected[i].first) << c.name << " line " << i;
            EXPECT_EQ(lines[i].checked, c.expected[i].second) << c.name << " line " << i;
        }
    }
    mdlMenu::PopupMenu menu;
    model.SetPopUpMenu(menu, cloColumnR1, 0, {}, tableText);
    EXPECT_EQ(menu.mnuItemBottom.elements[1].caption, QStringLiteral("-")); // the separator line
    EXPECT_EQ(menu.mnuItemBottom.elements[2].caption, QStringLiteral("Assistant"));
}

TEST(DOLMReportCommands, AssistantTextsFillTheFigures)
{
    auto company = reviewFixtureCompany();
    DOLMReportModel model;
    model.setCompanies({company});
    model.CheckAssistantData();

    // H1 of -5 % against 15 %: both fill-ins, every occurrence.
    DOLMReportModel alerts;
    auto falling = reviewFixtureCompany();
    falling->sngEPSProjGrRate = 0.15f;
    falling->vntQEPS[1] = 0.38; // 0.38 against 0.40
    alerts.setCompanies({falling});
    alerts.CheckAssistantData();
    ASSERT_EQ(alerts.alertCode(0, cloColumnH1), 100);
    EXPECT_EQ(alerts.AssistantMessage(cloColumnH1, 0, tableText),
              QStringLiteral("EPS up -5.0% against 15.0% projected; again -5.0%."));

    // R1: only the first fill-in, as a whole number.
    auto cheap = reviewFixtureCompany();
    cheap->sngCurPrice = 15;
    alerts.setCompanies({cheap});
    alerts.CheckAssistantData();
    ASSERT_EQ(alerts.alertCode(0, cloColumnR1), 105);
    // About 41, from 15 / 1.85 / 20. The arg() call fills just the lowest marker, so the expected
    // text keeps its <%2>, as the message has to.
    const int rv = qRound(alerts.row(0)->sngColumnR1);
    EXPECT_EQ(alerts.AssistantMessage(cloColumnR1, 0, tableText),
              QStringLiteral("Relative value %1, <%2> unused.").arg(rv));

    // Y/Z: one decimal, and the selected low price with two decimals.
    auto flat = reviewFixtureCompany();
    flat->sngCurPrice = 60; // (80 - 60) / (60 - 30) = 0.67
    // The ratio is worked from the projected low of 30, so this price shows in the second fill-in
    // of the message without changing the first.
    flat->vntJAnalysis->sngSelLowPrice = 1234.5f;
    alerts.setCompanies({flat});
    alerts.CheckAssistantData();
    ASSERT_EQ(alerts.alertCode(0, cloColumnYZ1), 108);
    EXPECT_EQ(alerts.AssistantMessage(cloColumnYZ1, 0, tableText), QStringLiteral("Up/down 0.7, low price 1,234.50."));

    // A circled cell without a code asks the table with no id: the default.
    EXPECT_EQ(model.AssistantMessage(cloColumnC1, 0, tableText), QStringLiteral("Pelbo ID: "));
    EXPECT_EQ(model.AssistantMessage(cloColumnR1, 5, tableText), QString()); // no such row
}

TEST(DOLMReportCommands, RefreshAsksForTheCompaniesInRowOrder)
{
    DOLMReportModel model;
    EXPECT_TRUE(model.RefreshIds().isEmpty()); // nothing to refresh yet
    auto unsaved = reviewFixtureCompany(0);
    // The middle company has id 0. It keeps its place in the list rather than being dropped, and
    // the ids are not sorted, so each one still matches its row.
    model.setCompanies({reviewFixtureCompany(7), unsaved, reviewFixtureCompany(3)});
    EXPECT_EQ(model.RefreshIds(), (QVector<qint32>{7, 0, 3}));
}
