// The exact bytes of both exchange formats for one rich company: every
// member filled, and figures of every kind a writer meets (fractions a
// single cannot hold, seven significant digits and more, the edges of the
// single range and beyond, tiny and negative values, values that are not
// finite, dates outside the range, texts that are not plain). The files
// the writers make, and what the readers make of them written again, must
// stay these bytes; a deliberate change of a format writes new ones with
// TESSEL_WRITE_GOLDEN=1.

#include "ExchangeTestSupport.h"
#include "LineFile.h"
#include "ZRDClock.h"
#include "mdlKDF.h"
#include "mdlZRD.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Figures in the forms files hold them, and the awkward ones.
const double richFigures[] = {
    0.0,
    1.0,
    -1.0,
    0.1,
    0.2 + 0.1,
    2.31 + 0.17 * 3,
    1234.5 + 97.25 * 7,
    1702.06,
    48.25,
    -0.000123456789,
    1.0e-7,
    1.1754943508222875e-38,
    1.0e-45,
    123456789.0,
    12345678901234.0,
    3.4028234663852886e38,
    -3.4028234663852886e38,
    3.5e38,
    1.0e300,
    std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    9999999.0,
    99999995.0,
    0.5,
    -2.5,
    1.0 / 3.0,
    2.0 / 3.0,
    65504.0,
    16777217.0,
    4.0e15,
    7.0e-10,
};
constexpr int FigureCount = int(std::size(richFigures));

ZRDCompanyPtr richCompany()
{
    ZRDCompanyPtr company = fullCompany();
    ZRDCompany &c = *company;
    int n = 0;
    auto fill = [&n](QVector<double> &values) {
        for (double &value : values) {
            value = richFigures[n % FigureCount] * (n % 7 == 3 ? -1 : 1);
            ++n;
        }
    };
    for (QVector<double> *a : {&c.vntYSales, &c.vntYPTI, &c.vntYNetInc, &c.vntYTaxRate, &c.vntYShareOust,
                               &c.vntYEPS, &c.vntYDiv, &c.vntYCashFlow, &c.vntYBookVal, &c.vntYComEquity,
                               &c.vntYLongTDebt, &c.vntYHigh, &c.vntYLow, &c.vntQEPS, &c.vntQSales, &c.vntQPTI,
                               &c.vntQNetInc, &c.vntQDiv, &c.vntQCSO, &c.vntQTaxRate, &c.vntQDeprec, &c.vntMPrice,
                               &c.vntJFYN->vntHiPE, &c.vntJFYN->vntLowPE, &c.vntJFYN->vntBuyBelow,
                               &c.vntJFYN->vntSellAbove})
        fill(*a);
    // A book value of 0 is written from the common equity.
    c.vntYBookVal[2] = 0.0;
    c.vntYBookVal[5] = 0.0;
    c.vntYShareOust[5] = 0.0;
    c.sngCurPrice = 48.25f;
    c.sngCurPE = 3.4028235e38f;
    c.sngCurDiv = -0.000123f;
    c.sngCSO = 120.5f;
    c.sngHighPrice52W = std::numeric_limits<float>::quiet_NaN();
    c.sngLowPrice52W = 1.0e-40f;
    c.sngEPSProjGrRate = 0.125f;
    c.sngPrefDiv = 16777216.0f;
    c.vntJAnalysis->sngProjPriceLow = 31.5f;
    c.vntJDOLM[1]->sngScaleFactorPositive = 1.0e-6f;
    c.vntJDOLM[2]->sngScaleFactorNegative = -123456.7f;
    c.vntQExDiv[0] = QDateTime();
    c.vntQExDiv[5] = vb::zeroDate();
    c.vntQExDiv[6] = QDateTime(QDate(1850, 6, 30), QTime(0, 0));
    c.vntQExDiv[7] = QDateTime(QDate(3001, 1, 31), QTime(0, 0));
    c.datDataCreated = vb::zeroDate();
    c.datLatestMData = QDateTime(QDate(2005, 1, 31), QTime(0, 0));
    c.datDataUpdated = QDateTime(QDate(2005, 2, 28), QTime(0, 0));
    c.strName = QStringLiteral("Caf\u00e9 \u201cHoldings\u201d \u4e2d\r\nInc.");
    c.strNotes = QStringLiteral("A note\r\nwith \u00fe and \u00de\rand more\n\u20ac end");
    return company;
}

QString goldenPath(const char *name)
{
    return QDir(QStringLiteral(EXCHANGE_GOLDEN_DIR)).filePath(QString::fromLatin1(name));
}

// The golden file's bytes; with TESSEL_WRITE_GOLDEN set, the given bytes
// are stored as the golden file first.
QByteArray golden(const char *name, const QByteArray &made)
{
    QFile file(goldenPath(name));
    if (qEnvironmentVariableIsSet("TESSEL_WRITE_GOLDEN")) {
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name;
        file.write(made);
        file.close();
    }
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "missing golden file " << name;
    return file.readAll();
}

// The first line where two files differ, for the failure message.
std::string firstDifference(const QByteArray &a, const QByteArray &b)
{
    const QList<QByteArray> x = a.split('\n');
    const QList<QByteArray> y = b.split('\n');
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i) {
        const QByteArray l = x.value(i);
        const QByteArray r = y.value(i);
        if (l != r)
            return "line " + std::to_string(i) + ": \"" + l.toStdString() + "\" against \"" + r.toStdString() + "\"";
    }
    return "no line differs";
}

} // namespace

TEST(ExchangeGolden, WrittenFilesAndWhatTheReadersMakeOfThemKeepTheirBytes)
{
    ZRDFixedClock clock(QDate(2005, 3, 15));
    const ZRDCompanyPtr company = richCompany();
    const QByteArray sdf = LineFile::encode(mdlZRD::WriteZRD(*company));
    const QByteArray kdf = LineFile::encode(mdlKDF::WriteKDF(*company, QStringLiteral("Beverages"), QStringLiteral("42")));

    const QByteArray goldenSdf = golden("rich.sdf", sdf);
    EXPECT_TRUE(sdf == goldenSdf) << firstDifference(sdf, goldenSdf);
    const QByteArray goldenKdf = golden("rich.kdf", kdf);
    EXPECT_TRUE(kdf == goldenKdf) << firstDifference(kdf, goldenKdf);

    // Read back and written again: the own format gives its own bytes; what
    // the KDF reader takes is shown by the own format, which carries all of
    // it.
    QStringList lines;
    ASSERT_EQ(LineFile::decode(goldenSdf, lines), ExchangeStatus::Ok);
    ZRDCompany fromSdf;
    ASSERT_EQ(mdlZRD::ReadZRD(lines, fromSdf), ExchangeStatus::Ok);
    const QByteArray sdfAgain = LineFile::encode(mdlZRD::WriteZRD(fromSdf));
    EXPECT_TRUE(sdfAgain == golden("rich-sdf-read.sdf", sdfAgain)) << firstDifference(sdfAgain, goldenSdf);

    ASSERT_EQ(LineFile::decode(goldenKdf, lines), ExchangeStatus::Ok);
    ZRDCompany fromKdf;
    ASSERT_EQ(mdlKDF::ReadKDF(lines, fromKdf), ExchangeStatus::Ok);
    const QByteArray kdfRead = LineFile::encode(mdlZRD::WriteZRD(fromKdf));
    const QByteArray goldenKdfRead = golden("rich-kdf-read.sdf", kdfRead);
    EXPECT_TRUE(kdfRead == goldenKdfRead) << firstDifference(kdfRead, goldenKdfRead);
    const QByteArray kdfAgain =
        LineFile::encode(mdlKDF::WriteKDF(fromKdf, QStringLiteral("Beverages"), QStringLiteral("42")));
    const QByteArray goldenKdfAgain = golden("rich-kdf-read.kdf", kdfAgain);
    EXPECT_TRUE(kdfAgain == goldenKdfAgain) << firstDifference(kdfAgain, goldenKdfAgain);
}
