// The user-defined lines 27 and 28: the standard entries, stepping through
// them by clicking the label, the pop-up menu's commands and the menu
// itself.

#include "ComparisonModel.h"
#include "ComparisonTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace ComparisonLayout;

// The two lines whose labels the user can choose, rows 26 and 27, are changed by clicks, menu
// commands and typed texts, and label, texts and marks are checked after each way. Sheet readies a
// model in the order it needs: the record, the companies, then CompileLines to work out the texts.
// A test points at a line by setting current().enumObject, and ClickSheet and DoSheetCommand then
// act on that line. Whole rows and whole menu groups are gathered into lists, so one comparison
// also catches a missing or an extra entry.
struct Sheet
{
    ComparisonModel model;
    explicit Sheet(const QVector<ZRDCompanyPtr> &companies)
    {
        model.setObjCompare(std::make_shared<ZRDCompare>());
        model.setVntCompanies(companies);
        model.CompileLines();
        // Must follow setObjCompare, which sets the greyed section from the record's
        // intDoneSection and would overwrite it.
        model.data().enumGraySection = cosNone;
    }
    QStringList line(int row) const
    {
        QStringList texts;
        // One text for each column in vntData, so two companies give two texts here, while
        // ComputeUserLine returns five.
        for (int c = 0; c < model.data().vntData.size(); ++c)
            texts << model.data().text(c, row);
        return texts;
    }
};

QStringList captions(const mdlMenu::MenuGroup &group)
{
    QStringList out;
    for (int i = 0; i < group.intCount; ++i)
        out << group.elements[i].caption;
    return out;
}

} // namespace

TEST(ComparisonUserLines, TheStandardEntriesOfEachCompany)
{
    ZRDCompanyPtr plain = studiedCompany(QStringLiteral("A"), QStringLiteral("A"));
    ZRDCompanyPtr noCapital = studiedCompany(QStringLiteral("B"), QStringLiteral("B"));
    // The debt stays at 50, so entry 6 would divide by a capital of zero; it must give an empty
    // text. Without any shares entry 8 has nothing to divide by either.
    noCapital->sngTotalCap = 0;
    noCapital->sngACS = 0;
    noCapital->sngCSO = 0;
    plain->sngACS = 200;
    plain->sngInstHoldings = 60000; // thousands of shares
    // The latest quarter against the same quarter a year before: sales 110
    // against 100, EPS 0.90 against 1.00.
    for (ZRDCompanyPtr c : {plain, noCapital}) {
        // The quarters run from the newest backwards, so index 4 is the same quarter a year before
        // index 0. Here c copies the pointer, not the company, and the figures reach the companies
        // on the sheet.
        c->vntQSales[0] = 110;
        c->vntQSales[4] = 100;
        c->vntQEPS[0] = 0.9;
        c->vntQEPS[4] = 1.0;
    }
    Sheet s({plain, noCapital});
    struct Case
    {
        int entry;
        QStringList texts;
    };
    // Entry 6 is debt over capital, 50 / 200 = 25.0 %. In entry 9 the four quarters add up to
    // 3.84, the PE is 26.04, and over 10 that rounds to 2.6; it needs no share count, so both
    // companies have it. A fall stands in brackets: EPS from 1.00 to 0.90 is (10.0).
    const Case cases[] = {
        {6, {"25.0", "", "", "", ""}},
        // 60000 thousand shares held of 200 million
        {8, {"30.0", "", "", "", ""}},
        // PE 100 / (0.9 + 0.99 + 0.98 + 0.97) over 10 % growth
        {9, {"2.6", "2.6", "", "", ""}},
        // the current quarter counts (the latest reported one is the newest)
        {11, {"10.0-(10.0)", "10.0-(10.0)", "", "", ""}},
        {7, {"", "", "", "", ""}},
    };
    for (const Case &k : cases)
        EXPECT_EQ(s.model.ComputeUserLine(k.entry, coSection4Row4, false), k.texts) << k.entry;

    // A quarter a year later than the figures: the growth of that quarter.
    plain->datLatestQEnding = QDateTime(QDate(2024, 3, 31), QTime(0, 0));
    // With the quarter ending in March, index 1 is held against index 5: 120 to 100 gives 20.0 and
    // 1.1 to 1.0 gives 10.0. Index 0 and 4 keep their earlier figures, so taking the wrong pair
    // would show 10.0-(10.0).
    plain->vntQSales[1] = 120;
    plain->vntQSales[5] = 100;
    plain->vntQEPS[1] = 1.1;
    plain->vntQEPS[5] = 1.0;
    EXPECT_EQ(s.model.ComputeUserLine(11, coSection4Row4, false).first(), "20.0-10.0");
}

TEST(ComparisonUserLines, ClickingAnEmptyLabelStepsThroughTheStandardEntries)
{
    Sheet s({studiedCompany(QStringLiteral("A"), QStringLiteral("A"))});
    ComparisonModel &m = s.model;
    m.current().enumObject = coSection4Row4;
    // Five clicks for four entries: the last one comes round to the first, without passing through
    // the empty label the line began with.
    const QStringList expected = {"Debt to Capital (%)", "Held by Institutions (%)", "PE to (Projected) EPS Growth",
                                  "Last Q Growth Sales/EPS (%)", "Debt to Capital (%)"};
    for (const QString &label : expected) {
        // An x of 1.0 lies on the label, left of the company columns; a click there steps the
        // entry, and the answer names the section to draw again.
        const SheetRedraw redraw = m.ClickSheet(1.0f);
        EXPECT_EQ(m.data().strField27, label);
        EXPECT_EQ(redraw.section, 4);
    }
    EXPECT_EQ(s.line(26).first(), "25.0");

    // A label of the user's own is neither stepped nor recomputed.
    m.SetUserLine(26, QStringLiteral("Moat"), {QStringLiteral("wide")});
    m.ClickSheet(1.0f);
    EXPECT_EQ(m.data().strField27, "Moat");
    m.CompileLines();
    EXPECT_EQ(s.line(26).first(), "wide");

    // A standard label in other letter case counts as the standard entry.
    m.SetUserLine(26, QStringLiteral("debt to capital (%)"), {QStringLiteral("old")});
    m.CompileLines();
    // CompileLines computes over the typed text, because it finds the standard entry without
    // regard to letter case, unlike FindUserLine.
    EXPECT_EQ(s.line(26).first(), "25.0");
}

TEST(ComparisonUserLines, SteppingToTheStoredEntryShowsTheStoredTexts)
{
    auto record = std::make_shared<ZRDCompare>();
    record->strField28 = QStringLiteral("PE to (Projected) EPS Growth");
    QStringList texts(EntryCount, QString());
    // A text no computation would give, so it can be told from a PE figure worked out anew.
    texts[27] = QStringLiteral("as stored");
    record->vntData = {texts};
    ComparisonModel m;
    m.setObjCompare(record);
    EXPECT_EQ(m.data().enumOrigField28, 9);
    m.setVntCompanies({studiedCompany(QStringLiteral("A"), QStringLiteral("A"))});
    // The entry just before the stored one in the stepping order, so that a single click lands on
    // entry 9.
    m.data().strField28 = QStringLiteral("Held by Institutions (%)");
    m.data().enumGraySection = cosNone;
    m.current().enumObject = coSection4Row5;
    m.ClickSheet(1.0f);
    EXPECT_EQ(m.data().strField28, "PE to (Projected) EPS Growth");
    // The entry reached equals enumOrigField28, so the texts come from the record and are not
    // computed.
    EXPECT_EQ(m.data().text(0, 27), "as stored");
}

TEST(ComparisonUserLines, MenuCommandsOnALine)
{
    Sheet s({studiedCompany(QStringLiteral("A"), QStringLiteral("A")),
             studiedCompany(QStringLiteral("B"), QStringLiteral("B"))});
    ComparisonModel &m = s.model;
    m.current().enumObject = coSection4Row5;

    // The number of a standard entry serves as its menu command: 6 sets the label and fills the
    // row for both companies.
    EXPECT_EQ(m.DoSheetCommand(6).section, 4);
    EXPECT_EQ(m.data().strField28, "Debt to Capital (%)");
    EXPECT_EQ(s.line(27), QStringList({"25.0", "25.0"}));

    // Define, then Cancel: nothing changes.
    auto cancel = [](const QString &, const QString &, const QString &, const QStringList &, const QStringList &) {
        return std::optional<ComparisonModel::DefinedLine>();
    };
    m.DoSheetCommand(ComparisonModel::cmdDefineUserLine, cancel);
    EXPECT_EQ(m.data().strField28, "Debt to Capital (%)");

    // Define with OK: the dialog saw the line, its label, texts and names.
    QString seenLine, seenLabel;
    QStringList seenTexts, seenNames;
    auto define = [&](const QString &, const QString &line, const QString &label, const QStringList &texts,
                      const QStringList &names) {
        seenLine = line;
        seenLabel = label;
        seenTexts = texts;
        seenNames = names;
        // A label and one text for each company. The comma checks that a text comes through whole
        // and is not split into two.
        return std::optional<ComparisonModel::DefinedLine>(
            ComparisonModel::DefinedLine{QStringLiteral("Moat"), {QStringLiteral("wide, deep"), QStringLiteral("none")}});
    };
    m.data().vntSelected[0][27] = true;
    m.DoSheetCommand(ComparisonModel::cmdDefineUserLine, define);
    EXPECT_EQ(seenLine, "Other Comparison  (28) ");
    EXPECT_EQ(seenLabel, "Debt to Capital (%)");
    EXPECT_EQ(seenTexts, QStringList({"25.0", "25.0"}));
    EXPECT_EQ(seenNames, QStringList({"A", "B"}));
    EXPECT_EQ(m.data().strField28, "Moat");
    EXPECT_EQ(s.line(27), QStringList({"wide, deep", "none"}));
    EXPECT_TRUE(m.data().mark(0, 27)) << "Define keeps the row's marks";

    // Clear Selection empties label and texts and keeps the marks.
    m.DoSheetCommand(ComparisonModel::cmdClearUserLine);
    EXPECT_EQ(m.data().strField28, "");
    EXPECT_EQ(s.line(27), QStringList({"", ""}));
    EXPECT_TRUE(m.data().mark(0, 27));

    // Reset Selection brings the automatic marks back; the clear-all
    // command leaves none.
    m.DoSheetCommand(ComparisonModel::cmdResetSelection);
    // The mark set by hand on row 27 is gone, since resetting puts the automatic marks in its
    // place; row 0 of the first company gets one of those.
    EXPECT_FALSE(m.data().mark(0, 27));
    EXPECT_TRUE(m.data().mark(0, 0));
    // Marks anywhere on the sheet may change, so the whole sheet is to be drawn again, not one
    // section.
    EXPECT_TRUE(m.DoSheetCommand(ComparisonModel::cmdClearAllMarks).sheet);
    for (int row = 0; row < LineCount; ++row) {
        EXPECT_FALSE(m.data().mark(0, row)) << row;
        EXPECT_FALSE(m.data().mark(1, row)) << row;
    }
}

TEST(ComparisonUserLines, ThePopupMenuOfEachObject)
{
    Sheet s({studiedCompany(QStringLiteral("A"), QStringLiteral("A"))});
    ComparisonModel &m = s.model;
    struct Case
    {
        const char *what;
        int object;
        const char *label;
        int gray;
        QStringList checkedEntries; // of the submenu
        bool defineChecked;
        bool submenu;
    };
    // A standard label ticks its entry in the submenu, in whatever letter case, and a label of the
    // user's own ticks Define instead. An empty label ticks neither. A greyed line, or one that is
    // not a user line, gets no submenu at all.
    const Case cases[] = {
        {"a standard label", coSection4Row4, "Held by Institutions (%)", cosNone, {"Held by Institutions (%)"}, false,
         true},
        {"in other letter case", coSection4Row4, "held by institutions (%)", cosNone, {"Held by Institutions (%)"},
         false, true},
        {"a label of the user's own", coSection4Row4, "Moat", cosNone, {}, true, true},
        {"no label", coSection4Row5, "", cosNone, {}, false, true},
        {"a greyed line", coSection4Row4, "Moat", 3, {}, false, false},
        {"another line", 3, "", cosNone, {}, false, false},
    };
    for (const Case &k : cases) {
        // Both labels are set alike, so a case may point at either line.
        m.data().strField27 = m.data().strField28 = QString::fromLatin1(k.label);
        m.data().enumGraySection = k.gray;
        m.current().enumObject = k.object;
        // A new menu for each case, so no item or tick is left from the one before.
        mdlMenu::PopupMenu menu;
        m.BuildPopupMenu(menu, k.object);
        EXPECT_EQ(captions(menu.mnuItem),
                  QStringList({"Edit Details", "&Reset Selection", "Re&fresh Data", "Clear &All Selections", "-"}))
            << k.what;
        EXPECT_EQ(menu.mnuSubItem.intCount > 0, k.submenu) << k.what;
        QStringList checked;
        for (int i = 0; i < menu.mnuSubItemItem.intCount; ++i) {
            if (menu.mnuSubItemItem.elements[i].checked)
                checked << menu.mnuSubItemItem.elements[i].caption;
        }
        EXPECT_EQ(checked, k.checkedEntries) << k.what;
        const QStringList bottom = captions(menu.mnuItemBottom);
        EXPECT_EQ(bottom.last(), "&What's This?") << k.what;
        if (k.submenu) {
            EXPECT_EQ(captions(menu.mnuSubItemItem),
                      QStringList({"Debt to Capital (%)", "Held by Institutions (%)", "PE to (Projected) EPS Growth",
                                   "Last Q Growth Sales/EPS (%)"}));
            EXPECT_EQ(bottom, QStringList({"&Clear Selection", "&Define", "-", "&What's This?"})) << k.what;
            // Element 1 is Define, as the list of captions just checked shows.
            EXPECT_EQ(menu.mnuItemBottom.elements[1].checked, k.defineChecked) << k.what;
        } else {
            EXPECT_EQ(bottom, QStringList({"&What's This?"})) << k.what;
        }
    }
}
