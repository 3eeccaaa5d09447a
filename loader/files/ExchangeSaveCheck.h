#pragma once

// What saving a company in an exchange file would change: the fields that
// would not read back as they are, each with its caption and what happens
// to it, so that the user can decide before anything is written. The list
// comes from writing the company and reading the lines back, so it names
// exactly what the file loses, no more and no less.

#include <QString>
#include <QStringList>
#include <QVector>

class ZRDCompany;
enum class enumDataFile : qint32;

struct ExchangeSaveChange
{
    QString member;  // "strCity", or record and member: "vntJKDR.strKDR1a"; a whole record: "vntJGraph"
    QString caption; // "City", "Stock study report answer 1a"
    QString change;  // "not kept in this file type", "line breaks become blanks", ...
};

// The changes, company fields first, then the judgement records. Numbers
// count as kept when they read back with the digits the file writes (seven
// significant digits); line breaks of the notes count as kept whatever
// their form (CR LF, CR or LF). Empty when the file holds everything.
QVector<ExchangeSaveChange> ExchangeSaveChanges(const ZRDCompany &company, enumDataFile format);

// A field without which a file is not opened again.
struct ExchangeKey
{
    QString ZRDCompany::*member; // &ZRDCompany::strSymbol
    QString caption;             // "Ticker symbol"
};
// The ticker symbol and the exchange when they are blank once written (a
// symbol of control characters only counts as blank). Empty when the file
// will open.
QVector<ExchangeKey> ExchangeMissingKeys(const ZRDCompany &company);

// The question shown before such a save: the list of changes, one a line,
// and whether to save anyway.
QString ExchangeSaveQuestion(const QVector<ExchangeSaveChange> &changes, enumDataFile format);
