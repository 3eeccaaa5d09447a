#pragma once

// A road of the keyboard month's walk (KeyboardMonthWalkTests.cpp): the review's summary report scrolled right and back left.
//
// A new review report of the library's companies, from the File menu; the
// summary report it shows is scrolled with the arrow keys right to its end
// and back left to its start. After every key the screen (offscreen: the
// window's backing store; on a desktop: the X server's pixels) shows what
// a fresh paint of the same place shows, and Left stops at the column
// groups Right stopped at. The report stays open and unsaved: the walk's
// exit answers its save question.

#include "ProgramWalk.h"
#include "DesktopInput.h"
#include "ReportSurfaceView.h"
#include "ScreenPixels.h"

#include "ZRDDOLMReportControl.h"

#include <QScrollBar>

namespace programWalk {

inline void walkTheSummaryReportScrolledBack(ProgramWalk &walk)
{
    walk.setStep("summary report scrolled right and back");
    walk.clearActions();
    const QStringList companies = {QStringLiteral("Acme Tools"), QStringLiteral("Birch Foods"),
                                   QStringLiteral("Cobalt Mining")};
    // The open company is one of the report's: a change an earlier road
    // left in it stays in the open company.
    walk.answerMessage = [](const QString &text) {
        return text.endsWith(QStringLiteral("Save changes?")) ? QMessageBox::No : QMessageBox::NoButton;
    };
    walk.on(QStringLiteral("frmOpen"), [&walk, companies](QWidget *w) { walk.chooseCompanies(w, companies); });
    walk.clearSeen();
    ASSERT_TRUE(walk.pick("mnuFileNewDOLMReport"));
    EXPECT_TRUE(walk.seen().contains(QStringLiteral("frmOpen"))) << walk.step() << ": no company window";
    walk.clearActions();
    walk.answerMessage = {};
    const QStringList faults = walk.viewFaults(VT::vtDOLMReport);
    ASSERT_TRUE(faults.isEmpty()) << walk.step() << ": " << faults.join(QStringLiteral("; ")).toStdString();

    auto *report = walk.window().findChild<dolmreport::ZRDDOLMReport *>();
    ASSERT_TRUE(report);
    ASSERT_EQ(report->model().rowCount(), companies.size()) << walk.step();
    ReportSurfaceView *view = report->surfaceView();
    QScrollBar *h = report->horizontalBar();
    const bool desktop = onRealDesktop();
    ASSERT_TRUE(!desktop || DesktopInput::available());
    const auto settle = [desktop] {
        if (desktop)
            DesktopInput::settle(100);
        ProgramWalk::settle();
    };
    settle();
    // Offscreen no window is active once the company window has gone; on a
    // desktop the window manager gives the main window back.
    if (!desktop && !QApplication::activeWindow()) {
        walk.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&walk.window(), 2000));
    }
    settle();
    ASSERT_GT(h->maximum(), 0) << walk.step() << ": the summary report is no wider than its view";
    // The keys go where the focus is: Tab moves it on to the report, as a
    // user at the keyboard reaches the view.
    for (int tab = 0; tab < 40 && !report->hasFocus(); ++tab) {
        if (desktop)
            ASSERT_TRUE(DesktopInput::key(Qt::Key_Tab));
        else
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &walk.window(), Qt::Key_Tab);
        settle();
    }
    ASSERT_TRUE(report->hasFocus()) << walk.step() << ": Tab does not reach the summary report; the focus is on "
                                    << (QApplication::focusWidget()
                                            ? ModalWatcher::windowName(QApplication::focusWidget()).toStdString()
                                            : std::string("nothing"));

    const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    int presses = 0;
    const auto press = [&](Qt::Key key) {
        ++presses;
        if (desktop)
            ASSERT_TRUE(DesktopInput::key(key));
        else
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : report, key);
        settle();
        const QString shot =
            folder.isEmpty() ? QString() : QStringLiteral("summary-scrolled-%1").arg(presses, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(screenAgainstFreshPaint(view, folder, shot), "")
            << walk.step() << ": press " << presses << " (" << QKeySequence(key).toString().toStdString()
            << ") to " << h->value() << " of " << h->maximum();
    };
    QVector<int> right{h->value()};
    ASSERT_EQ(right.first(), 0) << walk.step() << ": the new report does not start at its left";
    while (h->value() < h->maximum() && presses < 40) {
        press(Qt::Key_Right);
        if (h->value() == right.last())
            break;
        right << h->value();
    }
    EXPECT_EQ(h->value(), h->maximum()) << walk.step() << ": Right does not reach the end";
    QVector<int> left{h->value()};
    while (h->value() > 0 && presses < 80) {
        press(Qt::Key_Left);
        if (h->value() == left.last())
            break;
        left << h->value();
    }
    EXPECT_EQ(h->value(), 0) << walk.step() << ": Left does not come back to the start";
    std::reverse(left.begin(), left.end());
    EXPECT_EQ(left, right) << walk.step() << ": Left stops elsewhere than Right";
    walk.note(QStringLiteral("   the summary report scrolled through %1 and back")
                  .arg([&right] {
                      QStringList stops;
                      for (int at : right)
                          stops << QString::number(at);
                      return stops.join(QLatin1Char(' '));
                  }()));
}

} // namespace programWalk
