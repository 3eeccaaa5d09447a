// Pictures of the comparison sheet for a person to look at, saved when
// TESSEL_SCREENSHOT_DIR names a folder (run under a real X server with a
// 1920 x 1080 screen).

#include "ComparisonTestSupport.h"
#include "ZRDComparison.h"

#include <QDir>
#include <QPageSize>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Fills two things that belong together: the returned record, which lists the company ids, and the
// caller's vector, which gets the companies in the same order. The vector is appended to, so it
// should come in empty.
std::shared_ptr<ZRDCompare> fiveCompanyRecord(QVector<ZRDCompanyPtr> &companies)
{
    const QStringList names = {QStringLiteral("Alpha Industries Incorporated"), QStringLiteral("Beta Works"),
                               QStringLiteral("Gamma & Sons"), QStringLiteral("Delta"),
                               QStringLiteral("Epsilon Manufacturing Company of America")};
    auto record = std::make_shared<ZRDCompare>();
    for (int i = 0; i < names.size(); ++i) {
        ZRDCompanyPtr c = studiedCompany(names[i], QStringLiteral("SYM%1").arg(i), 10 + i);
        // The values rise from company to company so that the columns differ: prices run from 90
        // to 130 and growth from 8% to 12%.
        c->sngCurPrice = 90.0f + 10.0f * i;
        c->sngEPSProjGrRate = 0.08f + 0.01f * i;
        c->sngInsideOwnership = 0.02f * (i + 1);
        c->sngInstHoldings = 120000.0f * (i + 1);
        // Trends judged on the studies of all but the last.
        const char *const trends[] = {"UP", "DOWN", "EVEN", "VARYING"};
        // There are four trends for five companies, so the test on i also keeps the index inside
        // the array. The second trend runs backwards: company 0 gets UP and VARYING, company 1
        // DOWN and EVEN.
        if (i < 4) {
            c->vntJAnalysis->strTrendPTI = QString::fromLatin1(trends[i]);
            c->vntJAnalysis->strTrendROE = QString::fromLatin1(trends[3 - i]);
        }
        companies << c;
        record->vntCompanyID << c->lngCompanyID;
    }
    record->strPreparedBy = QStringLiteral("ANN");
    record->datLastUpdate = QDateTime(QDate(2008, 3, 5), QTime(0, 0));
    record->strField27 = QStringLiteral("Debt to Capital (%)");
    return record;
}

} // namespace

TEST(ComparisonScreenshots, SheetAtFullScreenAnd1280x800)
{
    const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    // The skip comes before the application and any window are created, so an ordinary run without
    // the variable needs no screen.
    if (folder.isEmpty())
        GTEST_SKIP() << "set TESSEL_SCREENSHOT_DIR to save the pictures";
    guiTestApp();
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080), QSize(1024, 700), QSize(2560, 1400)}) {
        // Two passes per size, the first with no section marked and the second with section 3.
        // With four sizes that makes eight pictures.
        for (int scrolled = 0; scrolled < 2; ++scrolled) {
            ZRDComparison control;
            QVector<ZRDCompanyPtr> companies;
            auto record = fiveCompanyRecord(companies);
            // The properties are read first, then the control is cleared and given its record,
            // companies and initials. CompileData has to follow these, as it works on what they
            // supply, and Refresh comes after it.
            control.ReadProperties({{QStringLiteral("MarkWidth"), 4}, {QStringLiteral("ShowHeader"), true},
                                    {QStringLiteral("ShowCircles"), false}});
            control.Clear();
            control.setMarkSection(-1);
            control.setObjCompare(record);
            control.setVntCompanies(companies);
            control.setUserInitials(QStringLiteral("ANN"));
            control.CompileData();
            control.Refresh();
            control.resize(size);
            control.show();
            // Runs the event loop so that the show and resize events are handled before the
            // section is changed; the second wait does the same before the picture is taken.
            QTest::qWait(50);
            control.setMarkSection(scrolled ? 3 : -1);
            QTest::qWait(50);
            // Gives names such as comparison-1280x800.png and comparison-1280x800-section3.png, so
            // the two passes do not overwrite each other.
            const QString file = QDir(folder).filePath(
                QStringLiteral("comparison-%1x%2%3.png").arg(size.width()).arg(size.height()).arg(scrolled ? "-section3" : ""));
            // Saving reports false when the file cannot be written, for example when the folder
            // does not exist.
            EXPECT_TRUE(control.grab().save(file));
            // The PDF names carry the paper but not the window size, so printing in every pass
            // would only write the same two files over again.
            if (size == QSize(1280, 800) && !scrolled) {
                // The printed page on both papers, for pdftoppm.
                for (const QPageSize::PageSizeId paper : {QPageSize::Letter, QPageSize::A4}) {
                    QPrinter printer(QPrinter::HighResolution);
                    printer.setOutputFormat(QPrinter::PdfFormat);
                    printer.setOutputFileName(QDir(folder).filePath(
                        QStringLiteral("comparison-%1.pdf").arg(paper == QPageSize::A4 ? "a4" : "letter")));
                    printer.setPageSize(QPageSize(paper));
                    EXPECT_TRUE(control.PrintReport(printer));
                }
            }
        }
    }
}
