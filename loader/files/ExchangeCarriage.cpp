/*
 * Answers, from constant tables, how much of a company field or a judgement-record field a KDF
 * file or the own format brings back on a read. Company fields are found by name or by member
 * pointer and end at the same row; record fields are found by a record and member name, where a
 * row for the member goes before the record's default. A row holds one kind per format, and the
 * format asked for picks the column. The span functions start from that kind and turn it into a
 * range of array indexes. A field without a row counts as whole, so a new field that a format
 * drops or alters needs a row here.
 */
#include "ExchangeCarriage.h"

#include "ZRDCompany.h"
#include "mdlKDF.h"
#include "zrdLoader.h"

#include <cstring>
#include <limits>

namespace ExchangeCarriage {

namespace {

using C = ZRDCompany;
using K = Kind;

// One row answers for both formats. The name and the member must mean the same field, since
// callers search by either one and expect the same kind.
struct CompanyField
{
    const char *name;
    exchange::MemberOf<C> member;
    const char *caption; // as the data-entry window names the field
    // Read for every format other than idZRD, see kindIn.
    Kind kdf;
    // No row uses Elements in this column, and CarriedElements relies on that: the ranges it
    // returns for Elements are those of a KDF read.
    Kind sdf;
};

// Every field that a format does not carry whole, and every field the
// save's warning names by a caption of its own.
const CompanyField companyFields[] = {
    {"strName", &C::strName, "Company name", K::Whole, K::Whole},
    {"strSymbol", &C::strSymbol, "Ticker symbol", K::Whole, K::Whole},
    {"strExchange", &C::strExchange, "Exchange", K::Whole, K::Whole},
    {"strIndustry", &C::strIndustry, "Industry", K::Whole, K::Whole},
    {"strSector", &C::strSector, "Sector", K::Whole, K::Whole},
    {"strDataSource", &C::strDataSource, "Data source", K::Whole, K::Whole},
    {"strCode", &C::strCode, "Company code", K::Whole, K::Whole},
    {"strUpdatedPerson", &C::strUpdatedPerson, "Updated by", K::None, K::None},
    {"datLastStudied", &C::datLastStudied, "Last studied", K::None, K::None},
    {"strVLPage", &C::strVLPage, "Value Line page", K::Whole, K::Whole},
    {"strSPStockRank", &C::strSPStockRank, "S&P stock rank", K::Whole, K::Whole},
    {"strVLFinRating", &C::strVLFinRating, "Value Line financial strength", K::Whole, K::Whole},
    // A KDF file has one line for both ranks and holds the safety rank.
    {"strVLTimeliness", &C::strVLTimeliness, "Value Line timeliness", K::OtherLine, K::Whole},
    {"strVLSafety", &C::strVLSafety, "Value Line safety", K::Whole, K::Whole},
    {"strIndustryGroup", &C::strIndustryGroup, "Industry group", K::Whole, K::Whole},
    {"strAddress1", &C::strAddress1, "Address", K::Whole, K::Whole},
    {"strAddress2", &C::strAddress2, "Address line 2", K::None, K::Whole},
    {"strCity", &C::strCity, "City", K::None, K::Whole},
    {"strProvState", &C::strProvState, "State or province", K::None, K::Whole},
    {"strPostalCode", &C::strPostalCode, "Postal code", K::None, K::Whole},
    {"strCountry", &C::strCountry, "Country", K::None, K::Whole},
    {"strURLAddress", &C::strURLAddress, "Web address", K::None, K::Whole},
    {"strPhoneNumber", &C::strPhoneNumber, "Telephone", K::Whole, K::Whole},
    {"strContactName", &C::strContactName, "Contact", K::Whole, K::Whole},
    {"strNotes", &C::strNotes, "Notes", K::None, K::Whole},
    {"sngLatestQEPS", &C::sngLatestQEPS, "Last 4 quarters EPS", K::None, K::Whole},
    {"sngEPSMinProjGrRate", &C::sngEPSMinProjGrRate, "Minimum EPS projection growth", K::None, K::Whole},
    {"sngCommDiv", &C::sngCommDiv, "Common dividend", K::OtherLine, K::Whole},
    // The KDF line holds the analysis' projected low price instead.
    {"sngEstLowPrice", &C::sngEstLowPrice, "Estimated low price", K::OtherLine, K::Whole},
    {"vntYComEquity", &C::vntYComEquity, "Common equity", K::Derived, K::Whole},
    {"vntQEPS", &C::vntQEPS, "Quarterly EPS", K::Elements, K::Whole},
    {"vntQSales", &C::vntQSales, "Quarterly sales", K::Elements, K::Whole},
    {"vntQPTI", &C::vntQPTI, "Quarterly pre-tax profit", K::Elements, K::Whole},
    {"vntQNetInc", &C::vntQNetInc, "Quarterly net income", K::Elements, K::Whole},
    {"vntQDiv", &C::vntQDiv, "Quarterly dividends", K::Elements, K::Whole},
    {"vntQCSO", &C::vntQCSO, "Quarterly shares outstanding", K::Elements, K::Whole},
    {"vntQTaxRate", &C::vntQTaxRate, "Quarterly tax rate", K::Elements, K::Whole},
    {"vntQDeprec", &C::vntQDeprec, "Quarterly depreciation", K::Elements, K::Whole},
    {"vntQExDiv", &C::vntQExDiv, "Ex-dividend dates", K::Elements, K::Whole},
    {"vntMPrice", &C::vntMPrice, "Monthly prices", K::Elements, K::Whole},
};

// What a format carries of a judgement record: its members the table
// below does not name (member null), and those it names.
struct RecordField
{
    // The record and member names are compared exactly, letter case included.
    const char *record;
    const char *member;
    Kind kdf;
    Kind sdf;
    // One count serves both formats and is read only where the kind is Elements. A row marked
    // Elements that leaves it at 0 gives an empty span.
    qint64 carriedElements = 0; // of an Elements array: the first ones
};

// The fallback for a member without a row in recordFields, and the answer for a null member. All
// are None for KDF, so a record member that a KDF file does carry has to be listed by name below.
const RecordField recordDefaults[] = {
    {"vntJVNL", nullptr, K::None, K::Whole},        {"vntJGraph", nullptr, K::None, K::Whole},
    {"vntJAnalysis", nullptr, K::None, K::Whole},   {"vntJPrefProc", nullptr, K::None, K::Whole},
    {"vntJKDR", nullptr, K::None, K::Whole},        {"vntJAssessment", nullptr, K::None, K::Whole},
    {"vntOption", nullptr, K::None, K::Whole},      {"vntJFYN", nullptr, K::None, K::Whole},
    {"vntJDOLM", nullptr, K::None, K::Whole},
};

// Exceptions to the defaults above, searched first. For KDF, sngProjPriceLow of vntJAnalysis is
// Whole by its own row, while a member of vntJAnalysis not listed here gets None from the default.
const RecordField recordFields[] = {
    // The analysis values of a KDF file's judgement lines.
    {"vntJAnalysis", "sngProjPriceLow", K::Whole, K::Whole},
    {"vntJAnalysis", "sngProjAvgPEHigh", K::Whole, K::Whole},
    {"vntJAnalysis", "sngProjAvgPELow", K::Whole, K::Whole},
    {"vntJAnalysis", "sngEstLowEPS", K::Whole, K::Whole},
    {"vntJAnalysis", "sngEPSEstHigh", K::Whole, K::Whole},
    {"vntJAnalysis", "sngEstHighPrice", K::Whole, K::Whole},
    // A KDF file has no line for the trend words.
    {"vntJAnalysis", "strTrendROE", K::None, K::Whole},
    {"vntJAnalysis", "strTrendPTI", K::None, K::Whole},
    {"vntJAnalysis", "strTrendDebt2Eq", K::None, K::Whole},
    // The own format holds the tax rate and pre-tax profit on sales of the
    // preferred procedure, and five of its ten tax-rate strike flags.
    {"vntJPrefProc", "sngStartRevenue", K::None, K::None},
    {"vntJPrefProc", "sngStartEPS", K::None, K::None},
    {"vntJPrefProc", "sngRevenueGrowth", K::None, K::None},
    {"vntJPrefProc", "sngPrefDivPaid", K::None, K::None},
    {"vntJPrefProc", "sngNumShares", K::None, K::None},
    {"vntJPrefProc", "vntStrikeTaxRate", K::None, K::Elements, 5},
    // A KDF read sets the lines the graph shows by the growth figures, and
    // the kind of figures by the data source.
    {"vntOption", "blnEPSProjLine", K::Derived, K::Whole},
    {"vntOption", "blnRevProjLine", K::Derived, K::Whole},
    {"vntOption", "blnEPSTrendLine", K::Derived, K::Whole},
    {"vntOption", "blnRevTrendLine", K::Derived, K::Whole},
    {"vntOption", "blnTaxRate", K::Derived, K::Whole},
    {"vntOption", "blnBookVal", K::Derived, K::Whole},
    // Which review graph a record judges is its place in the list.
    {"vntJDOLM", "GraphType", K::Whole, K::Whole},
};

// Looks for the exact record and member first, then for the record's default. Null comes back only
// for a record that neither table names, and callers read that as carried whole.
const RecordField *recordField(const char *record, const char *member)
{
    // A null member must skip this search, because strcmp cannot take a null pointer.
    if (member) {
        for (const RecordField &field : recordFields) {
            if (std::strcmp(field.record, record) == 0 && std::strcmp(field.member, member) == 0)
                return &field;
        }
    }
    for (const RecordField &field : recordDefaults) {
        if (std::strcmp(field.record, record) == 0)
            return &field;
    }
    return nullptr;
}

// The single place where a format picks its column for company fields; OfRecord makes the same
// choice for records.
Kind kindIn(const CompanyField &field, enumDataFile format)
{
    return format == enumDataFile::idZRD ? field.sdf : field.kdf;
}

// The name must not be null. The search is linear and the first match wins, so a second row with
// the same name would never be reached.
const CompanyField *byName(const char *member)
{
    for (const CompanyField &field : companyFields) {
        if (std::strcmp(field.name, member) == 0)
            return &field;
    }
    return nullptr;
}

const CompanyField *byMember(const exchange::MemberOf<C> &member)
{
    for (const CompanyField &field : companyFields) {
        if (field.member == member)
            return &field;
    }
    return nullptr;
}

} // namespace

Kind Of(enumDataFile format, const char *member)
{
    const CompanyField *field = byName(member);
    // An unknown name is no error: a misspelled one also answers Whole, in either format.
    return field ? kindIn(*field, format) : Kind::Whole;
}

Kind Of(enumDataFile format, const exchange::MemberOf<ZRDCompany> &member)
{
    const CompanyField *field = byMember(member);
    return field ? kindIn(*field, format) : Kind::Whole;
}

bool Carries(enumDataFile format, const exchange::MemberOf<ZRDCompany> &member)
{
    // Elements counts as not carried here. Quarterly EPS in a KDF file gives false although some
    // quarters are filled; CarriedElements tells which.
    return Of(format, member) == Kind::Whole;
}

QString Caption(const char *member)
{
    const CompanyField *field = byName(member);
    // Falling back to the member's own name keeps the result readable for a field without a row.
    return field ? QString::fromUtf8(field->caption) : QString::fromLatin1(member);
}

// The company passed must be the one the file was read into, because the monthly range is worked
// out from it.
Span CarriedElements(enumDataFile format, const exchange::MemberOf<ZRDCompany> &member, const ZRDCompany &read)
{
    switch (Of(format, member)) {
    case Kind::Whole:
        // An open range instead of the array's real size: contains() accepts every index from 0 up
        // to the qint32 limit, and the sum first + count still fits its qint64.
        return {0, std::numeric_limits<qint32>::max()};
    case Kind::None:
    case Kind::OtherLine:
    case Kind::Derived:
        return {};
    case Kind::Elements:
        break;
    }
    // Monthly prices are the one Elements array with a moving start, so they are told apart before
    // the fixed quarter range that serves all the others.
    if (member == exchange::MemberOf<C>(&C::vntMPrice))
        return {mdlKDF::MonthReadFirst(read), mdlKDF::MonthReadCount};
    return {mdlKDF::QuarterReadFirst, mdlKDF::QuarterReadCount};
}

Span CarriedElements(enumDataFile format, const char *member, const ZRDCompany &read)
{
    const CompanyField *field = byName(member);
    // Passes on the row's member, so the range is decided in one place. "vntQEPS" for KDF finds
    // its row, gets Elements and returns the quarter range; "strCity" gets None and an empty span.
    return field ? CarriedElements(format, field->member, read)
                 : Span{0, std::numeric_limits<qint32>::max()};
}

Kind OfRecord(enumDataFile format, const char *record, const char *member)
{
    const RecordField *field = recordField(record, member);
    // Only a record without a default row gets here. An unlisted member of a known record has
    // already taken that record's default.
    if (!field)
        return Kind::Whole;
    return format == enumDataFile::idZRD ? field->sdf : field->kdf;
}

Span CarriedRecordElements(enumDataFile format, const char *record, const char *member)
{
    switch (OfRecord(format, record, member)) {
    case Kind::Whole:
        return {0, std::numeric_limits<qint32>::max()};
    case Kind::Elements: {
        const RecordField *field = recordField(record, member);
        // For vntStrikeTaxRate in the own format this is {0, 5}: indexes 0 to 4 are contained, 5
        // is not. The same member for KDF is None and ends at the empty span below.
        return {0, field ? field->carriedElements : 0};
    }
    case Kind::None:
    case Kind::OtherLine:
    case Kind::Derived:
        break;
    }
    return {};
}

} // namespace ExchangeCarriage
