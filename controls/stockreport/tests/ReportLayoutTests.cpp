// The report page as users see it: at the window widths and on the papers
// they have, with short answers and with answers as long as the editors
// take, no two texts overlap and none leaves the page; the screen page ends
// where its content ends.

#include "ReportPage.h"

#include "LayoutChecks.h"
#include "Localizer.h"
#include "RecordingSurface.h"
#include "StockReportModel.h"
#include "GuiTestApp.h"

#include <gtest/gtest.h>

namespace {

const Localizer &layoutStrings()
{
    static const Localizer strings(QStringLiteral(":/stockreport/strings.tsv"), QStringLiteral(":/stockreport/page.tsv"));
    return strings;
}

// An answer of whole words exactly `length` characters long.
QString wordsOfLength(int length, const QString &seed)
{
    QString text;
    while (text.size() < length)
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + seed;
    return text.left(length).trimmed();
}

// How far the study has gone: no answers yet, the first offered choice of
// each, or every answer at its longest (80 characters where the choice
// rule takes them, 20 in sections 7 and 8).
enum class Answers { None, Short, Longest };

const char *answersName(Answers answers)
{
    switch (answers) {
    case Answers::None: return "no";
    case Answers::Short: return "short";
    default: return "long";
    }
}

// The report of a large company, its values computed, answered as far as
// the study has gone.
StockReport::ReportItemArray filledItems(Answers answers)
{
    const bool longest = answers == Answers::Longest;
    StockReport::ReportItemArray items(StockReport::ItemCount);
    items[clostrKDR0a] = longest ? wordsOfLength(600, QStringLiteral("precision tools for workshops"))
                                 : QStringLiteral("Maker of precision tools.");
    for (int row = clogapKDR0b1; row <= clogapKDR0n1; row += 3)
        items[row] = 1 + row % 3;
    items[clostrKDR1j] = longest ? wordsOfLength(400, QStringLiteral("new products and repair markets"))
                                 : QStringLiteral("New products.");
    items[clostrKDR2b] = 1234.5f;
    for (int k = 0; k < 5; ++k)
        items[clostrKDR2e + k] = 1234.56f;
    items[clostrKDR2j] = 1234.5;
    items[clostrKDR2k] = 1234.5;
    for (int code : {304, 305, 306, 308, 309, 310, 311, 312, 313, 406, 801})
        items[code] = 12345.67f;
    items[clostrKDR4a] = 5;
    items[clostrKDR4c] = 1234.5f;
    items[clostrKDR4g] = 5;
    items[clostrKDR4h] = 12.345f;
    items[clostrKDR6a] = QStringLiteral("Industrial machinery and tools");
    for (int code : {802, 803, 804})
        items[code] = 12345.67f;
    items[clostrKDR8g] = QDateTime(QDate(2024, 12, 31), QTime(0, 0));
    items[clostrKDR8h] = 0.1234f;
    items[clostrKDR7b] = QStringLiteral("12345678901234567890");

    if (answers == Answers::None) {
        for (int code = 0; code < StockReport::ItemCount; ++code)
            if (StockReport::IsAnswerItem(code) && code != clostrKDR8g)
                items[code] = QVariant();
        return items;
    }
    const Localizer &strings = layoutStrings();
    for (int code = clostrKDR1a; code <= clostrKDR8f; ++code) {
        if (!StockReport::IsAnswerItem(code) || items[code].isValid())
            continue;
        const QString choices = strings.LoadString(code + 1000);
        if (choices.isEmpty())
            continue;
        const int limit = code >= clostrKDR7a ? 20 : 80;
        items[code] = longest ? wordsOfLength(limit, QStringLiteral("widening margins")) : choices.section(u'|', 0, 0);
    }
    if (longest)
        items[clostrKDR5k] = QString(80, u'W'); // one word wider than a column
    return items;
}

struct LayoutPage
{
    ZRDStockReportModel model;
    ReportPage page{model, host()};

    explicit LayoutPage(Answers answers)
    {
        guiTestApp();
        model.setReportItems(filledItems(answers));
        model.reportData().blnShowHighLight = true;
    }

    static ReportPage::Host host()
    {
        ReportPage::Host h;
        h.loadString = [](int id) { return layoutStrings().LoadString(id); };
        return h;
    }
};

QString describe(const QStringList &found)
{
    return found.mid(0, 8).join(QStringLiteral("\n"));
}

TEST(ReportLayout, ScreenPageAtEveryWidthHasNoOverlapAndNothingOffThePage)
{
    constexpr int scrollBar = 17;
    for (Answers answers : {Answers::None, Answers::Short, Answers::Longest}) {
        for (int width : {1024, 1280, 1920, 2560}) {
            LayoutPage p(answers);
            const int pageWidth = width - scrollBar;
            RecordingSurface surface(QSizeF(pageWidth, 40000), 96, false);
            surface.Scale(0, 0, 7.6, 40000 * 15);
            // The view fills a screen as wide as the window.
            p.page.SetupPageFonts(float(width * 15), float(800 * 15), surface, float(width * 15));
            p.page.DrawReport(surface, false);

            const float end = p.model.reportData().sngPartTop[8] + p.model.reportData().sngPartHeight[8];
            const QRectF page(0, 0, pageWidth, p.page.pictureHeight() / 15.0);
            const QString where = QStringLiteral("%1 px, %2 answers").arg(width).arg(answersName(answers));
            EXPECT_NEAR(p.page.pictureHeight(), end, 1.0) << where.toStdString();
            const QStringList overlaps = overlappingTexts(surface.items());
            EXPECT_TRUE(overlaps.isEmpty()) << where.toStdString() << "\n" << describe(overlaps).toStdString();
            const QStringList off = textsOffPage(surface.items(), page);
            EXPECT_TRUE(off.isEmpty()) << where.toStdString() << "\n" << describe(off).toStdString();
        }
    }
}

TEST(ReportLayout, PrintedPagesOnLetterAndA4HaveNoOverlapAndNothingOffThePage)
{
    struct Paper
    {
        const char *name;
        QSizeF pixels; // the printable area at 96 dots an inch
    };
    const Paper papers[] = {{"Letter", QSizeF(816, 1056)}, {"A4", QSizeF(794, 1123)}};
    for (Answers answers : {Answers::None, Answers::Short, Answers::Longest}) {
        for (const Paper &paper : papers) {
            LayoutPage p(answers);
            RecordingSurface surface(paper.pixels, 96, true);
            p.page.DrawReport(surface, true);
            const QRectF page(QPointF(0, 0), paper.pixels);
            const QVector<QVector<DrawItem>> pages = splitPages(surface);
            EXPECT_GE(pages.size(), 2);
            for (int n = 0; n < pages.size(); ++n) {
                const QString where =
                    QStringLiteral("%1 page %2, %3 answers").arg(paper.name).arg(n + 1).arg(answersName(answers));
                const QStringList overlaps = overlappingTexts(pages[n]);
                EXPECT_TRUE(overlaps.isEmpty()) << where.toStdString() << "\n" << describe(overlaps).toStdString();
                const QStringList off = textsOffPage(pages[n], page);
                EXPECT_TRUE(off.isEmpty()) << where.toStdString() << "\n" << describe(off).toStdString();
            }
        }
    }
}

} // namespace
