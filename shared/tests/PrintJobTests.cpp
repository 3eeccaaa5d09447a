// Several forms printed as one document: each form drawn through its own
// surface starts on a new page of the job's document, in its own page
// orientation, and the document ends when the job ends.

#include "GuiTestApp.h"
#include "PainterSurface.h"
#include "PdfPages.h"
#include "PrintJob.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One form: its pages (a text each) in its orientation, drawn as a view's
// print member draws them.
bool printForm(QPrinter &printer, QPageLayout::Orientation orientation, const QStringList &pages)
{
    printer.setPageOrientation(orientation);
    PrinterSurface surface(printer);
    if (!surface.isActive())
        return false;
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0 && !surface.NewPage())
            return false;
        surface.setCurrentX(1440);
        surface.setCurrentY(1440);
        surface.Print(pages[i]);
    }
    return surface.finish();
}

} // namespace

TEST(PrintJob, FormsOfOneJobAreOneDocumentInOrder)
{
    guiTestApp();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("forms.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    {
        PrintJob job(printer);
        EXPECT_EQ(PrintJob::running(printer), &job);
        EXPECT_TRUE(printForm(printer, QPageLayout::Portrait, {QStringLiteral("Graph sheet")}));
        EXPECT_TRUE(printForm(printer, QPageLayout::Landscape,
                              {QStringLiteral("Analysis front"), QStringLiteral("Analysis back")}));
        EXPECT_TRUE(printForm(printer, QPageLayout::Portrait, {QStringLiteral("Report sheet")}));
        EXPECT_EQ(job.formCount(), 3);
        EXPECT_TRUE(job.finish());
        EXPECT_EQ(PrintJob::running(printer), nullptr);
    }

    if (!pdfToolsInstalled())
        GTEST_SKIP() << "poppler-utils are not installed";
    const QStringList pages = pdfPageTexts(path);
    const char *expected[] = {"Graph sheet", "Analysis front", "Analysis back", "Report sheet"};
    ASSERT_EQ(pages.size(), 4) << pages.join(QStringLiteral("|")).toStdString();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(pages[i].contains(QString::fromLatin1(expected[i]))) << i << ": " << pages[i].toStdString();
    // Letter is 612 by 792 points; each form keeps the orientation it chose.
    const QVector<QSizeF> sizes = pdfPageSizes(path);
    ASSERT_EQ(sizes.size(), 4);
    const bool landscape[] = {false, true, true, false};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sizes[i].width() > sizes[i].height(), landscape[i]) << "page " << i + 1;

    // Without a job each form is a document of its own, as before.
    EXPECT_TRUE(printForm(printer, QPageLayout::Portrait, {QStringLiteral("Alone")}));
    EXPECT_EQ(pdfPageTexts(path).size(), 1);
}

TEST(PrintJob, RefusingPrinterFailsEveryFormAndAnEmptyJobWritesNothing)
{
    guiTestApp();
    QPrinter refusing(QPrinter::HighResolution);
    refusing.setOutputFormat(QPrinter::PdfFormat);
    refusing.setOutputFileName(QStringLiteral("/nonexistent-folder/forms.pdf"));
    {
        PrintJob job(refusing);
        EXPECT_FALSE(printForm(refusing, QPageLayout::Portrait, {QStringLiteral("one")}));
        EXPECT_FALSE(printForm(refusing, QPageLayout::Portrait, {QStringLiteral("two")}));
        EXPECT_FALSE(job.finish());
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    {
        PrintJob job(printer);
        EXPECT_TRUE(job.finish()) << "nothing printed is no failure";
        EXPECT_EQ(job.formCount(), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}
