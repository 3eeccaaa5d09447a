// The URL tag expansion of the web links: plain text work on a stored
// address, kept apart from the database so that it can be tried alone.

#include "mdlWeb.h"

#include "ZRDCompany.h"
#include "mdlKDFMisc.h"

#include <optional>

namespace {

// Replaced even with no company open, since it stands for the stored companies and not for the
// open one.
const QString symbolListTag = QStringLiteral("<SYMBOLLIST>");

QString encoded(const QString &value)
{
    // The encoded form is pure ASCII, so reading it as Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// The company field a tag's row names; asIs for the company's own address.
QString fieldValue(const ZRDCompany &company, const QString &field, bool &asIs)
{
    asIs = false;
    // Blanks and letter case in the table do not matter: " symbol " finds SYMBOL.
    const QString f = field.trimmed().toUpper();
    if (f == QLatin1String("NAME"))
        return company.strName;
    if (f == QLatin1String("URL")) {
        asIs = true;
        return company.strURLAddress;
    }
    if (f == QLatin1String("EXCHANGE"))
        return company.strExchange;
    if (f == QLatin1String("INDUSTRY"))
        return company.strIndustry;
    if (f == QLatin1String("SYMBOL"))
        return company.strSymbol;
    // An unknown field gives an empty value, which leaves the tag as written.
    return QString();
}

} // namespace

QString mdlWeb::ExpandTags(const QVector<Tag> &tags, const ZRDCompany *company, const QString &address,
                           const std::function<QStringList()> &storedSymbols)
{
    if (address.isEmpty())
        return address;
    // The symbol list is read only when the address asks for it.
    std::optional<QString> symbolList;
    // The optional tells "not read yet" from "read and empty", so an address with the tag twice
    // asks for the symbols once.
    auto listText = [&]() -> QString {
        if (!symbolList) {
            QStringList parts;
            if (storedSymbols) {
                for (const QString &symbol : storedSymbols()) {
                    const QString trimmed = mdlKDFMisc::TrimBlanks(symbol);
                    // A blank symbol would leave two commas in a row in the list.
                    if (!trimmed.isEmpty())
                        parts << encoded(trimmed);
                }
            }
            symbolList = parts.join(QLatin1Char(','));
        }
        return *symbolList;
    };

    QString out;
    out.reserve(address.size());
    qsizetype i = 0;
    while (i < address.size()) {
        bool replaced = false;
        if (company) {
            // The first row that matches wins. "<SYMBOL>" does not match at "<SYMBOLLIST>",
            // because its closing bracket is compared too.
            for (const Tag &tag : tags) {
                // An empty name would match everywhere and move i by nothing, so the loop would
                // not end.
                if (tag.name.isEmpty()
                    || QStringView(address).mid(i).startsWith(tag.name, Qt::CaseInsensitive) == false)
                    continue;
                bool asIs = false;
                const QString value = mdlKDFMisc::TrimBlanks(fieldValue(*company, tag.field, asIs));
                // Copied from the address and not from the table, to keep the letter case the user
                // typed.
                if (value.isEmpty())
                    out += QStringView(address).mid(i, tag.name.size());
                else
                    out += asIs ? value : encoded(value);
                // Moves past the tag in the address, while the value went to out and is not
                // scanned again. With the symbol EXW, "q?s=<symbol>" copies four characters,
                // matches at 4, appends EXW and goes on at 12, the end.
                i += tag.name.size();
                replaced = true;
                break;
            }
        }
        if (!replaced && QStringView(address).mid(i).startsWith(symbolListTag, Qt::CaseInsensitive)) {
            const QString list = listText();
            out += list.isEmpty() ? QStringView(address).mid(i, symbolListTag.size()).toString() : list;
            i += symbolListTag.size();
            replaced = true;
        }
        if (!replaced)
            out += address[i++];
    }
    return out;
}
