#include "DataEntryLocalizer.h"

#include <QFile>
#include <QMap>

namespace {

using TextMap = QMap<int, QString>;

// One "number<TAB>text" line per text, the text taken verbatim (a trailing
// blank is part of some captions, which get a unit word appended).
void readTable(const QString &resource, TextMap &map)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return; // every lookup then reports the missing number
    const QString content = QString::fromUtf8(file.readAll());
    for (QStringView line : QStringView(content).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype tab = line.indexOf(u'\t');
        if (tab <= 0)
            continue;
        bool ok = false;
        const int id = line.left(tab).toInt(&ok);
        if (ok)
            map.insert(id, line.mid(tab + 1).toString().replace(QStringLiteral("<CR>"), QStringLiteral("\r"),
                                                                 Qt::CaseInsensitive));
    }
}

// The tables are read once and then only read, so every control shares them.
const TextMap &texts(int edition)
{
    static const TextMap main = [] {
        TextMap map;
        readTable(QStringLiteral(":/dataentry/dataentry_strings.tsv"), map);
        return map;
    }();
    // The sibling edition differs in a few captions only.
    static const TextMap sibling = [] {
        TextMap map = main;
        readTable(QStringLiteral(":/dataentry/dataentry_strings_qxp.tsv"), map);
        return map;
    }();
    return edition == 1 ? sibling : main;
}

} // namespace

DataEntryLocalizer::DataEntryLocalizer(int edition)
    : m_edition(edition == 1 ? 1 : 0)
{
}

QString DataEntryLocalizer::LoadString(int intID) const
{
    return texts(m_edition).value(intID);
}

bool DataEntryLocalizer::hasText(int intID) const
{
    return !texts(m_edition).value(intID).isEmpty();
}

QString DataEntryLocalizer::text(int intID) const
{
    const QString found = LoadString(intID);
    return found.isEmpty() ? QStringLiteral("Resource ID: %1").arg(intID) : found;
}

namespace {

class SiblingDataEntryLocalizer : public DataEntryLocalizer
{
public:
    SiblingDataEntryLocalizer() : DataEntryLocalizer(1) {}
};

} // namespace

void registerZRD_DataEntry(ZRDFactory &factory)
{
    factory.registerClass<DataEntryLocalizer>(QString::fromLatin1(DataEntryLocalizerName));
    factory.registerClass<DataEntryLocalizer, SiblingDataEntryLocalizer>(
        QString::fromLatin1(DataEntryLocalizerNameQXP));
}
