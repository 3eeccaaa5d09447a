#include "LogoPicture.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMutex>

namespace LogoPicture {

namespace {

QImage decode(const QString &path)
{
    QImageReader reader(path);
    // A logo is small; a file claiming a huge picture is not read.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxSide || size.height() > MaxSide)
        return QImage();
    return reader.read();
}

// The views of one program show the same one or two logos: each is decoded
// once while its file stays as it was (same time and size).
struct Decoded
{
    QDateTime modified;
    qint64 bytes = -1;
    QImage image;
};

} // namespace

QImage read(const QString &path)
{
    if (path.isEmpty())
        return QImage();
    const QFileInfo file(path);
    const QDateTime modified = file.lastModified();
    const qint64 bytes = file.size();
    static QMutex mutex;
    static QHash<QString, Decoded> decoded;
    {
        const QMutexLocker lock(&mutex);
        const auto found = decoded.constFind(path);
        if (found != decoded.cend() && found->modified == modified && found->bytes == bytes)
            return found->image;
    }
    const QImage image = decode(path);
    const QMutexLocker lock(&mutex);
    if (decoded.size() >= 16)
        decoded.clear();
    decoded.insert(path, Decoded{modified, bytes, image});
    return image;
}

} // namespace LogoPicture
