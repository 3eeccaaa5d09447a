#pragma once

// Work the main window needs and the splash window does not, done on other
// threads while the start goes on (the database opens, the window is made):
// the desktop's font list, which the first text measured waits for, the
// views' logos (into the logo reader's store) and the start page's picture.
// The picture is taken where it is needed; whatever is still running is
// waited for when the prefetch goes. Without a thread to spare, each is read
// where it is needed.

#include <QImage>
#include <QString>
#include <QStringList>

#include <future>

class StartupPrefetch
{
public:
    // Starts reading the font list, the logos and the picture at
    // picturePath (an empty path reads no picture).
    explicit StartupPrefetch(const QString &picturePath, const QStringList &logos = {});
    ~StartupPrefetch();

    StartupPrefetch(const StartupPrefetch &) = delete;
    StartupPrefetch &operator=(const StartupPrefetch &) = delete;

    // The picture at path: the one read meanwhile when it is that file's,
    // else read now. A null image when the file is no picture.
    QImage picture(const QString &path);
    // A picture file read as a QPixmap reads it.
    static QImage readPicture(const QString &path);

private:
    QString m_picturePath;
    std::future<void> m_fonts;
    std::future<QImage> m_picture;
};
