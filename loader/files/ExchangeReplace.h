#pragma once

// A company read from an exchange file that takes the place of a stored
// company: one rule for every road that does it (the save window's
// replace, the recent entry of a data file saved into its record, a data
// file's "replace all data"), built on what each format carries
// (ExchangeCarriage).

#include <QtGlobal>

class ZRDCompany;
enum class enumDataFile : qint32;

namespace ExchangeReplace {

// A company read from a file of the format takes the place of the stored
// company (saved over it from the save window, a data file's "replace all
// data"). Whatever the format carries stays as the company holds it, the
// judgements included; whatever it cannot carry the file has nothing to
// say about, and it takes the stored value, unless it was changed since the
// read (asRead: the company as the read gave it; null when nothing was
// changed since): the address lines a KDF file has no line for, "updated
// by" and "last studied" of either format, the analysis' trend words and
// the other judgements a KDF file does not hold, the quarters and months
// outside those it holds (each put on its own calendar period).
// - The company takes the stored company's key.
// - Rows kept by year that are kept from the stored company move to the
//   company's last fiscal year first (YearMove::MoveKeptByYear), so that a
//   struck year or a guide row stays under its own year; the guide's
//   latest year and graph go with the guide's rows. The move keeps the
//   study's judgement (Afresh::Nothing): what the file cannot carry of it
//   (a KDF file's analysis averages, the judged average low price, the
//   recent low) stays as the user made it.
// - Where the format does not carry the graph's record (a KDF file), the
//   study's lines are the stored company's, and they follow the file's
//   figures and year as a data file's merge has them follow
//   (ProjectionLines::StudyAcrossFigures, taken from the stored company
//   before its rows move): a rate the stored study had fitted, which the
//   file holds as it was, is fitted anew from the file's figures; each line
//   the study keeps starts at the file's latest year, at the rate the
//   company now holds (the file's, or the user's since the read); the
//   analysis' projected EPS, where it is the end of the stored line, is the
//   end of the new one. The own format carries the lines and their rates:
//   they are the file's.
// - A format without notes: the stored notes stay, with the text the read
//   gave the company (the estimates note of a KDF file) added once.
// - A format without the four-quarter EPS: the stored figure stays unless
//   the quarters that came in give it anew (FourQuarterEPS::
//   AfterQuartersChanged), as a data-file merge keeps it.
// stored is used up: its rows kept by year may have moved.
void KeepStoredUncarried(ZRDCompany &company, const ZRDCompany *asRead, ZRDCompany &stored, enumDataFile format);

} // namespace ExchangeReplace
