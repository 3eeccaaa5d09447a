#include "PriceFile.h"

#include "VB.h"
#include "ZRDCompany.h"
#include "mdlKDFMiscShell.h"

#include <QFile>
#include <QHash>
#include <QLocale>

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

QString fieldAt(const QStringList &fields, int position)
{
    if (position < 1 || position > fields.size())
        return QString();
    return fields[position - 1].trimmed();
}

qint64 dayNumber(const QDateTime &date)
{
    return qint64(std::floor(vb::toSerial(date)));
}

float cellNumber(const QString &text)
{
    return float(vb::toNumber(text).value_or(0.0));
}

} // namespace

FieldOrder parseFieldOrder(const QString &text)
{
    FieldOrder order;
    const QStringList items = text.split(QLatin1Char('|'));
    for (int i = 0; i < items.size(); ++i) {
        const QString item = items[i];
        const int p = i + 1;
        if (item == QLatin1String("1"))
            order.symbol = p;
        else if (item == QLatin1String("2"))
            order.price = p;
        else if (item == QLatin1String("3"))
            order.date = p;
        else if (item == QLatin1String("4"))
            order.exchange = p;
        else if (item == QLatin1String("5"))
            order.high = p;
        else if (item == QLatin1String("6"))
            order.low = p;
    }
    return order;
}

bool isUsableFieldOrder(const QString &text)
{
    int seen[7] = {0, 0, 0, 0, 0, 0, 0};
    for (const QString &item : text.split(QLatin1Char('|'))) {
        bool ok = false;
        const int code = item.trimmed().toInt(&ok);
        if (ok && code >= 1 && code <= 6)
            ++seen[code];
    }
    for (int code = 1; code <= 6; ++code) {
        if (seen[code] > 1)
            return false;
    }
    return seen[1] == 1 && seen[2] == 1 && seen[3] == 1;
}

std::optional<PriceLine> parseLine(const QString &line, const FieldOrder &order, NumberForm numbers)
{
    if (line.isEmpty() || order.symbol < 1 || order.price < 1 || order.date < 1)
        return std::nullopt;
    QString text = line;
    text.remove(QLatin1Char('"'));
    const QStringList fields = text.split(QLatin1Char(','));
    PriceLine out;
    out.symbol = fieldAt(fields, order.symbol);
    if (out.symbol.isEmpty())
        return std::nullopt;
    const std::optional<double> price = readNumber(fieldAt(fields, order.price), numbers);
    if (!price || *price <= 0 || *price > 3.0e38)
        return std::nullopt;
    out.price = float(*price);
    if (out.price <= 0)
        return std::nullopt;
    QDateTime date = PriceGrid::parseGridDate(fieldAt(fields, order.date));
    if (!date.isValid())
        return std::nullopt;
    date = mdlKDFMisc::FixCenturyDate(date);
    const qint64 day = dayNumber(date);
    if (day <= dayNumber(QDateTime(QDate(1900, 1, 1), QTime(0, 0)))
        || day >= dayNumber(QDateTime(QDate(2999, 12, 1), QTime(0, 0))))
        return std::nullopt;
    out.date = QDateTime(date.date(), QTime(0, 0));
    if (order.exchange > 0)
        out.exchange = fieldAt(fields, order.exchange);
    if (order.high > 0)
        out.high = optionalPrice(fieldAt(fields, order.high), numbers);
    if (order.low > 0)
        out.low = optionalPrice(fieldAt(fields, order.low), numbers);
    return out;
}

QStringList splitLines(const QByteArray &bytes)
{
    QString text = vb::fromCp1252(bytes);
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return text.split(QLatin1Char('\r'));
}

int CountPriceFileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return 0;
    int count = 0;
    for (const QString &line : splitLines(file.readAll()))
        count += line.contains(QLatin1Char(',')) ? 1 : 0;
    return count;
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

ReadResult applyLines(const QStringList &lines, const FieldOrder &order, QVector<UpdateGridRow> &rows,
                      ZRDCompany *openCompany, bool singleLine, const PriceGrid::AlertTexts &texts,
                      NumberForm numbers, const std::function<void(const QString &company)> &progress)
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

    for (const QString &line : lines) {
        const std::optional<PriceLine> quote = parseLine(line, order, numbers);
        if (!quote)
            continue;
        ++result.linesUsed;
        const QString symbol = quote->symbol.toUpper();

        if (openCompany && openCompany->strSymbol.compare(quote->symbol, Qt::CaseInsensitive) == 0
            && (quote->exchange.isEmpty()
                || openCompany->strExchange.compare(quote->exchange, Qt::CaseInsensitive) == 0)
            && dayNumber(quote->date) >= dayNumber(openCompany->datDataUpdated)) {
            updateCompanyPrice(*openCompany, quote->price, quote->date);
            result.openCompanyUpdated = true;
        }

        const auto found = bySymbol.constFind(symbol);
        if (found == bySymbol.constEnd())
            continue;
        for (int r : found.value()) {
            UpdateGridRow &row = rows[r];
            QStringList &c = row.cells;
            const QString rowExchange = c[colExchange].trimmed();
            if (!quote->exchange.isEmpty() && !rowExchange.isEmpty()
                && rowExchange.compare(quote->exchange, Qt::CaseInsensitive) != 0)
                continue;
            if (singleLine && result.openCompanyUpdated) {
                result.rowsFilled = true;
                continue;
            }
            QDateTime shown = parseGridDate(c[colDate]);
            if (!shown.isValid())
                shown = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
            if (dayNumber(quote->date) < dayNumber(shown))
                continue;
            const float p = quote->price;
            c[colDate] = formatGridDate(quote->date);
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
    }
    return result;
}

} // namespace PriceFile
