#pragma once

// A character bundle: the assistant's pictures and its named animations,
// read from a small manifest ("manifest.json") and the SVG frames beside it.
// The program's own bundle is built in; the setting that names the
// character may point to another bundle (a folder holding a manifest, or
// the manifest itself), which is read defensively: the manifest is checked
// field by field, sizes are capped, frames must be SVG files lying in the
// bundle's own folder, and anything amiss rejects the whole bundle.
//
// Manifest:
//   { "format": "tessel-character/1", "name": "Pelbo",
//     "width": 96, "height": 120,                      (pixels, 16 to 512)
//     "frames": { "rest": "rest.svg", ... },           (at most 64)
//     "animations": { "RestPose": [ ["rest", 200] ], ... } }
// Each animation is a list of [frame, milliseconds] (1 to 64 steps, each
// shown 20 to 5000 ms); "RestPose" must be there.

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

struct CharacterBundle
{
    struct Step
    {
        QString frame;
        int milliseconds = 100;
    };

    QString name;
    QSize size;
    QHash<QString, QVector<Step>> animations;

    // The frame of that name drawn at the character's size, a null image for
    // a name the bundle lacks. Each frame is checked when the bundle is read
    // and drawn when first asked for (a start shows the rest pose alone);
    // copies of a bundle share the drawn frames.
    QImage frame(const QString &frameName) const;
    bool hasFrame(const QString &frameName) const { return m_frames.contains(frameName); }
    qsizetype frameCount() const { return m_frames.size(); }
    QStringList frameNames() const { return m_frames.keys(); }

    // The built-in bundle's manifest.
    static QString builtInManifest();
    // The manifest a setting names: the built-in one for an empty setting or
    // for the old default character file ("PELBO.ACS", in any folder);
    // "manifest.json" inside a folder; otherwise the path itself.
    static QString manifestFor(const QString &setting);
    // Reads a bundle; nothing when any part of it is amiss (why in error).
    static std::optional<CharacterBundle> read(const QString &manifestPath, QString *error = nullptr);

private:
    struct Frame;
    QHash<QString, std::shared_ptr<Frame>> m_frames;
};
