// Every data-entry window as the program opens it, through the module the
// commands call: the window has at least the size it was designed at, its
// control is laid out inside it with every button in view, F1 from the
// field that has the focus asks for help, and Escape from there closes the
// window as Cancel. Closing a window without a change writes nothing: no
// change is reported and the database is left as it was.

#include "DataEntryWindowSupport.h"

#include "AccessKeys.h"

#include "TestDates.h"
#include "ZRDAnalysisDE.h"
#include "frmDEAnalysis.h"
#include "mdlDataEntryWindow.h"
#include "zrdLoader.h"

#include <QCryptographicHash>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <cmath>
#include <optional>

namespace {

// Runs act on the modal window once it is up and active; a window act
// leaves open is cancelled after a second, so a failing test never hangs.
void whenModalShows(std::function<void(QDialog &)> act, int triesLeft = 50)
{
    QTimer::singleShot(triesLeft == 50 ? 0 : 20, [act, triesLeft] {
        auto *window = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (window && QApplication::activeWindow() != window) {
            window->activateWindow();
            window = nullptr;
        }
        if (!window) {
            if (triesLeft > 0)
                whenModalShows(act, triesLeft - 1);
            else
                ADD_FAILURE() << "no window showed";
            return;
        }
        QPointer<QDialog> acted(window);
        act(*window);
        QTimer::singleShot(1000, [acted] {
            if (acted && acted->isVisible()) {
                ADD_FAILURE() << "the window was left open";
                acted->reject();
            }
        });
    });
}

// The widget's rectangle lies inside each of its parents up to the window,
// so nothing of it is cut off.
bool wholeInside(const QWidget *widget, const QWidget *window)
{
    if (widget->width() <= 0 || widget->height() <= 0)
        return false;
    for (const QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        const QRect inParent(widget->mapTo(parent, QPoint(0, 0)), widget->size());
        if (!parent->rect().contains(inParent))
            return false;
        if (parent == window)
            return true;
    }
    return false;
}

QString caption(const QPushButton *button)
{
    return button->text().remove(QLatin1Char('&'));
}

struct WindowKind
{
    int kind;
    int tab;
    QSize designTwips;
};

// Each kind with a page to open and the size its window was designed at.
const WindowKind windowKinds[] = {
    {1, 1, {8085, 5865}},  {2, 1, {6495, 5085}},  {3, 2, {7770, 6195}},  {4, 1, {7935, 6120}},
    {22, 1, {7455, 6975}}, {23, 2, {7455, 6975}}, {24, 2, {7455, 6975}}, {25, 1, {8940, 7215}},
    {26, 1, {8940, 7215}}, {27, 1, {8940, 7215}}, {28, 1, {8940, 7215}},
};

int pixelsOf(const QWidget &widget, int twips)
{
    return int(std::lround(twips * widget.logicalDpiX() / 1440.0));
}

// The database file and its log, as bytes: a write of any kind changes
// them.
QByteArray databaseFingerprint(const QString &path)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &file : {path, path + QStringLiteral("-wal")}) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            hash.addData(f.readAll());
        hash.addData(QByteArrayLiteral("|"));
    }
    return hash.result();
}

} // namespace

TEST(DataEntryWindowKinds, OpenAtTheirSizeWithEverythingInsideAndCloseOnEscape)
{
    for (const WindowKind &k : windowKinds) {
        SCOPED_TRACE(k.kind);
        DataEntryModuleFixture f;
        f.company = studyWithQuarters();
        QList<qint32> helpAsked;
        f.module.services().showHelp = [&](qint32 topic) { helpAsked << topic; };
        bool checked = false;
        whenModalShows([&](QDialog &window) {
            checked = true;
            EXPECT_GE(window.width(), pixelsOf(window, k.designTwips.width()));
            EXPECT_GE(window.height(), pixelsOf(window, k.designTwips.height()));
            // The control and every button of it in full view.
            QStringList buttons;
            for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (!child->isVisibleTo(&window))
                    continue;
                EXPECT_TRUE(wholeInside(child, &window)) << qPrintable(child->objectName());
                EXPECT_GT(child->width() * child->height(), window.width() * window.height() / 2)
                    << qPrintable(child->objectName()) << " fills the window";
            }
            for (QPushButton *button : window.findChildren<QPushButton *>()) {
                if (!button->isVisibleTo(&window))
                    continue;
                buttons << caption(button);
                EXPECT_TRUE(wholeInside(button, &window)) << qPrintable(caption(button));
            }
            EXPECT_TRUE(buttons.contains(QStringLiteral("OK"))) << qPrintable(buttons.join(u','));
            EXPECT_TRUE(buttons.contains(QStringLiteral("Cancel"))) << qPrintable(buttons.join(u','));

            // The keys act from the field the window put the focus in.
            QWidget *field = QApplication::focusWidget();
            ASSERT_NE(field, nullptr);
            EXPECT_TRUE(window.isAncestorOf(field));
            QTest::keyClick(field, Qt::Key_F1);
            EXPECT_EQ(helpAsked.size(), 1) << "F1 from " << qPrintable(field->objectName());
            EXPECT_TRUE(window.isVisible());
            // And from every other field of the page in view.
            for (QWidget *other : window.findChildren<QWidget *>()) {
                if (!other->isVisibleTo(&window) || !other->isEnabled() || !(other->focusPolicy() & Qt::TabFocus)
                    || !(qobject_cast<QLineEdit *>(other) || qobject_cast<QComboBox *>(other)))
                    continue;
                if (auto *edit = qobject_cast<QLineEdit *>(other); edit && qobject_cast<QComboBox *>(edit->parentWidget()))
                    continue;
                other->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                if (QApplication::focusWidget() != other)
                    continue;
                const qsizetype before = helpAsked.size();
                QTest::keyClick(other, Qt::Key_F1);
                EXPECT_EQ(helpAsked.size(), before + 1) << "F1 from " << qPrintable(other->objectName());
                if (QWidget *popup = QApplication::activePopupWidget())
                    popup->close();
            }
            field->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(window.isVisible()) << "Escape from " << qPrintable(field->objectName());
        });
        bool dirty = true;
        const int mode = f.module.ShowDataEntryWindow(k.tab, k.kind, dirty, f.company, -1);
        EXPECT_TRUE(checked);
        EXPECT_EQ(mode, k.kind == 1 ? 0 : -1);
        EXPECT_FALSE(dirty);
    }
}

// Escape after typing, OK without typing: the company is as it was, no
// change is reported and the database is not written, although the
// company's exchange and its empty industry are missing from the lookup
// tables; nothing of the window's control is kept in the settings either.
TEST(DataEntryWindowKinds, ClosingWithoutAChangeWritesNothing)
{
    for (const WindowKind &k : windowKinds) {
        for (const bool typeThenEscape : {false, true}) {
            SCOPED_TRACE(testing::Message() << k.kind << (typeThenEscape ? " typed, Escape" : " OK"));
            DataEntryModuleFixture f;
            const QString path = f.dir.filePath(QStringLiteral("lookup.db"));
            auto loader = std::make_shared<zrdLoader>();
            ASSERT_TRUE(loader->Access_blnOpenDatabase(path, ZRDDB::OpenMode::CreateIfMissing));
            f.module.InitDataEntry(std::make_shared<Localizer>(), f.settings, loader);
            f.company = studyWithQuarters();
            f.company->strExchange = QStringLiteral("Moon Exchange");
            f.company->strIndustry.clear();
            const QByteArray before = databaseFingerprint(path);

            whenModalShows([&](QDialog &window) {
                QWidget *field = QApplication::focusWidget();
                ASSERT_NE(field, nullptr);
                if (typeThenEscape) {
                    QTest::keyClicks(field, QStringLiteral("7"));
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                    return;
                }
                for (QPushButton *button : window.findChildren<QPushButton *>()) {
                    if (caption(button) == QLatin1String("OK") && button->isVisibleTo(&window)) {
                        QTest::mouseClick(button, Qt::LeftButton);
                        return;
                    }
                }
                ADD_FAILURE() << "no OK button";
            });
            bool dirty = true;
            f.module.ShowDataEntryWindow(k.tab, k.kind, dirty, f.company, -1);
            EXPECT_FALSE(dirty);
            EXPECT_EQ(databaseFingerprint(path), before);
            EXPECT_FALSE(loader->vntExchange().contains(QStringLiteral("Moon Exchange")));
            // Nor does a control's stored set go into the settings.
            f.settings->store().refresh();
            EXPECT_TRUE(f.settings->store().valueNames(QStringLiteral("Controls\\ZRDDOLMDE")).isEmpty());
        }
    }
}

// Ten yearly prices typed one after the other with Tab between them land in
// ten boxes; a figure far too large for its box is refused, told as too
// large for a price (not by the box's length, which the user did not pass),
// and keeps the window open until it is put right.
TEST(DataEntryWindowKinds, AnalysisTabMovesOnAndALongFigureIsRefused)
{
    DataEntryModuleFixture f;
    f.company = std::make_shared<ZRDCompany>();
    f.company->intLastFY = 2023;
    const QStringList typed = {"106", "116", "126", "137", "144", "158", "17", "171", "185", "192"};
    QStringList messages;
    bool stillOpenAfterRefusal = false;
    whenWindowShows<frmDEAnalysis>(
        [&](frmDEAnalysis &window) {
            window.control()->setPromptFunction([&](const QString &text, const QString &, QMessageBox::StandardButtons,
                                                    QMessageBox::StandardButton, QMessageBox::Icon) {
                messages << text;
                return QMessageBox::Ok;
            });
            for (const QString &value : typed) {
                QTest::keyClicks(QApplication::focusWidget(), value);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            // Twenty digits in the next box, then a click on OK: refused,
            // with the focus back in the box once the click has settled.
            QWidget *box = QApplication::focusWidget();
            auto *ok = window.control()->findChild<QPushButton *>(QStringLiteral("cmdOK"));
            ASSERT_NE(ok, nullptr);
            QTest::keyClicks(box, QStringLiteral("10611612613714415817"));
            QTest::mouseClick(ok, Qt::LeftButton);
            QApplication::processEvents();
            stillOpenAfterRefusal = window.isVisible();
            EXPECT_EQ(QApplication::focusWidget(), box);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, QStringLiteral("18.5"));
            QTest::mouseClick(ok, Qt::LeftButton);
        },
        2000);
    bool dirty = false;
    EXPECT_EQ(f.module.ShowDataEntryWindow(3, 4, dirty, f.company, -1), 0);
    EXPECT_TRUE(stillOpenAfterRefusal);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("too large for a price"))) << qPrintable(messages[0]);

    QStringList stored;
    const ZRDCompany &c = *f.company;
    for (const QVector<double> *series : {&c.vntYHigh, &c.vntYLow, &c.vntYEPS, &c.vntYDiv}) {
        for (double v : *series) {
            if (v != 0)
                stored << QString::number(v);
        }
    }
    stored.sort();
    QStringList expected = typed;
    expected << QStringLiteral("18.5");
    expected.sort();
    EXPECT_EQ(stored.join(u' '), expected.join(u' '));
    EXPECT_TRUE(dirty);
}

namespace {

// The window's frame once the desktop has placed it where it was asked
// to go (a window manager places and frames a window in its own time);
// without a place to wait for, once it has had a moment to settle.
QRect settledFrame(const QWidget &window, const std::optional<QPoint> &expected = std::nullopt)
{
    QElapsedTimer clock;
    clock.start();
    const int patience = expected ? 2000 : 100;
    while ((!expected || window.frameGeometry().topLeft() != *expected) && clock.elapsed() < patience)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return window.frameGeometry();
}

// The settings clamp a stored place to the screen they are told of; these
// tests place windows on the whole of the real one.
void onTheRealScreen(ZRDRegistry &settings)
{
    settings.setScreenSizeProvider([] {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const double tpp = 1440.0 / screen->logicalDotsPerInch();
        return QSizeF(screen->size().width() * tpp, screen->size().height() * tpp);
    });
}

QString described(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

// Pictures of every data-entry window as the program opens it, written only
// when TESSEL_SCREENSHOT_DIR names a folder; taken under a real X server
// with a window manager (xvfb-run -s "-screen 0 1920x1080x24", the window
// manager started in it). Each window is also shown twice on the whole
// screen: moved by the user towards the screen's lower right corner, then
// opened again where it was left.
TEST(DataEntryWindowKinds, Screenshots)
{
    const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "set TESSEL_SCREENSHOT_DIR to write the pictures";
    QDir().mkpath(folder);
    guiTestApp();
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect free = screen->availableGeometry();
    for (const WindowKind &k : windowKinds) {
        SCOPED_TRACE(k.kind);
        DataEntryModuleFixture f;
        f.company = studyWithQuarters();
        f.company->strExchange = QStringLiteral("NYSE");
        f.company->strIndustry = QStringLiteral("Machine Tools");
        onTheRealScreen(*f.settings);
        const QString stem = QStringLiteral("%1/dataentry-kind%2").arg(folder).arg(k.kind, 2, 10, QLatin1Char('0'));
        QRect movedTo;
        whenModalShows([&](QDialog &window) {
            QTest::qWait(100);
            EXPECT_TRUE(window.grab().save(stem + QStringLiteral(".png")));
            // Every page of the analysis window, whose pages differ most.
            if (auto *analysis = qobject_cast<frmDEAnalysis *>(&window)) {
                for (int page = 1; page <= 4; ++page) {
                    analysis->control()->setCurrentTab(page);
                    QTest::qWait(100);
                    EXPECT_TRUE(window.grab().save(stem + QStringLiteral("-page%1.png").arg(page)));
                }
            }
            const QSize outer = window.frameGeometry().size();
            window.move(free.right() - outer.width() - 20, free.bottom() - outer.height() - 10);
            movedTo = settledFrame(window);
            screen->grabWindow(0).save(stem + QStringLiteral("-moved.png"));
            window.reject();
        });
        bool dirty = false;
        f.module.ShowDataEntryWindow(k.tab, k.kind, dirty, f.company, -1);
        QRect reopened;
        whenModalShows([&](QDialog &window) {
            reopened = settledFrame(window, movedTo.topLeft());
            QTest::qWait(100);
            screen->grabWindow(0).save(stem + QStringLiteral("-reopened.png"));
            window.reject();
        });
        f.module.ShowDataEntryWindow(k.tab, k.kind, dirty, f.company, -1);
        EXPECT_EQ(reopened.topLeft(), movedTo.topLeft());
        EXPECT_TRUE(free.contains(reopened)) << qPrintable(described(reopened));
    }
}

// Escape that answers a question of the window (its press closes the
// question) leaves the window open: the key's release, which reaches the
// window's field once the question is gone, is no Escape of the window.
TEST(DataEntryWindowKinds, EscapeThatClosesAQuestionLeavesTheWindowOpen)
{
    const struct
    {
        int kind;
        int tab;
        const char *button;
    } cases[] = {{2, 3, "Add new year"}, {22, 1, "Add Quarter"}, {25, 1, "Add new Quarter"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        DataEntryModuleFixture f;
        f.company = studyWithQuarters();
        bool questionAsked = false;
        bool openAfterTheQuestion = false;
        whenModalShows([&](QDialog &window) {
            QPushButton *add = nullptr;
            for (QPushButton *button : window.findChildren<QPushButton *>()) {
                if (caption(button) == QLatin1String(c.button) && button->isVisibleTo(&window))
                    add = button;
            }
            ASSERT_NE(add, nullptr);
            // The question's own loop: Escape pressed there, released once
            // the question has closed and the window is active again.
            QTimer::singleShot(0, [&] {
                auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                questionAsked = question != nullptr;
                if (question)
                    QTest::keyPress(question, Qt::Key_Escape);
            });
            QTest::mouseClick(add, Qt::LeftButton);
            window.activateWindow();
            QApplication::processEvents();
            if (QWidget *focus = QApplication::focusWidget())
                QTest::keyRelease(focus, Qt::Key_Escape);
            openAfterTheQuestion = window.isVisible();
            window.reject();
        });
        bool dirty = false;
        f.module.ShowDataEntryWindow(c.tab, c.kind, dirty, f.company, -1);
        EXPECT_TRUE(questionAsked);
        EXPECT_TRUE(openAfterTheQuestion);
    }
}

// Tab and Shift+Tab move on from every field of the page in view, and type
// nothing into it: the fields leave Tab to the tab order.
TEST(DataEntryWindowKinds, TabMovesOnFromEveryField)
{
    for (const WindowKind &k : windowKinds) {
        SCOPED_TRACE(k.kind);
        DataEntryModuleFixture f;
        f.company = studyWithQuarters();
        int fieldsTried = 0;
        QStringList stuck;
        QStringList typedInto;
        whenModalShows([&](QDialog &window) {
            for (QLineEdit *field : window.findChildren<QLineEdit *>()) {
                if (!field->isVisibleTo(&window) || !field->isEnabled() || !(field->focusPolicy() & Qt::TabFocus)
                    || qobject_cast<QComboBox *>(field->parentWidget()))
                    continue;
                for (const bool back : {false, true}) {
                    field->setFocus(Qt::OtherFocusReason);
                    QApplication::processEvents();
                    if (QApplication::focusWidget() != field)
                        continue;
                    ++fieldsTried;
                    const QString before = field->text();
                    if (back)
                        QTest::keyClick(field, Qt::Key_Backtab, Qt::ShiftModifier);
                    else
                        QTest::keyClick(field, Qt::Key_Tab);
                    const QString what = (back ? QStringLiteral("Shift+Tab in ") : QStringLiteral("Tab in "))
                                         + field->objectName();
                    if (QApplication::focusWidget() == field)
                        stuck << what;
                    if (field->text() != before)
                        typedInto << what;
                }
            }
            window.reject();
        });
        bool dirty = false;
        f.module.ShowDataEntryWindow(k.tab, k.kind, dirty, f.company, -1);
        EXPECT_GT(fieldsTried, 0);
        EXPECT_TRUE(stuck.isEmpty()) << stuck.size() << " stay, first " << qPrintable(stuck.mid(0, 4).join(u','));
        EXPECT_TRUE(typedInto.isEmpty()) << qPrintable(typedInto.mid(0, 4).join(u','));
    }
}


// Every kind of window opens exactly where the user left the last one,
// frame and all, however often it is opened; and a stored place that would
// put any of it past the screen's free area is pulled back, so that the
// whole window, its frame included, is on the screen.
TEST(DataEntryWindowKinds, ReopenWhereTheUserLeftThemAndWhollyOnTheScreen)
{
    guiTestApp();
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint left = free.topLeft() + QPoint(40, 30);
    for (const int kind : {1, 2, 3, 4, 22, 25}) {
        SCOPED_TRACE(kind);
        DataEntryModuleFixture f;
        onTheRealScreen(*f.settings);
        f.company = studyWithQuarters();
        bool dirty = false;
        whenModalShows([&](QDialog &window) {
            window.move(left);
            settledFrame(window, left);
            window.reject();
        });
        f.module.ShowDataEntryWindow(1, kind, dirty, f.company, -1);
        for (int round = 0; round < 2; ++round) {
            QRect frame;
            whenModalShows([&](QDialog &window) {
                frame = settledFrame(window, left);
                window.reject();
            });
            f.module.ShowDataEntryWindow(1, kind, dirty, f.company, -1);
            EXPECT_EQ(frame.topLeft(), left) << "showing " << round + 2;
        }

        // Left so low and far right that only the window without its frame
        // would fit.
        f.settings->SetDataEntryPos(float(free.right() * 15.0), float(free.bottom() * 15.0), 0, 0);
        QRect frame;
        whenModalShows([&](QDialog &window) {
            frame = settledFrame(window);
            window.reject();
        });
        f.module.ShowDataEntryWindow(1, kind, dirty, f.company, -1);
        EXPECT_TRUE(free.contains(frame)) << qPrintable(described(frame));
    }
}

// The analysis window grows on its price page; grown, it is still wholly on
// the screen.
TEST(DataEntryWindowKinds, AGrowingWindowStaysOnTheScreen)
{
    guiTestApp();
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    DataEntryModuleFixture f;
    f.company = studyWithQuarters();
    QRect before, grown;
    whenWindowShows<frmDEAnalysis>([&](frmDEAnalysis &window) {
        // Against the screen's right edge.
        window.move(free.right() + 1 - window.frameGeometry().width(), free.top() + 40);
        before = settledFrame(window);
        window.control()->setCurrentTab(3);
        QApplication::processEvents();
        grown = settledFrame(window);
        window.reject();
    });
    bool dirty = false;
    f.module.ShowDataEntryWindow(1, 4, dirty, f.company, -1);
    EXPECT_TRUE(free.contains(before)) << qPrintable(described(before));
    EXPECT_TRUE(free.contains(grown)) << qPrintable(described(grown));
}

// The analysis window keeps close to the size it was designed at on every
// page: its boxes have their design widths, not the width of seventeen
// characters each (which made it 900 pixels wide and more).
TEST(DataEntryWindowKinds, AnalysisWindowKeepsCloseToItsDesignSizeOnEveryPage)
{
    DataEntryModuleFixture f;
    f.company = studyWithQuarters();
    QStringList tooLarge;
    whenWindowShows<frmDEAnalysis>([&](frmDEAnalysis &window) {
        const QSize most(pixelsOf(window, 7935 * 115 / 100), pixelsOf(window, 6120 * 115 / 100));
        for (int page = 1; page <= 4; ++page) {
            window.control()->setCurrentTab(page);
            QApplication::processEvents();
            if (window.width() > most.width() || window.height() > most.height())
                tooLarge << QStringLiteral("page %1: %2x%3").arg(page).arg(window.width()).arg(window.height());
        }
        window.reject();
    });
    bool dirty = false;
    f.module.ShowDataEntryWindow(1, 4, dirty, f.company, 4);
    EXPECT_TRUE(tooLarge.isEmpty()) << qPrintable(tooLarge.join(QStringLiteral(", ")));
}

// Every box of every data-entry window that takes typing keeps a two-line
// text on one line when it is pasted in, as a field menu's Paste and the
// clipboard keys put it in: the first line stays, and of a row of cells
// copied from a table (a tab between them) the first cell.
TEST(DataEntryWindowKinds, EveryBoxKeepsAPastedTextOnOneLine)
{
    for (const WindowKind &k : windowKinds) {
        SCOPED_TRACE(k.kind);
        DataEntryModuleFixture f;
        f.company = studyWithQuarters();
        int boxes = 0;
        QStringList twoLines;
        whenModalShows([&](QDialog &window) {
            const QList<QLineEdit *> all = window.findChildren<QLineEdit *>();
            for (qsizetype i = 0; i < all.size(); ++i) {
                QLineEdit *box = all[i];
                if (box->isReadOnly() || !box->isEnabled())
                    continue;
                ++boxes;
                // Two lines, and a row of cells copied from a table.
                for (const QString &pasted : {QStringLiteral("7\r\n8"), QStringLiteral("7\t8")}) {
                    box->selectAll();
                    box->insert(pasted);
                    if (box->text() != QLatin1String("7"))
                        twoLines << QStringLiteral("%1 #%2: %3").arg(box->objectName()).arg(i).arg(box->text().toHtmlEscaped());
                }
            }
            window.reject();
        });
        bool dirty = false;
        f.module.ShowDataEntryWindow(k.tab, k.kind, dirty, f.company, -1);
        EXPECT_GT(boxes, 0);
        EXPECT_EQ(twoLines, QStringList());
    }
}


// No access key of a data-entry window throws typed work away, and none is
// shared: a letter that belongs to two things does one of them by chance.
// Cancel is left to Escape and the mouse; a tab's letter opens its page.
// Every page of every window is looked at.
TEST(DataEntryWindowKinds, NoAccessKeyIsSharedOrThrowsWorkAway)
{
    for (const WindowKind &k : windowKinds) {
        SCOPED_TRACE(k.kind);
        DataEntryModuleFixture f;
        f.company = studyWithQuarters();
        QStringList faults;
        int pages = 0;
        whenModalShows([&](QDialog &window) {
            auto lookAtPage = [&](const QString &page) {
                ++pages;
                faults << AccessKeys::accessKeyFaults(window, page);
            };
            QTabBar *tabs = window.findChild<QTabBar *>();
            if (!tabs || tabs->count() == 0) {
                lookAtPage(QStringLiteral("the page"));
            } else {
                for (int i = 0; i < tabs->count(); ++i) {
                    tabs->setCurrentIndex(i);
                    QApplication::processEvents();
                    lookAtPage(QStringLiteral("page \"%1\"").arg(tabs->tabText(i)));
                }
            }
            window.reject();
        });
        bool dirty = false;
        f.module.ShowDataEntryWindow(k.tab, k.kind, dirty, f.company, -1);
        EXPECT_GT(pages, 0);
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QStringLiteral("; ")));
    }
}
