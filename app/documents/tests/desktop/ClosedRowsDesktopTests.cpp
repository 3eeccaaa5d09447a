// The quarter rows of the data-entry windows, coloured by fiscal year and
// the latest quarter yellow, look disabled where they are closed, as every
// disabled box of the program does: the graph's data entry with a top
// quarter so far back that its last rows have no stored quarter, and the
// guide's price grid with a latest price in March. On the screen a closed
// box is drawn in the desktop's disabled colour, not in its row's shade;
// its palette gives it that colour, and so do the palettes of the shaded
// boxes of the guide's and the review's quarter rows.

#include "../DataEntryWindowSupport.h"

#include "DesktopChecks.h"
#include "DesktopInput.h"
#include "ScreenPixels.h"

#include <QDialog>
#include <QDir>
#include <QHash>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {

// A study whose quarters reach 33 quarters back from the newest: a top row
// of the graph's quarterly page 30 quarters back leaves rows 6 to 8 with
// no stored quarter. Prices run to March.
ZRDCompanyPtr studyFarBack()
{
    ZRDCompanyPtr c = studyWithQuarters();
    c->datLatestQData = day(2024, 3, 31);
    c->datLatestQEnding = day(2016, 9, 30); // 30 quarters before
    c->datLatestMData = day(2024, 3, 31);
    for (int k = 0; k < 72; ++k)
        c->vntMPrice[k] = 30 + k % 5;
    return c;
}

// The colour a disabled box of the desktop is drawn in.
QColor disabledBase(const QWidget *box)
{
    return QApplication::palette(box).color(QPalette::Disabled, QPalette::Base);
}

// The colour the screen shows most inside a box, its frame left out: its
// background, whatever text or focus it shows.
QColor shownInside(QWidget *box)
{
    const QImage shown = screenPixelsOf(box);
    if (shown.isNull())
        return QColor();
    QHash<QRgb, int> counts;
    for (int y = 3; y < shown.height() - 3; ++y)
        for (int x = 3; x < shown.width() - 3; ++x)
            ++counts[shown.pixel(x, y)];
    QRgb most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(most))
            most = it.key();
    return QColor(most);
}

void saveWindow(QWidget &window, const QString &name)
{
    const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        screenPixelsOf(&window).save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Runs act on the modal window once the window manager has shown and
// activated it and the colours have been drawn, then closes it with Cancel.
void whenActive(std::function<void(QDialog &)> act)
{
    whenModalActive([act](QDialog &window) {
        DesktopInput::settle(200);
        act(window);
    });
}

} // namespace

TEST(ClosedRowsOnTheDesktop, AClosedQuarterOfTheGraphDataEntryLooksDisabled)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
    DataEntryModuleFixture f;
    f.company = studyFarBack();
    bool checked = false;
    whenActive([&](QDialog &window) {
        saveWindow(window, QStringLiteral("graph-data-entry-closed-rows"));
        for (int r = 0; r < 9; ++r) {
            SCOPED_TRACE(r);
            for (const char *column : {"txtQSales", "txtQEPS"}) {
                auto *box = window.findChild<QLineEdit *>(QStringLiteral("%1%2").arg(QLatin1String(column)).arg(r));
                ASSERT_TRUE(box && box->isVisible());
                const QColor shade = box->palette().color(QPalette::Active, QPalette::Base);
                if (r < 6) {
                    EXPECT_TRUE(box->isEnabled());
                    EXPECT_EQ(shownInside(box), shade) << column;
                    continue;
                }
                EXPECT_FALSE(box->isEnabled()) << column;
                EXPECT_EQ(box->palette().color(QPalette::Disabled, QPalette::Base), disabledBase(box)) << column;
                EXPECT_EQ(shownInside(box).name().toStdString(), disabledBase(box).name().toStdString())
                    << column << ": a closed box is drawn in its row's shade " << shade.name().toStdString();
            }
        }
        checked = true;
    });
    bool dirty = false;
    f.module.ShowDataEntryWindow(5, 3, dirty, f.company, -1);
    EXPECT_TRUE(checked);
}

// The company data entry's quarter cells beside a row's caption (columns
// left to right: sales, EPS, tax rate or pre-tax income, net income).
QList<QLineEdit *> quarterCells(QWidget &window, int row)
{
    QList<QLineEdit *> cells;
    auto *caption = window.findChild<QLabel *>(QStringLiteral("lblQLabel%1").arg(row));
    if (!caption || !caption->parentWidget())
        return cells;
    for (QLineEdit *e : caption->parentWidget()->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly)) {
        if (std::abs(e->geometry().center().y() - caption->geometry().center().y()) < e->height() / 2)
            cells << e;
    }
    std::sort(cells.begin(), cells.end(), [](QLineEdit *a, QLineEdit *b) { return a->x() < b->x(); });
    return cells;
}

// The company data entry's latest quarter typed twelve years back, past
// the stored quarters: its row, yellow, has no quarter to show and closes,
// and is drawn closed.
TEST(ClosedRowsOnTheDesktop, TheCompanyDataEntrysLatestQuarterRowLooksDisabledWhenClosed)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
    DataEntryModuleFixture f;
    f.company = studyWithQuarters();
    bool checked = false;
    whenActive([&](QDialog &window) {
        QLineEdit *latest = nullptr;
        for (QLineEdit *e : window.findChildren<QLineEdit *>())
            if (e->isVisible() && e->text() == QLatin1String("Mar/31/2024"))
                latest = e;
        ASSERT_TRUE(latest) << "no latest quarter box";
        const QList<QLineEdit *> row = quarterCells(window, 4);
        ASSERT_EQ(row.size(), 4);
        EXPECT_TRUE(row[1]->isEnabled());
        const QColor yellow = row[1]->palette().color(QPalette::Active, QPalette::Base);
        EXPECT_EQ(shownInside(row[1]).name().toStdString(), yellow.name().toStdString()) << "an open row's shade";
        DesktopInput::click(latest->mapToGlobal(latest->rect().center()));
        DesktopInput::settle(100);
        latest->selectAll();
        DesktopInput::type(QStringLiteral("Mar/31/2012"));
        DesktopInput::key(Qt::Key_Tab);
        ASSERT_TRUE(waitOnDesktop([&] { return !row[1]->isEnabled(); })) << "the row did not close";
        DesktopInput::settle(200);
        saveWindow(window, QStringLiteral("company-data-entry-closed-latest-row"));
        for (QLineEdit *cell : row) {
            EXPECT_FALSE(cell->isEnabled());
            EXPECT_EQ(cell->palette().color(QPalette::Active, QPalette::Base), yellow);
            EXPECT_EQ(shownInside(cell).name().toStdString(), disabledBase(cell).name().toStdString())
                << "a closed cell is drawn in its row's yellow";
        }
        checked = true;
    });
    bool dirty = false;
    f.module.ShowDataEntryWindow(3, 1, dirty, f.company, -1);
    EXPECT_TRUE(checked);
}

// The guide's months after the latest price are closed; the shaded boxes
// of its quarter rows, and of the review's, grey as well once disabled.
TEST(ClosedRowsOnTheDesktop, TheGuideAndReviewQuarterRowsGreyWhenDisabled)
{
    guiTestApp();
    ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
    struct Case
    {
        const char *name;
        int tab, kind;
    };
    for (const Case &c : {Case{"guide prices", 2, 22}, Case{"guide quarters", 1, 22}, Case{"review", 1, 25}}) {
        SCOPED_TRACE(c.name);
        DataEntryModuleFixture f;
        f.company = studyFarBack();
        f.company->datLatestQEnding = day(2023, 3, 31);
        bool checked = false;
        whenActive([&](QDialog &window) {
            saveWindow(window, QStringLiteral("closed-rows-%1").arg(QString::fromLatin1(c.name).replace(u' ', u'-')));
            int closed = 0, shaded = 0;
            for (QLineEdit *box : window.findChildren<QLineEdit *>()) {
                if (!box->isVisible() || box->isReadOnly())
                    continue;
                const QColor shade = box->palette().color(QPalette::Active, QPalette::Base);
                EXPECT_EQ(box->palette().color(QPalette::Disabled, QPalette::Base), disabledBase(box))
                    << box->objectName().toStdString() << " in its shade " << shade.name().toStdString();
                shaded += shade != QColor(Qt::white);
                if (!box->isEnabled()) {
                    ++closed;
                    EXPECT_EQ(shownInside(box).name().toStdString(), disabledBase(box).name().toStdString())
                        << box->objectName().toStdString();
                }
            }
            if (c.kind == 22 && c.tab == 2)
                EXPECT_GT(closed, 0) << "no month after the latest price is closed";
            else
                EXPECT_GT(shaded, 0) << "no quarter row is shaded";
            checked = true;
        });
        bool dirty = false;
        f.module.ShowDataEntryWindow(c.tab, c.kind, dirty, f.company, -1);
        EXPECT_TRUE(checked);
    }
}
