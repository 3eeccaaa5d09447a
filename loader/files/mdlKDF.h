#pragma once

// The older company exchange format (files "*.KDF"): a fixed layout of
// numbered lines without a header, one value a line, every array element on
// a line of its own. 738 lines are written; lines 0 to 615 carry everything
// and are the only ones read. The format carries no notes and of the
// judgements only six analysis values.
//
// The routines work on a line array and a company and keep no state. The
// line-by-line readers never fail: a line that is absent or does not
// convert only affects its own field. Whether a file is taken at all is
// decided by ReadKDF(), which refuses empty and short line arrays and then
// hands over the company only when everything was read.

#include "ExchangeStatus.h"
#include "LineFile.h"

#include <QString>
#include <QStringList>

class ZRDCompany;

namespace mdlKDF {

// Lines of a written file, 0 to 737.
constexpr int LineCount = 738;
// Lines a reader looks at, 0 to 615.
constexpr int ReadLineCount = 616;
// The line of the industry name.
constexpr int LineIndustryName = 243;

// The elements of the quarterly arrays that a read fills from the file's
// lines: 4 to 23 (the read dates the data a year after the latest quarter,
// which so sits at 4). The read leaves every other quarter 0 because the
// format has no line for it.
constexpr int QuarterReadFirst = 4;
constexpr int QuarterReadCount = 20;
// The monthly prices a read fills: sixty from MonthReadFirst of the company
// read (the months from its datDataUpdated to its datLatestMData); those
// outside the array are not read.
constexpr int MonthReadCount = 60;
qint64 MonthReadFirst(const ZRDCompany &read);

// Runs the four readers on a copy of the company and hands it over only
// when the result is Ok (lngCompanyID is then 0). Empty for no lines,
// Truncated when the array ends before line 615. The industry name of the
// file is not applied: see KDFIndustryName().
ExchangeStatus ReadKDF(const FileLines &lines, ZRDCompany &company);
// The 738 lines of a file: the company, with industryName on line 243 and
// industryCode (the industry's key as text) on line 278.
QStringList WriteKDF(const ZRDCompany &company, const QString &industryName, const QString &industryCode);

// Sets lngCompanyID and intFYNGraphDisplay to 0, the company fields of the
// format with their derived dates, and the options that the figures and
// the data source decide (on a new options record).
void ReadKDFCompany(const FileLines &lines, ZRDCompany &company);
// Gives the company new judgement records (all but the options and the
// review graphs) and sets six analysis values.
void ReadKDFJudgments(const FileLines &lines, ZRDCompany &company);
// Replaces the thirteen yearly arrays; uses sngCSO as read before.
void ReadKDFYearly(const FileLines &lines, ZRDCompany &company);
// Replaces the nine quarterly arrays, derives datLatestMData from datLastFY
// and today, and replaces the monthly prices.
void ReadKDFQuarterly(const FileLines &lines, ZRDCompany &company);
// Line 243, the industry name; empty when the file has no such line.
QString KDFIndustryName(const FileLines &lines);

// Makes lines an array of 738 empty lines when it is empty (an array handed
// in keeps its size), then writes the company lines; line 278 carries the
// company's strIndustry, which the caller sets to the industry's code.
void WriteKDFCompany(const QString &industryName, const ZRDCompany &company, QStringList &lines);
// The six analysis values; nothing when the company has no analysis record.
void WriteKDFJudgments(const ZRDCompany &company, QStringList &lines);
void WriteKDFYearly(const ZRDCompany &company, QStringList &lines);
void WriteKDFQuarterly(const ZRDCompany &company, QStringList &lines);

} // namespace mdlKDF
