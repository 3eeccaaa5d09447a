#include "DocumentCompanies.h"

#include "VB.h"
#include "ZRDCompany.h"
#include "zrdLoader.h"

namespace DocumentCompanies {

ZRDCompanyPtr loadEntry(zrdLoader *loader, const QString &entry)
{
    if (!loader)
        return nullptr;
    auto company = std::make_shared<ZRDCompany>();
    const double number = vb::val(entry);
    if (number > 0)
        loader->Access_Get(qint32(number), QString(), QString(), *company);
    else if (!entry.trimmed().isEmpty())
        loader->KDF_Get(entry, *company);
    const bool loaded = company->lngCompanyID >= 1 || (!company->strName.isEmpty() && !company->strSymbol.isEmpty());
    return loaded ? company : nullptr;
}

QVector<ZRDCompanyPtr> positional(zrdLoader *loader, const QStringList &entries)
{
    QVector<ZRDCompanyPtr> out;
    out.reserve(entries.size());
    for (const QString &entry : entries)
        out << loadEntry(loader, entry);
    return out;
}

std::optional<QVector<ZRDCompanyPtr>> packed(zrdLoader *loader, const QStringList &entries)
{
    QVector<ZRDCompanyPtr> out;
    for (const QString &entry : entries) {
        if (ZRDCompanyPtr company = loadEntry(loader, entry))
            out << company;
    }
    if (out.isEmpty())
        return std::nullopt;
    return out;
}

QStringList entriesOf(const QVector<qint32> &ids)
{
    QStringList out;
    out.reserve(ids.size());
    for (const qint32 id : ids)
        out << QString::number(id);
    return out;
}

QVector<qint32> idsOf(const QStringList &entries)
{
    QVector<qint32> out;
    out.reserve(entries.size());
    for (const QString &entry : entries) {
        const double number = vb::val(entry);
        out << ((number > 0 && number <= 2147483647.0) ? qint32(number) : 0);
    }
    return out;
}

} // namespace DocumentCompanies
