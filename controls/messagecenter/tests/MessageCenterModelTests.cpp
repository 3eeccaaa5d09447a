// Moving through the guidance pages, help ids, the page shown without a
// company, What's This texts, stored properties and the string table
// listing, on the control's own page texts and on small tables of our own.

#include "Localizer.h"
#include "MessageCenterConstants.h"
#include "MessageCenterModel.h"
#include "ZRDCompany.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// A string table of the given texts in a file of its own.
struct OwnTable
{
    explicit OwnTable(const std::map<int, QString> &texts)
    {
        QFile file(dir.filePath(QStringLiteral("strings.tsv")));
        if (file.open(QIODevice::WriteOnly)) {
            for (const auto &[id, text] : texts)
                file.write(QByteArray::number(id) + '\t' + text.toUtf8() + '\n');
        }
        localizer = std::make_unique<Localizer>(file.fileName());
    }
    QTemporaryDir dir;
    std::unique_ptr<Localizer> localizer;
};

ZRDCompanyPtr payingDividends(bool pays)
{
    auto c = std::make_shared<ZRDCompany>();
    if (pays)
        c->vntYDiv[3] = 0.25;
    return c;
}

} // namespace

TEST(MessageCenterModel, MovesFollowTheReadingOrderAndSkips)
{
    struct Case
    {
        qint32 from;
        bool forward;
        int steps;
        qint32 to;
        ZRD_Enum::enumProgramPlatform platform;
        bool dividends;
    };
    using P = ZRD_Enum::enumProgramPlatform;
    const Case cases[] = {
        {1309, true, 1, 1301, P::Main, true},  {1309, true, 2, 1310, P::Main, true},
        {1310, false, 1, 1301, P::Main, true}, {1310, false, 2, 1309, P::Main, true},
        {1302, false, 1, 1302, P::Main, true}, // the report's first page
        {1802, false, 1, 1802, P::Main, true}, {2102, false, 3, 2102, P::Main, true},
        {1124, true, 1, 1128, P::Main, true},    // the sibling edition's pages
        {1124, true, 1, 1125, P::Sibling, true},
        {1130, true, 1, 1132, P::Main, false},   // no dividends: no dividend page
        {1130, true, 1, 1131, P::Main, true},
        {1132, false, 1, 1130, P::Main, false},
        {1118, true, 1, 1119, P::Main, true},    // the graph's guide runs into the analysis
        {1016, true, 1, 1016, P::Main, true},    // the section's end
    };
    for (const Case &c : cases) {
        MessageCenterModel m;
        m.fields().BindCompany(payingDividends(c.dividends));
        m.setProgramPlatform(c.platform);
        m.setCurrentPage(c.from);
        for (int i = 0; i < c.steps; ++i)
            c.forward ? m.MoveNext() : m.MovePrevious();
        EXPECT_EQ(m.CurrentPage(), c.to) << c.from << (c.forward ? " next " : " back ") << c.steps;
    }
}

TEST(MessageCenterModel, AMoveThatFindsNoPageLeavesBothPages)
{
    MessageCenterModel m;
    m.setCurrentPage(1015);
    m.setCurrentPage(1016);
    EXPECT_EQ(m.MoveNext(), 1016);
    EXPECT_EQ(m.PreviousPage(), 1015);
    // Setting the page already shown still moves it to PreviousPage.
    m.setCurrentPage(1016);
    EXPECT_EQ(m.PreviousPage(), 1016);
    // First and last of a section; the report's section starts at 1301.
    m.setCurrentPage(1305);
    EXPECT_EQ(m.MoveFirst(), 1301);
    EXPECT_EQ(m.PreviousPage(), 1305);
    EXPECT_EQ(m.MoveLast(), 1310);
    EXPECT_EQ(m.GetSectionStartPage(1110), 1101);
    EXPECT_EQ(m.GetSectionEndPage(1110), 1140);
}

TEST(MessageCenterModel, PagesExistByTheirTextAlone)
{
    OwnTable table({{5, QStringLiteral(" ")}, {6, QStringLiteral("six")}, {7, QStringLiteral("seven")}});
    MessageCenterModel m;
    m.setLocalizer(table.localizer.get());
    EXPECT_FALSE(m.IsValidPage(5)); // one blank is no text
    EXPECT_TRUE(m.IsValidPage(6));
    EXPECT_EQ(m.GetSectionStartPage(7), 6);
    // Without a string table no page exists and nothing moves.
    m.setLocalizer(nullptr);
    m.setCurrentPage(1003);
    EXPECT_EQ(m.MoveNext(), 1003);
    EXPECT_EQ(m.strWhatThis(100),
              QStringLiteral("What's This? ID = 5100\r\nHelp Context ID = 5100\r\nAssistant ID = 100"));
}

TEST(MessageCenterModel, HelpIds)
{
    struct Case
    {
        qint32 in;
        qint32 help;
    };
    for (const Case &c : {Case{900, 19000}, Case{2306, 20406}, Case{14667, 32767}, Case{14668, 0}})
        EXPECT_EQ(MessageCenterModel::GetHelpIDFromPageID(c.in), c.help) << c.in;
    for (const Case &c : {Case{163, 5163}, Case{100, 5100}, Case{2001, 5001}, Case{2500, 5500}})
        EXPECT_EQ(MessageCenterModel::WhatsThisHelpID(c.in), c.help) << c.in;
    MessageCenterModel m;
    EXPECT_EQ(m.strWhatThis(100), QStringLiteral("Goes to the next guidance page."));
}

TEST(MessageCenterModel, PagesThatNeedACompanyGiveWayToTheStartPage)
{
    struct Case
    {
        qint32 asked;
        qint32 shown;
        qint32 previous;
    };
    // The page shown before is 980 in each case.
    const Case cases[] = {{1003, 900, 1003}, {940, 940, 980}, {1502, 1502, 980}, {910, 900, 910}, {900, 900, 980}};
    for (const Case &c : cases) {
        MessageCenterModel m;
        m.setCurrentPage(980);
        m.setCurrentPage(c.asked);
        EXPECT_EQ(m.pageForDrawing(), c.shown) << c.asked;
        EXPECT_EQ(m.PreviousPage(), c.previous) << c.asked;
        // Drawing again changes nothing more.
        m.pageForDrawing();
        EXPECT_EQ(m.PreviousPage(), c.previous) << c.asked;
    }
    MessageCenterModel m;
    m.fields().BindCompany(std::make_shared<ZRDCompany>());
    m.setCurrentPage(1003);
    EXPECT_EQ(m.pageForDrawing(), 1003);
}

TEST(MessageCenterModel, FontSizeAndStoredProperties)
{
    MessageCenterModel m;
    for (float size : {7.0f, 21.0f, 0.0f, 8.0f, 14.5f, 20.0f}) {
        m.setFontSize(9);
        m.setFontSize(size);
        const bool taken = size == 0 || (size >= 8 && size <= 20);
        EXPECT_FLOAT_EQ(m.FontSize(), taken ? size : 9.0f) << size;
    }
    // Defaults are not written; "FontSize" is 10 both ways.
    MessageCenterModel fresh;
    fresh.ReadProperties({});
    EXPECT_FLOAT_EQ(fresh.FontSize(), 10);
    EXPECT_TRUE(fresh.ShowToolTips());
    EXPECT_EQ(fresh.HighPEGuideCalcMethod(), 2);
    EXPECT_TRUE(fresh.WriteProperties().isEmpty());

    MessageCenterModel stored;
    stored.ReadProperties({{QStringLiteral("CurrentPage"), 1101},
                           {QStringLiteral("FontSize"), 12},
                           {QStringLiteral("ShowToolTips"), false},
                           {QStringLiteral("HighPEGuideCalcMethod"), 1}});
    EXPECT_EQ(stored.CurrentPage(), 1101);
    EXPECT_EQ(stored.PreviousPage(), 0);
    const QVariantMap bag = stored.WriteProperties();
    EXPECT_EQ(bag.value(QStringLiteral("CurrentPage")).toInt(), 1101);
    EXPECT_FLOAT_EQ(bag.value(QStringLiteral("FontSize")).toFloat(), 12);
    EXPECT_FALSE(bag.value(QStringLiteral("ShowToolTips")).toBool());
    EXPECT_EQ(bag.size(), 4);
}

TEST(MessageCenterModel, StringTableListedInTheTemporaryFolder)
{
    MessageCenterModel m;
    QUrl opened;
    const QString path = m.ShowResourceFileContents(QStringLiteral("/etc/Listing.txt"), [&opened](const QUrl &url) {
        opened = url;
        return true;
    });
    ASSERT_FALSE(path.isEmpty());
    // Only the plain file name is kept: the listing never lands elsewhere.
    EXPECT_TRUE(path.endsWith(QStringLiteral("/Listing.txt")));
    EXPECT_FALSE(path.startsWith(QStringLiteral("/etc/")));
    EXPECT_EQ(opened.toLocalFile(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(content.contains(QStringLiteral("100\tNext >>\r\n")));
    EXPECT_FALSE(content.contains(QStringLiteral("5100\t"))); // past 2000
    file.remove();
}
