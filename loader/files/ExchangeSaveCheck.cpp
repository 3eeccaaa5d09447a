#include "ExchangeSaveCheck.h"

#include "ExchangeCarriage.h"
#include "ExchangeEncoding.h"
#include "LineFile.h"
#include "VB.h"
#include "ZRDCompany.h"
#include "mdlKDF.h"
#include "mdlZRD.h"
#include "zrdLoader.h"

#include <QMetaProperty>

#include <cmath>
#include <cstring>

namespace {

struct Caption
{
    const char *member;
    const char *caption;
};

// Company members a read derives or that belong to the database, not to
// what the user entered: a difference there is no loss.
const char *const derivedMembers[] = {
    "lngCompanyID",   "datDataCreated",     "datLatestQData",     "datLatestMData",
    "intLatestFYNFY", "intFYNGraphDisplay", "sngPotDilution",     "strSoftwareVersion",
};

// Captions of the judgement records and of their texts.
const Caption recordCaptions[] = {
    {"vntJVNL", "Check list"},
    {"vntJGraph", "Graph judgements"},
    {"vntJAnalysis", "Analysis judgements"},
    {"vntJPrefProc", "Preferred procedure"},
    {"vntJKDR", "Stock study report"},
    {"vntJAssessment", "Assessment"},
    {"vntOption", "Display and entry options"},
    {"vntJFYN", "Portfolio guide"},
    {"vntJDOLM", "Review graph scales"},
};
const Caption recordTextCaptions[] = {
    {"strReason", "reason"},
    {"strCompare", "comparison"},
    {"strStockSold", "stock sold"},
    {"strUnusualPE", "unusual PE"},
    {"strRevObj", "sales objective"},
    {"strEPSObj", "EPS objective"},
    {"strProjEPSObj", "projected EPS objective"},
    {"strStockPrice", "stock price"},
    {"strTrendROE", "ROE trend"},
    {"strTrendPTI", "pre-tax profit trend"},
    {"strTrendDebt2Eq", "debt to equity trend"},
    {"strSalesIncreasing", "are sales increasing"},
    {"strEPSIncreasing", "is EPS increasing"},
    {"strHistSalesEPSGrowth", "historical sales and EPS growth"},
    {"strHistEPSGrowthToSales", "EPS growth against sales growth"},
    {"strSalesEPSObjectives", "sales and EPS objectives"},
    {"strOtherFactors", "other factors"},
    {"strPriceAppreciation", "price appreciation"},
    {"strCurPECompareAvgPE", "current PE against the average PE"},
    {"strFactorsToContinue", "factors expected to continue"},
    {"strCurSymbol", "currency symbol"},
};

const QString NotKept = QStringLiteral("not kept in this file type");

template <std::size_t N>
QString captionOf(const Caption (&table)[N], const char *member)
{
    for (const Caption &entry : table) {
        if (std::strcmp(entry.member, member) == 0)
            return QString::fromUtf8(entry.caption);
    }
    return QString::fromLatin1(member);
}

QString recordTextCaption(const char *record, const char *member)
{
    QString text;
    if (std::strncmp(member, "strKDR", 6) == 0)
        text = QStringLiteral("answer ") + QString::fromLatin1(member + 6);
    else
        text = captionOf(recordTextCaptions, member);
    return captionOf(recordCaptions, record) + QStringLiteral(": ") + text;
}

// What the file does to a text, in words.
QString changeText(unsigned changes, qsizetype limit)
{
    QStringList parts;
    if (changes & exchange::LineBreaks)
        parts << QStringLiteral("line breaks become blanks");
    if (changes & exchange::Unencodable)
        parts << QStringLiteral("characters this file type cannot hold become \"?\"");
    if (changes & exchange::ControlCharacters)
        parts << QStringLiteral("control characters are left out");
    if (changes & exchange::NotesMarker)
        parts << QStringLiteral("the letters \u00fe and \u00de come back as line breaks");
    if (changes & exchange::Cut)
        parts << QStringLiteral("cut to %1 characters").arg(limit);
    return parts.join(QStringLiteral("; "));
}

// Line breaks of any form count as one kind.
QString normalisedBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// Numbers as the file writes them: seven significant digits.
QString singleText(double value)
{
    if (!std::isfinite(value))
        return QString();
    return vb::cstrSingle(float(value));
}

bool sameElement(double a, double b) { return singleText(a) == singleText(b); }
bool sameElement(bool a, bool b) { return a == b; }
bool emptyElement(double a) { return a == 0.0; }
bool emptyElement(bool a) { return !a; }
// The zero date and dates outside 1900 to 2999 stand for no date.
bool emptyElement(const QDateTime &a) { return !exchange::isValidDate(a); }
bool sameElement(const QDateTime &a, const QDateTime &b)
{
    if (emptyElement(a) || emptyElement(b))
        return emptyElement(a) == emptyElement(b);
    return a.date() == b.date();
}

bool emptyValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Float:
    case QMetaType::Double:
        return value.toDouble() == 0.0;
    case QMetaType::Int:
        return value.toInt() == 0;
    case QMetaType::Bool:
        return !value.toBool();
    case QMetaType::QDateTime:
        return emptyElement(value.toDateTime());
    default:
        return false;
    }
}

// Arrays: element by element, a missing element counting as empty. With
// onlyFilled, an element that was empty may come back filled (a read that
// derives it) without counting as a change. Element k of a is compared with
// element k + shift of b: quarters and months are counted back from a date
// that a read may set anew, and what counts is the same calendar period.
template <class T>
bool sameArray(const QVector<T> &a, const QVector<T> &b, bool onlyFilled, qint64 shift)
{
    for (qsizetype i = 0; i < a.size(); ++i) {
        const T x = a[i];
        const qint64 j = i + shift;
        const T y = j >= 0 && j < b.size() ? b[j] : T();
        if (onlyFilled && emptyElement(x))
            continue;
        if (!sameElement(x, y))
            return false;
    }
    // Elements of b that no element of a faces are new, not lost.
    for (qsizetype j = 0; j < b.size() && !onlyFilled; ++j) {
        const qint64 i = j - shift;
        if ((i < 0 || i >= a.size()) && !emptyElement(b[j]))
            return false;
    }
    return true;
}

// Two values of a property at the precision of the file.
bool sameValue(const QVariant &a, const QVariant &b, bool onlyFilled, qint64 shift = 0)
{
    if (onlyFilled && emptyValue(a))
        return true;
    switch (a.typeId()) {
    case QMetaType::Float:
    case QMetaType::Double:
        return singleText(a.toDouble()) == singleText(b.toDouble());
    case QMetaType::QDateTime:
        return sameElement(a.toDateTime(), b.toDateTime());
    default:
        break;
    }
    if (a.metaType() == QMetaType::fromType<QVector<double>>())
        return sameArray(a.value<QVector<double>>(), b.value<QVector<double>>(), onlyFilled, shift);
    if (a.metaType() == QMetaType::fromType<QVector<bool>>())
        return sameArray(a.value<QVector<bool>>(), b.value<QVector<bool>>(), onlyFilled, shift);
    if (a.metaType() == QMetaType::fromType<QVector<QDateTime>>())
        return sameArray(a.value<QVector<QDateTime>>(), b.value<QVector<QDateTime>>(), onlyFilled, shift);
    return a == b;
}

// How far a read moved the quarterly and the monthly arrays: quarters count
// back from datLatestQData, months from datLatestMData.
qint64 periodShift(const char *member, const ZRDCompany &company, const ZRDCompany &back)
{
    if (std::strncmp(member, "vntQ", 4) == 0)
        return vb::dateDiff(QStringLiteral("q"), exchange::vbDate(company.datLatestQData),
                            exchange::vbDate(back.datLatestQData));
    if (std::strcmp(member, "vntMPrice") == 0)
        return vb::dateDiff(QStringLiteral("m"), exchange::vbDate(company.datLatestMData),
                            exchange::vbDate(back.datLatestMData));
    return 0;
}

// Each filled element of a back in b, within the rounding of the figures a
// read computes it from (each written with seven significant digits).
bool sameComputedArray(const QVector<double> &a, const QVector<double> &b)
{
    for (qsizetype i = 0; i < a.size(); ++i) {
        const double x = a[i];
        const double y = i < b.size() ? b[i] : 0.0;
        if (x == 0.0 || !std::isfinite(x))
            continue;
        if (!std::isfinite(y) || std::fabs(x - y) > 2e-6 * std::fabs(x))
            return false;
    }
    return true;
}

bool isDerived(const char *member)
{
    for (const char *derived : derivedMembers) {
        if (std::strcmp(derived, member) == 0)
            return true;
    }
    return false;
}

// A database key of a record ("lngJudgmentDOLMID").
bool isRecordKey(const char *member)
{
    const std::size_t n = std::strlen(member);
    return std::strncmp(member, "lng", 3) == 0 && n > 2 && std::strcmp(member + n - 2, "ID") == 0;
}

// A text that does not come back: what the file did to it.
ExchangeSaveChange textChange(const QString &member, const QString &caption, const QString &value, bool notes)
{
    const unsigned changes = (notes ? exchange::fileNotes(value) : exchange::fileText(value)).changes;
    const QString change =
        changes == 0 ? NotKept : changeText(changes, notes ? exchange::MaxNotesLength : exchange::MaxTextLength);
    return {member, caption, change};
}

void compareCompany(const ZRDCompany &company, const ZRDCompany &back, enumDataFile format,
                    QVector<ExchangeSaveChange> &changes)
{
    const QMetaObject &meta = ZRDCompany::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const char *name = property.name();
        if (isDerived(name))
            continue;
        const QVariant value = property.readOnGadget(&company);
        const QVariant read = property.readOnGadget(&back);
        const QString member = QString::fromLatin1(name);
        if (value.typeId() == QMetaType::QString) {
            const bool notes = member == QLatin1String("strNotes");
            const QString text = value.toString();
            const bool same = notes ? normalisedBreaks(text) == normalisedBreaks(read.toString())
                                    : text == read.toString();
            if (!same)
                changes.append(textChange(member, ExchangeCarriage::Caption(name), text, notes));
            continue;
        }
        // A figure the file does not hold itself but a read computes from
        // others (a KDF file's common equity: book value per share times
        // shares) comes back through the seven digits of the figures it is
        // made of, so it counts as kept within that rounding.
        const ExchangeCarriage::Kind kind = ExchangeCarriage::Of(format, name);
        const bool kept = kind == ExchangeCarriage::Kind::Derived
                              ? sameComputedArray(value.value<QVector<double>>(), read.value<QVector<double>>())
                              : sameValue(value, read, true, periodShift(name, company, back));
        if (!kept) {
            // A figure or date the file does not carry (or not all of it).
            const bool array = value.typeId() >= QMetaType::User;
            changes.append({member, ExchangeCarriage::Caption(name),
                            array ? QStringLiteral("not all values kept in this file type") : NotKept});
        }
    }
}

// A judgement record: each text on its own, all other members together.
template <class Rec>
void compareRecord(const char *recordName, const std::shared_ptr<Rec> &record, const std::shared_ptr<Rec> &back,
                   QVector<ExchangeSaveChange> &changes)
{
    if (!record)
        return;
    const Rec empty;
    const Rec &read = back ? *back : empty;
    const QMetaObject &meta = Rec::staticMetaObject;
    bool othersKept = true;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (isRecordKey(property.name()))
            continue;
        const QVariant value = property.readOnGadget(record.get());
        const QVariant readValue = property.readOnGadget(&read);
        if (value.typeId() == QMetaType::QString) {
            if (value.toString() != readValue.toString())
                changes.append(textChange(QString::fromLatin1(recordName) + u'.' + QString::fromLatin1(property.name()),
                                          recordTextCaption(recordName, property.name()), value.toString(), false));
        } else if (!sameValue(value, readValue, false)) {
            othersKept = false;
        }
    }
    if (!othersKept)
        changes.append({QString::fromLatin1(recordName), captionOf(recordCaptions, recordName), NotKept});
}

void compareReviewGraphs(const ZRDCompany &company, const ZRDCompany &back, QVector<ExchangeSaveChange> &changes)
{
    for (qsizetype i = 0; i < company.vntJDOLM.size(); ++i) {
        const ZRDJDOLMPtr &graph = company.vntJDOLM[i];
        if (!graph)
            continue;
        const ZRDJDOLMPtr read = i < back.vntJDOLM.size() ? back.vntJDOLM[i] : ZRDJDOLMPtr();
        const ZRDJDOLM empty;
        const ZRDJDOLM &other = read ? *read : empty;
        if (!sameElement(graph->sngScaleFactorPositive, other.sngScaleFactorPositive)
            || !sameElement(graph->sngScaleFactorNegative, other.sngScaleFactorNegative)) {
            changes.append({QStringLiteral("vntJDOLM"), captionOf(recordCaptions, "vntJDOLM"), NotKept});
            return;
        }
    }
}

// The company as a new company reads it back from the file, with the steps
// of the loader's read that change fields.
ZRDCompany readBack(const ZRDCompany &company, enumDataFile format)
{
    const bool own = format == enumDataFile::idZRD;
    const QStringList written =
        own ? mdlZRD::WriteZRD(company) : mdlKDF::WriteKDF(company, company.strIndustry, QStringLiteral("0"));
    FileLines lines;
    LineFile::decode(LineFile::encode(written), lines);
    ZRDCompany back;
    if (own) {
        mdlZRD::ReadZRD(lines, back);
    } else {
        mdlKDF::ReadKDF(lines, back);
        back.strIndustry = mdlKDF::KDFIndustryName(lines);
    }
    if (vb::isNumeric(back.strSector))
        back.strSector.clear();
    return back;
}

} // namespace

QVector<ExchangeSaveChange> ExchangeSaveChanges(const ZRDCompany &company, enumDataFile format)
{
    const ZRDCompany back = readBack(company, format);
    QVector<ExchangeSaveChange> changes;
    compareCompany(company, back, format, changes);
    compareRecord("vntJVNL", company.vntJVNL, back.vntJVNL, changes);
    compareRecord("vntJGraph", company.vntJGraph, back.vntJGraph, changes);
    compareRecord("vntJAnalysis", company.vntJAnalysis, back.vntJAnalysis, changes);
    compareRecord("vntJPrefProc", company.vntJPrefProc, back.vntJPrefProc, changes);
    compareRecord("vntJKDR", company.vntJKDR, back.vntJKDR, changes);
    compareRecord("vntJAssessment", company.vntJAssessment, back.vntJAssessment, changes);
    compareRecord("vntOption", company.vntOption, back.vntOption, changes);
    compareRecord("vntJFYN", company.vntJFYN, back.vntJFYN, changes);
    compareReviewGraphs(company, back, changes);
    return changes;
}

QVector<ExchangeKey> ExchangeMissingKeys(const ZRDCompany &company)
{
    QVector<ExchangeKey> missing;
    for (QString ZRDCompany::*member : {&ZRDCompany::strSymbol, &ZRDCompany::strExchange}) {
        if (exchange::fileText(company.*member).text.trimmed().isEmpty())
            missing.append({member, ExchangeCarriage::Caption(member == &ZRDCompany::strSymbol ? "strSymbol"
                                                                                                  : "strExchange")});
    }
    return missing;
}

QString ExchangeSaveQuestion(const QVector<ExchangeSaveChange> &changes, enumDataFile format)
{
    // Texts of one record with the same change share a line.
    QStringList lines;
    QStringList groupItems;
    QString groupHead;
    QString groupChange;
    auto flush = [&]() {
        if (!groupItems.isEmpty())
            lines << groupHead + QStringLiteral(": ") + groupItems.join(QStringLiteral(", ")) + QStringLiteral(" - ")
                         + groupChange;
        groupItems.clear();
    };
    for (const ExchangeSaveChange &change : changes) {
        const qsizetype colon = change.caption.indexOf(QStringLiteral(": "));
        if (colon > 0) {
            const QString head = change.caption.left(colon);
            if (groupItems.isEmpty() || head != groupHead || change.change != groupChange) {
                flush();
                groupHead = head;
                groupChange = change.change;
            }
            groupItems << change.caption.mid(colon + 2);
            continue;
        }
        flush();
        lines << change.caption + QStringLiteral(" - ") + change.change;
    }
    flush();

    constexpr int MaxLines = 25;
    if (lines.size() > MaxLines) {
        const qsizetype more = lines.size() - (MaxLines - 1);
        lines = lines.mid(0, MaxLines - 1);
        lines << QStringLiteral("... and %1 more").arg(more);
    }
    // "SDF" is said with a vowel first: "An SDF file", "A KDF file".
    const QString kind = format == enumDataFile::idZRD ? QStringLiteral("An SDF") : QStringLiteral("A KDF");
    return QStringLiteral("%1 file cannot hold everything of this company. Saving it changes:\r\r").arg(kind)
           + lines.join(u'\r') + QStringLiteral("\r\rSave anyway?");
}
