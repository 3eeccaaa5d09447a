#pragma once

// A road of the keyboard month's walk (KeyboardMonthWalkTests.cpp): an exchange file opened, and its graph read and printed at once.
//
// A company file in the older KDF layout, as a data service sends it: the
// figures and growth rates, and no graph judgement (the layout has none).
// The user double-clicks it on the desktop while the program runs, so a
// second start hands it over; the open company is not saved. The graph
// comes up at once, and the user reads it: both historical growth figures
// are the company's, and the projections' start and end figures carry
// their amounts. File > Print straight away prints that same graph. Then
// the library's company is opened again, so that the walk goes on with a
// company that has nothing unsaved.

#include "ProgramWalk.h"

#include "PdfPages.h"
#include "VB.h"
#include "ZRDGraph.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

#include <cmath>

namespace programWalk {

// The printed graph of the file's company: its growth figures and the
// projections' figures the screen showed.
inline void expectTheGraphPage(ProgramWalk &walk, const QString &page, const QStringList &figures)
{
    EXPECT_TRUE(page.contains(QStringLiteral("Stock study graph of Delta Gears"))) << walk.step();
    for (const char *line : {"Historical Sales Growth\\s+10\\.0%", "Historical EPS Growth\\s+10\\.0%",
                             "Estimated Sales Growth\\s+10\\.0%", "Estimated EPS Growth\\s+10\\.5%"})
        EXPECT_TRUE(page.contains(QRegularExpression(QString::fromLatin1(line))))
            << walk.step() << ": no " << line << " on the page:\n" << page.toStdString();
    for (const QString &figure : figures)
        EXPECT_TRUE(page.contains(figure)) << walk.step() << ": " << figure.toStdString() << " is not printed";
}

// The company window's file page, as a user browses it: the Files tab,
// then up or down the folder list to the file's folder (a double click on
// each folder), then a double click on the file.
inline void chooseFileOnFilePage(ProgramWalk &walk, QWidget *window, const QString &path)
{
    auto *tabs = window->findChild<QTabBar *>(QStringLiteral("tabCompany"));
    if (!tabs || tabs->count() < 2) {
        ADD_FAILURE() << walk.step() << ": the company window has no file page";
        walk.closeAnyway(window);
        return;
    }
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ProgramWalk::settle();
    auto *folders = window->findChild<QListWidget *>(QStringLiteral("dirOpen"));
    auto *files = window->findChild<QListWidget *>(QStringLiteral("fleDataFiles"));
    if (!folders || !files || !folders->isVisible()) {
        ADD_FAILURE() << walk.step() << ": the file page shows no folders";
        walk.closeAnyway(window);
        return;
    }
    const auto doubleClick = [](QListWidget *list, QListWidgetItem *item) {
        list->scrollToItem(item);
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        ProgramWalk::settle();
    };
    const QString target = QDir::cleanPath(QFileInfo(path).absolutePath());
    for (int step = 0; step < 40 && folders->count() > 0; ++step) {
        const QString here = QDir::cleanPath(QDir::fromNativeSeparators(folders->item(0)->text()));
        if (here == target)
            break;
        QListWidgetItem *next = nullptr;
        for (int row = 1; row < folders->count() && !next; ++row) {
            QListWidgetItem *item = folders->item(row);
            const QString to = QDir::cleanPath(item->data(Qt::UserRole).toString());
            const bool up = item->text() == QLatin1String("..");
            const bool inside = target == to || target.startsWith(to + QLatin1Char('/'));
            if ((!up && inside) || (up && !target.startsWith(here == QLatin1String("/") ? here : here + QLatin1Char('/'))))
                next = item;
        }
        if (!next)
            break;
        doubleClick(folders, next);
    }
    const QList<QListWidgetItem *> found = files->findItems(QFileInfo(path).fileName(), Qt::MatchExactly);
    if (found.isEmpty()) {
        ADD_FAILURE() << walk.step() << ": the file page does not list " << path.toStdString();
        walk.closeAnyway(window);
        return;
    }
    doubleClick(files, found.first());
    if (window->isVisible()) {
        ADD_FAILURE() << walk.step() << ": a double click on the file left the company window open";
        walk.closeAnyway(window);
    }
}

// The print selection with the graph alone ticked (Space on its row, as
// the keyboard ticks it), then Print.
inline void printTheGraphAlone(ProgramWalk &walk, QWidget *window)
{
    if (buttonCalled(window, QStringLiteral("Clear All")))
        walk.click(window, QStringLiteral("Clear All"));
    auto *list = window->findChild<QListWidget *>(QStringLiteral("lstReports"));
    const QList<QListWidgetItem *> graph =
        list ? list->findItems(QStringLiteral("KDF Graph"), Qt::MatchExactly) : QList<QListWidgetItem *>();
    if (graph.isEmpty()) {
        ADD_FAILURE() << walk.step() << ": the print selection lists no graph";
        walk.closeAnyway(window);
        return;
    }
    list->setFocus(Qt::TabFocusReason);
    list->setCurrentItem(graph.first());
    QTest::keyClick(list, Qt::Key_Space);
    for (int row = 0; row < list->count(); ++row)
        EXPECT_EQ(list->item(row)->checkState() == Qt::Checked, list->item(row) == graph.first())
            << walk.step() << ": " << list->item(row)->text().toStdString();
    walk.click(window, QStringLiteral("Print"));
}

inline void walkAnExchangeFileGraphAtOnce(ProgramWalk &walk)
{
    walk.setStep("an exchange file's graph at once");
    walk.clearActions();
    walk.answerMessage = [](const QString &text) {
        return text.endsWith(QStringLiteral("Save changes?")) ? QMessageBox::No : QMessageBox::NoButton;
    };

    // Sales and EPS grow ten per cent a year; the file says so, and projects
    // EPS at 10.5 % and sales at 10 %.
    const double scale = 2.0;
    ZRDCompanyPtr company = studyCompany(QStringLiteral("Delta Gears"), QStringLiteral("DLTA"), scale);
    company->sngEPSHistGrowth = 0.10f;
    company->sngRevHistGrowth = 0.10f;
    company->sngEPSProjGrRate = 0.105f;
    company->sngRevProjGrRate = 0.10f;
    const QString kdf = walk.file(QStringLiteral("DLTA.KDF"));
    ASSERT_TRUE(walk.ctx().objLoader && walk.ctx().objLoader->KDF_Update(*company, kdf)) << walk.step();

    // What a second start on that file leaves for the running program.
    walk.setStep("an exchange file handed over by a second start");
    ZRDRegistry(walk.location()).setKDFNotification(kdf);
    const bool opened = QTest::qWaitFor(
        [&walk] {
            const ZRDCompanyPtr &open = walk.ctx().objCurrentCompany;
            return open && open->strSymbol == QLatin1String("DLTA") && walk.ctx().ActiveView == VT::vtGraph;
        },
        5000);
    ASSERT_TRUE(opened) << walk.step() << ": the handed-over file's graph is not in front";
    ProgramWalk::settle();

    walk.setStep("the exchange file's graph read at once");
    auto *graph = dynamic_cast<ZRDGraph *>(walk.window().hostedView(VT::vtGraph)->widget());
    ASSERT_TRUE(graph) << walk.step();
    walk.screenshot(&walk.window(), QStringLiteral("exchange-file-graph"));
    const GraphScreen &shown = graph->controller().screen;
    EXPECT_EQ(shown.sales.trendGrowth.caption, QStringLiteral("10.0%")) << walk.step() << ": sales growth";
    EXPECT_EQ(shown.eps.trendGrowth.caption, QStringLiteral("10.0%")) << walk.step() << ": EPS growth";
    EXPECT_EQ(shown.eps.estGrowth.caption, QStringLiteral("10.5%")) << walk.step();
    EXPECT_EQ(shown.sales.estGrowth.caption, QStringLiteral("10.0%")) << walk.step();
    // The projections start on the latest year and end five years on.
    const double sales = company->vntYSales[0];
    const double eps = company->vntYEPS[0];
    const auto salesText = [](double v) { return QStringLiteral("$") + vb::format(v, QStringLiteral("###,##0")) + QStringLiteral(" M"); };
    const auto epsText = [](double v) { return QStringLiteral("$") + vb::format(v, QStringLiteral("#0.00")); };
    const QStringList expected = {salesText(sales), salesText(sales * std::pow(1.10, 5)), epsText(eps),
                                  epsText(eps * std::pow(1.105, 5))};
    const QStringList labels = {shown.sales.startValue.caption.trimmed(), shown.sales.endValue.caption.trimmed(),
                                shown.eps.startValue.caption.trimmed(), shown.eps.endValue.caption.trimmed()};
    EXPECT_EQ(labels.join(QStringLiteral(" | ")).toStdString(), expected.join(QStringLiteral(" | ")).toStdString())
        << walk.step() << ": the projections' figures";

    // File > Print straight away: the page is the graph just read.
    walk.setStep("File > Print of the exchange file's graph");
    const QString pdf = walk.file(QStringLiteral("exchange-file-graph.pdf"));
    walk.pdf = pdf;
    walk.pick("mnuFilePrint");
    walk.pdf.clear();
    walk.keepFile(pdf);
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly)) << walk.step() << ": no PDF written";
    EXPECT_TRUE(printed.read(5).startsWith("%PDF")) << walk.step();
    printed.close();
    if (pdfToolsInstalled()) {
        const QStringList pages = pdfPageTexts(pdf);
        ASSERT_EQ(pages.size(), 1) << walk.step();
        expectTheGraphPage(walk, pages[0], expected);
    }

    // Opened once more from the file page of File > Open, into the check
    // list, and the graph printed from the print selection at once: the
    // graph is first loaded for the page.
    walk.setStep("File > Open Varnet, the file page, the exchange file");
    walk.on(QStringLiteral("frmOpen"), [&walk, kdf](QWidget *w) { chooseFileOnFilePage(walk, w, kdf); });
    walk.pick("mnuFileOpenVNL");
    ASSERT_TRUE(walk.ctx().objCurrentCompany && walk.ctx().objCurrentCompany->strSymbol == QLatin1String("DLTA"))
        << walk.step() << ": the file is not open";
    EXPECT_EQ(walk.ctx().ActiveView, VT::vtCheckList) << walk.step();

    walk.setStep("File > Print Report Selections: the graph alone");
    const QString selection = walk.file(QStringLiteral("exchange-file-selection.pdf"));
    walk.pdf = selection;
    walk.on(QStringLiteral("frmPrintDialog"), [&walk](QWidget *w) { printTheGraphAlone(walk, w); });
    walk.pick("mnuFilePrintReport");
    walk.pdf.clear();
    walk.keepFile(selection);
    if (pdfToolsInstalled()) {
        const QStringList pages = pdfPageTexts(selection);
        ASSERT_EQ(pages.size(), 1) << walk.step();
        expectTheGraphPage(walk, pages[0], expected);
    }

    // Back to the library's company, leaving the file's unsaved.
    walk.setStep("File > Open Company after the exchange file");
    walk.on(QStringLiteral("frmOpen"),
            [&walk](QWidget *w) { walk.chooseCompanies(w, {QStringLiteral("Acme Tools")}); });
    walk.pick("mnuFileOpenKDF");
    ASSERT_TRUE(walk.ctx().objCurrentCompany) << walk.step();
    EXPECT_EQ(walk.ctx().objCurrentCompany->strName, QStringLiteral("Acme Tools")) << walk.step();
    walk.clearActions();
    walk.answerMessage = {};
}

} // namespace programWalk
