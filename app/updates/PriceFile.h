#pragma once

// Price files: comma-separated quotes, one company a line, whose columns
// the user declares once as a field order ("1|2|3": symbol, price, date).
// This reads such a file into the price grid's rows and the open company.
//
// Field codes: 1 symbol, 2 price, 3 date (all three required), 4 exchange,
// 5 52-week high, 6 52-week low (optional), 0 a column to skip.
//
// Line rules: the text is read as decodeFileText (shared/FileText.h) says:
// by its byte-order mark, else UTF-8 when the whole file is valid UTF-8,
// else Windows-1252; a file with a NUL byte and no UTF-16 mark is no text.
// A line ends at CR LF, CR or LF
// (empty lines are skipped), and lines count as the file's; double quotes
// are dropped and do not protect a comma; fields are trimmed. A line is
// used when its symbol is not empty, its price is a number above 0 and its
// date a date that names its year, after 1 Jan 1900 and before 1 Dec 2999
// (a year before 1950 moves forward 100 years), and a company takes it. Every other line that
// is not blank is reported with its reason, except a first line that reads
// as a header (neither its price nor its date is one).

#include "PriceGrid.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

class ZRDCompany;

namespace PriceFile {

// Positions (1-based) of the fields in a line; 0 where the order has none.
struct FieldOrder
{
    int symbol = 0;
    int price = 0;
    int date = 0;
    int exchange = 0;
    int high = 0;
    int low = 0;
};

// Reads "1|0|2|3" into positions. With a code given twice the last
// position counts (the reader's rule); isUsable() refuses such an order.
FieldOrder parseFieldOrder(const QString &text);

// Whether an order can be read: symbol, price and date each exactly once,
// and no optional field twice (fillers may repeat). "1|1|2" is refused,
// which would otherwise read no date and skip every line.
bool isUsableFieldOrder(const QString &text);

// How numbers are read.
enum class NumberForm {
    CLocale,      // "." as decimal point only: the quote service's replies
    CThenSystem,  // also the user's own form: files saved by local programs
};

struct PriceLine
{
    QString symbol;
    QString exchange;
    float price = 0;
    QDateTime date;
    float high = 0; // 0: not given
    float low = 0;
};

// Why a line was not used.
enum class Refusal : quint8 {
    NoSymbol,
    PriceNotNumber,
    PriceNotAbove0,
    DateNotDate,
    DateNoYear, // a month and day alone ("12/31"): a line cut short, most often
    DateOutOfRange,
    UnknownCompany, // no company with the symbol (on the exchange named)
    Older,          // every company with it already has a newer price
};

// One line under the order; nothing when the line is not a usable quote,
// with the reason in refusal when given.
std::optional<PriceLine> parseLine(const QString &line, const FieldOrder &order,
                                   NumberForm numbers = NumberForm::CThenSystem, Refusal *refusal = nullptr);

// A price file's text and where each of its lines lies in it: one block of
// text and two offsets a line, as a file of millions of lines would
// otherwise cost a string of its own for each.
class Lines
{
public:
    Lines() = default;
    // Lines given one by one (a quote reply's, a test's). Implicit, so that
    // a list reads wherever lines are asked for.
    Lines(const QStringList &lines);
    // The text cut at CR LF, CR or LF: "a\r\nb\rc\nd" is a, b, c, d.
    static Lines ofText(QString text);

    qsizetype size() const { return m_starts.size(); }
    bool isEmpty() const { return m_starts.isEmpty(); }
    QStringView at(qsizetype i) const
    {
        return QStringView(m_text).mid(m_starts[i], m_ends[i] - m_starts[i]);
    }
    QStringList toList() const;
    friend bool operator==(const Lines &a, const Lines &b);

private:
    QString m_text;
    QList<quint32> m_starts;
    QList<quint32> m_ends;
};

// The file's lines, decoded and cut by the line rules; none when the bytes
// are no text.
Lines splitLines(const QByteArray &bytes);

// Reads a price file into its lines (the lines splitLines cuts its whole
// text into) a piece of pieceBytes at a time, so that a long file shows
// its progress: step is told after each piece how many of the file's
// bytes are read, and its size. False, with the reason in cause ("no
// permission to read the file", "it is not text"), when the file cannot be
// read, is far too large for a price file (64 MB) or is no text; lines
// are then left as they were.
bool readFileLines(const QString &path, Lines &lines,
                   const std::function<void(qint64 read, qint64 size)> &step = {}, qint64 pieceBytes = 1 << 20,
                   QString *cause = nullptr);
// Why a file's lines give nothing to read: "the file is empty" (no text
// at all, a byte-order mark alone), "the file holds only blank lines"
// (line ends, spaces, commas and quotes); empty when a line holds text.
QString emptinessCause(const Lines &lines);
// The lines that hold a comma: the price lines of a file ("a,1" counts,
// "header" does not).
int countPriceLines(const Lines &lines);

// A line of the file that was not used.
struct RefusedLine
{
    int line = 0; // counted from 1, as an editor shows it
    QString text; // as in the file
    Refusal reason = Refusal::NoSymbol;
    QString field;    // the field at fault ("abc", "-5"), or the symbol
    QString exchange; // the exchange the line names, for a company not found or older
};

// The lines of a file that were not used, kept compactly: a whole
// exchange's quotes read against a library may leave millions of them.
// Texts are kept as UTF-8 in one block, and only as far as describeRefusal
// shows them: at(i) gives the line's trimmed text cut to 60 characters
// and its field and exchange cut to 30, a longer one ending in "...".
class RefusedLines
{
public:
    void append(const RefusedLine &line);
    void append(int line, QStringView text, Refusal reason, QStringView field, QStringView exchange);
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    RefusedLine at(qsizetype i) const;

private:
    // Twelve bytes a line: the kept texts are short (at most 60
    // characters, 180 bytes of UTF-8), so their lengths fit in a byte.
    struct Entry
    {
        qint32 line = 0;
        quint32 textAt = 0; // in m_texts: the text, the field, the exchange
        Refusal reason = Refusal::NoSymbol;
        quint8 textBytes = 0;
        quint8 fieldBytes = 0;
        quint8 exchangeBytes = 0;
    };
    QList<Entry> m_entries;
    QByteArray m_texts;
};

// The refused lines in words, one each, count of them from the first
// (all when count is negative):
//   Line 4: XYZ,12.50,6/30/2003 - no company has the symbol XYZ
//   Line 5: ABC,NYSE,12,1/2/2003 - ABC on NYSE already has a newer price
//   Line 7: ABC,abc,6/30/2003 - the price "abc" is not a number
QString describeRefusal(const RefusedLine &line);
QStringList describeRefusals(const RefusedLines &refused, qsizetype first = 0, qsizetype count = -1);
// The lines of the file that hold a comma; 0 when there is no file.
int CountPriceFileLines(const QString &path);

// What one reading did.
struct ReadResult
{
    bool fileFound = false;
    // Rows filled, or left alone because the open company took the line
    // of a single-line file.
    bool rowsFilled = false;
    bool openCompanyUpdated = false;
    // Lines the open company or a row took.
    int linesUsed = 0;
    // The lines not used, in file order.
    RefusedLines refused;
};

// Applies the lines to the rows and the open company (may be null):
// - the open company takes a line when its symbol equals the line's
//   (letter case ignored) and the line's exchange is empty or equal to the
//   company's, and the line is not older than its price date;
// - every row whose symbol equals the line's, and whose exchange is empty,
//   equal, or not named by the line, is filled when the line is not older
//   than the row's date: date, price, the 52-week figures widened by the
//   line's and by the price (shown and hidden columns alike, so the update
//   run stores them), the alert, and the tick.
// With singleLine set, the open company's rows are left as they are once
// the company took the line. progress is told each company a line fills,
// lineStep every few thousand lines how many are done (and how many there
// are).
ReadResult applyLines(const Lines &lines, const FieldOrder &order, QVector<UpdateGridRow> &rows,
                      ZRDCompany *openCompany, bool singleLine, const PriceGrid::AlertTexts &texts,
                      NumberForm numbers = NumberForm::CThenSystem,
                      const std::function<void(const QString &company)> &progress = {},
                      const std::function<void(int done, int total)> &lineStep = {});

// The in-memory part of a new price for the open company: price, 52-week
// extremes widened to it, PE scaled by new/old (0 when the old price was
// 0), the price date, and the month's closing price when the month lies in
// the 72 months of the history. The same changes the database update makes.
void updateCompanyPrice(ZRDCompany &company, float price, const QDateTime &date);

} // namespace PriceFile
