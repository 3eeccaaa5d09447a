// The month calendar picker: OK and a pick give the chosen day, Cancel
// keeps the date written, and nothing else closes the window.

#include "GuiTestApp.h"
#include "VB.h"
#include "frmCalendar.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Three tests queue the user's action on a zero timer, run the window with exec() and then check
// its result code, Tag and SelectedDate. The last test never runs the window: it writes dates and
// reads the calendar's day and month back. March15 is a shared start date at midnight; the Cancel
// test writes an afternoon time instead.
const QDateTime March15(QDate(2024, 3, 15), QTime(0, 0));

} // namespace

TEST(frmCalendar, OkTakesTheChosenDay)
{
    guiTestApp();
    frmCalendar form;
    form.setSelectedDate(March15);
    // exec() blocks until the window closes, so the clicks are queued before it and run inside its
    // event loop.
    QTimer::singleShot(0, &form, [&] {
        form.Calendar1()->setSelectedDate(QDate(2024, 5, 20));
        form.cmdOK()->click();
    });
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_EQ(form.Tag(), QStringLiteral("True"));
    EXPECT_EQ(form.SelectedDate(), QDateTime(QDate(2024, 5, 20), QTime(0, 0)));
}

TEST(frmCalendar, CancelKeepsTheDateWritten)
{
    guiTestApp();
    frmCalendar form;
    // The 14:00 would be lost if Cancel rebuilt the date from the calendar, which holds days only.
    form.setSelectedDate(QDateTime(QDate(2024, 3, 15), QTime(14, 0)));
    QTimer::singleShot(0, &form, [&] {
        form.Calendar1()->setSelectedDate(QDate(2024, 3, 2));
        // Esc is refused: the window stays open.
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible());
        form.cmdCancel()->click();
    });
    EXPECT_EQ(form.exec(), QDialog::Rejected);
    EXPECT_TRUE(form.Tag().isEmpty());
    EXPECT_EQ(form.SelectedDate(), QDateTime(QDate(2024, 3, 15), QTime(14, 0)));
}

TEST(frmCalendar, APickOnTheCalendarActsAsOk)
{
    guiTestApp();
    frmCalendar form;
    form.setSelectedDate(March15);
    QTimer::singleShot(0, &form, [&] { emit form.Calendar1()->activated(QDate(2024, 3, 9)); });
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_EQ(form.Tag(), QStringLiteral("True"));
    EXPECT_EQ(form.SelectedDate(), QDateTime(QDate(2024, 3, 9), QTime(0, 0)));
}

TEST(frmCalendar, WritingTheSameDateLeavesTheBrowsedMonth)
{
    guiTestApp();
    frmCalendar form;
    const QDate start = form.Calendar1()->selectedDate();
    // The zero date on a new window changes nothing.
    form.setSelectedDate(vb::zeroDate());
    EXPECT_EQ(form.Calendar1()->selectedDate(), start);

    form.setSelectedDate(March15);
    form.Calendar1()->setCurrentPage(2024, 7);
    // Half a second later is still March 15, so the page stays on July; the next day's date below
    // brings it back to March.
    form.setSelectedDate(March15.addMSecs(500));
    EXPECT_EQ(form.Calendar1()->monthShown(), 7);
    form.setSelectedDate(March15.addDays(1));
    EXPECT_EQ(form.Calendar1()->monthShown(), 3);
    EXPECT_EQ(form.Calendar1()->selectedDate(), QDate(2024, 3, 16));
}
