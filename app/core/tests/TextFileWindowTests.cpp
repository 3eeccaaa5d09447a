// The program's own window of a text file: a log far longer than a window
// can usefully show comes up at once with its beginning and its end, and a
// line longer than the window wraps and still reads as one line.

#include "GuiTestApp.h"
#include "TestFiles.h"

#include "TextFileWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

namespace {

struct ShownWindow {
    TextFileWindow *window = nullptr;
    ~ShownWindow()
    {
        if (window)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QStringList linesOf(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
}

} // namespace

// The log of a price update over a file of 150,000 lines no company takes
// (12 MB): the window shows its head (the run's caption, the first lines
// not used) and its tail (the companies updated and the totals), each of
// whole lines, and between them a line that says how much is not shown
// and where the whole file is; beside the path, that the file is too long
// to show whole.
TEST(TextFileWindow, ALongLogIsShownByItsBeginningAndItsEnd)
{
    ASSERT_NE(guiTestApp(), nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PRICE_UP.TXT"));
    QByteArray log = "Update Company Prices Friday, December 18, 2026\r\n\r\n\r\n"
                     "Price file /home/a/prices.csv: 150000 lines not used\r\n";
    for (int i = 1; i <= 150000; ++i)
        log += QStringLiteral("  line %1: \"S%1,25.5,12/16/2026\": no company has the symbol S%1\r\n")
                   .arg(i, 7, 10, QLatin1Char('0'))
                   .toUtf8();
    log += "\r\n\r\n\r\nAcme Valves          ACME      25.50    12/16/2026\r\n\r\n\r\n"
           "1 companies selected to update\r\n1 companies updated.\r\n\r\n\r\n";
    ASSERT_GT(log.size(), 12000000);
    ASSERT_TRUE(writeTestFile(path, log));

    ShownWindow shown;
    shown.window = mdlKDFMisc::ShowTextFile(path, nullptr);
    ASSERT_TRUE(shown.window);
    EXPECT_TRUE(shown.window->isVisible());
    const QString text = shown.window->text()->toPlainText();
    EXPECT_LT(text.size(), 3000000) << "the whole file is in the window";

    const QStringList file = linesOf(log);
    const QStringList lines = text.split(u'\n');
    const QRegularExpression gap(QStringLiteral("^\\[ ([0-9.]+) MB of the file are not shown here\\. The whole file "
                                                "is (.*) \\]$"));
    qsizetype at = -1;
    for (qsizetype i = 0; i < lines.size() && at < 0; ++i)
        if (gap.match(lines.at(i)).hasMatch())
            at = i;
    ASSERT_GT(at, 1) << "no line says what is not shown";
    const QRegularExpressionMatch said = gap.match(lines.at(at));
    EXPECT_EQ(said.captured(2), QDir::toNativeSeparators(path));
    EXPECT_GT(said.captured(1).toDouble(), 9.0);
    // The blank lines round the gap's line are the window's own.
    ASSERT_EQ(lines.at(at - 1), QString());
    ASSERT_EQ(lines.at(at + 1), QString());
    const QStringList head = lines.mid(0, at - 1);
    const QStringList tail = lines.mid(at + 2);
    EXPECT_GT(head.size(), 10000) << "the beginning shown is short";
    EXPECT_GT(tail.size(), 10000) << "the end shown is short";
    EXPECT_EQ(head, file.mid(0, head.size())) << "the beginning is not the file's first lines, whole";
    EXPECT_EQ(tail, file.mid(file.size() - tail.size())) << "the end is not the file's last lines, whole";
    EXPECT_TRUE(tail.contains(QStringLiteral("1 companies updated.")));

    const QLabel *note = shown.window->findChild<QLabel *>(QStringLiteral("lblNote"));
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("The file is 12.")) && note->text().contains("too long"))
        << note->text().toStdString();

    // Shown again once it is short, it is whole, and the note goes.
    ASSERT_TRUE(writeTestFile(path, "1 companies updated.\r\n"));
    shown.window = mdlKDFMisc::ShowTextFile(path, nullptr);
    EXPECT_EQ(shown.window->text()->toPlainText(), QStringLiteral("1 companies updated.\n"));
    EXPECT_FALSE(note->isVisible());
}

// Where the head and the tail are cut: at a line end, in two-byte units
// for UTF-16, at a whole character in a line longer than they are; a file
// no longer than both is whole.
TEST(TextFileWindow, TheShownPartIsCutAtLineEndsAndWholeCharacters)
{
    const QString path = QStringLiteral("/data/PRICE_UP.TXT");
    const QString gap = QStringLiteral("\n[ %1 bytes of the file are not shown here. The whole file is /data/PRICE_UP.TXT ]\n\n");
    QByteArray hundred;
    for (int i = 1; i <= 100; ++i)
        hundred += QStringLiteral("line %1\n").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
    QByteArray wide("\xFF\xFE", 2);
    for (const QChar c : QString::fromLatin1(hundred))
        wide += QByteArray(1, char(c.unicode())) + '\0';
    const QString first = QStringLiteral("line 001\nline 002\nline 003\n");
    const QString last = QStringLiteral("line 098\nline 099\nline 100\n");
    const QString accents(15, QChar(0xE9));
    const struct
    {
        const char *name;
        QByteArray bytes;
        qint64 head, tail;
        QString text;
        qint64 leftOut;
    } cases[] = {
        {"short, CR LF", "a\r\nb\r\n", 30, 30, QStringLiteral("a\nb\n"), 0},
        {"short, CR alone", "a\rb\r", 30, 30, QStringLiteral("a\nb\n"), 0},
        {"just the head and tail long", hundred.first(60), 30, 30, QString::fromLatin1(hundred.first(60)), 0},
        {"lines", hundred, 30, 30, first + gap.arg(846) + last, 846},
        {"UTF-16 lines", wide, 60, 60, first + gap.arg(1692) + last, 1692},
        {"one UTF-8 line", QString(100, QChar(0xE9)).toUtf8(), 31, 31, accents + u'\n' + gap.arg(140) + accents,
         140},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = c.bytes;
        QBuffer file(&bytes);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const TextFileWindow::Shown shown = TextFileWindow::shownPart(file, path, c.head, c.tail);
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.leftOut, c.leftOut);
    }
}

// A line longer than the window (a line not used, with its reason, in a
// narrow window beside the price window) wraps at the window's width:
// nothing is behind a scroll to the side. Each row that goes on a line is
// marked in the margin, the first row of a line is not, and the text
// copied is the line as the file holds it.
TEST(TextFileWindow, ALongLineWrapsAndItsFurtherRowsAreMarked)
{
    ASSERT_NE(guiTestApp(), nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PRICE_UP.TXT"));
    QString longLine = QStringLiteral("  line 12:");
    while (longLine.size() < 300)
        longLine += QStringLiteral(" \"S0000012,25.5,12/16/2026\": no company has the symbol");
    ASSERT_TRUE(writeTestFile(path, "Update Company Prices\r\n" + longLine.toUtf8() + "\r\nend\r\n"));

    ShownWindow shown;
    shown.window = mdlKDFMisc::ShowTextFile(path, nullptr);
    TextFileWindow *window = shown.window;
    window->resize(window->readableSize());
    (void)window->grab();
    QCoreApplication::processEvents();
    QPlainTextEdit *text = window->text();
    EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0) << "the line goes on behind a scroll to the side";
    EXPECT_EQ(text->toPlainText().split(u'\n').value(1), longLine);
    const QTextBlock line = text->document()->findBlockByNumber(1);
    ASSERT_TRUE(line.layout());
    const int rows = line.layout()->lineCount();
    EXPECT_GE(rows, 4) << "the line does not wrap";

    QWidget *marks = window->findChild<QWidget *>(QStringLiteral("wrapMarks"));
    ASSERT_TRUE(marks) << "no margin marks the rows that go on a line";
    ASSERT_TRUE(marks->isVisible());
    const QImage picture = marks->grab().toImage();
    const QColor base = text->palette().color(QPalette::Base);
    const auto marked = [&](int top, int bottom) {
        for (int y = qMax(0, top); y < qMin(bottom, picture.height()); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelColor(x, y) != base)
                    return true;
        return false;
    };
    const auto rowBox = [&](const QTextBlock &block, int row) {
        QTextCursor at(block);
        at.setPosition(block.position() + block.layout()->lineAt(row).textStart());
        const QRect box = text->cursorRect(at);
        return std::pair{box.top(), box.bottom() + 1};
    };
    const auto [captionTop, captionBottom] = rowBox(text->document()->firstBlock(), 0);
    EXPECT_FALSE(marked(captionTop, captionBottom)) << "a line of one row is marked";
    const auto [firstTop, firstBottom] = rowBox(line, 0);
    EXPECT_FALSE(marked(firstTop, firstBottom)) << "the first row of the long line is marked";
    for (int row = 1; row < rows; ++row) {
        const auto [top, bottom] = rowBox(line, row);
        EXPECT_TRUE(marked(top, bottom)) << "row " << row << " of the long line is not marked";
    }
}

// Opened with no window of the program in view (the start's question about
// the update script has none), the window came up in the screen's corner,
// where the main window's title and menu then came: it comes up in the
// middle of the screen, whole.
TEST(TextFileWindow, WithNoWindowToStandBesideItComesUpInTheMiddleOfTheScreen)
{
    guiTestApp();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("UPDATE.LOG"));
    ASSERT_TRUE(writeTestFile(path, "Update of Tessel\r\n"));
    ShownWindow shown;
    shown.window = mdlKDFMisc::ShowTextFile(path, nullptr);
    ASSERT_TRUE(shown.window);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect box = shown.window->geometry();
    EXPECT_TRUE(area.contains(box.topLeft()));
    // Where the screen is narrower than the window (the test's own screen
    // may be), it stands at the screen's left.
    const int x = box.width() <= area.width() ? area.center().x() - box.width() / 2 : area.left();
    const int y = box.height() <= area.height() ? area.center().y() - box.height() / 2 : area.top();
    EXPECT_LE(std::abs(box.left() - x), 3) << box.left() << " " << x;
    EXPECT_LE(std::abs(box.top() - y), 3) << box.top() << " " << y;
}
