// Where help comes up when the user asks for it in a modal window, on a
// real desktop (run at 1920 x 1080 and at 1280 x 800): beside that window,
// on the side of the screen with room, narrowed to that room down to the
// width its pages still read at, so that it covers none of what the user
// works on (the company names of the Open window, the tabs of the
// preferences); only where no side has room does it cover some of it, and
// then the least, leaving the window's buttons in view. Its contents read
// whole at the width it comes up at. Windows centred on the screen and
// windows the user left at an edge of it.

#include "DesktopProgram.h"

#include "HelpViewer.h"
#include "StackingChecks.h"
#include "mdlOpenSave.h"

#include <QListWidget>
#include <QScreen>

namespace {

// A place in pixels written as the settings keep it (twips).
QString storedBox(const QRect &box)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(box.x() * 15)
        .arg(box.y() * 15)
        .arg(box.width() * 15)
        .arg(box.height() * 15);
}

// Every title of a list is read whole at the width the list has: wrapped
// within its row, none cut at its edge.
::testing::AssertionResult titlesReadWhole(const QListWidget *list)
{
    const int width = list->viewport()->width();
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem *item = list->item(i);
        const QRect row = list->visualItemRect(item);
        const QRect text = list->fontMetrics().boundingRect(QRect(0, 0, qMax(1, row.width() - 6), 10000),
                                                            Qt::TextWordWrap, item->text());
        if (row.right() >= width + 1 || text.height() > row.height() || text.width() > width)
            return ::testing::AssertionFailure() << "\"" << qPrintable(item->text()) << "\" is cut: its row is "
                                                 << row.width() << "x" << row.height() << " in a list "
                                                 << width << " wide, its text needs " << text.width() << "x"
                                                 << text.height();
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(HelpBeside, HelpComesUpBesideTheModalWindowItIsAskedForIn)
{
    guiTestApp();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const auto openCompany = [](DesktopProgram &p) {
        mdlOpenSave dialogs(p.ctx->objLoader, p.ctx->objLocalizer, &p.settings());
        dialogs.setOwner(p.mainWindow());
        dialogs.setHelpHandler([&p](int topic) { p.host.services().showHelp(topic, QString()); });
        QVector<qint32> ids;
        QStringList files;
        dialogs.ShowCompanyDialog(9, false, QString(), 1, nullptr, ids, files, false);
    };
    const auto webSites = [](DesktopProgram &p) { p.group->ShowFavoriteWebSites(); };
    const QSize sites(640, 420);
    const struct Road
    {
        const char *name;
        const char *placeName; // the setting of the window's place, or none
        QRect place;
        std::function<void(DesktopProgram &)> open;
        bool helpBefore = false; // help was open once before, and closed
    } roads[] = {
        {"the preferences, centred", nullptr, QRect(), [](DesktopProgram &p) { p.group->ShowPreferences(); }},
        {"the Open window, centred", nullptr, QRect(), openCompany},
        {"the Open window, at the left edge", "OpenPos",
         QRect(area.topLeft() + QPoint(4, 40), QSize(area.width() * 2 / 5, area.height() / 2)), openCompany},
        {"the favourite web sites, centred", "FavoriteWebSitesPos",
         QRect(area.center() - QPoint(sites.width() / 2, sites.height() / 2), sites), webSites},
        {"the favourite web sites, at the right edge", "FavoriteWebSitesPos",
         QRect(area.topRight() + QPoint(-sites.width() - 10, 60), sites), webSites},
        {"the favourite web sites, at the bottom edge", "FavoriteWebSitesPos",
         QRect(QPoint(area.left() + 200, area.bottom() - sites.height() - 10), sites), webSites},
        {"the preferences, centred, with help open once before", nullptr, QRect(),
         [](DesktopProgram &p) { p.group->ShowPreferences(); }, true},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        DesktopProgram program;
        ASSERT_TRUE(onRealDesktop());
        if (road.placeName) {
            program.settings().store().WriteRegistryValue(QStringLiteral("Location"),
                                                          QString::fromLatin1(road.placeName), storedBox(road.place));
        }
        if (road.helpBefore) {
            program.group->ShowHelp(0, QString());
            ASSERT_TRUE(opensAboveModal(program.helpWindow(), program.mainWindow()));
            program.helpWindow()->close();
        }
        bool checked = false;
        inNextModal([&](QWidget *modal) {
            userPresses(modal, Qt::Key_F1);
            auto *help = qobject_cast<HelpViewer *>(program.helpWindow());
            ASSERT_TRUE(opensAboveModal(help, modal));
            waitOnDesktop([&] { return desktopFramed(help) && placementFault(help).isEmpty(); });
            EXPECT_TRUE(standsBeside(help, modal, help->readableSize()));
            EXPECT_TRUE(titlesReadWhole(help->contentsList()));
            saveScreen(QStringLiteral("help-beside-%1x%2-%3")
                           .arg(area.width())
                           .arg(area.height())
                           .arg(QString::fromLatin1(road.name).replace(QLatin1Char(' '), QLatin1Char('-'))));
            checked = true;
            help->close();
            closeModal(modal);
        });
        road.open(program);
        EXPECT_TRUE(checked);
    }
}
