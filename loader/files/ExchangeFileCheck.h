#pragma once

// Whether lines are a company exchange file, told in words: the reasons
// the readers refuse a file, and the stricter judgement of a reply that a
// service sent as a data file, before it is stored, opened or applied.

#include "ExchangeStatus.h"

#include <QByteArray>
#include <QString>

class FileLines;
enum class enumDataFile : qint32;

// Why a reader refused the lines, in a sentence; empty for Ok. Line
// numbers count from 1, as an editor shows them.
//   (Truncated, 300 lines, idKDF) -> "The file is cut short at line 300: a KDF file has at least 616 lines."
QString ExchangeRefusalCause(ExchangeStatus status, const FileLines &lines, enumDataFile layout);

// Why a reply of the member data service is no KDF data file; empty when
// it is one. The reply passes what the KDF reader refuses (empty, binary,
// larger than an exchange file can be, cut short before line 616), and,
// since a reader takes any other lines as a company, also the figure
// lines: each of the yearly and company figures (lines 1 to 107) is empty
// or begins with a number, as every data file writes them. A text reply
// of any length fails there ("Line 1 holds text where a KDF data file
// holds a figure."). The reply's own text is never quoted.
QString DownloadedDataFileRefusal(const QByteArray &reply);
