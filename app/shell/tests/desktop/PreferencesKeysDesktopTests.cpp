// The preferences' access keys as a keyboard presses them on a real X
// server: Alt+A, pressed while the user types the initials, applies them
// and types no "a" into the field.

#include "DesktopChecks.h"
#include "DesktopInput.h"
#include "NextModal.h"
#include "StartupTestSupport.h"

#include "frmMarlow.h"
#include "frmOptions.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

// The dialog is driven from a handler that has to be registered before the menu item is triggered;
// the stored initials are compared last, once the dialog has been dismissed.
TEST(PreferencesKeysOnDesktop, ApplyByItsAccessKeyWhileTypingTheInitials)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
    ASSERT_TRUE(DesktopInput::available());
    StartupSandbox box;
    auto ctx = box.context(QString());
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    frmMarlow *window = ctx->mainWindow();
    ASSERT_TRUE(window);
    const DesktopInput::KeyOnBoard alt = DesktopInput::keyFor(0xffe9); // Alt_L
    const DesktopInput::KeyOnBoard a = DesktopInput::keyFor(DesktopInput::keysymOf(Qt::Key_A));
    // A code of 0 ends the test here, before any press is faked with it.
    ASSERT_NE(alt.code, 0);
    ASSERT_NE(a.code, 0);

    // Stays false if no preferences dialog reaches the handler, whose checks would otherwise be
    // skipped silently.
    bool seen = false;
    onNextModal([&](QWidget *w) {
        auto *dialog = qobject_cast<frmOptions *>(w);
        ASSERT_NE(dialog, nullptr);
        seen = true;
        // Faked keys go to whichever window holds the keyboard, so typing must wait for the
        // dialog.
        ASSERT_TRUE(waitOnDesktop([dialog] { return keysGoTo(dialog); }));
        QLineEdit *initials = dialog->txtInitials();
        initials->clear();
        ASSERT_TRUE(DesktopInput::click(initials->mapToGlobal(initials->rect().center())));
        ASSERT_TRUE(waitOnDesktop([initials] { return initials->hasFocus(); }));
        ASSERT_TRUE(DesktopInput::type(QStringLiteral("JR")));
        // Alt goes down first and up last, so the A arrives while Alt is held; a leaked letter
        // would leave "JRa".
        DesktopInput::fake(XCB_KEY_PRESS, alt.code);
        DesktopInput::fake(XCB_KEY_PRESS, a.code);
        DesktopInput::fake(XCB_KEY_RELEASE, a.code);
        DesktopInput::fake(XCB_KEY_RELEASE, alt.code);
        DesktopInput::settle();
        EXPECT_TRUE(waitOnDesktop([dialog] { return !dialog->applyButton()->isEnabled(); }));
        EXPECT_EQ(initials->text().toStdString(), "JR");
        // Leaving by Cancel means the "JR" expected in the settings must come from Alt+A.
        dialog->cancelButton()->click();
    });
    window->menuItem(QStringLiteral("mnuOptionsPreferences"))->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(box.settings()->UserInitials().toStdString(), "JR");
}
