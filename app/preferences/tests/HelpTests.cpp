// Help: the topic map, the help window at a mapped, an unmapped and a
// missing topic, the keyword index, and the messages of missing pages.

#include "HelpAccess.h"
#include "HelpCatalogue.h"
#include "HelpViewer.h"
#include "PreferencesTestSupport.h"
#include "QtPrinters.h"
#include "frmAbout.h"
#include "frmNotes.h"
#include "frmPrintDialog.h"
#include "frmResetJudgment.h"
#include "frmShareSplit.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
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
        {12901, "dataentry.html#graph"}, {16999, ""},                   {99999, ""},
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
        {17000, "", "qrc:/help/tessel.html", 0},  // unmapped: the contents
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

// Every help number the program's windows and forms send (F1, the Help
// buttons, the "more help" links of their tips, the guide's pages) opens
// the help of that window or form: its own section, never the contents or
// another window's page.
TEST(Help, EveryNumberTheProgramSendsOpensTheHelpOfItsWindow)
{
    struct Sent
    {
        qint32 topic;
        const char *target;
        const char *sender;
    };
    const Sent sent[] = {
        // The study forms: F1, and the tips of their items.
        {1999, "views.html#checklist", "check list, F1"},
        {1012, "views.html#checklist", "check list, an item's tip"},
        {10999, "views.html#graph", "graph, F1"},
        {10038, "views.html#graph", "graph, an item's tip"},
        {9999, "views.html#analysis", "analysis, F1"},
        {9012, "views.html#analysis", "analysis, an item's tip"},
        {13999, "views.html#report", "stock report, F1"},
        {13205, "views.html#report", "stock report, an item's tip"},
        {14005, "views.html#report", "stock report, a command's tip"},
        {15999, "views.html#comparison", "comparison, F1"},
        {15034, "views.html#comparison", "comparison, the header's tip"},
        // The review and guide forms.
        {21999, "views.html#dolma", "worksheet A, F1"},
        {998, "views.html#dolma", "worksheet A, the whole sheet's tip"},
        {1, "views.html#dolma", "worksheet A, the company name's tip"},
        {450, "views.html#dolma", "worksheet A, column I's tip"},
        {24600, "views.html#dolmb", "worksheet B, F1"},
        {24619, "views.html#dolmb", "worksheet B, a column's tip"},
        {25999, "views.html#dolmgraph", "review graph, F1"},
        {25350, "views.html#dolmgraph", "review graph, a series' tip"},
        {22600, "views.html#dolmreport", "review report, F1"},
        {22666, "views.html#dolmreport", "review report, a cell's tip"},
        {23000, "views.html#fynreport", "guide report, F1"},
        {23015, "views.html#fynreport", "guide report, a block's tip"},
        {23600, "views.html#fyngraph", "guide graph, F1"},
        {23910, "views.html#fyngraph", "guide graph, an item's tip"},
        // The start page and the guide.
        {4000, "views.html#startpage", "start page, F1 over no item"},
        {4123, "views.html#startpage", "start page, an item's tip"},
        {5100, "views.html#guide", "guide, the Next link's tip"},
        {5001, "views.html#guide", "guide, a figure's tip"},
        {19000, "views.html#guide", "guide, Help on its first page"},
        {19101, "views.html#checklist", "guide, Help on a check list page"},
        {19203, "views.html#graph", "guide, Help on a graph page"},
        {19230, "views.html#analysis", "guide, Help on an analysis page"},
        {19401, "views.html#report", "guide, Help on a stock report page"},
        {19603, "views.html#comparison", "guide, Help on a comparison page"},
        {19805, "views.html#fynreport", "guide, Help on a guide report page"},
        {19910, "views.html#fyngraph", "guide, Help on a guide graph page"},
        {20109, "views.html#dolmreport", "guide, Help on a review report page"},
        {20201, "views.html#dolma", "guide, Help on a worksheet A page"},
        {20307, "views.html#dolmb", "guide, Help on a worksheet B page"},
        {20406, "views.html#dolmgraph", "guide, Help on a review graph page"},
        // The data-entry windows: Help and F1 by page, and their fields' tips.
        {3064, "dataentry.html#company", "data entry, Help on the company page"},
        {3068, "dataentry.html#company", "data entry, Help on the options page"},
        {3004, "dataentry.html#company", "data entry, a field's tip"},
        {2901, "dataentry.html#checklist", "check list data entry, Help on its first page"},
        {2904, "dataentry.html#checklist", "check list data entry, Help on its prices page"},
        {2101, "dataentry.html#checklist", "check list data entry, the name's tip"},
        {2406, "dataentry.html#checklist", "check list data entry, a price earnings tip"},
        {12901, "dataentry.html#graph", "graph data entry, Help on its first page"},
        {12905, "dataentry.html#graph", "graph data entry, Help on its quarterly page"},
        {12302, "dataentry.html#graph", "graph data entry, a field's tip"},
        {12999, "dataentry.html#graph", "graph data entry, the tip beside its tabs"},
        {11901, "dataentry.html#analysis", "analysis data entry, Help on its first page"},
        {11104, "dataentry.html#analysis", "analysis data entry, a field's tip"},
        {22001, "dataentry.html#fyn", "guide data entry, Help on its quarterly page"},
        {22002, "dataentry.html#fyn", "guide data entry, Help on its price page"},
        {22019, "dataentry.html#fyn", "guide data entry, a button's tip"},
        {2021, "dataentry.html#dolm", "review data entry, Help and F1"},
        {24023, "dataentry.html#dolm", "review data entry, a cell's tip"},
        {24119, "dataentry.html#dolm", "review data entry, the tip beside its tabs"},
        {7999, "dataentry.html#prefproc", "preferred procedure, Help and F1"},
        {7005, "dataentry.html#prefproc", "preferred procedure, a field's tip"},
        {7038, "dataentry.html#prefproc", "preferred procedure, a yearly value's tip"},
        {frmNotes::helpTopic, "dataentry.html#notes", "notes, Help and F1"},
        // Opening, saving and updating.
        {2999, "companies.html#open", "Open window, Help when opening a company"},
        {2992, "companies.html#open", "Open window, Help when choosing report companies"},
        {2002, "companies.html#open", "Open window, the ticker symbol's tip"},
        {6003, "companies.html#open", "Open window, the tabs' tip"},
        {6706, "companies.html#open", "Open window, a tip when choosing companies"},
        {8999, "companies.html#save", "Save window, Help"},
        {6999, "companies.html#save", "Save window, F1 in its list"},
        {8002, "companies.html#save", "Save window, a file field's tip"},
        {16160, "updates.html#kdf", "update from data files, Help"},
        {16140, "updates.html#prices", "price update, Help"},
        {16130, "updates.html#csv", "price file set-up, Help"},
        // The other dialogs.
        {frmPrintDialog::helpTopic, "printing.html", "print report selections"},
        {frmResetJudgment::helpTopic, "judgment.html#reset", "reset judgment"},
        {frmShareSplit::helpTopic, "judgment.html#split", "share split"},
        {16120, "preferences.html", "preferences"},
        {16110, "websites.html", "favourite web sites"},
        {16100, "websites.html#editor", "web link editor"},
        {21000, "tips.html", "tip of the day"},
        {16180, "welcome.html", "welcome window, F1"},
        {16181, "welcome.html#more", "welcome window, More Help"},
        {16210, "views.html#checklist", "check list introduction"},
        {22200, "views.html#dolma", "worksheet A introduction"},
    };
    PreferencesSandbox box;
    HelpAccess help(box.settings(), &box.host.window, {});
    for (const Sent &s : sent) {
        SCOPED_TRACE(s.sender);
        const QString target = QString::fromLatin1(s.target);
        EXPECT_EQ(HelpCatalogue::topicTarget(s.topic), target) << s.topic;
        // The window opens there, at a section the page has.
        help.ShowHelp(s.topic, QString());
        ASSERT_NE(help.viewer(), nullptr);
        EXPECT_EQ(help.viewer()->browser()->source().toString(), QStringLiteral("qrc:/help/") + target) << s.topic;
        QFile page(QStringLiteral(":/help/") + target.section(QLatin1Char('#'), 0, 0));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << s.target;
        const QString anchor = target.section(QLatin1Char('#'), 1);
        if (!anchor.isEmpty()) {
            EXPECT_TRUE(QString::fromUtf8(page.readAll()).contains(QStringLiteral("<a name=\"%1\">").arg(anchor)))
                << s.target << " has no such section";
        }
    }
    // The new page is listed in the contents.
    bool listed = false;
    for (const HelpCatalogue::Page &p : HelpCatalogue::pages())
        listed = listed || p.file == QLatin1String("updates.html");
    EXPECT_TRUE(listed);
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

// The contents highlight the page help shows, however it came there (a
// help number, the index, a link, Back), and none for a page they do not
// list; the arrow keys in the contents show the page they move to. Escape
// closes help.
TEST(Help, TheContentsHighlightThePageShownAndEscapeClosesHelp)
{
    PreferencesSandbox box;
    HelpAccess help(box.settings(), &box.host.window, {});
    const auto highlighted = [&help]() -> QString {
        QListWidget *contents = help.viewer()->contentsList();
        const QList<QListWidgetItem *> chosen = contents->selectedItems();
        QListWidgetItem *current = contents->currentItem();
        if (!current)
            return chosen.isEmpty() ? QStringLiteral("(none)") : QStringLiteral("(a selection without a highlight)");
        if (chosen != QList<QListWidgetItem *>{current})
            return QStringLiteral("(a highlight not selected)");
        return current->text();
    };
    help.ShowHelp(16120, QString());
    ASSERT_NE(help.viewer(), nullptr);
    QTextBrowser *browser = help.viewer()->browser();
    EXPECT_EQ(highlighted(), "Preferences");
    help.ShowHelp(16220, QString());
    EXPECT_EQ(highlighted(), "The study and review forms");
    help.ShowHelp(-1, QStringLiteral("share"));
    EXPECT_EQ(browser->source().toString(), "qrc:/help/judgment.html#split");
    EXPECT_EQ(highlighted(), "Judgments and share splits");
    browser->setSource(QUrl(QStringLiteral("qrc:/help/glossary.html#pe"))); // a link in the page
    EXPECT_EQ(highlighted(), "Glossary");
    browser->backward();
    EXPECT_EQ(highlighted(), "Judgments and share splits");
    help.ShowHelp(0, QString());
    EXPECT_EQ(highlighted(), "Contents");

    // Down and Up in the contents.
    QListWidget *contents = help.viewer()->contentsList();
    help.viewer()->tabs()->setCurrentIndex(0);
    contents->setFocus();
    QTest::keyClick(contents, Qt::Key_Down);
    EXPECT_EQ(highlighted(), "Tutorial: your first study");
    EXPECT_EQ(browser->source().toString(), "qrc:/help/tutorial.html");
    QTest::keyClick(contents, Qt::Key_Down);
    QTest::keyClick(contents, Qt::Key_Up);
    EXPECT_EQ(browser->source().toString(), "qrc:/help/tutorial.html");

    // Help pages of the user's own, which the contents do not list.
    QFile own(box.dir.filePath(QStringLiteral("own help.html")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("<html><body><h1>Our club's help</h1></body></html>");
    own.close();
    box.settings().store().WriteRegistryValue(QStringLiteral("File"), QStringLiteral("Help"), own.fileName());
    help.ShowHelp(0, QString());
    EXPECT_EQ(browser->source(), QUrl::fromLocalFile(own.fileName()));
    EXPECT_EQ(highlighted(), "(none)");

    QApplication::setActiveWindow(help.viewer());
    QTest::keyClick(browser, Qt::Key_Escape);
    EXPECT_FALSE(help.viewer()->isVisible());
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
    // The help of a data-entry window's page, of the Open window and of an
    // update window.
    for (const qint32 topic : {2903, 2999, 16140}) {
        help.ShowHelp(topic, QString());
        QCoreApplication::processEvents();
        help.viewer()->grab().save(QDir(folder).filePath(QStringLiteral("help_%1.png").arg(topic)));
    }
    help.ShowGlossary();
    QCoreApplication::processEvents();
    help.viewer()->grab().save(QDir(folder).filePath(QStringLiteral("help_glossary.png")));
    frmAbout about(box.settings(), {});
    about.show();
    QCoreApplication::processEvents();
    about.grab().save(QDir(folder).filePath(QStringLiteral("about.png")));
}
