// The drop list of an editable combo box while it is open: the keys reach
// it through the window system as a keyboard's do, so the open list takes
// them first, as it does on a desktop. What is typed goes into the text,
// Tab and Escape shut the list with the text kept, a blank entry is no
// choice, a list without names never opens; a name is still chosen with
// the arrow keys and Enter.

#include "DropList.h"
#include "GuiTestApp.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A window of three fields, the drop list in the middle.
struct DropListWindow
{
    explicit DropListWindow(const QStringList &names, bool keep = true)
    {
        window.resize(300, 150);
        before = new QLineEdit(&window);
        before->setGeometry(10, 10, 150, 22);
        combo = new QComboBox(&window);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(names);
        combo->setCurrentIndex(-1);
        combo->setGeometry(10, 40, 150, 22);
        if (keep)
            DropList::keepTyping(combo);
        after = new QLineEdit(&window);
        after->setGeometry(10, 70, 150, 22);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Tabs into the box, which opens its list as the controls do.
    void tabIn()
    {
        before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        settle();
    }

    bool listOpen() const { return combo->view()->isVisible(); }

    // Where a keyboard's keys go: the open list's window, else the window.
    QWindow *keys() const
    {
        QWidget *popup = QApplication::activePopupWidget();
        return popup ? popup->windowHandle() : window.windowHandle();
    }

    void type(const QString &text)
    {
        for (const QChar ch : text)
            QTest::keyClick(keys(), ch.toLatin1());
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(keys(), key, modifiers);
        settle();
    }

    // Lets the focus change and the list's opening, which waits for it,
    // take place.
    static void settle() { QTest::qWait(20); }

    void clickEntry(int row)
    {
        QAbstractItemView *view = combo->view();
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        QTest::mouseMove(view->viewport(), at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        settle();
    }

    QApplication *app = guiTestApp(); // before the window
    QDialog window;
    QLineEdit *before = nullptr, *after = nullptr;
    QComboBox *combo = nullptr;
};

void openOnTab(QObject *watcher, QComboBox *combo)
{
    struct Opener : QObject
    {
        QComboBox *box;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::FocusIn)
                DropList::openOnEntry(box, static_cast<QFocusEvent *>(event)->reason());
            return false;
        }
    };
    auto *opener = new Opener;
    opener->setParent(watcher);
    opener->box = combo;
    combo->installEventFilter(opener);
}

const QStringList names{QString(), QStringLiteral("AMEX"), QStringLiteral("NASDAQ"), QStringLiteral("NYSE")};

} // namespace

TEST(DropList, TypedTextGoesIntoTheBoxWhileTheListIsOpen)
{
    DropListWindow w(names);
    w.combo->setEditText(QStringLiteral("Old name"));
    openOnTab(&w.window, w.combo);
    w.tabIn();
    ASSERT_TRUE(w.listOpen());
    // The text entered with Tab stays selected while the list opens, so
    // typing replaces it.
    w.type(QStringLiteral("NY"));
    // Not searched in the list, not completed to NYSE.
    EXPECT_EQ(w.combo->currentText(), QStringLiteral("NY"));
    EXPECT_TRUE(w.listOpen());
    w.press(Qt::Key_Backspace);
    w.type(QStringLiteral("asdaq x"));
    EXPECT_EQ(w.combo->currentText(), QStringLiteral("Nasdaq x"));
}

TEST(DropList, TabAndEscapeShutTheListWithTheTextKept)
{
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *focusOn; // "before", "combo", "after"
    };
    const Case cases[] = {{Qt::Key_Tab, Qt::NoModifier, "after"},
                          {Qt::Key_Backtab, Qt::ShiftModifier, "before"},
                          {Qt::Key_Escape, Qt::NoModifier, "combo"},
                          {Qt::Key_Return, Qt::NoModifier, "combo"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.focusOn);
        DropListWindow w(names);
        openOnTab(&w.window, w.combo);
        w.tabIn();
        ASSERT_TRUE(w.listOpen());
        w.type(QStringLiteral("Pacific"));
        w.press(c.key, c.modifiers);
        EXPECT_FALSE(w.listOpen());
        EXPECT_EQ(w.combo->currentText(), QStringLiteral("Pacific"));
        QWidget *expected = QByteArray(c.focusOn) == "after" ? static_cast<QWidget *>(w.after)
                            : QByteArray(c.focusOn) == "before" ? static_cast<QWidget *>(w.before)
                                                                : static_cast<QWidget *>(w.combo);
        EXPECT_EQ(QApplication::focusWidget(), expected);
        EXPECT_TRUE(w.window.isVisible()) << "Escape in the list shuts the list only";
    }
}

TEST(DropList, ABlankEntryIsNoChoiceAndANameIs)
{
    DropListWindow w(names);
    openOnTab(&w.window, w.combo);
    w.tabIn();
    w.type(QStringLiteral("Pacific"));
    w.clickEntry(0);
    EXPECT_FALSE(w.listOpen());
    EXPECT_EQ(w.combo->currentText(), QStringLiteral("Pacific"));

    w.combo->showPopup();
    w.clickEntry(3);
    EXPECT_FALSE(w.listOpen());
    EXPECT_EQ(w.combo->currentText(), QStringLiteral("NYSE"));

    // The arrow keys move to a name and Enter takes it; moved onto the
    // blank entry, Enter keeps the text.
    w.combo->setCurrentIndex(-1);
    w.combo->setEditText(QStringLiteral("Pacific"));
    w.combo->showPopup();
    w.type(QStringLiteral("!"));
    w.press(Qt::Key_Down);
    ASSERT_EQ(w.combo->view()->currentIndex().row(), 0);
    w.press(Qt::Key_Return);
    EXPECT_EQ(w.combo->currentText(), QStringLiteral("Pacific!"));
    w.combo->showPopup();
    w.type(QStringLiteral("?"));
    w.press(Qt::Key_Down);
    w.press(Qt::Key_Down);
    w.press(Qt::Key_Return);
    EXPECT_FALSE(w.listOpen());
    EXPECT_EQ(w.combo->currentText(), QStringLiteral("AMEX"));
}

TEST(DropList, AListWithoutNamesNeverOpens)
{
    const QStringList nameless[] = {{}, {QString()}, {QString(), QStringLiteral(" ")}};
    for (const QStringList &list : nameless) {
        SCOPED_TRACE(list.size());
        DropListWindow w(list);
        EXPECT_FALSE(DropList::hasEntries(w.combo));
        openOnTab(&w.window, w.combo);
        w.tabIn();
        EXPECT_TRUE(w.combo->hasFocus());
        EXPECT_FALSE(w.listOpen()) << "entered";
        w.press(Qt::Key_F4);
        EXPECT_FALSE(w.listOpen()) << "F4";
        const QStyleOptionComboBox option = [&] {
            QStyleOptionComboBox o;
            o.initFrom(w.combo);
            o.editable = true;
            return o;
        }();
        const QRect arrow =
            w.combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, w.combo);
        QTest::mouseClick(w.combo, Qt::LeftButton, {}, arrow.center());
        EXPECT_FALSE(w.listOpen()) << "arrow clicked";
        w.type(QStringLiteral("NYSE"));
        EXPECT_EQ(w.combo->currentText(), QStringLiteral("NYSE"));
    }
    EXPECT_TRUE(DropList::hasEntries(DropListWindow(names).combo));
}

TEST(DropList, OpensWhenEnteredByTheUserOnly)
{
    const std::pair<Qt::FocusReason, bool> reasons[] = {
        {Qt::TabFocusReason, true},     {Qt::BacktabFocusReason, true},   {Qt::ShortcutFocusReason, true},
        {Qt::MouseFocusReason, true},   {Qt::PopupFocusReason, false},    {Qt::ActiveWindowFocusReason, false},
        {Qt::OtherFocusReason, false},
    };
    for (const auto &[reason, opens] : reasons) {
        SCOPED_TRACE(int(reason));
        DropListWindow w(names);
        w.combo->setFocus(Qt::OtherFocusReason);
        DropList::openOnEntry(w.combo, reason);
        DropListWindow::settle();
        EXPECT_EQ(w.listOpen(), opens);
        // Not when the focus has gone on before the list would open.
        w.combo->hidePopup();
        DropList::openOnEntry(w.combo, reason);
        w.after->setFocus(Qt::OtherFocusReason);
        DropListWindow::settle();
        EXPECT_FALSE(w.listOpen());
    }
}

// An access key of the window works while a list is open, as it does with
// the list shut: the list closes, the box keeps its text, and the button
// the key names is pressed. A pick list (not editable) keeps its own
// letters but not the window's access keys.
TEST(DropList, TheWindowsAccessKeysWorkWhileTheListIsOpen)
{
    for (const bool editable : {true, false}) {
        SCOPED_TRACE(editable ? "editable" : "pick list");
        DropListWindow w(names);
        auto *ok = new QPushButton(QStringLiteral("&OK"), &w.window);
        ok->setGeometry(170, 10, 80, 24);
        ok->show();
        int pressed = 0;
        QObject::connect(ok, &QPushButton::clicked, [&pressed] { ++pressed; });
        w.combo->setEditable(editable);
        if (editable)
            w.combo->setEditText(QStringLiteral("Pacific"));
        else
            w.combo->setCurrentIndex(2);
        const QString shown = w.combo->currentText();
        openOnTab(&w.window, w.combo);
        w.tabIn();
        ASSERT_TRUE(w.listOpen());
        w.press(Qt::Key_O, Qt::AltModifier);
        (void)QTest::qWaitFor([&] { return pressed > 0; }, 1000);
        EXPECT_EQ(pressed, 1);
        EXPECT_FALSE(w.listOpen());
        EXPECT_EQ(w.combo->currentText(), shown);
    }
}

// Every combo box of the program is a drop list, whichever window made it
// and whenever: a window's own plain pick list and editable box, made
// after the program started, and the desktop file dialog's list of file
// types. Opened with the keys, each list gives the window's access key to
// the window and chooses nothing; the editable box keeps what is typed,
// completed from no name of its list.
TEST(DropList, EveryComboBoxOfTheProgramIsADropList)
{
    guiTestApp();
    DropList::keepEveryList();
    DropList::keepEveryList(); // once is enough; again changes nothing
    for (const bool editable : {false, true}) {
        SCOPED_TRACE(editable ? "editable" : "pick list");
        DropListWindow w(names, false);
        auto *ok = new QPushButton(QStringLiteral("&OK"), &w.window);
        ok->setGeometry(170, 10, 80, 24);
        ok->show();
        int pressed = 0;
        QObject::connect(ok, &QPushButton::clicked, [&pressed] { ++pressed; });
        w.combo->setEditable(editable);
        w.combo->setCurrentIndex(2);
        w.combo->setFocus(Qt::OtherFocusReason);
        if (editable) {
            w.combo->lineEdit()->selectAll();
            w.type(QStringLiteral("ny"));
            EXPECT_EQ(w.combo->currentText(), QStringLiteral("ny")) << "completed from the list";
        }
        const QString shown = w.combo->currentText();
        w.press(Qt::Key_F4);
        ASSERT_TRUE(w.listOpen());
        w.press(Qt::Key_Down);
        w.press(Qt::Key_O, Qt::AltModifier);
        (void)QTest::qWaitFor([&] { return pressed > 0; }, 1000);
        EXPECT_EQ(pressed, 1) << "the access key did nothing while the list was open";
        EXPECT_FALSE(w.listOpen());
        EXPECT_EQ(w.combo->currentText(), shown);
    }

    QFileDialog dialog(nullptr, QStringLiteral("Open"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({QStringLiteral("Price files (*.txt)"), QStringLiteral("All files (*)")});
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    auto *nameLabel = dialog.findChild<QLabel *>(QStringLiteral("fileNameLabel"));
    ASSERT_TRUE(types && name && nameLabel);
    const QKeySequence nameKey = QKeySequence::mnemonic(nameLabel->text());
    ASSERT_FALSE(nameKey.isEmpty()) << nameLabel->text().toStdString();
    types->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(dialog.windowHandle(), Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return types->view()->isVisible(); }, 1000));
    QWindow *list = QApplication::activePopupWidget()->windowHandle();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, nameKey[0].key(), nameKey[0].keyboardModifiers());
    EXPECT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 1000)) << "the access key did nothing";
    EXPECT_FALSE(types->view()->isVisible());
    EXPECT_EQ(types->currentIndex(), 0);
}

// The keys that open a list from the keyboard: F4 and Alt+Down, editable
// box or not; the same key shuts it again with the text as it was.
TEST(DropList, F4AndAltDownOpenAndShutTheList)
{
    for (const bool editable : {true, false}) {
        SCOPED_TRACE(editable ? "editable" : "pick list");
        for (const Qt::Key key : {Qt::Key_F4, Qt::Key_Down}) {
            SCOPED_TRACE(key == Qt::Key_F4 ? "F4" : "Alt+Down");
            const Qt::KeyboardModifiers modifiers = key == Qt::Key_F4 ? Qt::NoModifier : Qt::AltModifier;
            DropListWindow w(names);
            w.combo->setEditable(editable);
            DropList::keepTyping(w.combo);
            w.combo->setCurrentIndex(2);
            // The field a box that stops being editable leaves goes first.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            w.combo->setFocus(Qt::TabFocusReason);
            DropListWindow::settle();
            ASSERT_TRUE(w.combo->hasFocus());
            ASSERT_FALSE(w.listOpen());
            w.press(key, modifiers);
            EXPECT_TRUE(w.listOpen());
            w.press(key, modifiers);
            EXPECT_FALSE(w.listOpen());
            EXPECT_EQ(w.combo->currentText(), QStringLiteral("NASDAQ"));
        }
    }
}
