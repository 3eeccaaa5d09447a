#include "PriceFile.h"

#include "FileCause.h"
#include "FileText.h"
#include "VB.h"
#include "ZRDCompany.h"
#include "mdlKDFMiscShell.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace PriceFile {

namespace {

// Price files are a line per company; anything far beyond that is not one.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

std::optional<double> readNumber(const QString &text, NumberForm numbers)
{
    if (text.isEmpty())
        return std::nullopt;
    if (std::optional<double> n = vb::toNumber(text))
        return n;
    if (numbers == NumberForm::CThenSystem) {
        bool ok = false;
        const double n = QLocale::system().toDouble(text, &ok);
        if (ok && std::isfinite(n))
            return n;
    }
    return std::nullopt;
}

// A 52-week figure: not given unless a number above 0.
float optionalPrice(const QString &text, NumberForm numbers)
{
    const std::optional<double> n = readNumber(text, numbers);
    if (!n || *n <= 0 || *n > 3.0e38)
        return 0;
    return float(*n);
}

// The fields of a line that an order reads, each without its double
// quotes and trimmed; empty where the line has no such field.
struct LineFields
{
    QString symbol;
    QString price;
    QString date;
    QString exchange;
    QString high;
    QString low;
};

// A field as the reader takes it: the quotes dropped (they protect no
// comma), then the blanks round it: ' "ABC" ' is "ABC".
QString fieldText(QStringView field)
{
    if (!field.contains(u'"'))
        return field.trimmed().toString();
    return field.toString().remove(QLatin1Char('"')).trimmed();
}

// Cuts out the fields the order reads in one pass over the line that stops
// after the last of them: a line of millions of commas costs what its
// first few fields cost, and no field the order skips is copied.
LineFields fieldsOf(QStringView line, const FieldOrder &order)
{
    LineFields out;
    const int last = std::max({order.symbol, order.price, order.date, order.exchange, order.high, order.low});
    qsizetype from = 0;
    for (int position = 1; position <= last; ++position) {
        qsizetype end = line.indexOf(u',', from);
        if (end < 0)
            end = line.size();
        const QStringView field = line.sliced(from, end - from);
        if (position == order.symbol)
            out.symbol = fieldText(field);
        if (position == order.price)
            out.price = fieldText(field);
        if (position == order.date)
            out.date = fieldText(field);
        if (position == order.exchange)
            out.exchange = fieldText(field);
        if (position == order.high)
            out.high = fieldText(field);
        if (position == order.low)
            out.low = fieldText(field);
        if (end == line.size())
            break;
        from = end + 1;
    }
    return out;
}

// Whole days since the zero date, counted on the calendar day alone: a
// local date-time conversion per line would cost more than the rest of
// the reading.
constexpr qint64 kZeroDay = 2415019; // 30 Dec 1899 as a Julian day

qint64 dayNumber(const QDate &day)
{
    return day.isValid() ? day.toJulianDay() - kZeroDay : 0;
}

qint64 dayNumber(const QDateTime &date)
{
    return date.isValid() ? dayNumber(date.date()) : 0;
}

// Date texts read once each: a file's lines and the grid's rows mostly
// share a handful of dates.
class DayCache
{
public:
    // The day of a price-file date field (century rule applied), null when
    // it is no date; yearTaken tells a month and day that named no year.
    QDateTime lineDate(const QString &text, bool *yearTaken = nullptr)
    {
        auto found = m_lines.constFind(text);
        if (found == m_lines.constEnd()) {
            LineDay day;
            day.date = PriceGrid::parseGridDate(text, &day.yearTaken);
            if (day.date.isValid())
                day.date = QDateTime(mdlKDFMisc::FixCenturyDate(day.date).date(), QTime(0, 0));
            found = m_lines.insert(text, day);
        }
        if (yearTaken)
            *yearTaken = found->yearTaken;
        return found->date;
    }
    // The day of a grid Date cell; null when it is no date.
    QDate cellDay(const QString &text)
    {
        const auto found = m_cells.constFind(text);
        if (found != m_cells.constEnd())
            return found.value();
        const QDate day = PriceGrid::parseGridDate(text).date();
        m_cells.insert(text, day);
        return day;
    }
    QString shown(const QDateTime &date)
    {
        const qint64 day = dayNumber(date);
        const auto found = m_shown.constFind(day);
        if (found != m_shown.constEnd())
            return found.value();
        const QString text = PriceGrid::formatGridDate(date);
        m_shown.insert(day, text);
        return text;
    }

private:
    struct LineDay
    {
        QDateTime date;
        bool yearTaken = false;
    };
    QHash<QString, LineDay> m_lines;
    QHash<QString, QDate> m_cells;
    QHash<qint64, QString> m_shown;
};

std::optional<PriceLine> parseWith(QStringView line, const LineFields &fields, const FieldOrder &order,
                                   NumberForm numbers, DayCache &days, Refusal *refusal = nullptr,
                                   QString *field = nullptr);

// A line whose price and date are neither a number nor a date: the
// column captions a spreadsheet puts first ("Symbol,Price,Date").
bool isCaptionLine(const LineFields &fields, NumberForm numbers, DayCache &days)
{
    return !readNumber(fields.price, numbers) && !days.lineDate(fields.date).isValid();
}

// Empty lines and lines of separators only carry nothing to report.
bool isBlankLine(QStringView line)
{
    for (const QChar ch : line) {
        if (ch != u',' && ch != u'"' && !ch.isSpace())
            return false;
    }
    return true;
}

float cellNumber(const QString &text)
{
    return float(vb::toNumber(text).value_or(0.0));
}

} // namespace

namespace {

// The field code of one item of an order, read alike by the check and the
// reader: " 2" is 2; anything but 1 to 6 is a column to skip (0).
int fieldCode(const QString &item)
{
    bool ok = false;
    const int code = item.trimmed().toInt(&ok);
    return ok && code >= 1 && code <= 6 ? code : 0;
}

} // namespace

FieldOrder parseFieldOrder(const QString &text)
{
    FieldOrder order;
    const QStringList items = text.split(QLatin1Char('|'));
    for (int i = 0; i < items.size(); ++i) {
        const int p = i + 1;
        switch (fieldCode(items[i])) {
        case 1: order.symbol = p; break;
        case 2: order.price = p; break;
        case 3: order.date = p; break;
        case 4: order.exchange = p; break;
        case 5: order.high = p; break;
        case 6: order.low = p; break;
        default: break;
        }
    }
    return order;
}

bool isUsableFieldOrder(const QString &text)
{
    int seen[7] = {0, 0, 0, 0, 0, 0, 0};
    for (const QString &item : text.split(QLatin1Char('|')))
        ++seen[fieldCode(item)];
    for (int code = 1; code <= 6; ++code) {
        if (seen[code] > 1)
            return false;
    }
    return seen[1] == 1 && seen[2] == 1 && seen[3] == 1;
}

std::optional<PriceLine> parseLine(const QString &line, const FieldOrder &order, NumberForm numbers, Refusal *refusal)
{
    DayCache days;
    return parseWith(line, fieldsOf(line, order), order, numbers, days, refusal);
}

namespace {

std::optional<PriceLine> parseWith(QStringView line, const LineFields &fields, const FieldOrder &order,
                                   NumberForm numbers, DayCache &days, Refusal *refusal, QString *field)
{
    auto refuse = [&](Refusal why, const QString &at) -> std::optional<PriceLine> {
        if (refusal)
            *refusal = why;
        if (field)
            *field = at;
        return std::nullopt;
    };
    if (line.isEmpty() || order.symbol < 1 || order.price < 1 || order.date < 1)
        return refuse(Refusal::NoSymbol, QString());
    PriceLine out;
    out.symbol = fields.symbol;
    if (out.symbol.isEmpty())
        return refuse(Refusal::NoSymbol, QString());
    const QString &priceText = fields.price;
    const std::optional<double> price = readNumber(priceText, numbers);
    if (!price || *price > 3.0e38)
        return refuse(Refusal::PriceNotNumber, priceText);
    out.price = float(*price);
    if (*price <= 0 || out.price <= 0)
        return refuse(Refusal::PriceNotAbove0, priceText);
    const QString &dateText = fields.date;
    bool yearTaken = false;
    out.date = days.lineDate(dateText, &yearTaken);
    if (!out.date.isValid())
        return refuse(Refusal::DateNotDate, dateText);
    // A file's date names its year: "12/31" is most often a line cut short
    // ("12/31/2026"), and this year put in its place would be a price on a
    // day the file never gave.
    if (yearTaken)
        return refuse(Refusal::DateNoYear, dateText);
    const qint64 day = dayNumber(out.date);
    if (day <= dayNumber(QDate(1900, 1, 1)) || day >= dayNumber(QDate(2999, 12, 1)))
        return refuse(Refusal::DateOutOfRange, dateText);
    out.exchange = fields.exchange;
    if (order.high > 0)
        out.high = optionalPrice(fields.high, numbers);
    if (order.low > 0)
        out.low = optionalPrice(fields.low, numbers);
    return out;
}

} // namespace

Lines::Lines(const QStringList &lines)
{
    qsizetype total = 0;
    for (const QString &line : lines)
        total += line.size();
    m_text.reserve(total);
    m_starts.reserve(lines.size());
    m_ends.reserve(lines.size());
    for (const QString &line : lines) {
        m_starts.append(quint32(m_text.size()));
        m_text += line;
        m_ends.append(quint32(m_text.size()));
    }
}

Lines Lines::ofText(QString text)
{
    Lines out;
    // A price file is at most 64 MB, so an offset fits in 32 bits.
    const qsizetype n = text.size();
    const QChar *data = text.constData();
    qsizetype from = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ch = data[i].unicode();
        if (ch != u'\r' && ch != u'\n')
            continue;
        out.m_starts.append(quint32(from));
        out.m_ends.append(quint32(i));
        // CR LF is one line end, so that line numbers are the file's own.
        if (ch == u'\r' && i + 1 < n && data[i + 1] == u'\n')
            ++i;
        from = i + 1;
    }
    out.m_starts.append(quint32(from));
    out.m_ends.append(quint32(n));
    out.m_text = std::move(text);
    return out;
}

QStringList Lines::toList() const
{
    QStringList out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out << at(i).toString();
    return out;
}

bool operator==(const Lines &a, const Lines &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i))
            return false;
    }
    return true;
}

Lines splitLines(const QByteArray &bytes)
{
    QString text;
    if (!decodeFileText(bytes, text))
        return Lines();
    return Lines::ofText(std::move(text));
}

namespace {

// Texts from the file are shown whole up to a length that still reads: a
// line's trimmed text up to 60 characters, a field up to 30; a longer one
// is cut to its start and "...". Cutting a cut text again changes nothing.
constexpr qsizetype kShownLine = 60;
constexpr qsizetype kShownField = 30;

QString shownText(QStringView text, qsizetype most)
{
    return text.size() > most ? text.first(most - 3).toString() + QStringLiteral("...") : text.toString();
}

} // namespace

QString describeRefusal(const RefusedLine &full)
{
    RefusedLine r = full;
    r.field = shownText(r.field, kShownField);
    r.exchange = shownText(r.exchange, kShownField);
    QString why;
    switch (r.reason) {
    case Refusal::NoSymbol: why = QStringLiteral("no symbol"); break;
    case Refusal::PriceNotNumber:
        why = r.field.isEmpty() ? QStringLiteral("no price")
                                : QStringLiteral("the price \"%1\" is not a number").arg(r.field);
        break;
    case Refusal::PriceNotAbove0: why = QStringLiteral("the price %1 is not above 0").arg(r.field); break;
    case Refusal::DateNotDate:
        why = r.field.isEmpty() ? QStringLiteral("no date") : QStringLiteral("the date \"%1\" is not a date").arg(r.field);
        break;
    case Refusal::DateNoYear: why = QStringLiteral("the date \"%1\" names no year").arg(r.field); break;
    case Refusal::DateOutOfRange: why = QStringLiteral("the date %1 is not between 1900 and 2999").arg(r.field); break;
    case Refusal::UnknownCompany:
        why = QStringLiteral("no company has the symbol ") + r.field
              + (r.exchange.isEmpty() ? QString() : QStringLiteral(" on the exchange ") + r.exchange);
        break;
    case Refusal::Older:
        why = r.field + (r.exchange.isEmpty() ? QString() : QStringLiteral(" on ") + r.exchange)
              + QStringLiteral(" already has a newer price");
        break;
    }
    return QStringLiteral("Line %1: %2 - %3").arg(r.line).arg(shownText(r.text.trimmed(), kShownLine), why);
}

QStringList describeRefusals(const RefusedLines &refused, qsizetype first, qsizetype count)
{
    first = qBound<qsizetype>(0, first, refused.size());
    const qsizetype last = count < 0 ? refused.size() : qMin(refused.size(), first + count);
    QStringList out;
    out.reserve(last - first);
    for (qsizetype i = first; i < last; ++i)
        out << describeRefusal(refused.at(i));
    return out;
}

void RefusedLines::append(const RefusedLine &line)
{
    append(line.line, line.text, line.reason, line.field, line.exchange);
}

void RefusedLines::append(int line, QStringView text, Refusal reason, QStringView field, QStringView exchange)
{
    Entry entry;
    entry.line = line;
    entry.reason = reason;
    entry.textAt = quint32(m_texts.size());
    // Only what describeRefusal shows of each is kept: a line of 60 MB
    // costs what a line of 60 characters costs.
    const auto keep = [this](QStringView shown) {
        const QByteArray bytes = shown.toUtf8();
        m_texts += bytes;
        return quint8(bytes.size());
    };
    entry.textBytes = keep(shownText(text.trimmed(), kShownLine));
    entry.fieldBytes = keep(shownText(field, kShownField));
    entry.exchangeBytes = keep(shownText(exchange, kShownField));
    m_entries.append(entry);
}

RefusedLine RefusedLines::at(qsizetype i) const
{
    const Entry &e = m_entries.at(i);
    const char *texts = m_texts.constData() + e.textAt;
    RefusedLine out;
    out.line = e.line;
    out.reason = e.reason;
    out.text = QString::fromUtf8(texts, e.textBytes);
    out.field = QString::fromUtf8(texts + e.textBytes, e.fieldBytes);
    out.exchange = QString::fromUtf8(texts + e.textBytes + e.fieldBytes, e.exchangeBytes);
    return out;
}

bool readFileLines(const QString &path, Lines &lines, const std::function<void(qint64 read, qint64 size)> &step,
                   qint64 pieceBytes, QString *cause)
{
    const auto fail = [cause](const QString &why) {
        if (cause)
            *cause = why;
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(fileDeviceCause(file, FileUse::Read));
    const qint64 size = file.size();
    if (size > kMaxFileBytes)
        return fail(QStringLiteral("it is larger than a price file can be (%1 MB)").arg(kMaxFileBytes >> 20));
    pieceBytes = qBound<qint64>(1, pieceBytes, qMax<qint64>(size, 1));
    // The bytes are read a piece at a time, so that the progress moves;
    // which text they are is known only once all are read (one byte that
    // is no UTF-8 near the end makes the whole file Windows-1252).
    QByteArray bytes;
    bytes.reserve(size);
    for (;;) {
        const QByteArray piece = file.read(pieceBytes);
        if (piece.isEmpty() && file.error() != QFileDevice::NoError)
            return fail(fileDeviceCause(file, FileUse::Read));
        bytes += piece;
        if (step)
            step(file.pos(), size);
        if (piece.isEmpty() || file.atEnd())
            break;
    }
    QString text;
    if (!decodeFileText(bytes, text))
        return fail(QStringLiteral("it is not text"));
    bytes = QByteArray();
    lines = Lines::ofText(std::move(text));
    return true;
}

QString emptinessCause(const Lines &lines)
{
    bool anything = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = lines.at(i);
        if (!isBlankLine(line))
            return QString();
        anything = anything || !line.isEmpty() || lines.size() > 1;
    }
    return anything ? QStringLiteral("the file holds only blank lines") : QStringLiteral("the file is empty");
}

int countPriceLines(const Lines &lines)
{
    int count = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        count += lines.at(i).contains(u',') ? 1 : 0;
    return count;
}

int CountPriceFileLines(const QString &path)
{
    Lines lines;
    return readFileLines(path, lines) ? countPriceLines(lines) : 0;
}

void updateCompanyPrice(ZRDCompany &company, float price, const QDateTime &date)
{
    const float old = company.sngCurPrice;
    company.sngCurPrice = price;
    if (company.sngHighPrice52W < price)
        company.sngHighPrice52W = price;
    if (company.sngLowPrice52W > price)
        company.sngLowPrice52W = price;
    company.sngCurPE = old == 0 ? 0.0f : company.sngCurPE * (price / old);
    company.datDataUpdated = date;
    const QDate latest = company.datLatestMData.date();
    const QDate day = date.date();
    if (!latest.isValid() || !day.isValid())
        return;
    const int m = (12 * latest.year() + latest.month()) - (12 * day.year() + day.month());
    if (m < 0 || m > 71)
        return;
    if (company.vntMPrice.size() <= m)
        company.vntMPrice.resize(ZRDCompany::MonthCount > m ? ZRDCompany::MonthCount : m + 1);
    company.vntMPrice[m] = price;
}

ReadResult applyLines(const Lines &lines, const FieldOrder &order, QVector<UpdateGridRow> &rows,
                      ZRDCompany *openCompany, bool singleLine, const PriceGrid::AlertTexts &texts,
                      NumberForm numbers, const std::function<void(const QString &company)> &progress,
                      const std::function<void(int done, int total)> &lineStep)
{
    using namespace PriceGrid;
    ReadResult result;
    result.fileFound = true;

    // Rows by symbol, so that a long file against many companies costs one
    // look-up a line rather than a pass over every row.
    QHash<QString, QVector<int>> bySymbol;
    bySymbol.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        if (rows[r].cells.size() < ColumnCount)
            continue;
        bySymbol[rows[r].cells[colSymbol].trimmed().toUpper()].append(r);
    }

    DayCache days;
    const qint64 floor = dayNumber(QDate(1900, 1, 1));
    bool firstText = true;
    // Often enough that the progress window moves on a long file, seldom
    // enough to cost nothing.
    constexpr int stepLines = 4096;
    for (int n = 0; n < lines.size(); ++n) {
        if (lineStep && n % stepLines == 0)
            lineStep(n, int(lines.size()));
        // A view: a line is never copied whole, however long it is.
        const QStringView line = lines.at(n);
        if (isBlankLine(line))
            continue;
        const bool first = firstText;
        firstText = false;
        Refusal refusal = Refusal::NoSymbol;
        QString field;
        const LineFields fields = fieldsOf(line, order);
        const std::optional<PriceLine> quote = parseWith(line, fields, order, numbers, days, &refusal, &field);
        if (!quote) {
            const bool header = first && (refusal == Refusal::PriceNotNumber || refusal == Refusal::DateNotDate)
                                && isCaptionLine(fields, numbers, days);
            if (!header)
                result.refused.append(n + 1, line, refusal, field, QString());
            continue;
        }
        const QString symbol = quote->symbol.toUpper();
        bool taken = false;
        bool known = false;

        if (openCompany && openCompany->strSymbol.compare(quote->symbol, Qt::CaseInsensitive) == 0
            && (quote->exchange.isEmpty()
                || openCompany->strExchange.compare(quote->exchange, Qt::CaseInsensitive) == 0)) {
            known = true;
            if (dayNumber(quote->date) >= dayNumber(openCompany->datDataUpdated)) {
                updateCompanyPrice(*openCompany, quote->price, quote->date);
                result.openCompanyUpdated = true;
                taken = true;
            }
        }

        const auto found = bySymbol.constFind(symbol);
        const QVector<int> none;
        for (int r : found == bySymbol.constEnd() ? none : found.value()) {
            UpdateGridRow &row = rows[r];
            QStringList &c = row.cells;
            const QString rowExchange = c[colExchange].trimmed();
            if (!quote->exchange.isEmpty() && !rowExchange.isEmpty()
                && rowExchange.compare(quote->exchange, Qt::CaseInsensitive) != 0)
                continue;
            known = true;
            if (singleLine && result.openCompanyUpdated) {
                result.rowsFilled = true;
                taken = true;
                continue;
            }
            const QDate shown = days.cellDay(c[colDate]);
            if (dayNumber(quote->date) < (shown.isValid() ? dayNumber(shown) : floor))
                continue;
            taken = true;
            const float p = quote->price;
            c[colDate] = days.shown(quote->date);
            c[colInternalDate] = QString::number(dayNumber(quote->date));
            c[colPrice] = formatGridPrice(p);

            // The file's 52-week figures widen the row's: a higher high, a
            // lower low, either taken when the row has none; then the price.
            float high = cellNumber(c[colHighBase]);
            float low = cellNumber(c[colLowBase]);
            if (quote->high > 0 && (high <= 0 || quote->high > high))
                high = quote->high;
            if (p > high)
                high = p;
            if (quote->low > 0 && (low <= 0 || quote->low < low))
                low = quote->low;
            if (low > 0 && p < low)
                low = p;
            // Written to the shown cells as well: those are what the update
            // run stores.
            c[colHighBase] = vb::cstrSingle(high);
            c[colLowBase] = vb::cstrSingle(low);
            c[colHigh] = formatGridPrice(high);
            c[colLow] = formatGridPrice(low);
            c[colAlert] = GetPriceAlert(p, high, low, texts);
            row.ticked = true;
            result.rowsFilled = true;
            if (progress)
                progress(c[colCompany].trimmed());
        }
        if (taken)
            ++result.linesUsed;
        else
            result.refused.append(n + 1, line, known ? Refusal::Older : Refusal::UnknownCompany, quote->symbol,
                                  quote->exchange);
    }
    return result;
}

} // namespace PriceFile
