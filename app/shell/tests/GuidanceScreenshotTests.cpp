// Pictures of the guidance as a user sees it, at 1280 x 800 and at the whole
// screen: the start page with the message center, a guide page beside the
// graph, and the assistant pointing at the graph's projection line while it
// speaks. Written only when TESSEL_SCREENSHOT_DIR names a folder; run under
// a real X server (xvfb-run -s "-screen 0 1920x1080x24"), whose screen size
// the pages' fonts follow.

#include "StartupTestSupport.h"

#include "CharacterOverlay.h"
#include "MessageCenterView.h"
#include "ZRDCompany.h"
#include "frmMarlow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace {

ZRDCompanyPtr studiedCompany()
{
    auto c = std::make_shared<ZRDCompany>();
    c->strName = QStringLiteral("Acme Tools");
    c->strSymbol = QStringLiteral("ACME");
    c->sngCurPrice = 42.5f;
    c->sngHighPrice52W = 48;
    c->sngLowPrice52W = 33;
    c->sngRevHistGrowth = 0.112f;
    c->sngEPSHistGrowth = 0.124f;
    for (int i = 0; i < 10; ++i) {
        c->vntYSales[i] = 1200 / std::pow(1.11, i);
        c->vntYEPS[i] = 2.4 / std::pow(1.12, i);
        c->vntYPTI[i] = c->vntYSales[i] * 0.14;
        c->vntYHigh[i] = 48 / std::pow(1.09, i);
        c->vntYLow[i] = 31 / std::pow(1.09, i);
    }
    return c;
}

// Lets the event loop run until the condition holds or the time is up.
template <typename Condition>
bool runUntil(Condition condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < milliseconds) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return condition();
}

void settle()
{
    runUntil([] { return false; }, 200);
}

void save(QWidget &window, const QString &name)
{
    QCoreApplication::processEvents();
    const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    ASSERT_TRUE(window.grab().save(QDir(folder).filePath(name)));
}

} // namespace

TEST(GuidanceScreenshots, StartPageGuidePageAndTheAssistant)
{
    if (qEnvironmentVariableIsEmpty("TESSEL_SCREENSHOT_DIR"))
        GTEST_SKIP() << "set TESSEL_SCREENSHOT_DIR to write the guidance's pictures";
    for (const QSize size : {QSize(1280, 800), QSize()}) {
        StartupSandbox box;
        {
            auto settings = box.settings();
            settings->setPelboAutoPopUp(true);
            settings->setUserMode(0);
        }
        auto ctx = box.context(QString());
        ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
        frmMarlow *window = ctx->mainWindow();
        if (size.isValid()) {
            window->showNormal();
            window->resize(size);
        } else if (QScreen *screen = window->screen()) {
            window->setGeometry(screen->geometry());
        }
        // The assistant shows while the program is in front.
        window->activateWindow();
        runUntil([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }, 2000);
        settle();
        const QString tag = size.isValid() ? QStringLiteral("1280x800") : QStringLiteral("full");
        save(*window, QStringLiteral("guidance-start-%1.png").arg(tag));

        // A company on the graph, its guide at the sales trend line.
        ctx->objCurrentCompany = studiedCompany();
        window->ShowView(ViewTypeConstants::vtGraph, false);
        IMessageCenter *center = window->messageCenter();
        center->setObjCompanyData(ctx->objCurrentCompany);
        center->setCurrentPage(1105);
        window->services().onMessageCenterPage(100);
        settle();
        save(*window, QStringLiteral("guidance-page-%1.png").arg(tag));

        // The next page: the projection line, which the assistant points at
        // and explains.
        center->MoveNext();
        window->services().onMessageCenterPage(100);
        auto *character = window->findChild<CharacterOverlay *>();
        ASSERT_NE(character, nullptr);
        ASSERT_TRUE(runUntil(
            [character] {
                return character->isVisible() && character->balloon().endsWith(QStringLiteral("expectations."));
            },
            15000));
        save(*window, QStringLiteral("guidance-assistant-%1.png").arg(tag));
        ctx->objCurrentCompany.reset();
        ctx->blnCompanyDirty = false;
    }
}
