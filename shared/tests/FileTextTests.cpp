// Which text a file's bytes are, and the same text written back in the
// form it was found in.

#include "FileText.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

// Each case goes through decodeFileText and back through encodeFileText, and must give the same
// bytes, mark and line end included. Input that can't be read must return false.
TEST(FileText, FormsAreFoundAndWrittenBackAsTheyWere)
{
    // The euro sign is byte 80 in Windows-1252 but a control character in Latin-1, so it tells the
    // two apart.
    const QString text = QStringLiteral(u"Caf\u00E9 \u20AC\r\n");
    const struct
    {
        const char *name;
        QByteArray bytes;
        FileTextForm form;
        QString text;
    } cases[] = {
        {"Windows-1252", "Caf\xE9 \x80\r\n", FileTextForm::Windows1252, text},
        {"plain ASCII", "Cafe\r\n", FileTextForm::Windows1252, QStringLiteral("Cafe\r\n")},
        {"UTF-8", text.toUtf8(), FileTextForm::Utf8, text},
        {"UTF-8 marked", "\xEF\xBB\xBF" + text.toUtf8(), FileTextForm::Utf8Marked, text},
        {"UTF-16", utf16TestText(text), FileTextForm::Utf16LittleEnd, text},
        {"UTF-16, big end first", utf16TestText(text, false), FileTextForm::Utf16BigEnd, text},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString read;
        // Starts as a form that only one case expects, so a decode that leaves it unset fails the
        // others.
        FileTextForm form = FileTextForm::Utf8Marked;
        ASSERT_TRUE(decodeFileText(c.bytes, read, &form));
        EXPECT_EQ(read, c.text);
        EXPECT_EQ(form, c.form);
        EXPECT_EQ(encodeFileText(read, form), c.bytes);
    }
    QString read;
    EXPECT_FALSE(decodeFileText(utf16TestText(text, true, false), read)) << "UTF-16 without its mark";
    // The literal is split because "\xFEA" would read as one hex number.
    EXPECT_FALSE(decodeFileText(QByteArray("\xFF\xFE" "A", 3), read)) << "an odd byte of UTF-16";
    EXPECT_EQ(encodeFileText(QStringLiteral(u"\u0416"), FileTextForm::Windows1252), "?");
}
