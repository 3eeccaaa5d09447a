#pragma once

// What each exchange format carries of a company: one table for the save's
// warning (what a save in that format loses, and how it is named), for the
// data-file update (what a file of that format can give: a field it does
// not carry is never taken from it, whatever the file holds there) and for
// a company read from a file that takes the place of a stored one
// (ExchangeReplace::KeepStoredUncarried). A member the table does not name is carried whole
// by both formats.

#include "ExchangeFields.h"

#include <QString>

class ZRDCompany;
enum class enumDataFile : qint32;

namespace ExchangeCarriage {

enum class Kind {
    Whole,     // every value, both ways
    None,      // no line: a read leaves the field as the company had it
    OtherLine, // a read sets it from another field's line: a KDF file's
               // common dividend is its current dividend
    Derived,   // a read works it out from other figures: a KDF file's
               // common equity is book value per share times shares
    Elements,  // an array of which the file has lines for some elements only
};

// By the member's name ("strCity") or the member itself (&ZRDCompany::strCity).
Kind Of(enumDataFile format, const char *member);
Kind Of(enumDataFile format, const exchange::MemberOf<ZRDCompany> &member);

// Whether a read of the format gives the field as it was written: a field
// of any kind but Whole is never taken from a file of the format.
bool Carries(enumDataFile format, const exchange::MemberOf<ZRDCompany> &member);

// The caption the data-entry window gives the field ("City"); the member's
// name for a field without one.
QString Caption(const char *member);

// The elements of a periodic array that a read of the format fills from the
// file's lines, as the read placed them in the company read: every element
// for an array carried whole; for a KDF file the quarters 4 to 23 and the
// sixty months from the month of datDataUpdated. No element of an array
// the format does not carry.
struct Span
{
    qint64 first = 0;
    qint64 count = 0;
    bool contains(qint64 index) const { return index >= first && index < first + count; }
};
Span CarriedElements(enumDataFile format, const exchange::MemberOf<ZRDCompany> &member, const ZRDCompany &read);
// The same by the member's name; a name the table does not know is carried
// whole.
Span CarriedElements(enumDataFile format, const char *member, const ZRDCompany &read);

// The judgement records ("vntJAnalysis", "vntOption", "vntJDOLM" for each
// review graph) by the record's member name and their own members by name
// ("strTrendROE"). A KDF file carries six of the analysis' values and
// nothing else of the records (not the analysis' trend words, struck years
// or averages); the own format carries them all but five figures of the
// preferred procedure and five of its ten tax-rate strike flags. A null
// member asks for the record's members the table does not name one by one.
Kind OfRecord(enumDataFile format, const char *record, const char *member);
// The elements of a record's array that a read of the format fills: all
// for one carried whole, the first five tax-rate strike flags for the own
// format, none for one not carried.
Span CarriedRecordElements(enumDataFile format, const char *record, const char *member);

} // namespace ExchangeCarriage
