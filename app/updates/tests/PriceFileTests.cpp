#include "PriceFile.h"
#include "PriceTestSupport.h"
#include "ZRDCompany.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>

using namespace PriceGrid;

namespace {

// A grid row as the window fills it from a stored company.
UpdateGridRow storedRow(const QString &name, const QString &symbol, const QString &exchange, const QString &date,
                        float price, float high, float low, qint32 id)
{
    UpdateGridRow row;
    row.cells = QStringList(ColumnCount, QString());
    row.cells[colCompany] = name;
    row.cells[colSymbol] = symbol;
    row.cells[colExchange] = exchange;
    row.cells[colDate] = date;
    row.cells[colPrice] = formatGridPrice(price);
    row.cells[colHigh] = formatGridPrice(high);
    row.cells[colLow] = formatGridPrice(low);
    row.cells[colOldPrice] = QString::number(price);
    row.cells[colHighBase] = QString::number(high);
    row.cells[colLowBase] = QString::number(low);
    row.cells[colCompanyID] = QString::number(id);
    return row;
}

TEST(PriceFieldOrder, UsableOrdersNeedSymbolPriceAndDateOnceEach)
{
    const struct {
        const char *order;
        bool usable;
    } cases[] = {
        {"1|2|3", true},         {"0|1|0|2|3", true},   {"3|2|1|4|5|6", true}, {"1|2|3|0|0", true},
        {"1|2", false},          {"1|1|2", false},      {"1|2|2|3", false},    {"1|2|3|4|4", false},
        {"", false},             {"a|b|c", false},      {"1|2|9", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PriceFile::isUsableFieldOrder(QString::fromLatin1(c.order)), c.usable) << c.order;

    const PriceFile::FieldOrder order = PriceFile::parseFieldOrder(QStringLiteral("0|1|0|2|3|6"));
    EXPECT_EQ(order.symbol, 2);
    EXPECT_EQ(order.price, 4);
    EXPECT_EQ(order.date, 5);
    EXPECT_EQ(order.low, 6);
    EXPECT_EQ(order.exchange, 0);

    // An order the check accepts is the order the reader uses: blanks
    // around a code do not hide its column.
    const QString spaced = QStringLiteral(" 2|1|0|3");
    ASSERT_TRUE(PriceFile::isUsableFieldOrder(spaced));
    const PriceFile::FieldOrder read = PriceFile::parseFieldOrder(spaced);
    EXPECT_EQ(read.price, 1);
    EXPECT_EQ(read.symbol, 2);
    EXPECT_EQ(read.date, 4);
    const auto line = PriceFile::parseLine(QStringLiteral("12.5,ABC,x,6/30/2003"), read);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->symbol, "ABC");
    EXPECT_FLOAT_EQ(line->price, 12.5f);
}

TEST(PriceFileLine, LinesAreReadOrSkipped)
{
    const PriceFile::FieldOrder plain = PriceFile::parseFieldOrder(QStringLiteral("1|2|3"));
    const PriceFile::FieldOrder full = PriceFile::parseFieldOrder(QStringLiteral("1|4|2|3|5|6"));
    const struct {
        const char *line;
        bool full;
        bool used;
        const char *symbol;
        float price;
        QDate date;
        float high;
        float low;
    } cases[] = {
        {"ABC,84.50,6/30/2003", false, true, "ABC", 84.5f, {2003, 6, 30}, 0, 0},
        {"\"ABC\",\"84.50\",\"6/30/2003\",\"3:59pm\"", false, true, "ABC", 84.5f, {2003, 6, 30}, 0, 0},
        {" abc , 12 , 2024-03-15 ", false, true, "abc", 12, {2024, 3, 15}, 0, 0},
        // Two-digit years before 50 belong to this century.
        {"ABC,1.5,1/2/45", false, true, "ABC", 1.5f, {2045, 1, 2}, 0, 0},
        {"ABC,0,6/30/2003", false, false, "", 0, {}, 0, 0},
        {"ABC,-3.5,6/30/2003", false, false, "", 0, {}, 0, 0},
        {"ABC,12 3/4,6/30/2003", false, false, "", 0, {}, 0, 0},
        {"ABC,N/A,6/30/2003", false, false, "", 0, {}, 0, 0},
        {"ABC,12,N/A", false, false, "", 0, {}, 0, 0},
        {",12,6/30/2003", false, false, "", 0, {}, 0, 0},
        {"Symbol,Price,Date", false, false, "", 0, {}, 0, 0},
        {"", false, false, "", 0, {}, 0, 0},
        // A comma inside quotes still splits: the price column is read
        // one place early and the line fails.
        {"\"Acme, Inc.\",ACM,9,6/30/2003", false, false, "", 0, {}, 0, 0},
        {"ABC,NYSE,10,6/30/2003,12.5,8", true, true, "ABC", 10, {2003, 6, 30}, 12.5f, 8},
        {"ABC,NYSE,10,6/30/2003,n/a,-1", true, true, "ABC", 10, {2003, 6, 30}, 0, 0},
        // Quotes go wherever they stand in a field, then the blanks round it.
        {" \" ABC\" ,1\"2\", 6/30/2003\"", false, true, "ABC", 12, {2003, 6, 30}, 0, 0},
        // A line shorter than its order has no field where the order reads
        // one: no date here, no 52-week figures below.
        {"ABC,12", false, false, "", 0, {}, 0, 0},
        {"ABC,NYSE,10,6/30/2003", true, true, "ABC", 10, {2003, 6, 30}, 0, 0},
        // Whatever follows the fields the order reads is never looked at.
        {"ABC,12,6/30/2003,,\",x,\"\",junk", false, true, "ABC", 12, {2003, 6, 30}, 0, 0},
    };
    for (const auto &c : cases) {
        const auto line = PriceFile::parseLine(QString::fromLatin1(c.line), c.full ? full : plain);
        ASSERT_EQ(line.has_value(), c.used) << c.line;
        if (!line)
            continue;
        EXPECT_EQ(line->symbol, QString::fromLatin1(c.symbol)) << c.line;
        EXPECT_FLOAT_EQ(line->price, c.price) << c.line;
        EXPECT_EQ(line->date.date(), c.date) << c.line;
        EXPECT_FLOAT_EQ(line->high, c.high) << c.line;
        EXPECT_FLOAT_EQ(line->low, c.low) << c.line;
    }
}

TEST(PriceFileLine, QuoteRepliesReadNumbersInTheCLocaleOnly)
{
    const PriceFile::FieldOrder order = PriceFile::parseFieldOrder(QStringLiteral("1|2|3"));
    const auto line = PriceFile::parseLine(QStringLiteral("ABC,1234.5,6/30/2003"), order, PriceFile::NumberForm::CLocale);
    ASSERT_TRUE(line.has_value());
    EXPECT_FLOAT_EQ(line->price, 1234.5f);
}

TEST(PriceFileLines, EveryLineEndCountsAndCommaLinesAreCounted)
{
    const QStringList lines = PriceFile::splitLines("A,1,1/1/2020\nB,2,1/1/2020\rC,3,1/1/2020\r\nno comma").toList();
    EXPECT_EQ(lines, (QStringList{"A,1,1/1/2020", "B,2,1/1/2020", "C,3,1/1/2020", "no comma"}));

    QTemporaryDir dir;
    const QString path = dir.filePath("p.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("A,1,1/1/2020\r\n\r\nheader only\r\n");
    file.close();
    EXPECT_EQ(PriceFile::CountPriceFileLines(path), 1);
    EXPECT_EQ(PriceFile::CountPriceFileLines(dir.filePath("missing.csv")), 0);
}

// A file read a piece at a time gives the lines of its whole text, also
// where a line end (CR LF) or a UTF-8 character falls between two pieces;
// each piece read is told, up to the file's size.
TEST(PriceFileLines, AFileReadInPiecesGivesTheLinesOfItsWholeText)
{
    QTemporaryDir dir;
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"line ends of every kind", "A,1,1/1/2020\nB,2,1/1/2020\rC,3,1/1/2020\r\nno comma"},
        {"empty lines, a CR then LF, a last line end", "\r\r\n\n\rX,1\r\n"},
        {"Windows-1252 text", "Soci\xe9t\xe9,1,1/1/2020\r\n"},
        {"UTF-8 after a byte-order mark", "\xEF\xBB\xBF" "Soci\xC3\xA9t\xC3\xA9,1,1/1/2020\r\nZ\xE2\x82\xAC,2"},
        {"nothing", ""},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath("p.csv");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        for (const qint64 piece : {qint64(1), qint64(2), qint64(3), qint64(1) << 20}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            PriceFile::Lines lines;
            QVector<qint64> steps;
            ASSERT_TRUE(PriceFile::readFileLines(
                path, lines, [&steps, &c](qint64 read, qint64 size) {
                    EXPECT_EQ(size, c.bytes.size());
                    steps << read;
                },
                piece));
            EXPECT_EQ(lines, PriceFile::splitLines(c.bytes));
            ASSERT_FALSE(steps.isEmpty());
            EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
            EXPECT_EQ(steps.last(), c.bytes.size());
            if (piece == 1 && c.bytes.size() > 3) {
                EXPECT_GE(steps.size(), c.bytes.size() - 2) << "a step for each piece";
            }
        }
    }
    PriceFile::Lines lines(QStringList{QStringLiteral("kept")});
    QString cause;
    EXPECT_FALSE(PriceFile::readFileLines(dir.filePath("missing.csv"), lines, {}, 1 << 20, &cause));
    EXPECT_EQ(lines.toList(), QStringList{QStringLiteral("kept")});
    EXPECT_EQ(cause, QStringLiteral("no such file"));
}

// The text a file holds is read as it was written: UTF-8 with or without
// its mark (a spreadsheet's "CSV UTF-8", the program's own logs), UTF-16
// by its mark either way round, Windows-1252 when the bytes are no UTF-8;
// a file that is no text is told, not read as captions.
TEST(PriceFileLines, TextIsReadAsItWasWritten)
{
    const auto utf16 = [](const QString &text, bool little) {
        QByteArray out = little ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
        for (const QChar ch : text) {
            const char hi = char(ch.unicode() >> 8), lo = char(ch.unicode() & 0xFF);
            out += little ? lo : hi;
            out += little ? hi : lo;
        }
        return out;
    };
    const QString apfel = QStringLiteral(u"\u00C4pfel,1,1/1/2020\r\nSe\u00F1or Caf\u00E9,2,1/1/2020");
    const QStringList apfelLines{QStringLiteral(u"\u00C4pfel,1,1/1/2020"), QStringLiteral(u"Se\u00F1or Caf\u00E9,2,1/1/2020")};
    const struct
    {
        const char *name;
        QByteArray bytes;
        std::optional<QStringList> lines; // nothing: no text
    } cases[] = {
        {"UTF-8 without a mark", apfel.toUtf8(), apfelLines},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + apfel.toUtf8(), apfelLines},
        {"UTF-16, little end first", utf16(apfel, true), apfelLines},
        {"UTF-16, big end first", utf16(apfel, false), apfelLines},
        {"Windows-1252", "\xC4pfel,1,1/1/2020\r\nSe\xF1or Caf\xE9,2,1/1/2020\x80", QStringList{
             QStringLiteral(u"\u00C4pfel,1,1/1/2020"), QStringLiteral(u"Se\u00F1or Caf\u00E9,2,1/1/2020\u20AC")}},
        {"Windows-1252 whose first letters read as UTF-8", "\xC3\x84,1\r\n\xE9,2", QStringList{
             QStringLiteral(u"\u00C3\u201E,1"), QStringLiteral(u"\u00E9,2")}},
        {"UTF-8 cut in its last letter", "A,1\r\nCaf\xC3", QStringList{"A,1", QStringLiteral(u"Caf\u00C3")}},
        {"UTF-16 without its mark", utf16(apfel, true).mid(2), std::nullopt},
        {"UTF-16 of an odd length", utf16(apfel, true) + 'x', std::nullopt},
        {"a program's data", QByteArray("PK\x03\x04\x00\x00rest", 10), std::nullopt},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("p.csv");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        for (const qint64 piece : {qint64(1), qint64(1) << 20}) {
            PriceFile::Lines lines(QStringList{"before"});
            QString cause;
            const bool read = PriceFile::readFileLines(path, lines, {}, piece, &cause);
            EXPECT_EQ(read, c.lines.has_value());
            if (c.lines) {
                EXPECT_EQ(lines.toList(), *c.lines);
                EXPECT_EQ(PriceFile::splitLines(c.bytes).toList(), *c.lines);
            } else {
                EXPECT_EQ(cause, "it is not text");
                EXPECT_EQ(lines.toList(), QStringList{"before"}) << "the lines are left as they were";
            }
        }
    }
}

class PriceFileApplyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rows << storedRow("Acme", "ABC", "NYSE", "01-Jun-2003", 80, 90, 70, 1)
             << storedRow("Acme Toronto", "ABC", "TSX", "01-Jun-2003", 81, 91, 71, 2)
             << storedRow("Beta", "BRK.B", "", "15-Jul-2003", 50, 60, 40, 3)
             << storedRow("Gamma", "GHI", "", "", 0, 0, 0, 4);
    }
    PriceFile::ReadResult apply(const QString &order, const PriceFile::Lines &lines, ZRDCompany *open = nullptr,
                                bool single = false)
    {
        return PriceFile::applyLines(lines, PriceFile::parseFieldOrder(order), rows, open, single, texts);
    }
    PriceFile::ReadResult apply(const QString &order, const QStringList &lines, ZRDCompany *open = nullptr,
                                bool single = false)
    {
        return apply(order, PriceFile::Lines(lines), open, single);
    }
    QVector<UpdateGridRow> rows;
    AlertTexts texts;
};

TEST_F(PriceFileApplyTest, MatchingRowsAreFilledAndTicked)
{
    const auto result = apply("1|2|3", {"abc,84.50,6/30/2003", "brk.b,55,7/15/2003", "ZZZ,1,6/30/2003"});
    EXPECT_TRUE(result.rowsFilled);
    // A line without an exchange fills both listings of the symbol.
    for (int r : {0, 1}) {
        EXPECT_TRUE(rows[r].ticked);
        EXPECT_EQ(rows[r].cells[colPrice], "84.500");
        EXPECT_EQ(rows[r].cells[colDate], "30-Jun-2003");
        EXPECT_EQ(rows[r].cells[colInternalDate], "37802");
    }
    // A symbol holding "." is matched like any other.
    EXPECT_TRUE(rows[2].ticked);
    EXPECT_EQ(rows[2].cells[colPrice], "55.000");
    EXPECT_FALSE(rows[3].ticked);
}

TEST_F(PriceFileApplyTest, ExchangesNewerDatesAndFiftyTwoWeekFigures)
{
    apply("1|4|2|3|5|6", {"ABC,tsx,95,6/30/2003,99,60", "BRK.B,,45,7/14/2003", "BRK.B,,47,7/15/2003",
                          "GHI,NYSE,10,6/30/2003,12,9"});
    EXPECT_FALSE(rows[0].ticked); // another exchange
    ASSERT_TRUE(rows[1].ticked);
    // The file's high raises the row's; its low lowers it; both reach the
    // shown cells, which the update run stores.
    EXPECT_EQ(rows[1].cells[colHigh], "99.000");
    EXPECT_EQ(rows[1].cells[colLow], "60.000");
    EXPECT_EQ(rows[1].cells[colHighBase], "99");
    EXPECT_EQ(rows[1].cells[colAlert], "");
    // An older line leaves the row; a line of the same date replaces it.
    EXPECT_TRUE(rows[2].ticked);
    EXPECT_EQ(rows[2].cells[colPrice], "47.000");
    EXPECT_EQ(rows[2].cells[colLow], "40.000");
    EXPECT_EQ(rows[2].cells[colAlert], "");
    // A row without an exchange takes a line naming one; without stored
    // extremes it takes the file's.
    EXPECT_TRUE(rows[3].ticked);
    EXPECT_EQ(rows[3].cells[colHigh], "12.000");
    EXPECT_EQ(rows[3].cells[colLow], "9.000");
}

TEST_F(PriceFileApplyTest, NewHighGivesTheAlert)
{
    apply("1|2|3", {"BRK.B,61,7/16/2003"});
    EXPECT_EQ(rows[2].cells[colHigh], "61.000");
    EXPECT_EQ(rows[2].cells[colAlert], "New 52 week high price");
}

TEST_F(PriceFileApplyTest, OpenCompanyTakesTheLineInMemory)
{
    ZRDCompany open;
    open.lngCompanyID = 1;
    open.strSymbol = "ABC";
    open.strExchange = "NYSE";
    open.sngCurPrice = 80;
    open.sngCurPE = 16;
    open.sngHighPrice52W = 90;
    open.sngLowPrice52W = 70;
    open.datDataUpdated = QDateTime(QDate(2003, 6, 1), QTime(0, 0));
    open.datLatestMData = QDateTime(QDate(2003, 7, 31), QTime(0, 0));
    const auto result = apply("1|2|3", {"ABC,100,6/30/2003"}, &open, true);
    EXPECT_TRUE(result.openCompanyUpdated);
    EXPECT_TRUE(result.rowsFilled);
    EXPECT_FLOAT_EQ(open.sngCurPrice, 100);
    EXPECT_FLOAT_EQ(open.sngHighPrice52W, 100);
    EXPECT_FLOAT_EQ(open.sngCurPE, 20);
    EXPECT_EQ(open.datDataUpdated.date(), QDate(2003, 6, 30));
    EXPECT_DOUBLE_EQ(open.vntMPrice[1], 100); // June is one month before July
    // A single-line file leaves the grid rows to the open company.
    EXPECT_FALSE(rows[0].ticked);
    EXPECT_FALSE(rows[1].ticked);

    // A line naming another exchange, or an older line, leaves it alone.
    apply("1|4|2|3", {"ABC,TSX,120,7/1/2003", "ABC,,90,6/29/2003"}, &open);
    EXPECT_FLOAT_EQ(open.sngCurPrice, 100);
}

// Every line that is not blank and not used is reported with its line
// number in the file and its reason; a first line of column captions is
// not, nor is the same text further down taken for one.
TEST_F(PriceFileApplyTest, LinesNotUsedAreReportedWithTheirReason)
{
    ZRDCompany open;
    open.strSymbol = "OPN";
    open.datDataUpdated = QDateTime(QDate(2003, 7, 1), QTime(0, 0));
    const QStringList lines = PriceFile::splitLines("\xEF\xBB\xBF"
                                                    "Symbol,Exchange,Price,Date\r\n" // 1 captions
                                                    "ABC,,84.50,6/30/2003\r\n"       // 2 used
                                                    "\r\n"                           // 3 blank
                                                    "GHI,,abc,6/30/2003\r\n"         // 4
                                                    "GHI,,-2,6/30/2003\r\n"          // 5
                                                    "GHI,,2,someday\r\n"             // 6
                                                    "GHI,,2,1/1/3100\r\n"            // 7
                                                    ",NYSE,2,6/30/2003\r\n"          // 8
                                                    "XYZ,,5,6/30/2003\r\n"           // 9
                                                    "GHI,LSE,5,6/30/2003\r\n"        // 10 Gamma names no exchange: used
                                                    "ABC,LSE,5,6/30/2003\r\n"        // 11
                                                    "BRK.B,,45,7/14/2003\r\n"        // 12 older than the row
                                                    "OPN,,45,6/1/2003\r\n"           // 13 older than the open company
                                                    "Symbol,Exchange,Price,Date\r\n" // 14
                                                    " , ,\"\"")                      // 15 blank
                                    .toList();
    EXPECT_EQ(lines.value(0), "Symbol,Exchange,Price,Date") << "the byte-order mark is no part of the text";
    const auto result = apply("1|4|2|3", lines, &open);
    EXPECT_TRUE(rows[0].ticked);
    EXPECT_TRUE(rows[3].ticked);
    EXPECT_EQ(PriceFile::describeRefusals(result.refused),
              (QStringList{
                  "Line 4: GHI,,abc,6/30/2003 - the price \"abc\" is not a number",
                  "Line 5: GHI,,-2,6/30/2003 - the price -2 is not above 0",
                  "Line 6: GHI,,2,someday - the date \"someday\" is not a date",
                  "Line 7: GHI,,2,1/1/3100 - the date 1/1/3100 is not between 1900 and 2999",
                  "Line 8: ,NYSE,2,6/30/2003 - no symbol",
                  "Line 9: XYZ,,5,6/30/2003 - no company has the symbol XYZ",
                  "Line 11: ABC,LSE,5,6/30/2003 - no company has the symbol ABC on the exchange LSE",
                  "Line 12: BRK.B,,45,7/14/2003 - BRK.B already has a newer price",
                  "Line 13: OPN,,45,6/1/2003 - OPN already has a newer price",
                  "Line 14: Symbol,Exchange,Price,Date - the price \"Price\" is not a number",
              }));
}

// A file whose line ends were lost is one line of every quote joined by
// commas: the order reads its first quote, as of any line. A line not used,
// however long, is kept only as far as it is told ("...", 60 characters),
// and so are its fields.
TEST_F(PriceFileApplyTest, AFileOfOneLongLineIsReadByItsFirstFields)
{
    QString joined;
    for (int i = 0; i < 200000; ++i)
        joined += QStringLiteral("S%1,%2,6/30/2003,").arg(i, 7, 10, QLatin1Char('0')).arg(10 + i % 40);
    const QString used = QStringLiteral("abc,84.50,6/30/2003,") + joined;
    const auto read = apply("1|2|3", QStringList{used});
    EXPECT_TRUE(read.refused.isEmpty());
    EXPECT_EQ(read.linesUsed, 1);
    EXPECT_TRUE(rows[0].ticked);
    EXPECT_EQ(rows[0].cells[colPrice], "84.500");

    const auto unknown = apply("1|2|3", QStringList{joined});
    EXPECT_EQ(PriceFile::describeRefusals(unknown.refused),
              QStringList{"Line 1: " + joined.left(57) + "... - no company has the symbol S0000000"});
    const QString longSymbol(100000, QLatin1Char('Z'));
    const auto refused = apply("1|4|2|3", QStringList{"  " + longSymbol + ",NYSE,5,6/30/2003",
                                                      "ABC," + longSymbol + ",5,6/30/2003"});
    EXPECT_EQ(refused.linesUsed, 0);
    EXPECT_EQ(PriceFile::describeRefusals(refused.refused),
              (QStringList{
                  "Line 1: " + longSymbol.left(57) + "... - no company has the symbol " + longSymbol.left(27)
                      + "... on the exchange NYSE",
                  "Line 2: ABC," + longSymbol.left(53) + "... - no company has the symbol ABC on the exchange "
                      + longSymbol.left(27) + "...",
              }));
    ASSERT_EQ(unknown.refused.size(), 1);
    EXPECT_EQ(unknown.refused.at(0).text.size(), 60) << "the line is kept whole";
    for (qsizetype i = 0; i < refused.refused.size(); ++i) {
        const PriceFile::RefusedLine kept = refused.refused.at(i);
        EXPECT_EQ(kept.text.size(), 60) << "line " << kept.line << " is kept whole";
        EXPECT_LE(kept.field.size(), 30) << "line " << kept.line;
        EXPECT_LE(kept.exchange.size(), 30) << "line " << kept.line;
    }
}

// A spreadsheet's "CSV UTF-8" puts a byte-order mark before the first
// symbol; the first row of a file without captions is a price like the rest.
TEST_F(PriceFileApplyTest, ByteOrderMarkIsNoPartOfTheFirstSymbol)
{
    const QByteArray bytes = "\xEF\xBB\xBF"
                             "ABC,84.50,6/30/2003\r\nGHI,11,6/30/2003\r\n";
    const auto result = apply("1|2|3", PriceFile::splitLines(bytes));
    EXPECT_TRUE(result.refused.isEmpty());
    EXPECT_TRUE(rows[0].ticked);
    EXPECT_EQ(rows[0].cells[colPrice], "84.500");
    EXPECT_TRUE(rows[3].ticked);
}

} // namespace
