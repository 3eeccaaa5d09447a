#pragma once

// The system's own company exchange format (files "*.SDF"): 372 lines, one
// value a line, line 0 the version ("1.01"; version 1.0 files are brought
// up to 1.01 as they are read). Lines 1 to 158 carry the company, lines 159
// to 371 its judgement records.
//
// The routines work on a line array and a company and keep no state. The
// line-by-line readers never fail: a line that is absent or does not
// convert only affects its own field. Whether a file is taken at all is
// decided by ReadZRD(), which refuses empty, short and unversioned line
// arrays and then hands over the company only when everything was read.

#include "ExchangeStatus.h"
#include "LineFile.h"

#include <QStringList>

class ZRDCompany;

namespace mdlZRD {

// Lines of a written file, 0 to 371.
constexpr int LineCount = 372;
// The version line written.
inline constexpr char Version[] = "1.01";

// Reads a whole file's lines into the company. The company is changed only
// when the result is Ok; it then has lngCompanyID 0. Empty for no lines,
// BadVersion when line 0 reads as 0 (empty, 0 or no number), Truncated when
// the array ends before line 371.
ExchangeStatus ReadZRD(FileLines lines, ZRDCompany &company);
// The 372 lines of a file for the company.
QStringList WriteZRD(const ZRDCompany &company);

// Accepts or rejects the array by its version line (number-prefix rule,
// single precision): 0 rejects; 1 upgrades the array in place to the 1.01
// layout (the lines added in 1.01 get neutral values) and accepts; any
// other value accepts as 1.01.
bool CheckZRDVersion(FileLines &lines);

// Sets lngCompanyID to 0, then the company fields of lines 1 to 158. Fields
// the format does not carry keep their values.
void ReadZRDCompany(const FileLines &lines, ZRDCompany &company);
// Replaces every judgement record (and the options) with a new record read
// from lines 159 to 371; the review graphs get new records with the scale
// factors of lines 370 and 371.
void ReadZRDJudgments(const FileLines &lines, ZRDCompany &company);

// Makes lines an array of 372 empty lines when it is empty (an array handed
// in keeps its size), then writes line 0 and the company lines.
void WriteZRDCompany(const ZRDCompany &company, QStringList &lines);
// Writes the judgement lines; a record the company does not hold leaves its
// lines empty.
void WriteZRDJudgments(const ZRDCompany &company, QStringList &lines);

} // namespace mdlZRD
