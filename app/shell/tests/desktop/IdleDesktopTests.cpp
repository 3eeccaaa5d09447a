// An idle program changes nothing on a real desktop: while nobody does
// anything, no property of its main window is set (a title set again, even
// to the same text, has the window manager draw the title bar again). The
// title's marker of unsaved changes still follows them at the next poll.

#include "../StartupTestSupport.h"

#include "DesktopChecks.h"
#include "PlacementChecks.h"
#include "QtPrinters.h"

#include "frmMarlow.h"

#include <QTest>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The property changes of one window, seen on a connection of the test's
// own: Qt's connection takes its own events.
class PropertyWatch
{
public:
    explicit PropertyWatch(xcb_window_t window) : m_window(window)
    {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c))
            return;
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_c, window, XCB_CW_EVENT_MASK, &mask);
        roundTrip();
        m_ok = true;
    }
    ~PropertyWatch()
    {
        if (m_c)
            xcb_disconnect(m_c);
    }
    PropertyWatch(const PropertyWatch &) = delete;
    PropertyWatch &operator=(const PropertyWatch &) = delete;

    bool ok() const { return m_ok; }

    // The names of the properties changed since the watch began or since
    // the last call, in order.
    QStringList changes()
    {
        roundTrip();
        QStringList names;
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_c)) {
            const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && notify->window == m_window)
                names << atomName(notify->atom);
            std::free(event);
        }
        return names;
    }

private:
    // Every event the server sent before now is in.
    void roundTrip() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

    QString atomName(xcb_atom_t atom)
    {
        xcb_get_atom_name_reply_t *reply = xcb_get_atom_name_reply(m_c, xcb_get_atom_name(m_c, atom), nullptr);
        QString name = reply ? QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply))
                             : QString::number(atom);
        std::free(reply);
        return name;
    }

    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_window;
    bool m_ok = false;
};

} // namespace

TEST(IdleOnTheDesktop, IdleMainWindowSetsNoPropertyAndAChangeStillShows)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop());
    StartupSandbox box;
    const QString dataFile = writeDataFile(box.root() + QStringLiteral("/idle.sdf"), QStringLiteral("IDL"));
    auto ctx = box.context(dataFile);
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    ASSERT_TRUE(ctx->objCurrentCompany);
    frmMarlow *window = ctx->mainWindow();
    ASSERT_TRUE(waitOnDesktop([window] { return desktopFramed(window); }));
    // What the window manager sets as it maps and frames the window.
    QTest::qWait(1000);

    PropertyWatch watch(xcb_window_t(window->winId()));
    ASSERT_TRUE(watch.ok());
    // Five turns of the half-second poll, with a company open (changed: it
    // came from a data file).
    QTest::qWait(2500);
    EXPECT_EQ(watch.changes(), QStringList());
    EXPECT_TRUE(window->isWindowModified());

    // Its changes are taken (as a save takes them): the title's marker goes
    // at the next poll, and then nothing more is set.
    ctx->blnCompanyDirty = false;
    EXPECT_TRUE(waitOnDesktop([window] { return !window->isWindowModified(); }, 2000));
    // The window manager answers with names of its own for the new title.
    QTest::qWait(300);
    EXPECT_TRUE(watch.changes().contains(QStringLiteral("_NET_WM_NAME")));
    QTest::qWait(1000);
    EXPECT_EQ(watch.changes(), QStringList());
}
