/*
 * Holds the tables that lead from a help number, a form or a typed word to a place in the help
 * pages. A place is written as a page file name with an optional "#anchor", and every table uses
 * the file names listed in pages(). Numbers go through topicTarget, which tries single numbers
 * before ranges; viewTopic supplies the number for a form, so its results must stay known to
 * topicTarget. The word list is sorted once on first use, and the search relies on that order.
 * Nothing here changes after it is built.
 */
#include "HelpCatalogue.h"

#include <algorithm>

namespace HelpCatalogue {

// Returns a reference to a list built on the first call and kept until the program ends, so
// callers may hold on to it. Each entry pairs a file name with the title for the user.
const QVector<Page> &pages()
{
    static const QVector<Page> list = {
        {QStringLiteral("tessel.html"), QStringLiteral("Contents")},
        {QStringLiteral("tutorial.html"), QStringLiteral("Tutorial: your first study")},
        {QStringLiteral("companies.html"), QStringLiteral("Opening and saving companies")},
        {QStringLiteral("dataentry.html"), QStringLiteral("Entering company data")},
        {QStringLiteral("updates.html"), QStringLiteral("Updating companies and prices")},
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

// Several words may lead to the same place, as "Graph" and "KDF Graph (study graph)" do, so the
// word and not the target tells entries apart.
const QVector<Keyword> &keywords()
{
    // The lambda fills and sorts the list before the static is set, so no caller sees it unsorted
    // and the sorting is done once.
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
            {QStringLiteral("Guide"), QStringLiteral("views.html#guide")},
            {QStringLiteral("Notes"), QStringLiteral("dataentry.html#notes")},
            {QStringLiteral("Opening a company"), QStringLiteral("companies.html#open")},
            {QStringLiteral("Payout ratio"), QStringLiteral("glossary.html#payout")},
            {QStringLiteral("Portfolio guide"), QStringLiteral("views.html#fynreport")},
            {QStringLiteral("Preferences"), QStringLiteral("preferences.html")},
            {QStringLiteral("Pre-tax income"), QStringLiteral("glossary.html#pti")},
            {QStringLiteral("Price-earnings ratio"), QStringLiteral("glossary.html#pe")},
            {QStringLiteral("Printing"), QStringLiteral("printing.html")},
            {QStringLiteral("Reset judgment"), QStringLiteral("judgment.html#reset")},
            {QStringLiteral("Return on equity"), QStringLiteral("glossary.html#roe")},
            {QStringLiteral("Review worksheets"), QStringLiteral("views.html#dolma")},
            {QStringLiteral("Sales based EPS (preferred procedure)"), QStringLiteral("dataentry.html#prefproc")},
            {QStringLiteral("Saving a company"), QStringLiteral("companies.html#save")},
            {QStringLiteral("Start page"), QStringLiteral("views.html#startpage")},
            {QStringLiteral("Share split"), QStringLiteral("judgment.html#split")},
            {QStringLiteral("Stock study report"), QStringLiteral("views.html#report")},
            {QStringLiteral("Tip of the day"), QStringLiteral("tips.html")},
            {QStringLiteral("Tutorial"), QStringLiteral("tutorial.html")},
            {QStringLiteral("Unit of amounts"), QStringLiteral("glossary.html#unit")},
            {QStringLiteral("Updating companies"), QStringLiteral("updates.html#kdf")},
            {QStringLiteral("Updating prices"), QStringLiteral("updates.html#prices")},
            {QStringLiteral("Up-down ratio"), QStringLiteral("glossary.html#updown")},
            {QStringLiteral("User level"), QStringLiteral("tutorial.html")},
            {QStringLiteral("Web links"), QStringLiteral("websites.html")},
            // The names the menus and the list bar give the forms and files,
            // each saying which form or file it is.
            {QStringLiteral("Brenmark (portfolio guide)"), QStringLiteral("glossary.html#brenmark")},
            {QStringLiteral("DOLM (portfolio review)"), QStringLiteral("glossary.html#dolm")},
            {QStringLiteral("DOLM A (review worksheet A)"), QStringLiteral("views.html#dolma")},
            {QStringLiteral("DOLM B (review worksheet B)"), QStringLiteral("views.html#dolmb")},
            {QStringLiteral("DOLM Data (review data entry)"), QStringLiteral("dataentry.html#dolm")},
            {QStringLiteral("DOLM Graphics (review graph)"), QStringLiteral("views.html#dolmgraph")},
            {QStringLiteral("DOLM Report (review summary)"), QStringLiteral("views.html#dolmreport")},
            {QStringLiteral("EOS (earnings on sales)"), QStringLiteral("glossary.html#eos")},
            {QStringLiteral("FYN (portfolio guide forms)"), QStringLiteral("glossary.html#fyn")},
            {QStringLiteral("FYN Data (guide data entry)"), QStringLiteral("dataentry.html#fyn")},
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
        // The order of the entries above does not matter, so a new one can be added anywhere. The
        // comparison ignores case but goes by character code, not by language rules: "Pre-tax
        // income" comes before "Preferences" because the hyphen sorts before the letter f.
        std::sort(k.begin(), k.end(), [](const Keyword &a, const Keyword &b) {
            return QString::compare(a.word, b.word, Qt::CaseInsensitive) < 0;
        });
        return k;
    }();
    return list;
}

// Two passes, the first match winning: single numbers, then ranges. 16220 is found in the first
// table and gives "views.html#graph"; 10050 is not there and gives the same place through the
// range 10000 to 10999. The caller gets an empty string when neither table knows the number.
QString topicTarget(qint32 topic)
{
    // The windows' own numbers (their Help buttons and F1), and single
    // numbers that a range below would send elsewhere.
    struct Exact
    {
        qint32 topic;
        // Kept as plain characters and turned into a QString only on a match, by fromLatin1, so a
        // target must stay within Latin-1.
        const char *target;
    };
    // Searched from the top, so a number entered twice would use its first line. An entry here
    // also overrides any range that covers its number.
    static const Exact exact[] = {
        {2002, "companies.html#open"},     // the Open window's ticker symbol box
        {2021, "dataentry.html#dolm"},     // the review data entry's Help and F1
        {16100, "websites.html#editor"},   {16110, "websites.html"},
        {16120, "preferences.html"},       {16130, "updates.html#csv"},
        {16140, "updates.html#prices"},    {16150, "printing.html"},
        {16160, "updates.html#kdf"},       {16170, "judgment.html#reset"},
        {16180, "welcome.html"},           {16181, "welcome.html#more"},
        {16190, "dataentry.html#notes"},   {16210, "views.html#checklist"},
        {16220, "views.html#graph"},       {16230, "views.html#analysis"},
        {16240, "views.html#report"},      {16260, "views.html#comparison"},
        {16270, "judgment.html#split"},    {21000, "tips.html"},
        {22200, "views.html#dolma"},
    };
    for (const Exact &e : exact) {
        if (e.topic == topic)
            return QString::fromLatin1(e.target);
    }
    // The ranges the forms' own numbers fall in: each form's F1 and the
    // "more help" of its items' tips raise numbers of its own range.
    struct Range
    {
        // Both ends belong to the range, so a single number is written with the same value twice,
        // as 6999 is.
        qint32 first;
        qint32 last;
        const char *target;
    };
    // The ranges rise and do not overlap, so their order does not affect the result today; an
    // overlapping one would win only if it stood first. Neighbours are cut exactly where the
    // target changes: 19218 still opens the graph's help and 19219 the analysis's. Gaps are
    // allowed: 3500 lies between 3099 and 4000 and finds nothing.
    static const Range ranges[] = {
        {1, 999, "views.html#dolma"}, // worksheet A's items: the first item of their column
        {1000, 1999, "views.html#checklist"},
        {2100, 2499, "dataentry.html#checklist"}, // the check list data entry's fields
        {2900, 2990, "dataentry.html#checklist"}, // ... and its pages
        // The Open window's Help, by what it opens. (The check list data
        // entry's tabs fill their strip: its 2999, beside them, is out of
        // reach.)
        {2991, 2999, "companies.html#open"},
        {3000, 3099, "dataentry.html#company"},
        {4000, 4999, "views.html#startpage"},
        {5000, 5999, "views.html#guide"}, // the guide's links and figures
        {6000, 6998, "companies.html#open"},
        {6999, 6999, "companies.html#save"},
        {7000, 7999, "dataentry.html#prefproc"},
        {8000, 8999, "companies.html#save"},
        {9000, 9999, "views.html#analysis"},
        {10000, 10999, "views.html#graph"},
        {11000, 11999, "dataentry.html#analysis"},
        {12000, 12999, "dataentry.html#graph"},
        {13000, 14999, "views.html#report"}, // its items, then its commands
        {15000, 15999, "views.html#comparison"},
        // The guide's pages: its help is the help of the form it guides.
        {19000, 19099, "views.html#guide"}, // the start, open and save pages
        {19100, 19199, "views.html#checklist"},
        {19200, 19218, "views.html#graph"},
        {19219, 19299, "views.html#analysis"},
        {19400, 19499, "views.html#report"},
        {19500, 19599, "views.html#guide"}, // the pages of a form the program does not show
        {19600, 19699, "views.html#comparison"},
        {19700, 19799, "views.html#guide"}, // ... and of another
        {19800, 19899, "views.html#fynreport"},
        {19900, 19999, "views.html#fyngraph"},
        {20100, 20199, "views.html#dolmreport"},
        {20200, 20299, "views.html#dolma"},
        {20300, 20399, "views.html#dolmb"},
        {20400, 20499, "views.html#dolmgraph"},
        {21001, 21999, "views.html#dolma"},
        {22000, 22099, "dataentry.html#fyn"},
        {22600, 22999, "views.html#dolmreport"},
        {23000, 23599, "views.html#fynreport"},
        {23600, 23999, "views.html#fyngraph"},
        {24000, 24599, "dataentry.html#dolm"}, // its items' more help: 22000 + item
        {24600, 24999, "views.html#dolmb"},
        {25000, 25999, "views.html#dolmgraph"},
    };
    // Reached only when no single number matched. Zero and negative numbers fit no range, since
    // the lowest starts at 1.
    for (const Range &r : ranges) {
        if (topic >= r.first && topic <= r.last)
            return QString::fromLatin1(r.target);
    }
    // HelpAccess::ShowHelp takes the empty string as a number without a page of its own and opens
    // the contents.
    return QString();
}

// Gives the help number of a form from its view kind. The result is meant for topicTarget, so a
// number changed here must still be found there.
qint32 viewTopic(qint32 viewKind)
{
    switch (viewKind) {
    // Kinds 2 to 8 give numbers from the table of single numbers; 16210, for example, leads to
    // "views.html#checklist".
    case 2: return 16210;
    case 3: return 16220;
    case 4: return 16230;
    case 5: return 16240;
    case 8: return 16260;
    // This number and the ones for kinds 24, 27, 28 and 29 are the first of their ranges, so
    // moving the start of such a range upward would cut the form off from its help. Kind 26 goes
    // through the single number 22200 instead.
    case 23: return 23000;
    case 24: return 23600;
    case 26: return 22200;
    case 27: return 24600;
    case 28: return 25000;
    case 29: return 22600;
    // No range or single number covers 0, so a kind without help of its own ends up at the
    // contents.
    default: return 0;
    }
}

// Finds the index words that begin with the typed text. "kdf" gives the four KDF entries, while
// "split" gives none, because "Share split" has it only at its end.
QVector<Keyword> keywordsStartingWith(const QString &text)
{
    QVector<Keyword> found;
    // Blanks around the text are dropped, those inside it count. Text that is empty or all blanks
    // is the start of every word, so the whole index comes back.
    const QString start = text.trimmed();
    // Walking the sorted list keeps the matches in alphabetical order without sorting again.
    for (const Keyword &k : keywords()) {
        if (k.word.startsWith(start, Qt::CaseInsensitive))
            found << k;
    }
    // The matches are copies, so a caller can change the result without touching the index.
    return found;
}

} // namespace HelpCatalogue
