#pragma once

// The road of a new user who follows the README on a desktop that has a
// text viewer of their own (HelpRoadsWalkTests.cpp): Options > Preferences
// > File Associations, TXT ticked, makes the program the desktop's default
// for text files, ahead of the viewer; then a price update and a data-file
// update, each answered Yes to "Would you like to review the details?".
// Each log reaches the user's viewer, which the desktop lists after the
// program, through the desktop's own tools (gio), never a second copy of
// the program, which would take its own log for a price file. With the
// viewer gone, the program shows the log in a window of its own, in front
// of the price window.
//
// The desktop is the walk's own (its XDG folders, the system's file types
// only); the program file the preferences register is a stand-in copy of
// the program that records what it is handed, as the viewer does.

#include "ProgramWalk.h"

#include "IsolatedDesktop.h"
#include "TestFiles.h"

#include "DesktopOpener.h"
#include "TextFileWindow.h"
#include "UpdateGridWindow.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QMessageBox>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>

#include <cstdio>

namespace programWalk {

namespace reviewRoad {

// The check box of an entry of the preferences' file-type lists, as a user
// ticks it: the entry made current with a click, then Space.
inline void tick(ProgramWalk &walk, QWidget *preferences, const QString &extension)
{
    auto *tabs = preferences->findChild<QTabWidget *>();
    ASSERT_TRUE(tabs) << walk.step();
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QLatin1String("File Associations"))
            tabs->setCurrentIndex(i);
    ProgramWalk::settle();
    for (QListWidget *list : preferences->findChildren<QListWidget *>()) {
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem *item = list->item(row);
            if (!item->text().startsWith(extension + QStringLiteral(" - ")))
                continue;
            const QRect box = list->visualItemRect(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
            if (item->checkState() != Qt::Checked)
                QTest::keyClick(list, Qt::Key_Space);
            EXPECT_EQ(item->checkState(), Qt::Checked) << walk.step() << ": " << extension.toStdString();
            return;
        }
    }
    ADD_FAILURE() << walk.step() << ": the preferences list no " << extension.toStdString() << " files";
}

// Ticks the row of the company in an update window's grid, as a click in
// its tick box does.
inline void tickCompany(ProgramWalk &walk, UpdateGridWindow &window, const QString &company)
{
    UpdateGridModel &model = window.gridModel();
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.text(row, 1) == company) {
            model.setData(model.index(row, 0), Qt::Checked, Qt::CheckStateRole);
            window.AdjustForm();
            return;
        }
    }
    ADD_FAILURE() << walk.step() << ": no row of " << company.toStdString();
}

} // namespace reviewRoad

inline void walkReviewTheDetailsWithTxtRegistered(ProgramWalk &walk)
{
    for (const char *tool : {"gio", "xdg-mime"})
        ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " is not installed";
    const QDir sandbox(walk.file(QStringLiteral("desktop")));
    ASSERT_TRUE(QDir().mkpath(sandbox.path()));
    const QString systemTypes = systemFileTypesOnly(sandbox);
    ASSERT_FALSE(systemTypes.isEmpty()) << "the system's database of file types is not there";
    const QByteArray display = qgetenv("DISPLAY");
    ScopedEnvironment env;
    isolateDesktop(env, sandbox, systemTypes);
    // The programs the desktop starts come up on the walk's screen.
    if (!display.isEmpty())
        env.set("DISPLAY", QString::fromLocal8Bit(display));
    const QString dataHome = sandbox.filePath(QStringLiteral("data"));
    env.set("XDG_DATA_HOME", dataHome);
    env.set("XDG_CONFIG_HOME", sandbox.filePath(QStringLiteral("config")));
    ASSERT_TRUE(sandbox.mkpath(QStringLiteral("config")));
    // The desktop's real opener, as a user has it, for this road.
    struct RealOpener {
        mdlKDFMisc::DesktopOpener walks = mdlKDFMisc::SetDesktopOpener(nullptr);
        ~RealOpener() { mdlKDFMisc::SetDesktopOpener(walks); }
    } realOpener;

    // The user's text viewer, their default for text.
    const QString viewerGot = sandbox.filePath(QStringLiteral("viewer-got.txt"));
    writeStandIn(sandbox.filePath(QStringLiteral("bin/viewer")), viewerGot);
    writeViewerEntry(dataHome, QStringLiteral("viewer.desktop"), sandbox.filePath(QStringLiteral("bin/viewer")));
    ASSERT_TRUE(writeTestFile(sandbox.filePath(QStringLiteral("config/mimeapps.list")),
                              "[Default Applications]\ntext/plain=viewer.desktop;\n"));
    // The program file the preferences register (the walk's settings name
    // it): a copy of the program, which records what it is handed.
    const QString programGot = sandbox.filePath(QStringLiteral("program-got.txt"));
    writeStandIn(walk.location().programFile, programGot);

    // Before the tick, the user's only program for text is a terminal
    // program (as vi is), and the desktop has no terminal to start it in:
    // the desktop's opener fails, and the log still reaches the user, in
    // the program's own window in front of the price window, with what the
    // desktop said beside it and no message over it.
    walk.setStep("review the details with a terminal viewer and no terminal, TXT not ticked");
    if (QFile tty(QStringLiteral("/dev/tty")); tty.open(QIODevice::ReadWrite)
        || !QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator")).isEmpty()) {
        std::printf("%s: passed over, this run has a terminal\n", walk.step().c_str());
    } else {
        ASSERT_TRUE(writeTestFile(dataHome + QStringLiteral("/applications/viewer.desktop"),
                                  "[Desktop Entry]\nType=Application\nName=Vi\nExec="
                                      + sandbox.filePath(QStringLiteral("bin/viewer")).toUtf8()
                                      + " %f\nTerminal=true\nMimeType=text/plain;\n"));
        QPointer<TextFileWindow> shown;
        walk.clearSeen();
        walk.clearActions();
        walk.answerMessage = [](const QString &text) {
            return text.startsWith(QStringLiteral("No association exists")) ? QMessageBox::NoButton
                                                                             : QMessageBox::Yes;
        };
        walk.on(QStringLiteral("frmPriceUpdate"), [&walk, &shown](QWidget *w) {
            reviewRoad::tickCompany(walk, *static_cast<UpdateGridWindow *>(w), QStringLiteral("Birch Foods"));
            walk.click(w, QStringLiteral("Start Update"));
            (void)QTest::qWaitFor(
                [&shown] {
                    for (QWidget *top : QApplication::topLevelWidgets())
                        if (auto *text = qobject_cast<TextFileWindow *>(top); text && text->isVisible())
                            shown = text;
                    return !shown.isNull();
                },
                8000);
            ASSERT_TRUE(shown) << walk.step() << ": nothing shows the log";
            if (onRealDesktop()) {
                EXPECT_TRUE(opensAboveModal(shown, w)) << walk.step();
                EXPECT_TRUE(inSightAbove(shown, {w, &walk.window()})) << walk.step();
            }
            walk.screenshot(&walk.window(), QStringLiteral("the-log-the-desktop-could-not-open"));
            walk.click(w, QStringLiteral("Exit"));
        });
        walk.pick("mnuFileUpdatePrice");
        ASSERT_TRUE(shown) << walk.step();
        EXPECT_EQ(shown->path(), walk.ctx().registry().PriceUpdateLogFile()) << walk.step();
        EXPECT_TRUE(shown->text()->toPlainText().contains(QStringLiteral("Birch Foods - updated")))
            << walk.step() << ": " << shown->text()->toPlainText().toStdString();
        EXPECT_TRUE(shown->note().contains(QStringLiteral("The desktop said: "))
                    && shown->note().contains(QStringLiteral("x-terminal-emulator")))
            << walk.step() << ": " << shown->note().toStdString();
        EXPECT_FALSE(QFileInfo::exists(viewerGot)) << walk.step();
        EXPECT_FALSE(QFileInfo::exists(programGot)) << walk.step() << ": the program was handed its own log";
        shown->close();
        writeViewerEntry(dataHome, QStringLiteral("viewer.desktop"), sandbox.filePath(QStringLiteral("bin/viewer")));
    }

    walk.setStep("review the details: Options > Preferences, TXT ticked");
    walk.clearSeen();
    walk.clearActions();
    walk.answerMessage = {};
    walk.on(QStringLiteral("frmOptions"), [&walk](QWidget *w) {
        reviewRoad::tick(walk, w, QStringLiteral("TXT"));
        walk.click(w, QStringLiteral("OK"));
    });
    walk.pick("mnuOptionsPreferences");
    EXPECT_EQ(walk.seen(), QStringList{QStringLiteral("frmOptions")});
    EXPECT_EQ(runTool({QStringLiteral("xdg-mime"), QStringLiteral("query"), QStringLiteral("default"),
                       QStringLiteral("text/plain")})
                  .output.toStdString(),
              "Tessel.TXTDocument.desktop")
        << walk.step() << ": the program is not the desktop's default for text";

    // Yes to the review, and to going on with a company open.
    QStringList asked;
    walk.answerMessage = [&walk, &asked](const QString &text) {
        asked << text;
        walk.screenshot(&walk.window(), QStringLiteral("review-the-details"));
        return QMessageBox::Yes;
    };
    const auto expectTheViewerGot = [&](const QString &log) {
        EXPECT_EQ(waitForFile(viewerGot).toStdString(), (log + QStringLiteral("\n")).toStdString())
            << walk.step() << ": the log did not reach the user's viewer";
        EXPECT_FALSE(QFileInfo::exists(programGot))
            << walk.step() << ": the program was handed its own log: " << readTestFile(programGot).toStdString();
        QFile::remove(viewerGot);
        QFile::remove(programGot);
    };

    walk.setStep("review the details: File > Update > From Price files, Start Update, Yes");
    walk.clearSeen();
    walk.on(QStringLiteral("frmPriceUpdate"), [&walk](QWidget *w) {
        reviewRoad::tickCompany(walk, *static_cast<UpdateGridWindow *>(w), QStringLiteral("Birch Foods"));
        walk.click(w, QStringLiteral("Start Update"));
        walk.click(w, QStringLiteral("Exit"));
    });
    walk.pick("mnuFileUpdatePrice");
    EXPECT_EQ(walk.seen(), (QStringList{QStringLiteral("frmPriceUpdate"), QStringLiteral("QMessageBox")}));
    EXPECT_TRUE(asked.value(0).startsWith(QStringLiteral("Update complete!")) && asked.value(0).endsWith(
                    QStringLiteral("Would you like to review the details?")))
        << walk.step() << ": " << asked.join(QLatin1Char('|')).toStdString();
    expectTheViewerGot(walk.ctx().registry().PriceUpdateLogFile());

    walk.setStep("review the details: File > Update > From KDF Datafiles, Update, Yes");
    // A data file of a company that is not open.
    const QString files = walk.file(QStringLiteral("datafiles"));
    ASSERT_TRUE(QDir().mkpath(files));
    {
        ZRDCompany birch;
        ASSERT_TRUE(walk.ctx().objLoader->Access_Get(0, QStringLiteral("BRCH"), QStringLiteral("NYSE"), birch));
        ASSERT_TRUE(walk.ctx().objLoader->KDF_Update(birch, files + QStringLiteral("/BRCH.KDF")));
    }
    asked.clear();
    walk.clearSeen();
    walk.clearActions();
    walk.on(QStringLiteral("frmKDFUpdate"), [&walk, files](QWidget *w) {
        auto *local = w->findChild<QRadioButton *>(QStringLiteral("SSOptLocal"));
        ASSERT_TRUE(local) << walk.step();
        local->click();
        ProgramWalk::typeInto(w->findChild<QLineEdit *>(QStringLiteral("txtPath")), files);
        reviewRoad::tickCompany(walk, *static_cast<UpdateGridWindow *>(w), QStringLiteral("Birch Foods"));
        walk.click(w, QStringLiteral("Update"));
        walk.click(w, QStringLiteral("Exit"));
    });
    walk.pick("mnuFileUpdateKDF");
    EXPECT_TRUE(!asked.isEmpty() && asked.last().endsWith(QStringLiteral("Would you like to review the details?")))
        << walk.step() << ": " << asked.join(QLatin1Char('|')).toStdString();
    expectTheViewerGot(walk.ctx().registry().KDFUpdateLogFile());

    // The entry the tick made, edited by the user to start the program at a
    // lower priority: through a name of their own on the PATH, a link to the
    // program, and through a launcher script. Still the program: the log
    // still reaches the viewer listed after it.
    const QString entry = dataHome + QStringLiteral("/applications/Tessel.TXTDocument.desktop");
    const QByteArray written = readTestFile(entry);
    ASSERT_TRUE(written.contains("\nExec=")) << walk.step() << ": " << entry.toStdString();
    const QString bin = sandbox.filePath(QStringLiteral("bin"));
    env.set("PATH", bin + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    ASSERT_TRUE(QFile::link(walk.location().programFile, bin + QStringLiteral("/tessel-link")));
    const QString launcher = bin + QStringLiteral("/tessel-launch");
    ASSERT_TRUE(writeTestFile(launcher, "#!/bin/sh\nexec env QT_SCALE_FACTOR=1 '"
                                            + walk.location().programFile.toUtf8() + "' \"$@\"\n"));
    ASSERT_TRUE(QFile::setPermissions(launcher, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    for (const QString &exec : {QStringLiteral("nice -n 5 tessel-link %f"), QStringLiteral("nice -n 5 ") + launcher
                                                                              + QStringLiteral(" %f")}) {
        walk.setStep("review the details, the program's entry edited to Exec=" + exec.toStdString());
        QByteArray edited;
        for (const QByteArray &line : written.split('\n'))
            edited += (line.startsWith("Exec=") ? "Exec=" + exec.toUtf8() : line) + '\n';
        ASSERT_TRUE(writeTestFile(entry, edited.trimmed() + '\n'));
        asked.clear();
        walk.clearSeen();
        walk.clearActions();
        walk.on(QStringLiteral("frmPriceUpdate"), [&walk](QWidget *w) {
            reviewRoad::tickCompany(walk, *static_cast<UpdateGridWindow *>(w), QStringLiteral("Birch Foods"));
            walk.click(w, QStringLiteral("Start Update"));
            walk.click(w, QStringLiteral("Exit"));
        });
        walk.pick("mnuFileUpdatePrice");
        EXPECT_TRUE(asked.value(0).endsWith(QStringLiteral("Would you like to review the details?")))
            << walk.step() << ": " << asked.join(QLatin1Char('|')).toStdString();
        expectTheViewerGot(walk.ctx().registry().PriceUpdateLogFile());
    }
    ASSERT_TRUE(writeTestFile(entry, written));

    // The user's viewer gone (mimeapps.list still names it): the program
    // shows the log itself, in front of the price window, where the user
    // reads it, and after that window has closed.
    walk.setStep("review the details with no viewer of the user's own");
    QFile::remove(dataHome + QStringLiteral("/applications/viewer.desktop"));
    QPointer<TextFileWindow> shown;
    asked.clear();
    walk.clearSeen();
    walk.clearActions();
    walk.on(QStringLiteral("frmPriceUpdate"), [&walk, &shown](QWidget *w) {
        reviewRoad::tickCompany(walk, *static_cast<UpdateGridWindow *>(w), QStringLiteral("Cobalt Mining"));
        walk.click(w, QStringLiteral("Start Update"));
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *text = qobject_cast<TextFileWindow *>(top); text && text->isVisible())
                shown = text;
        ASSERT_TRUE(shown) << walk.step() << ": nothing shows the log";
        if (onRealDesktop()) {
            EXPECT_TRUE(opensAboveModal(shown, w)) << walk.step();
            EXPECT_TRUE(inSightAbove(shown, {w, &walk.window()})) << walk.step();
        }
        walk.screenshot(&walk.window(), QStringLiteral("the-log-in-the-programs-own-window"));
        walk.click(w, QStringLiteral("Exit"));
    });
    walk.pick("mnuFileUpdatePrice");
    ASSERT_TRUE(shown) << walk.step();
    const QString text = shown->text()->toPlainText();
    EXPECT_TRUE(shown->text()->isReadOnly()) << walk.step();
    EXPECT_TRUE(text.contains(QStringLiteral("Cobalt Mining - updated"))) << walk.step() << ": " << text.toStdString();
    if (onRealDesktop()) {
        EXPECT_TRUE(staysInFront(shown, &walk.window())) << walk.step() << ", once the price window has closed";
    }
    EXPECT_FALSE(QFileInfo::exists(programGot)) << walk.step() << ": the program was handed its own log";
    shown->close();

    walk.answerMessage = {};
    walk.clearActions();
}

} // namespace programWalk
