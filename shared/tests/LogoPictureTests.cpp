/*
 * Checks that LogoPicture::read gives an image just for a readable picture within the side limit,
 * and that it notices a change to the file behind a path. Both tests write their own PNG files
 * into a QTemporaryDir, which removes them when the test ends.
 */
#include "LogoPicture.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

TEST(LogoPicture, ReadsSmallPicturesAndGivesNoPictureOtherwise)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The lambda returns a value, so it can't use ASSERT_TRUE, which needs a void function; a
    // failed save is reported and the path still comes back.
    auto picture = [&dir](const char *name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    };
    const QString notAPicture = dir.filePath(QStringLiteral("notes.png"));
    ASSERT_TRUE(writeTestFile(notAPicture, "no picture here"));

    // A default QSize is -1 by -1 and so not valid, which marks the cases where a null image is
    // expected.
    struct Case { QString path; QSize expected; };
    const Case cases[] = {
        {picture("logo.png", 40, 20), QSize(40, 20)},
        {picture("edge.png", LogoPicture::MaxSide, 1), QSize(LogoPicture::MaxSide, 1)},
        // A file claiming more than a logo needs is not read at all.
        {picture("wide.png", LogoPicture::MaxSide + 1, 1), QSize()},
        {picture("tall.png", 1, LogoPicture::MaxSide + 1), QSize()},
        {notAPicture, QSize()},
        {dir.filePath(QStringLiteral("missing.png")), QSize()},
        {QString(), QSize()},
    };
    for (const Case &c : cases) {
        const QImage image = LogoPicture::read(c.path);
        EXPECT_EQ(image.isNull(), !c.expected.isValid()) << c.path.toStdString();
        if (c.expected.isValid()) {
            EXPECT_EQ(image.size(), c.expected) << c.path.toStdString();
        }
    }
}

// A logo is decoded once for every view that shows it, yet a file the user
// replaced, or one that appears later, is read again.
TEST(LogoPicture, AReplacedOrNewFileIsReadAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    // Reading before the file exists checks that a failed read isn't remembered: the same path
    // must give the 4 x 4 picture once it is saved.
    EXPECT_TRUE(LogoPicture::read(path).isNull());
    auto save = [&path](const QSize &size, Qt::GlobalColor colour) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path, "PNG"));
    };
    save(QSize(4, 4), Qt::red);
    EXPECT_EQ(LogoPicture::read(path).size(), QSize(4, 4));
    EXPECT_EQ(LogoPicture::read(path).pixelColor(0, 0), QColor(Qt::red));
    save(QSize(6, 3), Qt::blue);
    const QImage replaced = LogoPicture::read(path);
    EXPECT_EQ(replaced.size(), QSize(6, 3));
    EXPECT_EQ(replaced.pixelColor(0, 0), QColor(Qt::blue));
}
