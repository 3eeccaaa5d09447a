/*
 * Holds the panel's texts in a table keyed by number and fills counts into them. LoadString is a
 * plain lookup; countText starts from it, switches to the text of a second, smaller table when the
 * deciding count is one, and then replaces the placeholders. Both tables are built on first use
 * and do not change afterwards.
 */
#include "OpenStrings.h"

#include "mdlKDFMisc.h"

#include <QHash>

namespace {

const QHash<int, QString> &table()
{
    // A function-local static is built once, at the first call, and lives to the end of the
    // program, so the returned reference stays valid. In captions "&" marks the access key, as Qt
    // widgets read it.
    static const QHash<int, QString> texts = {
        {101, QStringLiteral("What's this?")},
        {102, QStringLiteral("More help")},
        {110, QStringLiteral("&Help")},
        {111, QStringLiteral("&Open")},
        {112, QStringLiteral("Cancel")},
        {200, QStringLiteral("&Undo")},
        {201, QStringLiteral("Cu&t")},
        {202, QStringLiteral("&Copy")},
        {203, QStringLiteral("&Paste")},
        {204, QStringLiteral("&Delete")},
        {205, QStringLiteral("Select &All")},
        {206, QStringLiteral("What's this?")},
        {1000, QStringLiteral("Database")},
        {1001, QStringLiteral("Data Files")},
        {1002, QStringLiteral("Member Data")},
        {1003, QStringLiteral("KUD Index Date: ")},
        {1004, QStringLiteral("Get Current Index")},
        {1005, QStringLiteral("Symbol")},
        {1006, QStringLiteral("Company")},
        {2000, QStringLiteral("(All companies)")},
        {2002, QStringLiteral("Choose a data file: pick the folder and the file type, then the file, "
                              "or type the first letters of its name in the Ticker Symbol box.")},
        {2003, QStringLiteral("Choose a company of the member data service's index, then press Open "
                              "to fetch its data file. Get Current Index fetches a fresh index.")},
        {2100, QStringLiteral("Choose the companies to delete from the database.")},
        {2400, QStringLiteral("Choose up to five companies for the comparison.")},
        {2700, QStringLiteral("Choose up to fifty companies for the report.")},
        {3000, QStringLiteral("Look &in:")},
        {3001, QStringLiteral("%1% items")},
        {3002, QStringLiteral("%1% out of %2% selected")},
        {3100, QStringLiteral("Ticker Symbol")},
        {3101, QStringLiteral("Files")},
        {3102, QStringLiteral("List files of type")},
        {3103, QStringLiteral("Places")},
        {3104, QStringLiteral("%1% files")},
        {3105, QStringLiteral("%1% out of %2% files selected")},
        {3106, QStringLiteral("Type the first letters of a ticker symbol to find its company.")},
        {3107, QStringLiteral("Open a company from a data file")},
        {3108, QStringLiteral("Choose the folder and the file, or type the ticker symbol and press Enter.")},
    };
    return texts;
}

// The count texts for a count of one, whose noun then reads in the
// singular ("1 item", not "1 items"); the last count of the text decides.
const QHash<int, QString> &singularTable()
{
    // Each number here must also be in the main table, with the same placeholders. A text whose
    // wording does not depend on the count, such as 3002, needs no entry.
    static const QHash<int, QString> texts = {
        {3001, QStringLiteral("%1% item")},
        {3104, QStringLiteral("%1% file")},
        {3105, QStringLiteral("%1% out of %2% file selected")},
    };
    return texts;
}

} // namespace

namespace OpenStrings {

QString LoadString(int number)
{
    return table().value(number);
}

QString countText(int number, qint64 first, qint64 second)
{
    QString text = LoadString(number);
    // Decided on the text before anything is replaced, while "%2%" can still be found. For 3105
    // with 1 and 5 the second count decides, giving "1 out of 5 files selected"; for 3104 with 1
    // the first does, giving "1 file".
    const qint64 counted = text.contains(QStringLiteral("%2%"), Qt::CaseInsensitive) ? second : first;
    if (counted == 1)
        text = singularTable().value(number, text);
    mdlKDFMisc::ReplaceString(text, QStringLiteral("%1%"), QString::number(first));
    mdlKDFMisc::ReplaceString(text, QStringLiteral("%2%"), QString::number(second));
    return text;
}

} // namespace OpenStrings
