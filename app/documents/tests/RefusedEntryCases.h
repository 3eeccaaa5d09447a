#pragma once

// A refused entry in every kind of data-entry window, as the program opens
// it: a value the field cannot take is typed and Tab pressed; once the
// message (where the window gives one) is answered, the focus is back on
// that field, the field shows what is stored, all of it selected, and what
// the user types next lands there, not in the page's first field. Run
// offscreen and, with real keys, on a desktop with a window manager, where
// the window is activated again only after the message has closed.

#include "DataEntryWindowSupport.h"

#include "DesktopInput.h"
#include "RefusedEntry.h"
#include "TestDates.h"
#include "ZRDPrefProcedure.h"
#include "frmPrefProc.h"

#include <QAbstractButton>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <functional>

namespace refusedEntry {

// The preferred-procedure calculator's window, which no data-entry kind
// names.
inline constexpr int PreferredProcedure = -1;

struct Case
{
    int kind; // the data-entry window, or PreferredProcedure
    int tab;  // the page it opens on
    // The field refused: by name, else the one showing `shown`, else the
    // one the window puts the focus in.
    const char *field;
    const char *shown;
    const char *refused;  // typed over the whole field, then Tab
    const char *followUp; // typed next
    bool tells;           // a message says why
};

// One of each kind: a date, a year and figures too large for their kind
// or too long for their box.
inline const Case cases[] = {
    {1, 1, nullptr, "31.500", "5000000000", "12", true},             // company data entry: a price
    {2, 2, "txtSalesLastFiscalYear", nullptr, "1899", "2022", true}, // check list: a fiscal year
    {3, 1, "txtDateKDF", nullptr, "soon", "Mar/05/2024", true},      // graph: the study date
    {4, 3, "txtPriceCurrentPrice", nullptr, "10611612613714415817", "18.5", true}, // analysis: far too large
    {22, 1, "txtQEPS0", nullptr, "5000000000", "0.75", true},        // guide: a quarter's EPS
    {25, 1, nullptr, "218.000", "9999999999999", "250", true},        // review: a quarter's sales
    {PreferredProcedure, 0, "txtRevGrowth", nullptr, "5000000", "12.5", true}, // calculator: a percentage
};

// The company every case opens: figures in every field the cases refuse.
inline ZRDCompanyPtr company()
{
    ZRDCompanyPtr c = studyWithQuarters();
    c->sngCurPrice = 31.5f;
    c->sngHighPrice52W = 40.0f;
    c->sngLowPrice52W = 25.0f;
    c->datLastStudied = day(2024, 2, 14);
    return c;
}

inline QLineEdit *fieldOf(QDialog &window, const Case &c)
{
    if (c.field)
        return window.findChild<QLineEdit *>(QString::fromLatin1(c.field));
    if (c.shown) {
        for (QLineEdit *edit : window.findChildren<QLineEdit *>()) {
            if (edit->text() == QLatin1String(c.shown) && edit->isVisibleTo(&window))
                return edit;
        }
        return nullptr;
    }
    return qobject_cast<QLineEdit *>(QApplication::focusWidget());
}

// Keys as the user types them: through the X server on a desktop, else to
// the widget with the focus.
inline void typeKeys(const QString &text)
{
    if (onRealDesktop()) {
        DesktopInput::type(text);
        DesktopInput::settle();
    } else if (QWidget *focus = QApplication::focusWidget()) {
        QTest::keyClicks(focus, text);
    }
}

inline void pressTab()
{
    if (onRealDesktop()) {
        DesktopInput::key(Qt::Key_Tab);
        DesktopInput::settle();
    } else if (QWidget *focus = QApplication::focusWidget()) {
        QTest::keyClick(focus, Qt::Key_Tab);
    }
}

// Runs act on the data-entry window once it is up and active.
inline void whenActive(std::function<void(QDialog &)> act)
{
    whenModalActive(std::move(act));
}

// Waits until the keys the user types go to the window: on a desktop once
// the window manager has handed it the keyboard, which may come a while
// after Qt marks it active; asked for when it does not come.
inline bool keysReach(QWidget *window)
{
    return waitOnDesktop([&] { return keysGoTo(window); }, 5000) || giveKeyboardTo(window);
}

// Answers each message box the window shows with OK, counting them.
class MessageAnswerer
{
public:
    MessageAnswerer()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (!box || !box->isVisible() || m_answered.contains(box))
                    continue;
                // On a desktop the user answers the box once it is in front.
                if (onRealDesktop() && QApplication::activeWindow() != box)
                    continue;
                m_answered << box;
                texts << box->text();
                titles << box->windowTitle();
                if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                    ok->click();
                else
                    box->reject();
            }
        });
        m_timer.start();
    }

    QStringList texts;
    QStringList titles;

private:
    QTimer m_timer;
    QList<QPointer<QMessageBox>> m_answered;
};

// What a failure of one case tells.
struct Outcome
{
    bool acted = false;
    bool keyboard = false; // the keys went to the window before the user typed
    bool settled = false; // the window was in front again after the message
    QString desktopFocus;  // where the X server had the keyboard focus then
    QString field, stored, focusedAfter, shownAfter, selectedAfter, typedAfter, firstFieldAfter;
    QStringList messages, titles;
};

inline QString nameOf(const QWidget *w)
{
    return w ? (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName())
             : QStringLiteral("(none)");
}

// Opens the case's window modally on the fixture's company, as the program
// opens it.
inline void openWindow(const Case &c, DataEntryModuleFixture &f)
{
    if (c.kind == PreferredProcedure) {
        // As the View menu opens it: a window of its own on the company.
        f.company->sngRevProjGrRate = 0.08f; // a sales growth to keep
        frmPrefProc form;
        form.zrdPrefProc()->setObjCompanyData(f.company);
        form.exec();
        return;
    }
    bool dirty = false;
    f.module.ShowDataEntryWindow(c.tab, c.kind, dirty, f.company, -1);
}

// Offscreen, the test activates the window once the message has gone, as a
// window manager does, unless the manager is to leave the focus on no
// window: then the program must ask for it.
inline Outcome run(const Case &c, bool managerRefocuses = true)
{
    DataEntryModuleFixture f;
    f.company = company();
    Outcome out;
    whenActive([&](QDialog &window) {
        QWidget *first = QApplication::focusWidget();
        QLineEdit *field = fieldOf(window, c);
        QStringList shown;
        for (QLineEdit *edit : window.findChildren<QLineEdit *>()) {
            if (edit->isVisibleTo(&window))
                shown << nameOf(edit) + QLatin1Char('=') + edit->text();
        }
        ASSERT_NE(field, nullptr) << "no field to refuse (the focus on " << qPrintable(nameOf(first)) << ") among "
                                  << qPrintable(shown.join(u' '));
        out.acted = true;
        if (first != field) {
            // The user clicks into the field.
            field->setFocus(Qt::MouseFocusReason);
            (void)QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }, 1000);
        }
        const auto *firstEdit = qobject_cast<QLineEdit *>(first);
        const QString firstText = firstEdit ? firstEdit->text() : QString();
        out.field = nameOf(field);
        out.stored = field->text();
        field->selectAll();
        MessageAnswerer answerer;
        out.keyboard = keysReach(&window);
        typeKeys(QString::fromLatin1(c.refused));
        // On a loaded desktop the program may take the keys in a while after
        // the server has sent them.
        if (onRealDesktop())
            (void)QTest::qWaitFor([&] { return field->text() == QLatin1String(c.refused); }, 2000);
        pressTab();
        // Until the message is answered, the window is in front again with
        // the keyboard (on a desktop, once the window manager has given it
        // back) and the focus back in the field, and a moment more for
        // anything the desktop sends late.
        out.settled = waitOnDesktop(
            [&] {
                if (c.tells && answerer.texts.isEmpty())
                    return false;
                if (QApplication::activeModalWidget() != &window)
                    return false;
                if (onRealDesktop())
                    return QApplication::focusWidget() == field && keysGoTo(&window);
                // Offscreen nothing activates the window once the message
                // has gone: the test does what a window manager does.
                if (managerRefocuses && QApplication::activeWindow() != &window)
                    window.activateWindow();
                return QApplication::activeWindow() == &window;
            },
            15000);
        if (xcb_connection_t *x = desktopConnection()) {
            if (auto *focus = xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr)) {
                out.desktopFocus = focus->focus == xcb_window_t(window.winId())
                                       ? QStringLiteral("the window")
                                       : QStringLiteral("X window %1, not the window's %2")
                                             .arg(focus->focus, 0, 16)
                                             .arg(window.winId(), 0, 16);
                std::free(focus);
            }
        }
        QTest::qWait(onRealDesktop() ? 300 : 50);
        // With TESSEL_SCREENSHOT_DIR set, the window as the user now sees it.
        if (const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR"); !folder.isEmpty()) {
            const QString file = QStringLiteral("%1/refused-kind%2.png").arg(folder).arg(c.kind, 2, 10, QLatin1Char('0'));
            const QImage shown = desktopPixels(window.frameGeometry());
            (shown.isNull() ? window.grab().toImage() : shown).save(file);
        }
        out.messages = answerer.texts;
        out.titles = answerer.titles;
        out.focusedAfter = nameOf(QApplication::focusWidget());
        out.shownAfter = field->text();
        out.selectedAfter = field->selectedText();
        // The keys still go to the window (the program asks for nothing
        // here: a window that lost the keyboard since is a fault).
        out.settled = waitOnDesktop([&] { return keysGoTo(&window); }, 5000) && out.settled;
        typeKeys(QString::fromLatin1(c.followUp));
        if (onRealDesktop())
            (void)QTest::qWaitFor([&] { return field->text() == QLatin1String(c.followUp); }, 2000);
        out.typedAfter = field->text();
        out.firstFieldAfter = firstEdit && firstEdit != field && firstEdit->text() != firstText
                                  ? firstEdit->text()
                                  : QString();
        window.reject();
    });
    openWindow(c, f);
    return out;
}

// Every case, each checked as the comment at the top says.
inline void checkEveryKind(bool managerRefocuses = true)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "window kind " << c.kind << ", "
                                        << (c.field ? c.field : c.shown ? c.shown : "the first field")
                                        << " refusing " << c.refused);
        const Outcome out = run(c, managerRefocuses);
        EXPECT_TRUE(out.acted);
        if (!out.acted)
            continue;
        EXPECT_TRUE(out.keyboard) << "the keys never went to the window";
        EXPECT_TRUE(out.settled) << "the window did not come back to the front; the keyboard focus on "
                                 << qPrintable(out.desktopFocus.isEmpty() ? QStringLiteral("-") : out.desktopFocus);
        EXPECT_FALSE(out.stored.isEmpty()) << "the field showed nothing to keep";
        EXPECT_EQ(out.messages.size(), c.tells ? 1 : 0) << qPrintable(out.messages.join(u'|'));
        // Every window says a refusal under the one title.
        for (const QString &title : out.titles)
            EXPECT_EQ(title.toStdString(), RefusedEntry::messageTitle().toStdString());
        EXPECT_EQ(out.focusedAfter.toStdString(), out.field.toStdString())
            << "the focus is not back on the refused field";
        EXPECT_EQ(out.shownAfter.toStdString(), out.stored.toStdString()) << "the field does not show what is stored";
        EXPECT_EQ(out.selectedAfter.toStdString(), out.stored.toStdString()) << "not all of it is selected";
        EXPECT_EQ(out.typedAfter.toStdString(), c.followUp) << "the next keys went to " << qPrintable(out.focusedAfter);
        EXPECT_TRUE(out.firstFieldAfter.isEmpty()) << "the page's first field was typed over: "
                                                   << qPrintable(out.firstFieldAfter);
    }
}

// Another window takes the keyboard while a field is typed into, and gives
// it back (a help window the user looks at, the window manager's own
// window for a moment): that does not leave the field. What it shows, its
// selection and its caret stay, nothing is refused, and the next keys go
// on where they were: over the selected figure, then after what was typed.
struct SwitchOutcome
{
    bool acted = false;
    bool backAgain = false; // the keys went to the window again each time
    QString field, stored, shownBack, selectedBack, typed, shownAfterSecond, focusedAfter;
    int caretAfterSecond = -1;
    QStringList messages;
};

// What the check types into the field: a figure the field shows in
// another form once it takes it, where the field has one ("12" becomes
// "12.000", "18.5" "18.500", "250" "250.000").
inline const char *typedAcrossSwitch(const Case &c)
{
    switch (c.kind) {
    case 3: return "3/5/2024"; // the graph's study date: "Mar/05/2024"
    case 22: return "0.7";     // a quarter's EPS: "0.70"
    default: return c.followUp;
    }
}

inline SwitchOutcome runWindowSwitch(const Case &c)
{
    DataEntryModuleFixture f;
    f.company = company();
    SwitchOutcome out;
    whenActive([&](QDialog &window) {
        QLineEdit *field = fieldOf(window, c);
        ASSERT_NE(field, nullptr);
        out.acted = true;
        field->setFocus(Qt::MouseFocusReason);
        (void)QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }, 1000);
        out.field = nameOf(field);
        MessageAnswerer answerer;
        // Another window the user turns to for a moment, and then back.
        const auto turnAwayAndBack = [&] {
            QDialog other(&window);
            other.setWindowTitle(QStringLiteral("Another window"));
            other.resize(240, 120);
            bool away = false;
            whenModalActive([&](QDialog &shown) {
                away = &shown == &other && giveKeyboardTo(&other);
                shown.accept();
            });
            other.exec();
            const bool back = giveKeyboardTo(&window);
            return away && back && QApplication::focusWidget() == field;
        };
        field->selectAll();
        out.stored = field->text();
        out.backAgain = turnAwayAndBack();
        // Whatever the field does once it has the focus again is done.
        QTest::qWait(50);
        out.shownBack = field->text();
        out.selectedBack = field->selectedText();
        const QString typed = QString::fromLatin1(typedAcrossSwitch(c));
        typeKeys(typed);
        if (onRealDesktop())
            (void)QTest::qWaitFor([&] { return field->text() == typed; }, 2000);
        out.typed = field->text();
        out.backAgain = turnAwayAndBack() && out.backAgain;
        QTest::qWait(50);
        out.shownAfterSecond = field->text();
        out.caretAfterSecond = field->hasSelectedText() ? -1 : field->cursorPosition();
        out.focusedAfter = nameOf(QApplication::focusWidget());
        out.messages = answerer.texts;
        window.reject();
    });
    openWindow(c, f);
    return out;
}

inline void checkWindowSwitchKeepsTheEntry()
{
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "window kind " << c.kind << ", "
                                        << (c.field ? c.field : c.shown ? c.shown : "the first field"));
        const SwitchOutcome out = runWindowSwitch(c);
        EXPECT_TRUE(out.acted);
        if (!out.acted)
            continue;
        EXPECT_TRUE(out.backAgain) << "the keys did not go to the window again";
        EXPECT_EQ(out.shownBack.toStdString(), out.stored.toStdString()) << "the field changed while away";
        EXPECT_EQ(out.selectedBack.toStdString(), out.stored.toStdString()) << "the selection was lost while away";
        const std::string typed = typedAcrossSwitch(c);
        EXPECT_EQ(out.typed.toStdString(), typed) << "the keys did not type over the selected figure";
        EXPECT_EQ(out.shownAfterSecond.toStdString(), typed) << "what was typed changed while away";
        EXPECT_EQ(out.caretAfterSecond, int(typed.size())) << "the caret moved while away";
        EXPECT_EQ(out.focusedAfter.toStdString(), out.field.toStdString());
        EXPECT_TRUE(out.messages.isEmpty()) << qPrintable(out.messages.join(u'|'));
    }
}

} // namespace refusedEntry
