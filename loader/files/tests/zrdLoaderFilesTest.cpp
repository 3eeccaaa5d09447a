/*
 * Sends company records through real files in a temporary folder, in one layout of 372 lines and
 * one of 738, and checks what comes back. Reading a file also adds its names to lookup lists in a
 * database, so the fixture opens a new one before each of its tests. The usual path is to fill a
 * company, write it with ZRD_Update or KDF_Update, read it with the matching Get and compare.
 * Damaged files must be refused with a cause, leaving company and lists unchanged. Text that
 * doesn't come from a file goes through Stream_Get or, as a downloaded reply,
 * DownloadedDataFileRefusal.
 */
#include "ExchangeTestSupport.h"
#include "LineFile.h"
#include "TestFiles.h"
#include "ZRDClock.h"
#include "mdlKDF.h"
#include "mdlZRD.h"
#include "zrdLoader.h"
#include "ExchangeFileCheck.h"

#include <QTemporaryDir>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using namespace testsupport;

class ExchangeFiles : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test works on a loader without
    // an open database.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(loader.Access_blnOpenDatabase(dir.filePath("test.db"), ZRDDB::OpenMode::CreateIfMissing));
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    // Returns the full path so that a call can stand inside a table of cases. The check is an
    // EXPECT because GoogleTest allows ASSERT only in functions that return void.
    QString writeLines(const QString &name, const QStringList &lines) const
    {
        EXPECT_TRUE(LineFile::write(path(name), lines));
        return path(name);
    }

    // Writes the bytes as given, past the line encoding, to produce files that LineFile::write
    // wouldn't, such as one with zero bytes or no content.
    QString writeBytes(const QString &name, const QByteArray &bytes) const
    {
        EXPECT_TRUE(writeTestFile(path(name), bytes));
        return path(name);
    }

    QByteArray readBytes(const QString &name) const { return readTestFile(path(name)); }

    ZRDFixedClock clock{QDate(2005, 3, 15)};
    // Declared before the loader on purpose: members are destroyed in reverse order, so the loader
    // goes first and the folder with its database file is removed after it.
    QTemporaryDir dir;
    zrdLoader loader;
};

TEST_F(ExchangeFiles, OwnFormatRoundTripThroughDisk)
{
    const ZRDCompanyPtr original = fullCompany();
    // These two give the dilution expected after reading: (110 - 100) / 100 = 0.1, a fraction and
    // not 10 percent.
    original->sngACS = 110;
    original->sngCSO = 100;
    original->strSector = QStringLiteral("Metals");
    original->strExchange = QStringLiteral("NYSE");
    original->strDataSource = QStringLiteral("Own research");
    ASSERT_TRUE(loader.ZRD_Update(*original, path("study.sdf")));

    const QByteArray bytes = readBytes("study.sdf");
    // One CR LF for each line, the last one included. The equal count of LF alone in the next
    // check shows that no line ends with a bare LF.
    EXPECT_EQ(bytes.count("\r\n"), 372);
    EXPECT_EQ(bytes.count('\n'), 372);
    EXPECT_TRUE(bytes.startsWith("1.01\r\n"));
    EXPECT_TRUE(bytes.contains("First line \xe9\xfeSecond line \x80\r\n")) << "notes in Windows-1252";

    ZRDCompany read;
    ASSERT_TRUE(loader.ZRD_Get(path("study.sdf"), read));
    EXPECT_EQ(read.strNotes, original->strNotes);
    EXPECT_EQ(read.strName, original->strName);
    EXPECT_EQ(read.vntMPrice, original->vntMPrice);
    EXPECT_NEAR(read.sngPotDilution, 0.1f, 1e-6) << "a fraction, as the database keeps it";
    EXPECT_EQ(read.lngCompanyID, 0);
    // The names the file brought in are in the lookup lists now.
    EXPECT_TRUE(loader.vntSector().contains("Metals"));
    EXPECT_TRUE(loader.vntExchange().contains("NYSE"));
    EXPECT_TRUE(loader.vntDataSource().contains("Own research"));
}

// Prices at the edge of the single-precision range, of either sign, and a
// price of twenty digits come back from both exchange formats as they were
// written: nothing overflows into infinity and nothing is lost.
TEST_F(ExchangeFiles, FiguresAtTheEdgeOfTheRangeSurviveBothFormats)
{
    // About 3.4028235E+38. With seven digits it becomes 3.402823E+38, slightly below the limit; a
    // text rounded upwards would overflow on reading.
    const float edge = std::numeric_limits<float>::max();
    const ZRDCompanyPtr original = fullCompany();
    original->sngCurPrice = 3e38f;
    original->sngHighPrice52W = edge;
    original->sngLowPrice52W = -3e38f;
    // Too large for a signed 64-bit integer, so a formatter that went through one would spoil it.
    // The arrays hold doubles, which is why the other values are first rounded to a single and
    // then widened.
    original->vntYHigh[0] = 12345678901234567890.0;
    original->vntYHigh[1] = -double(edge);
    original->vntYLow[0] = double(float(3e38));
    original->vntMPrice[0] = double(float(-3e38));
    for (const char *name : {"edge.sdf", "edge.kdf"}) {
        const bool own = QString::fromLatin1(name).endsWith(QStringLiteral(".sdf"));
        ASSERT_TRUE(own ? loader.ZRD_Update(*original, path(name)) : loader.KDF_Update(*original, path(name))) << name;
        ZRDCompany read;
        ASSERT_TRUE(own ? loader.ZRD_Get(path(name), read) : loader.KDF_Get(path(name), read)) << name;
        // The files carry a single's seven significant digits.
        EXPECT_FLOAT_EQ(read.sngCurPrice, 3e38f) << name;
        // EXPECT_FLOAT_EQ allows four units in the last place. The seven digits written for this
        // value lie about two units below it, so the check passes where exact equality would fail.
        EXPECT_FLOAT_EQ(read.sngHighPrice52W, edge) << name;
        EXPECT_FLOAT_EQ(read.sngLowPrice52W, -3e38f) << name;
        EXPECT_FLOAT_EQ(float(read.vntYHigh[0]), float(12345678901234567890.0)) << name;
        EXPECT_FLOAT_EQ(float(read.vntYHigh[1]), -edge) << name;
        EXPECT_FLOAT_EQ(float(read.vntYLow[0]), 3e38f) << name;
        if (own) {
            EXPECT_FLOAT_EQ(float(read.vntMPrice[0]), -3e38f) << "only the own format keeps monthly prices";
        }
    }
    // A figure beyond the range in a written file reads as no figure.
    QStringList lines;
    LineFile::read(path("edge.sdf"), lines);
    // Looks for a whole line equal to the text, which the current price, standing alone on its
    // line, provides. The values of an array share one line and can't match. Without the check
    // below, an index of -1 would be used on the list.
    const qsizetype at = lines.indexOf(QStringLiteral("3E+38"));
    ASSERT_GE(at, 0);
    // Larger than the largest single, about 3.4E+38, so a plain conversion would give infinity.
    lines[at] = QStringLiteral("1E+39");
    writeLines("beyond.sdf", lines);
    ZRDCompany read;
    ASSERT_TRUE(loader.ZRD_Get(path("beyond.sdf"), read));
    EXPECT_TRUE(std::isfinite(read.sngCurPrice));
}

namespace {

// Every text of the record given a text broken by each kind of line break.
template <class Rec>
void breakEveryText(Rec &record)
{
    // Goes through Qt's property data instead of a list of names, so a text property added to a
    // record later is tested without a change here. Starting at propertyOffset skips inherited
    // properties.
    const QMetaObject &meta = Rec::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        // The text holds CR, LF, CR LF, vertical tab, form feed and the three Unicode breaks, and
        // ends with the property index so that texts differ. The literal is split after \x0b and
        // \x0c because the letters e and f are hex digits and would otherwise become part of the
        // escape.
        if (property.metaType() == QMetaType::fromType<QString>())
            property.writeOnGadget(&record, QStringLiteral("a\rb\nc\r\nd\x0b" "e\x0c" "f\u0085g\u2028h\u2029i%1").arg(i));
    }
}

} // namespace

// Whatever line breaks reach a one-line text, both formats write it on its
// own line: the file has as many lines as a file of plain texts, and every
// text reads back on one line.
TEST_F(ExchangeFiles, LineBreaksInTextsNeverMoveALine)
{
    for (const char *name : {"breaks.sdf", "breaks.kdf"}) {
        SCOPED_TRACE(name);
        const bool own = QString::fromLatin1(name).endsWith(QStringLiteral(".sdf"));
        auto write = [&](ZRDCompany &company, const QString &file) {
            return own ? loader.ZRD_Update(company, path(file)) : loader.KDF_Update(company, path(file));
        };
        // The same company with ordinary texts serves as the reference. Comparing line counts with
        // its file works for both layouts without naming their lengths.
        const ZRDCompanyPtr plain = fullCompany();
        ASSERT_TRUE(write(*plain, QStringLiteral("plain") + QString::fromLatin1(name)));
        const ZRDCompanyPtr broken = fullCompany();
        // A call reaches the texts of one record and doesn't descend into nested ones, so each
        // record with texts has to be passed on its own.
        breakEveryText(*broken);
        breakEveryText(*broken->vntJVNL);
        breakEveryText(*broken->vntJAnalysis);
        breakEveryText(*broken->vntJKDR);
        breakEveryText(*broken->vntJAssessment);
        breakEveryText(*broken->vntOption);
        // Notes may span several lines and have their own folding, so they are put back and the
        // test stays with the one-line texts.
        broken->strNotes = plain->strNotes;
        ASSERT_TRUE(write(*broken, QString::fromLatin1(name)));

        const QByteArray bytes = readBytes(QString::fromLatin1(name));
        const QByteArray plainBytes = readBytes(QStringLiteral("plain") + QString::fromLatin1(name));
        // Together the three counts show that no line was added and that no CR or LF stands alone,
        // which another program could take for a line end.
        EXPECT_EQ(bytes.count("\r\n"), plainBytes.count("\r\n"));
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
        EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));

        ZRDCompany read;
        ASSERT_TRUE(own ? loader.ZRD_Get(path(QString::fromLatin1(name)), read)
                        : loader.KDF_Get(path(QString::fromLatin1(name)), read));
        for (const QString &text : {read.strName, read.strSymbol, read.strCity}) {
            EXPECT_FALSE(text.contains(u'\r') || text.contains(u'\n')) << text.toStdString();
        }
        // CR, LF and CR LF each turn into a single space, so the first three breaks give exactly
        // "a b c d".
        EXPECT_TRUE(read.strName.startsWith(QStringLiteral("a b c d"))) << read.strName.toStdString();
    }
}

TEST_F(ExchangeFiles, KdfRoundTripCarriesIndustryNameAndCode)
{
    ZRDCompany company;
    company.strIndustry = QStringLiteral("Unknown industry");
    company.strExchange = QStringLiteral("TSX");
    company.strSector = QStringLiteral("12");
    // With zero in sngCSO there is no ratio to form. Reading has to give a dilution of 0, neither
    // a division by zero nor the 7 set below.
    company.sngACS = 50;
    company.sngCSO = 0;
    company.sngPotDilution = 7;
    ASSERT_TRUE(loader.KDF_Update(company, path("study.kdf")));
    // Writing receives the caller's own object, and whatever it looks up for the industry must not
    // alter the name held there.
    EXPECT_EQ(company.strIndustry, "Unknown industry");

    QStringList lines;
    ASSERT_EQ(LineFile::read(path("study.kdf"), lines), ExchangeStatus::Ok);
    ASSERT_EQ(lines.size(), 738);
    EXPECT_EQ(lines[mdlKDF::LineIndustryName], "Unknown industry");
    EXPECT_EQ(lines[278], "0");

    // Writing leaves the lists alone; it is the read that adds names. Checking before the read
    // proves that the later entry comes from there.
    EXPECT_FALSE(loader.vntExchange().contains("TSX"));
    ZRDCompany read;
    ASSERT_TRUE(loader.KDF_Get(path("study.kdf"), read));
    EXPECT_EQ(read.strIndustry, "Unknown industry");
    EXPECT_TRUE(loader.vntIndustry().contains("Unknown industry"));
    EXPECT_EQ(read.strSector, "") << "a numeric sector is no name";
    // The numeric sector is dropped from the company and must not enter the list either, where it
    // would be offered as a name.
    EXPECT_FALSE(loader.vntSector().contains("12"));
    EXPECT_EQ(read.sngPotDilution, 0.0f);
    EXPECT_EQ(loader.vntExchange().count("TSX"), 1);
    // Reading the same file again adds nothing.
    ASSERT_TRUE(loader.KDF_Get(path("study.kdf"), read));
    EXPECT_EQ(loader.vntExchange().count("TSX"), 1);
}

// A company read from a file of either layout and stored in the library
// keeps an industry the library did not know: the read adds the name to the
// industry list, as it adds a new exchange or data source.
TEST_F(ExchangeFiles, AnIndustryNewToTheLibraryIsKeptWhenTheFileIsStored)
{
    const struct {
        enumDataFile layout;
        const char *file;
        const char *industry;
    } cases[] = {{enumDataFile::idZRD, "study.sdf", "Precision Gears"}, {enumDataFile::idKDF, "study.kdf", "Ball Bearings"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        ZRDCompanyPtr company = fullCompany();
        company->strIndustry = QString::fromLatin1(c.industry);
        company->strExchange = QStringLiteral("NYSE");
        const bool own = c.layout == enumDataFile::idZRD;
        ASSERT_TRUE(own ? loader.ZRD_Update(*company, path(c.file)) : loader.KDF_Update(*company, path(c.file)));
        // Makes sure the later count of 1 is due to the read. A name already known, or added by
        // the write, would make the test prove nothing.
        ASSERT_FALSE(loader.vntIndustry().contains(company->strIndustry));

        ZRDCompany read;
        ASSERT_TRUE(own ? loader.ZRD_Get(path(c.file), read) : loader.KDF_Get(path(c.file), read));
        EXPECT_EQ(read.strIndustry, company->strIndustry);
        EXPECT_EQ(loader.vntIndustry().count(company->strIndustry), 1);
        // The company read has no key yet. Storing it has to put the new key into the same object,
        // because the next call uses that key to fetch the stored copy.
        ASSERT_TRUE(loader.Access_Update(read));
        ZRDCompany stored;
        ASSERT_TRUE(loader.Access_Get(read.lngCompanyID, QString(), QString(), stored));
        EXPECT_EQ(stored.strIndustry, company->strIndustry);

        // Read again: the name is there once.
        ASSERT_TRUE(own ? loader.ZRD_Get(path(c.file), read) : loader.KDF_Get(path(c.file), read));
        EXPECT_EQ(loader.vntIndustry().count(company->strIndustry), 1);
    }
}

// Each refused file also says why, for the message that names it.
TEST_F(ExchangeFiles, BadFilesLeaveTheCompanyAndTheListsAlone)
{
    // The damaged variants are made from this valid array, so each differs from a readable file in
    // one respect and the expected cause is the one that applies.
    QStringList valid = mdlZRD::WriteZRD(*fullCompany());
    QStringList wrongVersion = valid;
    wrongVersion[0] = QStringLiteral("abc");
    QStringList noVersion = valid;
    noVersion[0].clear();
    struct Refused {
        QString file;
        QString cause;
    };
    // The files are created while the table is filled. The one with two bare line breaks is far
    // too short as well, yet the cause names the version: that line is judged before the length.
    // The length 14 given for the binary file includes the literal's closing zero byte.
    const Refused files[] = {
        {writeBytes("empty.sdf", QByteArray()), "The file is empty."},
        {writeBytes("breaks.sdf", "\r\n\r\n"), "The version line (line 1) is empty."},
        {writeLines("truncated.sdf", valid.mid(0, 300)),
         "The file is cut short at line 300: an SDF file has 372 lines."},
        {writeBytes("binary.sdf", QByteArray("1.01\r\nName\x00\x00\x7f", 14)),
         "The file holds binary data, not the text of a company file."},
        {writeBytes("large.sdf", QByteArray(LineFile::MaxBytes + 10, '1')),
         "The file is far larger than a company file."},
        {writeLines("version.sdf", wrongVersion), "Unknown version \"abc\" on line 1."},
        {writeLines("noversion.sdf", noVersion), "The version line (line 1) is empty."},
        {path("missing.sdf"), "The file cannot be read."},
    };
    // Reuses three files the first table created, so it has to come after it. The reader accepts a
    // minimum of 616 lines although the writer produces 738, so a file cut at 500 falls below the
    // limit.
    const Refused kdfFiles[] = {
        {path("empty.sdf"), "The file is empty."},
        {writeLines("truncated.kdf", mdlKDF::WriteKDF(*fullCompany(), "x", "0").mid(0, 500)),
         "The file is cut short at line 500: a KDF file has at least 616 lines."},
        {path("binary.sdf"), "The file holds binary data, not the text of a company file."},
        {path("large.sdf"), "The file is far larger than a company file."},
    };

    ZRDCompany company;
    company.strName = QStringLiteral("untouched");
    company.lngCompanyID = 42;
    // A recalculation from these two would turn the dilution of 3 into 0.1, so the 3 shows whether
    // a refused read still touched derived values.
    company.sngACS = 110;
    company.sngCSO = 100;
    company.sngPotDilution = 3;
    // The copy shares its nested records with the company. Comparing pointers after each call
    // therefore reveals a record that was replaced, which the comparison of members doesn't
    // report.
    const ZRDCompany before = company;
    const int sectors = loader.vntSector().size();
    for (const Refused &r : files) {
        EXPECT_FALSE(loader.ZRD_Get(r.file, company)) << r.file.toStdString();
        EXPECT_EQ(loader.lastFileCause(), r.cause) << r.file.toStdString();
        EXPECT_EQ(differences(company, before), QStringList()) << r.file.toStdString();
        EXPECT_EQ(company.vntJGraph, before.vntJGraph);
    }
    for (const Refused &r : kdfFiles) {
        EXPECT_FALSE(loader.KDF_Get(r.file, company)) << r.file.toStdString();
        EXPECT_EQ(loader.lastFileCause(), r.cause) << r.file.toStdString();
        EXPECT_EQ(differences(company, before), QStringList()) << r.file.toStdString();
        EXPECT_EQ(company.vntOption, before.vntOption);
    }
    EXPECT_EQ(loader.vntSector().size(), sectors);

    // A file read afterwards leaves no cause behind.
    ASSERT_TRUE(loader.ZRD_Get(writeLines("valid.sdf", valid), company));
    EXPECT_EQ(loader.lastFileCause(), QString());
}

TEST_F(ExchangeFiles, StreamGetReadsAWholeFileText)
{
    ZRDCompanyPtr original = fullCompany();
    original->strSymbol = QStringLiteral("ABC");

    const QString kdfText = mdlKDF::WriteKDF(*original, "Steel", "0").join("\r\n") + "\r\n";
    ZRDCompany fromKdf;
    // No layout is given, so the text is taken as KDF; the own format has to be named in the call.
    ASSERT_TRUE(loader.Stream_Get(kdfText, fromKdf));
    EXPECT_EQ(fromKdf.strSymbol, "ABC");
    EXPECT_EQ(fromKdf.strIndustry, "Steel");

    // Lines joined by a lone CR, with no break after the last one, must be split just like the CR
    // LF text above.
    const QString sdfText = mdlZRD::WriteZRD(*original).join("\r");
    ZRDCompany fromSdf;
    ASSERT_TRUE(loader.Stream_Get(sdfText, fromSdf, enumDataFile::idZRD));
    EXPECT_EQ(fromSdf.strSymbol, "ABC");
    EXPECT_EQ(fromSdf.strNotes, original->strNotes);

    ZRDCompany untouched;
    EXPECT_FALSE(loader.Stream_Get(QString(), untouched));
    EXPECT_FALSE(loader.Stream_Get(sdfText, untouched)) << "an own-format text is too short for the KDF layout";
    // Position 5 is the first character after "1.01" and its CR. A zero character there marks the
    // text as binary, although version and length would pass.
    EXPECT_FALSE(loader.Stream_Get(QString(sdfText).replace(5, 1, QChar(0)), untouched, enumDataFile::idZRD));
}

TEST_F(ExchangeFiles, WritingToAnUnwritablePathFails)
{
    ZRDCompany company;
    company.strIndustry = QStringLiteral("Steel");
    // The parent folders don't exist, so the file can't be created. The loader has to report this
    // as false and not create the folders.
    EXPECT_FALSE(loader.ZRD_Update(company, path("no/such/folder/x.sdf")));
    EXPECT_FALSE(loader.KDF_Update(company, path("no/such/folder/x.kdf")));
    EXPECT_EQ(company.strIndustry, "Steel");
}

// A reply the member data service sent as a company's data file is judged
// by what the reader refuses and, since the reader takes any lines as a
// company, by its figure lines; its own text is never quoted.
TEST(DownloadedDataFile, OnlyAReplyWithTheLinesOfADataFilePasses)
{
    const ZRDCompanyPtr company = fullCompany();
    const QByteArray written = LineFile::encode(mdlKDF::WriteKDF(*company, QStringLiteral("Metals"), QStringLiteral("7")));
    EXPECT_EQ(DownloadedDataFileRefusal(written), QString());
    // Bare LF line ends must pass too, so the judgement can't depend on the line ends a server
    // sends.
    QByteArray lf = written;
    lf.replace("\r\n", "\n");
    EXPECT_EQ(DownloadedDataFileRefusal(lf), QString());

    // With 700 lines this is longer than the minimum of 616, so the length check lets it through
    // and the refusal has to come from the figure lines.
    QByteArray garbage;
    for (int i = 0; i < 700; ++i)
        garbage += "garbage line\r\n";
    QByteArray late = written;
    late.replace(late.indexOf("\r\n", late.indexOf("\r\n") + 1) + 2, 0, "n/a");
    QByteArray blankFigures;
    for (int i = 0; i < 738; ++i)
        blankFigures += i == 235 ? "ACME CORP\r\n" : "\r\n";
    const QByteArray half = written.left(written.size() / 2);
    struct Case
    {
        const char *what;
        QByteArray reply;
        QString refusal;
    };
    // The cut falls at half the bytes, so its line number isn't fixed and is counted with
    // FileLines. The binary case gives its length explicitly, because the zero byte would
    // otherwise end the literal.
    const Case cases[] = {
        {"700 lines of text", garbage, QStringLiteral("Line 1 holds text where a KDF data file holds a figure.")},
        {"a word among the figures", late, QStringLiteral("Line 3 holds text where a KDF data file holds a figure.")},
        {"cut short", half,
         QStringLiteral("The file is cut short at line %1: a KDF file has at least 616 lines.")
             .arg(FileLines(QString::fromLatin1(half)).size())},
        {"binary", QByteArray("1\r\n\0", 4) + written, QStringLiteral("The file holds binary data, not the text of a company file.")},
        {"empty", QByteArray(), QStringLiteral("The file is empty.")},
        {"larger than a company file", QByteArray(LineFile::MaxBytes + 1, '1'),
         QStringLiteral("The file is far larger than a company file.")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DownloadedDataFileRefusal(c.reply), c.refusal) << c.what;
    // Figures left empty are figures a company does not have.
    EXPECT_EQ(DownloadedDataFileRefusal(blankFigures), QString());
    // The reader itself still takes any lines, as in a file a user opens.
    ZRDCompany read;
    EXPECT_EQ(mdlKDF::ReadKDF(FileLines(QString::fromLatin1(garbage)), read), ExchangeStatus::Ok);
}
