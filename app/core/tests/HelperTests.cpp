// The helper module's files, lists, shell, texts, dates and fraction prices.

#include "GuiTestApp.h"
#include "DesktopOpener.h"
#include "TextFileWindow.h"
#include "mdlKDFMiscShell.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace mdlKDFMisc;

namespace {

// While alive, answers every modal message box that a call shows.
class MessageBoxAnswerer
{
public:
    // Must exist before the call that shows the box: that call blocks in the box's own event loop,
    // so a timer running inside that loop is what lets the test press a button. The answer has to
    // close the box, or it runs again on the next tick while the call stays blocked.
    explicit MessageBoxAnswerer(std::function<void(QMessageBox *)> answer)
    {
        // A short poll, since nothing announces the box. The 5 ms bounds how long each box stays
        // up once its event loop runs.
        m_timer.setInterval(5);
        // The answer is copied into the lambda, so it outlives the constructor's argument. What it
        // captures by reference must still outlive this object. The connection ends with the
        // timer.
        QObject::connect(&m_timer, &QTimer::timeout, [answer] {
            // With no modal widget the cast gets null and the tick does nothing. A modal window of
            // another class is passed over too, and would keep the call blocked.
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                answer(box);
        });
        m_timer.start();
    }

private:
    // Its destruction stops the polling, so each answerer covers just the scope it is declared in.
    QTimer m_timer;
};

} // namespace

// The sign applies to the sum, not to the whole number alone: "-12 3/4" is -(12 + 0.75) = -12.75,
// not -12 + 0.75 = -11.25. Results carry up to 15 significant digits, as "12 1/3" shows with two
// before the point and thirteen after.
TEST(FractionTextToDecimal, ReadsWholeNumberAndFraction)
{
    // Three kinds of odd input are kept apart: text without a usable fraction comes back
    // unchanged, a bad numerator or a "/" before the blank gives an empty text, and a bad whole
    // part or a zero denominator drops out of the sum.
    const struct
    {
        const char *text;
        const char *expected;
    } cases[] = {
        {"12 3/4", "12.75"},
        {"3/4", "0.75"},
        {"-12 3/4", "-12.75"},
        {"-0 1/2", "-0.5"},   // the written sign holds for a whole number of 0
        {"12 1/3", "12.3333333333333"},
        {"12 0/4", "12"},     // a zero numerator keeps the whole number
        {"12 3/0", "12"},     // a zero denominator adds nothing
        {"abc 1/2", "0.5"},   // a whole part that is no number counts as 0
        {"12.5", "12.5"},     // no fraction: unchanged
        {"/4", "/4"},         // "/" first: unchanged
        {"12 x/4", ""},       // numerator is no number
        {"3/4 5", ""},        // "/" before the blank
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FractionTextToDecimal(QString::fromLatin1(c.text)), QString::fromLatin1(c.expected));
    }
}

// Years below 1950 move by exactly 100, with month, day and time kept: 1949 becomes 2049 while
// 1950 stays. The two years on either side of the limit pin the comparison down.
TEST(FixCenturyDate, MovesYearsBefore1950IntoThisCentury)
{
    const QTime time(10, 30);
    EXPECT_EQ(FixCenturyDate(QDateTime(QDate(1949, 3, 15), time)), QDateTime(QDate(2049, 3, 15), time));
    EXPECT_EQ(FixCenturyDate(QDateTime(QDate(1900, 1, 1), time)), QDateTime(QDate(2000, 1, 1), time));
    EXPECT_EQ(FixCenturyDate(QDateTime(QDate(1950, 1, 1), time)), QDateTime(QDate(1950, 1, 1), time));
    EXPECT_EQ(FixCenturyDate(QDateTime(QDate(2024, 2, 29), time)), QDateTime(QDate(2024, 2, 29), time));
    // An invalid date passes through as invalid instead of being turned into some real day.
    EXPECT_FALSE(FixCenturyDate(QDateTime()).isValid());
}

// The two functions cut at different places. The name is what follows the last separator, with "/"
// used when the path has no "\", so "x\y/z" gives "y/z". The extension is what follows the last
// "." of the whole text, without regard to separators.
TEST(PathTexts, FileNameAndExtension)
{
    const struct
    {
        const char *path;
        const char *name;
        const char *extension;
    } cases[] = {
        {"/home/u/IBM.kdf", "IBM.kdf", "kdf"},
        {"C:\\data\\IBM.KDF", "IBM.KDF", "KDF"},
        {"a/b\\c.txt", "c.txt", "txt"},  // with both kinds only "\" counts
        {"x\\y/z", "y/z", ""},
        {"IBM.kdf", "", "kdf"},          // no separator: no name
        {"/home/u.v/README", "README", "v/README"}, // the last "." may be a folder's
        {"", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetFileNameFromPath(QString::fromLatin1(c.path)), QString::fromLatin1(c.name));
        EXPECT_EQ(GetFileExtension(QString::fromLatin1(c.path)), QString::fromLatin1(c.extension));
    }
}

TEST(DelimitedTexts, FieldsAndLists)
{
    // The delimiter goes to GetDelimitedField as a character code, whereas IsInDelimitedList takes
    // a text.
    const int bar = '|';
    const struct
    {
        // Counted from 1. Zero and negative numbers give the first field, a number past the end
        // gives an empty text, and so does an empty field between two delimiters; a caller can't
        // tell those last two apart.
        int n;
        const char *text;
        const char *field;
    } fields[] = {
        {1, "a|b|c", "a"}, {2, "a|b|c", "b"}, {3, "a|b|c", "c"}, {4, "a|b|c", ""},
        {0, "a|b", "a"},   {-3, "a|b", "a"},  {2, "a||c", ""},   {3, "a||c", "c"},
        {1, "abc", "abc"}, {2, "abc", ""},
    };
    for (const auto &f : fields) {
        SCOPED_TRACE(std::to_string(f.n) + " " + f.text);
        EXPECT_EQ(GetDelimitedField(f.n, QString::fromLatin1(f.text), bar), QString::fromLatin1(f.field));
    }

    // Whole fields are compared without regard to case, so "kdf" is found in "SDF|KDF" but "KD" is
    // not. An empty item, list or delimiter finds nothing.
    const struct
    {
        const char *item;
        const char *list;
        const char *delimiter;
        bool found;
    } lists[] = {
        {"kdf", "SDF|KDF", "|", true},
        {"SDF", "SDF|KDF|", "|", true},   // a trailing delimiter does not matter
        {"KDF", "SDF|KDF|", "|", true},
        {"KDF", "SDF||KDF", "|", false},  // an empty field ends the search
        {"KD", "SDF|KDF", "|", false},
        {"", "SDF|KDF", "|", false},
        {"SDF", "", "|", false},
        {"SDF", "SDF|KDF", "", false},
        {"KDF", "SDF,KDF", ",;", true},   // only the first delimiter character counts
    };
    for (const auto &l : lists) {
        SCOPED_TRACE(std::string(l.item) + " in " + l.list);
        EXPECT_EQ(IsInDelimitedList(QString::fromLatin1(l.item), QString::fromLatin1(l.list),
                                    QString::fromLatin1(l.delimiter)),
                  l.found);
    }

    // Past the 255th field nothing is found, and the call returns.
    QStringList many;
    // The fields run from f0 to f299, so f254 is the 255th field and f255 the 256th. The pair of
    // checks below sits on either side of the limit.
    for (int i = 0; i < 300; ++i)
        many << QStringLiteral("f%1").arg(i);
    EXPECT_TRUE(IsInDelimitedList(QStringLiteral("f254"), many.join(u'|'), QStringLiteral("|")));
    EXPECT_FALSE(IsInDelimitedList(QStringLiteral("f255"), many.join(u'|'), QStringLiteral("|")));

    EXPECT_EQ(CountOccurrences(QStringLiteral("a|b||c"), QStringLiteral("|")), 3);
    // Matches don't overlap: "aaaa" holds "aa" at positions 0 and 2, which makes 2. Counting the
    // one at position 1 as well would make 3.
    EXPECT_EQ(CountOccurrences(QStringLiteral("aaaa"), QStringLiteral("aa")), 2);
    // Case matters here, unlike in the list search above.
    EXPECT_EQ(CountOccurrences(QStringLiteral("aAa"), QStringLiteral("A")), 1);
    // An empty search text counts as 0, although it could be said to match at every position.
    EXPECT_EQ(CountOccurrences(QStringLiteral("abc"), QString()), 0);

    // A QString can hold a NUL in its middle and keeps its full length, so the text has to be cut
    // explicitly. The NUL is joined on as a QChar to make it part of the text.
    EXPECT_EQ(StripAtNull(QStringLiteral("path") + QChar(0) + QStringLiteral("junk")), QStringLiteral("path"));
    EXPECT_EQ(StripAtNull(QStringLiteral("whole")), QStringLiteral("whole"));
}

class HelperFilesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // EnsureFolder can change the current folder, which belongs to the whole process. Going back
    // here keeps later tests independent of it, and happens before the temporary folder is removed
    // with the fixture.
    void TearDown() override { QDir::setCurrent(startFolder); }

    // Builds a path inside the temporary folder without creating anything there.
    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    // Read while the fixture is constructed, before SetUp and the test body, so it holds the
    // folder from before the test could change it.
    const QString startFolder = QDir::currentPath();
};

// A folder does not count as a file, either for the question or for the deletion. DeleteFileIfAny
// reports nothing back, so the state of the disk is checked afterwards.
TEST_F(HelperFilesTest, FileExistsAndDeleteFileIfAny)
{
    QFile file(path(QStringLiteral("a.kdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));

    EXPECT_TRUE(FileExists(path(QStringLiteral("a.kdf"))));
    EXPECT_FALSE(FileExists(path(QStringLiteral("sub"))));
    EXPECT_FALSE(FileExists(path(QStringLiteral("missing"))));
    EXPECT_FALSE(FileExists(QString()));

    DeleteFileIfAny(path(QStringLiteral("a.kdf")));
    DeleteFileIfAny(path(QStringLiteral("missing")));
    // The folder is empty, so a plain folder removal would succeed; that it survives shows that
    // the call leaves folders alone.
    DeleteFileIfAny(path(QStringLiteral("sub")));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("a.kdf"))));
    EXPECT_TRUE(QDir(path(QStringLiteral("sub"))).exists());
}

TEST_F(HelperFilesTest, EnsureFolder)
{
    // An existing folder becomes the current folder.
    EXPECT_EQ(EnsureFolder(dir.path()), 1);
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link, in which case the two spellings differ.
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(dir.path()).canonicalPath());

    // A new folder is made, one level only; the current folder stays.
    QDir::setCurrent(startFolder);
    // The trailing slash is accepted. Returning to the start folder beforehand is what lets the
    // check after this one tell that making a folder does not enter it.
    EXPECT_EQ(EnsureFolder(path(QStringLiteral("TARNDATA/"))), 1);
    EXPECT_TRUE(QDir(path(QStringLiteral("TARNDATA"))).exists());
    EXPECT_EQ(QDir::currentPath(), startFolder);
    EXPECT_EQ(EnsureFolder(path(QStringLiteral("no/such/parent"))), 0);
    // The failed call leaves nothing half made: not even the first level of "no/such/parent"
    // appears.
    EXPECT_FALSE(QDir(path(QStringLiteral("no"))).exists());
    EXPECT_EQ(QDir::currentPath(), startFolder);
    EXPECT_EQ(EnsureFolder(QString()), 0);
}

TEST_F(HelperFilesTest, TempFolderAndCanonicalPath)
{
    // The closing slash is part of the result, so a file name can be appended directly.
    EXPECT_TRUE(GetTempFolder().endsWith(u'/'));
    EXPECT_TRUE(QDir(GetTempFolder()).exists());
    // The result is the canonical path, with "/./" resolved. That needs something on disk: the
    // missing path on the next line gives an empty text, so the call can't prepare a path for a
    // file yet to be made.
    EXPECT_EQ(GetShortPath(dir.path() + QStringLiteral("/./")), QDir(dir.path()).canonicalPath());
    EXPECT_EQ(GetShortPath(path(QStringLiteral("missing"))), QString());
}

// The list routines on each list kind they know: combo box, list box and a
// file list (a view over a plain list model, without item data).
class HelperListTest : public ::testing::Test
{
protected:
    // Fills the three lists with the same four texts. "Alpha" in row 0 and "alpha" in row 3 differ
    // only by case, which lets the searches show where they started; item data is 10 times the row
    // counted from 1.
    void SetUp() override
    {
        ASSERT_TRUE(appReady);
        const QStringList texts = {QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("ABC"),
                                   QStringLiteral("alpha")};
        const int data[] = {10, 20, 30, 40};
        for (int i = 0; i < texts.size(); ++i) {
            combo.addItem(texts[i], data[i]);
            // Constructing the item with the list as its parent appends it and hands it over to
            // the list, so nothing here deletes it.
            auto *item = new QListWidgetItem(texts[i], &listBox);
            // Qt::UserRole is also where QComboBox::addItem puts its data, so both lists keep the
            // value under the same role.
            item->setData(Qt::UserRole, data[i]);
        }
        // Adding to an empty combo box selects its first entry. Clearing that gives the selection
        // test a known start.
        combo.setCurrentIndex(-1);
        model.setStringList(texts);
        fileList.setModel(&model);
    }

    // Declared before the widgets because members are initialized in order, and a QWidget can't be
    // constructed without the application object.
    const bool appReady = guiTestApp() != nullptr;
    QComboBox combo;
    QListWidget listBox;
    // The view does not own its model. Declared ahead of the view, the model is destroyed after
    // it.
    QStringListModel model;
    QListView fileList;
};

// The fallback given by the caller comes back whenever there is no such entry, so a caller can
// choose one that can't be mistaken for data. The number and QVariant forms are both checked.
TEST_F(HelperListTest, ItemDataAndTextWithinTheList)
{
    for (QWidget *list : {static_cast<QWidget *>(&combo), static_cast<QWidget *>(&listBox)}) {
        SCOPED_TRACE(list->metaObject()->className());
        EXPECT_EQ(GetListItemData(1, list, -5), 20);
        EXPECT_EQ(GetListItemData(1, list, QVariant()), QVariant(20));
        EXPECT_EQ(GetListItemText(2, list, QStringLiteral("none")), QStringLiteral("ABC"));
        // The rows just outside a list of four, whose valid rows are 0 to 3.
        for (int outside : {-1, 4}) {
            EXPECT_EQ(GetListItemData(outside, list, -5), -5);
            EXPECT_FALSE(GetListItemData(outside, list, QVariant()).isValid());
            EXPECT_EQ(GetListItemText(outside, list, QStringLiteral("none")), QStringLiteral("none"));
            EXPECT_FALSE(SetListItemData(outside, list, 99));
        }
        EXPECT_TRUE(SetListItemData(3, list, 99));
        EXPECT_EQ(GetListItemData(3, list, 0), 99);
        // Another row keeps its value after the write to row 3.
        EXPECT_EQ(GetListItemData(0, list, 0), 10);
    }
    // A file list has texts but no item data; other widgets are no list.
    EXPECT_EQ(GetListItemText(1, &fileList, QString()), QStringLiteral("beta"));
    // Row 1 does exist in the file list, but it has no item data, so the fallback is returned and
    // the write below is refused.
    EXPECT_EQ(GetListItemData(1, &fileList, -5), -5);
    EXPECT_FALSE(SetListItemData(1, &fileList, 7));
    QLabel label;
    EXPECT_EQ(GetListItemData(0, &label, -5), -5);
    EXPECT_EQ(GetListItemText(0, &label, QStringLiteral("none")), QStringLiteral("none"));
    EXPECT_EQ(GetListItemData(0, nullptr, -5), -5);
}

// SetListIndex returns the row the list ends up on, or -1 for a row outside it. A refused row
// leaves the earlier selection in place, and -1 does not clear it.
TEST_F(HelperListTest, SetListIndexSelectsAndSignals)
{
    int comboSignals = 0;
    QObject::connect(&combo, &QComboBox::currentIndexChanged, [&comboSignals] { ++comboSignals; });
    EXPECT_EQ(SetListIndex(2, &combo), 2);
    // The refused calls that follow come after this count; going from no selection to row 2 is a
    // single change.
    EXPECT_EQ(comboSignals, 1);
    EXPECT_EQ(SetListIndex(4, &combo), -1);
    EXPECT_EQ(SetListIndex(-1, &combo), -1);
    EXPECT_EQ(combo.currentIndex(), 2);

    int listSignals = 0;
    QObject::connect(&listBox, &QListWidget::currentRowChanged, [&listSignals] { ++listSignals; });
    EXPECT_EQ(SetListIndex(1, &listBox), 1);
    EXPECT_EQ(listSignals, 1);
    EXPECT_TRUE(listBox.item(1)->isSelected());
    EXPECT_EQ(SetListIndex(3, &fileList), 3);

    // The value read back is the list's, after its own handlers ran.
    QObject::connect(&combo, &QComboBox::currentIndexChanged, &combo, [this](int i) {
        // The call asks for row 1, this handler moves on to row 0, and 0 is what comes back. The
        // nested change arrives here with i = 0, so it does not repeat.
        if (i == 1)
            combo.setCurrentIndex(0);
    });
    EXPECT_EQ(SetListIndex(1, &combo), 0);
}

// The search runs from the start row to the end without wrapping: 10 sits in row 0 and is not
// found from row 1. A start below 0 counts as 0, and one past the end as the last row.
TEST_F(HelperListTest, FindItemDataIndex)
{
    for (QWidget *list : {static_cast<QWidget *>(&combo), static_cast<QWidget *>(&listBox)}) {
        SCOPED_TRACE(list->metaObject()->className());
        EXPECT_EQ(FindItemDataIndex(list, 30, 0), 2);
        EXPECT_EQ(FindItemDataIndex(list, 10, 1), -1);
        EXPECT_EQ(FindItemDataIndex(list, 40, 99), 3); // a start past the end still sees the last entry
        EXPECT_EQ(FindItemDataIndex(list, 10, -7), 0);
        EXPECT_EQ(FindItemDataIndex(list, 55, 0), -1);
    }
    QComboBox empty;
    // An empty list has no last row to fall back on, so the search must end at -1.
    EXPECT_EQ(FindItemDataIndex(&empty, 0, 0), -1);
    // Looking for 0 must not match entries that merely lack data.
    EXPECT_EQ(FindItemDataIndex(&fileList, 0, 0), -1);
}

// The third argument selects the list and the optional fourth and fifth bound the search. Every
// list kind must give the same rows, including the file list, since texts are all this needs.
TEST_F(HelperListTest, FindListItemExactAndByBeginning)
{
    for (QWidget *list : {static_cast<QWidget *>(&combo), static_cast<QWidget *>(&listBox),
                          static_cast<QWidget *>(&fileList)}) {
        SCOPED_TRACE(list->metaObject()->className());
        // Exact, without regard to case; starts after `first` and wraps.
        EXPECT_EQ(FindListItem(QStringLiteral("ALPHA"), true, list, 0), 0);
        EXPECT_EQ(FindListItem(QStringLiteral("ALPHA"), true, list), 0);
        // Started from 1 the search meets row 3 before it would wrap to row 0; with 0 above, row 0
        // is the answer.
        EXPECT_EQ(FindListItem(QStringLiteral("alpha"), true, list, 1), 3);
        // Nothing from row 3 on matches, so the search wraps round and finds "ABC" in row 2.
        EXPECT_EQ(FindListItem(QStringLiteral("abc"), true, list, 3), 2);
        EXPECT_EQ(FindListItem(QStringLiteral("ab"), true, list), -1);
        // By beginning, from first to last.
        EXPECT_EQ(FindListItem(QStringLiteral("ab"), false, list), 2);
        EXPECT_EQ(FindListItem(QStringLiteral("al"), false, list, 1), 3);
        // Rows 1 and 2 hold no text beginning with "al". Search by beginning does not wrap, so row
        // 0 is not reached, and the bound keeps row 3 out. A bound of 50 in the next check just
        // means the end of the list.
        EXPECT_EQ(FindListItem(QStringLiteral("al"), false, list, 1, 2), -1);
        EXPECT_EQ(FindListItem(QStringLiteral("al"), false, list, 1, 50), 3);
        EXPECT_EQ(FindListItem(QStringLiteral("zz"), false, list), -1);
    }
    QComboBox empty;
    EXPECT_EQ(FindListItem(QStringLiteral("a"), false, &empty), -1);
    QLabel label;
    EXPECT_EQ(FindListItem(QStringLiteral("a"), true, &label), -1);
}

// The type is a sum of three choices: 0 to 5 for the buttons, 16 to 64 for the icon, and 256 or
// 512 to make the second or third button the default. So 3 + 32 + 512 shows Yes, No and Cancel
// with a question icon and Cancel as default; pressing Yes answers 6.
TEST(ShowMessageBox, ButtonsIconDefaultAndAnswerCodes)
{
    ASSERT_NE(guiTestApp(), nullptr);
    const struct
    {
        qint32 type;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton defaultButton;
        // Differs from the default button in several rows, so the answer is seen to follow the
        // press and not the default.
        QMessageBox::StandardButton press;
        qint32 answer;
    } cases[] = {
        {0, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok, 1},
        {1 + 48, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Cancel, 2},
        {1 + 48 + 256, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Warning, QMessageBox::Cancel,
         QMessageBox::Ok, 1},
        {2 + 16, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Critical,
         QMessageBox::Abort, QMessageBox::Ignore, 5},
        {3 + 32 + 512, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question,
         QMessageBox::Cancel, QMessageBox::Yes, 6},
        {4 + 64 + 256, QMessageBox::Yes | QMessageBox::No, QMessageBox::Information, QMessageBox::No,
         QMessageBox::No, 7},
        {5, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::NoIcon, QMessageBox::Retry, QMessageBox::Retry, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        QMessageBox::StandardButtons shownButtons;
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        QMessageBox::StandardButton shownDefault = QMessageBox::NoButton;
        QString shownText;
        QString shownTitle;
        // Copies what the box shows while it is up, because the call itself returns just the
        // answer code. The button is clicked last, since that closes the box.
        const MessageBoxAnswerer answerer([&](QMessageBox *box) {
            shownButtons = box->standardButtons();
            shownIcon = box->icon();
            shownDefault = box->standardButton(box->defaultButton());
            shownText = box->text();
            shownTitle = box->windowTitle();
            box->button(c.press)->click();
        });
        // The carriage return in the text must reach the box as a line feed, which is checked
        // below.
        EXPECT_EQ(ShowMessageBox(nullptr, QStringLiteral("one\rtwo"), c.type, QStringLiteral("Title")), c.answer);
        EXPECT_EQ(shownButtons, c.buttons);
        EXPECT_EQ(shownIcon, c.icon);
        EXPECT_EQ(shownDefault, c.defaultButton);
        EXPECT_EQ(shownText, QStringLiteral("one\ntwo"));
        EXPECT_EQ(shownTitle, QStringLiteral("Title"));
    }
}

// Puts a recording opener in place of the desktop's, so that a test can see which addresses are
// handed on and can decide whether opening them fails, without starting a program.
class OpenDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(appReady);
        ASSERT_TRUE(dir.isValid());
        // Stands in for the desktop: records what would have been opened.
        before = SetDesktopOpener([this](const QUrl &url, const QString &, OpenFailed failed) {
            // Recorded before any failure is reported, so the list holds each address handed on,
            // whether or not it could be opened.
            opened << url;
            if (noProgram)
                noProgram(failed);
        });
    }
    // The recording opener captures this fixture, so it has to be replaced before the fixture is
    // destroyed.
    void TearDown() override { SetDesktopOpener(before); }

    // Opens the target and returns the warning shown, or "" when none;
    // waits up to ms for one that comes once the desktop has looked.
    QString open(const QString &target, int ms = 0)
    {
        QString shown;
        const MessageBoxAnswerer answerer([&](QMessageBox *box) {
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        // A warning shown during the call is answered before it returns. One that comes later
        // needs the event loop, which the wait below runs until a text appears or the time is up.
        OpenDocument(nullptr, target);
        if (ms > 0)
            (void)QTest::qWaitFor([&] { return !shown.isEmpty(); }, ms);
        return shown;
    }

    // Returns nothing because ASSERT_TRUE needs a void function. A failure there leaves this
    // helper but not the calling test. With no permissions given, the file keeps those it was
    // created with.
    void writeFile(const QString &name, QFile::Permissions permissions = {})
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("content");
        file.close();
        if (permissions)
            file.setPermissions(permissions);
    }

    const bool appReady = guiTestApp() != nullptr;
    QTemporaryDir dir;
    QList<QUrl> opened;
    // How the stand-in desktop finds no program for what it is handed.
    std::function<void(const OpenFailed &)> noProgram;
    // The opener that was set before this fixture, handed back by SetDesktopOpener.
    DesktopOpener before;
};

TEST_F(OpenDocumentTest, WebAddressesAndOwnDocumentsAreOpened)
{
    writeFile(QStringLiteral("Manual.pdf"));
    const QString manual = dir.filePath(QStringLiteral("Manual.pdf"));

    EXPECT_EQ(open(QStringLiteral("https://example.com/page")), QString());
    EXPECT_EQ(open(QStringLiteral("www.example.com")), QString());
    EXPECT_EQ(open(QStringLiteral("mailto:someone@example.com?subject=Hi")), QString());
    EXPECT_EQ(open(manual), QString());
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://example.com/page")));
    EXPECT_EQ(opened[1], QUrl(QStringLiteral("http://www.example.com")));
    EXPECT_EQ(opened[2].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(opened[3], QUrl::fromLocalFile(manual));
}

// A target is checked before the desktop is asked: by scheme for addresses, and for files by
// whether they exist and may be opened. Each message names the target as the caller wrote it.
TEST_F(OpenDocumentTest, RefusedAndMissingTargetsAreReported)
{
    writeFile(QStringLiteral("run.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Not executable, yet refused like the script, so the execute permission is not the sole
    // ground for refusal.
    writeFile(QStringLiteral("tool.bin"));
    const QString script = dir.filePath(QStringLiteral("run.sh"));
    const QString missing = dir.filePath(QStringLiteral("gone.pdf"));
    // Here the folder is missing too, which gives a different message from a missing file in a
    // folder that exists.
    const QString noFolder = dir.filePath(QStringLiteral("nofolder/gone.pdf"));
    const QString noAssociation = QStringLiteral("No association exists for the address\r\r'%1'\r");
    const QString noDocumentAssociation = QStringLiteral("No association exists for the document\r\r'%1'\r");

    const struct
    {
        QString target;
        QString message;
    } cases[] = {
        {QStringLiteral("javascript:alert(1)"), noAssociation.arg(QStringLiteral("javascript:alert(1)"))},
        {QStringLiteral("ftp://example.com/x"), noAssociation.arg(QStringLiteral("ftp://example.com/x"))},
        {script, noDocumentAssociation.arg(script)},
        {dir.filePath(QStringLiteral("tool.bin")),
         noDocumentAssociation.arg(dir.filePath(QStringLiteral("tool.bin")))},
        {QStringLiteral("file://") + script, noDocumentAssociation.arg(QStringLiteral("file://") + script)},
        {missing,
         QStringLiteral("Executable file associated with the address\r\r'%1'\r\rdoes not exist!").arg(missing)},
        {noFolder, QStringLiteral("Path to the executable file associated with the address\r\r'%1'\r\rdoes not exist!")
                       .arg(noFolder)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        QString expected = c.message;
        // The message box shows line feeds where the texts above have carriage returns.
        expected.replace(u'\r', u'\n');
        // No waiting time is given, so the warning has to appear before the call returns.
        EXPECT_EQ(open(c.target), expected);
    }
    EXPECT_TRUE(opened.isEmpty());
}

// No program on the computer for what the desktop is handed (no PDF
// viewer, no browser, no mail program): the user is told what could not be
// opened and why, also when the desktop says so only after a moment, once
// the call has returned. A text file (a log) is shown in the program's own
// window instead, with what the desktop said beside it.
TEST_F(OpenDocumentTest, NoProgramForItOnTheDesktopIsReported)
{
    writeFile(QStringLiteral("Manual.pdf"));
    writeFile(QStringLiteral("Prices.log"));
    const QString manual = dir.filePath(QStringLiteral("Manual.pdf"));
    const QString log = dir.filePath(QStringLiteral("Prices.log"));
    // The first place takes the target and the second the reason.
    const QString document = QStringLiteral("No association exists for the document\n\n'%1'\n\n%2");
    const QString address = QStringLiteral("No association exists for the address\n\n'%1'\n\n%2");
    const struct
    {
        QString target;
        QString why;
        // Refers to one of the two texts above, which outlive the table.
        const QString &lead;
    } cases[] = {
        {manual, QStringLiteral("No program on this computer opens PDF files."), document},
        {QStringLiteral("https://example.com/page"), QStringLiteral("No web browser is set up on this computer."),
         address},
        {QStringLiteral("mailto:someone@example.com"), QStringLiteral("No mail program is set up on this computer."),
         address},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        const QString &lead = c.lead;
        // Reports the failure during the call and with no words from the desktop, so the message
        // ends after the reason.
        noProgram = [](const OpenFailed &failed) { failed(QString()); };
        EXPECT_EQ(open(c.target), lead.arg(c.target, c.why));
        // Reports 50 ms later, when OpenDocument has returned. The inner lambda copies the
        // callback, because the reference would no longer be valid by then.
        noProgram = [](const OpenFailed &failed) {
            QTimer::singleShot(50, [failed] { failed(QStringLiteral("no method available")); });
        };
        EXPECT_EQ(open(c.target, 3000), lead.arg(c.target, c.why) + QStringLiteral("\nThe desktop said: no method available"));
    }
    // The late failure set in the last round of the loop still applies. No message box is
    // expected, so the wait runs its full second, which leaves time for the window to open.
    EXPECT_EQ(open(log, 1000), QString());
    TextFileWindow *shown = nullptr;
    // OpenDocument does not return the window, so it is looked up among the application's
    // top-level windows.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<TextFileWindow *>(w); window && window->isVisible())
            shown = window;
    ASSERT_TRUE(shown) << "nothing shows the log";
    EXPECT_EQ(shown->path(), log);
    EXPECT_TRUE(shown->note().endsWith(QStringLiteral("The desktop said: no method available")))
        << shown->note().toStdString();
    // Closed so that it does not stay visible for tests that run later in the same process.
    shown->close();
}

// The desktop's own opener, on a desktop that has no program for the
// manual: the opener (here one that finds nothing, as xdg-open does without
// a viewer) ends with an error and says why on its standard error, which
// the user is shown. With no opener and no browser at all, the user is
// told as well.
TEST_F(OpenDocumentTest, TheDesktopsOpenerFindingNoProgramIsReported)
{
    // Takes the recording opener out so that the real one runs. TearDown puts the earlier opener
    // back as usual.
    SetDesktopOpener(nullptr);
    writeFile(QStringLiteral("Manual.pdf"));
    const QString manual = dir.filePath(QStringLiteral("Manual.pdf"));
    // The environment belongs to the whole process, so the three values are kept and put back at
    // the end.
    const QByteArray path = qgetenv("PATH");
    const QByteArray browser = qgetenv("BROWSER");
    const QByteArray defaultBrowser = qgetenv("DEFAULT_BROWSER");
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
    QDir(dir.path()).mkpath(QStringLiteral("bin"));
    QFile opener(dir.filePath(QStringLiteral("bin/xdg-open")));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    // The shell replaces $1 inside the double quotes and keeps the single quotes as text. The
    // script uses an absolute path to the shell and commands built into it, so it runs even with
    // the narrow PATH set below.
    opener.write("#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
    // Closing writes the content out; a file still open for writing can't be executed on Linux.
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Replaces PATH instead of adding to it, so an xdg-open installed on the computer can't be
    // found in its place.
    qputenv("PATH", dir.filePath(QStringLiteral("bin")).toLocal8Bit());
    // Both places marked %1 are filled by the one argument. A failed EXPECT does not leave the
    // test, so the environment is still restored.
    EXPECT_EQ(open(manual, 3000),
              QStringLiteral("No association exists for the document\n\n'%1'\n\nNo program on this computer opens PDF "
                             "files.\nThe desktop said: xdg-open: no method available for opening '%1'")
                  .arg(manual));
    // PATH now names an empty folder, which leaves neither an opener nor a browser to be found.
    opener.remove();
    EXPECT_EQ(open(QStringLiteral("https://example.com/page"), 3000),
              QStringLiteral("No association exists for the address\n\n'https://example.com/page'\n\nNo web browser "
                             "is set up on this computer."));
    qputenv("PATH", path);
    qputenv("BROWSER", browser);
    qputenv("DEFAULT_BROWSER", defaultBrowser);
    // qgetenv gives an empty value for a variable that is not set, so an empty one is removed
    // again instead of being left set to nothing.
    if (browser.isEmpty())
        qunsetenv("BROWSER");
    if (defaultBrowser.isEmpty())
        qunsetenv("DEFAULT_BROWSER");
}

namespace {
class StubbornWindow : public QWidget
{
protected:
    // An ignored close event makes QWidget::close() return false, and the window stays open.
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};
} // namespace

// UnloadForm takes the variable by reference and clears it once the window has agreed to close.
// The window itself may be deleted later, so the pointer and the object are checked separately.
TEST(UnloadForm, ReleasesLoadedWindowsOnly)
{
    ASSERT_NE(guiTestApp(), nullptr);
    // Becomes null by itself when the widget is destroyed, which the plain pointer can't show.
    QPointer<QWidget> watch = new QWidget();
    QWidget *form = watch.data();
    EXPECT_TRUE(IsFormLoaded(form));
    UnloadForm(form);
    EXPECT_EQ(form, nullptr);
    // The form counts as no longer loaded even if the widget is still waiting to be deleted.
    EXPECT_FALSE(IsFormLoaded(watch.data()));
    // No event loop runs here, so a deletion put off with deleteLater has to be carried out by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());

    // A window that refuses to close stays loaded, and so does the variable.
    auto stubborn = std::make_unique<StubbornWindow>();
    // The unique_ptr keeps ownership; the refused close means that nothing else deletes the
    // window.
    QWidget *kept = stubborn.get();
    UnloadForm(kept);
    EXPECT_EQ(kept, stubborn.get());
    EXPECT_TRUE(IsFormLoaded(kept));

    // A widget that is not a window is not a loaded form: left alone.
    QWidget parent;
    // Owned by its parent, which deletes it at the end of the test; unloading it must not
    // interfere.
    QWidget *child = new QWidget(&parent);
    QWidget *childVariable = child;
    UnloadForm(childVariable);
    EXPECT_EQ(childVariable, child);
    QWidget *none = nullptr;
    UnloadForm(none);
    EXPECT_EQ(none, nullptr);

    // The same call works on a QPointer variable, which is empty directly afterwards, before the
    // pending deletion is carried out below.
    QPointer<QWidget> guarded = new QWidget();
    UnloadForm(guarded);
    EXPECT_TRUE(guarded.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

