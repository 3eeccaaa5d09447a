// Keys typed ahead of a busy program: the user tabs into a field and types
// on before the program has caught up, so the field takes the keys before
// anything the focus change left for later has run. Every key stays; the
// whole text selected on entry is replaced by the first key only.

#include "RefusedEntryCases.h"

TEST(TypeAhead, KeysTypedBeforeTheProgramCatchesUpAreAllKept)
{
    for (const refusedEntry::Case &c : refusedEntry::cases) {
        SCOPED_TRACE(testing::Message() << "window kind " << c.kind << ", "
                                        << (c.field ? c.field : c.shown ? c.shown : "the first field"));
        DataEntryModuleFixture f;
        f.company = refusedEntry::company();
        QString stored, typed;
        refusedEntry::whenActive([&](QDialog &window) {
            QLineEdit *field = refusedEntry::fieldOf(window, c);
            ASSERT_NE(field, nullptr);
            // Reached with Tab from elsewhere: the box selects its text.
            field->clearFocus();
            QCoreApplication::processEvents();
            stored = field->text();
            field->setFocus(Qt::TabFocusReason);
            // The keys were already waiting: they arrive before the event
            // loop runs again.
            QTest::keyClicks(field, QStringLiteral("12"));
            QCoreApplication::processEvents();
            QTest::keyClicks(field, QStringLiteral("3"));
            typed = field->text();
            window.reject();
        });
        refusedEntry::openWindow(c, f);
        EXPECT_FALSE(stored.isEmpty());
        EXPECT_EQ(typed.toStdString(), "123");
    }
}
