#include "LogoPicture.h"

#include <QImageReader>

namespace LogoPicture {

QImage read(const QString &path)
{
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    // A logo is small; a file claiming a huge picture is not read.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxSide || size.height() > MaxSide)
        return QImage();
    return reader.read();
}

} // namespace LogoPicture
