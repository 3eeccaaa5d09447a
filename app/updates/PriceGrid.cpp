/*
 * Builds the rows of an editable price grid and keeps each row consistent while the user edits it.
 * loadRows fills shown cells next to hidden ones that hold the same figures as plain text, and
 * leaveCell compares an edited cell with its hidden partner to decide whether anything really
 * changed. FormatPriceText and parseGridDate bring typed text into the grid's own form before that
 * comparison, and FilterPriceKey judges single keys while a price is being typed. All state lives
 * in the cells and tick of the row passed in, so an edit here changes nothing but that row.
 */
#include "PriceGrid.h"

#include "VB.h"
#include "ZRDCompany.h"
#include "ZRDListResult.h"
#include "mdlKDFMiscShell.h"
#include "zrdLoader.h"

#include <QLocale>

#include <cmath>

namespace PriceGrid {

namespace {

// Text that is no number counts as 0, which GetPriceAlert in turn takes as a figure not given.
float numberOf(const QString &text)
{
    return float(vb::toNumber(text).value_or(0.0));
}

// Whole days since the zero date, the grid's hidden date key.
QString serialDayText(const QDateTime &date)
{
    // An invalid date gets the same key as the zero date itself. A valid one counts its days from
    // there: 1 Jan 1900 is Julian day 2415021 and gives "2".
    if (!date.isValid())
        return QStringLiteral("0");
    // 2415019 is the zero date's Julian day; the calendar day alone avoids
    // a local-time conversion per company.
    return QString::number(date.date().toJulianDay() - 2415019);
}

QDateTime fromSerialText(const QString &text)
{
    return vb::fromSerial(std::floor(vb::val(text)));
}

QString plainNumber(double value)
{
    return vb::cstrSingle(float(value));
}

} // namespace

// A figure of 0 or less means there is nothing to compare, so no alert is given. The bounds
// themselves count: with high 15 and low 10, a price of 15 gives the high text, 10 the low text
// and 12 none. The high is tested first, so it wins when both extremes equal the price.
QString GetPriceAlert(float price, float high, float low, const AlertTexts &texts)
{
    if (price <= 0 || high <= 0 || low <= 0)
        return QString();
    if (price >= high)
        return texts.high;
    if (price <= low)
        return texts.low;
    return QString();
}

QString formatGridDate(const QDateTime &date)
{
    if (!date.isValid())
        return QString();
    return vb::formatDate(date, QStringLiteral("dd-mmm-yyyy"));
}

QDateTime parseGridDate(const QString &text, bool *yearTaken)
{
    if (yearTaken)
        *yearTaken = false;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QDateTime();
    // The fixed reading goes first, and the system's forms are tried only when it fails. Swapping
    // them would let the user's locale decide the day and month of a text that both can read.
    QDateTime date = vb::parseDate(t, yearTaken);
    if (date.isValid())
        return date;
    // The user's own short and long forms, for files saved by a local
    // spreadsheet.
    const QLocale locale = QLocale::system();
    for (QLocale::FormatType form : {QLocale::ShortFormat, QLocale::LongFormat}) {
        const QDate day = locale.toDate(t, form);
        if (day.isValid())
            return QDateTime(day, QTime(0, 0));
    }
    return QDateTime();
}

QString formatGridPrice(double value)
{
    return vb::format(value, QStringLiteral("0.000"));
}

QVector<UpdateGridColumn> columns(const QStringList &shownHeaders)
{
    using K = UpdateGridColumn::Kind;
    const QColor black(0, 0, 0);
    const QColor blue(0, 0, 255);
    const QColor green(0, 128, 0);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // value() gives an empty title for a missing index, so a list shorter than nine headers is
    // harmless.
    auto header = [&](int i) { return shownHeaders.value(i); };
    QVector<UpdateGridColumn> c(ColumnCount);
    c[colUpdate] = {header(0), K::Check, Qt::AlignCenter, black};
    c[colCompany] = {header(1), K::ReadOnlyText, left, black};
    c[colSymbol] = {header(2), K::ReadOnlyText, left, black};
    c[colExchange] = {header(3), K::ReadOnlyText, left, black};
    // The last value names the hidden column that holds the cell's reference figure. leaveCell
    // uses the same pairs by name, so a change to a pair here has to be made there too.
    c[colDate] = {header(4), K::EditableText, right, blue, false, colInternalDate};
    c[colPrice] = {header(5), K::EditableText, right, blue, false, colOldPrice};
    c[colHigh] = {header(6), K::EditableText, right, blue, false, colHighBase};
    c[colLow] = {header(7), K::EditableText, right, blue, false, colLowBase};
    c[colAlert] = {header(8), K::ReadOnlyText, left, green};
    c[colInternalDate] = {QStringLiteral("Internal date"), K::WholeNumber, right, {}, true};
    c[colOldPrice] = {QStringLiteral("Old Price"), K::DecimalNumber, right, {}, true};
    c[colHighBase] = {QStringLiteral("52 Week High Price"), K::DecimalNumber, right, {}, true};
    c[colLowBase] = {QStringLiteral("52 Week Low Price"), K::DecimalNumber, right, {}, true};
    c[colCompanyID] = {QStringLiteral("Company ID"), K::WholeNumber, right, {}, true};
    return c;
}

bool loadRows(zrdLoader &loader, const ZRDCompany *openCompany, const AlertTexts &texts,
              QVector<UpdateGridRow> &rows)
{
    ZRDListQuery query;
    query.table = ZRDListTable::Company;
    query.joins = ZRDJoinExchange;
    // The loop below reads these by position, 0 for the name up to 7 for the ID, so a change of
    // order here must be repeated there.
    query.columns = {QStringLiteral("C.strName"),        QStringLiteral("C.strSymbol"),
                     QStringLiteral("E.Exchange"),       QStringLiteral("C.datDataUpdated"),
                     QStringLiteral("C.sngCurPrice"),    QStringLiteral("C.sngHighPrice52W"),
                     QStringLiteral("C.sngLowPrice52W"), QStringLiteral("C.CompanyID")};
    query.orderBy = {{QStringLiteral("C.strName"), false}};
    ZRDListResult result;
    // This returns before rows is cleared, so a failed load leaves the caller's rows as they were.
    if (!loader.Access_GetCompanies(query, result) || result.columnCount() < 8)
        return false;
    const qsizetype count = result.rowCount();
    rows.clear();
    rows.reserve(count);
    const qint32 openID = openCompany ? openCompany->lngCompanyID : 0;
    for (qsizetype r = 0; r < count; ++r) {
        UpdateGridRow row;
        row.cells = QStringList(ColumnCount, QString());
        row.cells[colCompany] = result.columns[0].text(r);
        row.cells[colSymbol] = result.columns[1].text(r);
        row.cells[colExchange] = result.columns[2].text(r);
        const qint32 id = qint32(result.columns[7].integer(r));
        QDateTime date = result.columns[3].dateTime(r);
        double price = result.columns[4].number(r);
        double high = result.columns[5].number(r);
        double low = result.columns[6].number(r);
        // The open company's figures in memory replace the ones just read, as the two may differ.
        // An ID of 0 never matches, which covers both no open company and one without an ID.
        if (openID > 0 && id == openID) {
            date = openCompany->datDataUpdated;
            price = openCompany->sngCurPrice;
            high = openCompany->sngHighPrice52W;
            low = openCompany->sngLowPrice52W;
        }
        row.cells[colDate] = formatGridDate(date);
        row.cells[colPrice] = formatGridPrice(price);
        row.cells[colHigh] = formatGridPrice(high);
        row.cells[colLow] = formatGridPrice(low);
        row.cells[colAlert] = GetPriceAlert(float(price), float(high), float(low), texts);
        row.cells[colInternalDate] = serialDayText(date);
        row.cells[colOldPrice] = plainNumber(price);
        row.cells[colHighBase] = plainNumber(high);
        row.cells[colLowBase] = plainNumber(low);
        row.cells[colCompanyID] = QString::number(id);
        rows.append(std::move(row));
    }
    return true;
}

// Tries the text as a number, then once more after fractions are turned into decimals and spaces
// removed. A number comes back with three decimals, 12.5 as "12.500", but 0 comes back as an empty
// text, which callers must allow for. Text that fails both times is returned in its converted form
// without spaces.
QString FormatPriceText(const QString &text)
{
    QString t = text.trimmed();
    for (int pass = 0; pass < 2; ++pass) {
        if (const std::optional<double> n = vb::toNumber(t))
            return *n == 0 ? QString() : formatGridPrice(*n).trimmed();
        if (pass == 0) {
            t = mdlKDFMisc::FractionTextToDecimal(t);
            t.remove(QLatin1Char(' '));
            t = t.trimmed();
        }
    }
    return t;
}

// Judges a key by the whole text already in the cell, not by the cursor's place in it. A point and
// a slash exclude each other, so a price is either a decimal or a fraction.
bool FilterPriceKey(QChar key, const QString &text)
{
    const char16_t k = key.unicode();
    if (k == u'\b' || k == u' ')
        return true;
    const bool hasPoint = text.contains(u'.');
    const bool hasSlash = text.contains(u'/');
    const bool hasSign = text.contains(u'-') || text.contains(u'+');
    switch (k) {
    case u'.':
        return !hasPoint && !hasSlash;
    case u'/':
        // A slash needs something before it other than a bare sign: "12 1" accepts it, "-" does
        // not.
        return !text.isEmpty() && !hasSlash && !hasPoint && !text.endsWith(u'+') && !text.endsWith(u'-');
    case u'-':
        // A minus may follow digits, so "12-1/2" can be typed, while a plus is accepted only as
        // the first character.
        return !hasSign;
    case u'+':
        return text.isEmpty();
    default:
        return k >= u'0' && k <= u'9';
    }
}

// Returns false only for a date that cannot be read, and the row is then unchanged. Every other
// outcome returns true, including a price that is no number.
bool leaveCell(UpdateGridRow &row, int column, const QDateTime &today, const AlertTexts &texts)
{
    if (row.cells.size() < ColumnCount)
        return true;
    QStringList &c = row.cells;
    switch (column) {
    case colDate: {
        const QString t = c[colDate].trimmed();
        QDateTime date;
        if (t.isEmpty()) {
            // The last accepted date comes back.
            date = fromSerialText(c[colInternalDate]);
        } else {
            date = parseGridDate(t);
            if (!date.isValid())
                return false;
        }
        c[colDate] = formatGridDate(date);
        const qint64 day = qint64(std::floor(vb::toSerial(date)));
        // Whole days are compared, so retyping the same date in another form rewrites the cell
        // without ticking the row.
        if (std::llabs(day - qint64(std::floor(vb::val(c[colInternalDate])))) >= 1)
            row.ticked = true;
        c[colInternalDate] = QString::number(day);
        return true;
    }
    case colPrice: {
        QString t = c[colPrice].trimmed();
        // An emptied cell takes the old price back, which then compares as unchanged.
        if (t.isEmpty())
            t = c[colOldPrice];
        t = FormatPriceText(t);
        c[colPrice] = t;
        const std::optional<double> typed = vb::toNumber(t);
        if (!typed)
            return true; // not a number: kept as typed, nothing else changes
        // Both sides are compared in single precision, because the hidden figure was written from
        // a float. A double 12.1 would not equal its float counterpart and would look like an
        // edit.
        const float p = float(*typed);
        if (numberOf(c[colOldPrice]) == p)
            return true;
        float hi = numberOf(c[colHighBase]);
        float lo = numberOf(c[colLowBase]);
        // The shown extremes widen to take in the new price, while the hidden ones keep their
        // values. With high 15 and low 10, a price of 16 sets the high cell to "16.000" and gives
        // the high alert.
        if (p > 0 && p > hi) {
            c[colHigh] = FormatPriceText(plainNumber(p));
            hi = p;
        }
        if (p > 0 && p < lo) {
            c[colLow] = FormatPriceText(plainNumber(p));
            lo = p;
        }
        c[colAlert] = GetPriceAlert(p, hi, lo, texts);
        row.ticked = true;
        c[colDate] = formatGridDate(today);
        return true;
    }
    case colHigh:
    case colLow: {
        const int base = column == colHigh ? colHighBase : colLowBase;
        QString t = c[column].trimmed();
        if (t.isEmpty())
            t = c[base];
        t = FormatPriceText(t);
        c[column] = t;
        // FormatPriceText turns 0 into an empty text, so empty is read as 0 again here. Typing 0
        // over a high of 15 thus counts as a change: the row is ticked and the alert cleared.
        const std::optional<double> typed = vb::toNumber(t.isEmpty() ? QStringLiteral("0") : t);
        if (!typed)
            return true;
        const float v = float(*typed);
        if (numberOf(c[base]) == v)
            return true;
        // A new high is judged as a price against the stored extremes; a new
        // low against the extremes shown in the row.
        if (column == colHigh)
            c[colAlert] = GetPriceAlert(v, numberOf(c[colHighBase]), numberOf(c[colLowBase]), texts);
        else
            c[colAlert] = GetPriceAlert(v, numberOf(c[colHigh]), numberOf(c[colLow]), texts);
        row.ticked = true;
        return true;
    }
    default:
        return true;
    }
}

} // namespace PriceGrid
