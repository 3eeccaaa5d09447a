// The start while the update script runs, as the user sees it on a real
// desktop: the program's own thread runs the script and no event loop, so
// only what it painted and handed to the X server is on the screen. The
// splash was a black box for as long as the script ran; it shows its
// picture and says that the script runs, all along.

#include "../StartupTestSupport.h"

#include "DesktopChecks.h"
#include "OverlayPixels.h"
#include "TestFiles.h"

#include "UpdateScript.h"
#include "frmSplash.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

// Whether a look shows the picture to the eye: nearly every pixel within a
// few steps of each colour.
bool looksAlike(const QImage &look, const QImage &picture)
{
    return comparePixels(look, picture, QRegion(look.rect()), 16).matches(look.width() * look.height() * 3 / 100);
}

// Looks at a box of the screen over and over, from a connection and a
// thread of its own (the program's thread is busy), and counts the looks
// that showed the expected picture there. Once it has seen the picture, it
// covers the box for a moment with a window of its own, as another
// program's window passes over the splash, and counts the looks that saw
// the picture again once that window had gone.
class ScreenWatch
{
public:
    ScreenWatch(const QRect &box, const QImage &expected) : m_box(box), m_expected(expected)
    {
        m_thread = std::thread([this] { run(); });
    }
    ~ScreenWatch() { stop(); }
    ScreenWatch(const ScreenWatch &) = delete;
    ScreenWatch &operator=(const ScreenWatch &) = delete;

    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    int looks() const { return m_looks; }
    int alike() const { return m_alike; }
    bool covered() const { return m_covered; }
    int alikeUncovered() const { return m_alikeUncovered; }
    // The last look that showed the picture once the cover had gone, else
    // the last look.
    QImage shown() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_shown;
    }

private:
    void run()
    {
        xcb_connection_t *c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            return;
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        while (!m_stop) {
            xcb_get_image_reply_t *reply = xcb_get_image_reply(
                c,
                xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(m_box.x()), int16_t(m_box.y()),
                              uint16_t(m_box.width()), uint16_t(m_box.height()), ~0u),
                nullptr);
            if (reply && xcb_get_image_data_length(reply) >= m_box.width() * m_box.height() * 4) {
                // A 24-bit screen: 32 bits a pixel, blue first.
                const QImage look = QImage(xcb_get_image_data(reply), m_box.width(), m_box.height(),
                                           m_box.width() * 4, QImage::Format_RGB32)
                                        .copy();
                ++m_looks;
                const bool same = looksAlike(look, m_expected);
                if (same)
                    ++m_alike;
                if (same && m_covered)
                    ++m_alikeUncovered;
                const std::lock_guard<std::mutex> lock(m_mutex);
                if (same || m_alike == 0 || m_alikeUncovered == 0)
                    m_shown = look;
            }
            std::free(reply);
            if (m_alike > 0 && !m_covered) {
                cover(c, root);
                m_covered = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        xcb_disconnect(c);
    }

    // A black window over the box, outside the window manager (it stacks
    // above the splash, which stays above the program's windows), for a
    // moment.
    void cover(xcb_connection_t *c, xcb_window_t root)
    {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const xcb_window_t window = xcb_generate_id(c);
        const uint32_t values[] = {screen->black_pixel, 1};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, root, int16_t(m_box.x()), int16_t(m_box.y()),
                          uint16_t(m_box.width()), uint16_t(m_box.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(c, window);
        xcb_flush(c);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        xcb_destroy_window(c, window);
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // the server has done it
    }

    const QRect m_box;
    const QImage m_expected;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_looks{0};
    std::atomic<int> m_alike{0};
    std::atomic<bool> m_covered{false};
    std::atomic<int> m_alikeUncovered{0};
    mutable std::mutex m_mutex;
    QImage m_shown;
    std::thread m_thread;
};

} // namespace

TEST(UpdateScriptOnTheDesktop, TheSplashShowsThatTheScriptRunsWhileItRuns)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop());
    StartupSandbox box;
    {
        auto first = box.context(QString());
        ASSERT_EQ(first->Main(), mdlMarlow::StartResult::Running);
    }
    // A statement that never ends, stopped at the bound.
    ASSERT_TRUE(writeTestFile(box.dataFolder() + QStringLiteral("/UPDATE.TXT"),
                              "SQL - INSERT|WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) "
                              "INSERT INTO Sector (Sector) SELECT max(x) FROM c\r\n"));
    box.settings()->setShowSplash(true);
    box.updateScriptBound.milliseconds = 3000;
    auto ctx = box.context(QString());

    // The splash as the program paints it while the script runs, where it
    // comes on the screen.
    QImage expected;
    QRect place;
    {
        frmSplash splash(QPixmap(ctx->registry().SplashImage()));
        splash.setStatus(updateScriptRunningText(box.updateScriptBound));
        expected = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
        place = QRect(splash.pos(), splash.size());
    }
    ASSERT_FALSE(expected.isNull());
    ScreenWatch watch(place, expected);
    ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
    watch.stop();
    EXPECT_EQ(box.startScript->messages.size(), 1) << "the script was not stopped at its bound";

    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        watch.shown().save(
            QDir(folder).filePath(QStringLiteral("update-script-splash-%1x%2.png").arg(screen.width()).arg(screen.height())));
    EXPECT_GT(watch.alike(), 0) << "of " << watch.looks() << " looks at the screen while the script ran, none "
                                << "showed the splash saying so (set TESSEL_SCREENSHOT_DIR to see the last)";
    // Painted anew once uncovered, the script still running.
    EXPECT_TRUE(watch.covered());
    EXPECT_GT(watch.alikeUncovered(), 0) << "the splash was left as the window over it left it";
    EXPECT_TRUE(ctx->Form_QueryUnload());
}
