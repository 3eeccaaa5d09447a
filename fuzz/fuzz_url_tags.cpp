// Feeds arbitrary tag tables, company fields and stored addresses to the
// web links' URL tag expansion: no fault, the stored address is unchanged,
// and every field value goes in percent-encoded (the company's own address
// as it is) so that no value can add a query field of its own.

#include "ZRDCompany.h"
#include "mdlWeb.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Parts split at NUL: the address, then the company's name, symbol,
    // exchange, industry and own address, then tag name and field pairs.
    const QStringList parts =
        QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)).split(QChar(0));
    const QString address = parts.value(0);
    ZRDCompany company;
    company.strName = parts.value(1);
    company.strSymbol = parts.value(2);
    company.strExchange = parts.value(3);
    company.strIndustry = parts.value(4);
    company.strURLAddress = parts.value(5);
    QVector<mdlWeb::Tag> tags{{QStringLiteral("<SYMBOL>"), QStringLiteral("SYMBOL")},
                              {QStringLiteral("<NAME>"), QStringLiteral("NAME")}};
    // Tag names as the table holds them, in angle brackets.
    for (qsizetype i = 6; i + 1 < parts.size(); i += 2)
        tags.push_back({parts[i].startsWith(QLatin1Char('<')) ? parts[i] : QLatin1Char('<') + parts[i], parts[i + 1]});
    const QStringList symbols{parts.value(2), QStringLiteral(" A B "), parts.value(1)};

    const QString stored = address;
    const QString withCompany = mdlWeb::ExpandTags(tags, &company, address, [&] { return symbols; });
    const QString without = mdlWeb::ExpandTags(tags, nullptr, address, {});
    if (address != stored)
        std::abort();
    // Without a company only the symbol list could change the address, and
    // without stored symbols it stays as it is.
    if (without != address)
        std::abort();
    // An address without "<" has no tag to replace.
    if (!address.contains(QLatin1Char('<')) && withCompany != address)
        std::abort();
    // The name and the symbol go in encoded: with only the built-in tags, a
    // blank, "&", "?" or "#" in the result came from the address itself.
    const QString builtIn = mdlWeb::ExpandTags(tags.mid(0, 2), &company, address, {});
    for (const QChar c : {QLatin1Char(' '), QLatin1Char('&'), QLatin1Char('?'), QLatin1Char('#')}) {
        if (builtIn.count(c) > address.count(c))
            std::abort();
    }
    return 0;
}
