// The DOLM & FYN manual as the build leaves it beside the program: a PDF on
// Letter pages whose contents lead to a section for every review and guide
// form, each with the picture of its form, and no word off its page.

#include "PdfPages.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QProcess>
#include <QHash>
#include <QRectF>
#include <QRegularExpression>
#include <QTextDocument>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

const QString manualPdf = QStringLiteral(TESSEL_MANUAL_PDF);
const QString manualText = QStringLiteral(TESSEL_MANUAL_TEXT);

// The sections in their order, with the pictures each holds.
struct Section
{
    const char *title;
    int pictures;
};
const Section sections[] = {
    {"About this manual", 0},
    {"Part One: The portfolio review (DOLM)", 0},
    {"Review data entry (DOLM Data)", 1},
    {"Worksheet A (DOLM A): the quarters", 1},
    {"Worksheet B (DOLM B): the years", 1},
    {"Review graphs (DOLM Graphics)", 1},
    {"Review summary report (DOLM Report)", 2},
    {"Part Two: The portfolio guide (FYN)", 0},
    {"Guide data entry (FYN Data)", 2},
    {"Guide report (FYN Report)", 2},
    {"Guide graph (FYN Graph)", 1},
    {"The alerts at a glance", 0},
};

QString runTool(const QString &tool, const QStringList &arguments)
{
    QProcess run;
    run.start(tool, arguments);
    if (!run.waitForFinished(20000) || run.exitCode() != 0)
        return QString();
    return QString::fromUtf8(run.readAllStandardOutput());
}

// The page (from 1) that the contents list gives a title, 0 when it lists
// none.
int contentsPage(const QString &contents, const QString &title)
{
    const QRegularExpression line(QStringLiteral("^\\s*") + QRegularExpression::escape(title)
                                      + QStringLiteral("\\s+(\\d+)\\s*$"),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(contents);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// How often each word (letters and digits only) stands in a text. Single
// letters are left out: the text reader may join the column letters "K L".
QHash<QString, int> wordCounts(const QString &text)
{
    QHash<QString, int> counts;
    static const QRegularExpression notWord(QStringLiteral("[^\\p{L}\\p{N}]+"));
    for (const QString &word : text.split(notWord, Qt::SkipEmptyParts)) {
        if (word.size() > 1)
            ++counts[word];
    }
    return counts;
}

// A word on the pages: its page (from 1) and its box, in points from the
// page's top left corner.
struct PlacedWord
{
    int page = 0;
    QRectF box;
    QString text;
};

// Every word of the PDF where pdftotext finds it; none when it cannot be
// read.
QVector<PlacedWord> placedWords(const QString &pdf)
{
    const QString boxes = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QVector<PlacedWord> words;
    QXmlStreamReader xml(boxes);
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QStringLiteral("page")) {
            ++page;
        } else if (xml.name() == QStringLiteral("word")) {
            const QXmlStreamAttributes a = xml.attributes();
            const QPointF topLeft(a.value(QStringLiteral("xMin")).toDouble(), a.value(QStringLiteral("yMin")).toDouble());
            const QPointF bottomRight(a.value(QStringLiteral("xMax")).toDouble(),
                                      a.value(QStringLiteral("yMax")).toDouble());
            words.append({page, QRectF(topLeft, bottomRight), xml.readElementText()});
        }
    }
    return xml.hasError() ? QVector<PlacedWord>() : words;
}

bool hasLine(const QString &page, const QString &text)
{
    for (const QString &line : page.split(QLatin1Char('\n'))) {
        if (line.trimmed() == text)
            return true;
    }
    return false;
}

} // namespace

TEST(Manual, LiesBesideTheProgram)
{
    const QFileInfo pdf(manualPdf);
    ASSERT_TRUE(pdf.isFile()) << manualPdf.toStdString();
    EXPECT_EQ(pdf.fileName(), QStringLiteral("Tessel_FYN_DOLM_Manual.pdf"));
#ifdef TESSEL_PROGRAM
    EXPECT_EQ(pdf.absolutePath(), QFileInfo(QStringLiteral(TESSEL_PROGRAM)).absolutePath());
#endif
    QFile file(manualPdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

TEST(Manual, TheContentsLeadToASectionForEveryForm)
{
    if (!pdfToolsInstalled())
        GTEST_SKIP() << "poppler-utils are not installed";
    const QStringList pages = pdfPageTexts(manualPdf);
    ASSERT_GE(pages.size(), 15);
    ASSERT_TRUE(hasLine(pages.value(1), QStringLiteral("Contents")));
    int previous = 2;
    for (const Section &s : sections) {
        const QString title = QString::fromLatin1(s.title);
        const int page = contentsPage(pages[1], title);
        ASSERT_GT(page, 0) << s.title << " is not in the contents";
        ASSERT_LE(page, pages.size());
        EXPECT_GE(page, previous) << s.title;
        EXPECT_TRUE(hasLine(pages[page - 1], title)) << s.title << " is not on page " << page;
        previous = page;
    }
    // Every page says which it is.
    const QString of = QStringLiteral(" of %1").arg(pages.size());
    for (qsizetype i = 0; i < pages.size(); ++i)
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Page %1").arg(i + 1) + of)) << "page " << i + 1;
}

TEST(Manual, EveryFormSectionShowsItsFormAndTheWordsStayOnThePages)
{
    if (!pdfToolsInstalled() || QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    const QStringList pages = pdfPageTexts(manualPdf);
    ASSERT_FALSE(pages.isEmpty());
    for (const QSizeF &size : pdfPageSizes(manualPdf))
        EXPECT_EQ(size, QSizeF(612, 792)); // Letter

    // The pictures, in the order of the text, each on a page of its section
    // and no coarser than the screen they were taken from.
    QVector<int> pictureSection;
    QVector<int> firstPage;
    for (int i = 0; i < int(std::size(sections)); ++i) {
        firstPage << contentsPage(pages.value(1), QString::fromLatin1(sections[i].title));
        for (int k = 0; k < sections[i].pictures; ++k)
            pictureSection << i;
    }
    firstPage << int(pages.size()) + 1;
    const QStringList list = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), manualPdf})
                                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVector<int> imagePages;
    for (const QString &line : list) {
        const QStringList f = line.simplified().split(QLatin1Char(' '));
        if (f.size() < 14 || f[2] != QStringLiteral("image"))
            continue;
        imagePages << f[0].toInt();
        EXPECT_GE(f[12].toInt(), 90) << "picture " << imagePages.size() << " is coarse: " << line.toStdString();
    }
    ASSERT_EQ(imagePages.size(), pictureSection.size());
    for (qsizetype k = 0; k < imagePages.size(); ++k) {
        const int s = pictureSection[k];
        EXPECT_GE(imagePages[k], firstPage[s]) << sections[s].title;
        // The next section may start on the page where this one ends.
        EXPECT_LE(imagePages[k], firstPage[s + 1]) << sections[s].title;
    }

    // No word outside the margins: the text's box is 0.75 inch in from the
    // sides and the top, and the footer sits in the last inch.
    const QVector<PlacedWord> words = placedWords(manualPdf);
    for (const PlacedWord &w : words) {
        EXPECT_TRUE(w.box.left() >= 53 && w.box.right() <= 559 && w.box.top() >= 53 && w.box.bottom() <= 760)
            << "page " << w.page << ": \"" << w.text.toStdString() << "\" at " << w.box.left() << ","
            << w.box.top() << "-" << w.box.right() << "," << w.box.bottom();
    }
    EXPECT_GT(words.size(), 3000);
}

// Every word of the text reaches the pages: nothing the layout moved to keep
// a table row, a paragraph or a heading whole is lost on the way.
TEST(Manual, EveryWordOfTheTextIsPrinted)
{
    if (!pdfToolsInstalled())
        GTEST_SKIP() << "poppler-utils are not installed";
    QFile source(manualText);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QTextDocument text;
    text.setDefaultFont(QFont(QStringLiteral("Liberation Serif"), 10));
    text.setHtml(QString::fromUtf8(source.readAll()));
    const QHash<QString, int> written = wordCounts(text.toPlainText());
    const QHash<QString, int> printed = wordCounts(pdfPageTexts(manualPdf).join(QLatin1Char('\n')));
    ASSERT_GT(written.size(), 500);
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        EXPECT_GE(printed.value(it.key()), it.value()) << "\"" << it.key().toStdString() << "\"";
}

// A block that the layout moves whole to the next page starts exactly at
// its top. Drawn on the page before as well, its line would stand at that
// page's foot, below the text's box, where the clip hides it while its words
// stay in the file (found by a search, copied with the page's text): no
// word stands between the text's box, which ends an inch above the paper's
// foot, and the footer's rule a third of an inch below it.
TEST(Manual, NoWordIsHiddenBelowTheTextAtAPagesFoot)
{
    if (!pdfToolsInstalled())
        GTEST_SKIP() << "poppler-utils are not installed";
    constexpr double textFoot = 792 - 72;          // the text's box, in points
    constexpr double footerRule = textFoot + 25.2; // 0.35 inch below it
    const QVector<PlacedWord> words = placedWords(manualPdf);
    ASSERT_FALSE(words.isEmpty());
    int footerWords = 0;
    for (const PlacedWord &w : words) {
        footerWords += w.box.top() >= footerRule;
        EXPECT_TRUE(w.box.bottom() <= textFoot + 0.5 || w.box.top() >= footerRule)
            << "page " << w.page << ": \"" << w.text.toStdString() << "\" at " << w.box.top() << "-"
            << w.box.bottom();
    }
    // The footers were read: "DOLM & FYN Manual" and "Page n of m" on every page.
    EXPECT_GE(footerWords, 4 * words.last().page);
}
