#include "ExchangeFileCheck.h"

#include "LineFile.h"
#include "ZRDCompany.h"
#include "mdlKDF.h"
#include "mdlZRD.h"
#include "zrdLoader.h"

namespace {

// The first line of a refused own-format file as the user may see it: no
// control characters, and not the whole of an endless line.
QString shownVersion(const FileLines &lines)
{
    const QStringView *first = lines.at(0);
    QString text = first ? first->trimmed().toString() : QString();
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = u' ';
    }
    constexpr int Shown = 40;
    if (text.size() > Shown)
        text = text.left(Shown) + QStringLiteral("...");
    return text;
}

// The lines of a KDF file that hold the yearly figures (0 to 89) and the
// company's scalar figures (90 to 106), every one written as a number or
// left empty.
constexpr int FigureLines = 107;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Whether the number-prefix rule finds a number at the start of the line,
// blanks aside: "12.5", "-0.3", ".5", "1E+07", "&H1F"; not "n/a" or "-".
bool beginsWithNumber(QStringView line)
{
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n && (line[i] == u' ' || line[i] == u'\t'))
        ++i;
    if (i + 1 < n && line[i] == u'&') {
        const QChar radix = line[i + 1].toUpper();
        if (radix == u'H')
            return i + 2 < n && (isDigit(line[i + 2]) || (line[i + 2].toUpper() >= u'A' && line[i + 2].toUpper() <= u'F'));
        if (radix == u'O')
            return i + 2 < n && line[i + 2] >= u'0' && line[i + 2] <= u'7';
    }
    if (i < n && (line[i] == u'+' || line[i] == u'-'))
        ++i;
    if (i < n && line[i] == u'.')
        ++i;
    return i < n && isDigit(line[i]);
}

} // namespace

QString ExchangeRefusalCause(ExchangeStatus status, const FileLines &lines, enumDataFile layout)
{
    const bool own = layout == enumDataFile::idZRD;
    switch (status) {
    case ExchangeStatus::Ok:
        return QString();
    case ExchangeStatus::Unreadable:
        return QStringLiteral("The file cannot be read.");
    case ExchangeStatus::Empty:
        return QStringLiteral("The file is empty.");
    case ExchangeStatus::TooLarge:
        return QStringLiteral("The file is far larger than a company file.");
    case ExchangeStatus::Binary:
        return QStringLiteral("The file holds binary data, not the text of a company file.");
    case ExchangeStatus::Truncated:
        return own ? QStringLiteral("The file is cut short at line %1: an SDF file has %2 lines.")
                         .arg(lines.size())
                         .arg(mdlZRD::LineCount)
                   : QStringLiteral("The file is cut short at line %1: a KDF file has at least %2 lines.")
                         .arg(lines.size())
                         .arg(mdlKDF::ReadLineCount);
    case ExchangeStatus::BadVersion: {
        const QString version = shownVersion(lines);
        return version.isEmpty() ? QStringLiteral("The version line (line 1) is empty.")
                                 : QStringLiteral("Unknown version \"%1\" on line 1.").arg(version);
    }
    }
    return QString();
}

QString DownloadedDataFileRefusal(const QByteArray &reply)
{
    FileLines lines;
    ExchangeStatus status = reply.size() > LineFile::MaxBytes ? ExchangeStatus::TooLarge : LineFile::decode(reply, lines);
    if (status == ExchangeStatus::Ok) {
        ZRDCompany scratch;
        status = mdlKDF::ReadKDF(lines, scratch);
    }
    if (status != ExchangeStatus::Ok)
        return ExchangeRefusalCause(status, lines, enumDataFile::idKDF);
    for (int index = 0; index < FigureLines; ++index) {
        const QStringView *line = lines.at(index);
        if (line && !line->trimmed().isEmpty() && !beginsWithNumber(*line))
            return QStringLiteral("Line %1 holds text where a KDF data file holds a figure.").arg(index + 1);
    }
    return QString();
}
