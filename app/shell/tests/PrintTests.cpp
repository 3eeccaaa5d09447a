// Printing the view in front and the report selections: the printer dialog,
// one print call per copy, and output to one PDF file.

#include "DocumentTestSupport.h"

#include "InstalledViews.h"
#include "NextModal.h"
#include "PdfPages.h"

#include "MainWindowDocument.h"
#include "MainWindowFakes.h"
#include "ViewInterfaces.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The printer dialog confirmed with a PDF file and some copies.
std::function<bool(QPrinter &, int &)> toPdf(const QString &path, int copies)
{
    return [path, copies](QPrinter &printer, int &chosen) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setCopyCount(copies);
        chosen = copies;
        return true;
    };
}

} // namespace

TEST(Print, ViewInFrontToPdf)
{
    DocumentFixture f;
    f.ctx->objCurrentCompany = DocumentFixture::company(QStringLiteral("Acme"), QStringLiteral("ACM"));
    f.host->ShowView(3, true);
    // An unsaved change in the view is printed and stays a change.
    f.host->views[3].company->strName = QStringLiteral("Acme edited");
    f.host->views[3].dirty = true;
    const QString pdf = f.path(QStringLiteral("out/graph.pdf"));
    QDir().mkpath(QFileInfo(pdf).absolutePath());
    f.prompts.printerChoice = toPdf(pdf, 1);

    f.doc->PrintViews(true);
    EXPECT_EQ(f.host->printed, 1);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no PDF written";
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    EXPECT_GT(file.size(), 100);
    EXPECT_EQ(f.ctx->objCurrentCompany->strName, QStringLiteral("Acme edited"));
    EXPECT_TRUE(f.ctx->blnCompanyDirty);
}

TEST(Print, CopiesCancelAndViewsWithoutAForm)
{
    DocumentFixture f;
    f.ctx->objCurrentCompany = DocumentFixture::company(QStringLiteral("Acme"), QStringLiteral("ACM"));
    f.host->ShowView(3, true);

    // Three copies: three whole print calls, and the printer itself is not
    // asked to multiply them again.
    f.prompts.printerChoice = toPdf(f.path(QStringLiteral("copies.pdf")), 3);
    f.doc->PrintViews(true);
    EXPECT_EQ(f.host->printed, 3);
    EXPECT_EQ(f.ctx->intPrintCopies, 3);
    ASSERT_TRUE(f.ctx->prnPrintTarget);
    EXPECT_EQ(f.ctx->prnPrintTarget->copyCount(), 1);

    // The next command uses the printer chosen the first time.
    QPrinter *first = f.ctx->prnPrintTarget.get();
    f.prompts.printerChoice = [first](QPrinter &printer, int &copies) {
        EXPECT_EQ(&printer, first);
        copies = 1;
        return false; // Cancel
    };
    f.doc->PrintViews(true);
    EXPECT_EQ(f.host->printed, 3);
    EXPECT_EQ(f.prompts.printerDialogs, 2);

    // The start page has no printed form: the dialog is shown, nothing printed.
    f.host->ShowView(7, true);
    f.prompts.printerChoice = toPdf(f.path(QStringLiteral("none.pdf")), 1);
    f.doc->PrintViews(true);
    EXPECT_EQ(f.prompts.printerDialogs, 3);
    EXPECT_EQ(f.host->printed, 3);
    EXPECT_FALSE(QFileInfo::exists(f.path(QStringLiteral("none.pdf"))));
}

// On the main window: File > Print loads the company into the graph in
// front and calls its print member once per copy.
TEST(Print, MainWindowPrintsTheGraphOncePerCopy)
{
    MainWindowFixture w;
    auto prompts = std::make_unique<FakePrompts>();
    FakePrompts *answers = prompts.get();
    MainWindowDocument attached(*w.ctx, *w.window, std::move(prompts));
    FakeGraph *graph = w.install<FakeGraph>();
    w.openCompany(QStringLiteral("Acme"));
    w.window->ShowView(ViewTypeConstants::vtGraph, false);
    ASSERT_EQ(toInt(w.ctx->ActiveView), 3);
    graph->calls.clear();

    QTemporaryDir dir;
    answers->printerChoice = toPdf(dir.filePath(QStringLiteral("graph.pdf")), 2);
    QAction *print = w.window->menuItem(QStringLiteral("mnuFilePrint"));
    ASSERT_TRUE(print);
    w.window->UpdateMenus();
    ASSERT_TRUE(print->isEnabled());
    print->trigger();
    EXPECT_EQ(graph->count(QStringLiteral("PrintReport")), 2);
    EXPECT_GE(graph->count(QStringLiteral("setObjCompany")), 1) << "the company is loaded before printing";
}

// A print the view could not complete is reported, and no further copy is
// tried.
TEST(Print, FailedPrintIsPassedOn)
{
    MainWindowFixture w;
    auto prompts = std::make_unique<FakePrompts>();
    FakePrompts *answers = prompts.get();
    MainWindowDocument attached(*w.ctx, *w.window, std::move(prompts));
    FakeGraph *graph = w.install<FakeGraph>();
    w.openCompany(QStringLiteral("Acme"));
    w.window->ShowView(ViewTypeConstants::vtGraph, false);
    graph->calls.clear();
    graph->printOk = false;

    QTemporaryDir dir;
    answers->printerChoice = toPdf(dir.filePath(QStringLiteral("graph.pdf")), 3);
    EXPECT_FALSE(attached.document().PrintViews(true));
    EXPECT_EQ(graph->count(QStringLiteral("PrintReport")), 1);
    // The user is told, once, and the message names where it was to go.
    const QStringList told = answers->asked.filter(QStringLiteral("could not be printed"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().contains(QStringLiteral("graph.pdf")));

    graph->printOk = true;
    EXPECT_TRUE(attached.document().PrintViews(true));
    EXPECT_EQ(answers->asked.filter(QStringLiteral("could not be printed")).size(), 1) << "a good print says nothing";
}

namespace {

// The forms a printed PDF holds, in the order they start: every page
// carries its form's footer, and the first page of each form a heading of
// its own ("?" for a page of no known form).
QStringList formsOf(const QStringList &pages)
{
    struct Form {
        const char *name;
        const char *footer;
        const char *firstPage;
    };
    static const Form forms[] = {
        {"graph", "Stock study graph of", "Visual Analysis of Sales"},
        {"analysis", "Stock study: analysis", "EVALUATING MANAGEMENT"},
        {"report", "Stock study report", "Summary of the study"},
    };
    QStringList starts;
    for (const QString &page : pages) {
        const Form *found = nullptr;
        for (const Form &form : forms) {
            if (page.contains(QString::fromLatin1(form.footer)))
                found = &form;
        }
        if (!found)
            starts << QStringLiteral("?");
        else if (page.contains(QString::fromLatin1(found->firstPage)))
            starts << QString::fromLatin1(found->name);
    }
    return starts;
}

} // namespace

// On the real views: every form Print Report Selections prints, each copy,
// in list order, and every copy File > Print makes, land in the one PDF
// file the printer dialog chose.
TEST(Print, EveryChosenFormAndCopyLandsInTheOnePdf)
{
    MainWindowFixture w;
    auto prompts = std::make_unique<FakePrompts>();
    FakePrompts *answers = prompts.get();
    MainWindowDocument attached(*w.ctx, *w.window, std::move(prompts));
    installViews(*w.window);
    w.ctx->objCurrentCompany = DocumentFixture::company(QStringLiteral("Quillfeather Tools"), QStringLiteral("QFT"));
    w.window->ShowView(ViewTypeConstants::vtAnalysis, false);
    w.window->UpdateMenus();

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("selection.pdf"));
    struct Case {
        const char *command;
        const char *choices;
        int copies;
        const char *forms; // the forms the PDF holds, in order
    };
    const Case cases[] = {
        {"mnuFilePrintReport", "3|4|5", 1, "graph analysis report"},
        {"mnuFilePrintReport", "5|3", 2, "graph graph report report"},
        {"mnuFilePrintReport", "4", 1, "analysis"},
        // The view in front, copies included, is one file too.
        {"mnuFilePrint", "", 3, "analysis analysis analysis"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " " << c.choices);
        QFile::remove(pdf);
        w.ctx->registry().SetOpenSavePos(19, 0, 0, 0, 0, QString::fromLatin1(c.choices), QString());
        answers->printerChoice = toPdf(pdf, c.copies);
        const bool selection = QByteArray(c.command) == "mnuFilePrintReport";
        bool clicked = false;
        if (selection) {
            onNextModal([&clicked](QWidget *modal) {
                if (auto *print = modal->findChild<QPushButton *>(QStringLiteral("cmdPrint"))) {
                    clicked = true;
                    print->click();
                }
            });
        }
        QAction *item = w.window->menuItem(QString::fromLatin1(c.command));
        ASSERT_TRUE(item && item->isEnabled());
        item->trigger();
        ASSERT_EQ(clicked, selection);
        EXPECT_TRUE(answers->asked.isEmpty()) << answers->asked.join(QLatin1Char('\n')).toStdString();

        if (!pdfToolsInstalled())
            GTEST_SKIP() << "poppler-utils are not installed";
        const QStringList pages = pdfPageTexts(pdf);
        EXPECT_EQ(formsOf(pages).join(QLatin1Char(' ')).toStdString(), c.forms)
            << pages.join(QStringLiteral("\n----\n")).toStdString();
    }
}
