// Saving the current company to an exchange file: the user sees what the
// file cannot hold and can cancel, the keys the file needs to open again
// are asked for first, and figures kept as fractions show the same in the
// data entry, the database and both files.

#include "DocumentTestSupport.h"

#include "VB.h"
#include "mdlDataEntry.h"
#include "zrdLoader.h"

#include <QFileInfo>

#include <gtest/gtest.h>

TEST(DocumentExchangeFile, SaveListsWhatTheFileCannotHoldAndCanBeCancelled)
{
    DocumentFixture f;
    f.ctx->objCurrentCompany = DocumentFixture::company(QStringLiteral("Acme"), QStringLiteral("ACM"));
    f.ctx->objCurrentCompany->strNotes = QStringLiteral("Watch the margins.\nAnd the debt.");
    f.ctx->objCurrentCompany->strCity = QStringLiteral("Springfield");
    f.ctx->objCurrentCompany->strContactName = QStringLiteral("J\u00f8rgen \u738b");
    const QString kdf = f.path(QStringLiteral("acme.KDF"));
    f.prompts.dialog = saveTo(kdf);

    f.ctx->blnCompanyDirty = true;
    f.prompts.answers = {No};
    EXPECT_FALSE(f.doc->SaveCompany(true));
    const QString question = f.prompts.asked.value(0);
    EXPECT_TRUE(question.startsWith(QStringLiteral("A KDF file cannot hold everything of this company.")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("Notes - not kept in this file type"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("City - not kept in this file type")));
    EXPECT_TRUE(question.contains(QStringLiteral("Contact - characters this file type cannot hold become \"?\"")));
    EXPECT_EQ(f.prompts.types.value(0) & 0xF, DocumentPrompts::YesNo);
    EXPECT_FALSE(QFileInfo::exists(kdf)) << "nothing is written when the user says No";
    EXPECT_TRUE(f.ctx->blnCompanyDirty);

    f.prompts.answers = {Yes};
    EXPECT_TRUE(f.doc->SaveCompany(true));
    EXPECT_TRUE(QFileInfo::exists(kdf));
    EXPECT_FALSE(f.ctx->blnCompanyDirty);

    // The own format holds the notes, their line break and the city; only
    // the contact's Chinese letter is left to tell.
    const QString sdf = f.path(QStringLiteral("acme.SDF"));
    f.prompts.dialog = saveTo(sdf);
    f.prompts.asked.clear();
    f.prompts.answers = {Yes};
    EXPECT_TRUE(f.doc->SaveCompany(true));
    ASSERT_EQ(f.prompts.asked.size(), 1);
    EXPECT_TRUE(f.prompts.asked[0].startsWith(QStringLiteral("An SDF file cannot hold everything of this company.")))
        << f.prompts.asked[0].toStdString();
    EXPECT_FALSE(f.prompts.asked[0].contains(QStringLiteral("Notes")));
    EXPECT_TRUE(f.prompts.asked[0].contains(QStringLiteral("Contact")));
    ZRDCompany back;
    ASSERT_TRUE(f.loader->ZRD_Get(sdf, back));
    EXPECT_EQ(back.strNotes, QStringLiteral("Watch the margins.\r\nAnd the debt."));
    EXPECT_EQ(back.strContactName, QStringLiteral("J\u00f8rgen ?"));
}

TEST(DocumentExchangeFile, SaveAsksForTheKeysTheOpenerNeeds)
{
    DocumentFixture f;
    f.ctx->objCurrentCompany = DocumentFixture::company(QStringLiteral("Acme"), QStringLiteral("ACM"));
    f.ctx->objCurrentCompany->strExchange.clear();
    f.host->ShowView(3, true);
    const QString sdf = f.path(QStringLiteral("acme.SDF"));
    f.prompts.dialog = saveTo(sdf);

    // Cancelled: nothing written, nothing more asked.
    f.ctx->blnCompanyDirty = true;
    EXPECT_FALSE(f.doc->SaveCompany(true));
    EXPECT_EQ(f.prompts.textPrompts.value(0),
              QStringLiteral("A company file opens only with the company's exchange. Please enter it:"));
    EXPECT_TRUE(f.prompts.asked.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(sdf));

    // Left blank: refused with the reason.
    f.prompts.textAnswer = [](const QString &, QString &text) {
        text = QStringLiteral("  ");
        return true;
    };
    EXPECT_FALSE(f.doc->SaveCompany(true));
    EXPECT_TRUE(f.prompts.asked.value(0).contains(QStringLiteral("only with its ticker symbol and exchange")));
    EXPECT_FALSE(QFileInfo::exists(sdf));

    // Answered: the file is written and opens again with it.
    f.prompts.textAnswer = [](const QString &, QString &text) {
        text = QStringLiteral(" TSX ");
        return true;
    };
    EXPECT_TRUE(f.doc->SaveCompany(true));
    EXPECT_EQ(f.ctx->objCurrentCompany->strExchange, QStringLiteral("TSX"));
    f.host->SyncView(3, false);
    EXPECT_EQ(f.ctx->objCurrentCompany->strExchange, QStringLiteral("TSX")) << "the view holds it too";
    EXPECT_TRUE(f.doc->OpenCurrentCompany(false, sdf, false, 0));
    EXPECT_EQ(f.ctx->objCurrentCompany->strExchange, QStringLiteral("TSX"));
}

// The exchange typed for a file goes into the company's row as well, and
// only it: other unsaved changes stay the user's to save. A row that is
// gone meanwhile cannot take it, and the company stays marked as changed.
TEST(DocumentExchangeFile, AnExchangeTypedForAFileReachesTheLibraryOrKeepsTheMark)
{
    DocumentFixture f;
    auto lacking = DocumentFixture::company(QStringLiteral("Acme"), QStringLiteral("ACM"));
    lacking->strExchange.clear();
    ASSERT_TRUE(f.loader->Access_Update(*lacking));
    const qint32 id = lacking->lngCompanyID;
    f.prompts.textAnswer = [](const QString &, QString &text) {
        text = QStringLiteral("TSX");
        return true;
    };
    f.prompts.answers = {Yes, Yes, Yes, Yes};

    f.openStored(id);
    f.ctx->objCurrentCompany->strCity = QStringLiteral("Springfield"); // typed in the data entry, not saved
    f.ctx->blnCompanyDirty = true;
    f.prompts.dialog = saveTo(f.path(QStringLiteral("acme.SDF")));
    ASSERT_TRUE(f.doc->SaveCompany(true));
    EXPECT_FALSE(f.ctx->blnCompanyDirty);
    ZRDCompany stored;
    ASSERT_TRUE(f.loader->Access_Get(id, QString(), QString(), stored));
    EXPECT_EQ(stored.strExchange, QStringLiteral("TSX"));
    EXPECT_EQ(stored.strCity, QString());

    // Typed for a row deleted meanwhile: the file is written, the mark stays.
    stored.strExchange.clear();
    ASSERT_TRUE(f.loader->Access_Update(stored));
    f.openStored(id);
    ASSERT_TRUE(f.loader->Access_Delete(id));
    f.prompts.dialog = saveTo(f.path(QStringLiteral("acme2.SDF")));
    ASSERT_TRUE(f.doc->SaveCompany(true));
    EXPECT_TRUE(QFileInfo::exists(f.path(QStringLiteral("acme2.SDF"))));
    EXPECT_TRUE(f.ctx->blnCompanyDirty);
}

// An exchange the library does not know yet, typed for a file of a company
// the library does not hold: it joins the library's exchanges as one typed
// in the data entry does, so that saving the company to the library later
// keeps it.
TEST(DocumentExchangeFile, AnExchangeTypedForAFileJoinsTheLibrarysExchanges)
{
    DocumentFixture f;
    f.ctx->objCurrentCompany = DocumentFixture::company(QStringLiteral("Acme"), QStringLiteral("ACM"));
    f.ctx->objCurrentCompany->strExchange.clear();
    ASSERT_FALSE(f.loader->vntExchange().contains(QStringLiteral("Moon Exchange")));
    f.prompts.textAnswer = [](const QString &, QString &text) {
        text = QStringLiteral("Moon Exchange");
        return true;
    };
    f.prompts.answers = {Yes, Yes};
    f.prompts.dialog = saveTo(f.path(QStringLiteral("acme.SDF")));
    ASSERT_TRUE(f.doc->SaveCompany(true));
    EXPECT_TRUE(f.loader->vntExchange().contains(QStringLiteral("Moon Exchange")));

    // Save As, to the library.
    f.prompts.dialog = [](CompanyDialogMode mode, ZRDCompany *, QStringList &, QStringList &) {
        return mode == CompanyDialogMode::Save;
    };
    ASSERT_TRUE(f.doc->SaveCompany(true));
    const qint32 id = f.ctx->objCurrentCompany->lngCompanyID;
    ASSERT_GT(id, 0);
    ZRDCompany stored;
    ASSERT_TRUE(f.loader->Access_Get(id, QString(), QString(), stored));
    EXPECT_EQ(stored.strExchange, QStringLiteral("Moon Exchange"));
}

TEST(DocumentExchangeFile, MailedFilesAreCheckedTheSameWay)
{
    DocumentFixture f;
    f.ctx->objCurrentCompany = DocumentFixture::company(QStringLiteral("Acme"), QStringLiteral("ACM"));
    f.ctx->objCurrentCompany->strNotes = QStringLiteral("Private note");
    f.prompts.answers = {No};
    f.doc->EmailCompanyDatafile(enumDataFile::idKDF);
    EXPECT_TRUE(f.prompts.asked.value(0).contains(QStringLiteral("Notes - not kept")));
    EXPECT_TRUE(f.prompts.started.isEmpty());
}

// Insider holding and the ACE growth are fractions (0.125 is 12.5 %), and
// so is the potential dilution: typed in the data entry, stored, written to
// an SDF and a KDF file and read back, each shows the same figure.
TEST(DocumentExchangeFile, FractionsShowTheSameFigureInEveryLayer)
{
    DocumentFixture f;
    auto typed = DocumentFixture::company(QStringLiteral("Acme"), QStringLiteral("ACM"));
    typed->sngInsideOwnership = mdlDataEntry::PercentStored(QStringLiteral("12.5"));
    typed->sngEPSACE5YrProjGr = 0.125f;
    typed->sngCSO = 100;
    typed->sngACS = 110;
    mdlDataEntry::FillDerivedValues(typed, nullptr);

    f.loader->Access_AddExchange(typed->strExchange);
    ASSERT_TRUE(f.loader->Access_Update(*typed));
    ZRDCompany stored;
    ASSERT_TRUE(f.loader->Access_Get(typed->lngCompanyID, QString(), QString(), stored));
    const QString sdf = f.path(QStringLiteral("units.SDF"));
    ASSERT_TRUE(f.loader->ZRD_Update(stored, sdf));
    ZRDCompany fromSdf;
    ASSERT_TRUE(f.loader->ZRD_Get(sdf, fromSdf));
    const QString kdf = f.path(QStringLiteral("units.KDF"));
    ASSERT_TRUE(f.loader->KDF_Update(fromSdf, kdf));
    ZRDCompany fromKdf;
    ASSERT_TRUE(f.loader->KDF_Get(kdf, fromKdf));

    const struct
    {
        const char *layer;
        const ZRDCompany *company;
    } layers[] = {{"data entry", typed.get()}, {"database", &stored}, {"SDF", &fromSdf}, {"KDF", &fromKdf}};
    for (const auto &layer : layers) {
        SCOPED_TRACE(layer.layer);
        const ZRDCompany &c = *layer.company;
        EXPECT_EQ(vb::format(mdlDataEntry::PercentShown(c.sngInsideOwnership), QStringLiteral("#0.00")), "12.50");
        EXPECT_FLOAT_EQ(c.sngEPSACE5YrProjGr, 0.125f);
        EXPECT_NEAR(c.sngPotDilution, 0.1f, 1e-6);
    }
    EXPECT_TRUE(mdlDocument::BuildEstimatesNote(&fromKdf, nullptr).contains(QStringLiteral("12.50")));
}
