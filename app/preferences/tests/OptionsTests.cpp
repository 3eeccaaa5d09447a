// The preferences dialog and its write-back: opening in beginner and
// experienced mode, the rules that enable Apply, Defaults page by page, the
// file-type lists, the keys, Apply and OK, and a declined level switch.

#include "NextModal.h"
#include "PreferencesCommands.h"
#include "PreferencesTestSupport.h"
#include "QtPrinters.h"
#include "frmOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMultiMap>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The dialog over sandbox settings; what it asks of the program recorded.
struct Options
{
    PreferencesSandbox box;
    QVector<int> lists;
    QVector<qint32> appliedLevels;
    QVector<qint32> zones;
    QVector<qint32> topics;
    int viewPushes = 0;
    qint32 colourAnswer = -1; // -1: the dialog is cancelled
    std::unique_ptr<frmOptions> dialog;

    void open()
    {
        frmOptions::Host host;
        host.setZoneType = [this](qint32 z) { zones << z; };
        host.applyOptionsToAllViews = [this] { ++viewPushes; };
        host.applyPreferences = [this](qint32 level) {
            appliedLevels << level;
            if (level != box.settings().UserMode())
                box.host.SetUserLevel(level);
        };
        host.editLookupList = [this](int kind) { lists << kind; };
        host.showHelp = [this](qint32 topic) { topics << topic; };
        host.chooseColor = [this](qint32 seed) { return colourAnswer < 0 ? seed : colourAnswer; };
        host.defaultBackColor = [](qint32 kind) {
            return kind == 2 ? 8 : kind == 3 || kind == 4 ? 0x8000 : kind == 8 || kind == 29 ? 0x1418AB : 0xFF0000;
        };
        dialog = std::make_unique<frmOptions>(std::move(host));
        dialog->Initialize(box.settings());
    }
    frmOptions &d() { return *dialog; }
    void key(QWidget *to, QEvent::Type type, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent event(type, key, mods);
        QApplication::sendEvent(to, &event);
    }
};

} // namespace

TEST(Preferences, BeginnerModeShowsTheBeginnerValuesGreyed)
{
    Options o;
    o.box.settings().setUserMode(0);
    o.box.settings().setShowPTI(true);
    o.box.settings().setShowPart3Extra(true);
    o.open();
    // Stored values equal to the beginner values: Apply stays off, and the
    // stored pre-tax plot shown unchecked does not count.
    EXPECT_FALSE(o.d().applyButton()->isEnabled());
    EXPECT_FALSE(o.d().chkPTI()->isChecked());
    EXPECT_FALSE(o.d().chkExtras()->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *>{o.d().chkShowCircles(), o.d().chkPTI(), o.d().chkZone(),
                                                       o.d().chkExtras(), o.d().cmbZoning(), o.d().cmbPriceFormat(),
                                                       o.d().cmbProjection()})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_TRUE(o.d().chkQFigures()->isEnabled());

    // A stored value that differs from its beginner value opens with Apply on.
    o.box.settings().setZonning(1);
    o.open();
    EXPECT_TRUE(o.d().applyButton()->isEnabled());
    EXPECT_EQ(o.d().cmbZoning()->currentData().toInt(), 0);
}

TEST(Preferences, ApplyRulesCountLetterCaseForInitialsAndPassword)
{
    Options o;
    o.box.settings().setUserMode(1);
    o.box.settings().setUserInitials(QStringLiteral("jr"));
    o.box.settings().setUserEmail(QStringLiteral("jo@example.com"));
    struct Case
    {
        const char *what;
        std::function<void(frmOptions &)> change;
        bool enables;
    };
    const Case cases[] = {
        {"initials in other case", [](frmOptions &d) { d.txtInitials()->setText("JR"); }, true},
        {"e-mail in other case", [](frmOptions &d) { d.txtEmail()->setText("JO@EXAMPLE.COM"); }, false},
        {"password", [](frmOptions &d) { d.txtPassword()->setText("Secret"); }, true},
        {"same initials", [](frmOptions &d) { d.txtInitials()->setText("jr"); }, false},
        {"a check box", [](frmOptions &d) { d.chkSplash()->toggle(); }, true},
        {"a list", [](frmOptions &d) { d.cboFYNHighPEGuide()->setCurrentIndex(1); }, true},
        {"a header box", [](frmOptions &d) { d.headerBox(3)->toggle(); }, true},
    };
    for (const Case &c : cases) {
        o.open();
        ASSERT_FALSE(o.d().applyButton()->isEnabled()) << c.what;
        c.change(o.d());
        EXPECT_EQ(o.d().applyButton()->isEnabled(), c.enables) << c.what;
    }
    // Changed and changed back: Apply stays on.
    o.open();
    o.d().chkSplash()->toggle();
    o.d().chkSplash()->toggle();
    EXPECT_TRUE(o.d().applyButton()->isEnabled());
    // A cancelled colour dialog changes nothing.
    o.open();
    o.colourAnswer = -1;
    o.d().backColorBox(5)->click();
    EXPECT_FALSE(o.d().applyButton()->isEnabled());
    o.colourAnswer = 0x00FF00;
    o.d().backColorBox(5)->click();
    EXPECT_TRUE(o.d().applyButton()->isEnabled());
    EXPECT_EQ(o.d().boxColor(o.d().backColorBox(5)), 0x00FF00);
}

TEST(Preferences, DefaultsActOnThePageShown)
{
    Options o;
    o.box.settings().setUserMode(0);
    o.box.settings().setUserInitials(QStringLiteral("JR"));
    o.box.settings().setShowSplash(false);
    o.open();
    o.d().txtInitials()->setText(QStringLiteral("XY"));
    o.d().tabs()->setCurrentIndex(0);
    o.d().defaultsButton()->click();
    EXPECT_TRUE(o.d().chkSplash()->isChecked());
    EXPECT_EQ(o.d().txtInitials()->text(), "XY"); // left alone
    EXPECT_EQ(o.d().cmbUserMode()->currentData().toInt(), 0);

    o.d().tabs()->setCurrentIndex(1);
    o.d().defaultsButton()->click();
    EXPECT_FALSE(o.d().chkPTI()->isChecked()); // beginner
    EXPECT_FALSE(o.d().chkZone()->isChecked());

    o.d().tabs()->setCurrentIndex(3);
    o.d().defaultsButton()->click();
    EXPECT_EQ(o.d().cboFYNHighPEGuide()->currentData().toInt(), 2);
    EXPECT_EQ(o.d().cboDOLMTrendLines()->currentData().toInt(), 1);

    // Display: every colour at its default, Apply on even when nothing moved.
    o.open();
    o.d().tabs()->setCurrentIndex(5);
    o.d().defaultsButton()->click();
    EXPECT_TRUE(o.d().applyButton()->isEnabled());
    EXPECT_EQ(o.d().boxColor(o.d().backColorBox(8)), 0x1418AB);
    EXPECT_EQ(o.d().boxColor(o.d().foreColorBox(8)), 0xFF0000);
    EXPECT_TRUE(o.d().headerBox(29)->isChecked());
}

TEST(Preferences, FileTypeListsAndTheirTouchedEntries)
{
    Options o;
    o.box.settings().store().WriteRegistryValue("File\\FileAssociations", "Datafile", "SDF||KDF");
    o.box.settings().store().WriteRegistryValue("File\\FileAssociations\\PriceFileDescriptions", "CSV",
                                                "Comma separated");
    o.open();
    ASSERT_EQ(o.d().lstDataFileTypes()->count(), 1); // the empty field ends the list
    EXPECT_EQ(o.d().lstDataFileTypes()->item(0)->text(), "SDF - TARN Tessel File");
    QListWidget *prices = o.d().lstPriceFileTypes();
    ASSERT_EQ(prices->count(), 3);
    EXPECT_EQ(prices->item(0)->text(), "CSV - Comma separated");

    // Keys moving through the list touch each entry they leave current.
    prices->setCurrentRow(1);
    o.key(prices, QEvent::KeyRelease, Qt::Key_Down);
    EXPECT_TRUE(frmOptions::isTouched(prices, 1));
    EXPECT_FALSE(frmOptions::isTouched(prices, 0));
    EXPECT_TRUE(o.d().applyButton()->isEnabled());

    // Defaults ticks PRC only, and marks what it changed.
    o.open();
    prices = o.d().lstPriceFileTypes();
    o.d().tabs()->setCurrentIndex(6);
    o.d().defaultsButton()->click();
    EXPECT_EQ(prices->item(2)->checkState(), Qt::Checked);
    EXPECT_TRUE(frmOptions::isTouched(prices, 2));
    EXPECT_FALSE(frmOptions::isTouched(prices, 0));
    EXPECT_TRUE(o.d().applyButton()->isEnabled());
    o.d().ApplyOptions();
    EXPECT_TRUE(o.box.settings().blnFileAssociationExists("PRC", o.box.settings().programFile()));
    EXPECT_FALSE(o.box.settings().blnFileAssociationExists("CSV", o.box.settings().programFile()));
}

// Each file type is listed with its description, which the desktop's
// entries for it carry once it is ticked and applied: the comment of the
// type the program declares (SDF, KDF, PRC) and the opener's comment (CSV,
// TXT keep the system's type).
TEST(Preferences, EachFileTypeIsListedAndRegisteredWithItsDescription)
{
    Options o;
    o.open();
    o.d().tabs()->setCurrentIndex(6);
    const struct
    {
        QListWidget *list;
        int row;
        const char *shown;
        const char *description;
    } types[] = {
        {o.d().lstDataFileTypes(), 0, "SDF - TARN Tessel File", "TARN Tessel File"},
        {o.d().lstDataFileTypes(), 1, "KDF - KDF File", "KDF File"},
        {o.d().lstPriceFileTypes(), 0, "CSV - Comma Separated Values File", "Comma Separated Values File"},
        {o.d().lstPriceFileTypes(), 1, "TXT - Text File", "Text File"},
        {o.d().lstPriceFileTypes(), 2, "PRC - Price Update File", "Price Update File"},
    };
    for (const auto &t : types) {
        ASSERT_GT(t.list->count(), t.row);
        EXPECT_EQ(t.list->item(t.row)->text().toStdString(), t.shown);
        t.list->item(t.row)->setCheckState(Qt::Checked);
    }
    ASSERT_TRUE(o.d().applyButton()->isEnabled());
    o.d().applyButton()->click();

    const QDir data(o.box.dir.filePath("xdgdata"));
    for (const auto &t : types) {
        const QString ending = QString::fromLatin1(t.shown).left(3);
        SCOPED_TRACE(ending.toStdString());
        const QString document = "Tessel." + ending + "Document";
        const QString package = data.filePath("mime/packages/" + document + ".xml");
        if (ending == "SDF" || ending == "KDF" || ending == "PRC") {
            QFile file(package);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << package.toStdString();
            const QString xml = QString::fromUtf8(file.readAll());
            EXPECT_TRUE(xml.contains(QStringLiteral("<comment>%1</comment>").arg(QString::fromLatin1(t.description))))
                << xml.toStdString();
        }
        QFile opener(data.filePath("applications/" + document + ".desktop"));
        ASSERT_TRUE(opener.open(QIODevice::ReadOnly));
        const QString entry = QString::fromUtf8(opener.readAll());
        EXPECT_TRUE(entry.contains(QStringLiteral("\nComment=%1\n").arg(QString::fromLatin1(t.description))))
            << entry.toStdString();
    }
}

// Ticking boxes with the mouse: each box ticked counts at Apply, also one
// in a row that was not the current row when it was clicked, and the ticks
// are there again when the dialog is opened anew.
TEST(Preferences, EveryFileTypeTickedWithTheMouseIsApplied)
{
    Options o;
    o.open();
    o.d().tabs()->setCurrentIndex(6);
    o.d().show();
    QListWidget *data = o.d().lstDataFileTypes();
    ASSERT_EQ(data->count(), 2);
    ASSERT_EQ(data->item(0)->text().left(3), "SDF");
    ASSERT_EQ(data->item(1)->text().left(3), "KDF");
    const auto tick = [&](int row) {
        QStyleOptionViewItem option;
        option.initFrom(data->viewport());
        option.rect = data->visualItemRect(data->item(row));
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = data->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, data);
        QTest::mouseClick(data->viewport(), Qt::LeftButton, {}, box.center());
    };
    tick(0);
    tick(1);
    ASSERT_EQ(data->item(0)->checkState(), Qt::Checked);
    ASSERT_EQ(data->item(1)->checkState(), Qt::Checked);
    ASSERT_TRUE(o.d().applyButton()->isEnabled());
    o.d().applyButton()->click();

    ZRDRegistry &s = o.box.settings();
    EXPECT_TRUE(s.blnFileAssociationExists("SDF", s.programFile()));
    EXPECT_TRUE(s.blnFileAssociationExists("KDF", s.programFile()));
    o.open();
    EXPECT_EQ(o.d().lstDataFileTypes()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(o.d().lstDataFileTypes()->item(1)->checkState(), Qt::Checked);

    // Unticking the row below the current one removes its type again.
    o.d().tabs()->setCurrentIndex(6);
    o.d().show();
    data = o.d().lstDataFileTypes();
    ASSERT_EQ(data->currentRow(), 0);
    tick(1);
    o.d().applyButton()->click();
    EXPECT_TRUE(s.blnFileAssociationExists("SDF", s.programFile()));
    EXPECT_FALSE(s.blnFileAssociationExists("KDF", s.programFile()));
}

// A tick the desktop cannot take (the user's list of default openers
// cannot be written) is told with its cause, and the entry shows that the
// type is not the program's; the page names the ending that xdg-open with
// a window manager alone keeps from the program, only while one is listed.
TEST(Preferences, FileTypesTheDesktopCannotTakeAreTold)
{
    Options o;
    o.open();
    EXPECT_FALSE(o.d().lblOpenerLimit()->isHidden());
    EXPECT_TRUE(o.d().lblOpenerLimit()->text().contains("xdg-open types PRC files as the system does"))
        << o.d().lblOpenerLimit()->text().toStdString();

    // A file where the folder of the list should be.
    const QString config = o.box.dir.filePath("xdgconfig");
    QFile blocker(config);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QListWidget *prices = o.d().lstPriceFileTypes();
    ASSERT_EQ(prices->item(1)->text().left(3), "TXT");
    prices->item(1)->setCheckState(Qt::Checked);
    QString told;
    onNextModal([&](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w))
            told = box->text();
        w->close();
    });
    o.d().ApplyOptions();
    EXPECT_EQ(told, "These file associations could not be changed:\nTXT: " + config + ": the folder cannot be made");
    EXPECT_EQ(prices->item(1)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(o.box.settings().blnFileAssociationExists("TXT", o.box.settings().programFile()));

    o.box.settings().store().WriteRegistryValue("File\\FileAssociations", "Price", "CSV|TXT");
    o.open();
    EXPECT_TRUE(o.d().lblOpenerLimit()->isHidden());
}

TEST(Preferences, KeysMoveBetweenPagesAndAskForHelp)
{
    Options o;
    o.open();
    o.d().tabs()->setCurrentIndex(6);
    o.key(o.d().lstDataFileTypes(), QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(o.d().tabs()->currentIndex(), 0);
    o.key(o.d().chkIntro(), QEvent::KeyPress, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(o.d().tabs()->currentIndex(), 0);
    o.key(o.d().chkIntro(), QEvent::KeyRelease, Qt::Key_F1);
    o.d().helpButton()->click();
    EXPECT_EQ(o.topics, QVector<qint32>({16120, 16120}));
    // The list editors take effect at once and leave Apply alone.
    o.d().cmdIndustry()->click();
    o.d().cmdExchange()->click();
    o.d().cmdDataSource()->click();
    EXPECT_EQ(o.lists, QVector<int>({0, 1, 2}));
    EXPECT_FALSE(o.d().applyButton()->isEnabled());
}

// The access key of every control the user can reach on a page, the
// buttons below the pages included ("&Apply" -> 'a').
QMultiMap<QChar, QString> accessKeysShown(QDialog &dialog)
{
    QMultiMap<QChar, QString> keys;
    auto note = [&keys](const QString &text) {
        for (qsizetype i = text.indexOf(u'&'); i >= 0 && i + 1 < text.size(); i = text.indexOf(u'&', i + 2)) {
            if (text[i + 1] != u'&') {
                keys.insert(text[i + 1].toLower(), text);
                break;
            }
        }
    };
    for (QWidget *w : dialog.findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy())
            note(label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            note(button->text());
    }
    return keys;
}

// Apply and Defaults have access keys that no other control of a page
// uses; Apply by its key, pressed in the initials being typed, stores them
// and types nothing, and Defaults by its key leaves them as typed.
TEST(Preferences, ApplyAndDefaultsHaveAccessKeysOfTheirOwn)
{
    Options o;
    o.open();
    o.d().show();
    o.d().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&o.d()));
    for (int page = 0; page < o.d().tabs()->count(); ++page) {
        o.d().tabs()->setCurrentIndex(page);
        const QMultiMap<QChar, QString> keys = accessKeysShown(o.d());
        for (const QChar key : keys.uniqueKeys())
            EXPECT_EQ(keys.count(key), 1) << o.d().tabs()->tabText(page).toStdString() << ": '" << QString(key).toStdString()
                                          << "' for " << QStringList(keys.values(key)).join(", ").toStdString();
        EXPECT_TRUE(keys.values().contains(o.d().applyButton()->text()));
        EXPECT_TRUE(keys.values().contains(o.d().defaultsButton()->text()));
    }

    o.d().tabs()->setCurrentIndex(0);
    QLineEdit *initials = o.d().txtInitials();
    initials->setFocus();
    initials->selectAll();
    QTest::keyClicks(initials, QStringLiteral("JR"));
    const QChar applyKey = o.d().applyButton()->text()[o.d().applyButton()->text().indexOf(u'&') + 1];
    const QChar defaultsKey = o.d().defaultsButton()->text()[o.d().defaultsButton()->text().indexOf(u'&') + 1];
    o.d().chkSplash()->setChecked(false);
    QTest::keyClick(initials, Qt::Key(applyKey.toUpper().unicode()), Qt::AltModifier);
    // A button pressed by its key shows itself pressed for a moment first.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !o.d().applyButton()->isEnabled(); }, 2000));
    EXPECT_EQ(initials->text(), "JR");
    EXPECT_EQ(o.box.settings().UserInitials(), "JR");
    EXPECT_FALSE(o.box.settings().ShowSplash());
    EXPECT_FALSE(o.d().applyButton()->isEnabled());

    QTest::keyClicks(initials, QStringLiteral("K"));
    QTest::keyClick(initials, Qt::Key(defaultsKey.toUpper().unicode()), Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return o.d().chkSplash()->isChecked(); }, 2000)) << "the General page's defaults";
    EXPECT_EQ(initials->text(), "JRK");
}

TEST(Preferences, OkInBeginnerModeStoresTheBeginnerValues)
{
    Options o;
    o.box.settings().setUserMode(0);
    o.box.settings().setShowPTI(true);
    o.box.settings().setShowPart3Extra(true);
    o.box.settings().setShowZone(true);
    o.box.settings().setShowAlert(false);
    o.box.settings().setFractionPrice(true);
    o.open();
    o.d().txtInitials()->setText(QStringLiteral("AB"));
    o.d().okButton()->click();
    ZRDRegistry &s = o.box.settings();
    EXPECT_FALSE(s.ShowZone());
    EXPECT_TRUE(s.ShowAlert());
    EXPECT_EQ(s.Zonning(), 0);
    EXPECT_FALSE(s.FractionPrice());
    EXPECT_EQ(s.ProjectionMethod(), 1);
    EXPECT_TRUE(s.ShowPTI());        // kept: not shown to a beginner
    EXPECT_TRUE(s.ShowPart3Extra()); // kept
    EXPECT_EQ(s.UserInitials(), "AB");
    EXPECT_EQ(o.zones, QVector<qint32>({0}));
    EXPECT_EQ(o.viewPushes, 1);
    EXPECT_EQ(o.appliedLevels, QVector<qint32>({0}));
    EXPECT_EQ(o.d().result(), QDialog::Accepted);

    // OK with Apply off stores nothing.
    o.open();
    o.d().okButton()->click();
    EXPECT_EQ(o.viewPushes, 1);
}

TEST(Preferences, ApplyStoresEveryPageAndItsColours)
{
    Options o;
    o.box.settings().setUserMode(1);
    o.open();
    o.d().chkPTI()->setChecked(true);
    o.d().chkExtras()->setChecked(true);
    o.d().cmbPriceFormat()->setCurrentIndex(1);
    o.d().cboDOLMTrendLines()->setCurrentIndex(1);
    o.d().headerBox(23)->setChecked(false);
    o.colourAnswer = 0x123456;
    o.d().foreColorBox(24)->click();
    o.d().txtPassword()->setText(QStringLiteral("pw"));
    o.d().applyButton()->click();
    ZRDRegistry &s = o.box.settings();
    EXPECT_FALSE(o.d().applyButton()->isEnabled());
    EXPECT_TRUE(s.ShowPTI());
    EXPECT_TRUE(s.ShowPart3Extra());
    EXPECT_TRUE(s.FractionPrice());
    EXPECT_TRUE(s.DOLMGraphicsPlotTrendLines());
    EXPECT_FALSE(s.GetShowHeader(23));
    EXPECT_EQ(s.GetForeColor(24), 0x123456);
    EXPECT_EQ(s.GetBackColor(3, 0), 0x8000);
    EXPECT_EQ(s.UserPassword(), "pw");
    EXPECT_FALSE(s.store().ReadRegistryValue("General", "UserPassword", QString()).contains("pw"));
}

TEST(Preferences, OneApplyIsOneWriteOfTheSettingsFile)
{
    Options o;
    o.box.settings().setUserMode(1);
    o.open();
    ZRDRegistry &s = o.box.settings();
    const int syncs = s.store().syncCount();
    o.d().chkSplash()->setChecked(!o.d().chkSplash()->isChecked());
    o.d().txtInitials()->setText(QStringLiteral("ZZ"));
    o.d().txtPassword()->setText(QStringLiteral("secret"));
    o.d().headerBox(23)->setChecked(false);
    o.d().applyButton()->click();
    EXPECT_EQ(s.store().syncCount(), syncs + 1);
    EXPECT_EQ(s.UserInitials(), "ZZ");
    EXPECT_FALSE(s.GetShowHeader(23));
    // The views are brought up to date from what is already stored.
    EXPECT_EQ(o.viewPushes, 1);
    EXPECT_EQ(o.appliedLevels, QVector<qint32>({1}));
}

TEST(Preferences, ApplyReachesTheAssistantsSoundBeforeAnythingElse)
{
    PreferencesSandbox box;
    box.settings().setUserMode(0);
    PreferencesCommands::plug(*box.ctx, box.host);
    PreferencesCommands *group = PreferencesCommands::of(box.host);
    ASSERT_NE(group, nullptr);
    int sounds = 0;
    box.host.serviceTable.applyPelboSound = [&] {
        ++sounds;
        EXPECT_TRUE(box.host.levels.isEmpty() && box.host.syncs.isEmpty()) << "the assistant comes first";
    };
    group->ApplyPreferences(0);
    EXPECT_EQ(sounds, 1);
    // Also when the level switches.
    box.host.syncs.clear();
    group->ApplyPreferences(1);
    EXPECT_EQ(sounds, 2);
    EXPECT_EQ(box.host.levels, QVector<qint32>({1}));
    // Without the assistant the rest still runs.
    box.host.serviceTable.applyPelboSound = nullptr;
    group->ApplyPreferences(1);
    EXPECT_FALSE(box.host.syncs.isEmpty());
}

TEST(Preferences, DeclinedLevelSwitchPutsTheLevelBoxBack)
{
    Options o;
    o.box.settings().setUserMode(0);
    o.box.host.agreeToLevel = false;
    o.open();
    o.d().cmbUserMode()->setCurrentIndex(1);
    EXPECT_TRUE(o.d().chkPTI()->isEnabled());
    o.d().applyButton()->click();
    EXPECT_EQ(o.box.host.levels, QVector<qint32>({1}));
    EXPECT_EQ(o.box.settings().UserMode(), 0);
    EXPECT_EQ(o.d().cmbUserMode()->currentData().toInt(), 0);
    EXPECT_FALSE(o.d().applyButton()->isEnabled());
    // Agreed: the level is stored.
    o.box.host.agreeToLevel = true;
    o.d().cmbUserMode()->setCurrentIndex(1);
    o.d().applyButton()->click();
    EXPECT_EQ(o.box.settings().UserMode(), 1);
}

// Every page for the eye; run under a real X server with
// TESSEL_SCREENSHOT_DIR set.
TEST(Preferences, Screenshots)
{
    const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "TESSEL_SCREENSHOT_DIR is not set";
    Options o;
    o.box.settings().setUserMode(1);
    o.open();
    o.d().show();
    for (int page = 0; page < o.d().tabs()->count(); ++page) {
        o.d().tabs()->setCurrentIndex(page);
        QCoreApplication::processEvents();
        o.d().grab().save(QDir(folder).filePath(QStringLiteral("preferences-%1.png").arg(page + 1)));
    }
}
