// A control the user cannot use looks so on the screen: the favourite web
// sites' GO! and Delete site on the company's own site while it has no
// address, the link editor's OK before a name and an address, and the
// preferences' Apply before a change, with the values a beginner sees
// greyed. Each is disabled, its text is drawn in another colour than an
// enabled control's (its palette, and the pixels on the screen: its
// caption lighter than an enabled button's beside it), and a click on it
// does nothing.

#include "DesktopProgram.h"

#include "DisabledLook.h"
#include "ScreenPixels.h"
#include "ZRDCompany.h"
#include "frmEditWebSite.h"
#include "frmOptions.h"
#include "frmWebSites.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// The darkest grey of a button's caption on the screen, its edge left out.
int captionLevel(QPushButton *button)
{
    const QImage shown = screenPixelsOf(button);
    if (shown.isNull()) {
        ADD_FAILURE() << "the screen under " << qPrintable(button->text()) << " could not be read";
        return -1;
    }
    return darkestLevel(shown.copy(shown.rect().adjusted(4, 4, -4, -4)));
}

// The disabled button is drawn lighter than the enabled one, by more than
// a shade: its caption greyed, the other's black.
void expectGreyedBeside(QPushButton *disabled, QPushButton *enabled)
{
    ASSERT_TRUE(disabled && enabled);
    EXPECT_FALSE(disabled->isEnabled()) << qPrintable(disabled->text());
    EXPECT_TRUE(enabled->isEnabled()) << qPrintable(enabled->text());
    EXPECT_EQ(disabledLookFault(disabled), QString());
    const int greyed = captionLevel(disabled);
    const int black = captionLevel(enabled);
    EXPECT_GT(greyed, black + 60) << qPrintable(disabled->text()) << " is drawn as dark as "
                                  << qPrintable(enabled->text());
}

void expectEveryDisabledControlGreyed(QWidget *window)
{
    EXPECT_EQ(disabledControlsThatLookEnabled(window), QStringList()) << qPrintable(window->windowTitle());
}

} // namespace

TEST(DisabledLook, FavouriteSitesAndTheLinkEditor)
{
    DesktopProgram program;
    auto company = std::make_shared<ZRDCompany>();
    company->strName = QStringLiteral("Example Works");
    company->strSymbol = QStringLiteral("EXW");
    program.ctx->objCurrentCompany = company;
    QStringList opened;
    program.group->setOpener([&opened](QWidget *, const QString &address) { opened << address; });

    bool sitesChecked = false, editorChecked = false;
    inNextModal([&](QWidget *modal) {
        auto *sites = qobject_cast<frmWebSites *>(modal);
        ASSERT_NE(sites, nullptr);
        // The company's own site, which has no address yet: Edit only.
        QTreeWidgetItem *node = sites->node(QStringLiteral("WE0"));
        ASSERT_NE(node, nullptr);
        sites->tree()->expandItem(node->parent());
        sites->tree()->scrollToItem(node);
        const QRect row = sites->tree()->visualItemRect(node);
        QTest::mouseClick(sites->tree()->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        ASSERT_TRUE(waitOnDesktop([&] { return sites->editButton()->isEnabled(); }));
        DesktopInput::settle(100);
        expectGreyedBeside(sites->goButton(), sites->addButton());
        expectGreyedBeside(sites->deleteButton(), sites->editButton());
        expectEveryDisabledControlGreyed(sites);
        saveScreen(QStringLiteral("disabled-look-web-sites"));
        userClicks(sites->goButton());
        userClicks(sites->deleteButton());
        DesktopInput::settle(100);
        EXPECT_EQ(opened, QStringList());
        EXPECT_TRUE(sites->isVisible());
        sitesChecked = true;

        inNextModal(
            [&](QWidget *modal) {
                auto *editor = qobject_cast<frmEditWebSite *>(modal);
                ASSERT_NE(editor, nullptr);
                expectGreyedBeside(editor->okButton(), editor->cancelButton());
                expectEveryDisabledControlGreyed(editor);
                saveScreen(QStringLiteral("disabled-look-link-editor"));
                userClicks(editor->okButton());
                DesktopInput::settle(100);
                EXPECT_TRUE(editor->isVisible());
                editorChecked = true;
            },
            sites);
        userClicks(sites->addButton());
    });
    program.group->ShowFavoriteWebSites();
    EXPECT_TRUE(sitesChecked);
    EXPECT_TRUE(editorChecked);
}

TEST(DisabledLook, PreferencesBeforeAChange)
{
    for (const qint32 level : {0, 1}) {
        SCOPED_TRACE(level == 0 ? "beginner" : "experienced");
        DesktopProgram program;
        program.settings().setUserMode(level);
        bool checked = false;
        inNextModal([&](QWidget *modal) {
            auto *options = qobject_cast<frmOptions *>(modal);
            ASSERT_NE(options, nullptr);
            expectGreyedBeside(options->applyButton(), options->okButton());
            // A beginner sees the values he cannot change greyed.
            expectEveryDisabledControlGreyed(options);
            saveScreen(QStringLiteral("disabled-look-preferences-%1").arg(level));
            userClicks(options->applyButton());
            DesktopInput::settle(100);
            EXPECT_FALSE(options->applyButton()->isEnabled());
            EXPECT_TRUE(options->isVisible());
            checked = true;
        });
        program.group->ShowPreferences();
        EXPECT_TRUE(checked);
    }
}
