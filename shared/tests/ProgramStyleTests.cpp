// The program's style: every kind of control that takes a Tab stop shows
// that it holds the focus. Each kind stands in a dialog between two boxes;
// Tab from the first box onto it and Tab on to the next, and its pixels
// must differ once the focus has gone on. A button's focus frame keeps clear
// of its caption.

#include "DialogLook.h"
#include "GuiTestApp.h"
#include "TabWalk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

struct Kind
{
    const char *name;
    std::function<QWidget *()> make;
};

QPushButton *button(const char *caption, bool isDefault)
{
    auto *b = new QPushButton(QString::fromLatin1(caption));
    b->setDefault(isDefault);
    return b;
}

template <typename View>
View *withCurrentItem(View *view)
{
    // Tab leaves the view, as it leaves the program's lists.
    view->setTabKeyNavigation(false);
    view->setFixedHeight(80);
    return view;
}

const Kind kinds[] = {
    {"default button", [] { return button("OK", true); }},
    {"button", [] { return button("Cancel", false); }},
    {"check box", [] { return new QCheckBox(QStringLiteral("Lock")); }},
    {"check box without text", [] { return new QCheckBox; }},
    {"option button", [] {
         auto *option = new QRadioButton(QStringLiteral("Yearly"));
         option->setChecked(true);
         return option;
     }},
    {"option button without text", [] {
         auto *option = new QRadioButton;
         option->setChecked(true);
         return option;
     }},
    {"tool button", [] {
         auto *tool = new QToolButton;
         tool->setText(QStringLiteral("..."));
         tool->setFocusPolicy(Qt::StrongFocus);
         return tool;
     }},
    {"flat tool button", [] {
         auto *tool = new QToolButton;
         tool->setText(QStringLiteral("..."));
         tool->setAutoRaise(true);
         tool->setFocusPolicy(Qt::StrongFocus);
         return tool;
     }},
    {"tab bar", [] {
         auto *tabs = new QTabBar;
         tabs->addTab(QStringLiteral("Yearly"));
         tabs->addTab(QStringLiteral("Quarterly"));
         return tabs;
     }},
    {"slider", [] { return new QSlider(Qt::Horizontal); }},
    {"spin box", [] { return new QSpinBox; }},
    {"drop list", [] {
         auto *list = new QComboBox;
         list->addItems({QStringLiteral("NYSE"), QStringLiteral("NASDAQ")});
         return list;
     }},
    {"list", [] {
         auto *list = withCurrentItem(new QListWidget);
         list->addItems({QStringLiteral("Acme"), QStringLiteral("Birch")});
         list->setCurrentRow(0);
         return list;
     }},
    {"tree", [] {
         auto *tree = withCurrentItem(new QTreeWidget);
         tree->setHeaderLabels({QStringLiteral("Company")});
         tree->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Acme")}));
         tree->setCurrentItem(tree->topLevelItem(0));
         return tree;
     }},
    {"table", [] {
         auto *table = withCurrentItem(new QTableWidget(2, 2));
         table->setCurrentCell(0, 0);
         return table;
     }},
};

} // namespace

TEST(ProgramStyle, EveryKindOfTabStopShowsTheFocus)
{
    guiTestApp();
    mdlDialogLook::UseProgramStyle();
    QStringList unseen;
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *before = new QLineEdit(&dialog);
        before->setObjectName(QStringLiteral("before"));
        QWidget *stop = kind.make();
        stop->setObjectName(QString::fromLatin1(kind.name));
        layout->addWidget(before);
        layout->addWidget(stop);
        // Made after the stop has joined the dialog, so that it comes after
        // it in the Tab order.
        auto *after = new QLineEdit(&dialog);
        after->setObjectName(QStringLiteral("after"));
        layout->addWidget(after);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        before->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), before);
        const TabWalk::Result result =
            TabWalk::walk(2, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); },
                          [] { QApplication::processEvents(); });
        ASSERT_EQ(result.stops, (QStringList{QString::fromLatin1(kind.name), QStringLiteral("after")}));
        if (result.unseen.contains(QString::fromLatin1(kind.name)))
            unseen << QString::fromLatin1(kind.name);
    }
    EXPECT_TRUE(unseen.isEmpty()) << "no focus to be seen on: " << unseen.join(QStringLiteral(", ")).toStdString();
}


namespace {

int difference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

// On the lowest buttons of the program's windows (the calendar's, 21
// pixels) and on taller ones, with letters above and below the line and an
// access key: no pixel of the focus frame touches a pixel of the caption.
TEST(ProgramStyle, FocusFrameKeepsClearOfTheCaption)
{
    guiTestApp();
    mdlDialogLook::UseProgramStyle();
    for (const char *caption : {"Apply", "&Help"}) {
        for (int height : {21, 22, 23, 25}) {
            SCOPED_TRACE(std::string(caption) + " " + std::to_string(height));
            QDialog dialog;
            auto *box = new QLineEdit(&dialog);
            box->setGeometry(4, 4, 80, 20);
            auto *button = new QPushButton(QString::fromLatin1(caption), &dialog);
            button->setGeometry(4, 30, 77, height);
            button->setDefault(true);
            dialog.resize(90, 60);
            dialog.show();
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Tab);
            ASSERT_TRUE(button->hasFocus());
            const QImage focused = TabWalk::pixelsOf(button);
            QTest::keyClick(button, Qt::Key_Backtab, Qt::ShiftModifier);
            ASSERT_TRUE(box->hasFocus());
            const QImage plain = TabWalk::pixelsOf(button);
            button->setText(QString());
            const QImage blank = TabWalk::pixelsOf(button);

            // The frame: what the focus changes most.
            int most = 0;
            for (int y = 0; y < plain.height(); ++y)
                for (int x = 0; x < plain.width(); ++x)
                    most = std::max(most, difference(focused.pixel(x, y), plain.pixel(x, y)));
            ASSERT_GT(most, 0) << "no focus frame";
            ASSERT_NE(plain, blank) << "no caption";
            int touching = 0;
            for (int y = 0; y < plain.height(); ++y) {
                for (int x = 0; x < plain.width(); ++x) {
                    if (2 * difference(focused.pixel(x, y), plain.pixel(x, y)) <= most)
                        continue;
                    // Any letter's pixel beside or under a pixel of the frame.
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const QPoint at(x + dx, y + dy);
                            if (plain.rect().contains(at) && plain.pixel(at) != blank.pixel(at))
                                ++touching;
                        }
                }
            }
            EXPECT_EQ(touching, 0);
        }
    }
}
