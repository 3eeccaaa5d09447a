// A second start of the program beside a running copy, on a real desktop:
// the running copy runs in this test's process, the real program is started
// as the second, on the same X server. A start without a file brings the
// running copy's window to the front, un-minimised, above another
// program's window and with the focus, and changes nothing else; the
// message of a start whose file was not taken at once stands beside the
// running copy's windows without their keyboard, and goes by itself once
// the running copy takes the file.

#include "../StartupTestSupport.h"

#include "DesktopChecks.h"
#include "DesktopInput.h"

#include "ClearPlace.h"
#include "HandOverQueue.h"
#include "FrontWindow.h"
#include "NextModal.h"
#include "PriceApply.h"
#include "UpdateGridWindow.h"
#include "frmMarlow.h"
#include "frmPriceUpdate.h"
#include "mdlKDFMiscShell.h"
#include "zrdLoader.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include "XWindowSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The 32-bit values of a window's property.
std::vector<quint32> property(xcb_window_t window, const char *name)
{
    std::vector<quint32> values;
    xcb_connection_t *c = desktopConnection();
    if (!c)
        return values;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atomNamed(c, name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
    if (reply && reply->format == 32) {
        const auto *v = static_cast<const quint32 *>(xcb_get_property_value(reply));
        values.assign(v, v + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

xcb_window_t rootWindow()
{
    xcb_connection_t *c = desktopConnection();
    return c ? xcb_setup_roots_iterator(xcb_get_setup(c)).data->root : 0;
}

quint32 activeWindow()
{
    const std::vector<quint32> active = property(rootWindow(), "_NET_ACTIVE_WINDOW");
    return active.empty() ? 0 : active.front();
}

quint32 topWindow()
{
    const std::vector<quint32> order = desktopStackingOrder();
    return order.empty() ? 0 : order.back();
}

// ICCCM's state of a window the window manager manages: 1 normal, 3
// minimised (iconic); 0 when none is set.
quint32 windowManagerState(xcb_window_t window)
{
    const std::vector<quint32> state = property(window, "WM_STATE");
    return state.empty() ? 0 : state.front();
}

// Asks the window manager to minimise a window, as its minimise button
// does (ICCCM's WM_CHANGE_STATE to the iconic state).
void askToMinimise(xcb_window_t window)
{
    xcb_connection_t *c = desktopConnection();
    if (!c)
        return;
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atomNamed(c, "WM_CHANGE_STATE");
    event.data.data32[0] = 3;
    xcb_send_event(c, 0, rootWindow(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(c);
}

// The program's windows among those shown, named for a failure's message.
QString inView(const QList<ShownWindow> &shown)
{
    QStringList names;
    for (const ShownWindow &w : shown) {
        const QWidget *widget = QWidget::find(WId(w.id));
        names << QStringLiteral("%1 (%2 \"%3\", WM_STATE %4)")
                     .arg(w.id, 0, 16)
                     .arg(widget ? QString::fromLatin1(widget->metaObject()->className()) : QStringLiteral("not a widget"))
                     .arg(widget ? widget->windowTitle() : QString())
                     .arg(windowManagerState(w.id));
    }
    return names.join(QStringLiteral(", "));
}

bool viewable(xcb_window_t window)
{
    xcb_connection_t *c = desktopConnection();
    xcb_get_window_attributes_reply_t *reply =
        c ? xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr) : nullptr;
    const bool mapped = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return mapped;
}

// A window of another program: a connection of its own to the X server,
// where the window manager sees another client. It comes up in front with
// the focus, as a window the user has just worked in.
class AnotherProgramsWindow
{
public:
    AnotherProgramsWindow()
    {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c))
            return;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_window = xcb_generate_id(m_c);
        const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_PROPERTY_CHANGE};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, screen->root, 100, 100, 500, 400, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                          values);
        const char title[] = "Another program";
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            sizeof title - 1, title);
        xcb_map_window(m_c, m_window);
        xcb_flush(m_c);
    }
    ~AnotherProgramsWindow()
    {
        if (m_c)
            xcb_disconnect(m_c);
    }
    AnotherProgramsWindow(const AnotherProgramsWindow &) = delete;
    AnotherProgramsWindow &operator=(const AnotherProgramsWindow &) = delete;

    quint32 id() const { return m_window; }

    // The user works in it: its time of the last input (_NET_WM_USER_TIME)
    // is now, by the X server's clock, which a property change tells.
    void userWorksInIt()
    {
        const char name[] = "_NET_WM_USER_TIME";
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, sizeof name - 1, name), nullptr);
        if (!atom)
            return;
        const uint32_t none = 0;
        xcb_change_property(m_c, XCB_PROP_MODE_APPEND, m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, &none);
        xcb_flush(m_c);
        xcb_timestamp_t now = 0;
        while (xcb_generic_event_t *event = xcb_wait_for_event(m_c)) {
            const bool notified = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
            if (notified)
                now = reinterpret_cast<xcb_property_notify_event_t *>(event)->time;
            std::free(event);
            if (notified)
                break;
        }
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_window, atom->atom, XCB_ATOM_CARDINAL, 32, 1, &now);
        xcb_flush(m_c);
        std::free(atom);
    }

private:
    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_window = 0;
};

} // namespace

TEST(SecondStartOnTheDesktop, AStartWithoutAFileBringsTheMinimisedCopyToTheFront)
{
    StartupSandbox box;
    if (!onRealDesktop())
        GTEST_SKIP() << "needs the X server of run-on-desktop.sh";
    SecondStart second(box.root(), SecondStart::Platform::ThisDesktop);
    ASSERT_TRUE(QFileInfo(SecondStart::program()).isExecutable()) << "build the Tessel program first";
    QStringList messages;
    auto first = firstInstance(second.firstInstanceLocation(), messages);
    ASSERT_EQ(first->Main(), mdlMarlow::StartResult::Running);
    frmMarlow *window = first->mainWindow();
    ASSERT_NE(window, nullptr);
    const auto id = xcb_window_t(window->winId());
    ASSERT_TRUE(waitOnDesktop([&] { return viewable(id) && activeWindow() == id; }));
    // The desktop frames the window a moment after it shows (later on a
    // loaded machine): its place is the one inside the frame.
    ASSERT_TRUE(waitOnDesktop([&] { return window->frameGeometry() != window->geometry(); }));
    const Qt::WindowStates shown = window->windowState() & ~Qt::WindowActive;
    const QRect place = window->geometry();

    // Minimised, and another program's window in front with the focus.
    window->showMinimized();
    ASSERT_TRUE(waitOnDesktop([&] { return windowManagerState(id) == 3 && !viewable(id); }));
    AnotherProgramsWindow other;
    ASSERT_TRUE(waitOnDesktop([&] { return activeWindow() == other.id() && topWindow() == other.id(); }));
    other.userWorksInIt();

    const auto start = second.start({});
    ASSERT_TRUE(waitOnDesktop([&] { return start->state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(SecondStart::exitCode(*start), 0) << start->readAllStandardError().toStdString();

    EXPECT_TRUE(waitOnDesktop(
        [&] { return viewable(id) && windowManagerState(id) == 1 && topWindow() == id && activeWindow() == id; },
        3000))
        << "viewable " << viewable(id) << ", state " << windowManagerState(id) << ", top " << (topWindow() == id)
        << ", active " << (activeWindow() == id) << " (another program's: " << (activeWindow() == other.id()) << ")";
    EXPECT_FALSE(window->isMinimized());
    // Nothing else changed: the window as it was shown (once Qt has heard
    // of its place again), no company, no word.
    EXPECT_EQ(window->windowState() & ~Qt::WindowActive, shown);
    EXPECT_TRUE(waitOnDesktop([&] { return window->geometry() == place; }, 2000))
        << window->geometry().x() << "," << window->geometry().y() << " " << window->geometry().width() << "x"
        << window->geometry().height() << " for " << place.x() << "," << place.y() << " " << place.width() << "x"
        << place.height();
    EXPECT_FALSE(first->objCurrentCompany);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

// The running copy is busy, so the file handed to it is not taken at once,
// and the second start says so. The copy's windows that the user must
// answer to free it stay in view with their keyboard, and the message never
// takes it, neither as it shows nor when a window of the copy closes: the
// start comes while the copy reads a long price file handed to it (the
// copy answers the desktop no more meanwhile), with the progress window
// "Loading price update file" up, and the message comes up beside it; the
// keyboard goes to the price window that shows the file's price once it is
// read (the progress window goes), to the progress window of the run and
// to the run's "Update complete! ... review the details?" question, and
// back to the price window once the question is answered No. The message stands in front of every window and beside
// each of these, wholly on the screen (it moves aside as they come up).
// Once the copy's windows are answered the copy takes the file and comes
// to the front, and the second start's message goes by itself (it would
// stay behind the copy's window).
TEST(SecondStartOnTheDesktop, TheMessageStandsBesideTheCopysWindowsWithoutTheirKeyboard)
{
    StartupSandbox box;
    if (!onRealDesktop())
        GTEST_SKIP() << "needs the X server of run-on-desktop.sh";
    SecondStart second(box.root(), SecondStart::Platform::ThisDesktop);
    ASSERT_TRUE(QFileInfo(SecondStart::program()).isExecutable()) << "build the Tessel program first";
    QStringList messages;
    auto first = firstInstance(second.firstInstanceLocation(), messages);
    ASSERT_EQ(first->Main(), mdlMarlow::StartResult::Running);
    const auto taken = recordHandOvers(*first);
    const auto mainId = quint32(first->mainWindow()->winId());
    ASSERT_TRUE(waitOnDesktop([&] { return viewable(mainId) && activeWindow() == mainId; }));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();

    const QString file = writeDataFile(box.root() + QStringLiteral("/handed.sdf"), QStringLiteral("HAND"));
    // A price file of a few pieces, each read with the window up, of a
    // stored company's prices (of tomorrow: newer than any it holds).
    ZRDCompany stored;
    stored.strName = QStringLiteral("Marlpit Valves");
    stored.strSymbol = QStringLiteral("MRLP");
    ASSERT_TRUE(first->objLoader->Access_Update(stored));
    const QString priceFile = box.root() + QStringLiteral("/long.csv");
    {
        const QByteArray line =
            "MRLP,84.50," + QDate::currentDate().addDays(1).toString(QStringLiteral("M/d/yyyy")).toLatin1() + "\r\n";
        QByteArray bytes;
        while (bytes.size() < 4 * 1024 * 1024)
            bytes += line;
        QFile out(priceFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    }

    std::unique_ptr<QProcess> start;
    quint32 message = 0;
    // What is wrong with where the message stands: over one of the copy's
    // windows but its main window, under one, off the screen; keyboard:
    // the copy's window that must keep it.
    const auto faults = [&](quint32 keyboard) {
        QStringList found;
        QRect at;
        for (const ShownWindow &w : shownWindowsOfProcess(start->processId()))
            if (w.id == message)
                at = w.box;
        if (at.isEmpty())
            return QStringList{QStringLiteral("the message is not in view")};
        if (!screen.contains(at))
            found << QStringLiteral("the message leaves the screen: %1,%2 %3x%4")
                         .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
        const std::vector<quint32> order = desktopStackingOrder();
        const auto place = [&order](quint32 w) { return std::find(order.begin(), order.end(), w) - order.begin(); };
        for (const ShownWindow &w : shownWindowsOfProcess(QCoreApplication::applicationPid())) {
            const QString name = w.id == mainId ? QStringLiteral("main window") : QStringLiteral("window %1").arg(w.id);
            if (place(message) < place(w.id))
                found << QStringLiteral("the message stands under the copy's ") + name;
            if (w.id != mainId && w.box.intersects(at))
                found << QStringLiteral("the message covers the copy's %1 (%2,%3 %4x%5)")
                             .arg(name).arg(w.box.x()).arg(w.box.y()).arg(w.box.width()).arg(w.box.height());
        }
        if (activeWindow() != keyboard)
            found << QStringLiteral("the keyboard left the copy's window for %1%2")
                         .arg(activeWindow())
                         .arg(activeWindow() == message ? QStringLiteral(", the message") : QString());
        return found;
    };
    // With TESSEL_SCREENSHOT_DIR set, the screen as the user sees it.
    // (settled: once the windows under one that went have painted again).
    const auto picture = [&screen](const char *name, bool settled = true) {
        const QString dir = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        if (settled)
            QTest::qWait(200);
        desktopPixels(screen).save(QStringLiteral("%1/second-start-%2-%3x%4.png")
                                       .arg(dir, QString::fromLatin1(name))
                                       .arg(screen.width())
                                       .arg(screen.height()));
    };
    // The keyboard is looked at all along, wherever the copy's events run:
    // a moment in the message is a keystroke lost to the copy.
    QString stage = QStringLiteral("as the message comes up");
    QStringList stolen;
    const auto lookAtKeyboard = [&] {
        if (message && activeWindow() == message && (stolen.isEmpty() || stolen.last() != stage))
            stolen << stage;
    };
    QTimer keyboardLook;
    keyboardLook.setInterval(20);
    QObject::connect(&keyboardLook, &QTimer::timeout, lookAtKeyboard);
    keyboardLook.start();

    // The file is read before the price window shows, as a file handed
    // over is. The start comes once the first piece is read; meanwhile the
    // copy lets no event in, so the desktop is only looked at.
    frmPriceUpdate prices(first->registry(), *first->objLocalizer, *first->objLoader, nullptr, nullptr,
                          first->mainWindow());
    QStringList whileRead;
    prices.setReadObserver([&](qint64, qint64) {
        quint32 progressId = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QLatin1String("Loading price update file"))
                progressId = quint32(w->winId());
        if (!start) {
            start = second.start({file});
            QElapsedTimer waited;
            waited.start();
            QList<ShownWindow> shown;
            while ((shown = shownWindowsOfProcess(start->processId())).isEmpty() && waited.elapsed() < 10000)
                QThread::msleep(50);
            if (!shown.isEmpty())
                message = shown.front().id;
            stage = QStringLiteral("while the file is read");
        }
        if (!message || !whileRead.isEmpty())
            return;
        QElapsedTimer settled;
        settled.start();
        do {
            QThread::msleep(50);
            lookAtKeyboard();
        } while (!(whileRead = faults(progressId)).isEmpty() && settled.elapsed() < 1500);
        if (whileRead.isEmpty())
            picture("reading", false);
    });
    prices.prepare(priceFile);
    ASSERT_TRUE(start && message) << "the second start's message did not come while the file was read"
                                  << (start ? start->readAllStandardError().toStdString() : std::string());
    ASSERT_TRUE(taken->isEmpty());
    EXPECT_TRUE(whileRead.isEmpty()) << "beside the progress window of the file read: "
                                     << whileRead.join(u'\n').toStdString();

    // The progress window goes and the price window shows the file's
    // price at once (the copy stays busy); the message moves aside.
    stage = QStringLiteral("as the price window shows");
    prices.setWindowModality(Qt::ApplicationModal);
    prices.show();
    const auto pricesId = quint32(prices.winId());
    ASSERT_TRUE(waitOnDesktop([&] { return viewable(pricesId); }));
    QStringList found;
    waitOnDesktop([&] { return (found = faults(pricesId)).isEmpty(); });
    EXPECT_TRUE(found.isEmpty()) << "beside the price window: " << found.join(u'\n').toStdString();

    // The run: its progress window over the price window with the
    // keyboard. The message moves aside.
    stage = QStringLiteral("beside the progress window of the run");
    auto run = std::make_unique<UpdateRunScope>(&prices, QStringLiteral("Updating companies"), QString(), true, true);
    QWidget *progress = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &prices && w->isVisible() && w->parentWidget() == &prices)
            progress = w;
    ASSERT_TRUE(progress) << "no progress window";
    progress->activateWindow();
    const auto progressId = quint32(progress->winId());
    ASSERT_TRUE(waitOnDesktop([&] { return activeWindow() == progressId; }));
    waitOnDesktop([&] { return (found = faults(progressId)).isEmpty(); });
    EXPECT_TRUE(found.isEmpty()) << "beside the progress window: " << found.join(u'\n').toStdString();
    picture("progress");

    // The run ends and asks its question, which takes the keyboard; the
    // message moves aside. No gives the keyboard back to the price window.
    stage = QStringLiteral("beside the question");
    run.reset();
    PriceApply::RunResult result;
    result.selected = 3;
    result.updated = 3;
    bool asked = false;
    onNextModal([&](QWidget *question) {
        asked = true;
        const auto questionId = quint32(question->winId());
        EXPECT_TRUE(waitOnDesktop([&] { return activeWindow() == questionId; })) << "the question has no keyboard";
        waitOnDesktop([&] { return (found = faults(questionId)).isEmpty(); });
        EXPECT_TRUE(found.isEmpty()) << "beside the question: " << found.join(u'\n').toStdString();
        picture("question");
        stage = QStringLiteral("once the question was answered No");
        if (auto *box = qobject_cast<QMessageBox *>(question); box && box->button(QMessageBox::No))
            box->button(QMessageBox::No)->click();
        else
            question->close();
    }, &prices);
    mdlKDFMisc::ShowMessageBox(&prices, PriceApply::summaryText(result), 4 + 64, QStringLiteral("Tessel"));
    EXPECT_TRUE(asked);
    waitOnDesktop([&] { return (found = faults(pricesId)).isEmpty(); });
    EXPECT_TRUE(found.isEmpty()) << "once the question was answered No: " << found.join(u'\n').toStdString();
    picture("answered");

    // The price window goes: the copy takes the file.
    stage = QStringLiteral("as the copy takes the file");
    prices.hide();
    ASSERT_TRUE(waitOnDesktop([&] { return !taken->isEmpty(); }));
    EXPECT_EQ(*taken, QStringList{file});
    EXPECT_TRUE(waitOnDesktop([&] { return start->state() == QProcess::NotRunning; }))
        << "the message stayed up";
    EXPECT_EQ(SecondStart::exitCode(*start), 0);
    EXPECT_FALSE(viewable(message));
    if (start->state() != QProcess::NotRunning) {
        start->kill();
        start->waitForFinished();
    }
    keyboardLook.stop();
    EXPECT_TRUE(stolen.isEmpty()) << "the message had the keyboard " << stolen.join(QStringLiteral(", ")).toStdString();
    ASSERT_TRUE(first->objCurrentCompany);
    EXPECT_EQ(first->objCurrentCompany->strSymbol, QStringLiteral("HAND"));
}

// Two starts hand files over in quick succession while the copy waits for
// an answer: both messages come up in view, neither over the other nor
// over the copy's window that waits, whose keyboard stays. Once it is
// answered the copy takes the data file, then the price file, and each
// message goes by itself with its own file.
TEST(SecondStartOnTheDesktop, TwoStartsMessagesStandApartAndEachGoesWithItsFile)
{
    StartupSandbox box;
    if (!onRealDesktop())
        GTEST_SKIP() << "needs the X server of run-on-desktop.sh";
    SecondStart second(box.root(), SecondStart::Platform::ThisDesktop);
    ASSERT_TRUE(QFileInfo(SecondStart::program()).isExecutable()) << "build the Tessel program first";
    QStringList messages;
    auto first = firstInstance(second.firstInstanceLocation(), messages);
    ASSERT_EQ(first->Main(), mdlMarlow::StartResult::Running);
    const auto taken = recordHandOvers(*first);
    QStringList priceFiles;
    first->updateFromPriceFile = [&priceFiles](const QString &file) { priceFiles << file; };

    QDialog waiting(first->mainWindow());
    waiting.setWindowTitle(QStringLiteral("Waiting for an answer"));
    waiting.setWindowModality(Qt::ApplicationModal);
    waiting.resize(320, 120);
    waiting.show();
    const auto waitingId = quint32(waiting.winId());
    ASSERT_TRUE(waitOnDesktop([&] { return viewable(waitingId) && activeWindow() == waitingId; }));

    const QString data = writeDataFile(box.root() + QStringLiteral("/a.sdf"), QStringLiteral("AAA"));
    const QString prices = box.root() + QStringLiteral("/prices.csv");
    {
        QFile file(prices);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Symbol,Date,Price\r\nAAA,2026-03-02,10.5\r\n");
    }
    ZRDRegistry settings(second.firstInstanceLocation());
    const auto one = second.start({data});
    ASSERT_TRUE(waitOnDesktop([&] { return !HandOverQueue(settings).waiting().isEmpty(); }, 10000));
    const auto two = second.start({prices});
    const auto messageOf = [](QProcess &start) {
        const QList<ShownWindow> shown = shownWindowsOfProcess(start.processId());
        return shown.isEmpty() ? ShownWindow() : shown.front();
    };
    ASSERT_TRUE(waitOnDesktop([&] { return messageOf(*one).id && messageOf(*two).id; }, 10000))
        << one->readAllStandardError().toStdString() << two->readAllStandardError().toStdString();

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const auto faults = [&] {
        QStringList found;
        QRect waits;
        for (const ShownWindow &w : shownWindowsOfProcess(QCoreApplication::applicationPid()))
            if (w.id == waitingId)
                waits = w.box;
        const QRect a = messageOf(*one).box;
        const QRect b = messageOf(*two).box;
        for (const QRect &message : {a, b}) {
            if (!screen.contains(message))
                found << QStringLiteral("a message leaves the screen");
            if (message.intersects(waits))
                found << QStringLiteral("a message covers the window that waits");
        }
        if (a.intersects(b))
            found << QStringLiteral("one message covers the other: %1,%2 %3x%4 and %5,%6 %7x%8")
                         .arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height())
                         .arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height());
        if (activeWindow() != waitingId)
            found << QStringLiteral("the keyboard left the window that waits");
        return found;
    };
    QStringList found;
    waitOnDesktop([&] { return (found = faults()).isEmpty(); });
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
    if (const QString dir = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR"); !dir.isEmpty())
        desktopPixels(screen).save(
            QStringLiteral("%1/second-start-two-%2x%3.png").arg(dir).arg(screen.width()).arg(screen.height()));
    EXPECT_TRUE(taken->isEmpty());

    waiting.close();
    ASSERT_TRUE(waitOnDesktop([&] { return taken->size() == 2; })) << taken->join(u'|').toStdString();
    EXPECT_EQ(*taken, (QStringList{data, prices}));
    EXPECT_EQ(priceFiles, QStringList{prices});
    ASSERT_TRUE(first->objCurrentCompany);
    EXPECT_EQ(first->objCurrentCompany->strSymbol, QStringLiteral("AAA"));
    for (QProcess *start : {one.get(), two.get()}) {
        EXPECT_TRUE(waitOnDesktop([&] { return start->state() == QProcess::NotRunning; }))
            << "a message stayed up";
        EXPECT_EQ(SecondStart::exitCode(*start), 0);
        if (start->state() != QProcess::NotRunning) {
            start->kill();
            start->waitForFinished();
        }
    }
}

// With no window of the running copy in view (minimised with the window it
// waits in) there is nothing of the copy to answer: the message comes up
// with the keyboard, and Enter answers it. Once the copy's window is back
// the message lets the keyboard go to it, and a click on the message gives
// the keyboard back to the message, as the user chooses.
TEST(SecondStartOnTheDesktop, WithNoWindowOfTheCopyInViewTheMessageTakesTheKeyboard)
{
    StartupSandbox box;
    if (!onRealDesktop() || !DesktopInput::available())
        GTEST_SKIP() << "needs the X server of run-on-desktop.sh";
    SecondStart second(box.root(), SecondStart::Platform::ThisDesktop);
    ASSERT_TRUE(QFileInfo(SecondStart::program()).isExecutable()) << "build the Tessel program first";
    QStringList messages;
    auto first = firstInstance(second.firstInstanceLocation(), messages);
    ASSERT_EQ(first->Main(), mdlMarlow::StartResult::Running);
    const auto taken = recordHandOvers(*first);
    frmMarlow *window = first->mainWindow();
    const auto mainId = quint32(window->winId());
    ASSERT_TRUE(waitOnDesktop([&] { return viewable(mainId) && window->frameGeometry() != window->geometry(); }));

    // The copy waits for an answer, and the user minimises it.
    QDialog waiting(window);
    waiting.setWindowTitle(QStringLiteral("Waiting for an answer"));
    waiting.setWindowModality(Qt::ApplicationModal);
    waiting.resize(320, 120);
    waiting.show();
    const auto waitingId = quint32(waiting.winId());
    ASSERT_TRUE(waitOnDesktop([&] { return viewable(waitingId) && activeWindow() == waitingId; }));
    window->showMinimized();
    // On a busy machine the window manager has let the request go undone
    // (both windows stayed in their normal state); the user would press
    // the minimise button again, and so the test asks again.
    const auto noneInView = [] { return shownWindowsOfProcess(QCoreApplication::applicationPid()).isEmpty(); };
    for (int again = 0; again < 3 && !waitOnDesktop(noneInView, 5000); ++again)
        askToMinimise(mainId);
    ASSERT_TRUE(waitOnDesktop(noneInView))
        << "a window of the copy stayed in view: " << inView(shownWindowsOfProcess(QCoreApplication::applicationPid())).toStdString();

    const QString file = writeDataFile(box.root() + QStringLiteral("/handed.sdf"), QStringLiteral("HAND"));
    const auto start = second.start({file});
    ASSERT_TRUE(waitOnDesktop([&] { return !shownWindowsOfProcess(start->processId()).isEmpty(); }, 10000))
        << start->readAllStandardError().toStdString();
    const ShownWindow message = shownWindowsOfProcess(start->processId()).front();
    EXPECT_TRUE(waitOnDesktop([&] { return activeWindow() == message.id; }))
        << "the keyboard is in " << inView({{activeWindow(), QRect()}}).toStdString() << " viewable "
        << viewable(activeWindow()) << ", not in the message";

    // The copy's window comes back, as the task bar brings it: the keyboard
    // goes to the window the copy waits in, and stays there.
    bringToFront(window);
    EXPECT_TRUE(waitOnDesktop([&] { return activeWindow() == waitingId; }))
        << "the keyboard is in " << activeWindow() << ", not in the copy's window";
    EXPECT_FALSE(waitOnDesktop([&] { return activeWindow() != waitingId; }, 600)) << "the keyboard left the copy";

    // A click on the message's text gives it the keyboard; Enter answers it.
    QRect at;
    for (const ShownWindow &w : shownWindowsOfProcess(start->processId()))
        if (w.id == message.id)
            at = w.box;
    ASSERT_FALSE(at.isEmpty());
    ASSERT_TRUE(DesktopInput::click(at.center() - QPoint(0, at.height() / 6)));
    EXPECT_TRUE(waitOnDesktop([&] { return activeWindow() == message.id; }))
        << "the keyboard is in " << activeWindow() << ", not in the message";
    ASSERT_TRUE(DesktopInput::key(Qt::Key_Return));
    EXPECT_TRUE(waitOnDesktop([&] { return start->state() == QProcess::NotRunning; })) << "Enter did not answer it";
    if (start->state() != QProcess::NotRunning) {
        start->kill();
        start->waitForFinished();
    }
    EXPECT_TRUE(waiting.isVisible()) << "Enter went to the copy's window";
    EXPECT_TRUE(taken->isEmpty());
}
