// Feeds arbitrary manifests to the assistant's character bundle reader (a
// setting may name a bundle of the user's): no fault, and a bundle that is
// taken holds only what the reader promises (sizes, counts and times
// within their limits, every step naming a frame of the bundle, a
// RestPose).

#include "CharacterBundle.h"
#include "FuzzInput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

QTemporaryDir *g_bundle = nullptr;

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzGuiApplication();
    // A bundle folder with two frames the manifests may name.
    g_bundle = new QTemporaryDir();
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                           "<rect width='10' height='10' fill='red'/></svg>";
    if (!g_bundle->isValid() || !writeFile(g_bundle->filePath("rest.svg"), svg)
        || !writeFile(g_bundle->filePath("wave.svg"), svg))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString manifest = g_bundle->filePath("manifest.json");
    if (!writeFile(manifest, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))))
        std::abort();
    QString error;
    const std::optional<CharacterBundle> bundle = CharacterBundle::read(manifest, &error);
    if (!bundle) {
        if (error.isEmpty())
            std::abort(); // a refusal says why
        return 0;
    }
    const QSize side = bundle->size;
    if (side.width() < 16 || side.width() > 512 || side.height() < 16 || side.height() > 512)
        std::abort();
    if (bundle->name.size() > 40 || bundle->frameCount() == 0 || bundle->frameCount() > 64
        || bundle->animations.size() > 64 || !bundle->animations.contains(QStringLiteral("RestPose")))
        std::abort();
    for (const QString &name : bundle->frameNames()) {
        if (bundle->frame(name).size() != side)
            std::abort();
    }
    for (const auto &steps : bundle->animations) {
        if (steps.isEmpty() || steps.size() > 64)
            std::abort();
        for (const CharacterBundle::Step &step : steps) {
            if (!bundle->hasFrame(step.frame) || step.milliseconds < 20 || step.milliseconds > 5000)
                std::abort();
        }
    }
    return 0;
}
