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
#include <QVector>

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
    // Each frame drawn at the character's size.
    QHash<QString, QImage> frames;
    QHash<QString, QVector<Step>> animations;

    // The built-in bundle's manifest.
    static QString builtInManifest();
    // The manifest a setting names: the built-in one for an empty setting or
    // for the old default character file ("PELBO.ACS", in any folder);
    // "manifest.json" inside a folder; otherwise the path itself.
    static QString manifestFor(const QString &setting);
    // Reads a bundle; nothing when any part of it is amiss (why in error).
    static std::optional<CharacterBundle> read(const QString &manifestPath, QString *error = nullptr);
};
