// Feeds arbitrary bytes to the own-format reader: the line file's decoding,
// the version check and every line reader, also on arrays far shorter than
// a file (which the whole-file reader refuses), then writes the company and
// reads it back.

#include "ExchangeEncoding.h"
#include "ExchangeSaveCheck.h"
#include "LineFile.h"
#include "ZRDCompany.h"
#include "mdlZRD.h"
#include "zrdLoader.h"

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
    FileLines upgraded = lines;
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
    // Texts, the folded notes included, come back as the text rules of the
    // writer say (control characters go, long texts are cut).
    if (again.strName != exchange::fileText(company.strName).text
        || again.strNotes != exchange::unfoldNotes(exchange::fileNotes(company.strNotes).text)
        || again.vntJKDR->strKDR7d != exchange::fileText(company.vntJKDR->strKDR7d).text)
        std::abort();
    // The save check names a text exactly when it does not come back.
    const QVector<ExchangeSaveChange> changes = ExchangeSaveChanges(company, enumDataFile::idZRD);
    auto named = [&](const char *member) {
        for (const ExchangeSaveChange &change : changes) {
            if (change.member == QLatin1String(member))
                return true;
        }
        return false;
    };
    if (named("strName") != (again.strName != company.strName)
        || named("vntJKDR.strKDR7d") != (again.vntJKDR->strKDR7d != company.vntJKDR->strKDR7d))
        std::abort();
    LineFile::encode(written);
    return 0;
}
