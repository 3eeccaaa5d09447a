// The control's own guidance pages, every one of them: drawn for a company
// whose every figure is known, each page shows each figure it names and
// every word of its text; the steps that open a data-entry window ask for
// the figures that window's page holds; and pictures of the pages.

#include "GuiTestApp.h"
#include "MessageCenterModel.h"
#include "MessageCenterPage.h"
#include "RecordingSurface.h"
#include "ZRDCompany.h"
#include "ZRDMessageCenter.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// A company for which every data field has a figure.
ZRDCompanyPtr knownCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Fixture Tools");
    c->intLastFY = 2025;
    c->sngCurPrice = 30;
    c->sngCurPE = 15.5f;
    c->sngLatestQEPS = 2;
    c->sngHighPrice52W = 33;
    c->sngRevHistGrowth = 0.08f;
    c->sngEPSHistGrowth = 0.09f;
    c->sngRevProjGrRate = 0.07f;
    c->sngEPSProjGrRate = 0.1f;
    c->vntYSales = {150, 140, 130, 120, 110, 100, 95, 90, 85, 80};
    c->vntYPTI = {21, 19, 18, 16, 15, 13, 12, 12, 11, 10};
    c->vntYNetInc = {14, 13, 12, 11, 10, 9, 8, 8, 7, 7};
    c->vntYComEquity = {90, 85, 80, 75, 70, 65, 60, 55, 50, 45};
    c->vntYLongTDebt = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
    c->vntYEPS = {2.0, 1.8, 1.6, 1.5, 1.25, 1.2, 1.1, 1.0, 0.9, 0.8};
    c->vntYHigh = {44, 36, 32, 27, 25, 24, 22, 20, 18, 16};
    c->vntYLow = {24, 18, 17.6, 15, 12.5, 12, 11, 10, 9, 8};
    c->vntJAnalysis->strTrendPTI = QStringLiteral("UP");
    c->vntJAnalysis->strTrendROE = QStringLiteral("EVEN");
    c->vntJAnalysis->strTrendDebt2Eq = QStringLiteral("DOWN");
    c->vntJAnalysis->sngProjAvgPEHigh = 22;
    c->vntJAnalysis->sngProjAvgPELow = 11;
    c->vntJAnalysis->sngAvgPEHigh = 20;
    c->vntJAnalysis->sngAvgPELow = 10;
    c->vntJAnalysis->sngProjPriceLow = 20;
    c->vntJAnalysis->sngEstHighPrice = 50;
    c->vntJFYN->vntHiPE[0] = 20;
    c->vntJFYN->vntLowPE[0] = 10;
    return c;
}

// The guidance pages of the control's own table.
std::vector<qint32> pages(const MessageCenterModel &model)
{
    std::vector<qint32> found;
    for (qint32 id = 900; id < 2400; ++id) {
        if (model.IsValidPage(id))
            found.push_back(id);
    }
    return found;
}

} // namespace

TEST(MessageCenterPages, EveryPageShowsEachFigureAndWordItNames)
{
    guiTestApp();
    MessageCenterModel model;
    model.fields().BindCompany(knownCompany());
    MessageCenterPage page(model);
    const std::vector<qint32> all = pages(model);
    ASSERT_GT(all.size(), 100u);

    // A tag word: its tag, and what stands after it, which is printed.
    static const QRegularExpression tag(QStringLiteral(R"(^(/?[TBIUSR]|\*?CR|/F|CMD(\d+)|(\d+))(.*)$)"));
    for (qint32 id : all) {
        const QString text = model.loadString(id);
        RecordingSurface recording(QSizeF(384, 100), 96);
        recording.Scale(0, 0, MessageCenterPage::pageWidthUnits, 1500);
        page.RenderPage(recording, id, 10, true);
        QStringList printed;
        for (const QString &t : recording.texts())
            printed << t.split(u' ', Qt::SkipEmptyParts);
        auto expectPrinted = [&](const QString &words) {
            for (const QString &w : words.split(u' ', Qt::SkipEmptyParts))
                EXPECT_TRUE(printed.contains(w)) << "page " << id << ": \"" << w.toStdString() << "\" is not shown";
        };

        for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
            if (!word.contains(u'~')) {
                expectPrinted(word);
                continue;
            }
            const QRegularExpressionMatch m = tag.match(QString(word).remove(u'~'));
            ASSERT_TRUE(m.hasMatch()) << "page " << id << ": " << word.toStdString();
            if (!m.captured(2).isEmpty())
                expectPrinted(model.loadString(m.captured(2).toInt()));
            if (!m.captured(3).isEmpty()) {
                const int field = m.captured(3).toInt();
                const QString figure = model.fields().displayText(field).value_or(QString());
                ASSERT_FALSE(figure.trimmed().isEmpty()) << "the company has no figure " << field;
                EXPECT_TRUE(recording.findText(figure))
                    << "page " << id << ": figure " << field << " (" << figure.toStdString() << ") is not shown";
            }
            expectPrinted(m.captured(4));
        }
    }
}

// Every figure a page names, drawn in the format of its kind for a company
// studied all through; for a new study, with nothing but its name, each
// names instead what the study lacks for it.
TEST(MessageCenterPages, EveryFieldShowsItsFigureInItsFormatOrWhyNot)
{
    guiTestApp();
    const std::map<int, QRegularExpression> formats = {
        {0, QRegularExpression(QStringLiteral(R"(^\d{4}$)"))},                     // a year
        {1, QRegularExpression(QStringLiteral(R"(^[A-Za-z][A-Za-z &.,']*$)"))},    // words
        {4, QRegularExpression(QStringLiteral(R"(^-?\d{1,3}(,\d{3})*\.\d%$)"))},   // per cent, one decimal
        {8, QRegularExpression(QStringLiteral(R"(^-?\d{1,3}(,\d{3})*\.\d\d$)"))},  // a price
        {11, QRegularExpression(QStringLiteral(R"(^-?\d{1,3}(,\d{3})*\.\d$)"))},   // a ratio
        {13, QRegularExpression(QStringLiteral(R"(^-?\d{1,3}(,\d{3})*\.\d{3}$)"))}, // a yearly price
    };
    static const QRegularExpression fieldWord(QStringLiteral(R"((?:^| )~(\d{4})(?= |$))"));
    auto newStudy = std::make_shared<ZRDCompany>();
    newStudy->strName = QStringLiteral("Fresh Study");
    for (const ZRDCompanyPtr &company : {knownCompany(), newStudy}) {
        const bool known = company != newStudy;
        MessageCenterModel model;
        model.fields().BindCompany(company);
        MessageCenterPage page(model);
        int fields = 0;
        int reasons = 0;
        for (qint32 id : pages(model)) {
            RecordingSurface recording(QSizeF(384, 100), 96);
            recording.Scale(0, 0, MessageCenterPage::pageWidthUnits, 1500);
            page.RenderPage(recording, id, 10, true);
            QStringList printed;
            for (const QString &t : recording.texts())
                printed << t.simplified();
            const QString shown = printed.join(u' ').simplified();
            auto it = fieldWord.globalMatch(model.loadString(id));
            while (it.hasNext()) {
                const int field = it.next().captured(1).toInt();
                ++fields;
                const auto area = page.markup().areas().find(field);
                const QString value =
                    area != page.markup().areas().end() ? area->second.vntValue().toString().trimmed() : QString();
                const std::optional<int> kind = MessageCenterFields::fieldKind(field);
                ASSERT_TRUE(kind && formats.count(*kind)) << field;
                if (formats.at(*kind).match(value).hasMatch())
                    continue;
                EXPECT_FALSE(known) << "page " << id << ": field " << field << " shows \"" << value.toStdString()
                                    << "\", not in the format of kind " << *kind;
                // No figure: the reason, here or at another field of the
                // page missing for the same one, and no made-up value.
                ++reasons;
                const QString reason = model.fields().missingReason(field);
                EXPECT_FALSE(reason.isEmpty()) << field;
                EXPECT_TRUE(shown.contains(reason)) << "page " << id << ": field " << field << " names no reason";
                EXPECT_TRUE(value.isEmpty()) << "page " << id << ": " << value.toStdString();
            }
        }
        EXPECT_GT(fields, 40);
        EXPECT_EQ(reasons > 20, !known) << reasons << " figures missing";
    }
}

TEST(MessageCenterPages, EveryNextLinkLeadsToAnotherPage)
{
    // A "Next >>" on the last page of a run would leave the user on the
    // same page with nothing happening: the last page links to a form.
    MessageCenterModel model;
    model.fields().BindCompany(knownCompany());
    for (qint32 id : pages(model)) {
        if (!model.loadString(id).contains(QStringLiteral("~CMD100")))
            continue;
        model.setCurrentPage(id);
        EXPECT_NE(model.MoveNext(), id) << "page " << id << ": Next goes nowhere";
    }
}

TEST(MessageCenterPages, StepsThatOpenAWindowAskForTheFiguresOfItsPage)
{
    MessageCenterModel model;
    // The page of the window each step opens, and what that page holds.
    const std::map<qint32, const char *> steps = {
        {1001, "name"},                        // check list: basic data
        {1003, "sales"},                       // yearly sales
        {1006, "earnings per share"},          // yearly EPS
        {1011, "high and low price"},          // yearly prices
        {1101, "name"},                        // graph: other data
        {1103, "sales"},                       // yearly sales
        {1108, "earnings per share"},          // yearly EPS
        {1113, "high and low price"},          // yearly prices
        {1116, "latest quarters"},             // quarterly data
        {1119, "pre-tax profit"},              // analysis: earnings on sales
        {1122, "equity"},                      // return on equity
        {1128, "high and low price"},          // price data
        {1705, "earnings per share of the latest quarters"}, // guide report: quarterly data
        {1707, "price of each month"},         // monthly prices
        {1802, "price of each month"},         // guide graph: monthly prices
        {1805, "earnings per share of the latest quarters"}, // quarterly data
        {2103, "quarters"},                    // review quarters: the whole window
        {2106, "pre-tax income"},
        {2109, "sales"},
    };
    for (const auto &[id, figures] : steps) {
        const QString text = model.loadString(id);
        EXPECT_TRUE(text.contains(QStringLiteral("data window that opens"))) << id;
        EXPECT_TRUE(text.contains(QString::fromLatin1(figures))) << id << ": " << text.toStdString();
    }
    // A page that opens no window asks for nothing to be entered.
    for (qint32 id : pages(model)) {
        if (steps.count(id))
            continue;
        const QString text = model.loadString(id);
        EXPECT_FALSE(text.contains(QStringLiteral("data window")) || text.contains(QStringLiteral("Enter ")))
            << id << ": " << text.toStdString();
    }
}

// Pictures of the pages that quote figures, in the width of the guide pane of
// a 1920-pixel window, for a company with a long name. Written only when
// TESSEL_SCREENSHOT_DIR names a folder; run under a real X server
// (xvfb-run -s "-screen 0 1920x1080x24").
TEST(MessageCenterPages, PicturesOfThePagesWithFigures)
{
    if (qEnvironmentVariableIsEmpty("TESSEL_SCREENSHOT_DIR"))
        GTEST_SKIP() << "set TESSEL_SCREENSHOT_DIR to write the pages' pictures";
    guiTestApp();
    ZRDCompanyPtr company = knownCompany();
    company->strName = QStringLiteral("Consolidated Precision Instruments and Industrial Holdings Corporation");
    // A new study: the pages name what it lacks.
    auto newStudy = std::make_shared<ZRDCompany>();
    newStudy->strName = QStringLiteral("Fresh Study");
    const QDir folder(qEnvironmentVariable("TESSEL_SCREENSHOT_DIR"));
    for (const auto &[prefix, shown] : {std::pair{"guide-page", company}, {"guide-page-new", newStudy}}) {
        ZRDMessageCenter center;
        center.resize(384, 600);
        center.setFontSize(10);
        center.setObjCompanyData(shown);
        center.show();
        for (qint32 id : {1002, 1005, 1008, 1013, 1120, 1124, 1302, 1303, 1304, 1305, 1703, 1804, 1806, 1808, 2102,
                          2108}) {
            center.setCurrentPage(id);
            QCoreApplication::processEvents();
            EXPECT_TRUE(center.grab().save(folder.filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(prefix)).arg(id))));
        }
    }
}
