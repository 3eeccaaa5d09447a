// What an exchange-file save announces, against what really comes back
// from the file on disk: hostile texts, fields a format has no line for,
// and the keys a file needs to open again.

#include "ExchangeCarriage.h"
#include "ExchangeEncoding.h"
#include "ExchangeSaveCheck.h"
#include "ExchangeTestSupport.h"
#include "ZRDClock.h"
#include "zrdLoader.h"

#include <QMetaProperty>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace testsupport;

class ExchangeSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(loader.Access_blnOpenDatabase(dir.filePath("test.db"), ZRDDB::OpenMode::CreateIfMissing));
    }

    // The company written by the loader to disk and read into a new one.
    ZRDCompany roundTrip(ZRDCompany company, enumDataFile format)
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

namespace {

const ExchangeSaveChange *find(const QVector<ExchangeSaveChange> &changes, const QString &member)
{
    for (const ExchangeSaveChange &change : changes) {
        if (change.member == member)
            return &change;
    }
    return nullptr;
}

// Every text of the company and its records, by the member name the check
// uses ("strCity", "vntJKDR.strKDR1a").
template <class Rec>
void collectTexts(const char *prefix, const Rec *record, QMap<QString, QString> &texts)
{
    if (!record)
        return;
    const QMetaObject &meta = Rec::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (property.metaType() != QMetaType::fromType<QString>())
            continue;
        const QString name = QString::fromLatin1(property.name());
        texts[prefix ? QString::fromLatin1(prefix) + u'.' + name : name] = property.readOnGadget(record).toString();
    }
}

QMap<QString, QString> allTexts(const ZRDCompany &c)
{
    QMap<QString, QString> texts;
    collectTexts<ZRDCompany>(nullptr, &c, texts);
    collectTexts("vntJVNL", c.vntJVNL.get(), texts);
    collectTexts("vntJAnalysis", c.vntJAnalysis.get(), texts);
    collectTexts("vntJKDR", c.vntJKDR.get(), texts);
    collectTexts("vntJAssessment", c.vntJAssessment.get(), texts);
    collectTexts("vntOption", c.vntOption.get(), texts);
    // Line breaks of the notes count in any form.
    texts["strNotes"].replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return texts;
}

} // namespace

// A company full of data and a hostile text in every text field: each text
// the check names differs after the disk round trip, and each text that
// differs is named. The software version is the program's own note, not
// the user's, and the KDF file writes it; nothing asks about it.
TEST_F(ExchangeSave, AnnouncedTextsAreExactlyTheTextsThatDoNotComeBack)
{
    for (const enumDataFile format : {enumDataFile::idZRD, enumDataFile::idKDF}) {
        SCOPED_TRACE(format == enumDataFile::idZRD ? "SDF" : "KDF");
        const ZRDCompanyPtr company = fullCompany();
        QMap<QString, QString> hostile = allTexts(*company);
        int k = 0;
        for (auto it = hostile.begin(); it != hostile.end(); ++it, ++k) {
            // Half the fields get a text the file cannot hold as it is.
            static const QString kinds[] = {QStringLiteral("line\r\nbreak"), QStringLiteral("Han \u4e2d"),
                                            QStringLiteral("bell\x07"), QStringLiteral("plain \u00e9\u20ac")};
            it.value() = kinds[k % 4] + QString::number(k);
        }
        auto put = [&](const char *prefix, auto *record) {
            const QMetaObject &meta = std::remove_pointer_t<decltype(record)>::staticMetaObject;
            for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
                const QMetaProperty property = meta.property(i);
                const QString name = QString::fromLatin1(property.name());
                const QString key = prefix ? QString::fromLatin1(prefix) + u'.' + name : name;
                if (property.metaType() == QMetaType::fromType<QString>() && hostile.contains(key))
                    property.writeOnGadget(record, hostile[key]);
            }
        };
        put(nullptr, company.get());
        put("vntJVNL", company->vntJVNL.get());
        put("vntJAnalysis", company->vntJAnalysis.get());
        put("vntJKDR", company->vntJKDR.get());
        put("vntJAssessment", company->vntJAssessment.get());
        put("vntOption", company->vntOption.get());
        company->strSymbol = QStringLiteral("SYM");
        company->strExchange = QStringLiteral("NYSE");
        company->strSector = QStringLiteral("Metals");

        const QVector<ExchangeSaveChange> changes = ExchangeSaveChanges(*company, format);
        const QMap<QString, QString> before = allTexts(*company);
        const QMap<QString, QString> after = allTexts(roundTrip(*company, format));
        for (auto it = before.begin(); it != before.end(); ++it) {
            if (it.key() == QLatin1String("strSoftwareVersion"))
                continue;
            const bool differs = after.value(it.key()) != it.value();
            const ExchangeSaveChange *change = find(changes, it.key());
            EXPECT_EQ(differs, change != nullptr) << it.key().toStdString() << ": " << it.value().toStdString()
                                                  << " -> " << after.value(it.key()).toStdString();
            if (change) {
                EXPECT_FALSE(change->caption.isEmpty());
            }
        }
    }
}

// What each kind of hostile text does, in which format: the wording the
// user reads and the text that comes back.
TEST_F(ExchangeSave, HostileTextsAreAnnouncedAndReadBackAsAnnounced)
{
    struct Case
    {
        const char *what;
        enumDataFile format;
        std::function<void(ZRDCompany &)> set;
        const char *member;
        const char *announced; // a part of the change text; "" for no entry
        std::function<QString(const ZRDCompany &)> get;
        QString readBack;
    };
    const auto sdf = enumDataFile::idZRD;
    const auto kdf = enumDataFile::idKDF;
    auto name = [](const ZRDCompany &c) { return c.strName; };
    auto notes = [](const ZRDCompany &c) { return c.strNotes; };
    auto city = [](const ZRDCompany &c) { return c.strCity; };
    const Case cases[] = {
        {"outside Windows-1252", sdf, [](ZRDCompany &c) { c.strName = QStringLiteral("Zo\u00eb \u4e2d\u6587"); },
         "strName", "cannot hold", name, QStringLiteral("Zo\u00eb ??")},
        {"outside the basic plane is one ?", sdf,
         [](ZRDCompany &c) { c.strName = QStringLiteral("A\U0001F600B"); }, "strName", "cannot hold", name,
         QStringLiteral("A?B")},
        {"control characters, NUL included", sdf,
         [](ZRDCompany &c) { c.strName = QStringLiteral("a") + QChar(0) + QStringLiteral("b\x01\x1b" "c"); },
         "strName", "control characters", name, QStringLiteral("abc")},
        {"line break in a one-line field", kdf, [](ZRDCompany &c) { c.strName = QStringLiteral("two\nlines"); },
         "strName", "line breaks become blanks", name, QStringLiteral("two lines")},
        {"TAB is kept", sdf, [](ZRDCompany &c) { c.strName = QStringLiteral("a\tb"); }, "strName", "", name,
         QStringLiteral("a\tb")},
        {"too long", sdf, [](ZRDCompany &c) { c.strName = QString(exchange::MaxTextLength + 5, u'x'); },
         "strName", "cut to 16000", name, QString(exchange::MaxTextLength, u'x')},
        {"notes marker typed as a letter", sdf,
         [](ZRDCompany &c) { c.strNotes = QStringLiteral("caf\u00fe and \u00de"); }, "strNotes",
         "come back as line breaks", notes, QStringLiteral("caf\r\n and \r\n")},
        {"LF typed in the notes", sdf, [](ZRDCompany &c) { c.strNotes = QStringLiteral("one\ntwo\n\nfour"); },
         "strNotes", "", notes, QStringLiteral("one\r\ntwo\r\n\r\nfour")},
        {"notes in a KDF file", kdf, [](ZRDCompany &c) { c.strNotes = QStringLiteral("kept?"); }, "strNotes",
         "not kept", notes, QString()},
        {"city in a KDF file", kdf, [](ZRDCompany &c) { c.strCity = QStringLiteral("Springfield"); }, "strCity",
         "not kept", city, QString()},
        {"city in an SDF file", sdf, [](ZRDCompany &c) { c.strCity = QStringLiteral("Springfield"); }, "strCity",
         "", city, QStringLiteral("Springfield")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ZRDCompany company;
        company.strSymbol = QStringLiteral("SYM");
        company.strExchange = QStringLiteral("NYSE");
        c.set(company);
        const QVector<ExchangeSaveChange> changes = ExchangeSaveChanges(company, c.format);
        const ExchangeSaveChange *change = find(changes, QString::fromLatin1(c.member));
        if (*c.announced) {
            ASSERT_TRUE(change);
            EXPECT_TRUE(change->change.contains(QString::fromUtf8(c.announced))) << change->change.toStdString();
        } else {
            EXPECT_FALSE(change) << change->change.toStdString();
        }
        EXPECT_EQ(c.get(roundTrip(company, c.format)), c.readBack);
    }
}

TEST_F(ExchangeSave, KdfNamesTheJudgementsAndFiguresItCannotCarry)
{
    ZRDCompany company;
    company.strSymbol = QStringLiteral("SYM");
    company.strExchange = QStringLiteral("NYSE");
    // A new company loses nothing in either format.
    EXPECT_TRUE(ExchangeSaveChanges(company, enumDataFile::idKDF).isEmpty());
    EXPECT_TRUE(ExchangeSaveChanges(company, enumDataFile::idZRD).isEmpty());

    company.vntJGraph->sngEPSTrendY1 = 2.5f;
    company.vntJAnalysis->sngProjPriceLow = 31.5f; // one of the six analysis values the format carries
    company.vntJKDR->strKDR1a = QStringLiteral("An answer");
    company.vntOption->intUnit = 3;
    company.sngLatestQEPS = 1.25f;
    company.datLastStudied = QDateTime(QDate(2004, 6, 1), QTime(0, 0));
    const QVector<ExchangeSaveChange> changes = ExchangeSaveChanges(company, enumDataFile::idKDF);
    for (const char *member : {"vntJGraph", "vntJKDR.strKDR1a", "vntOption", "sngLatestQEPS", "datLastStudied"})
        EXPECT_TRUE(find(changes, QString::fromLatin1(member))) << member;
    EXPECT_FALSE(find(changes, QStringLiteral("vntJAnalysis")));
    EXPECT_EQ(find(changes, QStringLiteral("vntJKDR.strKDR1a"))->caption, "Stock study report: answer 1a");

    // The own format keeps all of it but the date of the last study.
    const QVector<ExchangeSaveChange> own = ExchangeSaveChanges(company, enumDataFile::idZRD);
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own[0].member, "datLastStudied");

    const QString question = ExchangeSaveQuestion(changes, enumDataFile::idKDF);
    EXPECT_TRUE(question.startsWith(QStringLiteral("A KDF file cannot hold everything")));
    EXPECT_TRUE(question.contains(QStringLiteral("Stock study report: answer 1a - not kept in this file type")));
    EXPECT_TRUE(question.endsWith(QStringLiteral("Save anyway?")));
}

TEST_F(ExchangeSave, MissingKeysAreTheOnesTheOpenerRefuses)
{
    ZRDCompany company;
    EXPECT_EQ(ExchangeMissingKeys(company).size(), 2);
    company.strSymbol = QStringLiteral("\x01\x02 "); // nothing left once written
    company.strExchange = QStringLiteral("NYSE");
    const QVector<ExchangeKey> missing = ExchangeMissingKeys(company);
    ASSERT_EQ(missing.size(), 1);
    EXPECT_EQ(missing[0].member, &ZRDCompany::strSymbol);
    EXPECT_EQ(missing[0].caption, "Ticker symbol");
    company.strSymbol = QStringLiteral("SYM");
    EXPECT_TRUE(ExchangeMissingKeys(company).isEmpty());
}

// A KDF file places quarters and months by dates that the read sets anew:
// figures that come back in the same calendar period are kept, and only
// those beyond what the file carries (twenty quarters, sixty months) are
// named.
TEST_F(ExchangeSave, KdfPeriodsCountByCalendarNotByPosition)
{
    auto day = [](int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); };
    ZRDCompany company;
    company.strSymbol = QStringLiteral("SYM");
    company.strExchange = QStringLiteral("NYSE");
    company.datLastFY = day(2004, 12, 31);
    company.datDataUpdated = day(2005, 2, 28);
    company.datLatestMData = day(2005, 2, 28); // the read derives Dec 2005
    company.datLatestQEnding = day(2004, 12, 31);
    company.datLatestQData = day(2005, 6, 30); // two quarters on; the read makes it four
    for (int k = 0; k < 60; ++k)
        company.vntMPrice[k] = 10.5 + k;
    for (int k = 2; k < 22; ++k)
        company.vntQEPS[k] = 1.25 + k;

    EXPECT_TRUE(ExchangeSaveChanges(company, enumDataFile::idKDF).isEmpty());
    const ZRDCompany back = roundTrip(company, enumDataFile::idKDF);
    EXPECT_EQ(back.vntMPrice[10], company.vntMPrice[0]) << "Feb 2005 is ten months before Dec 2005";
    EXPECT_EQ(back.vntQEPS[4], company.vntQEPS[2]);

    company.vntMPrice[65] = 3.5;
    company.vntQEPS[30] = 0.75;
    const QVector<ExchangeSaveChange> changes = ExchangeSaveChanges(company, enumDataFile::idKDF);
    ASSERT_TRUE(find(changes, QStringLiteral("vntMPrice")));
    EXPECT_EQ(find(changes, QStringLiteral("vntMPrice"))->change, "not all values kept in this file type");
    EXPECT_TRUE(find(changes, QStringLiteral("vntQEPS")));
    EXPECT_EQ(changes.size(), 2);
}

// A company typed in has its common equity and the current shares, but no
// shares per year: the KDF file carries the equity as book value per
// current share, so the ten years come back; without any shares the
// equity cannot be carried, and the save names it.
TEST_F(ExchangeSave, KdfKeepsTheCommonEquityOfATypedCompanyOrNamesIt)
{
    ZRDCompany company;
    company.strSymbol = QStringLiteral("SYM");
    company.strExchange = QStringLiteral("NYSE");
    company.sngCSO = 3; // equity / 3 has no short decimal form
    for (int i = 0; i < ZRDCompany::YearCount; ++i)
        company.vntYComEquity[i] = 1000.0 + 37.0 * i;

    EXPECT_TRUE(ExchangeSaveChanges(company, enumDataFile::idKDF).isEmpty());
    const ZRDCompany back = roundTrip(company, enumDataFile::idKDF);
    for (int i = 0; i < ZRDCompany::YearCount; ++i)
        EXPECT_NEAR(back.vntYComEquity[i], company.vntYComEquity[i], 1e-3) << i;

    company.sngCSO = 0;
    const QVector<ExchangeSaveChange> changes = ExchangeSaveChanges(company, enumDataFile::idKDF);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0].member, "vntYComEquity");
    EXPECT_TRUE(ExchangeSaveQuestion(changes, enumDataFile::idKDF)
                    .contains(QStringLiteral("Common equity - not all values kept in this file type")));
    EXPECT_TRUE(ExchangeSaveChanges(company, enumDataFile::idZRD).isEmpty()) << "the own format holds it as it is";
}

// The table of what each format carries is what the files keep: a company
// field that a save names as changed is one the table says the format
// does not carry whole, and each field the table says so is named when it
// holds what the read does not give back. The data-file update takes from
// a file only what the table says its format carries.
TEST_F(ExchangeSave, WhatEachFormatCarriesIsWhatItsSaveNames)
{
    for (const enumDataFile format : {enumDataFile::idZRD, enumDataFile::idKDF}) {
        SCOPED_TRACE(format == enumDataFile::idZRD ? "SDF" : "KDF");
        const ZRDCompanyPtr company = fullCompany();
        company->strSymbol = QStringLiteral("SYM");
        company->strExchange = QStringLiteral("NYSE");
        company->strSector = QStringLiteral("Metals");
        QSet<QString> named;
        for (const ExchangeSaveChange &change : ExchangeSaveChanges(*company, format))
            named << change.member;
        const QMetaObject &meta = ZRDCompany::staticMetaObject;
        int notWhole = 0;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const char *name = meta.property(i).name();
            const bool whole = ExchangeCarriage::Of(format, name) == ExchangeCarriage::Kind::Whole;
            notWhole += whole ? 0 : 1;
            EXPECT_EQ(named.contains(QString::fromLatin1(name)), !whole) << name;
        }
        EXPECT_GT(notWhole, 0);
    }
    // The member and its name find the same row.
    EXPECT_EQ(ExchangeCarriage::Of(enumDataFile::idKDF, &ZRDCompany::sngLatestQEPS), ExchangeCarriage::Kind::None);
    EXPECT_FALSE(ExchangeCarriage::Carries(enumDataFile::idKDF, &ZRDCompany::strVLTimeliness));
    EXPECT_TRUE(ExchangeCarriage::Carries(enumDataFile::idZRD, &ZRDCompany::sngLatestQEPS));
    EXPECT_TRUE(ExchangeCarriage::Carries(enumDataFile::idKDF, &ZRDCompany::sngCSO));
}

namespace {

// Each member of a judgement record, by record: the table's kind, whether
// a read gives back what was written, and whether it is a text.
template <class Rec>
void checkRecord(enumDataFile format, const char *name, const std::shared_ptr<Rec> &written,
                 const std::shared_ptr<Rec> &back, const QSet<QString> &named)
{
    SCOPED_TRACE(name);
    ASSERT_TRUE(written);
    const Rec empty;
    const Rec &read = back ? *back : empty;
    const QMetaObject &meta = Rec::staticMetaObject;
    bool otherNotKept = false;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const char *member = property.name();
        if (QByteArray(member).startsWith("lng"))
            continue; // the record's key in the library
        const ExchangeCarriage::Kind kind = ExchangeCarriage::OfRecord(format, name, member);
        const bool same = property.readOnGadget(written.get()) == property.readOnGadget(&read);
        // Worked out by the read from other fields: no promise either way.
        if (kind == ExchangeCarriage::Kind::Derived)
            continue;
        EXPECT_EQ(same, kind == ExchangeCarriage::Kind::Whole) << member;
        const bool text = property.metaType() == QMetaType::fromType<QString>();
        if (text)
            EXPECT_EQ(named.contains(QString::fromLatin1(name) + u'.' + QString::fromLatin1(member)), !same) << member;
        else
            otherNotKept = otherNotKept || !same;
    }
    EXPECT_EQ(named.contains(QString::fromLatin1(name)), otherNotKept);
}

} // namespace

// The table of what each format carries of the judgements is what the
// files give back, member by member, and what a save in that format names
// as not kept: a KDF file holds six of the analysis' values and not its
// trend words; the own format holds every record but five figures and
// half the tax-rate strike flags of the preferred procedure.
TEST_F(ExchangeSave, WhatEachFormatCarriesOfTheJudgementsIsWhatItsSaveNames)
{
    for (const enumDataFile format : {enumDataFile::idZRD, enumDataFile::idKDF}) {
        SCOPED_TRACE(format == enumDataFile::idZRD ? "SDF" : "KDF");
        const ZRDCompanyPtr company = fullCompany();
        company->strSymbol = QStringLiteral("SYM");
        company->strExchange = QStringLiteral("NYSE");
        QSet<QString> named;
        for (const ExchangeSaveChange &change : ExchangeSaveChanges(*company, format))
            named << change.member;
        const ZRDCompany back = roundTrip(*company, format);
        checkRecord(format, "vntJVNL", company->vntJVNL, back.vntJVNL, named);
        checkRecord(format, "vntJGraph", company->vntJGraph, back.vntJGraph, named);
        checkRecord(format, "vntJAnalysis", company->vntJAnalysis, back.vntJAnalysis, named);
        checkRecord(format, "vntJPrefProc", company->vntJPrefProc, back.vntJPrefProc, named);
        checkRecord(format, "vntJKDR", company->vntJKDR, back.vntJKDR, named);
        checkRecord(format, "vntJAssessment", company->vntJAssessment, back.vntJAssessment, named);
        checkRecord(format, "vntOption", company->vntOption, back.vntOption, named);
        checkRecord(format, "vntJFYN", company->vntJFYN, back.vntJFYN, named);
        for (qsizetype k = 0; k < company->vntJDOLM.size(); ++k)
            checkRecord(format, "vntJDOLM", company->vntJDOLM[k], back.vntJDOLM.value(k), named);
    }
    EXPECT_EQ(ExchangeCarriage::OfRecord(enumDataFile::idKDF, "vntJAnalysis", "strTrendROE"),
              ExchangeCarriage::Kind::None);
    EXPECT_EQ(ExchangeCarriage::OfRecord(enumDataFile::idZRD, "vntJAnalysis", "strTrendROE"),
              ExchangeCarriage::Kind::Whole);
    EXPECT_EQ(ExchangeCarriage::OfRecord(enumDataFile::idKDF, "vntJAnalysis", "sngProjAvgPEHigh"),
              ExchangeCarriage::Kind::Whole);
    const ExchangeCarriage::Span flags =
        ExchangeCarriage::CarriedRecordElements(enumDataFile::idZRD, "vntJPrefProc", "vntStrikeTaxRate");
    EXPECT_TRUE(flags.contains(4));
    EXPECT_FALSE(flags.contains(5));
}
