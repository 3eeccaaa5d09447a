// The README tells a user where the program keeps their things. Each
// section, key and file it names there is where a run of the program puts
// or reads it, and is spelt as the program spells it: the settings file as
// a run leaves it, the data folder's own INI file that only a user writes,
// and the file the Backup window first offers.

#include "NextModal.h"
#include "StartupTestSupport.h"

#include "DesktopPlaces.h"
#include "IniFile.h"
#include "TestFiles.h"
#include "UpdateServiceHttp.h"
#include "frmMarlow.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QString readme()
{
    return QString::fromUtf8(readTestFile(QStringLiteral(TESSEL_README)));
}

} // namespace

TEST(Readme, NamesTheSettingsAsARunWritesThem)
{
    const QString text = readme();
    ASSERT_FALSE(text.isEmpty()) << TESSEL_README;
    StartupSandbox box;
    QString offered;
    {
        auto ctx = box.context(QString());
        ASSERT_EQ(ctx->Main(), mdlMarlow::StartResult::Running);
        onNextModal([&offered](QWidget *w) {
            if (auto *dialog = qobject_cast<QFileDialog *>(w); dialog && !dialog->selectedFiles().isEmpty())
                offered = QDir::cleanPath(dialog->selectedFiles().first());
            static_cast<QDialog *>(w)->reject();
        });
        ctx->mainWindow()->menuItem(QStringLiteral("mnuOptionsBackup"))->trigger();
        EXPECT_TRUE(ctx->Form_QueryUnload());
    }
    IniFile settings;
    ASSERT_TRUE(settings.load(box.settingsFile()));
    const QString data = box.dataFolder();
    struct Stored
    {
        const char *said; // as the README writes it
        const char *section;
        const char *key;
        QString value; // empty: any
    };
    const Stored stored[] = {
        {"`PriceUpdateLogFile` and `KDFUpdateLogFile` of section `[%General]`", "%General", "PriceUpdateLogFile",
         data + QStringLiteral("/PRICE_UP.TXT")},
        {"`PriceUpdateLogFile` and `KDFUpdateLogFile` of section `[%General]`", "%General", "KDFUpdateLogFile",
         data + QStringLiteral("/KDF_UPDT.TXT")},
        {"The setting `Database` in section `[File]`", "File", "Database", box.databaseFile()},
        {"the setting `BackupDatabase` of section `[File]`", "File", "BackupDatabase", QString()},
        {"`TARNKUDURL`, `TARNKDFINDEX` and `YAHOOPRICEURL` in section `[URL]`", "URL", "TARNKUDURL", QString()},
        {"`TARNKUDURL`, `TARNKDFINDEX` and `YAHOOPRICEURL` in section `[URL]`", "URL", "TARNKDFINDEX", QString()},
        {"`TARNKUDURL`, `TARNKDFINDEX` and `YAHOOPRICEURL` in section `[URL]`", "URL", "YAHOOPRICEURL", QString()},
    };
    for (const Stored &s : stored) {
        SCOPED_TRACE(s.key);
        EXPECT_TRUE(text.contains(QString::fromUtf8(s.said))) << "the README does not say: " << s.said;
        const std::optional<QString> value = settings.value(QString::fromLatin1(s.section), QString::fromLatin1(s.key));
        ASSERT_TRUE(value.has_value()) << "no " << s.key << " in [" << s.section << "] of the settings file";
        if (!s.value.isEmpty()) {
            EXPECT_EQ(*value, s.value);
        }
    }
    // The file shows the section General so, and the README says so.
    EXPECT_TRUE(settings.sections().contains(QStringLiteral("%General")));
    EXPECT_FALSE(text.contains(QStringLiteral("`[General]`")));

    // The Backup window offers the documents folder, never the data folder.
    EXPECT_TRUE(text.contains(QStringLiteral("first offers `TESSEL.BAK` in your documents folder")));
    EXPECT_EQ(offered, DesktopPlaces::documentsFolder() + QStringLiteral("/TESSEL.BAK"));

    // The data folder's INI file is no file a run makes; the proxy is read
    // from it under the section and keys the README names.
    const QString ini = data + QStringLiteral("/Tessel.ini");
    EXPECT_FALSE(QFileInfo::exists(ini));
    EXPECT_TRUE(text.contains(QStringLiteral("`Tessel.ini` in the data folder, which Tessel never makes")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("section `[Proxy Info]` (keys `Server`, `Port`, 80 when missing, `Login` and `Password`)")));
    ASSERT_TRUE(writeTestFile(ini, "[Proxy Info]\r\nServer=proxy.club.example\r\nLogin=ann\r\n"));
    const ProxySettings proxy = ProxyInfo::GetProxySettings(ini);
    EXPECT_EQ(proxy.server, QStringLiteral("proxy.club.example"));
    EXPECT_EQ(proxy.port, 80);
    EXPECT_EQ(proxy.login, QStringLiteral("ann"));
}
