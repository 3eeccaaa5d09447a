#pragma once

// What the program's help pages hold: the pages in the order of the
// contents, the keyword index, and the topic map from a help number to a
// page and anchor. The pages themselves are built into the program
// (":/help/"); the entry pages the settings name default to them.

#include <QString>
#include <QVector>

namespace HelpCatalogue {

struct Page
{
    QString file;  // "views.html"
    QString title; // "The study and review forms"
};

struct Keyword
{
    QString word;   // "Zones"
    QString target; // "glossary.html#zones"
};

// The pages in the order the contents list them.
const QVector<Page> &pages();
// The index, sorted by word without regard to case.
const QVector<Keyword> &keywords();
// The page, and anchor after "#", of a help number; empty for a number
// the map lacks: 16120 -> "preferences.html", 16220 -> "views.html#graph",
// 13005 -> "views.html#report" (the stock report's range), 15999 ->
// "views.html#comparison" (the numbers the comparison guide raises), 2903
// -> "dataentry.html#checklist" (a page of the check list's data entry),
// 19203 -> "views.html#graph" (a page of the guide through the graph).
QString topicTarget(qint32 topic);
// The help number of a form shown in the main window (the check list 16210,
// the graph 16220, ...); 0, the contents, for a view kind without a form of
// its own (the start page, no view).
qint32 viewTopic(qint32 viewKind);
// The entries whose word begins with the text, letter case ignored (all of
// them for an empty text).
QVector<Keyword> keywordsStartingWith(const QString &text);

} // namespace HelpCatalogue
