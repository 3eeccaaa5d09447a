// The save windows typed into at once on a real desktop, as the window
// manager hands the focus over: a name typed with the keyboard the moment
// the window is up goes into its name box, and while the description is
// empty the window says that Save waits for it.

#include "../DocumentCommandTestSupport.h"

#include "DesktopChecks.h"
#include "DesktopInput.h"
#include "Localizer.h"
#include "mdlOpenSave.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
            waitOnDesktop([window] { return window->isActiveWindow(); });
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
