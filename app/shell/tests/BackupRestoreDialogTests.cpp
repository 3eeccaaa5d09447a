// Backup Database and Restore Database, reached through the Options menu of
// the started program, open their file dialogs at the file the setting
// names, in its folder. The setting's default beside the live database, or
// a folder that is gone, opens the documents folder (the home folder where
// the desktop has none); never the folder the program was started from.

#include "NextModal.h"
#include "StartupTestSupport.h"

#include "frmMarlow.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>

#include <gtest/gtest.h>

namespace {

// The user's home folder for as long as the object lives, with the
// desktop's folders (documents) inside it.
class HomeFolder
{
public:
    explicit HomeFolder(const QString &path)
        : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME")), m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(path));
        qunsetenv("XDG_CONFIG_HOME");
    }
    ~HomeFolder()
    {
        qputenv("HOME", m_home);
        if (m_hadConfig)
            qputenv("XDG_CONFIG_HOME", m_config);
    }
    HomeFolder(const HomeFolder &) = delete;
    HomeFolder &operator=(const HomeFolder &) = delete;

private:
    QByteArray m_home;
    QByteArray m_config;
    bool m_hadConfig;
};

// The folder and the file the menu item's file dialog opens at; the
// dialog is cancelled.
std::pair<QString, QString> dialogOpenedBy(frmMarlow &window, const char *item)
{
    std::pair<QString, QString> opened;
    onNextModal([&opened](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (dialog) {
            opened.first = QDir::cleanPath(dialog->directory().absolutePath());
            const QStringList files = dialog->selectedFiles();
            opened.second = files.isEmpty() ? QString() : QDir::cleanPath(files.first());
        }
        static_cast<QDialog *>(w)->reject();
    });
    window.menuItem(QString::fromLatin1(item))->trigger();
    return opened;
}

} // namespace

TEST(BackupRestoreDialogs, StartAtTheFileTheSettingNames)
{
    StartupSandbox box;
    const QString home = box.root() + QStringLiteral("/home");
    const QString documents = home + QStringLiteral("/Documents");
    const QString stick = box.root() + QStringLiteral("/stick");
    const QString automatic = box.dataFolder() + QStringLiteral("/Backup");
    for (const QString &folder : {home, stick, automatic})
        ASSERT_TRUE(QDir().mkpath(folder));
    HomeFolder user(home);
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    frmMarlow *window = ctx->mainWindow();
    ASSERT_NE(window, nullptr);

    struct Case
    {
        const char *name;
        QString named;
        bool documentsFolder;
        QString folder;
        QString file;
    };
    const Case cases[] = {
        {"a folder the user chose", stick + QStringLiteral("/club.bak"), false, stick, stick + QStringLiteral("/club.bak")},
        {"the default beside the database, no documents folder", box.dataFolder() + QStringLiteral("/TESSEL.BAK"),
         false, home, home + QStringLiteral("/TESSEL.BAK")},
        {"the default beside the database", box.dataFolder() + QStringLiteral("/TESSEL.BAK"), true, documents,
         documents + QStringLiteral("/TESSEL.BAK")},
        {"a folder that is gone", box.root() + QStringLiteral("/unplugged/club.bak"), true, documents,
         documents + QStringLiteral("/club.bak")},
        {"the backup the program made before a restore", automatic + QStringLiteral("/Tessel5320070907.bak"), false,
         automatic, automatic + QStringLiteral("/Tessel5320070907.bak")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.documentsFolder)
            ASSERT_TRUE(QDir().mkpath(documents));
        else
            ASSERT_TRUE(QDir(documents).removeRecursively());
        ctx->registry().setBackupDatabaseFile(c.named);
        ctx->registry().setRestoreDatabaseFile(c.named);
        const auto backup = dialogOpenedBy(*window, "mnuOptionsBackup");
        EXPECT_EQ(backup.first.toStdString(), c.folder.toStdString()) << "backup";
        EXPECT_EQ(backup.second.toStdString(), c.file.toStdString()) << "backup";
        EXPECT_EQ(dialogOpenedBy(*window, "mnuOptionsRestore").first.toStdString(), c.folder.toStdString())
            << "restore";
    }
}
