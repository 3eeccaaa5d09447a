/*
 * Turns a manifest and its SVG files into a bundle, and draws the frames on demand. A caller
 * passes its setting through manifestFor to get a path, gives that to read, and then asks the
 * bundle for frames by name. Reading parses each picture but paints none; the first request for a
 * frame paints it and keeps the result in a Frame that copies of the bundle share. The built-in
 * bundle takes the same route through read, from a resource path that builtInManifest registers
 * first.
 */
#include "CharacterBundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace {

// These limits are inclusive: a manifest of 65536 bytes passes and one of 65537 does not. The
// frame count and the largest side also bound the memory for drawings: 512 x 512 pixels of 4 bytes
// is 1 MiB a frame, so 64 MiB for 64 frames.
constexpr qint64 maxManifestBytes = 64 * 1024;
constexpr qint64 maxFrameBytes = 256 * 1024;
constexpr int maxFrames = 64;
constexpr int maxAnimations = 64;
constexpr int maxSteps = 64;
constexpr int minSide = 16;
constexpr int maxSide = 512;

std::optional<QByteArray> readCapped(const QString &path, qint64 cap)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (file.size() > cap)
        return std::nullopt;
    // Asking for one byte more than the cap reveals a file that grew after the size check or whose
    // device reports no true size.
    const QByteArray data = file.read(cap + 1);
    if (data.size() > cap)
        return std::nullopt;
    return data;
}

bool plainName(const QString &name)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_-]{1,40}$"));
    return allowed.match(name).hasMatch();
}

// A frame's file: a plain name ending in ".svg", so it stays in the folder.
bool plainSvgFile(const QString &file)
{
    // The name part admits no dot or slash, so "rest.SVG" matches but "../rest.svg" and "a.b.svg"
    // do not.
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_-]{1,60}\\.svg$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return allowed.match(file).hasMatch();
}

} // namespace

// A frame's picture as read (checked), and once drawn, the drawing.
struct CharacterBundle::Frame
{
    std::unique_ptr<QSvgRenderer> svg;
    QImage image;
};

QImage CharacterBundle::frame(const QString &frameName) const
{
    const std::shared_ptr<Frame> frame = m_frames.value(frameName);
    if (!frame)
        return QImage();
    // Drawing from a const method works because the map holds pointers to shared frames. No lock
    // guards this step, so copies of a bundle need to stay on one thread.
    if (frame->image.isNull() && frame->svg) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so it is cleared before the picture is painted over
        // it.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        frame->svg->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        frame->image = image;
        // The parsed picture is no longer needed once the image is kept.
        frame->svg.reset();
    }
    return frame->image;
}

// The built-in bundle lives in the guidance library's resources, which a
// static library registers when asked to (outside any namespace: the
// registration names a function of the resource file).
static void registerBuiltInBundle()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(guidance_character);
        return true;
    }();
    (void)registered;
}

QString CharacterBundle::builtInManifest()
{
    registerBuiltInBundle();
    return QStringLiteral(":/guidance/character/manifest.json");
}

QString CharacterBundle::manifestFor(const QString &setting)
{
    const QString trimmed = setting.trimmed();
    if (trimmed.isEmpty())
        return builtInManifest();
    QString fileName = trimmed;
    // Backslashes count as separators on every platform, so "C:\Agents\pelbo.acs" yields
    // "pelbo.acs". This copy serves the comparison alone; the paths below use the trimmed setting.
    fileName.replace(u'\\', u'/');
    fileName = fileName.section(u'/', -1);
    if (fileName.compare(QStringLiteral("PELBO.ACS"), Qt::CaseInsensitive) == 0)
        return builtInManifest();
    if (QFileInfo(trimmed).isDir())
        return QDir(trimmed).filePath(QStringLiteral("manifest.json"));
    return trimmed;
}

std::optional<CharacterBundle> CharacterBundle::read(const QString &manifestPath, QString *error)
{
    // Lets each check below reject the bundle in one statement; error may be null.
    auto fail = [error](const QString &why) -> std::optional<CharacterBundle> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const std::optional<QByteArray> manifest = readCapped(manifestPath, maxManifestBytes);
    if (!manifest)
        return fail(QStringLiteral("the manifest cannot be read or is too large"));
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(*manifest, &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject())
        return fail(QStringLiteral("the manifest is not a JSON object"));
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != QStringLiteral("tessel-character/1"))
        return fail(QStringLiteral("unknown manifest format"));

    CharacterBundle bundle;
    bundle.name = root.value(QStringLiteral("name")).toString().left(40);
    // A missing, non-numeric or fractional size becomes -1, which the range check rejects.
    const int width = root.value(QStringLiteral("width")).toInt(-1);
    const int height = root.value(QStringLiteral("height")).toInt(-1);
    if (width < minSide || width > maxSide || height < minSide || height > maxSide)
        return fail(QStringLiteral("the character's size is out of range"));
    bundle.size = QSize(width, height);

    const QDir folder = QFileInfo(manifestPath).dir();
    const QJsonObject frames = root.value(QStringLiteral("frames")).toObject();
    if (frames.isEmpty() || frames.size() > maxFrames)
        return fail(QStringLiteral("the bundle has no frames or too many"));
    for (auto it = frames.begin(); it != frames.end(); ++it) {
        const QString file = it.value().toString();
        // Both names are checked before the file name is joined to the folder.
        if (!plainName(it.key()) || !plainSvgFile(file))
            return fail(QStringLiteral("frame %1 is not a plain SVG file of the bundle").arg(it.key()));
        const std::optional<QByteArray> svg = readCapped(folder.filePath(file), maxFrameBytes);
        if (!svg)
            return fail(QStringLiteral("frame %1 cannot be read or is too large").arg(it.key()));
        auto frame = std::make_shared<Frame>();
        frame->svg = std::make_unique<QSvgRenderer>(*svg);
        // Parsing now makes a broken picture fail the read, not a later drawing.
        if (!frame->svg->isValid())
            return fail(QStringLiteral("frame %1 is not a valid SVG picture").arg(it.key()));
        bundle.m_frames.insert(it.key(), frame);
    }

    // Frames come first because each step is checked against them. A missing animations object
    // reads as empty and fails at the RestPose check.
    const QJsonObject animations = root.value(QStringLiteral("animations")).toObject();
    if (animations.size() > maxAnimations)
        return fail(QStringLiteral("too many animations"));
    for (auto it = animations.begin(); it != animations.end(); ++it) {
        const QJsonArray steps = it.value().toArray();
        if (!plainName(it.key()) || steps.isEmpty() || steps.size() > maxSteps)
            return fail(QStringLiteral("animation %1 is malformed").arg(it.key()));
        QVector<Step> sequence;
        for (const QJsonValue &value : steps) {
            const QJsonArray step = value.toArray();
            // An entry that is no array, or an empty one, gives an empty name here, which no frame
            // can have.
            const QString frame = step.at(0).toString();
            if (step.size() != 2 || !bundle.hasFrame(frame) || !step.at(1).isDouble())
                return fail(QStringLiteral("animation %1 names a frame the bundle lacks").arg(it.key()));
            // Durations are clamped, not rejected: 5 becomes 20 and 9000 becomes 5000. A
            // fractional one such as 200.5 converts to 0 and so becomes 20.
            sequence.append(Step{frame, std::clamp(step.at(1).toInt(), 20, 5000)});
        }
        bundle.animations.insert(it.key(), sequence);
    }
    if (!bundle.animations.contains(QStringLiteral("RestPose")))
        return fail(QStringLiteral("the bundle has no RestPose"));
    return bundle;
}
