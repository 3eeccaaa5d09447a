#include "DesktopPlaces.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(DesktopPlaces, InsideComparesWholeFolderNames)
{
    struct Case { const char *path; const char *folder; bool inside; };
    const Case cases[] = {
        {"/a/b", "/a/b", true},
        {"/a/b/c", "/a/b", true},
        {"/a/b/", "/a/b", true},
        {"/a/bc", "/a/b", false},
        {"/a", "/a/b", false},
        {"/x/../a/b/c", "/a/b", true},
        {"/anything", "/", true},
        {"", "/a", false},
        {"/a", "", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DesktopPlaces::isInside(QString::fromLatin1(c.path), QString::fromLatin1(c.folder)), c.inside)
            << c.path << " in " << c.folder;
}

TEST(DesktopPlaces, StartFolderIsTheLastUsedElseDocumentsNeverTheDataFolder)
{
    QTemporaryDir dir;
    const QString used = dir.filePath(QStringLiteral("files"));
    const QString hidden = dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(used));
    ASSERT_TRUE(QDir().mkpath(hidden + QStringLiteral("/backups")));
    const QString documents = DesktopPlaces::documentsFolder();
    EXPECT_FALSE(documents.isEmpty());

    EXPECT_EQ(DesktopPlaces::startFolder(used, hidden), QDir::cleanPath(used));
    EXPECT_EQ(DesktopPlaces::startFolder(QString(), hidden), documents);
    EXPECT_EQ(DesktopPlaces::startFolder(dir.filePath(QStringLiteral("gone")), hidden), documents);
    EXPECT_EQ(DesktopPlaces::startFolder(hidden, hidden), documents);
    EXPECT_EQ(DesktopPlaces::startFolder(hidden + QStringLiteral("/backups"), hidden), documents);
    EXPECT_EQ(DesktopPlaces::startFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)),
              documents);
}

TEST(DesktopPlaces, DialogsStartAtTheNamedFileElseInTheDocumentsFolder)
{
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("stick"));
    const QString own = dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    ASSERT_TRUE(QDir().mkpath(own + QStringLiteral("/Backup")));
    const QString documents = DesktopPlaces::documentsFolder();
    struct Case
    {
        QString named;
        QString file;
    };
    const Case cases[] = {
        {chosen + QStringLiteral("/club.bak"), chosen + QStringLiteral("/club.bak")},
        {own + QStringLiteral("/Backup/T1.bak"), own + QStringLiteral("/Backup/T1.bak")},
        {own + QStringLiteral("/TESSEL.BAK"), documents + QStringLiteral("/TESSEL.BAK")},
        {dir.filePath(QStringLiteral("gone/club.bak")), documents + QStringLiteral("/club.bak")},
        {QStringLiteral("club.bak"), documents + QStringLiteral("/club.bak")},
        {QString(), documents + QStringLiteral("/Tessel.bak")},
        {chosen + QLatin1Char('/'), documents + QStringLiteral("/Tessel.bak")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DesktopPlaces::dialogStartFile(c.named, own, QStringLiteral("Tessel.bak")), c.file)
            << c.named.toStdString();
    EXPECT_EQ(DesktopPlaces::dialogStartFolder(chosen), QDir::cleanPath(chosen));
    EXPECT_EQ(DesktopPlaces::dialogStartFolder(dir.filePath(QStringLiteral("gone"))), documents);
    EXPECT_EQ(DesktopPlaces::dialogStartFolder(QStringLiteral("relative")), documents);
}

TEST(DesktopPlaces, PlacesStartAtHomeAndTheDeepestPlaceHoldsAFolder)
{
    const QVector<DesktopPlaces::Place> list = DesktopPlaces::places();
    ASSERT_FALSE(list.isEmpty());
    EXPECT_EQ(list.first().caption, QStringLiteral("Home"));
    EXPECT_EQ(list.first().path, QDir::cleanPath(QDir::homePath()));

    const QVector<DesktopPlaces::Place> made{{QStringLiteral("Home"), QStringLiteral("/home/ann")},
                                             {QStringLiteral("Documents"), QStringLiteral("/home/ann/Documents")},
                                             {QStringLiteral("Stick"), QStringLiteral("/media/ann/STICK")}};
    EXPECT_EQ(DesktopPlaces::placeOf(made, QStringLiteral("/home/ann/Documents/kdf")), 1);
    EXPECT_EQ(DesktopPlaces::placeOf(made, QStringLiteral("/home/ann/Downloads")), 0);
    EXPECT_EQ(DesktopPlaces::placeOf(made, QStringLiteral("/media/ann/STICK")), 2);
    EXPECT_EQ(DesktopPlaces::placeOf(made, QStringLiteral("/tmp")), -1);
}
