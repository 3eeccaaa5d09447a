// The DOLM & FYN manual from both its roads, the Help menu and the welcome
// window's third link, on the program as it is built: the manual lies in the
// program's folder, beside these tests, and each road hands it to the
// desktop's viewer instead of reporting a missing file.

#include "StartupTestSupport.h"

#include "DesktopOpener.h"
#include "ModalWatcher.h"
#include "PreferencesCommands.h"
#include "frmIntroduction.h"
#include "frmMarlow.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include <gtest/gtest.h>

// The started program, its documents opened by the recorder.
class ManualRoads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Stands in for the desktop's viewer: records what it was asked to open.
        before = mdlKDFMisc::SetDesktopOpener(
            [this](const QUrl &url, const QString &, mdlKDFMisc::OpenFailed) { opened << url; });
        // The program's folder is where the program runs from, as when it
        // is started from the build or from where it is installed.
        mdlMarlow::Options options;
        ZRDRegistryLocation where = box.location();
        where.programFolder.clear();
        options.registryLocation = where;
        options.programFile = box.programFolder() + QStringLiteral("/Tessel");
        auto script = box.script;
        options.documentPrompts = [script] { return std::make_unique<ScriptedPrompts>(script); };
        auto startScript = box.startScript;
        options.startupPrompts = [startScript] { return std::make_unique<ScriptedStartupPrompts>(startScript); };
        ctx = std::make_unique<mdlMarlow>(options);
        ctx->tipWindow = [](zrdLoader &, Localizer &, ZRDRegistry &) {};
        ctx->introductionWindow = [](Localizer &, qint32) { return true; };
        ctx->setMessageHandler([this](const QString &text, mdlMarlow::MessageIcon) { box.messages << text; });
        ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
        window = ctx->mainWindow();
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override { mdlKDFMisc::SetDesktopOpener(before); }

    // The manual's place: the folder this test runs from, as the program.
    static QUrl manualUrl()
    {
        return QUrl::fromLocalFile(QFileInfo(QCoreApplication::applicationDirPath()
                                             + QStringLiteral("/Tessel_FYN_DOLM_Manual.pdf"))
                                       .absoluteFilePath());
    }

    static void click(QWidget *w)
    {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
        QCoreApplication::sendEvent(w, &release);
    }

    StartupSandbox box;
    std::unique_ptr<mdlMarlow> ctx;
    frmMarlow *window = nullptr;
    QList<QUrl> opened;
    mdlKDFMisc::DesktopOpener before;
    QStringList shown; // the texts of the message boxes that came up
};

TEST_F(ManualRoads, TheHelpMenuOpensTheManual)
{
    ModalWatcher answer([this](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            shown << box->text();
            box->accept();
        }
    });
    QAction *item = window->menuItem(QStringLiteral("mnuShowManual"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), manualUrl().toString());
}

TEST_F(ManualRoads, TheWelcomeWindowsManualLinkOpensTheManual)
{
    PreferencesCommands *group = PreferencesCommands::of(*window);
    ASSERT_NE(group, nullptr);
    bool clicked = false;
    ModalWatcher answer([&](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            shown << box->text();
            box->accept();
        } else if (auto *welcome = qobject_cast<frmIntroduction *>(w)) {
            click(welcome->link(2));
            clicked = true;
            welcome->beginButton()->click();
        }
    });
    group->ShowWelcome(*ctx->objLocalizer, 1);
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), manualUrl().toString());
}

