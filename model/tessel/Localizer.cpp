#include "Localizer.h"

#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QMutex>

#include <map>
#include <memory>

namespace {

// The texts as stored, keyed by number, one table per resource file. Built
// once per file: one "number<TAB>text" line per text, the text taken
// verbatim (leading and trailing spaces are part of it). A table is never
// changed once built, so the references handed out stay valid.
const QMap<int, QString> &storedTexts(const QString &resourcePath)
{
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<const QMap<int, QString>>> tables;
    QMutexLocker lock(&mutex);
    auto &slot = tables[resourcePath];
    if (slot)
        return *slot;
    auto map = std::make_unique<QMap<int, QString>>();
    QFile file(resourcePath);
    if (file.open(QIODevice::ReadOnly)) { // else every lookup gives the caller's default
        const QString content = QString::fromUtf8(file.readAll());
        for (QStringView line : QStringView(content).split(u'\n')) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            const qsizetype tab = line.indexOf(u'\t');
            if (tab <= 0)
                continue;
            bool ok = false;
            const int id = line.left(tab).toInt(&ok);
            if (ok && !map->contains(id))
                map->insert(id, line.mid(tab + 1).toString());
        }
    }
    slot = std::move(map);
    return *slot;
}

// Number of the one picture: the pointer shown over labels that act as links.
constexpr int linkPointerPicture = 101;

} // namespace

Localizer::Localizer(QString resourcePath)
    : m_resourcePath(std::move(resourcePath))
{
}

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
    const auto &texts = storedTexts(m_resourcePath);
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
    const auto &texts = storedTexts(m_resourcePath);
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
