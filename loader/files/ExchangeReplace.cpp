#include "ExchangeReplace.h"

#include "ExchangeCarriage.h"
#include "FourQuarterEPS.h"
#include "ProjectionLines.h"
#include "VB.h"
#include "YearMove.h"
#include "ZRDCompany.h"
#include "zrdLoader.h"

#include <QMetaProperty>

#include <algorithm>
#include <cstring>
#include <optional>

namespace ExchangeReplace {

using ExchangeCarriage::Kind;
using ExchangeCarriage::Span;
using ExchangeCarriage::CarriedElements;
using ExchangeCarriage::CarriedRecordElements;
using ExchangeCarriage::Of;
using ExchangeCarriage::OfRecord;

namespace {

// A taken value is the company's own (the file's, or the user's since),
// a kept one the stored company's.
bool takenFromFile(Kind kind)
{
    return kind == Kind::Whole || kind == Kind::Derived;
}

// An array element that is not there counts as the element's empty value.
template <typename T>
T elementAt(const QVector<T> &values, qint64 index)
{
    return index >= 0 && index < values.size() ? values[index] : T();
}

template <typename T>
bool sameElements(const QVector<T> &a, const QVector<T> &b)
{
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (!(elementAt(a, i) == elementAt(b, i)))
            return false;
    }
    return true;
}

// Two values of one property; arrays as equal when they differ only by
// empty elements at their end (a view pads what it loads).
bool unchangedValue(const QVariant &a, const QVariant &b)
{
    if (a.metaType() == QMetaType::fromType<QVector<double>>())
        return sameElements(a.value<QVector<double>>(), b.value<QVector<double>>());
    if (a.metaType() == QMetaType::fromType<QVector<bool>>())
        return sameElements(a.value<QVector<bool>>(), b.value<QVector<bool>>());
    if (a.metaType() == QMetaType::fromType<QVector<QDateTime>>())
        return sameElements(a.value<QVector<QDateTime>>(), b.value<QVector<QDateTime>>());
    return a == b;
}

// A record's key in the library ("lngJudgmentDOLMID"): the save's to set.
bool isLibraryKey(const char *member)
{
    const std::size_t n = std::strlen(member);
    return n > 5 && std::strncmp(member, "lng", 3) == 0 && std::strcmp(member + n - 2, "ID") == 0;
}

// The calendar period of index 0 of a periodic array, in the array's unit
// (quarters or months), so that index k of one company and index
// k + (periodOf(b) - periodOf(a)) of another hold the same period. Years
// are counted by intLastFY and moved by MoveKeptByYear beforehand.
qint64 periodOf(const char *member, const ZRDCompany &c)
{
    const auto number = [](const QDateTime &date, bool quarters) -> qint64 {
        const QDate d = (date.isValid() ? date : vb::zeroDate()).date();
        return quarters ? qint64(d.year()) * 4 + (d.month() - 1) / 3 : qint64(d.year()) * 12 + d.month() - 1;
    };
    if (std::strncmp(member, "vntQ", 4) == 0)
        return number(c.datLatestQData, true);
    if (std::strcmp(member, "vntMPrice") == 0)
        return number(c.datLatestMData, false);
    return 0;
}

// An array of which the format carries some elements: those stay; each
// other element unchanged since the read takes the stored element of its
// own period.
template <typename T>
QVector<T> keptElements(const QVector<T> &mine, const QVector<T> *asRead, qint64 readShift, const QVector<T> &stored,
                        qint64 storedShift, const Span &carried)
{
    QVector<T> result = mine;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const qint64 readIndex = i - readShift;
        if (carried.contains(readIndex))
            continue;
        if (asRead && !(result[i] == elementAt(*asRead, readIndex)))
            continue;
        result[i] = elementAt(stored, i - storedShift);
    }
    return result;
}

QVariant keptArray(const QVariant &mine, const QVariant *asRead, qint64 readShift, const QVariant &stored,
                   qint64 storedShift, const Span &carried)
{
    const auto kept = [&](auto tag) {
        using V = decltype(tag);
        const V read = asRead ? asRead->value<V>() : V();
        return QVariant::fromValue(keptElements(mine.value<V>(), asRead ? &read : nullptr, readShift,
                                                stored.value<V>(), storedShift, carried));
    };
    if (mine.metaType() == QMetaType::fromType<QVector<double>>())
        return kept(QVector<double>());
    if (mine.metaType() == QMetaType::fromType<QVector<bool>>())
        return kept(QVector<bool>());
    if (mine.metaType() == QMetaType::fromType<QVector<QDateTime>>())
        return kept(QVector<QDateTime>());
    return mine;
}

// One judgement record: what the format does not carry, and the company
// did not change since the read (sinceRead: the record as the read gave
// it, null for none; no read given: nothing changed), comes from the
// stored record.
template <class Rec>
void keepRecord(const char *name, std::shared_ptr<Rec> &mine, const ZRDCompany *asRead, const Rec *sinceRead,
                const std::shared_ptr<Rec> &stored, enumDataFile format)
{
    if (!stored)
        return;
    if (!mine)
        mine = std::make_shared<Rec>();
    const Rec empty;
    const Rec &read = sinceRead ? *sinceRead : empty;
    const QMetaObject &meta = Rec::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const char *member = property.name();
        if (isLibraryKey(member))
            continue;
        const Kind kind = OfRecord(format, name, member);
        if (takenFromFile(kind))
            continue;
        const QVariant value = property.readOnGadget(mine.get());
        const QVariant readValue = property.readOnGadget(&read);
        const QVariant storedValue = property.readOnGadget(stored.get());
        if (kind == Kind::Elements) {
            property.writeOnGadget(mine.get(),
                                   keptArray(value, asRead ? &readValue : nullptr, 0, storedValue, 0,
                                             CarriedRecordElements(format, name, member)));
        } else if (!asRead || unchangedValue(value, readValue)) {
            property.writeOnGadget(mine.get(), storedValue);
        }
    }
}

template <class Rec>
void keepRecordOf(const char *name, std::shared_ptr<Rec> ZRDCompany::*record, ZRDCompany &company,
                  const ZRDCompany *asRead, const ZRDCompany &stored, enumDataFile format)
{
    keepRecord(name, company.*record, asRead, asRead ? (asRead->*record).get() : nullptr, stored.*record, format);
}

} // namespace

void KeepStoredUncarried(ZRDCompany &company, const ZRDCompany *asRead, ZRDCompany &stored, enumDataFile format)
{
    using C = ZRDCompany;
    // The lines are the stored study's where the format leaves the graph's
    // record to it: they follow the file's figures and year.
    std::optional<ProjectionLines::StudyAcrossFigures> study;
    if (!takenFromFile(OfRecord(format, "vntJGraph", nullptr)))
        study.emplace(stored);
    // What the stored company keeps by year moves to the company's years,
    // its judgement kept.
    const bool yearMoved = company.intLastFY > 0 && stored.intLastFY > 0 && company.intLastFY != stored.intLastFY;
    if (yearMoved)
        YearMove::MoveKeptByYear(stored, company.intLastFY - stored.intLastFY, YearMove::Afresh::Nothing);

    // The periods a read of the format filled, placed as in the company
    // read, before anything of the company changes.
    const ZRDCompany &read = asRead ? *asRead : company;
    const QMetaObject &meta = C::staticMetaObject;
    const bool guideKept = !takenFromFile(OfRecord(format, "vntJFYN", nullptr));
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const char *member = property.name();
        Kind kind = Of(format, member);
        // The guide's latest year counts its rows and its graph shows them:
        // they go with the rows.
        if (std::strcmp(member, "intLatestFYNFY") == 0 || std::strcmp(member, "intFYNGraphDisplay") == 0)
            kind = guideKept ? Kind::None : Kind::Whole;
        if (takenFromFile(kind) || std::strcmp(member, "sngLatestQEPS") == 0 || std::strcmp(member, "strNotes") == 0)
            continue;
        const QVariant value = property.readOnGadget(&company);
        const QVariant readValue = property.readOnGadget(&read);
        const QVariant storedValue = property.readOnGadget(&stored);
        if (kind == Kind::Elements) {
            const qint64 period = periodOf(member, company);
            const Span carried = CarriedElements(format, member, read);
            property.writeOnGadget(&company, keptArray(value, asRead ? &readValue : nullptr,
                                                       period - periodOf(member, read), storedValue,
                                                       period - periodOf(member, stored), carried));
        } else if (!asRead || unchangedValue(value, readValue)) {
            property.writeOnGadget(&company, storedValue);
        }
    }

    keepRecordOf("vntJVNL", &C::vntJVNL, company, asRead, stored, format);
    keepRecordOf("vntJGraph", &C::vntJGraph, company, asRead, stored, format);
    keepRecordOf("vntJAnalysis", &C::vntJAnalysis, company, asRead, stored, format);
    keepRecordOf("vntJPrefProc", &C::vntJPrefProc, company, asRead, stored, format);
    keepRecordOf("vntJKDR", &C::vntJKDR, company, asRead, stored, format);
    keepRecordOf("vntJAssessment", &C::vntJAssessment, company, asRead, stored, format);
    keepRecordOf("vntOption", &C::vntOption, company, asRead, stored, format);
    keepRecordOf("vntJFYN", &C::vntJFYN, company, asRead, stored, format);
    if (company.vntJDOLM.size() < stored.vntJDOLM.size())
        company.vntJDOLM.resize(stored.vntJDOLM.size());
    for (qsizetype k = 0; k < stored.vntJDOLM.size(); ++k) {
        // Record k judges review graph k + 1.
        if (!company.vntJDOLM[k]) {
            company.vntJDOLM[k] = std::make_shared<ZRDJDOLM>();
            company.vntJDOLM[k]->GraphType = static_cast<GraphTypeConstants>(k + 1);
        }
        const ZRDJDOLM *readGraph = asRead && k < asRead->vntJDOLM.size() ? asRead->vntJDOLM[k].get() : nullptr;
        keepRecord("vntJDOLM", company.vntJDOLM[k], asRead, readGraph, stored.vntJDOLM[k], format);
    }

    // Notes the format has no line for: the stored ones, with what the read
    // put there (a KDF file's estimates note) once at their end.
    if (!takenFromFile(Of(format, &C::strNotes)) && (!asRead || company.strNotes == asRead->strNotes)) {
        const QString note = company.strNotes;
        QString notes = stored.strNotes;
        if (!note.isEmpty() && notes.right(note.size()).compare(note, Qt::CaseInsensitive) != 0)
            notes = notes.isEmpty() ? note : notes + QLatin1Char(' ') + note;
        company.strNotes = notes;
    }

    // The four-quarter EPS after the quarters, which it may follow.
    if (!takenFromFile(Of(format, &C::sngLatestQEPS))
        && (!asRead || company.sngLatestQEPS == asRead->sngLatestQEPS))
        company.sngLatestQEPS = FourQuarterEPS::AfterQuartersChanged(stored, company);

    if (study)
        study->Follow(company, yearMoved);

    company.lngCompanyID = stored.lngCompanyID;
}

} // namespace ExchangeReplace
