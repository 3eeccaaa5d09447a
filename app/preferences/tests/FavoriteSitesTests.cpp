// The favourite web sites window and the link editor: the tree, the
// buttons each node allows, the price-file links that need their file
// types, adding, editing and deleting links and the company's own site,
// and the window's place and size.

#include "PreferencesTestSupport.h"
#include "QtPrinters.h"
#include "frmEditWebSite.h"
#include "frmWebSites.h"
#include "NextModal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// A window over the seeded links, with every dialog answered by the test.
struct Favourites
{
    PreferencesSandbox box;
    mdlWeb web;
    std::shared_ptr<ZRDCompany> company;
    QStringList warnings, opened, questions;
    bool answerYes = true;
    int changed = 0;
    // The editor's answer: nullopt cancels.
    struct Edit
    {
        qint32 group;
        QString name;
        QString address;
    };
    std::optional<Edit> editAnswer;
    // What the editor was given, recorded before the answer overwrites it.
    QVector<Edit> editorShown;
    // Declared last, so destroyed first: it is built on references to the box's loader and
    // settings and to web, and on a plain pointer to the company.
    std::unique_ptr<frmWebSites> window;

    // The seed has to come before LoadURLTags, which reads the tag rows it stores. The company
    // gets no web address, so its node starts without one.
    explicit Favourites(bool withCompany = true)
    {
        mdlWeb::SeedWebLinks(box.loader());
        web.LoadURLTags(box.loader());
        if (withCompany) {
            company = std::make_shared<ZRDCompany>();
            company->strName = QStringLiteral("Example Works");
            company->strSymbol = QStringLiteral("EXW");
        }
        open();
    }
    // Builds a window from the settings as they are now, so a second call shows what the first
    // window stored. Pointers to the earlier window's nodes are dead afterwards. The handlers
    // capture this, so the struct must stay where it was built.
    void open()
    {
        frmWebSites::Services s;
        s.warn = [this](QWidget *, const QString &t) { warnings << t; };
        s.open = [this](QWidget *, const QString &a) { opened << a; };
        s.ask = [this](const QString &q) {
            questions << q;
            return answerYes;
        };
        // On cancel the three references stay untouched; otherwise the answer is written through
        // them, as a user's input would be.
        s.edit = [this](bool, qint32 &group, QString &name, QString &address) {
            editorShown.push_back({group, name, address});
            if (!editAnswer)
                return false;
            group = editAnswer->group;
            name = editAnswer->name;
            address = editAnswer->address;
            return true;
        };
        s.companyChanged = [this] { ++changed; };
        window = std::make_unique<frmWebSites>(box.loader(), box.ctx->objLocalizer.get(), box.settings(),
                                               company.get(), web, std::move(s));
        window->prepare();
    }
    // The keys in the order shown, read from the item data of column 0. A group that does not
    // exist gives an empty list, the same as one without links.
    QStringList childrenOf(const QString &groupKey) const
    {
        QStringList keys;
        if (QTreeWidgetItem *g = window->node(groupKey))
            for (int i = 0; i < g->childCount(); ++i)
                keys << g->child(i)->data(0, Qt::UserRole).toString();
        return keys;
    }
    // One digit for each button in the order Add, Edit, Delete, GO!, Close, 1 for enabled: "11001"
    // has Delete and GO! off.
    QString buttons() const
    {
        QString s;
        for (QPushButton *b : {window->addButton(), window->editButton(), window->deleteButton(), window->goButton(),
                               window->closeButton()})
            s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
};

} // namespace

TEST(FavoriteSites, TreeListsGroupsWithTheCompanySiteFirst)
{
    Favourites f;
    QStringList groups;
    for (int i = 0; i < f.window->tree()->topLevelItemCount(); ++i)
        groups << f.window->tree()->topLevelItem(i)->text(0);
    // By name, not by ID: Investing is group 3 and still comes before Price Data, group 2.
    EXPECT_EQ(groups, QStringList({"Company Links", "Investing", "Price Data"}));
    // After the company's site the links go by name: Company news (1), Filings (3), Stock quote
    // (2). The site is put first and not sorted in, as "Example Works" would come after "Company
    // news".
    EXPECT_EQ(f.childrenOf("WG1"), QStringList({"WE0", "WE1", "WE3", "WE2"}));
    EXPECT_EQ(f.window->node("WE0")->text(0), "Example Works - Company Web Site");
    EXPECT_FALSE(f.window->node("WG1")->isExpanded());

    Favourites none(false);
    EXPECT_EQ(none.window->node("WE0"), nullptr);
    EXPECT_EQ(none.buttons(), "10001"); // nothing current: Add and Close
}

TEST(FavoriteSites, ButtonsFollowTheNodeClicked)
{
    Favourites f;
    struct Case
    {
        const char *key;
        const char *buttons;
    };
    // A group can be neither edited, deleted nor opened, and a stored link allows everything. The
    // cases run in this order, and the checks after the loop need WE2 to be the last one clicked.
    const Case cases[] = {
        {"WG1", "10001"},
        {"WE0", "11001"}, // the company has no address yet: Edit only
        {"WE2", "11111"},
    };
    for (const Case &c : cases) {
        f.window->clickNode(QString::fromLatin1(c.key));
        EXPECT_EQ(f.buttons(), QString::fromLatin1(c.buttons)) << c.key;
    }
    // The label shows the node and its address with the tags replaced.
    EXPECT_EQ(f.window->urlLabel()->text(), "Stock quote\n\nhttps://quotes.example/quote?s=EXW");
    f.window->Go();
    EXPECT_EQ(f.opened, QStringList{"https://quotes.example/quote?s=EXW"});
}

// The highlight moved with the keys is the node GO!, Edit and Delete act
// on, with the buttons it allows: the company's site without an address
// leaves GO! disabled. Passing over a price-file link that is blocked says
// nothing; GO! on it gives the warning and opens nothing.
TEST(FavoriteSites, TheHighlightMovedWithTheKeysIsWhatGoOpens)
{
    Favourites f;
    // Shown directly, since Me_Load would not return before the window is closed, and the keys
    // have to be pressed while it is open.
    f.window->show();
    QTreeWidget *tree = f.window->tree();
    tree->setFocus();
    const auto press = [tree](Qt::Key key) { QTest::keyClick(tree, key); };
    // The tree's own highlight, read apart from the window's currentKey so that the two can be
    // compared.
    const auto current = [tree] {
        return tree->currentItem() ? tree->currentItem()->data(0, Qt::UserRole).toString() : QString();
    };
    // Focus alone may already have made the first item current; Home is pressed just when it has
    // not.
    if (current().isEmpty())
        press(Qt::Key_Home);
    ASSERT_EQ(current(), "WG1");
    EXPECT_EQ(f.window->currentKey(), "WG1");
    EXPECT_EQ(f.buttons(), "10001");
    press(Qt::Key_Right); // open the group
    press(Qt::Key_Down);
    EXPECT_EQ(f.window->currentKey(), "WE0");
    EXPECT_EQ(f.buttons(), "11001") << "the company's site has no address";
    press(Qt::Key_Down);
    EXPECT_EQ(f.window->currentKey(), "WE1");
    EXPECT_EQ(f.buttons(), "11111");
    press(Qt::Key_Down);
    EXPECT_EQ(f.window->currentKey(), "WE3");
    EXPECT_TRUE(f.window->urlLabel()->text().startsWith(f.window->node("WE3")->text(0)))
        << f.window->urlLabel()->text().toStdString();
    QTest::mouseClick(f.window->goButton(), Qt::LeftButton);
    ASSERT_EQ(f.opened.size(), 1);
    // The expected text takes the same way as the opened one: tags replaced, address checked,
    // fully encoded. Comparing with the expanded text alone would not do, because a tag left for
    // want of a value, such as "<EXCHANGE>", goes out as "%3CEXCHANGE%3E".
    EXPECT_EQ(f.opened.last(), mdlWeb::WebAddress(f.window->GetWebEntryURL("WE3", true))->toString(QUrl::FullyEncoded));
    // The click on GO! does not matter for the keys, which are sent straight to the tree.
    press(Qt::Key_Up);
    QTest::mouseClick(f.window->goButton(), Qt::LeftButton);
    ASSERT_EQ(f.opened.size(), 2);
    EXPECT_EQ(f.opened.last(), mdlWeb::WebAddress(f.window->GetWebEntryURL("WE1", true))->toString(QUrl::FullyEncoded));

    // Over the price-file links, the last group's, and back up to the PRC one.
    press(Qt::Key_End);
    // End lands on Price Data, the last group and still closed, so it has to be opened before Down
    // can reach its links.
    press(Qt::Key_Right);
    QStringList passed;
    // Price history (WE29) comes before Quotes of my companies (WE4) by name, so the two steps end
    // on WE4.
    for (int i = 0; i < f.childrenOf("WG2").size(); ++i) {
        press(Qt::Key_Down);
        passed << f.window->currentKey();
    }
    EXPECT_TRUE(passed.contains("WE4") && passed.contains("WE29")) << passed.join(' ').toStdString();
    // Each step up also shortens passed, so the loop ends even if WE29 is not met; the assertion
    // after it then fails instead of the test hanging.
    while (f.window->currentKey() != "WE29" && !passed.isEmpty()) {
        press(Qt::Key_Up);
        passed.removeLast();
    }
    ASSERT_EQ(f.window->currentKey(), "WE29");
    EXPECT_TRUE(f.warnings.isEmpty()) << "passing over the links warns";
    // The block is already known here, though no warning was given; GO! is what tells it.
    EXPECT_TRUE(f.window->blocked());
    QTest::mouseClick(f.window->goButton(), Qt::LeftButton);
    ASSERT_EQ(f.warnings.size(), 1);
    EXPECT_TRUE(f.warnings[0].startsWith("PRC file"));
    // Still the two addresses opened before, so the blocked link added none.
    EXPECT_EQ(f.opened.size(), 2);
}

TEST(FavoriteSites, PriceFileLinksNeedTheirFileTypes)
{
    Favourites f;
    f.window->clickNode("WE29");
    // A click warns at once, unlike a move with the keys, and GO! below warns a second time.
    ASSERT_EQ(f.warnings.size(), 1);
    EXPECT_TRUE(f.warnings[0].startsWith("PRC file"));
    EXPECT_TRUE(f.window->blocked());
    f.window->Go();
    EXPECT_EQ(f.warnings.size(), 2);
    EXPECT_TRUE(f.opened.isEmpty());
    f.window->clickNode("WE4");
    // The two file types are checked separately, each with its own warning.
    EXPECT_TRUE(f.warnings.last().startsWith("CSV file"));
    f.window->clickNode("WE1");
    // The block belongs to the current node and is lifted by moving to an ordinary link.
    EXPECT_FALSE(f.window->blocked());

    // Once the program opens PRC files, the link opens with the symbols.
    f.box.addCompany("Alpha", "AAA");
    // The opener registered is the program's own file, because a link is allowed while this
    // program opens the type, not while just any program does.
    ASSERT_TRUE(f.box.settings().CreateFileAssociation("PRC", "Tessel.PRCDocument", f.box.settings().programFile(),
                                                       "Price file"));
    // The association is looked up again on the click, so the window need not be opened anew.
    f.window->clickNode("WE29");
    EXPECT_FALSE(f.window->blocked());
    f.window->Go();
    // The list holds AAA alone: Alpha was stored in the database, while the open company EXW
    // exists in memory only.
    EXPECT_EQ(f.opened.last(), "https://prices.example/history.prc?s=AAA");
}

TEST(FavoriteSites, AddEditAndDeleteLinks)
{
    Favourites f;
    // Add: group 1 preset with a company; texts stored as typed.
    f.editAnswer = Favourites::Edit{1, QStringLiteral("O'Brien's page"), QStringLiteral("https://ob.example/?a='1'")};
    f.window->Add();
    ASSERT_EQ(f.editorShown.size(), 1);
    EXPECT_EQ(f.editorShown[0].group, 1);
    EXPECT_TRUE(f.editorShown[0].name.isEmpty());
    QString added;
    // The new link's ID is not known beforehand, so its key is found by its name.
    for (const QString &key : f.childrenOf("WG1"))
        if (f.window->node(key)->text(0) == "O'Brien's page")
            added = key;
    ASSERT_FALSE(added.isEmpty());
    // Asked without expansion, this is the stored text. The apostrophes in name and address have
    // to come back unchanged, without being doubled or ending the text early.
    EXPECT_EQ(f.window->GetWebEntryURL(added, false), "https://ob.example/?a='1'");
    EXPECT_TRUE(f.window->currentKey().isEmpty()); // no group was open

    // Edit shows the tags as stored; the link stays selected, its group open.
    f.window->clickNode("WE2");
    // The answer names group 2, so this edit moves the link out of group 1 as well as renaming it.
    f.editAnswer = Favourites::Edit{2, QStringLiteral("Quote"), QStringLiteral("https://q.example/<SYMBOL>")};
    f.window->Edit();
    EXPECT_EQ(f.editorShown.last().address, "https://quotes.example/quote?s=<SYMBOL>");
    // The link keeps its ID when it moves, so the same key is now found under the other group.
    EXPECT_EQ(f.childrenOf("WG2").contains("WE2"), true);
    EXPECT_TRUE(f.window->node("WG2")->isExpanded());
    EXPECT_EQ(f.window->tree()->currentItem(), f.window->node("WE2"));

    // The company's own site: its address changes and the company is
    // marked changed, so the address is saved.
    f.window->clickNode("WE0");
    f.editAnswer = Favourites::Edit{1, QStringLiteral("ignored"), QStringLiteral("www.exampleworks.example")};
    f.window->Edit();
    EXPECT_EQ(f.company->strURLAddress, "www.exampleworks.example");
    EXPECT_EQ(f.changed, 1);
    f.window->clickNode("WE0");
    // With an address GO! and Delete are enabled too, where the same node gave "11001" before.
    EXPECT_EQ(f.buttons(), "11111");

    // Delete: the company's site is refused, a link asked for.
    f.window->Delete();
    // Delete is enabled on this node but answers with a warning and asks no question.
    EXPECT_TRUE(f.warnings.last().startsWith("Cannot delete company specific website."));
    f.window->clickNode("WE5");
    f.answerYes = false;
    f.window->Delete();
    EXPECT_TRUE(f.questions.last().startsWith("Delete 'Investing basics'"));
    // Answering No leaves the link in the tree; the same call with Yes removes it below.
    EXPECT_NE(f.window->node("WE5"), nullptr);
    f.answerYes = true;
    f.window->Delete();
    EXPECT_EQ(f.window->node("WE5"), nullptr);
    // The tree is filled again after the deletion, with the group left open and no node current,
    // which turns Edit, Delete and GO! off.
    EXPECT_TRUE(f.window->node("WG3")->isExpanded());
    EXPECT_TRUE(f.window->currentKey().isEmpty());
    EXPECT_EQ(f.buttons(), "10001");
}

TEST(FavoriteSites, WindowKeepsItsMinimumAndItsButtonsBottomRight)
{
    Favourites f;
    frmWebSites &w = *f.window;
    // Twips in a pixel, at 1440 twips an inch: 15 at 96 dpi. The smallest width of 4900 twips is
    // then 326 whole pixels, and the checks allow one less for rounding.
    const double tpp = 1440.0 / w.logicalDpiX();
    EXPECT_GE(w.minimumWidth(), int(4900 / tpp) - 1);
    EXPECT_GE(w.minimumHeight(), int(3600 / tpp) - 1);
    w.layoutFor(QSize(900, 700));
    const QRect frame = w.commandFrame()->geometry();
    // The frame keeps 300 twips from the right edge. QRect::right() is the last pixel inside,
    // hence the further 1: at 96 dpi this is 900 - 20 - 1 = 879.
    EXPECT_EQ(frame.right(), 900 - int(std::lround(300 / tpp)) - 1);
    // The space between tree and buttons shows in the width alone; the label and the check box
    // below share that width, so the three form one column.
    EXPECT_EQ(w.tree()->width(), frame.left() - int(std::lround(300 / tpp)));
    EXPECT_EQ(w.urlLabel()->width(), w.tree()->width());
    EXPECT_EQ(w.autoExit()->width(), w.tree()->width());
    // From top to bottom come tree, label and check box, and none may overlap the next.
    EXPECT_LT(w.tree()->geometry().bottom(), w.urlLabel()->y());
    EXPECT_LT(w.urlLabel()->geometry().bottom(), w.autoExit()->y());
}

TEST(FavoriteSites, PlaceAndAutoCloseAreKept)
{
    Favourites f;
    // Queued before Me_Load, which blocks until the window closes; the timer fires inside its
    // event loop, changes the place and the choice, and closes the window.
    QTimer::singleShot(0, f.window.get(), [&] {
        f.window->setGeometry(40, 60, 700, 500);
        f.window->autoExit()->setChecked(true);
        f.window->reject(); // the close box
    });
    f.window->Me_Load();
    EXPECT_TRUE(f.box.settings().AutoHideFavoriteSites());
    float left = 0, top = 0, width = 0, height = 0;
    QString columns, path;
    f.box.settings().GetOpenSavePos(20, left, top, width, height, columns, path);
    const double tpp = 1440.0 / f.window->logicalDpiX();
    // The place is stored in twips: 700 pixels are 10500 at 96 dpi. Two pixels of leeway cover the
    // rounding on the way there and back.
    EXPECT_NEAR(width, 700 * tpp, 2 * tpp);
    EXPECT_NEAR(height, 500 * tpp, 2 * tpp);
    // A new window has to take the choice and the size from the settings, as nothing else passes
    // from the first one to it.
    f.open();
    EXPECT_TRUE(f.window->autoExit()->isChecked());
    EXPECT_EQ(f.window->size(), QSize(700, 500));

    // A place beyond the screen is brought back onto it.
    f.box.settings().SetOpenSavePos(20, 900000, 900000, 700 * tpp, 500 * tpp, QString(), QString());
    f.open();
    const QSizeF screen = f.box.settings().screenSizeTwips();
    // The window's position is in pixels and the screen size in twips, so the position is
    // converted before the two are compared.
    EXPECT_LE(f.window->x() * tpp, screen.width());
    EXPECT_LE(f.window->y() * tpp, screen.height());
}

TEST(FavoriteSites, EditorAcceptsOnlyAGroupANameAndAnAddress)
{
    PreferencesSandbox box;
    mdlWeb::SeedWebLinks(box.loader());
    frmEditWebSite editor;
    qint32 group = 0;
    QString name = QStringLiteral("  Spaced  "), address;
    // Set up before EditWebSite is called, because that call shows the editor modally and returns
    // after the button has been clicked in here.
    onNextModal([&](QWidget *) {
        EXPECT_EQ(editor.cmbGroup()->currentIndex(), -1); // group 0 selects none
        EXPECT_EQ(editor.txtName()->text(), "Spaced");
        EXPECT_FALSE(editor.okButton()->isEnabled());
        editor.txtURL()->setText(QStringLiteral("   "));
        // Name and group are now given, so the address of three blanks is what still keeps OK off.
        editor.cmbGroup()->setCurrentIndex(0);
        EXPECT_FALSE(editor.okButton()->isEnabled()); // blanks only
        editor.txtURL()->setText(QStringLiteral(" https://x.example/ "));
        EXPECT_TRUE(editor.okButton()->isEnabled());
        EXPECT_EQ(editor.txtName()->maxLength(), 50);
        EXPECT_EQ(editor.txtURL()->maxLength(), 255);
        editor.okButton()->click();
    });
    ASSERT_TRUE(editor.EditWebSite(true, box.ctx->objLocalizer.get(), box.loader(), group, name, address));
    EXPECT_EQ(editor.windowTitle(), "Add new site");
    // The group comes back as the ID held in the item's data, not as its place in the list.
    EXPECT_EQ(group, editor.cmbGroup()->itemData(0).toInt());
    // The blanks around name and address are gone in what the caller gets back, not just in the
    // check for OK.
    EXPECT_EQ(name, "Spaced");
    EXPECT_EQ(address, "https://x.example/");

    // Started with a group that exists, so the editor has to select it, and with texts whose
    // survival shows that Cancel writes nothing back.
    qint32 kept = 2;
    QString keptName = QStringLiteral("n"), keptAddress = QStringLiteral("a");
    onNextModal([&](QWidget *) {
        EXPECT_EQ(editor.cmbGroup()->currentData().toInt(), 2);
        editor.cancelButton()->click();
    });
    // The same editor is used again, now without a Localizer: its title has to change and still be
    // there without translated strings.
    EXPECT_FALSE(editor.EditWebSite(false, nullptr, box.loader(), kept, keptName, keptAddress));
    EXPECT_EQ(editor.windowTitle(), "Edit site");
    EXPECT_EQ(keptName, "n");
}

// Pictures of the window for the eye; run under a real X server with
// TESSEL_SCREENSHOT_DIR set.
TEST(FavoriteSites, Screenshot)
{
    const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    // Skipped on ordinary runs, since the pictures are for looking at and nothing is checked on
    // them.
    if (folder.isEmpty())
        GTEST_SKIP() << "TESSEL_SCREENSHOT_DIR is not set";
    Favourites f;
    f.window->clickNode("WE2");
    f.window->node("WG3")->setExpanded(true);
    f.window->show();
    // Layout and paint events are still waiting after show(); they are handled first so that the
    // picture shows the finished window.
    QCoreApplication::processEvents();
    f.window->grab().save(QDir(folder).filePath(QStringLiteral("favorites.png")));
    // The second picture is taken at the minimum size, where the tree, label and buttons have the
    // least room.
    f.window->resize(f.window->minimumSize());
    QCoreApplication::processEvents();
    f.window->grab().save(QDir(folder).filePath(QStringLiteral("favorites-smallest.png")));
}
