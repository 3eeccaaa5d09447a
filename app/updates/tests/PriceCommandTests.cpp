// The Update prices command on a context without a main window: a price
// file of one line handed over changes the open company only, and marks it
// changed so that closing it asks to save.

#include "Localizer.h"
#include "PricePrompts.h"
#include "PriceTestSupport.h"
#include "PriceUpdateCommand.h"
#include "NextModal.h"
#include "frmPriceUpdate.h"
#include "ZRDCompany.h"
#include "ProgramContext.h"

#include <QFile>
#include <QRadioButton>

namespace {

// Records each text instead of showing a box and returns at once, so a test can compare what the
// user would have been told and never waits for a click.
class SilentPrompts : public PricePrompts
{
public:
    qint32 message(QWidget *, const QString &text, qint32) override
    {
        messages << text;
        return 7;
    }
    QStringList messages;
};

class PriceCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running. The application comes first
        // because Qt widgets cannot be created without one.
        ASSERT_NE(guiTestApp(), nullptr);
        ASSERT_TRUE(dir.isValid());
        ProgramContext::Options options;
        // The settings file and both folders point into the test's temporary folder, so each test
        // starts with its own.
        ZRDRegistryLocation where;
        where.settingsFile = dir.filePath("settings.ini");
        where.dataFolder = dir.path();
        where.programFolder = dir.path();
        options.registryLocation = where;
        ctx = std::make_unique<ProgramContext>(options);
        ctx->objLocalizer = std::make_shared<Localizer>();
        ctx->objLoader = std::make_shared<zrdLoader>();
        // The folder is new, so this creates the database file, and the Company table starts
        // without rows. The first test relies on that.
        ASSERT_TRUE(ctx->objLoader->Access_blnOpenDatabase(dir.filePath("Tessel.db"), ZRDDB::OpenMode::CreateIfMissing));
    }
    // Declared before ctx and so destroyed after it: the context gives up its loader before the
    // folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<ProgramContext> ctx;
    SilentPrompts prompts;
};

TEST_F(PriceCommandTest, EmptyDatabaseSaysSo)
{
    PriceUpdateCommand::UpdateFromPriceFile(*ctx, nullptr, QString(), &prompts);
    EXPECT_EQ(prompts.messages, QStringList{"There are no companies in the database."});
}

TEST_F(PriceCommandTest, SingleLineFileMarksTheOpenCompanyChanged)
{
    ASSERT_TRUE(ctx->objLoader->database().blnExecute(
        "INSERT INTO Company (strName, strSymbol, sngCurPrice, datDataUpdated) VALUES ('Acme', 'ABC', 80, ?)",
        {ZRDDB::dateValue(QDateTime(QDate(2003, 6, 1), QTime(0, 0)))}));
    auto company = std::make_shared<ZRDCompany>();
    // Read straight after the insert, the id ties the object in memory to the row just stored.
    company->lngCompanyID = qint32(ctx->objLoader->database().lastInsertId());
    company->strSymbol = "ABC";
    company->sngCurPrice = 80;
    company->datDataUpdated = QDateTime(QDate(2003, 6, 1), QTime(0, 0));
    // The context and the test share one object, so the checks below see what the command changes
    // in it.
    ctx->objCurrentCompany = company;

    const QString path = dir.filePath("one.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ABC,84.50,6/30/2003\r\n");
    // Closing writes out the buffered line before the command opens the same path.
    file.close();

    PriceUpdateCommand::UpdateFromPriceFile(*ctx, nullptr, path, &prompts);
    EXPECT_TRUE(prompts.messages.isEmpty());
    // The line's 30 June is newer than the company's 1 June, so 84.50 replaces 80.
    EXPECT_FLOAT_EQ(company->sngCurPrice, 84.5f);
    EXPECT_TRUE(ctx->blnCompanyDirty);
}

// A price file of one line handed over (opened from the desktop) with no
// company open: the price update window opens on the local source with the
// line's company ticked, ready for Start Update.
TEST_F(PriceCommandTest, SingleLineFileWithNoCompanyOpenOpensTheWindow)
{
    ASSERT_TRUE(ctx->objLoader->database().blnExecute(
        "INSERT INTO Company (strName, strSymbol, sngCurPrice, datDataUpdated) VALUES ('Acme', 'ABC', 80, ?)",
        {ZRDDB::dateValue(QDateTime(QDate(2003, 6, 1), QTime(0, 0)))}));
    const QString path = dir.filePath("one.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ABC,84.50,6/30/2003\r\n");
    file.close();

    bool shown = false;
    // Set before the command runs, because the modal window holds up the call until something
    // closes it.
    onNextModal([&shown](QWidget *modal) {
        auto *window = qobject_cast<frmPriceUpdate *>(modal);
        // A failed assertion leaves only this handler, with shown still false, so the check after
        // the command fails as well.
        ASSERT_TRUE(window) << modal->metaObject()->className();
        shown = true;
        EXPECT_EQ(window->GetTotalRowsSelected(), 1);
        EXPECT_EQ(window->gridModel().text(0, PriceGrid::colPrice), "84.500");
        EXPECT_TRUE(window->localOption()->isChecked());
        // Closes the window without starting an update, which lets the command return.
        window->reject();
    });
    PriceUpdateCommand::UpdateFromPriceFile(*ctx, nullptr, path, &prompts);
    EXPECT_TRUE(shown) << "the price file was dropped without a window or a word";
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join("|").toStdString();
}

} // namespace
