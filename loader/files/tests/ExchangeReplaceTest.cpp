// A company read from an exchange file in the place of a stored one: what
// the file's format carries comes from the file, everything else stays as
// the stored company had it, unless it was changed since the read.

#include "ExchangeCarriage.h"
#include "ExchangeReplace.h"
#include "ExchangeTestSupport.h"
#include "FourQuarterEPS.h"
#include "TestDates.h"
#include "ZRDClock.h"
#include "zrdLoader.h"

#include <QMetaProperty>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace testsupport;
using K = ExchangeCarriage::Kind;

namespace {

class FileInPlace : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(loader.Access_blnOpenDatabase(dir.filePath("test.db"), ZRDDB::OpenMode::CreateIfMissing));
    }

    // The company as a read of the file written from it gives it.
    ZRDCompany read(ZRDCompany company, enumDataFile format)
    {
        const bool own = format == enumDataFile::idZRD;
        const QString file = dir.filePath(own ? "study.sdf" : "study.kdf");
        EXPECT_TRUE(own ? loader.ZRD_Update(company, file) : loader.KDF_Update(company, file));
        ZRDCompany back;
        EXPECT_TRUE(own ? loader.ZRD_Get(file, back) : loader.KDF_Get(file, back));
        return back;
    }

    ZRDFixedClock clock{QDate(2005, 3, 15)};
    QTemporaryDir dir;
    zrdLoader loader;
};

// Whether each member of a record came from the file (Whole, Derived) or
// stayed as stored; members the two companies hold alike tell nothing.
template <class Rec>
void expectRecord(enumDataFile format, const char *name, const Rec *result, const Rec *file, const Rec *stored)
{
    SCOPED_TRACE(name);
    ASSERT_TRUE(result && file && stored);
    const QMetaObject &meta = Rec::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty p = meta.property(i);
        if (QByteArray(p.name()).startsWith("lng"))
            continue;
        const QVariant fromFile = p.readOnGadget(file);
        const QVariant kept = p.readOnGadget(stored);
        const QVariant now = p.readOnGadget(result);
        const K kind = ExchangeCarriage::OfRecord(format, name, p.name());
        if (fromFile == kept || kind == K::Elements)
            continue;
        if (kind == K::Whole || kind == K::Derived)
            EXPECT_EQ(now, fromFile) << p.name() << " is not the file's";
        else
            EXPECT_EQ(now, kept) << p.name() << " is not the stored one";
    }
}

} // namespace

// A full stored study, and a file of another full study of the same year:
// every company field and every judgement member the format carries is
// the file's, every other one the stored study's (the address lines, the
// notes, "updated by" and "last studied", a KDF file's missing quarters and
// months, the judgements a KDF file does not hold). The key is the stored
// one.
TEST_F(FileInPlace, WhatTheFormatCarriesIsTheFilesAndTheRestStaysStored)
{
    for (const enumDataFile format : {enumDataFile::idZRD, enumDataFile::idKDF}) {
        SCOPED_TRACE(format == enumDataFile::idZRD ? "SDF" : "KDF");
        const ZRDCompanyPtr storedStudy = fullCompany();
        storedStudy->lngCompanyID = 77;
        ZRDCompanyPtr fileStudy = fullCompany(5000);
        fileStudy->strSymbol = QStringLiteral("SYM");
        fileStudy->strExchange = QStringLiteral("NYSE");
        const ZRDCompany file = read(*fileStudy, format);
        ZRDCompany stored = *storedStudy;

        ZRDCompany company = file;
        // The records of a copy are shared: the result gets its own.
        company.vntJVNL = std::make_shared<ZRDJCheckList>(*file.vntJVNL);
        company.vntJGraph = std::make_shared<ZRDJGraph>(*file.vntJGraph);
        company.vntJAnalysis = std::make_shared<ZRDJAnalysis>(*file.vntJAnalysis);
        company.vntJPrefProc = std::make_shared<ZRDJPrefProc>(*file.vntJPrefProc);
        company.vntJKDR = std::make_shared<ZRDJReport>(*file.vntJKDR);
        company.vntJAssessment = std::make_shared<ZRDJAssessment>(*file.vntJAssessment);
        company.vntOption = std::make_shared<ZRDOption>(*file.vntOption);
        company.vntJFYN = std::make_shared<ZRDJFYN>(*file.vntJFYN);
        for (ZRDJDOLMPtr &graph : company.vntJDOLM)
            graph = std::make_shared<ZRDJDOLM>(*graph);
        ExchangeReplace::KeepStoredUncarried(company, nullptr, stored, format);

        EXPECT_EQ(company.lngCompanyID, 77);
        const QMetaObject &meta = ZRDCompany::staticMetaObject;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QMetaProperty p = meta.property(i);
            const QByteArray name = p.name();
            const QVariant fromFile = p.readOnGadget(&file);
            const QVariant kept = p.readOnGadget(storedStudy.get());
            const QVariant now = p.readOnGadget(&company);
            const K kind = ExchangeCarriage::Of(format, name.constData());
            if (name == "lngCompanyID" || name == "sngLatestQEPS" || fromFile == kept || kind == K::Elements)
                continue;
            const bool guide = name == "intLatestFYNFY" || name == "intFYNGraphDisplay";
            if (guide ? format == enumDataFile::idZRD : (kind == K::Whole || kind == K::Derived))
                EXPECT_EQ(now, fromFile) << name.constData() << " is not the file's";
            else
                EXPECT_EQ(now, kept) << name.constData() << " is not the stored one";
        }
        // The periods a KDF file holds are the file's, the others stored.
        const ExchangeCarriage::Span quarters =
            ExchangeCarriage::CarriedElements(format, &ZRDCompany::vntQEPS, file);
        for (int k = 0; k < ZRDCompany::QuarterCount; ++k)
            EXPECT_EQ(company.vntQEPS[k], quarters.contains(k) ? file.vntQEPS[k] : storedStudy->vntQEPS[k]) << k;
        const ExchangeCarriage::Span months = ExchangeCarriage::CarriedElements(format, &ZRDCompany::vntMPrice, file);
        const qint64 shift = vb::dateDiff(QStringLiteral("m"), storedStudy->datLatestMData, file.datLatestMData);
        for (int k = 0; k < ZRDCompany::MonthCount; ++k) {
            const double expected =
                months.contains(k) ? file.vntMPrice[k]
                                   : (k - shift >= 0 && k - shift < ZRDCompany::MonthCount ? storedStudy->vntMPrice[k - shift]
                                                                                            : 0.0);
            EXPECT_EQ(company.vntMPrice[k], expected) << "month " << k;
        }
        if (format == enumDataFile::idKDF) {
            EXPECT_EQ(company.strCity, storedStudy->strCity);
            EXPECT_EQ(company.strNotes, storedStudy->strNotes);
        } else {
            EXPECT_EQ(company.strNotes, file.strNotes);
        }
        EXPECT_EQ(company.strUpdatedPerson, storedStudy->strUpdatedPerson);
        EXPECT_EQ(company.datLastStudied, storedStudy->datLastStudied);

        expectRecord(format, "vntJVNL", company.vntJVNL.get(), file.vntJVNL.get(), storedStudy->vntJVNL.get());
        expectRecord(format, "vntJGraph", company.vntJGraph.get(), file.vntJGraph.get(), storedStudy->vntJGraph.get());
        expectRecord(format, "vntJAnalysis", company.vntJAnalysis.get(), file.vntJAnalysis.get(),
                     storedStudy->vntJAnalysis.get());
        expectRecord(format, "vntJPrefProc", company.vntJPrefProc.get(), file.vntJPrefProc.get(),
                     storedStudy->vntJPrefProc.get());
        expectRecord(format, "vntJKDR", company.vntJKDR.get(), file.vntJKDR.get(), storedStudy->vntJKDR.get());
        expectRecord(format, "vntJAssessment", company.vntJAssessment.get(), file.vntJAssessment.get(),
                     storedStudy->vntJAssessment.get());
        expectRecord(format, "vntOption", company.vntOption.get(), file.vntOption.get(),
                     storedStudy->vntOption.get());
        expectRecord(format, "vntJFYN", company.vntJFYN.get(), file.vntJFYN.get(), storedStudy->vntJFYN.get());
        for (qsizetype k = 0; k < company.vntJDOLM.size(); ++k)
            expectRecord(format, "vntJDOLM", company.vntJDOLM[k].get(), file.vntJDOLM[k].get(),
                         storedStudy->vntJDOLM[k].get());
        // The own format's tax-rate strike flags: five from the file, five
        // kept.
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(company.vntJPrefProc->vntStrikeTaxRate[k],
                      format == enumDataFile::idZRD && k < 5 ? file.vntJPrefProc->vntStrikeTaxRate[k]
                                                             : storedStudy->vntJPrefProc->vntStrikeTaxRate[k])
                << "tax-rate flag " << k;
    }
}

// A KDF file of the next fiscal year and the next quarter, opened, edited
// a little and saved over the stored study: what the user changed since
// the read stays the user's; what the file cannot hold and nobody changed
// stays stored, each struck year under its own year and each quarter on
// its own calendar quarter; the file's estimates note joins the stored
// notes once; the four-quarter EPS the user typed stays while the quarters
// that came in do not give it anew.
TEST_F(FileInPlace, KdfOfTheNextYearKeepsEachStoredRowInItsPeriodAndTheUsersEdits)
{
    ZRDCompany stored;
    stored.lngCompanyID = 12;
    stored.strName = QStringLiteral("Alph Industries");
    stored.strSymbol = QStringLiteral("ALPH");
    stored.strExchange = QStringLiteral("NYSE");
    stored.intLastFY = 2024;
    stored.datLastFY = day(2024, 12, 31);
    stored.datLatestQEnding = day(2024, 12, 31);
    stored.datLatestQData = day(2025, 12, 31);
    stored.datLatestMData = day(2025, 1, 31);
    stored.strCity = QStringLiteral("Springfield");
    stored.strAddress2 = QStringLiteral("Suite 4");
    stored.strURLAddress = QStringLiteral("https://alph.example");
    stored.strNotes = QStringLiteral("Watch the margins.");
    for (int k = 4; k < 8; ++k)
        stored.vntQEPS[k] = 0.65;
    stored.vntQEPS[30] = 0.11; // older than the file's twenty quarters
    stored.sngLatestQEPS = 2.6f;
    stored.vntJAnalysis->strTrendROE = QStringLiteral("up");
    stored.vntJAnalysis->strTrendPTI = QStringLiteral("level");
    stored.vntJAnalysis->vntStrikePEHigh[1] = true; // 2023
    stored.vntJAnalysis->sngProjAvgPEHigh = 20;
    stored.vntJVNL->strReason = QStringLiteral("steady grower");

    // The file: a year later, one quarter later, the same quarters before.
    ZRDCompany written = stored;
    written.vntJAnalysis = std::make_shared<ZRDJAnalysis>();
    written.vntJAnalysis->sngProjAvgPEHigh = 18;
    written.intLastFY = 2025;
    written.datLastFY = day(2025, 12, 31);
    written.datLatestQEnding = day(2025, 3, 31);
    written.datLatestQData = day(2026, 3, 31);
    written.vntQEPS = QVector<double>(ZRDCompany::QuarterCount, 0.0);
    for (int k = 5; k < 9; ++k)
        written.vntQEPS[k] = 0.65;
    written.vntQEPS[4] = 0.7;
    written.vntYEPS[0] = 2.75;
    const ZRDCompany file = read(written, enumDataFile::idKDF);
    ASSERT_EQ(file.intLastFY, 2025);
    ASSERT_TRUE(file.strCity.isEmpty());

    ZRDCompany asRead = file;
    asRead.strNotes = QStringLiteral("EPS estimate 3.00.");
    asRead.vntJAnalysis = std::make_shared<ZRDJAnalysis>(*file.vntJAnalysis);
    ZRDCompany company = asRead;
    company.vntJAnalysis = std::make_shared<ZRDJAnalysis>(*asRead.vntJAnalysis);
    company.strAddress2 = QStringLiteral("Floor 2");            // typed since the read
    company.vntJAnalysis->strTrendPTI = QStringLiteral("down"); // typed since the read

    ZRDCompany before = stored;
    ExchangeReplace::KeepStoredUncarried(company, &asRead, stored, enumDataFile::idKDF);

    EXPECT_EQ(company.lngCompanyID, 12);
    EXPECT_EQ(company.strCity, QStringLiteral("Springfield"));
    EXPECT_EQ(company.strURLAddress, QStringLiteral("https://alph.example"));
    EXPECT_EQ(company.strAddress2, QStringLiteral("Floor 2"));
    EXPECT_EQ(company.strNotes, QStringLiteral("Watch the margins. EPS estimate 3.00."));
    EXPECT_EQ(company.intLastFY, 2025);
    EXPECT_DOUBLE_EQ(company.vntYEPS[0], 2.75);
    // The latest quarter is the file's and new: the four now give 2.65.
    EXPECT_FLOAT_EQ(company.sngLatestQEPS, FourQuarterEPS::AfterQuartersChanged(before, company));
    EXPECT_FLOAT_EQ(company.sngLatestQEPS, 0.7f + 0.65f * 3);
    // Stored quarter 30 of Dec 2025's count is quarter 31 of Mar 2026's.
    EXPECT_DOUBLE_EQ(company.vntQEPS[31], 0.11);
    EXPECT_DOUBLE_EQ(company.vntQEPS[30], 0.0);

    ASSERT_TRUE(company.vntJAnalysis);
    EXPECT_EQ(company.vntJAnalysis->strTrendROE, QStringLiteral("up"));
    EXPECT_EQ(company.vntJAnalysis->strTrendPTI, QStringLiteral("down"));
    EXPECT_FLOAT_EQ(company.vntJAnalysis->sngProjAvgPEHigh, 18) << "the file's judged P/E";
    EXPECT_FALSE(company.vntJAnalysis->vntStrikePEHigh[1]);
    EXPECT_TRUE(company.vntJAnalysis->vntStrikePEHigh[2]) << "2023 is two years before 2025";
    ASSERT_TRUE(company.vntJVNL);
    EXPECT_EQ(company.vntJVNL->strReason, QStringLiteral("steady grower"));

    // Same quarters as stored: the typed four-quarter EPS stays.
    ZRDCompany sameQuarters = stored;
    sameQuarters.vntJAnalysis = std::make_shared<ZRDJAnalysis>();
    sameQuarters.intLastFY = 2024;
    const ZRDCompany again = read(sameQuarters, enumDataFile::idKDF);
    ZRDCompany second = again;
    ZRDCompany storedAgain = before;
    storedAgain.vntJAnalysis = std::make_shared<ZRDJAnalysis>(*before.vntJAnalysis);
    ExchangeReplace::KeepStoredUncarried(second, nullptr, storedAgain, enumDataFile::idKDF);
    EXPECT_FLOAT_EQ(second.sngLatestQEPS, 2.6f);
    EXPECT_EQ(second.strNotes, QStringLiteral("Watch the margins."));
}
