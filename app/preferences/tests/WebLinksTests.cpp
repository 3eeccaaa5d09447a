// The web links: URL tags replaced in one pass and percent-encoded, the
// symbol list, the addresses that may be opened, the company's links and
// menu, and the links a new database is given.

#include "PreferencesCommands.h"
#include "PreferencesTestSupport.h"
#include "QtPrinters.h"
#include "mdlWeb.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Pairs each tag with the name of a company field. The field names come as "name" and as "SYMBOL",
// and both spellings have to resolve; the last pair names a field that does not exist.
mdlWeb tagTable()
{
    mdlWeb web;
    web.setTags({{QStringLiteral("<NAME>"), QStringLiteral("name")},
                 {QStringLiteral("<SYMBOL>"), QStringLiteral("SYMBOL")},
                 {QStringLiteral("<EXCHANGE>"), QStringLiteral("EXCHANGE")},
                 {QStringLiteral("<URL>"), QStringLiteral("URL")},
                 {QStringLiteral("<ODD>"), QStringLiteral("NOSUCHFIELD")}});
    return web;
}

} // namespace

TEST(WebLinks, TagsAreEncodedAndReplacedInOnePass)
{
    // No sandbox is made in this test, so the application is created here.
    guiTestApp();
    ZRDCompany c;
    c.strName = QStringLiteral("  A B  ");
    c.strSymbol = QStringLiteral("AB&C");
    // Only spaces: after trimming nothing is left, which counts as no value.
    c.strExchange = QStringLiteral("   ");
    c.strURLAddress = QStringLiteral("https://www.ab.example/ir?x=1");
    const mdlWeb web = tagTable();
    struct Case
    {
        const char *address;
        const char *expected;
    };
    // Field values are encoded so that they stay inside their parameter: the & of "AB&C" would
    // otherwise begin a new one, so it becomes %26. The company's own address is a whole URL,
    // whose "?" and "=" must survive, so it goes in unchanged.
    const Case cases[] = {
        {"https://q.example/?n=<NAME>", "https://q.example/?n=A%20B"},         // trimmed, blank as %20
        {"https://q.example/?s=<symbol>&t=<SYMBOL>", "https://q.example/?s=AB%26C&t=AB%26C"}, // any case, twice
        {"https://q.example/?e=<EXCHANGE>", "https://q.example/?e=<EXCHANGE>"}, // blank value: tag stays
        {"https://q.example/?o=<ODD>", "https://q.example/?o=<ODD>"},           // no such field
        {"<URL>", "https://www.ab.example/ir?x=1"},                              // the address itself, as is
        {"", ""},
    };
    for (const Case &k : cases)
        EXPECT_EQ(web.ExpandURLTags(nullptr, &c, QString::fromLatin1(k.address)), QString::fromLatin1(k.expected))
            << k.address;
    // A value holding a later tag is not expanded again.
    c.strName = QStringLiteral("<SYMBOL>");
    // The name goes in as the text %3CSYMBOL%3E, while the literal tag beside it becomes AB%26C.
    EXPECT_EQ(web.ExpandURLTags(nullptr, &c, QStringLiteral("<NAME>|<SYMBOL>")), "%3CSYMBOL%3E|AB%26C");
    // Without a company the table's tags stay.
    EXPECT_EQ(web.ExpandURLTags(nullptr, nullptr, QStringLiteral("x=<NAME>")), "x=<NAME>");
}

TEST(WebLinks, SymbolListOfEveryStoredCompany)
{
    PreferencesSandbox box;
    mdlWeb web = tagTable();
    // This tag is not in tagTable(); its value comes from the companies in the loader's database,
    // so no company is passed.
    const QString address = QStringLiteral("https://q.example/?s=<SymbolList>");
    EXPECT_EQ(web.ExpandURLTags(&box.loader(), nullptr, address), address); // none stored: stays
    box.addCompany(QStringLiteral("Gamma"), QStringLiteral("CCC"));
    box.addCompany(QStringLiteral("Alpha"), QStringLiteral("AAA"));
    box.addCompany(QStringLiteral("Beta"), QStringLiteral("B B"));
    box.addCompany(QStringLiteral("Alpha Two"), QStringLiteral("AAA"));
    // Stored as CCC, AAA, "B B", AAA and expected sorted, with AAA once. Each symbol is encoded by
    // itself and the commas between them stay plain.
    EXPECT_EQ(web.ExpandURLTags(&box.loader(), nullptr, address), "https://q.example/?s=AAA,B%20B,CCC");
}

TEST(WebLinks, OnlyWebPagesAreOpened)
{
    guiTestApp();
    struct Case
    {
        const char *address;
        const char *opened; // nullptr: refused
    };
    const Case cases[] = {
        {"https://www.example.com/a?b=c", "https://www.example.com/a?b=c"},
        {"http://example.com", "http://example.com"},
        {"www.example.com/x", "http://www.example.com/x"},
        {"HTTPS://Example.com", "https://example.com"},
        {"https://q.example/?s=<SYMBOLLIST>", "https://q.example/?s=%3CSYMBOLLIST%3E"},
        {"file:///etc/passwd", nullptr},
        {"/usr/bin/xterm", nullptr},
        {"mailto:someone@example.com", nullptr},
        {"javascript:alert(1)", nullptr},
        {"ftp://example.com/f", nullptr},
        {"http://", nullptr},
        {"   ", nullptr},
    };
    for (const Case &c : cases) {
        QStringList opened, warned;
        // The opener and the warning are passed in as functions, so neither a browser nor a
        // message box appears.
        const bool ok = mdlWeb::OpenWebAddress(
            nullptr, QString::fromLatin1(c.address), [&](QWidget *, const QString &a) { opened << a; },
            [&](QWidget *, const QString &t) { warned << t; });
        EXPECT_EQ(ok, c.opened != nullptr) << c.address;
        if (c.opened) {
            EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.opened)}) << c.address;
        } else {
            EXPECT_TRUE(opened.isEmpty()) << c.address;
            // ASSERT, because the next checks index the first warning.
            ASSERT_EQ(warned.size(), 1) << c.address;
            // The warning quotes the address as given: for the blank case the three spaces must be
            // found in it, so they are not trimmed away.
            EXPECT_TRUE(warned[0].contains(QString::fromLatin1(c.address))) << c.address;
            EXPECT_TRUE(warned[0].startsWith(QStringLiteral("No association exists for the address\r\r'")))
                << warned[0].toStdString();
        }
    }
}

TEST(WebLinks, NewDatabaseGetsItsLinksOnce)
{
    PreferencesSandbox box;
    EXPECT_TRUE(mdlWeb::SeedWebLinks(box.loader()));
    EXPECT_FALSE(mdlWeb::SeedWebLinks(box.loader()));
    mdlWeb web;
    // Takes the tags from the database instead of tagTable(), so the seeded addresses are expanded
    // with the stored tags.
    web.LoadURLTags(box.loader());
    EXPECT_EQ(web.tags().size(), 5);
    ZRDCompany c;
    c.strSymbol = QStringLiteral("EXW");
    c.strExchange = QStringLiteral("NYSE");
    // With an empty address of its own the company adds no link, so the list holds stored entries
    // only.
    const auto links = mdlWeb::LoadCompanyWebLinks(box.loader(), box.ctx->objLocalizer.get(), "Example", "");
    ASSERT_TRUE(links);
    ASSERT_FALSE(links->isEmpty());
    // Every seeded address is a web page of a reserved example name.
    for (const mdlWeb::Link &link : *links) {
        const QString expanded = web.ExpandURLTags(&box.loader(), &c, link.address);
        const auto url = mdlWeb::WebAddress(expanded);
        // Must hold before the host is read, as there is no URL to look at when the address is
        // refused.
        ASSERT_TRUE(url) << expanded.toStdString();
        EXPECT_TRUE(url->host().endsWith(QLatin1String(".example"))) << expanded.toStdString();
    }
}

TEST(WebLinks, CompanyLinksStartWithItsOwnSite)
{
    PreferencesSandbox box;
    const Localizer *strings = box.ctx->objLocalizer.get();
    // With neither stored links nor an own address the result is unset, not an empty list.
    EXPECT_FALSE(mdlWeb::LoadCompanyWebLinks(box.loader(), strings, "Acme", ""));
    auto only = mdlWeb::LoadCompanyWebLinks(box.loader(), strings, "Acme", "www.acme.example");
    ASSERT_TRUE(only);
    ASSERT_EQ(only->size(), 1);
    EXPECT_EQ((*only)[0].caption, "Acme - Company Web Site");
    for (const char *name : {"zeta", "Alpha", "beta"})
        box.loader().Access_InsertRow(ZRDListTable::WebEntry, {"WebGroupID", "Name", "URL"},
                                      {1, name, QStringLiteral("https://%1.example/").arg(name)});
    // An entry of group 2, which must not turn up among the company's links; the three above are
    // in group 1.
    box.loader().Access_InsertRow(ZRDListTable::WebEntry, {"WebGroupID", "Name", "URL"}, {2, "Other", "x"});
    const auto links = mdlWeb::LoadCompanyWebLinks(box.loader(), strings, "Acme", "www.acme.example");
    ASSERT_TRUE(links);
    QStringList captions;
    for (const mdlWeb::Link &l : *links)
        captions << l.caption;
    EXPECT_EQ(captions, QStringList({"Acme - Company Web Site", "Alpha", "beta", "zeta"}));
}

TEST(WebLinks, CompanyWebMenuOffersExpandedLinksAndOpensTheChoice)
{
    PreferencesSandbox box;
    box.ctx->objCurrentCompany = std::make_shared<ZRDCompany>();
    box.ctx->objCurrentCompany->strName = QStringLiteral("Smith & Sons");
    box.ctx->objCurrentCompany->strSymbol = QStringLiteral("SMS");
    box.ctx->objCurrentCompany->strURLAddress = QStringLiteral("www.smith.example");
    PreferencesCommands::plug(*box.ctx, box.host);
    PreferencesCommands *group = PreferencesCommands::of(box.host);
    ASSERT_NE(group, nullptr);
    QStringList shown, opened;
    // Takes the place of the popup menu and returns the index of the chosen entry, or -1 from
    // indexOf when the address is not offered. It looks for s=SMS, so the addresses must arrive
    // already expanded.
    group->setMenuChooser([&](const QStringList &captions, const QStringList &addresses) {
        shown = captions;
        return int(addresses.indexOf(QStringLiteral("https://quotes.example/quote?s=SMS")));
    });
    group->setOpener([&](QWidget *, const QString &address) { opened << address; });
    // The key is in lower case as the host stores it; a missing key would give an empty function,
    // and calling that throws.
    box.host.barKeys.value("internetlinks")();
    ASSERT_FALSE(shown.isEmpty());
    // Qt menus read a single & as the mark of a shortcut letter, so the caption doubles it to show
    // one.
    EXPECT_EQ(shown[0], "Smith && Sons - Company Web Site");
    EXPECT_EQ(opened, QStringList{"https://quotes.example/quote?s=SMS"});

    // A second showing for a company with fewer links has no entry left over.
    box.loader().Access_DeleteRows(ZRDListTable::WebEntry, {{"WebGroupID", ZRDListOp::Equal, 1}});
    box.host.barKeys.value("companysite")();
    EXPECT_EQ(shown, QStringList{"Smith && Sons - Company Web Site"});
}
