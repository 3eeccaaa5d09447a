#include "ZRDRegistry.h"

#include "IniFile.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Call {
    QString program;
    QStringList arguments;
};

// Settings and XDG folders in a temporary folder; the desktop tools are
// recorded, not run.
class AssociationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_savedData = qgetenv("XDG_DATA_HOME");
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_DATA_HOME", m_dir.filePath("xdgdata").toUtf8());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("xdgconfig").toUtf8());
        QDir(m_dir.path()).mkpath("bin dir");
        m_program = m_dir.filePath("bin dir/Tessel");
        m_other = m_dir.filePath("bin dir/Other");
        touch(m_program);
        touch(m_other);

        ZRDRegistryLocation location;
        location.settingsFile = m_dir.filePath("settings.ini");
        location.programFolder = m_dir.filePath("bin dir");
        location.dataFolder = m_dir.filePath("data");
        location.programFile = m_program;
        m_reg = std::make_unique<ZRDRegistry>(location);
        m_reg->secrets().setKeyringEnabled(false);
        m_reg->setCommandRunner([this](const QString &program, const QStringList &arguments) {
            m_calls.push_back({program, arguments});
            return true;
        });
    }

    void TearDown() override
    {
        restore("XDG_DATA_HOME", m_savedData);
        restore("XDG_CONFIG_HOME", m_savedConfig);
    }

    static void restore(const char *name, const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    static void touch(const QString &path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QString package(const QString &type) const
    {
        return m_dir.filePath("xdgdata/mime/packages/" + type + ".xml");
    }
    QString desktop(const QString &type) const
    {
        return m_dir.filePath("xdgdata/applications/" + type + ".desktop");
    }

    QTemporaryDir m_dir;
    QByteArray m_savedData, m_savedConfig;
    QString m_program, m_other;
    std::unique_ptr<ZRDRegistry> m_reg;
    std::vector<Call> m_calls;
};

TEST_F(AssociationTest, CreateWritesTheMimeEntryAndTheOpener)
{
    ASSERT_TRUE(m_reg->CreateFileAssociation("SDF", "Tessel.SDFDocument", m_program, "Stock study"));

    const QString xml = QString::fromUtf8(readTestFile(package("Tessel.SDFDocument")));
    EXPECT_TRUE(xml.contains("type=\"application/x-tessel-sdfdocument\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("pattern=\"*.sdf\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<comment>Stock study</comment>")) << xml.toStdString();

    IniFile entry;
    entry.setText(QString::fromUtf8(readTestFile(desktop("Tessel.SDFDocument"))));
    EXPECT_EQ(entry.value("Desktop Entry", "Exec", ""), "\"" + m_program + "\" %f");
    EXPECT_EQ(entry.value("Desktop Entry", "MimeType", ""), "application/x-tessel-sdfdocument;");

    // Made the default opener with an argument list, never a shell line.
    ASSERT_FALSE(m_calls.empty());
    EXPECT_EQ(m_calls.back().program, "xdg-mime");
    EXPECT_EQ(m_calls.back().arguments,
              QStringList({"default", "Tessel.SDFDocument.desktop", "application/x-tessel-sdfdocument"}));

    for (const char *ext : {"SDF", ".SDF", "sdf"})
        EXPECT_TRUE(m_reg->blnFileAssociationExists(ext, m_program)) << ext;
    EXPECT_FALSE(m_reg->blnFileAssociationExists("SDF", m_other));
    EXPECT_FALSE(m_reg->blnFileAssociationExists("KDF", m_program));
    EXPECT_FALSE(m_reg->blnFileAssociationExists("", m_program));
    EXPECT_EQ(m_reg->GetAssociatedProgram("SDF"), "\"" + m_program + "\" %f");
    EXPECT_EQ(m_reg->GetAssociatedProgram("KDF"), "");
}

TEST_F(AssociationTest, RefusedRegistrationsWriteNothing)
{
    EXPECT_FALSE(m_reg->CreateFileAssociation("SDF", "Tessel.SDFDocument", m_dir.filePath("missing"), ""));
    EXPECT_FALSE(m_reg->CreateFileAssociation("", "Tessel.Document", m_program, ""));
    EXPECT_FALSE(m_reg->CreateFileAssociation("SDF", "../escape", m_program, ""));
    EXPECT_FALSE(m_reg->CreateFileAssociation("S*F", "Tessel.SDFDocument", m_program, ""));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("xdgdata")));
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(AssociationTest, DeleteRemovesOnlyTheProgramsOwnRegistration)
{
    ASSERT_TRUE(m_reg->CreateFileAssociation("CSV", "Other.CSVDocument", m_other, ""));
    m_reg->DeleteFileAssociation("CSV");
    EXPECT_TRUE(QFileInfo::exists(desktop("Other.CSVDocument")));
    EXPECT_TRUE(m_reg->blnFileAssociationExists("CSV", m_other));

    ASSERT_TRUE(m_reg->CreateFileAssociation("PRC", "Tessel.PRCDocument", m_program, ""));
    m_reg->DeleteFileAssociation(".prc");
    EXPECT_FALSE(QFileInfo::exists(desktop("Tessel.PRCDocument")));
    EXPECT_FALSE(QFileInfo::exists(package("Tessel.PRCDocument")));
    EXPECT_FALSE(m_reg->blnFileAssociationExists("PRC", m_program));
}

TEST_F(AssociationTest, AnotherDefaultOpenerWins)
{
    ASSERT_TRUE(m_reg->CreateFileAssociation("KDF", "Tessel.KDFDocument", m_program, ""));
    QDir().mkpath(m_dir.filePath("xdgconfig"));
    QFile apps(m_dir.filePath("xdgconfig/mimeapps.list"));
    ASSERT_TRUE(apps.open(QIODevice::WriteOnly));
    apps.write("[Default Applications]\napplication/x-tessel-kdfdocument=other.desktop;\n");
    apps.close();
    EXPECT_FALSE(m_reg->blnFileAssociationExists("KDF", m_program));
}

TEST_F(AssociationTest, MissingDesktopToolsAreNoFailure)
{
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", m_dir.filePath("no tools here").toUtf8());
    m_reg->setCommandRunner(nullptr);
    const bool created = m_reg->CreateFileAssociation("SDF", "Tessel.SDFDocument", m_program, "");
    m_reg->DeleteFileAssociation("SDF");
    qputenv("PATH", savedPath);
    EXPECT_TRUE(created);
    EXPECT_FALSE(QFileInfo::exists(desktop("Tessel.SDFDocument")));
}

TEST_F(AssociationTest, DisplaySettingIsEmpty)
{
    EXPECT_EQ(m_reg->GetDisplaySetting(), "");
}

} // namespace
