#include "HelpCatalogue.h"

#include <algorithm>

namespace HelpCatalogue {

const QVector<Page> &pages()
{
    static const QVector<Page> list = {
        {QStringLiteral("tessel.html"), QStringLiteral("Contents")},
        {QStringLiteral("tutorial.html"), QStringLiteral("Tutorial: your first study")},
        {QStringLiteral("companies.html"), QStringLiteral("Opening and saving companies")},
        {QStringLiteral("dataentry.html"), QStringLiteral("Entering company data")},
        {QStringLiteral("views.html"), QStringLiteral("The study and review forms")},
        {QStringLiteral("printing.html"), QStringLiteral("Printing")},
        {QStringLiteral("judgment.html"), QStringLiteral("Judgments and share splits")},
        {QStringLiteral("preferences.html"), QStringLiteral("Preferences")},
        {QStringLiteral("websites.html"), QStringLiteral("Web sites and company links")},
        {QStringLiteral("welcome.html"), QStringLiteral("The welcome window")},
        {QStringLiteral("tips.html"), QStringLiteral("Tip of the day")},
        {QStringLiteral("glossary.html"), QStringLiteral("Glossary")},
    };
    return list;
}

const QVector<Keyword> &keywords()
{
    static const QVector<Keyword> list = [] {
        QVector<Keyword> k = {
            {QStringLiteral("Analysis"), QStringLiteral("views.html#analysis")},
            {QStringLiteral("Buy, hold and sell zones"), QStringLiteral("glossary.html#zones")},
            {QStringLiteral("Check list"), QStringLiteral("views.html#checklist")},
            {QStringLiteral("Colours of the forms"), QStringLiteral("preferences.html")},
            {QStringLiteral("Comparison guide"), QStringLiteral("views.html#comparison")},
            {QStringLiteral("Data entry"), QStringLiteral("dataentry.html")},
            {QStringLiteral("Earnings per share"), QStringLiteral("glossary.html#eps")},
            {QStringLiteral("Favorite web sites"), QStringLiteral("websites.html")},
            {QStringLiteral("File associations"), QStringLiteral("preferences.html")},
            {QStringLiteral("Graph"), QStringLiteral("views.html#graph")},
            {QStringLiteral("Least squares"), QStringLiteral("glossary.html#leastsquares")},
            {QStringLiteral("Opening a company"), QStringLiteral("companies.html")},
            {QStringLiteral("Payout ratio"), QStringLiteral("glossary.html#payout")},
            {QStringLiteral("Portfolio guide"), QStringLiteral("views.html#fynreport")},
            {QStringLiteral("Preferences"), QStringLiteral("preferences.html")},
            {QStringLiteral("Pre-tax income"), QStringLiteral("glossary.html#pti")},
            {QStringLiteral("Price-earnings ratio"), QStringLiteral("glossary.html#pe")},
            {QStringLiteral("Printing"), QStringLiteral("printing.html")},
            {QStringLiteral("Reset judgment"), QStringLiteral("judgment.html#reset")},
            {QStringLiteral("Return on equity"), QStringLiteral("glossary.html#roe")},
            {QStringLiteral("Review worksheets"), QStringLiteral("views.html#dolma")},
            {QStringLiteral("Saving a company"), QStringLiteral("companies.html")},
            {QStringLiteral("Share split"), QStringLiteral("judgment.html#split")},
            {QStringLiteral("Stock study report"), QStringLiteral("views.html#report")},
            {QStringLiteral("Tip of the day"), QStringLiteral("tips.html")},
            {QStringLiteral("Tutorial"), QStringLiteral("tutorial.html")},
            {QStringLiteral("Unit of amounts"), QStringLiteral("glossary.html#unit")},
            {QStringLiteral("Up-down ratio"), QStringLiteral("glossary.html#updown")},
            {QStringLiteral("User level"), QStringLiteral("tutorial.html")},
            {QStringLiteral("Web links"), QStringLiteral("websites.html")},
            // The names the menus and the list bar give the forms and files,
            // each saying which form or file it is.
            {QStringLiteral("Brenmark (portfolio guide)"), QStringLiteral("glossary.html#brenmark")},
            {QStringLiteral("DOLM (portfolio review)"), QStringLiteral("glossary.html#dolm")},
            {QStringLiteral("DOLM A (review worksheet A)"), QStringLiteral("views.html#dolma")},
            {QStringLiteral("DOLM B (review worksheet B)"), QStringLiteral("views.html#dolmb")},
            {QStringLiteral("DOLM Data (review data entry)"), QStringLiteral("glossary.html#dolm")},
            {QStringLiteral("DOLM Graphics (review graph)"), QStringLiteral("views.html#dolmgraph")},
            {QStringLiteral("DOLM Report (review summary)"), QStringLiteral("views.html#dolmreport")},
            {QStringLiteral("EOS (earnings on sales)"), QStringLiteral("glossary.html#eos")},
            {QStringLiteral("FYN (portfolio guide forms)"), QStringLiteral("glossary.html#fyn")},
            {QStringLiteral("FYN Data (guide data entry)"), QStringLiteral("glossary.html#fyn")},
            {QStringLiteral("FYN Graph (portfolio guide graph)"), QStringLiteral("views.html#fyngraph")},
            {QStringLiteral("FYN Report (portfolio guide report)"), QStringLiteral("views.html#fynreport")},
            {QStringLiteral("Halvern (comparison guide)"), QStringLiteral("views.html#comparison")},
            {QStringLiteral("KDF (stock study; data file)"), QStringLiteral("glossary.html#kdf")},
            {QStringLiteral("KDF Analysis (study analysis)"), QStringLiteral("views.html#analysis")},
            {QStringLiteral("KDF Graph (study graph)"), QStringLiteral("views.html#graph")},
            {QStringLiteral("KDF Report (stock study report)"), QStringLiteral("views.html#report")},
            {QStringLiteral("Manual of the review and guide forms"), QStringLiteral("welcome.html#manual")},
            {QStringLiteral("Quorvel (stock study)"), QStringLiteral("glossary.html#quorvel")},
            {QStringLiteral("SDF (company data file)"), QStringLiteral("glossary.html#sdf")},
            {QStringLiteral("Varnet (check list)"), QStringLiteral("views.html#checklist")},
            {QStringLiteral("Wenzor (stock study report)"), QStringLiteral("views.html#report")},
        };
        std::sort(k.begin(), k.end(), [](const Keyword &a, const Keyword &b) {
            return QString::compare(a.word, b.word, Qt::CaseInsensitive) < 0;
        });
        return k;
    }();
    return list;
}

QString topicTarget(qint32 topic)
{
    struct Exact
    {
        qint32 topic;
        const char *target;
    };
    static const Exact exact[] = {
        {16100, "websites.html#editor"}, {16110, "websites.html"},      {16120, "preferences.html"},
        {16150, "printing.html"},        {16170, "judgment.html#reset"}, {16180, "welcome.html"},
        {16181, "welcome.html#more"},    {16210, "views.html#checklist"}, {16220, "views.html#graph"},
        {16230, "views.html#analysis"},  {16240, "views.html#report"},  {16260, "views.html#comparison"},
        {16270, "judgment.html#split"},  {21000, "tips.html"},          {22200, "views.html#dolma"},
        {22600, "views.html#dolmreport"}, {23000, "views.html#fynreport"}, {23600, "views.html#fyngraph"},
        {24600, "views.html#dolmb"},     {25000, "views.html#dolmgraph"},
    };
    for (const Exact &e : exact) {
        if (e.topic == topic)
            return QString::fromLatin1(e.target);
    }
    // The ranges the forms' own help numbers fall in.
    struct Range
    {
        qint32 first;
        qint32 last;
        const char *target;
    };
    // Each form's F1 and the "more help" of its item tips raise numbers of
    // its own range.
    static const Range ranges[] = {
        {1000, 1999, "views.html#checklist"},   {2000, 2999, "companies.html"},
        {3000, 3999, "dataentry.html"},         {9000, 9999, "views.html#analysis"},
        {10000, 10999, "views.html#graph"},     {11900, 11999, "dataentry.html#analysis"},
        {12500, 12999, "dataentry.html#graph"}, {13000, 13999, "views.html#report"},
        {15000, 15999, "views.html#comparison"}, {21001, 21999, "views.html#dolma"},
        {22600, 22999, "views.html#dolmreport"}, {23000, 23599, "views.html#fynreport"},
        {23600, 23999, "views.html#fyngraph"},  {24600, 24999, "views.html#dolmb"},
        {25000, 25999, "views.html#dolmgraph"},
    };
    for (const Range &r : ranges) {
        if (topic >= r.first && topic <= r.last)
            return QString::fromLatin1(r.target);
    }
    return QString();
}

qint32 viewTopic(qint32 viewKind)
{
    switch (viewKind) {
    case 2: return 16210;
    case 3: return 16220;
    case 4: return 16230;
    case 5: return 16240;
    case 8: return 16260;
    case 23: return 23000;
    case 24: return 23600;
    case 26: return 22200;
    case 27: return 24600;
    case 28: return 25000;
    case 29: return 22600;
    default: return 0;
    }
}

QVector<Keyword> keywordsStartingWith(const QString &text)
{
    QVector<Keyword> found;
    const QString start = text.trimmed();
    for (const Keyword &k : keywords()) {
        if (k.word.startsWith(start, Qt::CaseInsensitive))
            found << k;
    }
    return found;
}

} // namespace HelpCatalogue
