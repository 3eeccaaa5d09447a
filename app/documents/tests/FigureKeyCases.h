#pragma once

// A figure typed as on a German desktop, in every kind of data-entry
// window as the program opens it: the comma key types the decimal point,
// the box shows "." as it shows every figure, a key the figure refuses is
// signed (the desktop's beep, counted here), and OK stores the number the
// user meant, not one ten or a hundred times larger. Run offscreen and,
// with real keys, on a desktop.

#include "DataEntryWindowSupport.h"

#include "DesktopInput.h"
#include "FigureKeys.h"
#include "ZRDPrefProcedure.h"
#include "frmPrefProc.h"

#include <QAbstractButton>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <functional>

namespace figureKeys {

// The preferred-procedure calculator's window, which no data-entry kind
// names.
inline constexpr int PreferredProcedure = -1;

struct Case
{
    const char *window;
    int kind;
    int tab;
    const char *field;
    const char *typed;  // as a German user types it, over the whole field
    const char *shown;  // what the box shows then
    std::function<double(const ZRDCompany &)> stored; // what OK stored; empty: not stored by OK
    double meant;
};

inline const Case cases[] = {
    {"company data entry: a year's sales", 1, 2, "txtSales9", "1234,5", "1234.5",
     [](const ZRDCompany &c) { return c.vntYSales[0]; }, 1234.5},
    {"check list: a year's sales", 2, 2, "txtYearlySales0", "1234,5", "1234.5",
     [](const ZRDCompany &c) { return c.vntYSales[0]; }, 1234.5},
    {"graph: a year's sales", 3, 2, "txtYearlySales0", "900,25", "900.25",
     [](const ZRDCompany &c) { return c.vntYSales[0]; }, 900.25},
    {"graph: a year's EPS", 3, 3, "txtYearlyEPS0", "2,75", "2.75", [](const ZRDCompany &c) { return c.vntYEPS[0]; },
     2.75},
    {"analysis: a year's sales", 4, 1, "txtEOSYearlySales_0", "1234,5", "1234.5",
     [](const ZRDCompany &c) { return c.vntYSales[0]; }, 1234.5},
    {"analysis: a year's high price", 4, 3, "txtPriceYearlyHighPrice_0", "41,5", "41.5",
     [](const ZRDCompany &c) { return c.vntYHigh[0]; }, 41.5},
    {"guide: a quarter's EPS", 22, 1, "txtQEPS0", "0,65", "0.65", [](const ZRDCompany &c) { return c.vntQEPS[0]; },
     0.65},
    {"review: a quarter's sales", 25, 1, "txtQRevenue0", "900,25", "900.25",
     [](const ZRDCompany &c) { return c.vntQSales[0]; }, 900.25},
    {"calculator: the sales growth", PreferredProcedure, 0, "txtRevGrowth", "12,5", "12.5", nullptr, 0},
};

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

struct Outcome
{
    bool acted = false;
    QString shown;        // after the figure was typed
    int signedBefore = 0; // refused keys signed while the figure was typed
    QString afterRefused; // after a letter was typed too
    int signedAfter = 0;
    double stored = 0;
};

inline Outcome run(const Case &c)
{
    DataEntryModuleFixture f;
    f.company = studyWithQuarters();
    const ScopedNumberLocale german(ScopedNumberLocale::german());
    RefusedKeys refused;
    Outcome out;
    whenModalActive([&](QDialog &window) {
        auto *field = window.findChild<QLineEdit *>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr) << c.field;
        out.acted = true;
        field->setFocus(Qt::MouseFocusReason);
        (void)QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }, 1000);
        field->selectAll();
        typeKeys(QString::fromLatin1(c.typed));
        if (onRealDesktop())
            (void)QTest::qWaitFor([&] { return field->text() == QLatin1String(c.shown); }, 2000);
        out.shown = field->text();
        out.signedBefore = refused.count;
        // With TESSEL_SCREENSHOT_DIR set, the window as the user now sees it.
        if (const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR"); !folder.isEmpty()) {
            const QString file = QStringLiteral("%1/decimal-comma-kind%2-tab%3.png").arg(folder).arg(c.kind).arg(c.tab);
            const QImage shown = desktopPixels(window.frameGeometry());
            (shown.isNull() ? window.grab().toImage() : shown).save(file);
        }
        typeKeys(QStringLiteral("x"));
        if (onRealDesktop())
            (void)QTest::qWaitFor([&] { return refused.count > out.signedBefore; }, 2000);
        out.afterRefused = field->text();
        out.signedAfter = refused.count;
        for (QPushButton *button : window.findChildren<QPushButton *>()) {
            if (button->text().remove(QLatin1Char('&')) == QLatin1String("OK") && button->isVisibleTo(&window)) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no OK button";
    });
    if (c.kind == PreferredProcedure) {
        frmPrefProc form;
        form.zrdPrefProc()->setObjCompanyData(f.company);
        form.exec();
    } else {
        bool dirty = false;
        f.module.ShowDataEntryWindow(c.tab, c.kind, dirty, f.company, -1);
    }
    if (c.stored)
        out.stored = c.stored(*f.company);
    return out;
}

inline void checkEveryKind()
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        const Outcome out = run(c);
        EXPECT_TRUE(out.acted);
        if (!out.acted)
            continue;
        EXPECT_EQ(out.shown.toStdString(), c.shown) << "the comma did not type the decimal point";
        EXPECT_EQ(out.signedBefore, 0);
        EXPECT_EQ(out.afterRefused.toStdString(), c.shown);
        EXPECT_EQ(out.signedAfter, 1) << "a refused key was dropped without a sign";
        if (c.stored) {
            EXPECT_NEAR(out.stored, c.meant, 1e-6) << "stored a number the user did not type";
        }
    }
}

} // namespace figureKeys
