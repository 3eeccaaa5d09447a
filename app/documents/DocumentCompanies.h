#pragma once

// The companies of a comparison or a review report, loaded from their
// entries. An entry is a database id when its number is above 0, otherwise
// the path of a company data file. A company counts as loaded when it has
// an id of at least 1, or both a name and a symbol.

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

class ZRDCompany;
class zrdLoader;
using ZRDCompanyPtr = std::shared_ptr<ZRDCompany>;

namespace DocumentCompanies {

// One company per entry; null for an entry that did not load, or for no
// loader.
ZRDCompanyPtr loadEntry(zrdLoader *loader, const QString &entry);
// One slot per entry, in order; a slot stays null where its entry did not
// load. ("12", "bad", "14") -> (A, null, B).
QVector<ZRDCompanyPtr> positional(zrdLoader *loader, const QStringList &entries);
// Only the companies that loaded, packed from index 0; nothing when none
// did. ("12", "bad", "14") -> (A, B); ("bad") -> nullopt.
std::optional<QVector<ZRDCompanyPtr>> packed(zrdLoader *loader, const QStringList &entries);

QStringList entriesOf(const QVector<qint32> &ids);
// Each entry's number (a file path gives 0).
QVector<qint32> idsOf(const QStringList &entries);

} // namespace DocumentCompanies
