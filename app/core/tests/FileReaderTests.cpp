// A file the program hands to the user to read (a log of an update, a
// listing), opened through the real desktop tools on a desktop of the
// test's own where the user has made the program the opener of text files
// (Preferences, File Associations): the file reaches the user's own viewer,
// or the program's own window, never a copy of the program.

#include "GuiTestApp.h"
#include "IsolatedDesktop.h"
#include "TestFiles.h"

#include "DesktopApplications.h"
#include "DesktopOpener.h"
#include "TextFileWindow.h"
#include "ZRDRegistry.h"
#include "mdlKDFMiscShell.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>

using namespace mdlKDFMisc;

namespace {

QList<TextFileWindow *> textWindows()
{
    QList<TextFileWindow *> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<TextFileWindow *>(w); window && window->isVisible())
            shown << window;
    return shown;
}

void closeTextWindows()
{
    for (TextFileWindow *window : textWindows())
        window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class FileReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(guiTestApp(), nullptr);
        ASSERT_TRUE(m_dir.isValid());
        for (const char *tool : {"xdg-open", "xdg-mime", "gio"})
            ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " is not installed";
        const QDir sandbox(m_dir.path());
        const QString systemTypes = systemFileTypesOnly(sandbox);
        ASSERT_FALSE(systemTypes.isEmpty()) << "the system's database of file types is not there";
        isolateDesktop(m_env, sandbox, systemTypes);
        m_env.set("XDG_DATA_HOME", m_dir.filePath("xdgdata"));
        m_env.set("XDG_CONFIG_HOME", m_dir.filePath("xdgconfig"));
        sandbox.mkpath("xdgconfig");
        sandbox.mkpath("files");
        // The real opener, not a stand-in.
        m_before = SetDesktopOpener(nullptr);

        // Another copy of the program, which takes a text file handed to
        // it as a price file: it only records that it was started.
        m_program = m_dir.filePath("bin dir/Tessel");
        writeStandIn(m_program, record("tessel"));
        // The user's own viewer, their default for text before the tick.
        writeStandIn(m_dir.filePath("bin/viewer"), record("viewer"));
        writeViewerEntry(m_dir.filePath("xdgdata"), "editor.desktop", m_dir.filePath("bin/viewer"));
        ASSERT_TRUE(writeTestFile(m_dir.filePath("xdgconfig/mimeapps.list"),
                                  "[Default Applications]\ntext/plain=editor.desktop;\n"));

        ZRDRegistryLocation location;
        location.settingsFile = m_dir.filePath("settings.ini");
        location.programFolder = QFileInfo(m_program).absolutePath();
        location.dataFolder = m_dir.filePath("data");
        location.programFile = m_program;
        m_settings = std::make_unique<ZRDRegistry>(location);
        m_settings->secrets().setKeyringEnabled(false);
        m_settings->setCommandRunner(nullptr);
    }

    void TearDown() override
    {
        closeTextWindows();
        SetDesktopOpener(m_before);
    }

    QString record(const QString &who) const { return m_dir.filePath("got-" + who + ".txt"); }

    // TXT ticked in the preferences: the program becomes the desktop's
    // default opener of text, ahead of the user's viewer, as the desktop's
    // own tools tell.
    void tickTxt()
    {
        ASSERT_TRUE(m_settings->CreateFileAssociation("TXT", "Tessel.TXTDocument", m_program, "Price file"));
        EXPECT_EQ(runTool({"xdg-mime", "query", "default", "text/plain"}).output.toStdString(),
                  "Tessel.TXTDocument.desktop");
        const QString gio = runTool({"gio", "mime", "text/plain"}).output;
        EXPECT_TRUE(gio.contains("Default application for “text/plain”: Tessel.TXTDocument.desktop")
                    || gio.contains("Default application for \"text/plain\": Tessel.TXTDocument.desktop"))
            << gio.toStdString();
    }

    QString file(const QString &name, const QByteArray &text)
    {
        const QString path = m_dir.filePath("files/" + name);
        EXPECT_TRUE(writeTestFile(path, text));
        return path;
    }

    // Opens the file as the program opens its logs; the messages it shows
    // are answered and returned.
    QStringList open(const QString &path)
    {
        QFile::remove(record("viewer"));
        QFile::remove(record("tessel"));
        QStringList told;
        QTimer answer;
        answer.setInterval(5);
        QObject::connect(&answer, &QTimer::timeout, [&told] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                told << box->text();
                box->accept();
            }
        });
        answer.start();
        OpenDocument(nullptr, path);
        QTest::qWait(50);
        return told;
    }

    // Opens the file as open does, and waits until the desktop's opener
    // has looked: a window of the program's shows the file, or a message
    // has been answered (returned).
    QStringList openAndWait(const QString &path)
    {
        QStringList told;
        QTimer answer;
        answer.setInterval(5);
        QObject::connect(&answer, &QTimer::timeout, [&told] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                told << box->text();
                box->accept();
            }
        });
        answer.start();
        OpenDocument(nullptr, path);
        (void)QTest::qWaitFor([&told] { return !told.isEmpty() || !textWindows().isEmpty(); }, 8000);
        QTest::qWait(50);
        return told;
    }

    QTemporaryDir m_dir;
    ScopedEnvironment m_env;
    QString m_program;
    std::unique_ptr<ZRDRegistry> m_settings;
    DesktopOpener m_before;
};

// The logs of the price and data-file updates, the update script's log (a
// type of its own, a kind of text) and a listing: each goes to the user's
// viewer, which mimeapps.list lists after the program, and none to the
// program.
TEST_F(FileReaderTest, TheProgramsTextFilesGoToTheUsersViewer)
{
    tickTxt();
    for (const char *name : {"PRICE_UP.TXT", "KDF_UPDT.TXT", "UPDATE.LOG", "Update.Log", "DOLMDE.txt"}) {
        SCOPED_TRACE(name);
        const QString path = file(name, "Update Company Prices Friday, December 18, 2026\r\n\r\nAcme - updated\r\n");
        EXPECT_EQ(ReaderOfFile(path).way, FileReader::Way::Program);
        EXPECT_EQ(open(path), QStringList());
        EXPECT_EQ(waitForFile(record("viewer")).toStdString(), (path + "\n").toStdString());
        EXPECT_FALSE(QFileInfo::exists(record("tessel"))) << "the program was handed its own file";
        EXPECT_TRUE(textWindows().isEmpty());
    }
    // Without the tick the desktop's own choice, the viewer, as before.
    m_settings->DeleteFileAssociation("TXT");
    const QString log = file("PRICE_UP.TXT", "Acme - updated\r\n");
    EXPECT_EQ(ReaderOfFile(log).way, FileReader::Way::Desktop);
    EXPECT_EQ(open(log), QStringList());
    EXPECT_EQ(waitForFile(record("viewer")).toStdString(), (log + "\n").toStdString());
}

// The entry made the first choice for text starts the program through a
// wrapper, as a user gives a program a setting (env QT_SCALE_FACTOR=1), or
// through a launcher script: it is still this program, and a log goes to
// the viewer listed after it. Entries whose wrapper runs another program
// are that program's.
TEST_F(FileReaderTest, AnEntryThatStartsTheProgramThroughAWrapperIsTheProgram)
{
    const QString bin = m_dir.filePath("bin");
    const QString viewer = bin + "/viewer";
    // Another copy of the program on a path without blanks, for the
    // shell's own quoting.
    const QString copy = bin + "/Tessel";
    writeStandIn(copy, record("tessel"));
    const auto script = [&](const QString &name, const QByteArray &text) {
        const QString path = bin + "/" + name;
        EXPECT_TRUE(writeTestFile(path, text));
        EXPECT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        return path;
    };
    const QString besideIt = script("launch-beside", "#!/bin/sh\nHERE=$(dirname \"$0\")\n"
                                                     "exec env QT_SCALE_FACTOR=1 \"$HERE/Tessel\" \"$@\"\n");
    const QString namingIt = script("launch-named", "#!/bin/sh\n# the workbench, larger\nQT_SCALE_FACTOR=2 exec '"
                                                        + m_program.toUtf8() + "' \"$@\"\n");
    const QString ofViewer = script("launch-viewer", "#!/bin/sh\nexec " + viewer.toUtf8() + " \"$@\"\n");
    // The running program under another name (a hard link beside it).
    QTemporaryDir links(QCoreApplication::applicationDirPath() + "/links-XXXXXX");
    ASSERT_TRUE(links.isValid());
    const QString hardLink = links.filePath("ts");
    ASSERT_EQ(::link(QFile::encodeName(QCoreApplication::applicationFilePath()).constData(),
                     QFile::encodeName(hardLink).constData()),
              0);

    // Names the desktop finds on the PATH: a link to the program, a link
    // to a launcher of it, a launcher, and a link to the viewer.
    m_env.set("PATH", bin + ":" + qEnvironmentVariable("PATH"));
    ASSERT_TRUE(QFile::link(copy, bin + "/tessel-link"));
    ASSERT_TRUE(QFile::link(besideIt, bin + "/tessel-launch"));
    ASSERT_TRUE(QFile::link(viewer, bin + "/viewer-link"));

    const QString log = file("PRICE_UP.TXT", "Update Company Prices\r\n");
    const struct
    {
        const char *entry;
        QString exec;
        bool program;
    } cases[] = {
        {"nice and a launcher", "nice -n 5 " + besideIt + " %f", true},
        {"nice and a link on the PATH", "nice -n 5 tessel-link %f", true},
        {"nice --adjustment and a link to a launcher", "nice --adjustment 5 tessel-launch %f", true},
        {"nohup and a launcher on the PATH", "nohup launch-named %f", true},
        {"env and a launcher", "env QT_SCALE_FACTOR=1 " + besideIt + " %f", true},
        {"nice, nohup, env and a link", "/usr/bin/nice -5 nohup env A=1 tessel-link %f", true},
        {"a link on the PATH alone", "tessel-link %f", true},
        {"nice and a link to the viewer", "nice -n 5 viewer-link %f", false},
        {"nice and a launcher of the viewer", "nice -n 5 " + ofViewer + " %f", false},
        {"env with a setting", "env QT_SCALE_FACTOR=1 \"" + m_program + "\" %f", true},
        {"env's options", "env -i -u LANG -C /tmp -- " + copy + " %f", true},
        {"env -S", "/usr/bin/env -S \"QT_SCALE_FACTOR=1 " + copy + "\" %f", true},
        {"sh -c", "sh -c 'QT_SCALE_FACTOR=1 exec " + copy + " \"$1\"' sh %f", true},
        {"bash -lc", "bash -lc \"cd /tmp; exec " + copy + " \\\\\"\\\\$1\\\\\"\" bash %f", true},
        {"nice", "nice -n 5 " + copy + " %f", true},
        {"a launcher beside it", besideIt + " %f", true},
        {"a launcher naming it", "sh " + namingIt + " %f", true},
        {"a hard link", hardLink + " %f", true},
        {"a setting names it, the viewer runs", "env EDITOR=" + copy + " " + viewer + " %f", false},
        {"sh -c runs the viewer", "sh -c '" + viewer + " \"$1\"' sh %f", false},
        {"a launcher of the viewer", ofViewer + " %f", false},
    };
    ASSERT_TRUE(writeTestFile(m_dir.filePath("xdgconfig/mimeapps.list"),
                              "[Default Applications]\ntext/plain=wrapped.desktop;editor.desktop;\n"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        ASSERT_TRUE(writeTestFile(m_dir.filePath("xdgdata/applications/wrapped.desktop"),
                                  "[Desktop Entry]\nType=Application\nName=Wrapped\nExec=" + c.exec.toUtf8()
                                      + "\nMimeType=text/plain;\n"));
        const FileReader reader = ReaderOfFile(log);
        EXPECT_EQ(reader.way, c.program ? FileReader::Way::Program : FileReader::Way::Desktop);
        if (c.program) {
            EXPECT_TRUE(reader.application.endsWith("/editor.desktop")) << reader.application.toStdString();
        }
    }

    // The whole road, through the desktop's own gio: the log goes to the
    // viewer, not to a copy of the program that would read it as a price
    // file.
    for (const QString &exec : {"env QT_SCALE_FACTOR=1 \"" + m_program + "\" %f", "nice -n 5 " + besideIt + " %f",
                                QString("nice -n 5 tessel-link %f")}) {
        SCOPED_TRACE(exec.toStdString());
        ASSERT_TRUE(writeTestFile(m_dir.filePath("xdgdata/applications/wrapped.desktop"),
                                  "[Desktop Entry]\nType=Application\nName=Wrapped\nExec=" + exec.toUtf8()
                                      + "\nMimeType=text/plain;\n"));
        EXPECT_EQ(open(log), QStringList());
        EXPECT_EQ(waitForFile(record("viewer")).toStdString(), (log + "\n").toStdString());
        EXPECT_FALSE(QFileInfo::exists(record("tessel"))) << "the program was handed its own file";
    }
}

// No viewer of the user's own: the entry mimeapps.list still names is
// gone, or it is a terminal program on a desktop with no terminal. The log
// is shown in the program's own window, read-only, under its path, with
// its text as written (the program's logs are UTF-8).
TEST_F(FileReaderTest, WithNoOtherViewerTheProgramShowsTheTextItself)
{
    tickTxt();
    const QByteArray text = "Update Company Prices\r\n\r\nSe\xC3\xB1or Caf\xC3\xA9 - updated\r\n";
    const QString log = file("PRICE_UP.TXT", text);
    const struct
    {
        const char *road;
        QByteArray entry; // the user's editor.desktop; empty: none
    } cases[] = {
        {"the viewer was removed", QByteArray()},
        {"a terminal viewer and no terminal",
         "[Desktop Entry]\nType=Application\nName=Vi\nExec=vi %f\nTerminal=true\nMimeType=text/plain;\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.road);
        const QString entry = m_dir.filePath("xdgdata/applications/editor.desktop");
        if (c.entry.isEmpty())
            QFile::remove(entry);
        else
            ASSERT_TRUE(writeTestFile(entry, c.entry));
        EXPECT_EQ(open(log), QStringList());
        EXPECT_TRUE(QTest::qWaitFor([] { return !textWindows().isEmpty(); }, 5000)) << "nothing shows the log";
        const QList<TextFileWindow *> shown = textWindows();
        ASSERT_EQ(shown.size(), 1);
        TextFileWindow *window = shown.first();
        EXPECT_TRUE(window->text()->isReadOnly());
        EXPECT_EQ(window->text()->toPlainText(), QString::fromUtf8(text).replace("\r\n", "\n"));
        EXPECT_TRUE(window->windowTitle().startsWith("PRICE_UP.TXT - ")) << window->windowTitle().toStdString();
        const QLabel *where = window->findChild<QLabel *>("lblFile");
        ASSERT_TRUE(where);
        EXPECT_EQ(where->text(), log);
        EXPECT_FALSE(QFileInfo::exists(record("tessel"))) << "the program was handed its own file";
        closeTextWindows();
    }
}

// The user's only program for text is a terminal program (as vi is), and
// the desktop has no terminal to start it in; the program is not the
// desktop's opener of text (TXT not ticked). The desktop's opener fails:
// each log still reaches the user, in the program's own window, with what
// the desktop said beside it, and no message comes over it. A document
// that is no text (the manual, with no PDF viewer) is told as before.
TEST_F(FileReaderTest, ALogTheDesktopCannotOpenIsShownInTheProgramsOwnWindow)
{
    if (QFile tty(QStringLiteral("/dev/tty")); tty.open(QIODevice::ReadWrite))
        GTEST_SKIP() << "this run has a terminal, in which the desktop starts a terminal program";
    if (!QStandardPaths::findExecutable("x-terminal-emulator").isEmpty())
        GTEST_SKIP() << "this computer has a terminal for the desktop's terminal programs";
    ASSERT_TRUE(writeTestFile(m_dir.filePath("xdgdata/applications/editor.desktop"),
                              "[Desktop Entry]\nType=Application\nName=Vi\nExec=" + m_dir.filePath("bin/viewer").toUtf8()
                                  + " %f\nTerminal=true\nMimeType=text/plain;text/x-log;\n"));
    const QByteArray text = "Update Company Prices\r\n\r\nSe\xC3\xB1or Caf\xC3\xA9 - updated\r\n";
    for (const char *name : {"PRICE_UP.TXT", "KDF_UPDT.TXT", "UPDATE.LOG"}) {
        SCOPED_TRACE(name);
        const QString log = file(name, text);
        EXPECT_EQ(ReaderOfFile(log).way, FileReader::Way::Desktop);
        EXPECT_EQ(openAndWait(log), QStringList());
        const QList<TextFileWindow *> shown = textWindows();
        ASSERT_EQ(shown.size(), 1) << "nothing shows the log";
        TextFileWindow *window = shown.first();
        EXPECT_EQ(window->text()->toPlainText(), QString::fromUtf8(text).replace("\r\n", "\n"));
        EXPECT_EQ(window->findChild<QLabel *>("lblFile")->text(), log);
        const QLabel *note = window->findChild<QLabel *>("lblNote");
        ASSERT_TRUE(note);
        EXPECT_TRUE(note->isVisible());
        EXPECT_TRUE(note->text().contains("The desktop said: ") && note->text().contains("x-terminal-emulator"))
            << note->text().toStdString();
        EXPECT_FALSE(QFileInfo::exists(record("viewer")));
        EXPECT_FALSE(QFileInfo::exists(record("tessel"))) << "the program was handed its own file";
        closeTextWindows();
    }
    const QString manual = file("Manual.pdf", "%PDF-1.4\n%%EOF\n");
    const QStringList told = openAndWait(manual);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().startsWith("No association exists for the document")) << told.first().toStdString();
    EXPECT_TRUE(told.first().contains("No program on this computer opens PDF files.")) << told.first().toStdString();
    EXPECT_TRUE(textWindows().isEmpty());
}

// Asked again for the same file, the window there shows it anew.
TEST_F(FileReaderTest, TheOwnWindowOfAFileIsShownAgainWithItsNewText)
{
    tickTxt();
    QFile::remove(m_dir.filePath("xdgdata/applications/editor.desktop"));
    const QString log = file("PRICE_UP.TXT", "first run\r\n");
    open(log);
    ASSERT_EQ(textWindows().size(), 1);
    file("PRICE_UP.TXT", "second run\r\n");
    open(log);
    ASSERT_EQ(textWindows().size(), 1);
    EXPECT_EQ(textWindows().first()->text()->toPlainText(), "second run\n");
}

TEST(TextFileWindow, ReadsUtf8TheMarkedEncodingsAndWindows1252)
{
    const struct
    {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"Se\xC3\xB1or Caf\xC3\xA9", QStringLiteral("Señor Café")},
        {"\xEF\xBB\xBF\xC3\x84pfel", QStringLiteral("Äpfel")},
        {"Se\xF1or Caf\xE9 \x80", QStringLiteral("Señor Café €")},
        {QByteArray("\xFF\xFE" "A\0\xE9\0", 6), QStringLiteral("Aé")},
        {QByteArray("\xFE\xFF" "\0A\0\xE9", 6), QStringLiteral("Aé")},
        {"", QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(TextFileWindow::decode(c.bytes), c.text);
    }
}

// What an entry runs is found by reading, never by running, and the
// reading ends: a launcher that starts itself, two that start each other,
// and a file too large for a launcher are given up without the program.
TEST(DesktopApplications, WrappersAreFollowedABoundedWay)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto script = [&](const QString &name, const QByteArray &text) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(writeTestFile(path, text));
        EXPECT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        return path;
    };
    const QString self = script("self", "#!/bin/sh\nexec nice -n 1 \"" + dir.filePath("self").toUtf8() + "\" \"$@\"\n");
    const QString ping = dir.filePath("ping");
    const QString pong = script("pong", "#!/bin/sh\nnohup " + ping.toUtf8() + " \"$@\"\n");
    script("ping", "#!/bin/sh\nnice " + pong.toUtf8() + " \"$@\"\n");
    const QString large = script("large", "#!/bin/sh\nexec /opt/t/Tessel \"$@\"\n" + QByteArray(100 * 1024, '#'));
    const QString small = script("small", "#!/bin/sh\nexec /opt/t/Tessel \"$@\"\n");

    int asked = 0;
    const DesktopApplications::ProgramTest isTessel = [&asked](const QString &program) {
        ++asked;
        return QFileInfo(program).fileName() == QLatin1String("Tessel");
    };
    const auto runsTessel = [&](const QString &exec) {
        return DesktopApplications::runsProgram(DesktopApplications::execArguments(exec), isTessel);
    };
    EXPECT_FALSE(runsTessel("nice -n 5 " + self + " %f"));
    EXPECT_FALSE(runsTessel("nice -n 5 " + ping + " %f"));
    EXPECT_FALSE(runsTessel("nice -n 5 " + large + " %f"));
    EXPECT_LT(asked, 64) << "the walk went on and on";
    EXPECT_TRUE(runsTessel("nice -n 5 " + small + " %f"));
    // ionice -p names running processes: nothing is started.
    EXPECT_FALSE(runsTessel("ionice -c 3 -p 42 /opt/t/Tessel"));
    EXPECT_TRUE(runsTessel("timeout -s INT 1h stdbuf -o L /opt/t/Tessel %f"));
}
