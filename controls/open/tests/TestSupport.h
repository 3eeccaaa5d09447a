#pragma once

// Shared pieces of the open panel's tests: the application object, a zip
// archive writer for fixtures, and a catcher that answers message boxes.

#include "TestFiles.h"

#include <QApplication>
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

#include <zip.h>

#include <sys/stat.h>

#include <utility>
#include <vector>

inline QApplication *testApp()
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        return app;
    static int argc = 1;
    static char name[] = "ZRD_Open_tests";
    static char *argv[] = {name, nullptr};
    return new QApplication(argc, argv);
}

// Makes the application object before any test (and any fixture member
// that needs an event loop) is created.
class TestAppEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { testApp(); }
};

struct ZipEntry {
    QByteArray name;
    QByteArray content;
    QDateTime modified = {};
    bool symlink = false;
};

// Writes a zip archive holding the entries, names as given.
inline bool writeZip(const QString &path, const std::vector<ZipEntry> &entries)
{
    int error = 0;
    zip_t *archive = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const ZipEntry &e : entries) {
        zip_source_t *src = zip_source_buffer(archive, e.content.constData(), zip_uint64_t(e.content.size()), 0);
        const zip_int64_t index = zip_file_add(archive, e.name.constData(), src, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(src);
            zip_discard(archive);
            return false;
        }
        if (e.modified.isValid())
            zip_file_set_mtime(archive, zip_uint64_t(index), time_t(e.modified.toSecsSinceEpoch()), 0);
        if (e.symlink)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    return zip_close(archive) == 0;
}

inline QByteArray zipBytes(const QString &scratchPath, const std::vector<ZipEntry> &entries)
{
    return writeZip(scratchPath, entries) ? readTestFile(scratchPath) : QByteArray();
}

// Answers every message box that comes up while it lives with OK, keeping
// their texts.
class MessageCatcher
{
public:
    // whileShown runs while each message is up, before it is answered.
    explicit MessageCatcher(std::function<void()> whileShown = {}) : m_whileShown(std::move(whileShown))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                m_texts.append(box->text());
                if (m_whileShown)
                    m_whileShown();
                box->accept();
            }
        });
        m_timer.start();
    }
    QStringList texts() const { return m_texts; }

private:
    std::function<void()> m_whileShown;
    QTimer m_timer;
    QStringList m_texts;
};
