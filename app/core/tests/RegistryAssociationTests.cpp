#include "ZRDRegistry.h"

#include "IniFile.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

struct Call {
    QString program;
    QStringList arguments;
};

// Settings and XDG folders in a temporary folder; the desktop tools are
// recorded, not run.
class AssociationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_savedData = qgetenv("XDG_DATA_HOME");
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_DATA_HOME", m_dir.filePath("xdgdata").toUtf8());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("xdgconfig").toUtf8());
        QDir(m_dir.path()).mkpath("bin dir");
        m_program = m_dir.filePath("bin dir/Tessel");
        m_other = m_dir.filePath("bin dir/Other");
        touch(m_program);
        touch(m_other);

        ZRDRegistryLocation location;
        location.settingsFile = m_dir.filePath("settings.ini");
        location.programFolder = m_dir.filePath("bin dir");
        location.dataFolder = m_dir.filePath("data");
        location.programFile = m_program;
        m_reg = std::make_unique<ZRDRegistry>(location);
        m_reg->secrets().setKeyringEnabled(false);
        m_reg->setCommandRunner([this](const QString &program, const QStringList &arguments) {
            m_calls.push_back({program, arguments});
            return true;
        });
    }

    void TearDown() override
    {
        restore("XDG_DATA_HOME", m_savedData);
        restore("XDG_CONFIG_HOME", m_savedConfig);
    }

    static void restore(const char *name, const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    static void touch(const QString &path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QString package(const QString &type) const
    {
        return m_dir.filePath("xdgdata/mime/packages/" + type + ".xml");
    }
    QString desktop(const QString &type) const
    {
        return m_dir.filePath("xdgdata/applications/" + type + ".desktop");
    }

    QTemporaryDir m_dir;
    QByteArray m_savedData, m_savedConfig;
    QString m_program, m_other;
    std::unique_ptr<ZRDRegistry> m_reg;
    std::vector<Call> m_calls;
};

TEST_F(AssociationTest, CreateWritesTheMimeEntryAndTheOpener)
{
    ASSERT_TRUE(m_reg->CreateFileAssociation("SDF", "Tessel.SDFDocument", m_program, "Stock study"));

    const QString xml = QString::fromUtf8(readTestFile(package("Tessel.SDFDocument")));
    EXPECT_TRUE(xml.contains("type=\"application/x-tessel-sdfdocument\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("pattern=\"*.sdf\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<comment>Stock study</comment>")) << xml.toStdString();

    // The program's path has a blank: the opener names it through a link
    // in the data folder, unquoted.
    IniFile entry;
    entry.setText(QString::fromUtf8(readTestFile(desktop("Tessel.SDFDocument"))));
    const QString exec = entry.value("Desktop Entry", "Exec", "");
    ASSERT_TRUE(exec.endsWith(" %f")) << exec.toStdString();
    const QString opener = exec.chopped(3);
    EXPECT_FALSE(opener.contains(' ') || opener.contains('"')) << exec.toStdString();
    EXPECT_TRUE(opener.startsWith(QDir::cleanPath(m_dir.filePath("data/bin")) + "/Tessel-")) << exec.toStdString();
    EXPECT_EQ(QFileInfo(opener).canonicalFilePath(), QFileInfo(m_program).canonicalFilePath());
    EXPECT_EQ(entry.value("Desktop Entry", "MimeType", ""), "application/x-tessel-sdfdocument;");

    // Made the default opener with an argument list, never a shell line.
    ASSERT_FALSE(m_calls.empty());
    EXPECT_EQ(m_calls.back().program, "xdg-mime");
    EXPECT_EQ(m_calls.back().arguments,
              QStringList({"default", "Tessel.SDFDocument.desktop", "application/x-tessel-sdfdocument"}));

    for (const char *ext : {"SDF", ".SDF", "sdf"})
        EXPECT_TRUE(m_reg->blnFileAssociationExists(ext, m_program)) << ext;
    EXPECT_FALSE(m_reg->blnFileAssociationExists("SDF", m_other));
    EXPECT_FALSE(m_reg->blnFileAssociationExists("KDF", m_program));
    EXPECT_FALSE(m_reg->blnFileAssociationExists("", m_program));
    EXPECT_EQ(m_reg->GetAssociatedProgram("SDF"), exec);
    EXPECT_EQ(m_reg->GetAssociatedProgram("KDF"), "");
}

TEST_F(AssociationTest, RefusedRegistrationsWriteNothing)
{
    EXPECT_FALSE(m_reg->CreateFileAssociation("SDF", "Tessel.SDFDocument", m_dir.filePath("missing"), ""));
    EXPECT_FALSE(m_reg->CreateFileAssociation("", "Tessel.Document", m_program, ""));
    EXPECT_FALSE(m_reg->CreateFileAssociation("SDF", "../escape", m_program, ""));
    EXPECT_FALSE(m_reg->CreateFileAssociation("S*F", "Tessel.SDFDocument", m_program, ""));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("xdgdata")));
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(AssociationTest, DeleteRemovesOnlyTheProgramsOwnRegistration)
{
    ASSERT_TRUE(m_reg->CreateFileAssociation("CSV", "Other.CSVDocument", m_other, ""));
    m_reg->DeleteFileAssociation("CSV");
    EXPECT_TRUE(QFileInfo::exists(desktop("Other.CSVDocument")));
    EXPECT_TRUE(m_reg->blnFileAssociationExists("CSV", m_other));

    ASSERT_TRUE(m_reg->CreateFileAssociation("PRC", "Tessel.PRCDocument", m_program, ""));
    ASSERT_TRUE(m_reg->CreateFileAssociation("TXT", "Tessel.TXTDocument", m_program, ""));
    const auto linksToProgram = [this] {
        int count = 0;
        for (const QFileInfo &link : QDir(m_dir.filePath("data/bin")).entryInfoList(QDir::System | QDir::Files))
            count += link.canonicalFilePath() == QFileInfo(m_program).canonicalFilePath();
        return count;
    };
    ASSERT_EQ(linksToProgram(), 1); // one link serves both types
    m_reg->DeleteFileAssociation(".prc");
    EXPECT_FALSE(QFileInfo::exists(desktop("Tessel.PRCDocument")));
    EXPECT_FALSE(QFileInfo::exists(package("Tessel.PRCDocument")));
    EXPECT_FALSE(m_reg->blnFileAssociationExists("PRC", m_program));
    EXPECT_TRUE(m_reg->blnFileAssociationExists("TXT", m_program));
    // The link goes with the last registration that names it.
    m_reg->DeleteFileAssociation("TXT");
    EXPECT_EQ(linksToProgram(), 0);
    EXPECT_TRUE(m_reg->blnFileAssociationExists("CSV", m_other));
}

TEST_F(AssociationTest, PlainProgramPathIsNamedAsItIs)
{
    QDir(m_dir.path()).mkpath("opt/tessel");
    const QString plain = QDir::cleanPath(m_dir.filePath("opt/tessel/Tessel"));
    touch(plain);
    ASSERT_TRUE(m_reg->CreateFileAssociation("KDF", "Tessel.KDFDocument", plain, ""));
    EXPECT_EQ(m_reg->GetAssociatedProgram("KDF"), plain + " %f");
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("data/bin")));
}

TEST_F(AssociationTest, AnotherDefaultOpenerWins)
{
    ASSERT_TRUE(m_reg->CreateFileAssociation("KDF", "Tessel.KDFDocument", m_program, ""));
    QDir().mkpath(m_dir.filePath("xdgconfig"));
    QFile apps(m_dir.filePath("xdgconfig/mimeapps.list"));
    ASSERT_TRUE(apps.open(QIODevice::WriteOnly));
    apps.write("[Default Applications]\napplication/x-tessel-kdfdocument=other.desktop;\n");
    apps.close();
    EXPECT_FALSE(m_reg->blnFileAssociationExists("KDF", m_program));
}

TEST_F(AssociationTest, MissingDesktopToolsAreNoFailure)
{
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", m_dir.filePath("no tools here").toUtf8());
    m_reg->setCommandRunner(nullptr);
    const bool created = m_reg->CreateFileAssociation("SDF", "Tessel.SDFDocument", m_program, "");
    m_reg->DeleteFileAssociation("SDF");
    qputenv("PATH", savedPath);
    EXPECT_TRUE(created);
    EXPECT_FALSE(QFileInfo::exists(desktop("Tessel.SDFDocument")));
}

// Environment values set for one test and put back after it.
class ScopedEnvironment
{
public:
    ~ScopedEnvironment()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second.isNull())
                qunsetenv(it->first.constData());
            else
                qputenv(it->first.constData(), it->second);
        }
    }
    void set(const char *name, const QString &value)
    {
        save(name);
        qputenv(name, value.toUtf8());
    }
    void unset(const char *name)
    {
        save(name);
        qunsetenv(name);
    }

private:
    void save(const char *name)
    {
        m_saved.emplace_back(QByteArray(name), qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
    }
    std::vector<std::pair<QByteArray, QByteArray>> m_saved;
};

// A program that writes the arguments it was started with, one a line, to
// the file given, all at once.
void writeStandIn(const QString &path, const QString &record)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(writeTestFile(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.toUtf8() + ".part' && mv '"
                                        + record.toUtf8() + ".part' '" + record.toUtf8() + "'\n"));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

QString waitForFile(const QString &path)
{
    QDeadlineTimer deadline(5000);
    while (!QFileInfo::exists(path) && !deadline.hasExpired())
        QThread::msleep(20);
    return QString::fromUtf8(readTestFile(path));
}

// Nothing of this machine's desktop takes part: no session, no opener of
// the system's, the system's folders of file types only where dataDirs
// holds them. xdg-open looks for file types only with a display named;
// none is opened. A browser is never the answer.
void isolateDesktop(ScopedEnvironment &env, const QDir &sandbox, const QString &dataDirs)
{
    sandbox.mkpath("empty");
    sandbox.mkpath("home");
    env.set("XDG_DATA_DIRS", dataDirs);
    env.set("XDG_CONFIG_DIRS", sandbox.filePath("empty"));
    env.set("HOME", sandbox.filePath("home"));
    for (const char *name : {"XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                             "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "LXQT_SESSION_CONFIG",
                             "WAYLAND_DISPLAY", "TERMINAL"})
        env.unset(name);
    env.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + sandbox.filePath("no-bus"));
    env.set("DISPLAY", ":4711");
    env.set("BROWSER", "false");
}

struct ToolRun {
    int exitCode = -1;
    QString output; // standard output and error, trimmed
};

ToolRun runTool(const QStringList &command)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(command.first(), command.mid(1));
    if (!tool.waitForFinished(5000)) {
        tool.kill();
        tool.waitForFinished(1000);
        return {-1, QStringLiteral("(did not end)")};
    }
    return {tool.exitCode(), QString::fromUtf8(tool.readAll()).trimmed()};
}

// The registration as the desktop's openers read it: the real xdg-open, on
// its own opener (a window manager without a desktop environment), and gio
// start the program with the file, also when the program's path has a
// blank, and when the data folder's path has one too; the entry keeps the
// desktop entry rules.
TEST_F(AssociationTest, XdgOpenAndGioStartTheProgramWithTheFile)
{
    for (const char *tool : {"xdg-open", "xdg-mime", "gio", "update-mime-database", "mimetype",
                             "desktop-file-validate"})
        ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " is not installed";

    // No system folders of file types and openers.
    ScopedEnvironment env;
    const QDir sandbox(m_dir.path());
    isolateDesktop(env, sandbox, sandbox.filePath("empty"));
    m_reg->setCommandRunner(nullptr);

    QDir(m_dir.path()).mkpath("my studies");
    const QString document = m_dir.filePath("my studies/Acme Corp.sdf");
    ASSERT_TRUE(writeTestFile(document, "A study\n"));
    const QString record = m_dir.filePath("arguments.txt");

    const struct
    {
        QString program;
        QString dataFolder;
    } cases[] = {
        {m_dir.filePath("stand in/Tessel stand-in"), m_dir.filePath("data")},
        {m_dir.filePath("plain/Tessel"), m_dir.filePath("data")},
        {m_dir.filePath("stand in/Tessel stand-in"), m_dir.filePath("my data/Tessel")},
    };
    for (const auto &c : cases) {
        const QString &program = c.program;
        SCOPED_TRACE(program.toStdString() + " with the data in " + c.dataFolder.toStdString());
        ZRDRegistryLocation location;
        location.settingsFile = m_dir.filePath("settings.ini");
        location.programFolder = QFileInfo(program).absolutePath();
        location.dataFolder = c.dataFolder;
        location.programFile = program;
        ZRDRegistry settings(location);
        settings.secrets().setKeyringEnabled(false);
        writeStandIn(program, record);
        ASSERT_TRUE(settings.CreateFileAssociation("SDF", "Tessel.SDFDocument", program, "Stock study"));
        EXPECT_TRUE(settings.blnFileAssociationExists("SDF", program));
        // What the desktop starts names no path that needs quoting.
        const QString exec = settings.GetAssociatedProgram("SDF");
        EXPECT_FALSE(exec.contains('"') || exec.contains("\\")) << exec.toStdString();

        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start("desktop-file-validate", {desktop("Tessel.SDFDocument")});
        ASSERT_TRUE(validate.waitForFinished(5000));
        EXPECT_EQ(validate.exitCode(), 0);
        EXPECT_EQ(validate.readAll(), "");

        for (const QStringList &open : {QStringList{"xdg-open", document}, QStringList{"gio", "open", document}}) {
            SCOPED_TRACE(open.first().toStdString());
            QFile::remove(record);
            QProcess opener;
            opener.setProcessChannelMode(QProcess::MergedChannels);
            opener.start(open.first(), open.mid(1));
            ASSERT_TRUE(opener.waitForFinished(5000));
            const QByteArray said = opener.readAll();
            EXPECT_EQ(opener.exitCode(), 0) << said.toStdString();
            EXPECT_EQ(waitForFile(record), document + "\n") << said.toStdString();
        }
        // A data folder whose path needs quoting keeps no link: the user's
        // own folder of programs does, until the registration goes.
        const QString opener = exec.section(' ', 0, 0);
        if (c.dataFolder.contains(' ')) {
            EXPECT_EQ(QFileInfo(opener).absolutePath(), QDir(m_dir.filePath("home")).filePath(".local/bin"));
            settings.DeleteFileAssociation("SDF");
            EXPECT_FALSE(QFileInfo(opener).isSymLink());
            EXPECT_FALSE(QFileInfo::exists(desktop("Tessel.SDFDocument")));
        }
    }
}

// An ending the user registers is the program's, also where the system's
// file types claim it too (two of them "*.prc", and "*.txt", "*.csv"): the
// desktop's type lookup answers the program's type, gio and xdg-open start
// the program with the file, the desktop's programs for text are still
// offered for it, and a text file of another ending keeps its type. On a
// desktop whose type lookup asks gio (GNOME and the like) xdg-mime and
// xdg-open do as gio does; on one that asks xdg-mime's own lookup the
// system's types keep the endings they claim (that lookup reads the
// system's folders last-first and lets the first claim stand, whatever the
// weight), so there only the endings the system leaves alone are checked.
TEST_F(AssociationTest, RegisteredEndingsAreTheProgramsWhereTheSystemClaimsThemToo)
{
    for (const char *tool : {"xdg-open", "xdg-mime", "gio", "update-mime-database", "mimetype"})
        ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " is not installed";
    // The system's database of file types as the desktop has it, and
    // nothing else of the system's: no openers.
    const QString systemTypes = QStringLiteral("/usr/share/mime");
    const QByteArray globs = readTestFile(systemTypes + "/globs2");
    ASSERT_GE(globs.count(":*.prc\n"), 1) << "the system's database of file types is not there";
    ASSERT_TRUE(globs.contains("text/plain:*.txt\n"));
    ASSERT_TRUE(globs.contains("text/csv:*.csv\n"));
    ScopedEnvironment env;
    const QDir sandbox(m_dir.path());
    sandbox.mkpath("system");
    ASSERT_TRUE(QFile::link(systemTypes, sandbox.filePath("system/mime")));
    isolateDesktop(env, sandbox, sandbox.filePath("system"));
    m_reg->setCommandRunner(nullptr);

    const QString program = m_dir.filePath("stand in/Tessel");
    const QString record = m_dir.filePath("arguments.txt");
    writeStandIn(program, record);
    ZRDRegistryLocation location;
    location.settingsFile = m_dir.filePath("settings.ini");
    location.programFolder = QFileInfo(program).absolutePath();
    location.dataFolder = m_dir.filePath("data");
    location.programFile = program;
    ZRDRegistry settings(location);
    settings.secrets().setKeyringEnabled(false);
    // A program for plain text, as the desktop may have one.
    sandbox.mkpath("xdgdata/applications");
    ASSERT_TRUE(writeTestFile(m_dir.filePath("xdgdata/applications/editor.desktop"),
                              "[Desktop Entry]\nType=Application\nName=Editor\nExec=false %f\n"
                              "MimeType=text/plain;\n"));

    // The type a lookup answers: its output's last word.
    const auto typeOf = [](const QStringList &lookup) {
        return runTool(lookup).output.section(' ', -1).toStdString();
    };
    sandbox.mkpath("files");
    for (const char *ending : {"SDF", "KDF", "PRC", "TXT", "CSV"}) {
        const QString e = QString::fromLatin1(ending);
        SCOPED_TRACE(ending);
        const QString type = "application/x-tessel-" + e.toLower() + "document";
        ASSERT_TRUE(settings.CreateFileAssociation(e, "Tessel." + e + "Document", program, "A file"));
        EXPECT_TRUE(settings.blnFileAssociationExists(e, program));
        const QString document = sandbox.filePath("files/Quotes." + e.toLower());
        ASSERT_TRUE(writeTestFile(document, "IBM,84.25,12/31/2004\nMSFT,26.72,12/31/2004\n"));

        EXPECT_EQ(typeOf({"gio", "info", "-a", "standard::content-type", document}), type.toStdString());
        env.set("XDG_CURRENT_DESKTOP", "GNOME");
        EXPECT_EQ(typeOf({"xdg-mime", "query", "filetype", document}), type.toStdString());
        for (const QStringList &open : {QStringList{"gio", "open", document}, QStringList{"xdg-open", document}}) {
            SCOPED_TRACE(open.first().toStdString());
            QFile::remove(record);
            const ToolRun run = runTool(open);
            EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
            EXPECT_EQ(waitForFile(record).toStdString(), (document + "\n").toStdString()) << run.output.toStdString();
        }
        env.unset("XDG_CURRENT_DESKTOP");
        if (e == "SDF" || e == "KDF")
            EXPECT_EQ(typeOf({"xdg-mime", "query", "filetype", document}), type.toStdString());
        // The desktop's program for text is still one to open it with.
        EXPECT_TRUE(runTool({"gio", "mime", type}).output.contains("editor.desktop"));
    }
    // Nothing else changed: a text file of another ending is text.
    const QString notes = sandbox.filePath("files/notes.log");
    ASSERT_TRUE(writeTestFile(notes, "IBM,84.25,12/31/2004\n"));
    EXPECT_EQ(typeOf({"gio", "info", "-a", "standard::content-type", notes}), "text/x-log");
}

TEST_F(AssociationTest, DisplaySettingIsEmpty)
{
    EXPECT_EQ(m_reg->GetDisplaySetting(), "");
}

} // namespace
