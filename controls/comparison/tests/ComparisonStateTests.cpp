// The sheet state: what the comparison record brings and takes back, the
// companies, whether the sheet changed, the greyed sections and the object
// help texts.

#include "ComparisonModel.h"
#include "ComparisonTestSupport.h"
#include "ZRDClock.h"

#include <gtest/gtest.h>

namespace {

using namespace ComparisonLayout;

// The tests drive ComparisonModel directly, without a control. A record goes in through
// setObjCompare and companies through setVntCompanies, in that order, because companies that
// arrive before a record raise a warning. The sheet is then changed in place through data(), and
// the outcome is read from data(), blnDirty() or objCompare(). That last call writes the sheet
// back into the very record object it was given, so a test can keep its own pointer and look
// there. The texts() helper builds one company's column: rows not named stay empty, and a named
// row must lie below EntryCount.
QStringList texts(std::initializer_list<std::pair<int, const char *>> set)
{
    QStringList out(EntryCount, QString());
    for (const auto &[row, text] : set)
        out[row] = QString::fromUtf8(text);
    return out;
}

} // namespace

TEST(ComparisonState, ANewStateHasFiveEmptySlotsOf31Entries)
{
    ComparisonData d;
    // The sizes are asserted, not just expected, because the loop below indexes all three lists
    // and would read past a shorter one.
    ASSERT_EQ(d.vntData.size(), 5);
    ASSERT_EQ(d.vntSelected.size(), 5);
    ASSERT_EQ(d.vntCompanies.size(), 5);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(d.vntData[c], QStringList(EntryCount, QString()));
        EXPECT_EQ(d.vntSelected[c], QVector<bool>(EntryCount, false));
        EXPECT_EQ(d.vntCompanies[c], nullptr);
    }
    EXPECT_EQ(d.intCompanyCount, 0);
    EXPECT_EQ(d.enumGraySection, 0);
    // Reading past the arrays gives nothing rather than failing.
    EXPECT_EQ(d.text(7, 40), "");
    EXPECT_FALSE(d.mark(-1, 3));

    // Clear leaves the labels, stored texts and counts.
    d.strField27 = QStringLiteral("x");
    d.vntOrigData = {texts({{0, "1"}})};
    d.intCompanyCount = 3;
    // The slots are taken away first, so five of them after Clear() show that it builds the
    // columns anew and does not merely blank the ones it finds.
    d.vntData = {};
    d.Clear();
    EXPECT_EQ(d.vntData.size(), 5);
    EXPECT_EQ(d.strField27, "x");
    EXPECT_EQ(d.vntOrigData.size(), 1);
    EXPECT_EQ(d.intCompanyCount, 3);
}

TEST(ComparisonState, TheRecordGoesInAndComesBack)
{
    auto record = std::make_shared<ZRDCompare>();
    record->strPreparedBy = QStringLiteral("ANN");
    record->strField27 = QStringLiteral("Held by Institutions (%)");
    record->strField28 = QStringLiteral("held by institutions (%)");
    // One column is given where a new state has five; the model takes the record's columns as they
    // are and does not pad them.
    record->vntData = {texts({{0, "10.0"}, {30, "Alpha, Inc."}})};
    record->vntSelected = {QVector<bool>(EntryCount, false)};
    record->intDoneSection = 3;
    record->datLastUpdate = QDateTime(QDate(2008, 3, 5), QTime(0, 0));

    ComparisonModel m;
    m.Clear();
    m.setObjCompare(record);
    const ComparisonData &d = m.data();
    EXPECT_EQ(d.strPreparedBy, "ANN");
    EXPECT_EQ(d.enumOrigField27, 8);
    EXPECT_EQ(d.enumOrigField28, 0) << "the stored entry is matched with its letter case";
    EXPECT_EQ(d.vntData, record->vntData);
    EXPECT_EQ(d.vntOrigData, record->vntData);
    EXPECT_EQ(d.enumGraySection, cosNone) << "only a record done to section 4 greys nothing";
    EXPECT_EQ(d.datLastUpdated, record->datLastUpdate);

    record->intDoneSection = 4;
    // A record with the zero date has no last update to show, so the model takes today from
    // ZRDClock instead.
    record->datLastUpdate = vb::zeroDate();
    m.setObjCompare(record);
    EXPECT_EQ(m.data().enumGraySection, 4);
    EXPECT_EQ(m.data().datLastUpdated.date(), ZRDClock::today());

    m.data().strField27 = QStringLiteral("Moat");
    m.data().vntData[0][26] = QStringLiteral("wide");
    m.data().strPreparedBy = QStringLiteral("BOB");
    const ZRDComparePtr back = m.objCompare();
    EXPECT_EQ(back, record);
    EXPECT_EQ(back->strField27, "Moat");
    EXPECT_EQ(back->strPreparedBy, "BOB");
    EXPECT_EQ(back->vntData[0][26], "wide");

    // Nothing keeps the sheet as it is.
    m.setObjCompare(nullptr);
    EXPECT_EQ(m.objCompare(), nullptr);
    EXPECT_EQ(m.data().strField27, "Moat");
}

TEST(ComparisonState, CompaniesAreCounted)
{
    ComparisonModel m;
    QStringList warnings;
    m.setWarning([&](const QString &text) { warnings << text; });
    ZRDCompanyPtr blank = std::make_shared<ZRDCompany>();
    m.setVntCompanies({studiedCompany(QStringLiteral("A"), QStringLiteral("A")), blank,
                       studiedCompany(QString(), QString(), 5)});
    // An entry without any data still takes up a place, so three are counted while two are active.
    EXPECT_EQ(m.data().intCompanyCount, 3);
    EXPECT_EQ(m.data().intActiveCompanyCount, 2);
    ASSERT_EQ(warnings.size(), 1) << "companies before the record";
    EXPECT_TRUE(warnings.first().startsWith("Please set objCompare before setting vntCompanies"));

    m.setObjCompare(std::make_shared<ZRDCompare>());
    m.setVntCompanies({});
    EXPECT_EQ(warnings.size(), 1);
}

TEST(ComparisonState, DirtyWhenTextsMarksOrLabelsDiffer)
{
    // Gives a new record at each call, because the model shares the one it is handed. Its second
    // column is empty, so the comparison also meets columns without entries.
    auto fresh = [] {
        auto record = std::make_shared<ZRDCompare>();
        record->vntData = {texts({{0, "buy"}, {30, "Alpha"}}), {}};
        record->vntSelected = {QVector<bool>(EntryCount, false), {}};
        record->strField27 = QStringLiteral("Moat");
        return record;
    };
    struct Case
    {
        const char *what;
        std::function<void(ComparisonData &)> change;
        bool dirty;
    };
    // Texts are compared without regard to letter case, so BUY for buy is no change. A column's
    // length counts too: removeLast leaves 30 entries against the 31 stored.
    const Case cases[] = {
        {"nothing", [](ComparisonData &) {}, false},
        {"only the letter case of a text", [](ComparisonData &d) { d.vntData[0][0] = QStringLiteral("BUY"); }, false},
        {"a text", [](ComparisonData &d) { d.vntData[0][0] = QStringLiteral("sell"); }, true},
        {"a mark", [](ComparisonData &d) { d.vntSelected[0][3] = true; }, true},
        {"a renamed user line", [](ComparisonData &d) { d.strField27 = QStringLiteral("Moats"); }, true},
        {"a shorter sheet", [](ComparisonData &d) { d.vntData[0].removeLast(); }, true},
    };
    for (const Case &k : cases) {
        ComparisonModel m;
        m.setObjCompare(fresh());
        k.change(m.data());
        EXPECT_EQ(m.blnDirty(), k.dirty) << k.what;
    }

    // Once seen, a change stays until the host clears the flag.
    ComparisonModel m;
    m.setObjCompare(fresh());
    m.data().vntSelected[0][3] = true;
    EXPECT_TRUE(m.blnDirty());
    m.data().vntSelected[0][3] = false;
    // The mark is back where the record has it, so comparing again would find nothing. The answer
    // comes from the flag that the first call left set.
    EXPECT_TRUE(m.blnDirty());
    m.setBlnDirty(false);
    EXPECT_FALSE(m.blnDirty());
}

TEST(ComparisonState, RefreshKeepsTypedLinesWithTheirCompanyWhenAMiddleOneIsGone)
{
    ZRDCompanyPtr a = studiedCompany(QStringLiteral("A"), QStringLiteral("A"), 11);
    ZRDCompanyPtr b = studiedCompany(QStringLiteral("B"), QStringLiteral("B"), 12);
    ZRDCompanyPtr c = studiedCompany(QStringLiteral("C"), QStringLiteral("C"), 13);
    auto record = std::make_shared<ZRDCompare>();
    record->vntCompanyID = {11, 12, 13, 0, 0};
    ComparisonModel m;
    m.setObjCompare(record);
    m.setVntCompanies({a, b, c, nullptr, nullptr});
    m.CompileLines();
    m.SetUserLine(26, QStringLiteral("Moat"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // Called for its effect: the typed texts go into the record. With the flag cleared after it, a
    // dirty sheet at the end can come only from the steps below.
    m.objCompare();
    m.setBlnDirty(false);

    // B was deleted: the host brings back A and C.
    m.ReplaceCompanies({a, c});
    m.CompileLines();
    EXPECT_EQ(m.data().text(0, 26), "a");
    // Company C has moved from column 2 to column 1 and its typed text with it. Texts kept by
    // column would show b here.
    EXPECT_EQ(m.data().text(1, 26), "c");
    EXPECT_EQ(m.data().text(1, NameIndex), "C");

    // The ids still in the record are held against the companies now on the sheet: 12 has none and
    // is returned. The record's list closes up from 11, 12, 13, 0, 0 to 11, 13, so the zeros of
    // empty columns go as well.
    const QVector<qint32> removed = m.DropDeletedCompanies();
    EXPECT_EQ(removed, QVector<qint32>({12}));
    EXPECT_EQ(record->vntCompanyID, QVector<qint32>({11, 13}));
    EXPECT_TRUE(m.blnDirty());
}

TEST(ComparisonState, StandardLabelsAndGreyedObjects)
{
    ComparisonModel m;
    EXPECT_EQ(m.FindUserLine(QStringLiteral("Held by Institutions (%)")), 8);
    EXPECT_EQ(m.FindUserLine(QStringLiteral("held by institutions (%)")), 0);
    // An empty label is a standard entry of its own, 7, while 0 means that no entry matches.
    EXPECT_EQ(m.FindUserLine(QString()), 7);
    EXPECT_EQ(m.findUserLineIgnoringCase(QStringLiteral("held by institutions (%)")), 8);

    struct Case
    {
        int gray;
        int object;
        bool grayed;
    };
    // Most pairs sit at the edge of a greyed range: with section 3, object 25 is open and 26
    // greyed; with section 4 the edge lies between 33 and 34. The values -1 and 0 leave the
    // objects tried here open.
    const Case cases[] = {{2, 10, true},  {2, 8, false}, {1, 5, true},   {3, 25, false}, {3, 26, true},
                          {4, 33, false}, {4, 34, true}, {-1, 35, false}, {0, 20, false}};
    for (const Case &k : cases) {
        m.data().enumGraySection = k.gray;
        m.current().enumObject = k.object;
        EXPECT_EQ(m.IsCurrentObjectGrayed(), k.grayed) << k.gray << " " << k.object;
    }
}

TEST(ComparisonState, ObjectHelpTexts)
{
    ComparisonModel m;
    ComparisonObject &o = m.current();
    EXPECT_EQ(o.enumObject, coComparison);
    EXPECT_TRUE(o.strWhatThis().startsWith("The Halvern (VRQ) is used"));
    o.enumObject = 0;
    EXPECT_TRUE(o.strWhatThis().startsWith("Growth comparisons for the selected"));
    o.enumObject = 34;
    EXPECT_TRUE(o.strWhatThis().startsWith("The VRQ header information"));
    o.enumObject = 9;
    EXPECT_EQ(o.strWhatThis().count(u'\n'), 10) << "eleven lines";
    // Codes without a text of their own fall back on the text of coComparison, the value a new
    // model starts with.
    for (int code : {-1, 36}) {
        o.enumObject = code;
        EXPECT_TRUE(o.strWhatThis().startsWith("The Halvern (VRQ) is used")) << code;
    }
    // Without a string table there are no texts and no standard labels.
    m.setLocalizer(nullptr);
    EXPECT_EQ(o.strWhatThis(), "");
    EXPECT_EQ(m.FindUserLine(QString()), 0);
    EXPECT_EQ(m.text(101), "");
    // Asking for text 101 without a table set the flag. Taking it also resets it, so a caller can
    // report the lack once.
    EXPECT_TRUE(m.takeMissingText());
    EXPECT_FALSE(m.takeMissingText());
}
