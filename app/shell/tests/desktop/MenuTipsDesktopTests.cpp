// The reason of a greyed menu item, on a real X server with a window
// manager, where a menu and its tip are windows of their own: with a
// library that takes no writes, the pointer resting on a refused item shows
// the reason as the item's tip, in the File menu and in its submenus alike.

#include "DesktopChecks.h"
#include "DesktopInput.h"
#include "UnwritableLibrary.h"
#include "Unwritable.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

QPoint centreOf(const QMenu &menu, const QAction *action)
{
    return menu.mapToGlobal(menu.actionGeometry(const_cast<QAction *>(action)).center());
}

void pointAt(const QPoint &global)
{
    DesktopInput::fake(DesktopInput::Motion, 0, global.x(), global.y());
    DesktopInput::settle(40);
}

} // namespace

TEST(MenuTips, AGreyedItemShowsItsReasonInTheMenuAndInItsSubmenus)
{
    StartupSandbox box;
    ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
    ASSERT_TRUE(DesktopInput::available());
    storeStudyAndClose(box);
    Unwritable unwritable(box.databaseFile());
    if (!unwritable.done())
        GTEST_SKIP() << "no way to make the file read-only here";
    auto dialogs = std::make_shared<LibraryPrompts::Dialogs>();
    std::unique_ptr<mdlMarlow> ctx = startOnLibrary(box, dialogs);
    frmMarlow &window = *ctx->mainWindow();
    window.activateWindow();
    ASSERT_TRUE(waitOnDesktop([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }));
    const QString refusal = ctx->libraryWriteRefusal();
    ASSERT_FALSE(refusal.isEmpty());
    window.UpdateMenus();

    // The menus opened on the way to the item, by the pointer.
    struct Case
    {
        QStringList submenus;
        const char *item;
    };
    const Case cases[] = {
        {{}, "mnuFileUpdate"},
        {{QStringLiteral("mnuFileDelete")}, "mnuFileDeleteCompany"},
        {{QStringLiteral("mnuFileDelete")}, "mnuFileDeleteDOLMReport"},
    };
    QMenu *file = window.menu(QStringLiteral("mnuFile"));
    ASSERT_TRUE(file);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        const QRect title = window.menuBar()->actionGeometry(file->menuAction());
        ASSERT_TRUE(DesktopInput::click(window.menuBar()->mapToGlobal(title.center())));
        ASSERT_TRUE(waitOnDesktop([file] { return file->isVisible(); }));
        QMenu *shown = file;
        for (const QString &name : c.submenus) {
            QMenu *sub = window.menu(name);
            ASSERT_TRUE(sub);
            pointAt(centreOf(*shown, sub->menuAction()));
            ASSERT_TRUE(waitOnDesktop([sub] { return sub->isVisible(); })) << name.toStdString() << " did not open";
            shown = sub;
        }
        QAction *item = window.menuItem(QString::fromLatin1(c.item));
        ASSERT_TRUE(item);
        EXPECT_FALSE(item->isEnabled());
        // Onto the item from beside it, as a pointer comes, and resting.
        const QPoint at = centreOf(*shown, item);
        pointAt(at - QPoint(6, 0));
        pointAt(at);
        const bool tip = waitOnDesktop([&refusal] { return QToolTip::isVisible() && QToolTip::text() == refusal; });
        EXPECT_TRUE(tip) << "the tip shows \"" << QToolTip::text().toStdString() << "\"";
        if (const QByteArray folder = qgetenv("TESSEL_SCREENSHOT_DIR"); !folder.isEmpty() && tip) {
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("menu-tip-%1.png").arg(QLatin1String(c.item))));
        }
        for (int i = 0; i <= c.submenus.size(); ++i)
            DesktopInput::key(Qt::Key_Escape);
        DesktopInput::key(Qt::Key_Escape);
        ASSERT_TRUE(waitOnDesktop([file] { return !file->isVisible(); }));
        QToolTip::hideText();
    }
    ctx.reset();
}
