/*
 * Checks the INI reader and writer at two levels: an IniFile object working on text in memory, and
 * the mdlKDFMisc calls that read or write one value of a file named by its path. The sample text
 * feeds both the reading and the editing test, each through its own IniFile, so neither sees the
 * other's changes. The disk tests work in temporary folders and also look at raw bytes or
 * permissions, which reading back through the same code would not show.
 */
#include "IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two tests depend on the oddities in this text: a second Port, an [update] that differs from
// [Update] only in case, blanks around Verbose, and a line with no equals sign. A change here must
// be carried into the expected values of both.
const char *const sample =
    "; program settings\r\n"
    "[Update]\r\n"
    "TT=True\r\n"
    "  Verbose =  1  \r\n"
    "\r\n"
    "[Proxy Info]\r\n"
    "Server=proxy.lan,backup.lan\r\n"
    "Login=\"a user\"\r\n"
    ";Password=commented\r\n"
    "# Port=8080\r\n"
    "Port=3128\r\n"
    "Port=9999\r\n"
    "Empty=\r\n"
    "no equals sign\r\n"
    "[update]\r\n"
    "TT=second section\r\n";

TEST(IniFile, ReadsWithWindowsRules)
{
    IniFile ini;
    ini.setText(sample);
    struct Case {
        const char *section;
        const char *key;
        const char *expected;  // nullptr: missing
    };
    const Case cases[] = {
        {"Update", "TT", "True"},
        {"UPDATE", "tt", "True"},             // names ignore case; first section wins
        {"update", "Verbose", "1"},           // blanks around key and value dropped
        {"Proxy Info", "Server", "proxy.lan,backup.lan"},  // a comma stays in the text
        {"proxy info", "LOGIN", "a user"},    // one pair of quotes removed
        {"Proxy Info", "Password", nullptr},  // comment lines are no keys
        {"Proxy Info", "Port", "3128"},       // first key wins
        {"Proxy Info", "Empty", ""},
        {"Proxy Info", "no equals sign", nullptr},
        {"Missing", "TT", nullptr},
    };
    for (const Case &c : cases) {
        // Without a default, value() returns an optional, which keeps an empty value apart from a
        // missing key: "Empty=" must give a present "", the commented Password nothing at all.
        const auto v = ini.value(c.section, c.key);
        if (c.expected) {
            ASSERT_TRUE(v.has_value()) << c.section << "/" << c.key;
            EXPECT_EQ(*v, QString::fromLatin1(c.expected)) << c.section << "/" << c.key;
        } else {
            EXPECT_FALSE(v.has_value()) << c.section << "/" << c.key;
        }
    }
    // Each name is listed once, in file order and in its first spelling, so the later [update] and
    // the second Port add no entry.
    EXPECT_EQ(ini.sections(), QStringList({"Update", "Proxy Info"}));
    EXPECT_EQ(ini.keys("proxy info"), QStringList({"Server", "Login", "Port", "Empty"}));
}

TEST(IniFile, WritingKeepsTheRestOfTheFile)
{
    IniFile ini;
    ini.setText(sample);
    ini.setValue("PROXY INFO", "port", "8080");          // replaced in place, spelling kept
    ini.setValue("Update", "Channel", "beta,stable");    // new key at the end of its section
    ini.setValue("New Section", "Key", "v");             // new section at the end
    ini.removeKey("Proxy Info", "Empty");
    const QString expected =
        "; program settings\r\n"
        "[Update]\r\n"
        "TT=True\r\n"
        "  Verbose =  1  \r\n"
        "Channel=beta,stable\r\n"
        "\r\n"
        "[Proxy Info]\r\n"
        "Server=proxy.lan,backup.lan\r\n"
        "Login=\"a user\"\r\n"
        ";Password=commented\r\n"
        "# Port=8080\r\n"
        "Port=8080\r\n"
        "Port=9999\r\n"
        "no equals sign\r\n"
        "[update]\r\n"
        "TT=second section\r\n"
        "[New Section]\r\n"
        "Key=v\r\n";
    // The whole text is compared, so lines no edit touched must survive exactly, down to the
    // blanks around Verbose and the unused Port=9999. Channel has to land before the blank line
    // that closes [Update], not after it.
    EXPECT_EQ(ini.text(), expected);

    ini.removeSection("new section");
    EXPECT_FALSE(ini.value("New Section", "Key").has_value());
    EXPECT_EQ(ini.sections(), QStringList({"Update", "Proxy Info"}));
}

TEST(IniFile, FilesOnDisk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder "sub" does not exist yet, so the first write must succeed without it.
    const QString path = dir.filePath("sub/Tessel.ini");

    // A missing file reads as empty: every read gives its default.
    EXPECT_EQ(mdlKDFMisc::ReadIniValue(path, "Update", "TT", "False"), "False");
    EXPECT_EQ(mdlKDFMisc::ReadIniValue(path, "Proxy Info", "Port", "80"), "80");

    ASSERT_TRUE(mdlKDFMisc::WriteIniValue(path, "Update", "TT", "True"));
    ASSERT_TRUE(mdlKDFMisc::WriteIniValue(path, "Proxy Info", "Login", QString(200, 'x')));
    ASSERT_TRUE(mdlKDFMisc::WriteIniValue(path, "Proxy Info", "Server", QString::fromUtf8("caf\xc3\xa9")));
    EXPECT_EQ(mdlKDFMisc::ReadIniValue(path, "update", "tt", "False"), "True");
    // Values come back cut to 127 characters, as from the classic buffer.
    EXPECT_EQ(mdlKDFMisc::ReadIniValue(path, "Proxy Info", "Login", ""), QString(127, 'x'));
    EXPECT_EQ(mdlKDFMisc::ReadIniValue(path, "Proxy Info", "Server", ""), QString::fromUtf8("caf\xc3\xa9"));

    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_TRUE(bytes.startsWith("[Update]\r\nTT=True\r\n"));
    EXPECT_TRUE(bytes.contains("Server=caf\xe9\r\n"));  // Windows-1252 text
}

TEST(IniFile, OwnerOnlySave)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("private.ini");
    IniFile ini;
    ini.setValue("S", "k", "v");
    ASSERT_TRUE(ini.save(path, true));
    // Only the group and other read and write bits are masked in, and none may be set; the owner's
    // bits and the execute bits are not tested.
    EXPECT_EQ(QFileInfo(path).permissions()
                  & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    IniFile back;
    ASSERT_TRUE(back.load(path));
    EXPECT_EQ(back.value("s", "K", ""), "v");
}

} // namespace
