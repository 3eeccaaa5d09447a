// Help: the topic map, the help window at a mapped, an unmapped and a
// missing topic, the keyword index, and the messages of missing pages.

#include "HelpAccess.h"
#include "HelpCatalogue.h"
#include "HelpViewer.h"
#include "PreferencesTestSupport.h"
#include "QtPrinters.h"
#include "frmAbout.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTextBrowser>

#include <gtest/gtest.h>

TEST(Help, TopicMap)
{
    struct Case
    {
        qint32 topic;
        const char *target;
    };
    const Case cases[] = {
        {16120, "preferences.html"},  {16110, "websites.html"},     {16100, "websites.html#editor"},
        {21000, "tips.html"},         {16220, "views.html#graph"},  {22600, "views.html#dolmreport"},
        {16181, "welcome.html#more"}, {13999, "views.html#report"},
        {12901, "dataentry.html#graph"}, {4, ""},                   {99999, ""},
        // What the forms raise on F1 and from their items' tips.
        {1999, "views.html#checklist"}, {1101, "views.html#checklist"}, {15999, "views.html#comparison"},
        {15012, "views.html#comparison"}, {21999, "views.html#dolma"}, {25999, "views.html#dolmgraph"},
        {23604, "views.html#fyngraph"},   {24619, "views.html#dolmb"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HelpCatalogue::topicTarget(c.topic), QString::fromLatin1(c.target)) << c.topic;
    // Every target names a page of the contents.
    for (const HelpCatalogue::Keyword &k : HelpCatalogue::keywords()) {
        const QString page = k.target.section(QLatin1Char('#'), 0, 0);
        bool found = false;
        for (const HelpCatalogue::Page &p : HelpCatalogue::pages())
            found = found || p.file == page;
        EXPECT_TRUE(found) << k.target.toStdString();
    }
}

TEST(Help, OpensAtMappedUnmappedAndSearchedTopics)
{
    PreferencesSandbox box;
    QStringList messages;
    HelpAccess help(box.settings(), &box.host.window, [&](const QString &t) { messages << t; });
    struct Case
    {
        qint32 topic;
        const char *keyword;
        const char *source; // the page shown
        int tab;
    };
    const Case cases[] = {
        {16220, "", "qrc:/help/views.html#graph", 0},
        {16120, "", "qrc:/help/preferences.html", 0},
        {4711, "", "qrc:/help/tessel.html", 0},   // unmapped: the contents
        {0, "", "qrc:/help/tessel.html", 0},
        {-2, "graph", "qrc:/help/tessel.html", 0}, // neither a topic nor the search
        {-1, "share", "qrc:/help/judgment.html#split", 1},
    };
    for (const Case &c : cases) {
        help.ShowHelp(c.topic, QString::fromLatin1(c.keyword));
        ASSERT_NE(help.viewer(), nullptr);
        EXPECT_EQ(help.viewer()->browser()->source().toString(), QString::fromLatin1(c.source)) << c.topic;
        EXPECT_EQ(help.viewer()->tabs()->currentIndex(), c.tab) << c.topic;
        EXPECT_TRUE(help.viewer()->isVisible());
        EXPECT_TRUE(help.viewer()->browser()->toPlainText().size() > 20) << c.topic;
    }
    // The search with no keyword shows the whole index.
    help.ShowHelp(-1, QString());
    EXPECT_EQ(help.viewer()->indexList()->count(), HelpCatalogue::keywords().size());
    EXPECT_EQ(help.viewer()->tabs()->currentIndex(), 1);
    help.ShowTutorial();
    EXPECT_EQ(help.viewer()->browser()->source().toString(), "qrc:/help/tutorial.html");
    help.ShowGlossary();
    EXPECT_EQ(help.viewer()->browser()->source().toString(), "qrc:/help/glossary.html");
    EXPECT_TRUE(messages.isEmpty());
    // The program's end closes the window.
    help.Close();
    EXPECT_EQ(help.viewer(), nullptr);
}

// The names the menus and the list bar give the forms and files: the index
// finds each, and the page it leads to explains that name; the program's
// own names of the study method each have a glossary entry of their own.
TEST(Help, EveryNameOfTheMenusAndListBarIsExplained)
{
    PreferencesSandbox box;
    HelpAccess help(box.settings(), &box.host.window, {});
    const char *const methodNames[] = {"Varnet", "Quorvel", "Wenzor", "Halvern", "FYN",
                                       "DOLM",   "Brenmark", "KDF",   "SDF",     "EOS"};
    const char *const formNames[] = {"KDF Graph", "KDF Analysis", "KDF Report",    "FYN Data",
                                     "FYN Report", "FYN Graph",   "DOLM Data",     "DOLM A",
                                     "DOLM B",     "DOLM Graphics", "DOLM Report", "Stock study report"};
    QStringList names;
    for (const char *n : methodNames)
        names << QString::fromLatin1(n);
    for (const char *n : formNames)
        names << QString::fromLatin1(n);
    for (const QString &name : names) {
        // The entry is the name itself, or the name with what it is in
        // brackets: "Wenzor (stock study report)".
        QString target;
        for (const HelpCatalogue::Keyword &k : HelpCatalogue::keywordsStartingWith(name)) {
            if (k.word == name || k.word.startsWith(name + QStringLiteral(" (")))
                target = k.target;
        }
        ASSERT_FALSE(target.isEmpty()) << name.toStdString() << " has no index entry";
        help.ShowHelp(-1, QString());
        help.viewer()->showTarget(target);
        EXPECT_TRUE(help.viewer()->browser()->toPlainText().contains(name))
            << name.toStdString() << ": " << target.toStdString() << " does not explain it";
    }
    QFile glossary(QStringLiteral(":/help/glossary.html"));
    ASSERT_TRUE(glossary.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(glossary.readAll());
    for (const char *name : methodNames) {
        const QRegularExpression entry(QStringLiteral("<dt><a name=\"\\w+\"></a><b>%1</b></dt><dd>[^<]{40,}")
                                           .arg(QString::fromLatin1(name)));
        EXPECT_TRUE(entry.match(text).hasMatch()) << name << " has no glossary entry";
    }
    // One report, three names: its entry says so.
    help.viewer()->showTarget(QStringLiteral("views.html#report"));
    const QString report = help.viewer()->browser()->toPlainText();
    for (const char *name : {"Wenzor", "KDF Report", "Stock study report"})
        EXPECT_TRUE(report.contains(QString::fromLatin1(name))) << name;
}

// The data report control has no window in the program: no page of the
// help, no contents line and no index entry speaks of it.
TEST(Help, NoPageDescribesAFormNoWindowOpens)
{
    PreferencesSandbox box;
    HelpAccess help(box.settings(), &box.host.window, {});
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/help/datareport.html")));
    for (const HelpCatalogue::Keyword &k : HelpCatalogue::keywords())
        EXPECT_FALSE(k.word.contains(QStringLiteral("data report"), Qt::CaseInsensitive)) << k.word.toStdString();
    help.ShowHelp(0, QString());
    for (const HelpCatalogue::Page &p : HelpCatalogue::pages()) {
        EXPECT_FALSE(p.title.contains(QStringLiteral("data report"), Qt::CaseInsensitive));
        help.viewer()->showTarget(p.file);
        EXPECT_FALSE(help.viewer()->browser()->toPlainText().contains(QStringLiteral("data report"), Qt::CaseInsensitive))
            << p.file.toStdString();
    }
}

TEST(Help, MissingPagesAreReportedWithTheirPath)
{
    PreferencesSandbox box;
    const QString missing = box.dir.filePath(QStringLiteral("gone/help.html"));
    for (const char *name : {"Help", "Glossary", "Tutorial"})
        box.settings().store().WriteRegistryValue(QStringLiteral("File"), QString::fromLatin1(name), missing);
    QStringList messages;
    HelpAccess help(box.settings(), &box.host.window, [&](const QString &t) { messages << t; });
    help.ShowHelp(16120, QString());
    help.ShowGlossary();
    help.ShowTutorial();
    EXPECT_EQ(messages, QStringList({"Help file " + missing + " missing!", "Help file " + missing + " missing!",
                                     "Tutorial file " + missing + " missing!"}));
    EXPECT_EQ(help.viewer(), nullptr);
}

// The help window and the about window for the eye; run under a real X
// server with TESSEL_SCREENSHOT_DIR set.
TEST(Help, Screenshots)
{
    const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "TESSEL_SCREENSHOT_DIR is not set";
    PreferencesSandbox box;
    HelpAccess help(box.settings(), nullptr, {});
    help.ShowHelp(16220, QString());
    QCoreApplication::processEvents();
    help.viewer()->grab().save(QDir(folder).filePath(QStringLiteral("help.png")));
    help.ShowHelp(-1, QStringLiteral("D"));
    QCoreApplication::processEvents();
    help.viewer()->grab().save(QDir(folder).filePath(QStringLiteral("help_index.png")));
    help.ShowGlossary();
    QCoreApplication::processEvents();
    help.viewer()->grab().save(QDir(folder).filePath(QStringLiteral("help_glossary.png")));
    frmAbout about(box.settings(), {});
    about.show();
    QCoreApplication::processEvents();
    about.grab().save(QDir(folder).filePath(QStringLiteral("about.png")));
}
