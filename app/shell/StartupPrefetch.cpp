#include "StartupPrefetch.h"

#include "LogoPicture.h"

#include <QFontDatabase>
#include <QImageReader>

#include <system_error>

StartupPrefetch::StartupPrefetch(const QString &picturePath, const QStringList &logos)
    : m_picturePath(picturePath)
{
    try {
        // The font database and the logo reader answer from any thread: the
        // font database's first question reads the desktop's fonts, and a
        // logo read is kept for the views that ask for it.
        m_fonts = std::async(std::launch::async, [logos] {
            QFontDatabase::families();
            for (const QString &logo : logos)
                LogoPicture::read(logo);
        });
        if (!picturePath.isEmpty())
            m_picture = std::async(std::launch::async, [picturePath] { return readPicture(picturePath); });
    } catch (const std::system_error &) {
        // No thread to spare: read where needed.
    }
}

StartupPrefetch::~StartupPrefetch()
{
    if (m_fonts.valid())
        m_fonts.wait();
    if (m_picture.valid())
        m_picture.wait();
}

QImage StartupPrefetch::readPicture(const QString &path)
{
    return path.isEmpty() ? QImage() : QImageReader(path).read();
}

QImage StartupPrefetch::picture(const QString &path)
{
    if (path == m_picturePath && m_picture.valid())
        return m_picture.get();
    return readPicture(path);
}
