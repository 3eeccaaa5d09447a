#include "StartupPrefetch.h"

#include <QFontDatabase>
#include <QImageReader>

#include <system_error>

StartupPrefetch::StartupPrefetch(const QString &picturePath)
    : m_picturePath(picturePath)
{
    try {
        // The font database answers from any thread; its first question
        // reads the desktop's fonts, which the main thread then finds read.
        m_fonts = std::async(std::launch::async, [] { QFontDatabase::families(); });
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
