/*
 * Reads links, tags and symbols with list queries to the loader, stores a first set of them in an
 * empty database, and decides which addresses may be opened. The tags kept in m_tags are the one
 * state: LoadURLTags or setTags has to fill them before ExpandURLTags can replace company fields.
 * The remaining methods are static and work from their arguments alone. OpenWebAddress sends an
 * address through WebAddress, then on to the opener, or to the warner with RefusalText. It expands
 * no tags, so a stored address has to go through ExpandURLTags first.
 */
#include "mdlWeb.h"

#include "Localizer.h"
#include "ProgramContext.h"
#include "ZRDCompany.h"
#include "ZRDListResult.h"
#include "mdlKDFMisc.h"
#include "mdlKDFMiscShell.h"
#include "zrdListing.h"
#include "ZRDDB.h"
#include "zrdLoader.h"

void mdlWeb::LoadURLTags(zrdLoader &loader)
{
    // Cleared before the query, so a read that fails leaves no tags of an earlier load behind;
    // "<SYMBOLLIST>" is still replaced then, as it needs no row.
    m_tags.clear();
    ZRDListQuery query;
    query.table = ZRDListTable::URLTag;
    query.columns = {QStringLiteral("TagName"), QStringLiteral("CompanyFieldName")};
    ZRDListResult result;
    if (!loader.Access_GetCompanies(query, result) || result.columns.size() < 2)
        return;
    for (qsizetype row = 0; row < result.rowCount(); ++row) {
        const QString name = result.columns[0].text(row);
        // A row with a name but no field is kept; its tag finds no value later and stays in the
        // address as written.
        if (!name.isEmpty())
            m_tags.push_back({name, result.columns[1].text(row)});
    }
}

QStringList mdlWeb::StoredSymbols(zrdLoader &loader)
{
    ZRDListQuery query;
    query.table = ZRDListTable::Company;
    query.columns = {QStringLiteral("strSymbol")};
    query.orderBy = {{QStringLiteral("strSymbol"), false}};
    ZRDListResult result;
    QStringList symbols;
    // A failed query gives the same empty list as a database without companies, and ExpandTags
    // then leaves "<SYMBOLLIST>" in the address.
    if (!loader.Access_GetCompanies(query, result) || result.columns.isEmpty())
        return symbols;
    for (qsizetype row = 0; row < result.rowCount(); ++row) {
        const QString symbol = result.columns[0].text(row);
        // The query sorts by symbol, so equal symbols are neighbours and a look at the last one
        // taken is enough: AAA, AAA, BBB gives AAA, BBB. The test for an empty list comes first
        // because last() needs an element.
        if (symbols.isEmpty() || symbols.last() != symbol)
            symbols << symbol;
    }
    return symbols;
}

QString mdlWeb::ExpandURLTags(zrdLoader *loader, const ZRDCompany *company, const QString &address) const
{
    // The symbols go in as a function, so the company table is queried when the tag turns up and
    // not for other addresses. A null loader counts as no stored symbols.
    return ExpandTags(m_tags, company, address, [loader] { return loader ? StoredSymbols(*loader) : QStringList(); });
}

std::optional<QVector<mdlWeb::Link>> mdlWeb::LoadCompanyWebLinks(zrdLoader &loader, const Localizer *strings,
                                                                   const QString &name, const QString &address)
{
    QVector<Link> links;
    if (!address.isEmpty()) {
        const QString suffix = strings ? strings->LoadString(429, QStringLiteral(" - Company Web Site"))
                                       : QStringLiteral(" - Company Web Site");
        links.push_back({name + suffix, address});
    }
    ZRDListQuery query;
    query.table = ZRDListTable::WebEntry;
    query.columns = {QStringLiteral("Name"), QStringLiteral("URL")};
    query.conditions = {{QStringLiteral("WebGroupID"), ZRDListOp::Equal, 1}};
    query.orderBy = {{QStringLiteral("Name"), false, true}};
    ZRDListResult result;
    // A query that fails is not reported: the company's own site, if there is one, is still
    // returned by itself.
    if (loader.Access_GetCompanies(query, result) && result.columns.size() >= 2) {
        for (qsizetype row = 0; row < result.rowCount(); ++row)
            links.push_back({result.columns[0].text(row), result.columns[1].text(row)});
    }
    if (links.isEmpty())
        return std::nullopt;
    return links;
}

bool mdlWeb::SeedWebLinks(zrdLoader &loader)
{
    ZRDListQuery groups;
    groups.table = ZRDListTable::WebGroup;
    groups.blnCount = true;
    ZRDListResult counted;
    // The count query answers with one number. If it cannot be read, nothing is written, the same
    // as when groups are already there.
    if (!loader.Access_GetCompanies(groups, counted) || counted.columns.isEmpty() || counted.rowCount() < 1
        || counted.columns[0].integer(0) > 0)
        return false;
    struct Group
    {
        int id;
        const char *name;
        bool readOnly;
    };
    // The IDs are fixed because the links below refer to them and LoadCompanyWebLinks asks for
    // group 1 by number.
    const Group seedGroups[] = {{1, "Company Links", true}, {2, "Price Data", true}, {3, "Investing", false}};
    // One commit for the whole seed: a first start does not wait for a
    // flush per row, and a start cut short leaves no half-seeded list.
    ZRDDBTransaction transaction(loader.database());
    for (const Group &g : seedGroups)
        loader.Access_InsertRow(ZRDListTable::WebGroup, {QStringLiteral("WebGroupID"), QStringLiteral("Name"),
                                                         QStringLiteral("ReadOnly")},
                                {g.id, QString::fromLatin1(g.name), g.readOnly ? 1 : 0});
    // Links 4 and 29 download price files: they open only while the
    // program is the opener of CSV and PRC files.
    struct Entry
    {
        int id;
        int group;
        const char *name;
        const char *url;
    };
    // The addresses are stored with their tags in them and expanded when a link is used, so one
    // row serves whichever company is open.
    const Entry seedEntries[] = {
        {1, 1, "Company news", "https://news.example/search?q=<NAME>"},
        {2, 1, "Stock quote", "https://quotes.example/quote?s=<SYMBOL>"},
        {3, 1, "Filings", "https://filings.example/company?ticker=<SYMBOL>&exchange=<EXCHANGE>"},
        {4, 2, "Quotes of my companies (CSV)", "https://quotes.example/download.csv?s=<SYMBOLLIST>"},
        {5, 3, "Investing basics", "https://learn.example/"},
        {6, 3, "Industry overview", "https://industries.example/?q=<INDUSTRY>"},
        {29, 2, "Price history (PRC)", "https://prices.example/history.prc?s=<SYMBOLLIST>"},
    };
    for (const Entry &e : seedEntries)
        loader.Access_InsertRow(ZRDListTable::WebEntry,
                                {QStringLiteral("WebEntryID"), QStringLiteral("WebGroupID"), QStringLiteral("Name"),
                                 QStringLiteral("URL")},
                                {e.id, e.group, QString::fromLatin1(e.name), QString::fromLatin1(e.url)});
    // "<SYMBOLLIST>" needs no row here, as ExpandTags knows it without the table.
    const std::pair<const char *, const char *> seedTags[] = {
        {"<NAME>", "NAME"},       {"<SYMBOL>", "SYMBOL"}, {"<EXCHANGE>", "EXCHANGE"},
        {"<INDUSTRY>", "INDUSTRY"}, {"<URL>", "URL"},
    };
    for (const auto &[tag, field] : seedTags)
        loader.Access_InsertRow(ZRDListTable::URLTag, {QStringLiteral("TagName"), QStringLiteral("CompanyFieldName")},
                                {QString::fromLatin1(tag), QString::fromLatin1(field)});
    // With no active transaction there is nothing to commit and the answer is true; otherwise the
    // commit's own result decides.
    return !transaction.isActive() || transaction.commit();
}

std::optional<QUrl> mdlWeb::WebAddress(const QString &address)
{
    QString text = address.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        text.prepend(QStringLiteral("http://"));
    const QUrl url(text, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    // The host is checked as well because "http:page" is a valid URL with an accepted scheme but
    // names no server.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return std::nullopt;
    return url;
}

QString mdlWeb::RefusalText(const QString &address)
{
    return QStringLiteral("No association exists for the address\r\r'") + address
           + QStringLiteral("'\r\rOnly web pages (http and https addresses) are opened.");
}

bool mdlWeb::OpenWebAddress(QWidget *owner, const QString &address, const Opener &opener, const Warner &warner)
{
    const std::optional<QUrl> url = WebAddress(address);
    if (!url) {
        const QString text = RefusalText(address);
        if (warner)
            warner(owner, text);
        else
            mdlKDFMisc::ShowMessageBox(owner, text, 48, ProgramContext::programTitle());
        return false;
    }
    const QString target = url->toString(QUrl::FullyEncoded);
    if (opener)
        opener(owner, target);
    else
        mdlKDFMisc::OpenDocument(owner, target);
    // True means that the address was handed to the opener, not that a page was shown.
    return true;
}
