/*
 * Moves a stock study between the company's records and a flat array with one cell per item
 * number. LoadReportItems copies the stored answers into their cells, then fills the remaining
 * items from the company, its analysis record and the two calculation objects. ApplyZoning reworks
 * the four zone cells of a loaded array in place, and StoreReportItems builds a new answers record
 * from the array, leaving computed cells out. Load, store and IsAnswerItem share three tables
 * pairing item numbers with record fields, so a row added there takes effect in all three.
 */
#include "ReportItems.h"

#include "ProjectionLines.h"
#include "SafeDivide.h"
#include "VB.h"
#include "ZRDClock.h"
#include "ZRDCompany.h"
#include "ZRDJAnalysis.h"
#include "ZRDJReport.h"
#include "mdlKDFMisc.h"
#include "zrdCompute.h"
#include "zrdValue.h"

#include <cmath>
#include <optional>

namespace StockReport {

namespace {

// The answers record's fields by item. Items 212..214 (2l..2n) are kept in
// strKDR2h..strKDR2j: answers already stored depend on that pairing.
struct TextAnswer
{
    int code;
    // A pointer to member names the field without a record; load applies it to the company's
    // record and store to the new one.
    QString ZRDJReport::*field;
};
struct IntAnswer
{
    // The number of the row's first box, whose cell holds the choice for all three boxes.
    int code;
    int ZRDJReport::*field;
};
struct SingleAnswer
{
    int code;
    float ZRDJReport::*field;
};

// Items 2h to 2j must stay out of this table: they are computed, and a row for them would let the
// store write computed figures over the answers kept in the fields of the same letters.
const TextAnswer textAnswers[] = {
    {clostrKDR0a, &ZRDJReport::strKDR0a},
    {clostrKDR1a, &ZRDJReport::strKDR1a}, {clostrKDR1b, &ZRDJReport::strKDR1b},
    {clostrKDR1c, &ZRDJReport::strKDR1c}, {clostrKDR1d, &ZRDJReport::strKDR1d},
    {clostrKDR1e, &ZRDJReport::strKDR1e}, {clostrKDR1f, &ZRDJReport::strKDR1f},
    {clostrKDR1g, &ZRDJReport::strKDR1g}, {clostrKDR1h, &ZRDJReport::strKDR1h},
    {clostrKDR1i, &ZRDJReport::strKDR1i}, {clostrKDR1j, &ZRDJReport::strKDR1j},
    {clostrKDR2a, &ZRDJReport::strKDR2a}, {clostrKDR2c, &ZRDJReport::strKDR2c},
    {clostrKDR2d, &ZRDJReport::strKDR2d},
    {clostrKDR2l, &ZRDJReport::strKDR2h}, {clostrKDR2m, &ZRDJReport::strKDR2i},
    {clostrKDR2n, &ZRDJReport::strKDR2j},
    {clostrKDR3a, &ZRDJReport::strKDR3a}, {clostrKDR3b, &ZRDJReport::strKDR3b},
    {clostrKDR3c, &ZRDJReport::strKDR3c}, {clostrKDR3g, &ZRDJReport::strKDR3g},
    {clostrKDR4b, &ZRDJReport::strKDR4b}, {clostrKDR4d, &ZRDJReport::strKDR4d},
    {clostrKDR4e, &ZRDJReport::strKDR4e},
    {clostrKDR5a, &ZRDJReport::strKDR5a}, {clostrKDR5b, &ZRDJReport::strKDR5b},
    {clostrKDR5c, &ZRDJReport::strKDR5c}, {clostrKDR5d, &ZRDJReport::strKDR5d},
    {clostrKDR5e, &ZRDJReport::strKDR5e}, {clostrKDR5f, &ZRDJReport::strKDR5f},
    {clostrKDR5g, &ZRDJReport::strKDR5g}, {clostrKDR5h, &ZRDJReport::strKDR5h},
    {clostrKDR5i, &ZRDJReport::strKDR5i}, {clostrKDR5j, &ZRDJReport::strKDR5j},
    {clostrKDR5k, &ZRDJReport::strKDR5k},
    {clostrKDR6b, &ZRDJReport::strKDR6b}, {clostrKDR6c, &ZRDJReport::strKDR6c},
    {clostrKDR6d, &ZRDJReport::strKDR6d}, {clostrKDR6e, &ZRDJReport::strKDR6e},
    {clostrKDR6f, &ZRDJReport::strKDR6f}, {clostrKDR6g, &ZRDJReport::strKDR6g},
    {clostrKDR6h, &ZRDJReport::strKDR6h}, {clostrKDR6i, &ZRDJReport::strKDR6i},
    {clostrKDR6j, &ZRDJReport::strKDR6j},
    {clostrKDR7a, &ZRDJReport::strKDR7a}, {clostrKDR7b, &ZRDJReport::strKDR7b},
    {clostrKDR7c, &ZRDJReport::strKDR7c}, {clostrKDR7d, &ZRDJReport::strKDR7d},
    {clostrKDR8e, &ZRDJReport::strKDR8e}, {clostrKDR8f, &ZRDJReport::strKDR8f},
};

const IntAnswer choiceAnswers[] = {
    {clogapKDR0b1, &ZRDJReport::intKDR0b}, {clogapKDR0c1, &ZRDJReport::intKDR0c},
    {clogapKDR0d1, &ZRDJReport::intKDR0d}, {clogapKDR0e1, &ZRDJReport::intKDR0e},
    {clogapKDR0f1, &ZRDJReport::intKDR0f}, {clogapKDR0g1, &ZRDJReport::intKDR0g},
    {clogapKDR0h1, &ZRDJReport::intKDR0h}, {clogapKDR0i1, &ZRDJReport::intKDR0i},
    {clogapKDR0j1, &ZRDJReport::intKDR0j}, {clogapKDR0k1, &ZRDJReport::intKDR0k},
    {clogapKDR0l1, &ZRDJReport::intKDR0l}, {clogapKDR0m1, &ZRDJReport::intKDR0m},
    {clogapKDR0n1, &ZRDJReport::intKDR0n},
};

const SingleAnswer singleAnswers[] = {
    {clostrKDR8b, &ZRDJReport::sngKDR8b},
    {clostrKDR8c, &ZRDJReport::sngKDR8c},
    {clostrKDR8d, &ZRDJReport::sngKDR8d},
    {clostrKDR8h, &ZRDJReport::sngKDR8h},
};

// A cell read as a number: numbers as they are, Booleans -1/0, texts that
// are one number in the C locale; nothing else.
std::optional<double> cellNumber(const QVariant &cell)
{
    // An empty cell gives no number here, not 0. Callers settle that case themselves: ApplyZoning
    // takes 0, and StoreReportItems tests for an empty cell first.
    switch (cell.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return cell.toDouble();
    case QMetaType::Bool:
        return cell.toBool() ? -1.0 : 0.0;
    case QMetaType::QString:
        return vb::toNumber(cell.toString());
    default:
        return std::nullopt;
    }
}

// A cell as the text of a text field: an empty cell "", numbers in their
// ordinary text form, dates as general dates.
QString cellText(const QVariant &cell)
{
    switch (cell.typeId()) {
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::Float:
        return vb::cstrSingle(cell.toFloat());
    case QMetaType::Double:
        return vb::cstrDouble(cell.toDouble());
    case QMetaType::QDateTime:
        return vb::formatDate(cell.toDateTime(), QStringLiteral("General Date"));
    case QMetaType::QDate:
        return vb::formatDate(cell.toDate(), QStringLiteral("General Date"));
    default:
        return cell.toString();
    }
}

bool inArray(const ReportItemArray &items, int code)
{
    return code >= 0 && code < items.size();
}

// A number without a cell is dropped silently, so the load needs no bounds checks of its own.
void put(ReportItemArray &items, int code, const QVariant &value)
{
    if (inArray(items, code))
        items[code] = value;
}

// Element i of a yearly series as a cell: empty when the series is short.
QVariant element(const QVector<double> &series, int i)
{
    if (i < 0 || i >= series.size())
        return QVariant();
    return series[i];
}

} // namespace

StockReportSection SectionOfCode(int code)
{
    if (code < 0 || code > 999)
        return csSectionInvalid;
    // Plain division would put 900 to 999 in a section 9, hence the separate case from 800 up.
    return StockReportSection(code >= 800 ? 8 : code / 100);
}

StockReportSection SectionOfItem(int code)
{
    static const int lastItem[9] = {40, 110, 214, 313, 408, 511, 610, 704, 808};
    if (code >= 1 && code <= 40)
        return csSection0;
    // Numbers 41 to 99 divide to 0 and 999 to 9, so both are refused by the next test.
    const int section = code / 100;
    if (section < 1 || section > 8)
        return csSectionInvalid;
    // The strict lower bound refuses the section number itself: 200 fails, 201 to 214 pass, 215
    // fails.
    if (code > section * 100 && code <= lastItem[section])
        return StockReportSection(section);
    return csSectionInvalid;
}

// The range test must come first. Integer division truncates toward zero, so item 1 would
// otherwise give (1 - 2) / 3 = 0 and be taken for the row at 2. Within the range, box 10 gives 2 +
// 3 * (8 / 3) = 8, the first box of its row.
int ChoiceRowSlot(int code)
{
    if (code < clogapKDR0b1 || code > clogapKDR0n3)
        return -1;
    return 2 + 3 * ((code - 2) / 3);
}

// This list mirrors the cells LoadReportItems fills outside the answer tables and shares no item
// with IsAnswerItem. An item that changes from typed to computed, or back, has to change in both
// places.
bool IsComputedItem(int code)
{
    switch (code) {
    case clostrKDR2b:
    case clostrKDR2e: case clostrKDR2f: case clostrKDR2g: case clostrKDR2h: case clostrKDR2i:
    case clostrKDR2j: case clostrKDR2k:
    case clostrKDR3d: case clostrKDR3e: case clostrKDR3f:
    case clostrKDR3h: case clostrKDR3i: case clostrKDR3j: case clostrKDR3k: case clostrKDR3l: case clostrKDR3m:
    case clostrKDR4a: case clostrKDR4c: case clostrKDR4f: case clostrKDR4g: case clostrKDR4h:
    case clostrKDR6a:
    case clostrKDR8a:
        return true;
    default:
        return false;
    }
}

bool IsAnswerItem(int code)
{
    // The report date is tested by itself because its field is a date and fits none of the three
    // tables.
    if (code == clostrKDR8g)
        return true;
    for (const TextAnswer &a : textAnswers)
        if (a.code == code)
            return true;
    for (const IntAnswer &a : choiceAnswers)
        if (a.code == code)
            return true;
    for (const SingleAnswer &a : singleAnswers)
        if (a.code == code)
            return true;
    return false;
}

QVariant GetItemValue(const ReportItemArray &items, int code)
{
    // Any box of a row reads the same cell: item 9 maps to slot 8. Other numbers give slot -1 and
    // index the array directly.
    const int slot = ChoiceRowSlot(code);
    const int index = slot >= 0 ? slot : code;
    if (!inArray(items, index))
        return QVariant();
    return items[index];
}

// A result of 0 doubles as "nothing found yet". That works because zeros are skipped, so once an
// element is taken the result can't be 0 again. Infinite and NaN elements are skipped as well.
double MinNonZero(const QVector<double> &values)
{
    double result = 0;
    for (const double v : values)
        if (v != 0 && std::isfinite(v) && (result == 0 || v < result))
            result = v;
    return result;
}

double MaxNonZero(const QVector<double> &values)
{
    // Only non-zero elements compete, so a run of losses gives the smallest
    // loss rather than 0.
    double result = 0;
    // For {0, -4, -2} the 0 is skipped, -4 is taken because nothing was found yet, and -2 then
    // replaces it as the larger.
    for (const double v : values)
        if (v != 0 && std::isfinite(v) && (result == 0 || v > result))
            result = v;
    return result;
}

// The order of steps matters: the date rule runs before the answers are copied, so the date cell
// receives the corrected date. Cells that get no value stay invalid, which StoreReportItems reads
// as an empty answer.
ReportItemArray LoadReportItems(const std::shared_ptr<ZRDCompany> &company, const zrdValue *values,
                                const zrdCompute *compute, ZRD_Enum::ZoneType zone)
{
    if (!company)
        return ReportItemArray();
    ZRDCompany &c = *company;
    ZRDJReport *j = c.vntJKDR.get();
    const ZRDJAnalysis *a = c.vntJAnalysis.get();

    // The report date: a record date that is no valid date takes the
    // company's last-studied date, which becomes today first when it is no
    // valid date either. The only change the load makes to the company.
    if (!j || !mdlKDFMisc::IsValidDate(j->datKDR8g)) {
        if (!mdlKDFMisc::IsValidDate(c.datLastStudied))
            c.datLastStudied = QDateTime(ZRDClock::today(), QTime(0, 0));
        // Without an answers record the company's own date is still checked and, if needed, set to
        // today; just this copy is skipped.
        if (j)
            j->datKDR8g = c.datLastStudied;
    }

    ReportItemArray items(ItemCount);

    if (j) {
        for (const TextAnswer &t : textAnswers)
            put(items, t.code, j->*t.field);
        for (const IntAnswer &i : choiceAnswers)
            put(items, i.code, j->*i.field);
        for (const SingleAnswer &s : singleAnswers)
            put(items, s.code, j->*s.field);
        put(items, clostrKDR8g, j->datKDR8g);
    }

    put(items, clostrKDR2b, ProjectionLines::HistoricalRate(c, ProjectionLines::Line::Sales));
    if (values) {
        // Oldest of the five latest years first: 2e is element 4, 2i element 0.
        const QVector<double> ptm = values->vntYPTM(company);
        // With a series of three years, elements 4 and 3 don't exist, so 2e and 2f stay empty
        // while 2g to 2i take elements 2, 1 and 0.
        for (int k = 0; k < 5; ++k)
            put(items, clostrKDR2e + k, element(ptm, 4 - k));
        const QVector<double> roe = values->vntYROE(company);
        // The factor turns a percentage into a fraction, 15 into 0.15, because a "%" pattern
        // multiplies by 100 when the value is shown.
        put(items, clostrKDR2j, MinNonZero(roe) * 0.01);
        put(items, clostrKDR2k, MaxNonZero(roe) * 0.01);
        put(items, clostrKDR4a, values->NumYrsCurPriceInHistHiLowPrice(company));
        put(items, clostrKDR4c, values->sngUpDownRatio(company));
    } else {
        // Without the values object these two cells hold 0, the same result as a series with no
        // usable element, while 2e to 2i, 4a and 4c stay empty.
        put(items, clostrKDR2j, 0.0);
        put(items, clostrKDR2k, 0.0);
    }

    put(items, clostrKDR3f, c.sngCurPrice);
    put(items, clostrKDR8a, c.sngCurPrice);
    put(items, clostrKDR6a, c.strIndustry);

    // Declared outside the block because the growth rate below needs it; with no analysis record
    // it stays 0 and so does the rate.
    float high = 0;
    if (a) {
        high = a->sngEstHighPrice;
        // The high price fills three cells and the low price two. ApplyZoning later reads its pair
        // from 3m and 3h.
        put(items, clostrKDR3d, a->sngEstHighPrice);
        put(items, clostrKDR3m, a->sngEstHighPrice);
        put(items, clostrKDR4f, a->sngEstHighPrice);
        put(items, clostrKDR3e, a->sngProjPriceLow);
        put(items, clostrKDR3h, a->sngProjPriceLow);
        // The 5 matches the five years of the growth rate below, and is given just when there is
        // an estimated high price.
        put(items, clostrKDR4g, a->sngEstHighPrice != 0 ? 5 : 0);
    }
    // No zones until both prices are chosen: their items stay blank.
    float buy = 0;
    float sell = 0;
    // The limits come back through the last two arguments. If the call is skipped, the four cells
    // hold 0 rather than being invalid; FormatItem shows that as blank unless zeros are asked for.
    if (a && compute)
        compute->ChosenBuySellZone(a->sngProjPriceLow, a->sngEstHighPrice, zone, buy, sell);
    put(items, clostrKDR3i, buy);
    put(items, clostrKDR3j, buy);
    put(items, clostrKDR3k, sell);
    put(items, clostrKDR3l, sell);

    // The yearly rate at which today's price grows to the estimated high
    // price in five years. A negative ratio has no fifth root: no rate.
    double ratio = mdlKDFMisc::SafeDivide(double(high), double(c.sngCurPrice), true, 0.0);
    double rate = 0;
    // A price of 50 and an estimated high of 100 give a ratio of 2, and 2 to the power 0.2 less 1
    // is about 0.1487, or 14.87% a year. A ratio of 0 is kept out as well, since it would come out
    // as -1, a total loss.
    if (ratio > 0)
        rate = std::pow(ratio, 0.2) - 1;
    // Narrowed to float so the cell holds a single, which the formatting then rounds on its
    // 7-digit form.
    put(items, clostrKDR4h, float(rate));
    return items;
}

void ApplyZoning(ReportItemArray &items, const zrdCompute *compute, ZRD_Enum::ZoneType zone)
{
    // The size test is what permits the direct indexing below; an array that was never loaded has
    // no cells to index.
    if (!compute || items.size() != ItemCount)
        return;
    // An empty or unreadable price counts as 0. The limits follow the prices in the array, not
    // those in the analysis record.
    const float low = float(cellNumber(items[clostrKDR3h]).value_or(0.0));
    const float high = float(cellNumber(items[clostrKDR3m]).value_or(0.0));
    float buy = 0;
    float sell = 0;
    compute->ChosenBuySellZone(low, high, zone, buy, sell);
    items[clostrKDR3i] = buy;
    items[clostrKDR3j] = buy;
    items[clostrKDR3k] = sell;
    items[clostrKDR3l] = sell;
}

// The company's present record is not touched; the caller gets a separate one. Cells outside the
// answer tables and 8g are never read, so computed values can't reach the record.
std::shared_ptr<ZRDJReport> StoreReportItems(const ReportItemArray &items)
{
    auto record = std::make_shared<ZRDJReport>();
    if (items.isEmpty())
        return record;
    ZRDJReport &n = *record;
    // Must outlive the lambda's calls: cell returns a reference to it for a missing item, which
    // also spares copying the cells.
    const QVariant empty;
    auto cell = [&](int code) -> const QVariant & { return inArray(items, code) ? items[code] : empty; };

    for (const TextAnswer &t : textAnswers)
        n.*t.field = cellText(cell(t.code));
    for (const IntAnswer &i : choiceAnswers) {
        const QVariant &v = cell(i.code);
        if (!v.isValid()) {
            // An empty cell is a cleared choice and writes 0, whereas a cell that can't be read as
            // a number, or doesn't fit, leaves the field as the new record set it.
            n.*i.field = 0;
        } else if (const std::optional<double> number = cellNumber(v)) {
            if (const std::optional<qint32> whole = vb::clng(*number))
                n.*i.field = *whole;
        }
    }
    for (const SingleAnswer &s : singleAnswers) {
        const QVariant &v = cell(s.code);
        if (!v.isValid()) {
            n.*s.field = 0;
        } else if (const std::optional<double> number = cellNumber(v)) {
            // The optional guards the narrowing: a double such as 1e39 is beyond what a float can
            // hold.
            if (const std::optional<float> single = vb::csng(*number))
                n.*s.field = *single;
        }
    }
    // Empty and unreadable are kept apart here. An empty cell or an invalid date value stores the
    // zero date, while text that doesn't parse, or a cell of another type, leaves the new record's
    // own date.
    const QVariant &date = cell(clostrKDR8g);
    if (!date.isValid()) {
        n.datKDR8g = vb::zeroDate();
    } else if (date.typeId() == QMetaType::QDateTime) {
        const QDateTime d = date.toDateTime();
        n.datKDR8g = d.isValid() ? d : vb::zeroDate();
    } else if (date.typeId() == QMetaType::QDate) {
        // A bare date is stored as midnight of that day, as the field holds date and time.
        n.datKDR8g = QDateTime(date.toDate(), QTime(0, 0));
    } else if (date.typeId() == QMetaType::QString) {
        const QDateTime d = vb::parseDate(date.toString());
        if (d.isValid())
            n.datKDR8g = d;
    }
    return record;
}

} // namespace StockReport
