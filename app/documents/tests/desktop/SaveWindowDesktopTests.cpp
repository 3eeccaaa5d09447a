// The save windows typed into at once on a real desktop, as the window
// manager hands the focus over: a name typed with the keyboard the moment
// the window is up goes into its name box, and while the description is
// empty the window says that Save waits for it; and the places lists of the
// save and open windows passed through with the keyboard.

#include "../DocumentCommandTestSupport.h"

#include "DesktopChecks.h"
#include "DesktopInput.h"
#include "Localizer.h"
#include "PlacesListChecks.h"
#include "ZRDOpen.h"
#include "ZRDSave.h"
#include "mdlOpenSave.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

TEST(SaveWindowOnTheDesktop, ANameTypedAtOnceGoesIntoTheNameBox)
{
    DocumentDatabase db;
    ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
    ASSERT_TRUE(DesktopInput::available());
    mdlOpenSave dialogs(db.loader, std::make_shared<Localizer>(), db.settings.get());
    struct Case
    {
        const char *what;
        std::function<bool()> show;
        bool described; // the description box comes filled
    };
    ZRDCompany company;
    company.strName = QStringLiteral("Acme");
    company.strSymbol = QStringLiteral("ACM");
    QVector<qint32> ids;
    QStringList files;
    QString name, description;
    qint32 id = 0;
    const Case cases[] = {
        {"Save DOLM Report", [&] { return dialogs.ShowDOLMReportDialog(32, ids, &name, &description, &id); }, false},
        {"Save Comparison", [&] { return dialogs.ShowComparisonDialog(13, ids, &name, &description, &id); }, false},
        {"Save Company",
         [&] { return dialogs.ShowCompanyDialog(10, false, QString(), 0, &company, ids, files, false); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString typed, waits;
        bool focusInName = false;
        onNextModal([&](QWidget *window) {
            auto *nameBox = window->findChild<QLineEdit *>(QStringLiteral("txtCompany"));
            auto *waitsLine = window->findChild<QLabel *>(QStringLiteral("lblSaveWaits"));
            ASSERT_TRUE(nameBox);
            // No click: the keys go where the window manager's activation
            // and the window put the focus.
            waitOnDesktop([window] { return keysGoTo(window); });
            focusInName = waitOnDesktop([nameBox] { return nameBox->hasFocus(); });
            DesktopInput::type(QStringLiteral("Spring"));
            waitOnDesktop([nameBox] { return nameBox->text() == QLatin1String("Spring"); });
            typed = nameBox->text();
            waits = waitsLine && waitsLine->isVisible() ? waitsLine->text() : QStringLiteral("(nothing)");
            window->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        });
        EXPECT_FALSE(c.show());
        EXPECT_TRUE(focusInName) << "the name box does not hold the focus";
        EXPECT_EQ(typed.toStdString(), "Spring");
        EXPECT_EQ(waits.toStdString(), c.described ? "(nothing)" : "Fill in Description to save.");
    }
}

// The places list of the save window and of the open window, passed
// through with the keyboard as the window manager hands it over: an arrow
// only shows another place, the folder stays, and Enter or Space goes
// there; neither key saves or opens anything.
TEST(SaveWindowOnTheDesktop, AnArrowOnThePlacesListKeepsTheFolder)
{
    DocumentDatabase db;
    ASSERT_TRUE(onRealDesktop()) << "not run on the X server of run-on-desktop.sh";
    ASSERT_TRUE(DesktopInput::available());
    mdlOpenSave dialogs(db.loader, std::make_shared<Localizer>(), db.settings.get());
    QTemporaryDir first, second, third;
    struct Case
    {
        const char *what;
        const char *places; // the list
        const char *folder; // what shows the folder
        std::function<bool()> show;
    };
    ZRDCompany company;
    company.strName = QStringLiteral("Acme");
    company.strSymbol = QStringLiteral("ACM");
    QVector<qint32> ids;
    QStringList files;
    const Case cases[] = {
        {"Save Company", "drvSave", "lblFolder",
         [&] { return dialogs.ShowCompanyDialog(10, false, QString(), 0, &company, ids, files, false); }},
        {"Open Company", "drvOpen", "dirOpen",
         [&] { return dialogs.ShowCompanyDialog(9, false, QString(), 0, nullptr, ids, files, false); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList faults;
        bool stillOpen = false;
        onNextModal([&](QWidget *window) {
            waitOnDesktop([window] { return keysGoTo(window); });
            if (auto *save = window->findChild<ZRDSave *>()) {
                save->setCurrentTab(ZRDSave::idTabCompanyDataFileList);
            } else if (auto *open = window->findChild<ZRDOpen *>()) {
                open->setCurrentTab(ZRDOpen::idTabCompanyDataFileList);
            }
            auto *places = window->findChild<QComboBox *>(QString::fromLatin1(c.places));
            auto *folderLabel = window->findChild<QLabel *>(QString::fromLatin1(c.folder));
            auto *folderList = window->findChild<QListWidget *>(QString::fromLatin1(c.folder));
            ASSERT_TRUE(places && (folderLabel || folderList));
            places->clear();
            int n = 0;
            for (const QTemporaryDir *dir : {&first, &second, &third})
                places->addItem(QStringLiteral("Place %1").arg(++n), QDir::cleanPath(dir->path()));
            if (auto *save = window->findChild<ZRDSave *>())
                save->setInitDir(first.path());
            else if (auto *open = window->findChild<ZRDOpen *>())
                open->setInitDir(first.path());
            places->setFocus(Qt::TabFocusReason);
            waitOnDesktop([places] { return places->hasFocus(); });
            faults = PlacesListChecks::walk(
                places,
                [&] {
                    if (folderLabel)
                        return folderLabel->text();
                    return folderList->count() ? QDir::fromNativeSeparators(folderList->item(0)->text()) : QString();
                },
                [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
                    DesktopInput::key(key, modifiers);
                    DesktopInput::settle(60);
                });
            stillOpen = window->isVisible();
            if (auto *cancel = window->findChild<QPushButton *>(QStringLiteral("cmdCancel")))
                cancel->click();
        });
        EXPECT_FALSE(c.show()) << "a key on the places list saved or opened";
        EXPECT_TRUE(stillOpen);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
    }
}
