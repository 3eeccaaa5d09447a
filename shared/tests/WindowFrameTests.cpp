// The frame of a window placed before it is shown: measuring it gives the
// window a handle of its own and nothing else. The owner's widgets stay
// part of the owner's window, so that a translucent widget laid over them
// is drawn over them (as a window of their own they would be painted past
// it, leaving it stale pixels).

#include "GuiTestApp.h"

#include "WindowFrame.h"

#include <QDialog>
#include <QLabel>

#include <gtest/gtest.h>

TEST(WindowFrame, MeasuringADialogLeavesItsOwnersWidgetsInTheOwnersWindow)
{
    guiTestApp();
    QWidget owner;
    owner.resize(400, 300);
    auto *content = new QLabel(QStringLiteral("content"), &owner);
    auto *overlay = new QWidget(&owner);
    overlay->setAttribute(Qt::WA_TranslucentBackground);
    owner.show();

    QDialog dialog(&owner);
    dialog.resize(200, 100);
    windowFrameMargins(dialog, &owner);

    EXPECT_TRUE(dialog.windowHandle()) << "the dialog has a handle to ask its frame of";
    for (const QWidget *child : {static_cast<const QWidget *>(content), static_cast<const QWidget *>(overlay)}) {
        EXPECT_FALSE(child->testAttribute(Qt::WA_NativeWindow));
        EXPECT_EQ(child->internalWinId(), WId(0));
    }
    // A child the owner gains afterwards is no window of its own either.
    QWidget later(&owner);
    later.show();
    EXPECT_EQ(later.internalWinId(), WId(0));
    EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings))
        << "the program's own setting is left as it was";
}
