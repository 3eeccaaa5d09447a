#include "Localizer.h"

#include <QFile>
#include <QGuiApplication>
#include <QMap>

#include <map>
#include <mutex>

namespace {

using TextMap = QMap<int, QString>;

// One "number<TAB>text" line per text, the text taken verbatim (leading and
// trailing spaces are part of it). The first line of a number wins.
void readTable(const QString &resource, TextMap &map)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString content = QString::fromUtf8(file.readAll());
    TextMap read;
    for (QStringView line : QStringView(content).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype tab = line.indexOf(u'\t');
        if (tab <= 0)
            continue;
        bool ok = false;
        const int id = line.left(tab).toInt(&ok);
        if (ok && !read.contains(id))
            read.insert(id, line.mid(tab + 1).toString());
    }
    for (auto it = read.cbegin(); it != read.cend(); ++it)
        map.insert(it.key(), it.value());
}

// The texts as stored, keyed by number, per table and overlay. Each pair is
// read once and kept for the life of the program.
const TextMap &storedTexts(const QString &resource, const QString &overlay)
{
    static std::mutex mutex;
    static std::map<std::pair<QString, QString>, TextMap> tables;
    std::lock_guard<std::mutex> lock(mutex);
    const auto key = std::make_pair(resource, overlay);
    auto it = tables.find(key);
    if (it == tables.end()) {
        TextMap map;
        readTable(resource, map);
        if (!overlay.isEmpty())
            readTable(overlay, map);
        it = tables.emplace(key, std::move(map)).first;
    }
    return it->second;
}

// Number of the one picture: the pointer shown over labels that act as links.
constexpr int linkPointerPicture = 101;

} // namespace

Localizer::Localizer() : m_resource(QStringLiteral(":/tessel/strings.tsv")) {}

Localizer::Localizer(const QString &resource, const QString &overlay) : m_resource(resource), m_overlay(overlay) {}

QString Localizer::ReplaceText(const QString &text, const QString &find, const QString &replacement)
{
    // An empty pattern would match between every pair of characters.
    if (find.isEmpty())
        return text;
    QString result = text;
    return result.replace(find, replacement, Qt::CaseInsensitive);
}

QString Localizer::LoadString(int intID, const QString &sDefault) const
{
    const auto &texts = storedTexts(m_resource, m_overlay);
    const auto it = texts.constFind(intID);
    if (it == texts.constEnd())
        return sDefault;
    return ReplaceText(*it, QStringLiteral("<CR>"), QStringLiteral("\r"));
}

std::optional<Localizer::StringTable> Localizer::GetStringTable(int nStartID, int nEndID) const
{
    if (nStartID > nEndID)
        return std::nullopt;

    // Walking the stored numbers in the range gives the same rows as asking
    // for every number in turn, without a pass over numbers that have no text.
    StringTable table;
    const auto &texts = storedTexts(m_resource, m_overlay);
    for (auto it = texts.lowerBound(nStartID); it != texts.constEnd() && it.key() <= nEndID; ++it) {
        const QString text = LoadString(it.key());
        if (text.isEmpty())
            continue;
        table.append(StringTableRow{QVariant(it.key()), QVariant(text), QVariant()});
    }
    return table;
}

std::optional<QCursor> Localizer::LoadPicture(int intID, PictureKind enumType) const
{
    if (intID != linkPointerPicture || enumType != PictureKind::Cursor)
        return std::nullopt;
    // A cursor needs the GUI; without it Qt would end the process.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return std::nullopt;
    // The desktop's own pointing hand, so the link pointer follows the
    // user's cursor theme and size.
    return QCursor(Qt::PointingHandCursor);
}

void registerZRD_Tessel(ZRDFactory &factory)
{
    factory.registerClass<Localizer>(QStringLiteral("IZRD_Tessel.Localizer"));
}

void registerControlStrings(ZRDFactory &factory, const QString &control, const QString &resource,
                            const QString &siblingOverlay)
{
    factory.registerCreator<Localizer>(QStringLiteral("IZRD_%1.Localizer").arg(control),
                                       [resource] { return std::make_shared<Localizer>(resource); });
    factory.registerCreator<Localizer>(QStringLiteral("iZRD_QXP_%1.Localizer").arg(control),
                                       [resource, siblingOverlay] {
                                           return std::make_shared<Localizer>(resource, siblingOverlay);
                                       });
}
