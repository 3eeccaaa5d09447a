// The pop-up menu for the current item and the commands that change the
// report's answers.

#include "ReportTestSupport.h"
#include "StockReportModel.h"

#include "MenuGroups.h"
#include "ZRDClock.h"
#include "ZRDCompany.h"
#include "ZRDJReport.h"

#include <gtest/gtest.h>

// Drives the report model directly, without the control around it. A test points the model's
// current object at an item code, then builds that item's menu, calls EditItemAt as a click would,
// or hands DoMenuCommand a caption and a code. The section that comes back is the one to redraw,
// with csSectionInvalid when there is nothing to draw. Dialog answers are queued in the scripted
// prompter before the call that will ask for them. The checks then look at the item, the dirty
// flag and often the company's record, because a redraw and a real change are separate results.
struct ReportFixture : ::testing::Test
{
    TestStrings strings;
    ScriptedPrompter prompter;
    // The model is given pointers to the string table and the prompter declared above it. Members
    // are destroyed in reverse order, so declaring it after them means it goes first and never
    // outlives what it points to.
    ZRDStockReportModel model;
    ZRDCompanyPtr company = std::make_shared<ZRDCompany>();

    void SetUp() override
    {
        // The clock is fixed outside the fixture object, so TearDown has to reset it or the date
        // would carry over into later tests. DateEditor relies on this day as "today".
        ZRDClock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
        model.setLocalizer(strings.get());
        model.setPrompter(&prompter);
        model.setObjCompany(company);
    }
    void TearDown() override { ZRDClock::reset(); }

    // Makes an item the current one. The read-only flag is written on every call, so a plain
    // at(code) also lifts a flag left by an earlier at(code, true).
    void at(int code, bool readOnly = false)
    {
        model.GetReportObject().enumObject = StockReportObjectType(code);
        model.GetReportObject().blnReadOnly = readOnly;
    }
    // Plants a value without going through an editor: the items are taken out as a whole, one is
    // changed and all are put back. This does not mark the report changed, and the tests that
    // check IsDirty afterwards depend on that.
    void set(int code, const QVariant &value)
    {
        StockReport::ReportItemArray items = model.ReportItems();
        items[code] = value;
        model.setReportItems(items);
    }
    QVariant item(int code) const { return model.ReportItems()[code]; }
};

namespace {

// The visible entries of a group as "caption/code" texts (a check mark adds
// "*", a greyed entry "~").
QStringList entries(const mdlMenu::MenuGroup &group)
{
    QStringList out;
    // The group's own count bounds the loop, not the size of its element array, so elements past
    // intCount are never looked at.
    for (int i = 0; i < group.intCount; ++i) {
        const mdlMenu::MenuElement &e = group.elements[i];
        if (e.visible)
            out << e.caption + u'/' + e.tag + (e.checked ? QStringLiteral("*") : QString()) +
                       (e.enabled ? QString() : QStringLiteral("~"));
    }
    return out;
}

} // namespace

TEST_F(ReportFixture, MenuForTheCurrentItem)
{
    // Every answer entry carries the item's own code, so 1a offers A, B and C all tagged 101 and
    // only the caption tells them apart. User mode 1 adds the fractions entry and a separator
    // (code 1001) on top. With the section off only the What's This entry is left at the bottom,
    // without a separator.
    struct Case { int code; int mode; bool sectionOn; QStringList top; QStringList sub; QStringList bottom; };
    const QString wt = QStringLiteral("What's This?/");
    const Case cases[] = {
        {clostrKDR1a, 0, true, {}, {"A/101", "B/101", "C/101"},
         {"Clear/101", "Type/101", "-/1001", wt + "101"}},
        {clostrKDR1a, 1, true, {"Fractions/1003", "-/1001"}, {"A/101", "B/101", "C/101"},
         {"Clear/101", "Type/101", "-/1001", wt + "101"}},
        {clostrKDR1a, 0, false, {}, {}, {wt + "101"}},
        {clogapKDR0e2, 0, true, {}, {}, {"Clear row/12", "-/1001", wt + "12"}},
        {clostrKDR0a, 0, true, {}, {}, {"Explain 0a/1", "-/1001", wt + "1"}},
        {clostrKDR8c, 0, true, {}, {}, {"Enter 8c/803", "-/1001", wt + "803"}},
        {clostrKDR8g, 0, true, {}, {}, {"Enter 8g/807", "-/1001", wt + "807"}},
        {clostrKDR7a, 0, true, {}, {}, {wt + "701"}}, // one choice, no "|": no entry
        {clostrKDR5b, 0, true, {}, {}, {wt + "502"}}, // no choice text at all
        // Computed values never offer an answer, even with a choice text.
        {clostrKDR2h, 0, true, {}, {}, {wt + "208"}},
        {clostrKDR3d, 0, true, {}, {}, {wt + "304"}},
        {clostrKDR3, 0, true, {}, {}, {wt + "300"}},
        {cloStockReport, 1, true, {"Fractions/1003", "-/1001"}, {}, {wt + "999"}},
    };
    // One menu object serves all the cases, so BuildReportMenu must also remove what the case
    // before left. The third case expects an empty top group right after the second one filled it
    // with two entries.
    mdlMenu::PopupMenu menu;
    for (const Case &c : cases) {
        model.setUserMode(c.mode);
        model.reportData().blnPartEnabled.fill(c.sectionOn);
        at(c.code);
        model.BuildReportMenu(menu);
        EXPECT_EQ(entries(menu.mnuItem), c.top) << c.code;
        EXPECT_EQ(entries(menu.mnuSubItemItem), c.sub) << c.code;
        // The entry that opens the submenu is present exactly when there are choices to put in it.
        EXPECT_EQ(entries(menu.mnuSubItem).size(), c.sub.isEmpty() ? 0 : 1) << c.code;
        EXPECT_EQ(entries(menu.mnuItemBottom), c.bottom) << c.code;
    }
}

// Without a string table each caption turns into its resource number, here 2101 for the fractions
// entry and 2107 for What's This. The choice texts are gone too, so 1a loses A, B and C as well as
// Clear, Type and the separator. A click still returns section 1 for redrawing, but stores
// nothing.
TEST_F(ReportFixture, MissingStringTableStillBuildsAMenu)
{
    model.setLocalizer(nullptr);
    model.setUserMode(1);
    at(clostrKDR1a);
    mdlMenu::PopupMenu menu;
    model.BuildReportMenu(menu);
    EXPECT_EQ(entries(menu.mnuItem), (QStringList{"Resource ID: 2101/1003", "-/1001"}));
    EXPECT_EQ(entries(menu.mnuItemBottom), (QStringList{"Resource ID: 2107/101"}));
    // Clicking an item without choice texts changes nothing.
    EXPECT_EQ(model.EditItemAt(), csSection1);
    EXPECT_FALSE(model.IsDirty());
}

// The current value is matched without regard to case, so "a" in "A|B" steps to "B". The last
// choice steps to empty, and so does a value that is not in the list, such as "X". With a single
// choice the step therefore works as an on/off switch: empty, "A", empty.
TEST(NextChoice, StepsThroughTheListAndBackToEmpty)
{
    struct Case { const char *value; const char *choices; const char *next; };
    const Case cases[] = {
        {"", "A|B", "A"}, {"a", "A|B", "B"}, {"B", "A|B", ""}, {"X", "A|B", ""},
        {"", "A", "A"},   {"A", "A", ""},    {"b", "A|B|C", "C"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZRDStockReportModel::NextChoice(QString::fromLatin1(c.value), QString::fromLatin1(c.choices)),
                  QString::fromLatin1(c.next))
            << c.value << " in " << c.choices;
}

TEST_F(ReportFixture, ClickingAChoiceItemCyclesItAndMarksTheReportChanged)
{
    at(clostrKDR1a);
    QStringList seen;
    for (int i = 0; i < 5; ++i) {
        // Resetting the flag before each click makes every step prove for itself that it marks the
        // report changed, including the fourth, which goes from "C" to empty.
        model.setIsDirty(false);
        EXPECT_EQ(model.EditItemAt(), csSection1);
        EXPECT_TRUE(model.IsDirty()) << "click " << i;
        seen << item(clostrKDR1a).toString();
    }
    EXPECT_EQ(seen, (QStringList{"A", "B", "C", "", "A"}));
    // The fifth click left "A" in the item; asking for the company is what writes the page's
    // answers into its record.
    EXPECT_EQ(model.objCompany()->vntJKDR->strKDR1a, QStringLiteral("A"));
}

// Two results must be told apart here. A read-only item or an inactive section returns
// csSectionInvalid, so nothing is redrawn. A computed item returns its section for a redraw while
// its value and the dirty flag stay as they were.
TEST_F(ReportFixture, ClicksThatChangeNothing)
{
    // Read-only, inactive section, computed value with a choice text.
    at(clostrKDR1a, true);
    EXPECT_EQ(model.EditItemAt(), csSectionInvalid);
    // Lifts the read-only flag again, so that the switched-off section alone stops the next click.
    at(clostrKDR1a);
    model.reportData().blnPartEnabled[1] = false;
    EXPECT_EQ(model.EditItemAt(), csSectionInvalid);
    EXPECT_FALSE(item(clostrKDR1a).toString().size());
    set(clostrKDR2h, 12.5);
    at(clostrKDR2h);
    EXPECT_EQ(model.EditItemAt(), csSection2);
    EXPECT_DOUBLE_EQ(item(clostrKDR2h).toDouble(), 12.5);
    EXPECT_FALSE(model.IsDirty());
    // A section as a whole, or the report: the redraw only.
    at(cloStockReport);
    EXPECT_EQ(model.EditItemAt(), csSection8);
    EXPECT_FALSE(model.IsDirty());
}

// The three boxes of a row share one answer, kept under the code of the first box. Ticking box 1
// stores gapGood, box 3 replaces it with gapPoor, box 3 again clears it to gapNone, and box 2
// stores gapAverage.
TEST_F(ReportFixture, ChoiceBoxesTickAndClearTheirRow)
{
    struct Step { int box; int stored; };
    const Step steps[] = {
        {clogapKDR0c1, gapGood}, {clogapKDR0c3, gapPoor}, {clogapKDR0c3, gapNone}, {clogapKDR0c2, gapAverage},
    };
    for (const Step &s : steps) {
        model.setIsDirty(false);
        at(s.box);
        EXPECT_EQ(model.EditItemAt(), csSection0);
        // Reads the first box's code whichever box was clicked, because the row's answer is kept
        // there.
        EXPECT_EQ(item(clogapKDR0c1).toInt(), s.stored) << s.box;
        EXPECT_TRUE(model.IsDirty());
    }
    EXPECT_EQ(model.objCompany()->vntJKDR->intKDR0c, gapAverage);

    // Section 0 inactive: nothing.
    model.reportData().blnPartEnabled[0] = false;
    // In an active section this box would store gapGood, so finding gapAverage afterwards shows
    // that the toggle was refused.
    at(clogapKDR0c1);
    EXPECT_FALSE(model.ToggleChoiceBox());
    EXPECT_EQ(item(clogapKDR0c1).toInt(), gapAverage);
}

// The command may name any box of the row: it is sent for box 3 and then box 2, while the answer
// sits under box 1. Both calls ask for section 0 to be redrawn, but only the second, which removes
// gapPoor, marks the report changed.
TEST_F(ReportFixture, ClearingARowMarksChangedOnlyWhenItHeldAChoice)
{
    EXPECT_EQ(model.DoMenuCommand(QStringLiteral("Clear row"), clogapKDR0d3), csSection0);
    EXPECT_FALSE(model.IsDirty());
    set(clogapKDR0d1, gapPoor);
    EXPECT_EQ(model.DoMenuCommand(QStringLiteral("Clear row"), clogapKDR0d2), csSection0);
    EXPECT_TRUE(model.IsDirty());
    EXPECT_EQ(item(clogapKDR0d1).toInt(), gapNone);
}

TEST_F(ReportFixture, ChoiceRule)
{
    // A picked choice is stored; the same answer in another case is no change.
    EXPECT_EQ(model.DoMenuCommand(QStringLiteral("Yes"), clostrKDR5a), csSection5);
    EXPECT_EQ(item(clostrKDR5a).toString(), QStringLiteral("Yes"));
    model.setIsDirty(false);
    // "yes" against the stored "Yes" counts as the same answer, so neither a redraw nor the dirty
    // flag follows.
    EXPECT_EQ(model.DoMenuCommand(QStringLiteral("yes"), clostrKDR5a), csSectionInvalid);
    EXPECT_FALSE(model.IsDirty());

    // Typed: the prompt shows the stored text with the item's limit.
    prompter.answer(QStringLiteral("Maybe"));
    EXPECT_EQ(model.DoMenuCommand(QStringLiteral("Type"), clostrKDR5a), csSection5);
    ASSERT_EQ(prompter.calls.size(), 1);
    EXPECT_EQ(prompter.calls[0].shown, QStringLiteral("Yes"));
    EXPECT_EQ(prompter.calls[0].maxLength, 80);
    EXPECT_EQ(item(clostrKDR5a).toString(), QStringLiteral("Maybe"));
    EXPECT_TRUE(model.IsDirty());

    // Cancel stores nothing and changes nothing.
    model.setIsDirty(false);
    prompter.answer(std::nullopt);
    EXPECT_EQ(model.DoMenuCommand(QStringLiteral("Type"), clostrKDR7a), csSectionInvalid);
    // The length limit belongs to the item: 20 characters for 7a, against 80 for 5a above.
    EXPECT_EQ(prompter.calls.last().maxLength, 20);
    EXPECT_FALSE(model.IsDirty());

    // Clear.
    EXPECT_EQ(model.DoMenuCommand(QStringLiteral("Clear"), clostrKDR5a), csSection5);
    EXPECT_TRUE(item(clostrKDR5a).toString().isEmpty());

    // The assistant and What's This captions never become answers.
    model.setIsDirty(false);
    EXPECT_EQ(model.DoMenuCommand(QStringLiteral("Assistant"), clostrKDR5a), csSectionInvalid);
    // Sent in lower case on purpose: the caption must be recognised whatever its case, or it would
    // be stored as the answer to 5a.
    EXPECT_EQ(model.DoMenuCommand(QStringLiteral("what's this?"), clostrKDR5a), csSectionInvalid);
    EXPECT_FALSE(model.IsDirty());
}

// Sends "X" to every code from 2a to 2n, a range that mixes computed items with real answers, and
// to four codes of sections 3 and 4. Return values are ignored, since what counts is where the
// text ended up.
TEST_F(ReportFixture, NoCommandStoresIntoAComputedItem)
{
    for (int code = clostrKDR2a; code <= clostrKDR2n; ++code)
        model.DoMenuCommand(QStringLiteral("X"), code);
    for (int code : {clostrKDR3d, clostrKDR3e, clostrKDR3f, clostrKDR4c})
        model.DoMenuCommand(QStringLiteral("X"), code);
    // Sweeps the whole item array rather than just the codes written to, so a store that landed on
    // some other computed item would show as well.
    for (int code = 0; code < StockReport::ItemCount; ++code) {
        if (StockReport::IsComputedItem(code)) {
            EXPECT_NE(item(code).toString(), QStringLiteral("X")) << code;
        }
    }
    // The answers in 2l..2n reach their fields.
    const ZRDJReportPtr stored = model.objCompany()->vntJKDR;
    // The letters of the record's fields do not follow those of the items. Item 2h is computed and
    // refuses the text, yet field strKDR2h holds "X", which came from one of the answer items.
    EXPECT_EQ(stored->strKDR2h, QStringLiteral("X"));
    EXPECT_EQ(stored->strKDR2j, QStringLiteral("X"));
    EXPECT_EQ(stored->strKDR2a, QStringLiteral("X"));
}

TEST_F(ReportFixture, TextAndExplanationEditors)
{
    set(clostrKDR0a, QStringLiteral("Sound company"));
    prompter.answer(QStringLiteral("sound company"));
    at(clostrKDR0a);
    EXPECT_EQ(model.EditItemAt(), csSectionInvalid) << "same text in another case: no change";
    EXPECT_EQ(prompter.calls.last().caption, QStringLiteral("Explain 0a"));
    EXPECT_FALSE(model.IsDirty());

    // Cancels first and answers second on the same item: at() is called once, and the current
    // object stays on 1j for both clicks.
    prompter.answer(std::nullopt);
    at(clostrKDR1j);
    EXPECT_EQ(model.EditItemAt(), csSectionInvalid);
    prompter.answer(QStringLiteral("Better than its peers"));
    EXPECT_EQ(model.EditItemAt(), csSection1);
    EXPECT_EQ(item(clostrKDR1j).toString(), QStringLiteral("Better than its peers"));
    EXPECT_TRUE(model.IsDirty());

    prompter.answer(QStringLiteral("12"));
    at(clostrKDR7b);
    EXPECT_EQ(model.EditItemAt(), csSection7);
    EXPECT_EQ(prompter.calls.last().caption, QStringLiteral("Enter 7b"));
    EXPECT_EQ(prompter.calls.last().maxLength, 20);
    EXPECT_EQ(item(clostrKDR7b).toString(), QStringLiteral("12"));
}

TEST_F(ReportFixture, NumberEditorComparesNumbers)
{
    // The value is put into the record behind the model's back, so the company has to be loaded
    // again before the item shows it.
    company->vntJKDR->sngKDR8b = 1234.5f;
    model.setObjCompany(company);

    // Confirming the shown value is no change.
    prompter.answer(QStringLiteral("1,234.50"));
    at(clostrKDR8b);
    EXPECT_EQ(model.EditItemAt(), csSectionInvalid);
    EXPECT_EQ(prompter.calls.last().shown, QStringLiteral("1,234.50"));
    EXPECT_EQ(prompter.calls.last().caption, QStringLiteral("Enter 8b"));
    EXPECT_FALSE(model.IsDirty());

    prompter.answer(QStringLiteral("1234.50"));
    EXPECT_EQ(model.EditItemAt(), csSectionInvalid);
    EXPECT_FALSE(model.IsDirty());

    // Not a number: the old value stays.
    prompter.answer(QStringLiteral("-"));
    EXPECT_EQ(model.EditItemAt(), csSectionInvalid);
    EXPECT_FALSE(model.IsDirty());

    // 8c and 8d have editors of their own captions.
    prompter.answer(QStringLiteral("250.75"));
    at(clostrKDR8d);
    EXPECT_EQ(model.EditItemAt(), csSection8);
    EXPECT_EQ(prompter.calls.last().caption, QStringLiteral("Enter 8d"));
    EXPECT_TRUE(model.IsDirty());
    EXPECT_FLOAT_EQ(model.objCompany()->vntJKDR->sngKDR8d, 250.75f);

    prompter.answer(std::nullopt);
    model.setIsDirty(false);
    EXPECT_EQ(model.EditItemAt(), csSectionInvalid);
    EXPECT_FALSE(model.IsDirty());
}

// Covers the loop of the date editor. An unusable answer beeps and asks again within the same
// call, an empty one means today, and a cancel ends it with the old date kept.
TEST_F(ReportFixture, DateEditor)
{
    company->vntJKDR->datKDR8g = QDateTime(QDate(2004, 5, 5), QTime(0, 0));
    model.setObjCompany(company);
    at(clostrKDR8g);

    prompter.answer(QStringLiteral("5/5/2004"));
    EXPECT_EQ(model.EditItemAt(), csSectionInvalid);
    EXPECT_EQ(prompter.calls.last().shown, QStringLiteral("5/5/2004"));
    EXPECT_FALSE(model.IsDirty());

    // Out of range is refused and asked again; then a good date is kept.
    prompter.answer(QStringLiteral("1/1/3001"));
    prompter.answer(QStringLiteral("Feb 31, 2005"));
    prompter.answer(QStringLiteral("6/7/2005"));
    EXPECT_EQ(model.EditItemAt(), csSection8);
    EXPECT_EQ(prompter.beeps, 2);
    EXPECT_EQ(item(clostrKDR8g).toDateTime().date(), QDate(2005, 6, 7));
    EXPECT_TRUE(model.IsDirty());

    // An empty answer gives today.
    prompter.answer(QString());
    EXPECT_EQ(model.EditItemAt(), csSection8);
    EXPECT_EQ(item(clostrKDR8g).toDateTime().date(), QDate(2026, 12, 17));

    // Cancel keeps the date.
    model.setIsDirty(false);
    prompter.answer(std::nullopt);
    EXPECT_EQ(model.EditItemAt(), csSectionInvalid);
    EXPECT_EQ(item(clostrKDR8g).toDateTime().date(), QDate(2026, 12, 17));
    EXPECT_FALSE(model.IsDirty());
}

// The item holds a fraction while the editor works in percent: 0.12345 is shown as "12.35", and
// typing 15 stores 0.15.
TEST_F(ReportFixture, PercentEditor)
{
    company->vntJKDR->sngKDR8h = 0.12345f;
    model.setObjCompany(company);
    at(clostrKDR8h);

    // Cancel leaves the stored fraction at full precision.
    prompter.answer(std::nullopt);
    EXPECT_EQ(model.EditItemAt(), csSectionInvalid);
    EXPECT_EQ(prompter.calls.last().shown, QStringLiteral("12.35"));
    EXPECT_FLOAT_EQ(item(clostrKDR8h).toFloat(), 0.12345f);
    EXPECT_FALSE(model.IsDirty());

    prompter.answer(QStringLiteral("15"));
    EXPECT_EQ(model.EditItemAt(), csSection8);
    EXPECT_FLOAT_EQ(item(clostrKDR8h).toFloat(), 0.15f);
    EXPECT_TRUE(model.IsDirty());
    EXPECT_FLOAT_EQ(model.objCompany()->vntJKDR->sngKDR8h, 0.15f);
}

// These commands switch how the report is shown and touch no answer, so the dirty flag stays off.
// The first is sent with the code of item 1a, so it has to be recognised by its caption, again
// whatever its case.
TEST_F(ReportFixture, HighlightAndFractionCommands)
{
    model.setUserMode(1);
    EXPECT_EQ(model.DoMenuCommand(QStringLiteral("highlight"), clostrKDR1a), csSection0);
    EXPECT_TRUE(model.ShowHighLight());
    EXPECT_EQ(model.DoMenuCommand(QStringLiteral("Fractions"), zrdFraction), csSection0);
    EXPECT_TRUE(model.FractionPrice());
    EXPECT_FALSE(model.IsDirty());
}
