// Feeds arbitrary texts to the comparison row coder (the FieldData column
// of a saved comparison): a list of texts written and read back gives the
// same texts, and any stored row reads without fault and reads the same
// once written again.

#include "ComparisonFieldData.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    // The input as a stored row, as an older program or a hand-made file
    // may leave it.
    const QStringList read = comparisonFieldData::split(input);
    if (comparisonFieldData::split(comparisonFieldData::join(read)) != read)
        std::abort();

    // The input as the texts of one company (split at the NUL character):
    // each text comes back whole, in its place, and none is lost or added.
    const QStringList texts = input.split(QChar(0));
    if (comparisonFieldData::split(comparisonFieldData::join(texts)) != texts)
        std::abort();
    return 0;
}
