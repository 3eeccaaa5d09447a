// Feeds arbitrary bytes to the KDF reader: the line file's decoding and the
// four line readers, also on arrays far shorter than a file (which the
// whole-file reader refuses), then writes the company and reads it back.

#include "LineFile.h"
#include "ZRDCompany.h"
#include "mdlKDF.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FileLines lines;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    if (LineFile::decode(bytes, lines) != ExchangeStatus::Ok)
        return 0;

    // The line readers on their own must cope with any array.
    ZRDCompany partial;
    mdlKDF::ReadKDFCompany(lines, partial);
    mdlKDF::ReadKDFJudgments(lines, partial);
    mdlKDF::ReadKDFYearly(lines, partial);
    mdlKDF::ReadKDFQuarterly(lines, partial);
    mdlKDF::KDFIndustryName(lines);

    ZRDCompany company;
    if (mdlKDF::ReadKDF(lines, company) != ExchangeStatus::Ok)
        return 0;
    // Whatever was read must write as a full file that reads back.
    const QStringList written = mdlKDF::WriteKDF(company, mdlKDF::KDFIndustryName(lines), QStringLiteral("0"));
    if (written.size() != mdlKDF::LineCount)
        std::abort();
    for (const QString &line : written) {
        if (line.contains(u'\r') || line.contains(u'\n'))
            std::abort();
    }
    ZRDCompany again;
    if (mdlKDF::ReadKDF(written, again) != ExchangeStatus::Ok)
        std::abort();
    LineFile::encode(written);
    return 0;
}
