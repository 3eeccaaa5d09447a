// Feeds arbitrary bytes to the own-format reader: the line file's decoding,
// the version check and every line reader, also on arrays far shorter than
// a file (which the whole-file reader refuses), then writes the company and
// reads it back.

#include "LineFile.h"
#include "ZRDCompany.h"
#include "mdlZRD.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QStringList lines;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    if (LineFile::decode(bytes, lines) != ExchangeStatus::Ok)
        return 0;

    // The line readers on their own must cope with any array.
    ZRDCompany partial;
    QStringList upgraded = lines;
    if (mdlZRD::CheckZRDVersion(upgraded)) {
        mdlZRD::ReadZRDCompany(upgraded, partial);
        mdlZRD::ReadZRDJudgments(upgraded, partial);
    }

    ZRDCompany company;
    if (mdlZRD::ReadZRD(lines, company) != ExchangeStatus::Ok)
        return 0;
    // Whatever was read must write as a full file that reads back.
    const QStringList written = mdlZRD::WriteZRD(company);
    if (written.size() != mdlZRD::LineCount)
        std::abort();
    for (const QString &line : written) {
        if (line.contains(u'\r') || line.contains(u'\n'))
            std::abort();
    }
    ZRDCompany again;
    if (mdlZRD::ReadZRD(written, again) != ExchangeStatus::Ok)
        std::abort();
    // Texts, the folded notes included, come back as they were read.
    if (again.strName != company.strName || again.strNotes != company.strNotes
        || again.vntJKDR->strKDR7d != company.vntJKDR->strKDR7d)
        std::abort();
    LineFile::encode(written);
    return 0;
}
