#pragma once

// The web links of the company database: named groups of links (group 1
// the company group, group 2 the price data group), the links, and the URL
// tags that let a stored address name data of the open company. A tag
// ("<SYMBOL>") is replaced, without regard to case, by the company field
// its row names (NAME, URL, EXCHANGE, INDUSTRY, SYMBOL); "<SYMBOLLIST>"
// stands for the symbols of every stored company, in symbol order.
//
// Expansion is one pass over the stored address: a value that holds a tag
// is not expanded again. Each value is trimmed of blanks; an empty value
// leaves its tag as written. Values are percent-encoded (UTF-8; letters,
// digits and "-._~" kept; a blank becomes "%20"), so a name such as
// "Acme & Co" cannot add query fields: "A B" goes in as "A%20B". Each
// symbol of the list is encoded, its commas are not. The URL field (the
// company's own address) goes in as it is: it is the address itself.
//
// Every address is opened only as http or https (a bare "www." becomes
// http); any other scheme, file: included, is refused with a warning.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include <functional>
#include <optional>

class Localizer;
class QWidget;
class ZRDCompany;
class zrdLoader;

class mdlWeb
{
public:
    struct Tag
    {
        QString name;  // "<SYMBOL>"
        QString field; // "SYMBOL"
    };
    struct Link
    {
        QString caption;
        QString address;
    };

    // Reads the tag table once (start-up); nothing is ever changed in it.
    void LoadURLTags(zrdLoader &loader);
    const QVector<Tag> &tags() const { return m_tags; }
    void setTags(const QVector<Tag> &tags) { m_tags = tags; }

    // The address with its tags replaced for the company (null: only
    // "<SYMBOLLIST>" is replaced); the stored address is not changed.
    QString ExpandURLTags(zrdLoader *loader, const ZRDCompany *company, const QString &address) const;
    // The same over a tag table, with the stored symbols asked of
    // storedSymbols only when the address holds "<SYMBOLLIST>"
    // (mdlWebTags.cpp, which needs nothing of the database).
    static QString ExpandTags(const QVector<Tag> &tags, const ZRDCompany *company, const QString &address,
                              const std::function<QStringList()> &storedSymbols);

    // The company's links: its own site first when it has an address
    // (caption: the name and string 429), then the links of group 1 by
    // name, letter case ignored. Nothing when both are empty.
    static std::optional<QVector<Link>> LoadCompanyWebLinks(zrdLoader &loader, const Localizer *strings,
                                                            const QString &name, const QString &address);

    // The symbols of every stored company, each once, in symbol order.
    static QStringList StoredSymbols(zrdLoader &loader);

    // A new database gets its groups, links and tags: when the database
    // holds no web group yet, the program's own are stored. True when it
    // seeded them.
    static bool SeedWebLinks(zrdLoader &loader);

    // The address as it may be opened: http or https with a host; a bare
    // "www." address becomes http. Nothing for any other address.
    static std::optional<QUrl> WebAddress(const QString &address);
    // The warning of an address that is not opened.
    static QString RefusalText(const QString &address);

    // Opens an address in the browser, or warns. The opener defaults to the
    // program's document opener (which reports a browser that fails).
    using Opener = std::function<void(QWidget *owner, const QString &address)>;
    using Warner = std::function<void(QWidget *owner, const QString &text)>;
    static bool OpenWebAddress(QWidget *owner, const QString &address, const Opener &opener = {},
                               const Warner &warner = {});

private:
    QVector<Tag> m_tags;
};
