// The frames the program's windows ask of a real window manager (openbox
// on the X server of run-on-desktop.sh), against the frame each window was
// designed with: a fixed dialog cannot be resized or maximised, a sizable
// one can be resized; none asks for a minimise or maximise button; a window
// without a control box asks for no close function. What the window asks
// for is read from its Motif hints, what the window manager lets the user
// do from its allowed actions (openbox keeps a minimise button on every
// window with a title bar, whatever the window asks, so that one is read
// from the hints alone).

#include "../StartupTestSupport.h"

#include "FrameChecks.h"
#include "PlacementChecks.h"

#include "CheckListValueDialog.h"
#include "ComparisonDialog.h"
#include "DUALDialog.h"
#include "Explanation.h"
#include "GrowthRateDialog.h"
#include "JudgmentDialog.h"
#include "Localizer.h"
#include "WelcomeAssistant.h"
#include "frmAbout.h"
#include "frmCalendar.h"
#include "frmDECheckList.h"
#include "frmDataEntry.h"
#include "frmEditWebSite.h"
#include "frmFormIntro.h"
#include "frmIntroduction.h"
#include "frmKDFUpdate.h"
#include "frmNotes.h"
#include "frmOpen.h"
#include "frmOptions.h"
#include "frmPrefProc.h"
#include "frmPriceConfig.h"
#include "frmPriceUpdate.h"
#include "frmResetJudgment.h"
#include "frmSave.h"
#include "frmShareSplit.h"
#include "frmTip.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

enum class Frame {
    Fixed,          // a fixed dialog with its close box
    FixedNoClose,   // a fixed dialog without a control box
    Sizable,        // resizable, with its close box
    SizableNoClose, // resizable, without a control box
    NoCaption,      // no title bar at all
};

const char *frameName(Frame f)
{
    switch (f) {
    case Frame::Fixed: return "fixed";
    case Frame::FixedNoClose: return "fixed, no control box";
    case Frame::Sizable: return "sizable";
    case Frame::SizableNoClose: return "sizable, no control box";
    case Frame::NoCaption: return "no caption";
    }
    return "";
}

// What is wrong with the frame of the shown window, one line a fault.
QStringList frameFaults(const QWidget *window, Frame designed)
{
    QStringList faults;
    const DesktopFrameHints h = desktopFrameHints(window);
    if (!h.known)
        return {QStringLiteral("no hints could be read")};
    if (designed == Frame::NoCaption) {
        if (!h.hasDecorations || h.decorations != 0)
            faults << QStringLiteral("asks for decorations");
        return faults;
    }
    if (h.asksFunction(DesktopFrameHints::FunctionMinimize) || h.asksDecoration(DesktopFrameHints::DecorationMinimize))
        faults << QStringLiteral("asks for a minimise button");
    if (h.asksFunction(DesktopFrameHints::FunctionMaximize) || h.asksDecoration(DesktopFrameHints::DecorationMaximize))
        faults << QStringLiteral("asks for a maximise button");
    const bool fixed = designed == Frame::Fixed || designed == Frame::FixedNoClose;
    if (fixed) {
        if (!h.fixedSize)
            faults << QStringLiteral("its size hints let it be resized");
        if (h.allows("RESIZE"))
            faults << QStringLiteral("the window manager lets it be resized");
        if (h.allows("MAXIMIZE_HORZ") || h.allows("MAXIMIZE_VERT"))
            faults << QStringLiteral("the window manager lets it be maximised");
    } else {
        if (h.fixedSize || !h.allows("RESIZE"))
            faults << QStringLiteral("it cannot be resized");
    }
    const bool closeBox = designed == Frame::Fixed || designed == Frame::Sizable;
    if (closeBox && !h.asksFunction(DesktopFrameHints::FunctionClose))
        faults << QStringLiteral("asks for no close box");
    if (!closeBox && h.asksFunction(DesktopFrameHints::FunctionClose))
        faults << QStringLiteral("asks for a close box");
    return faults;
}

// The windows as the program makes them, each with what it needs.
struct Fixture
{
    StartupSandbox box;
    std::unique_ptr<ZRDRegistry> settings = box.settings();
    Localizer strings;
    zrdLoader loader;
    ZRDCompany company;
};

struct Window
{
    const char *name;
    Frame designed;
    std::function<QWidget *(Fixture &)> make;
};

const QList<Window> &windows()
{
    static const QList<Window> list = {
        {"frmIntroduction", Frame::FixedNoClose,
         [](Fixture &f) {
             auto *w = new frmIntroduction(WelcomeAssistant{}, frmIntroduction::Actions{});
             w->Initialize(f.strings, 0);
             return w;
         }},
        {"frmFormIntro", Frame::FixedNoClose,
         [](Fixture &f) {
             return new frmFormIntro(QStringLiteral("Varnet"), QStringLiteral("The check list."), f.strings, {});
         }},
        {"frmTip", Frame::Fixed, [](Fixture &f) { return new frmTip(f.loader, f.strings, *f.settings); }},
        {"frmAbout", Frame::Fixed, [](Fixture &f) { return new frmAbout(*f.settings, {}); }},
        {"frmOptions", Frame::Fixed, [](Fixture &) { return new frmOptions(frmOptions::Host{}); }},
        {"frmEditWebSite", Frame::FixedNoClose, [](Fixture &) { return new frmEditWebSite; }},
        {"frmNotes", Frame::SizableNoClose, [](Fixture &) { return new frmNotes; }},
        {"frmShareSplit", Frame::Fixed, [](Fixture &) { return new frmShareSplit; }},
        {"frmResetJudgment", Frame::Fixed, [](Fixture &) { return new frmResetJudgment; }},
        {"frmPrefProc", Frame::Fixed, [](Fixture &) { return new frmPrefProc; }},
        {"frmOpen", Frame::Sizable, [](Fixture &) { return new frmOpen; }},
        {"frmSave", Frame::Sizable, [](Fixture &) { return new frmSave; }},
        {"frmDataEntry", Frame::FixedNoClose, [](Fixture &f) { return new frmDataEntry(*f.settings); }},
        {"frmDECheckList", Frame::FixedNoClose, [](Fixture &) { return new frmDECheckList; }},
        {"frmPriceConfig", Frame::Fixed,
         [](Fixture &f) { return new frmPriceConfig(f.strings, *f.settings); }},
        {"frmPriceUpdate", Frame::Sizable,
         [](Fixture &f) { return new frmPriceUpdate(*f.settings, f.strings, f.loader, &f.company); }},
        {"frmKDFUpdate", Frame::Sizable,
         [](Fixture &f) { return new frmKDFUpdate(*f.settings, f.strings, f.loader, 0); }},
        {"frmCalendar", Frame::NoCaption, [](Fixture &) { return new frmCalendar; }},
        {"CheckListValueDialog", Frame::Fixed, [](Fixture &) { return new CheckListValueDialog; }},
        {"ComparisonDialog", Frame::Fixed, [](Fixture &) { return new ComparisonDialog; }},
        {"GrowthRateDialog", Frame::Fixed, [](Fixture &) { return new GrowthRateDialog; }},
        {"DUALDialog", Frame::Fixed, [](Fixture &) { return new DUALDialog; }},
        {"JudgmentDialog", Frame::Fixed, [](Fixture &) { return new JudgmentDialog; }},
        {"Explanation", Frame::Fixed, [](Fixture &) { return new Explanation; }},
    };
    return list;
}

} // namespace

TEST(WindowFramesOnTheDesktop, EachWindowHasTheFrameItWasDesignedWith)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
    Fixture f;
    const QString shots = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    for (const Window &w : windows()) {
        SCOPED_TRACE(w.name);
        std::unique_ptr<QWidget> window(w.make(f));
        window->show();
        // Once the window manager manages it and has read its hints.
        ASSERT_TRUE(waitOnDesktop([&] {
            return desktopStackPosition(window.get()) >= 0 && !desktopFrameHints(window.get()).allowed.isEmpty();
        })) << w.name << " was not managed";
        const QStringList faults = frameFaults(window.get(), w.designed);
        EXPECT_TRUE(faults.isEmpty()) << w.name << " (" << frameName(w.designed)
                                      << "): " << faults.join(QStringLiteral("; ")).toStdString();
        if (!shots.isEmpty()) {
            QTest::qWait(200);
            const QRect frame = desktopFrameGeometry(window.get());
            desktopPixels(frame).save(QDir(shots).filePath(QStringLiteral("frame-%1.png").arg(QLatin1String(w.name))));
        }
        window->close();
    }
}

// The checks see what they look for: a plain window asks for both buttons
// and can be resized and maximised; one of fixed size cannot.
TEST(WindowFramesOnTheDesktop, ChecksSeeButtonsAndSizes)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop());
    QWidget plain;
    plain.resize(300, 200);
    plain.show();
    ASSERT_TRUE(waitOnDesktop([&] { return desktopFramed(&plain); }));
    waitOnDesktop([&] { return !desktopFrameHints(&plain).allowed.isEmpty(); });
    const QStringList faults = frameFaults(&plain, Frame::Fixed);
    EXPECT_TRUE(faults.contains(QStringLiteral("asks for a minimise button"))) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(faults.contains(QStringLiteral("asks for a maximise button")));
    EXPECT_TRUE(faults.contains(QStringLiteral("the window manager lets it be resized")));
    EXPECT_EQ(frameFaults(&plain, Frame::Sizable).size(), 2); // only the two buttons
    QWidget fixed;
    fixed.setFixedSize(300, 200);
    fixed.show();
    ASSERT_TRUE(waitOnDesktop([&] { return desktopFramed(&fixed); }));
    waitOnDesktop([&] { return !desktopFrameHints(&fixed).allowed.isEmpty(); });
    EXPECT_FALSE(desktopFrameHints(&fixed).allows("RESIZE"));
    EXPECT_FALSE(desktopFrameHints(&fixed).allows("MAXIMIZE_HORZ"));
}
