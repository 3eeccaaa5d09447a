#include "ZRDRegistry.h"

#include "EarlierFileTypes.h"
#include "IsolatedDesktop.h"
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

    // Made the default opener in the user's list of openers; the desktop's
    // caches are renewed with argument lists, never a shell line.
    EXPECT_EQ(readTestFile(m_dir.filePath("xdgconfig/mimeapps.list")),
              "[Default Applications]\n"
              "application/x-tessel-sdfdocument=Tessel.SDFDocument.desktop;\n"
              "\n"
              "[Added Associations]\n"
              "application/x-tessel-sdfdocument=Tessel.SDFDocument.desktop;\n");
    ASSERT_FALSE(m_calls.empty());
    EXPECT_EQ(m_calls.back().program, "update-desktop-database");
    EXPECT_EQ(m_calls.back().arguments, QStringList({m_dir.filePath("xdgdata/applications")}));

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

// An ending the system types as text keeps the system's type: the
// program becomes the first default opener of that type, before the
// user's own, and taking the tick back gives the user's list of openers
// back byte for byte, whatever it held.
TEST_F(AssociationTest, TextEndingsMakeTheProgramTheOpenerOfTheSystemsTypeAndGiveTheListBack)
{
    const QString list = m_dir.filePath("xdgconfig/mimeapps.list");
    const struct
    {
        const char *ending;
        QByteArray before; // the user's mimeapps.list; "" for none
        QByteArray ticked; // the list with the program's openers
    } cases[] = {
        {"TXT", "",
         "[Default Applications]\ntext/plain=Tessel.TXTDocument.desktop;\n\n"
         "[Added Associations]\ntext/plain=Tessel.TXTDocument.desktop;\n"},
        // The user's own default stays in the list, after the program.
        {"TXT",
         "# my choices\n[Default Applications]\ntext/plain = editor.desktop;viewer.desktop\nimage/png=viewer.desktop;\n"
         "\n[Removed Associations]\ntext/plain=old.desktop;\n",
         "# my choices\n[Default Applications]\ntext/plain = Tessel.TXTDocument.desktop;editor.desktop;viewer.desktop\n"
         "image/png=viewer.desktop;\n\n[Removed Associations]\ntext/plain=old.desktop;\n\n"
         "[Added Associations]\ntext/plain=Tessel.TXTDocument.desktop;\n"},
        // A file without a last line end; the program's entry is added
        // after the section's last line, before its blank ones.
        {"CSV", "[Added Associations]\ntext/csv=editor.desktop;\n\n[Default Applications]\nimage/png=viewer.desktop;",
         "[Added Associations]\ntext/csv=Tessel.CSVDocument.desktop;editor.desktop;\n\n"
         "[Default Applications]\nimage/png=viewer.desktop;\ntext/csv=Tessel.CSVDocument.desktop;"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.ending) + " over " + c.before.toStdString());
        const QString e = QString::fromLatin1(c.ending);
        QFile::remove(list);
        if (!c.before.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(m_dir.filePath("xdgconfig")));
            ASSERT_TRUE(writeTestFile(list, c.before));
        }
        ASSERT_TRUE(m_reg->CreateFileAssociation(e, "Tessel." + e + "Document", m_program, "Prices"));
        EXPECT_EQ(readTestFile(list), c.ticked);
        EXPECT_TRUE(m_reg->blnFileAssociationExists(e, m_program));
        // No type of the program's own for it.
        EXPECT_FALSE(QFileInfo::exists(package("Tessel." + e + "Document")));
        IniFile entry;
        entry.setText(QString::fromUtf8(readTestFile(desktop("Tessel." + e + "Document"))));
        EXPECT_EQ(entry.value("Desktop Entry", "MimeType", ""), e == "TXT" ? "text/plain;" : "text/csv;");
        // A second tick changes nothing.
        ASSERT_TRUE(m_reg->CreateFileAssociation(e, "Tessel." + e + "Document", m_program, "Prices"));
        EXPECT_EQ(readTestFile(list), c.ticked);

        m_reg->DeleteFileAssociation(e);
        EXPECT_EQ(m_reg->FileAssociationProblem(), "");
        EXPECT_EQ(QFileInfo::exists(list), !c.before.isEmpty());
        EXPECT_EQ(readTestFile(list), c.before);
        EXPECT_FALSE(m_reg->blnFileAssociationExists(e, m_program));
        EXPECT_FALSE(QFileInfo::exists(desktop("Tessel." + e + "Document")));
    }
}

// The user's list of openers that cannot be written: the tick fails with
// the cause and leaves no opener behind, and a registration that cannot
// be taken out of the list stays whole.
TEST_F(AssociationTest, AListOfOpenersThatCannotBeWrittenIsTold)
{
    // A file where the folder of the list should be.
    const QString config = m_dir.filePath("xdgconfig");
    ASSERT_TRUE(writeTestFile(config, ""));
    EXPECT_FALSE(m_reg->CreateFileAssociation("TXT", "Tessel.TXTDocument", m_program, ""));
    EXPECT_EQ(m_reg->FileAssociationProblem(), config + ": the folder cannot be made");
    EXPECT_FALSE(QFileInfo::exists(desktop("Tessel.TXTDocument")));
    EXPECT_FALSE(m_reg->blnFileAssociationExists("TXT", m_program));
    ASSERT_TRUE(QFile::remove(config));

    ASSERT_TRUE(m_reg->CreateFileAssociation("TXT", "Tessel.TXTDocument", m_program, ""));
    EXPECT_EQ(m_reg->FileAssociationProblem(), "");
    ASSERT_TRUE(QFile::setPermissions(config, QFile::ReadOwner | QFile::ExeOwner));
    if (!QFileInfo(config).isWritable()) {
        m_reg->DeleteFileAssociation("TXT");
        EXPECT_TRUE(m_reg->FileAssociationProblem().startsWith(config + "/mimeapps.list: it cannot be written ("))
            << m_reg->FileAssociationProblem().toStdString();
        EXPECT_TRUE(m_reg->blnFileAssociationExists("TXT", m_program));
    }
    ASSERT_TRUE(QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// An earlier version registered TXT with a type of its own, which every
// .txt file of the user took, and PRC with its glob above the system's.
// The renewal makes both again in today's form; other registrations and a
// second renewal change nothing.
TEST_F(AssociationTest, RenewalGivesTextFilesTheirTypeBack)
{
    for (const char *ending : {"TXT", "PRC"})
        ASSERT_TRUE(writeEarlierFileTypeRegistration(m_dir.filePath("xdgdata"), ending, m_program));
    const QByteArray before = "[Default Applications]\ntext/plain=editor.desktop;\n"
                              "application/x-tessel-txtdocument=Tessel.TXTDocument.desktop;\n"
                              "application/x-tessel-prcdocument=Tessel.PRCDocument.desktop;\n";
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("xdgconfig")));
    ASSERT_TRUE(writeTestFile(m_dir.filePath("xdgconfig/mimeapps.list"), before));
    ASSERT_TRUE(m_reg->blnFileAssociationExists("TXT", m_program));
    ASSERT_TRUE(m_reg->CreateFileAssociation("SDF", "Tessel.SDFDocument", m_program, "Study"));
    const QByteArray study = readTestFile(package("Tessel.SDFDocument"));

    EXPECT_EQ(m_reg->RenewFileAssociations(), 2);
    EXPECT_FALSE(QFileInfo::exists(package("Tessel.TXTDocument")));
    EXPECT_TRUE(m_reg->blnFileAssociationExists("TXT", m_program));
    EXPECT_TRUE(m_reg->blnFileAssociationExists("PRC", m_program));
    const QString prc = QString::fromUtf8(readTestFile(package("Tessel.PRCDocument")));
    EXPECT_TRUE(prc.contains("weight=\"40\"")) << prc.toStdString();
    EXPECT_TRUE(prc.contains("<comment>Price file</comment>")) << prc.toStdString();
    EXPECT_EQ(readTestFile(m_dir.filePath("xdgconfig/mimeapps.list")),
              "[Default Applications]\ntext/plain=Tessel.TXTDocument.desktop;editor.desktop;\n"
              "application/x-tessel-sdfdocument=Tessel.SDFDocument.desktop;\n"
              "application/x-tessel-prcdocument=Tessel.PRCDocument.desktop;\n\n"
              "[Added Associations]\napplication/x-tessel-sdfdocument=Tessel.SDFDocument.desktop;\n"
              "text/plain=Tessel.TXTDocument.desktop;\n"
              "application/x-tessel-prcdocument=Tessel.PRCDocument.desktop;\n");
    EXPECT_EQ(readTestFile(package("Tessel.SDFDocument")), study);
    EXPECT_EQ(m_reg->RenewFileAssociations(), 0);
}

// A description left blank is never written: the file kind's own is. A
// type registered with an empty one (as the preferences registered every
// type before they gave descriptions) is registered again at the start with
// its own.
TEST_F(AssociationTest, ATypeWithoutADescriptionIsGivenItsOwn)
{
    ASSERT_TRUE(m_reg->CreateFileAssociation("PRC", "Tessel.PRCDocument", m_program, " "));
    const QString prc = QString::fromUtf8(readTestFile(package("Tessel.PRCDocument")));
    EXPECT_TRUE(prc.contains("<comment>Price Update File</comment>")) << prc.toStdString();

    ASSERT_TRUE(m_reg->CreateFileAssociation("SDF", "Tessel.SDFDocument", m_program, "Study"));
    const QString earlier =
        QString::fromUtf8(readTestFile(package("Tessel.SDFDocument"))).replace("<comment>Study</comment>", "<comment></comment>");
    ASSERT_TRUE(earlier.contains("<comment></comment>")) << earlier.toStdString();
    ASSERT_TRUE(writeTestFile(package("Tessel.SDFDocument"), earlier.toUtf8()));

    EXPECT_EQ(m_reg->RenewFileAssociations(), 1);
    const QString sdf = QString::fromUtf8(readTestFile(package("Tessel.SDFDocument")));
    EXPECT_TRUE(sdf.contains("<comment>TARN Tessel File</comment>")) << sdf.toStdString();
    EXPECT_TRUE(m_reg->blnFileAssociationExists("SDF", m_program));
    EXPECT_EQ(readTestFile(package("Tessel.PRCDocument")), prc.toUtf8());
    EXPECT_EQ(m_reg->RenewFileAssociations(), 0);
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

// The registration as the desktop's own tools see it, against the
// system's database of file types. TXT and CSV keep the system's types
// (a shopping list "note.txt" stays text/plain) and open with the program
// as the user's default opener of those types; SDF and KDF, which the
// system does not know, take the program's type; PRC takes it only for
// the files that are text, so the system's Palm files and e-books of that
// ending keep their types. gio, and xdg-mime and xdg-open on a desktop
// that asks gio, see all of it; xdg-mime's own lookup, where no desktop
// environment runs, lets the system's claim of ".prc" stand, so PRC is
// not asked of it. Taking the ticks back gives the user's default opener
// back.
TEST_F(AssociationTest, RegisteredEndingsOpenWithTheProgramAndEveryFileKeepsItsType)
{
    for (const char *tool : {"xdg-open", "xdg-mime", "gio", "update-mime-database", "update-desktop-database",
                             "mimetype"})
        ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " is not installed";
    // The system's database of file types as the desktop has it, and
    // nothing else of the system's: no openers.
    const QString systemTypes = QStringLiteral("/usr/share/mime");
    const QByteArray globs = readTestFile(systemTypes + "/globs2");
    ASSERT_TRUE(globs.contains(":application/x-mobipocket-ebook:*.prc\n"))
        << "the system's database of file types is not there";
    ASSERT_TRUE(globs.contains(":text/plain:*.txt\n"));
    ASSERT_TRUE(globs.contains(":text/csv:*.csv\n"));
    ASSERT_FALSE(globs.contains(":*.sdf\n") || globs.contains(":*.kdf\n"));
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
    // The user's text editor, the default opener of text.
    sandbox.mkpath("xdgdata/applications");
    ASSERT_TRUE(writeTestFile(m_dir.filePath("xdgdata/applications/editor.desktop"),
                              "[Desktop Entry]\nType=Application\nName=Editor\nExec=false %f\n"
                              "MimeType=text/plain;text/csv;\n"));
    const QString list = m_dir.filePath("xdgconfig/mimeapps.list");
    const QByteArray before = "[Default Applications]\ntext/plain=editor.desktop;\ntext/csv=editor.desktop;\n";
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("xdgconfig")));
    ASSERT_TRUE(writeTestFile(list, before));

    sandbox.mkpath("files");
    const auto file = [&](const QString &name, const QByteArray &bytes) {
        const QString path = sandbox.filePath("files/" + name);
        EXPECT_TRUE(writeTestFile(path, bytes));
        return path;
    };
    const QString note = file("note.txt", "milk\neggs\nbread\n");
    // A Mobipocket e-book and a Palm database: their kind is at byte 60.
    QByteArray ebook(78, '\0'), palm(78, '\0');
    ebook.replace(60, 8, "BOOKMOBI");
    palm.replace(60, 8, "DATApalm");
    for (int i = 0; i < 256; ++i) {
        ebook.append(char(i));
        palm.append(char(i));
    }
    const QString book = file("book.prc", ebook);
    const QString database = file("records.prc", palm);
    const auto giosType = [](const QString &path) {
        return runTool({"gio", "info", "-a", "standard::content-type", path}).output.section(' ', -1).toStdString();
    };
    const auto lookup = [&env](bool gnome, const QStringList &command) {
        if (gnome)
            env.set("XDG_CURRENT_DESKTOP", "GNOME");
        else
            env.unset("XDG_CURRENT_DESKTOP");
        const ToolRun run = runTool(command);
        env.unset("XDG_CURRENT_DESKTOP");
        return run;
    };
    const std::string bookType = giosType(book), databaseType = giosType(database);
    ASSERT_EQ(bookType, "application/x-mobipocket-ebook");

    const struct
    {
        const char *ending;
        const char *type; // the files' type once the ending is the program's
    } cases[] = {
        {"TXT", "text/plain"},
        {"CSV", "text/csv"},
        {"SDF", "application/x-tessel-sdfdocument"},
        {"KDF", "application/x-tessel-kdfdocument"},
        {"PRC", "application/x-tessel-prcdocument"},
    };
    for (const auto &c : cases) {
        const QString e = QString::fromLatin1(c.ending);
        SCOPED_TRACE(c.ending);
        const bool systemsOwn = e == "TXT" || e == "CSV";
        ASSERT_TRUE(settings.CreateFileAssociation(e, "Tessel." + e + "Document", program, "A file"));
        EXPECT_TRUE(settings.blnFileAssociationExists(e, program));
        const QString document = file("Quotes." + e.toLower(), "IBM,84.25,12/31/2004\nMSFT,26.72,12/31/2004\n");

        EXPECT_EQ(giosType(document), c.type);
        for (const bool gnome : {true, false}) {
            SCOPED_TRACE(gnome ? "GNOME" : "no desktop environment");
            if (e != "PRC") {
                EXPECT_EQ(lookup(gnome, {"xdg-mime", "query", "filetype", document}).output.toStdString(), c.type);
            }
            if (systemsOwn) {
                EXPECT_EQ(lookup(gnome, {"xdg-mime", "query", "default", c.type}).output.section(' ', -1).toStdString(),
                          "Tessel." + e.toStdString() + "Document.desktop");
            }
            std::vector<QStringList> opens;
            if (e != "PRC" || gnome)
                opens.push_back({"xdg-open", document});
            if (gnome)
                opens.push_back({"gio", "open", document});
            for (const QStringList &open : opens) {
                SCOPED_TRACE(open.first().toStdString());
                QFile::remove(record);
                const ToolRun run = lookup(gnome, open);
                EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
                EXPECT_EQ(waitForFile(record).toStdString(), (document + "\n").toStdString())
                    << run.output.toStdString();
            }
        }
        // The user's editor is still one to open the files with.
        EXPECT_TRUE(runTool({"gio", "mime", c.type}).output.contains("editor.desktop"));
    }
    // Every file of the user keeps its type: the note, and the e-book and
    // the Palm database of the ending the program shares with the system.
    EXPECT_EQ(giosType(note), "text/plain");
    EXPECT_EQ(lookup(false, {"xdg-mime", "query", "filetype", note}).output.toStdString(), "text/plain");
    EXPECT_EQ(giosType(book), bookType);
    EXPECT_EQ(giosType(database), databaseType);
    // The note opens with the program, as the tick asked.
    QFile::remove(record);
    EXPECT_EQ(lookup(false, {"xdg-open", note}).exitCode, 0);
    EXPECT_EQ(waitForFile(record).toStdString(), (note + "\n").toStdString());

    for (const auto &c : cases)
        settings.DeleteFileAssociation(QString::fromLatin1(c.ending));
    EXPECT_EQ(readTestFile(list), before);
    for (const bool gnome : {true, false}) {
        EXPECT_EQ(lookup(gnome, {"xdg-mime", "query", "default", "text/plain"}).output.section(' ', -1).toStdString(),
                  "editor.desktop");
    }
    EXPECT_EQ(giosType(sandbox.filePath("files/Quotes.prc")), bookType);
}

TEST_F(AssociationTest, DisplaySettingIsEmpty)
{
    EXPECT_EQ(m_reg->GetDisplaySetting(), "");
}

} // namespace
