// A second start of the program beside a running copy, on a real desktop:
// the running copy runs in this test's process, the real program is started
// as the second, on the same X server. A start without a file brings the
// running copy's window to the front, un-minimised, above another
// program's window and with the focus, and changes nothing else; the
// message of a start whose file was not taken at once goes by itself once
// the running copy takes the file.

#include "../StartupTestSupport.h"

#include "DesktopChecks.h"
#include "DesktopInput.h"

#include "frmMarlow.h"
#include "frmPriceUpdate.h"
#include "zrdLoader.h"

#include <QDialog>
#include <QProcess>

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

bool viewable(xcb_window_t window)
{
    xcb_connection_t *c = desktopConnection();
    xcb_get_window_attributes_reply_t *reply =
        c ? xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr) : nullptr;
    const bool mapped = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return mapped;
}

// The windows the window manager manages for a process.
std::vector<quint32> windowsOf(qint64 pid)
{
    std::vector<quint32> found;
    for (quint32 window : property(rootWindow(), "_NET_CLIENT_LIST")) {
        const std::vector<quint32> owner = property(window, "_NET_WM_PID");
        if (!owner.empty() && qint64(owner.front()) == pid)
            found.push_back(window);
    }
    return found;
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
    ASSERT_TRUE(waitOnDesktop([&] { return viewable(id) && activeWindow() == id; }, 5000));
    const Qt::WindowStates shown = window->windowState() & ~Qt::WindowActive;
    const QRect place = window->geometry();

    // Minimised, and another program's window in front with the focus.
    window->showMinimized();
    ASSERT_TRUE(waitOnDesktop([&] { return windowManagerState(id) == 3 && !viewable(id); }, 5000));
    AnotherProgramsWindow other;
    ASSERT_TRUE(waitOnDesktop([&] { return activeWindow() == other.id() && topWindow() == other.id(); }, 5000));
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

// The running copy is busy in a window that waits for an answer, so the
// file handed to it is not taken at once, and the second start says so.
// Its message stays in front of the running copy's windows while it is up,
// also when the copy brings a window of its own up after it (its price
// update window, once the price file it read is in): the user who started
// the program again sees it. Once the copy's windows are answered the copy
// takes the file and comes to the front, and the second start's message
// goes by itself (it would stay behind the copy's window).
TEST(SecondStartOnTheDesktop, TheMessageOfAFileNotYetTakenGoesOnceTheFileIsTaken)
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
    QDialog waiting(first->mainWindow());
    waiting.setWindowTitle(QStringLiteral("Waiting for an answer"));
    waiting.setWindowModality(Qt::ApplicationModal);
    waiting.show();

    const QString file = writeDataFile(box.root() + QStringLiteral("/handed.sdf"), QStringLiteral("HAND"));
    const auto start = second.start({file});
    // Its message is up once it has waited for the copy.
    ASSERT_TRUE(waitOnDesktop([&] { return !windowsOf(start->processId()).empty(); }, 10000))
        << start->readAllStandardError().toStdString();
    const std::vector<quint32> message = windowsOf(start->processId());
    ASSERT_TRUE(taken->isEmpty());

    // The copy's price update window comes up and takes the focus, as its
    // work ends.
    frmPriceUpdate prices(first->registry(), *first->objLocalizer, *first->objLoader, nullptr, nullptr,
                          first->mainWindow());
    prices.prepare(QString());
    prices.setWindowModality(Qt::ApplicationModal);
    waiting.hide();
    prices.show();
    prices.activateWindow();
    const auto pricesId = quint32(prices.winId());
    ASSERT_TRUE(waitOnDesktop([&] { return viewable(pricesId) && activeWindow() == pricesId; }, 5000));
    DesktopInput::settle(300);
    const auto mainId = quint32(first->mainWindow()->winId());
    const auto above = [&message](quint32 other) {
        const std::vector<quint32> order = desktopStackingOrder();
        const auto at = [&order](quint32 w) { return std::find(order.begin(), order.end(), w) - order.begin(); };
        return at(message.front()) < qsizetype(order.size()) && at(message.front()) > at(other);
    };
    EXPECT_TRUE(viewable(message.front()) && above(mainId) && above(pricesId))
        << "the message stands behind " << (above(mainId) ? "the price update window" : "the main window");

    prices.hide();
    ASSERT_TRUE(waitOnDesktop([&] { return !taken->isEmpty(); }, 3000));
    EXPECT_EQ(*taken, QStringList{file});
    EXPECT_TRUE(waitOnDesktop([&] { return start->state() == QProcess::NotRunning; }, 3000))
        << "the message stayed up";
    EXPECT_EQ(SecondStart::exitCode(*start), 0);
    for (quint32 window : message)
        EXPECT_FALSE(viewable(window));
    if (start->state() != QProcess::NotRunning) {
        start->kill();
        start->waitForFinished();
    }
    ASSERT_TRUE(first->objCurrentCompany);
    EXPECT_EQ(first->objCurrentCompany->strSymbol, QStringLiteral("HAND"));
}
