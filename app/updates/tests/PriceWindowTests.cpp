// The price update window and the field-order window driven as a user
// would, with an injected prompter and a quote service on 127.0.0.1.

#include "FigureKeys.h"
#include "Localizer.h"
#include "NextModal.h"
#include "PricePrompts.h"
#include "PriceTestSupport.h"
#include "TestFiles.h"
#include "TextFileWindow.h"
#include "ZRDClock.h"
#include "ZRDCompany.h"
#include "frmPriceConfig.h"
#include "frmPriceUpdate.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QListWidget>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtCore/qtestsupport_core.h>
#include <QUrl>

using namespace PriceGrid;

namespace {

// Answers in place of the user and records what was asked.
class RecordingPrompts : public PricePrompts
{
public:
    qint32 message(QWidget *owner, const QString &text, qint32 type) override
    {
        messages << text;
        types << type;
        overShownWindow << (owner && owner->isVisible());
        return answer;
    }
    QString choosePriceFile(QWidget *, const QString &folder, const QString &, const QString &) override
    {
        folders << folder;
        return chosenFile;
    }
    void setupFieldOrder(QWidget *, Localizer &, ZRDRegistry &) override { ++setups; }
    bool pickDate(QWidget *, QDateTime &date) override
    {
        pickedFrom = date;
        if (!picked.isValid())
            return false;
        date = picked;
        return true;
    }
    void openDocument(QWidget *, const QString &path) override { opened << path; }
    void beep() override { ++beeps; }

    QStringList messages;
    QList<qint32> types;
    // Whether the message stood over a window the user saw.
    QList<bool> overShownWindow;
    qint32 answer = 7; // No
    QString chosenFile;
    QStringList folders;
    int setups = 0;
    QDateTime picked;
    QDateTime pickedFrom;
    QStringList opened;
    int beeps = 0;
};

// A quote service: every GET gets the same reply; the decoded request
// targets are kept.
class QuoteServer : public QObject
{
public:
    QuoteServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
            }
        });
    }
    QString urlTemplate() const
    {
        return QStringLiteral("http://127.0.0.1:%1/d/quotes.csv?s=<symbollist>&f=sl1d1t1c1ohgv&e=.csv")
            .arg(m_server.serverPort());
    }
    int status = 200;
    QByteArray body;
    bool hang = false; // read the request, never answer
    QStringList targets;

private:
    void onData(QTcpSocket *socket)
    {
        m_buffer += socket->readAll();
        if (m_buffer.indexOf("\r\n\r\n") < 0)
            return;
        const QByteArray target = m_buffer.left(m_buffer.indexOf("\r\n")).split(' ').value(1);
        m_buffer.clear();
        targets << QUrl::fromPercentEncoding(target);
        if (hang)
            return;
        socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/csv\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }
    QTcpServer m_server;
    QByteArray m_buffer;
};

class PriceWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(guiTestApp(), nullptr);
        ASSERT_TRUE(dir.isValid());
        settings = updateTestSettings(dir);
        acme = db.add({"Acme", "ABC", "NYSE", 80, {2003, 6, 1}, 90, 70, 16});
        beta = db.add({"Beta", "BRK.B", "", 50, {2003, 6, 1}, 60, 40, 10});
        gamma = db.add({"Gamma", "GHI", "", 10, {2003, 6, 1}, 12, 9, 5});
    }
    std::unique_ptr<frmPriceUpdate> window(ZRDCompany *open = nullptr)
    {
        return std::make_unique<frmPriceUpdate>(*settings, localizer, db.loader, open, &prompts);
    }
    QString writeFile(const QString &name, const QByteArray &content)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    int rowOf(frmPriceUpdate &w, const QString &symbol)
    {
        for (int r = 0; r < w.gridModel().rowCount(); ++r)
            if (w.gridModel().text(r, colSymbol) == symbol)
                return r;
        return -1;
    }
    // Saves a picture of the window when TESSEL_SCREENSHOT_DIR names a folder.
    static void screenshot(QWidget &w, const QString &name)
    {
        const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        w.show();
        QCoreApplication::processEvents();
        w.grab().save(QDir(folder).filePath(name));
    }

    QTemporaryDir dir;
    std::unique_ptr<ZRDRegistry> settings;
    Localizer localizer;
    PriceDatabase db;
    RecordingPrompts prompts;
    qint32 acme = 0, beta = 0, gamma = 0;
};

TEST_F(PriceWindowTest, OpensWithEveryCompanyUntickedAndTheInternetSource)
{
    auto w = window();
    ASSERT_TRUE(w->prepare(QString()));
    ASSERT_EQ(w->gridModel().rowCount(), 3);
    EXPECT_EQ(w->gridModel().text(0, colCompany), "Acme");
    EXPECT_EQ(w->gridModel().text(2, colCompany), "Gamma");
    EXPECT_EQ(w->GetTotalRowsSelected(), 0);
    EXPECT_EQ(w->selectButton()->text(), "Select &All");
    EXPECT_FALSE(w->updateButton()->isEnabled());
    EXPECT_TRUE(w->internetOption()->isChecked());
    EXPECT_EQ(w->fileButton()->text(), "&Download Prices");
    w->localOption()->click();
    EXPECT_EQ(w->fileButton()->text(), "&Load Price File");
    w->localOption()->click();
    EXPECT_EQ(w->fileButton()->text(), "&Load Price File");
    w->internetOption()->click();
    EXPECT_EQ(w->fileButton()->text(), "&Download Prices");
    EXPECT_EQ(w->windowTitle(), "Update Company Prices");
}

// Every shown column is wide enough for its whole title, with the widths
// stored by default (which name fewer columns than the grid shows) and with
// widths stored too narrow.
TEST_F(PriceWindowTest, ColumnTitlesShowWhole)
{
    for (const QString &stored : {QString(), QStringLiteral("7|7|7|7|7|7|7|7|7")}) {
        SCOPED_TRACE(stored.toStdString());
        if (!stored.isEmpty())
            settings->SetOpenSavePos(16, 0, 0, 0, 0, stored, QString());
        auto w = window();
        ASSERT_TRUE(w->prepare(QString()));
        w->show();
        QCoreApplication::processEvents();
        QHeaderView *header = w->grid()->horizontalHeader();
        const QFontMetrics metrics(header->font());
        const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        int shown = 0;
        for (int c = 0; c < w->gridModel().columnCount(); ++c) {
            if (w->grid()->isColumnHidden(c))
                continue;
            ++shown;
            const QString title = w->gridModel().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            EXPECT_GE(header->sectionSize(c), metrics.horizontalAdvance(title) + margins) << title.toStdString();
        }
        EXPECT_EQ(shown, 9);
        if (stored.isEmpty()) {
            w->grid()->horizontalScrollBar()->setValue(w->grid()->horizontalScrollBar()->maximum());
            screenshot(*w, "price_update_titles.png");
        }
        w->close();
    }
}

// A file handed over (opened from the desktop): its rows are filled and
// ticked before the window shows, the window opens on the file's source,
// and what the reading has to say comes over the window once it is up.
TEST_F(PriceWindowTest, HandedOverFileFillsRowsBeforeTheWindowShows)
{
    const QString path = writeFile("prices.csv", "ABC,84.50,6/30/2003\r\nGHI,11,6/30/2003\r\nXYZ,1,6/30/2003\r\n");
    auto w = window();
    ASSERT_TRUE(w->prepare(path));
    EXPECT_EQ(w->GetTotalRowsSelected(), 2);
    EXPECT_EQ(w->gridModel().text(rowOf(*w, "ABC"), colPrice), "84.500");
    EXPECT_TRUE(w->updateButton()->isEnabled());
    EXPECT_TRUE(w->localOption()->isChecked());
    EXPECT_EQ(w->fileButton()->text(), "&Load Price File");
    EXPECT_TRUE(prompts.messages.isEmpty()) << "told before the window is up";
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.messages.isEmpty(); }, 2000));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].contains("Line 3: XYZ,1,6/30/2003 - no company has the symbol XYZ"))
        << prompts.messages[0].toStdString();
    EXPECT_TRUE(prompts.messages[0].contains(path)) << prompts.messages[0].toStdString();
    EXPECT_EQ(prompts.overShownWindow, QList<bool>{true});
    screenshot(*w, "price_update_window.png");
    w->close();
}

// A file of one price line is the open company's alone when the open
// company takes it. With none open, or another one, or a line nothing
// takes, the window shows it as any file: the line's row filled and ticked
// for Start Update, or what the line holds and why nothing took it.
TEST_F(PriceWindowTest, SingleLineFileTheOpenCompanyDoesNotTakeIsShownInTheWindow)
{
    ZRDCompany other;
    other.lngCompanyID = gamma;
    other.strSymbol = "GHI";
    other.sngCurPrice = 10;
    other.datDataUpdated = QDateTime(QDate(2003, 6, 1), QTime(0, 0));
    const struct
    {
        const char *road;
        ZRDCompany *open;
        QByteArray line;
        int ticked;
        const char *told; // the start of what the window says; "" nothing
    } cases[] = {
        {"no company open", nullptr, "ABC,84.50,6/30/2003\r\n", 1, ""},
        {"another company open", &other, "ABC,84.50,6/30/2003\r\n", 1, ""},
        {"a symbol of no stored company", nullptr, "XYZ,1,6/30/2003\r\n", 0,
         "Based on the price update file '%1', no company prices were updated."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.road);
        prompts.messages.clear();
        prompts.overShownWindow.clear();
        const QString path = writeFile("one.csv", c.line);
        auto w = window(c.open);
        ASSERT_TRUE(w->prepare(path)) << "the line was dropped without a word";
        EXPECT_EQ(w->GetTotalRowsSelected(), c.ticked);
        if (c.ticked) {
            EXPECT_EQ(w->gridModel().text(rowOf(*w, "ABC"), colPrice), "84.500");
        }
        EXPECT_EQ(w->fileButton()->text(), "&Load Price File");
        EXPECT_FALSE(w->openCompanyChanged());
        w->show();
        const QString told = QString::fromLatin1(c.told).arg(path);
        if (!told.isEmpty()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.messages.isEmpty(); }, 2000));
            EXPECT_TRUE(prompts.messages[0].startsWith(told)) << prompts.messages[0].toStdString();
            EXPECT_TRUE(prompts.messages[0].contains("no company has the symbol XYZ"));
            EXPECT_EQ(prompts.overShownWindow.value(0), true);
        } else {
            QCoreApplication::processEvents();
            EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join("|").toStdString();
        }
        w->close();
    }
    EXPECT_FLOAT_EQ(other.sngCurPrice, 10);
}

// A long price file handed over: the progress window is up while the file
// is read, at every piece of it, and moves on as it is read; the file's
// prices then fill the rows.
TEST_F(PriceWindowTest, ALongFileIsReadWithTheProgressWindowUp)
{
    QByteArray bytes = "ABC,84.50,6/30/2003\r\n";
    while (bytes.size() < 3 * 1024 * 1024)
        bytes += "NOSUCH,1.00,6/30/2003\r\n";
    const QString path = writeFile("long.csv", bytes);
    auto w = window();
    struct Step
    {
        bool shown = false;
        int value = -1;
    };
    QVector<Step> steps;
    w->setReadObserver([&steps, &w](qint64, qint64) {
        Step step;
        for (auto *meter : w->findChildren<QProgressDialog *>()) {
            if (meter->isVisible() && meter->windowTitle() == QLatin1String("Loading price update file")) {
                step.shown = true;
                step.value = meter->value();
            }
        }
        steps << step;
    });
    w->prepare(path);
    ASSERT_GE(steps.size(), 3) << "the file was read at once";
    for (const Step &step : std::as_const(steps))
        EXPECT_TRUE(step.shown) << "a piece of the file was read with no progress window up";
    EXPECT_LT(steps.first().value, steps.last().value) << "the progress window stands still";
    EXPECT_EQ(w->gridModel().text(rowOf(*w, "ABC"), colPrice), "84.500");
}

// A file saved by a spreadsheet: a byte-order mark, no header row, and rows
// that cannot be used. The first row is read like every other; each row
// left out is named with its reason in the window and in the run's log.
TEST_F(PriceWindowTest, SpreadsheetFileKeepsItsFirstRowAndNamesTheRowsLeftOut)
{
    ZRDFixedClock clock(QDate(2026, 12, 17));
    const QString log = dir.filePath("PRICE_UP.TXT");
    settings->setPriceUpdateLogFile(log);
    const QString path = writeFile("sheet.csv", "\xEF\xBB\xBF"
                                                "ABC,84.50,6/30/2003\r\n"
                                                "GHI,abc,6/30/2003\r\n"
                                                "BRK.B,-2,6/30/2003\r\n"
                                                "XYZ,5,6/30/2003\r\n"
                                                ",,\r\n");
    auto w = window();
    w->prepare(QString());
    w->localOption()->click();
    prompts.chosenFile = path;
    w->fileButton()->click();
    EXPECT_EQ(w->gridModel().text(rowOf(*w, "ABC"), colPrice), "84.500");
    EXPECT_EQ(w->GetTotalRowsSelected(), 1);
    const QString refused = "Line 2: GHI,abc,6/30/2003 - the price \"abc\" is not a number\r"
                            "Line 3: BRK.B,-2,6/30/2003 - the price -2 is not above 0\r"
                            "Line 4: XYZ,5,6/30/2003 - no company has the symbol XYZ";
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0], "The price update file '" + path + "' was read.\r\r3 lines of the file were not "
                                   "used:\r\r" + refused + "\r\rThe log '" + log + "' lists them all.");
    EXPECT_EQ(prompts.types.value(0), 48);
    // The log lists them as the message says, before any update run (the
    // user may leave the window with Exit).
    const QString listed = "Price file " + path + ": 1 line used, 3 lines not used\r\n  "
                           + QString(refused).replace("\r", "\r\n  ") + "\r\n";
    EXPECT_EQ(QString::fromUtf8(readTestFile(log)).toStdString(),
              ("Update Company Prices Thursday, December 17, 2026\r\n\r\n\r\n" + listed + "\r\n\r\n").toStdString());

    w->updateButton()->click();
    EXPECT_FLOAT_EQ(db.value(acme, "sngCurPrice").toFloat(), 84.5f);
    const QString text = QString::fromUtf8(readTestFile(log));
    EXPECT_TRUE(text.contains("Gamma - not updated\r\n\r\n" + listed + "\r\n")) << text.toStdString();
}

// The price log chosen in the window as a price file, or handed to it:
// it is shown in the program's read-only window, as it is, and nothing of
// it is read; the log the user asked to see is not written over.
TEST_F(PriceWindowTest, ItsOwnLogIsShownNotReadAsAPriceFile)
{
    const QString log = dir.filePath("PRICE_UP.TXT");
    settings->setPriceUpdateLogFile(log);
    const QByteArray text = "Update Company Prices Thursday, December 17, 2026\r\n\r\nABC,84.50,6/30/2003\r\n";
    for (const char *road : {"Load Price File", "handed over"}) {
        SCOPED_TRACE(road);
        ASSERT_TRUE(writeTestFile(log, text));
        prompts.messages.clear();
        auto w = window();
        if (QByteArray(road) == "handed over") {
            w->prepare(log);
        } else {
            w->prepare(QString());
            w->localOption()->click();
            prompts.chosenFile = log;
            w->fileButton()->click();
        }
        EXPECT_EQ(w->gridModel().text(rowOf(*w, "ABC"), colPrice), "80.000") << "read as prices";
        EXPECT_EQ(w->GetTotalRowsSelected(), 0);
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join("|").toStdString();
        EXPECT_EQ(readTestFile(log), text) << "the log was written over";
        TextFileWindow *shown = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *t = qobject_cast<TextFileWindow *>(top); t && t->isVisible() && t->path() == log)
                shown = t;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->note(), "Tessel writes this file itself: it is its log of the price updates. It is not read "
                                 "as a price file. It is shown here as it is.");
        shown->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Every log of the window names every price file read in it, in the order
// read, each with the lines it gave and those it did not: a file of which
// every line was used is named as well as one of which none was (only the
// latter was, while the clean file gave both prices written). The log of
// the readings, written for the lines not used, is written again by each
// later reading, until an update run writes its own, which a later file
// without such lines leaves as it is.
TEST_F(PriceWindowTest, EveryLogNamesEveryFileReadInTheWindow)
{
    ZRDFixedClock clock(QDate(2026, 12, 17));
    const QString log = dir.filePath("PRICE_UP.TXT");
    settings->setPriceUpdateLogFile(log);
    const QString refused = writeFile("refused.csv", "XYZ,5,6/30/2003\r\nQQQ,7,6/30/2003\r\n");
    const QString clean = writeFile("clean.csv", "Symbol,Price,Date\r\nABC,84.50,6/30/2003\r\nGHI,11,6/30/2003\r\n");
    const QString title = "Update Company Prices Thursday, December 17, 2026\r\n\r\n\r\n";
    const QString refusedNamed = "Price file " + refused + ": 0 lines used, 2 lines not used\r\n"
                                 "  Line 1: XYZ,5,6/30/2003 - no company has the symbol XYZ\r\n"
                                 "  Line 2: QQQ,7,6/30/2003 - no company has the symbol QQQ\r\n";
    const QString cleanNamed = "Price file " + clean + ": 2 lines used\r\n";
    const auto logText = [&log] { return QString::fromUtf8(readTestFile(log)).toStdString(); };

    auto w = window();
    w->prepare(QString());
    w->localOption()->click();
    prompts.chosenFile = refused;
    w->fileButton()->click();
    EXPECT_EQ(logText(), (title + refusedNamed + "\r\n\r\n").toStdString());
    prompts.chosenFile = clean;
    w->fileButton()->click();
    EXPECT_EQ(prompts.messages.size(), 1) << "the clean file is read without a word";
    EXPECT_EQ(logText(), (title + refusedNamed + cleanNamed + "\r\n\r\n").toStdString());

    w->updateButton()->click();
    EXPECT_FLOAT_EQ(db.value(acme, "sngCurPrice").toFloat(), 84.5f);
    EXPECT_FLOAT_EQ(db.value(gamma, "sngCurPrice").toFloat(), 11);
    const std::string run = logText();
    EXPECT_NE(run.find(("Gamma - updated\r\n\r\n" + refusedNamed + cleanNamed + "\r\n\r\n\r\nCompany").toStdString()),
              std::string::npos)
        << run;
    w->fileButton()->click();
    EXPECT_EQ(logText(), run) << "a clean file read after the run wrote over its log";

    // A window that reads only a clean file names it in its run's log.
    auto other = window();
    other->prepare(clean);
    other->updateButton()->click();
    EXPECT_NE(logText().find(("Gamma - updated\r\n\r\n" + cleanNamed + "\r\n\r\n\r\nCompany").toStdString()),
              std::string::npos)
        << logText();
}

// A log that cannot be written is told where the log would be named: in
// the message on the lines left out, and in place of the details to
// review after an update run, whose log would be an older file or none.
TEST_F(PriceWindowTest, ALogThatCannotBeWrittenIsToldInPlaceOfIt)
{
    const QString log = dir.filePath("no such folder/PRICE_UP.TXT");
    settings->setPriceUpdateLogFile(log);
    const QString path = writeFile("sheet.csv", "ABC,84.50,6/30/2003\r\nXYZ,5,6/30/2003\r\n");
    auto w = window();
    w->prepare(QString());
    w->localOption()->click();
    prompts.chosenFile = path;
    w->fileButton()->click();
    const QString cause = "Path not found: " + dir.filePath("no such folder");
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].endsWith("\r\rThey could not be written to the log: " + cause))
        << prompts.messages[0].toStdString();

    prompts.answer = 6;
    w->updateButton()->click();
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages[1], "Update complete!\r\n\r\n1 companies selected to update\r\n1 companies updated."
                                   "\r\n\r\nThe log of the update could not be written: " + cause);
    EXPECT_EQ(prompts.types[1], 48);
    EXPECT_TRUE(prompts.opened.isEmpty());
}

// The program's own message naming the rows left out, over the price
// update window, as a desktop shows it: whole on the screen. Pictures are
// written only when TESSEL_SCREENSHOT_DIR names a folder (run it under
// cmake/run-on-desktop.sh at each screen size).
TEST_F(PriceWindowTest, RowsLeftOutMessageFitsTheScreen)
{
    const QString folder = qEnvironmentVariable("TESSEL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "set TESSEL_SCREENSHOT_DIR to see the message on the desktop";
    QByteArray content = "\xEF\xBB\xBF"
                         "ABC,84.50,6/30/2003\r\n";
    for (int k = 0; k < 14; ++k)
        content += "UNKNOWN" + QByteArray::number(k) + ",\"12.5\",\"6/30/2003\",\"Some Company Incorporated\"\r\n";
    content += "GHI,abc,6/30/2003\r\n";
    const QString path = writeFile("a rather long folder name for a price file/sheet.csv", content);
    PricePrompts real;
    frmPriceUpdate w(*settings, localizer, db.loader, nullptr, &real);
    w.prepare(QString());
    w.show();
    QRect box;
    QRect screen;
    onNextModal([&](QWidget *modal) {
        QEventLoop frame; // the window manager draws the frame in its own time
        QTimer::singleShot(300, &frame, &QEventLoop::quit);
        frame.exec();
        box = modal->frameGeometry();
        screen = modal->screen()->availableGeometry();
        const QSize whole = modal->screen()->size();
        const QString size = QStringLiteral("%1x%2").arg(whole.width()).arg(whole.height());
        modal->screen()->grabWindow(0).save(QDir(folder).filePath("price_rows_left_out_" + size + ".png"));
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->accept();
    });
    w.ReadPriceFile(path, false);
    ASSERT_FALSE(box.isNull());
    EXPECT_TRUE(screen.contains(box)) << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
}

TEST_F(PriceWindowTest, SingleLineFileUpdatesOnlyTheOpenCompany)
{
    ZRDCompany open;
    open.lngCompanyID = acme;
    open.strSymbol = "ABC";
    open.strExchange = "NYSE";
    open.sngCurPrice = 80;
    open.datDataUpdated = QDateTime(QDate(2003, 6, 1), QTime(0, 0));
    const QString path = writeFile("one.csv", "ABC,84.50,6/30/2003\r\n");
    auto w = window(&open);
    EXPECT_FALSE(w->prepare(path));
    EXPECT_TRUE(w->openCompanyChanged());
    EXPECT_FLOAT_EQ(open.sngCurPrice, 84.5f);
    EXPECT_EQ(w->GetTotalRowsSelected(), 0);
    EXPECT_TRUE(prompts.messages.isEmpty());
    // Nothing reached the database behind the user's back.
    EXPECT_FLOAT_EQ(db.value(acme, "sngCurPrice").toFloat(), 80);
}

TEST_F(PriceWindowTest, UnusableFieldOrderOpensTheSetupAndReadsNothing)
{
    settings->setPriceUpdateFieldOrder("1|1|2");
    const QString path = writeFile("prices.csv", "ABC,84.50,6/30/2003\r\nGHI,11,6/30/2003\r\n");
    auto w = window();
    w->prepare(QString());
    EXPECT_FALSE(w->ReadPriceFile(path, false));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].startsWith("To effectively update from a price file"));
    EXPECT_EQ(prompts.setups, 1);
    EXPECT_EQ(w->GetTotalRowsSelected(), 0);
}

TEST_F(PriceWindowTest, FileWithNothingUsableSaysSo)
{
    const QString path = writeFile("old.csv", "ABC,84.50,6/30/1999\r\nZZZ,1,6/30/2003\r\n");
    auto w = window();
    w->prepare(QString());
    w->localOption()->click();
    prompts.chosenFile = path;
    w->fileButton()->click();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].startsWith("Based on the price update file '" + path + "', no company prices"));
    EXPECT_EQ(w->placementFolder(), dir.path());
}

// A line cut short inside its date ("12/31" of "12/31/2026"), or a date
// written without its year: the reader never takes this year in its place.
// The line is left out and named with that reason; the row and the open
// company keep the file's last whole line.
TEST_F(PriceWindowTest, ADateThatNamesNoYearIsNamedAndNotTaken)
{
    ZRDFixedClock clock(QDate(2026, 12, 31));
    const QString log = dir.filePath("PRICE_UP.TXT");
    settings->setPriceUpdateLogFile(log);
    for (const char *cut : {"12/31", "12/2", "Dec 31"}) {
        SCOPED_TRACE(cut);
        prompts.messages.clear();
        ZRDCompany open;
        open.lngCompanyID = acme;
        open.strSymbol = "ABC";
        open.strExchange = "NYSE";
        open.sngCurPrice = 80;
        open.datDataUpdated = QDateTime(QDate(2003, 6, 1), QTime(0, 0));
        const QByteArray last = QByteArray("ABC,99.00,") + cut;
        const QString path = writeFile("cut.csv", "Symbol,Price,Date\r\nABC,19.00,11/30/2026\r\n" + last);
        auto w = window(&open);
        w->prepare(QString());
        w->localOption()->click();
        prompts.chosenFile = path;
        w->fileButton()->click();
        const int row = rowOf(*w, "ABC");
        EXPECT_EQ(w->gridModel().text(row, colPrice), "19.000");
        EXPECT_EQ(w->gridModel().text(row, colDate), "30-Nov-2026");
        EXPECT_EQ(w->gridModel().text(row, colAlert), "");
        EXPECT_FLOAT_EQ(open.sngCurPrice, 19);
        EXPECT_EQ(open.datDataUpdated.date(), QDate(2026, 11, 30));
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_EQ(prompts.messages[0],
                  "The price update file '" + path + "' was read.\r\r1 line of the file was not used:\r\rLine 3: "
                      + QString::fromLatin1(last) + " - the date \"" + cut + "\" names no year\r\rThe log '" + log
                      + "' names it.");
    }
}

// A file that holds nothing says so, whether it is empty or holds only
// blank lines, as a data file that holds nothing is told.
TEST_F(PriceWindowTest, AnEmptyFileIsToldSo)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *cause;
    } files[] = {
        {"empty.csv", "", "the file is empty"},
        {"mark.csv", "\xEF\xBB\xBF", "the file is empty"},
        {"blank.csv", "\r\n\r\n  \r\n,,\r\n", "the file holds only blank lines"},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        prompts.messages.clear();
        const QString path = writeFile(f.name, f.bytes);
        auto w = window();
        w->prepare(QString());
        w->localOption()->click();
        prompts.chosenFile = path;
        w->fileButton()->click();
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_TRUE(prompts.messages[0].startsWith("Based on the price update file '" + path + "', no company prices"));
        EXPECT_TRUE(prompts.messages[0].endsWith("\r\r" + path + ": " + f.cause)) << prompts.messages[0].toStdString();
    }
}

// A file is read as the text it was written in: a company whose symbol is
// no plain ASCII takes its line from a file in UTF-8 without a mark or in
// UTF-16; a file that is no text is named with that cause, its bytes not
// taken for lines.
TEST_F(PriceWindowTest, AFileIsReadAsTheTextItWasWrittenIn)
{
    db.add({QStringLiteral(u"\u00C4pfel AG"), QStringLiteral(u"\u00C4PF"), "", 20, {2003, 6, 1}, 25, 15, 8});
    const QString line = QStringLiteral(u"\u00C4PF,21.50,6/30/2003\r\n");
    QByteArray utf16("\xFF\xFE", 2);
    for (const QChar ch : line)
        utf16 += char(ch.unicode() & 0xFF), utf16 += char(ch.unicode() >> 8);
    const struct
    {
        const char *name;
        QByteArray bytes;
    } files[] = {{"utf8.csv", line.toUtf8()}, {"utf16.csv", utf16}};
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        prompts.messages.clear();
        auto w = window();
        ASSERT_TRUE(w->prepare(writeFile(f.name, f.bytes)));
        const int row = rowOf(*w, QStringLiteral(u"\u00C4PF"));
        ASSERT_GE(row, 0);
        EXPECT_EQ(w->gridModel().text(row, colPrice), "21.500");
        EXPECT_EQ(w->GetTotalRowsSelected(), 1);
        w->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join('\n').toStdString();
        w->close();
    }

    prompts.messages.clear();
    const QString data = writeFile("quotes.prc", QByteArray("BOOKMOBI\0\0\0\x01" "ABC,1,6/30/2003", 27));
    auto w = window();
    w->prepare(QString());
    w->localOption()->click();
    prompts.chosenFile = data;
    w->fileButton()->click();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].startsWith("Based on the price update file '" + data + "', no company prices"));
    EXPECT_TRUE(prompts.messages[0].contains(data + ": it is not text")) << prompts.messages[0].toStdString();
    EXPECT_EQ(w->GetTotalRowsSelected(), 0);
}

// The folder the quotes are saved in cannot be made (a file holds its
// name): the message names it and why, and nothing is asked of the
// service.
TEST_F(PriceWindowTest, AQuoteFolderThatCannotBeMadeIsNamed)
{
    writeFile("TARNDATA", "not a folder");
    auto w = window();
    w->prepare(QString());
    w->selectButton()->click();
    w->fileButton()->click();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0],
              "Cannot update - Error# 0\r\r" + dir.filePath("TARNDATA") + ": a file of that name is in the way");
}

TEST_F(PriceWindowTest, QuotesOfTheTickedRowsAreDownloadedAndRead)
{
    QuoteServer server;
    server.body = "\"ABC\",84.50,\"6/30/2003\",\"4:00pm\",+0.5,84,85,83,1000\n"
                  "\"BRK.B\",0.00,\"N/A\",\"N/A\",N/A,N/A,N/A,N/A,N/A\n";
    settings->store().WriteRegistryValue("URL", "YAHOOPRICEURL", server.urlTemplate());
    auto w = window();
    w->prepare(QString());

    // Nothing ticked: no request.
    w->fileButton()->click();
    EXPECT_TRUE(server.targets.isEmpty());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0], "No companies selected to update");

    w->gridModel().setTicked(rowOf(*w, "ABC"), true);
    w->gridModel().setTicked(rowOf(*w, "BRK.B"), true);
    w->fileButton()->click();
    ASSERT_EQ(server.targets.size(), 1);
    EXPECT_EQ(server.targets[0], "/d/quotes.csv?s=ABC+BRK.B&f=sl1d1t1c1ohgv&e=.csv");
    EXPECT_EQ(w->gridModel().text(rowOf(*w, "ABC"), colPrice), "84.500");
    EXPECT_EQ(w->gridModel().text(rowOf(*w, "BRK.B"), colPrice), "50.000");
    // The service's empty quote is named, not dropped without a word.
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_TRUE(prompts.messages[1].contains("Line 2: \"BRK.B\",0.00,\"N/A\""));
    EXPECT_TRUE(prompts.messages[1].contains(" - the price 0.00 is not above 0"));

    // A failed download reports its code and reads no earlier reply.
    server.status = 404;
    server.body = "ABC,99,7/1/2003\n";
    w->fileButton()->click();
    ASSERT_EQ(prompts.messages.size(), 3);
    EXPECT_TRUE(prompts.messages[2].startsWith("Unable to download Internet Prices\r\rError#: "));
    EXPECT_EQ(w->gridModel().text(rowOf(*w, "ABC"), colPrice), "84.500");
}

TEST_F(PriceWindowTest, HungQuoteServiceEndsTheRequestAndCancelIsHeard)
{
    QuoteServer server;
    server.hang = true;
    settings->store().WriteRegistryValue("URL", "YAHOOPRICEURL", server.urlTemplate());
    writeFile("TARNDATA/quotes.csv", "ABC,99,7/1/2003\n"); // an earlier reply, never read again
    auto w = window();
    w->prepare(QString());
    w->gridModel().setTicked(rowOf(*w, "ABC"), true);

    // A service that goes quiet is left after the silence limit.
    w->setDownloadSilenceTimeout(300);
    w->fileButton()->click();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].startsWith("Unable to download Internet Prices\r\rError#: "));
    EXPECT_EQ(w->gridModel().text(rowOf(*w, "ABC"), colPrice), "80.000");

    // Cancel in the progress window ends the request at once.
    w->setDownloadSilenceTimeout(20000);
    QTimer::singleShot(200, w.get(), [&w]() {
        for (QProgressDialog *progress : w->findChildren<QProgressDialog *>())
            if (progress->isVisible())
                progress->cancel();
    });
    w->fileButton()->click();
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages[1], "Update cancelled");
    EXPECT_EQ(w->gridModel().text(rowOf(*w, "ABC"), colPrice), "80.000");
    EXPECT_FALSE(w->isBusy());
}

TEST_F(PriceWindowTest, RightClickMenuFollowsTheClickedCell)
{
    auto w = window();
    w->prepare(QString());
    const int row = rowOf(*w, "GHI");
    std::unique_ptr<QMenu> none(w->buildGridPopupMenu(row, colCompany));
    EXPECT_EQ(none.get(), nullptr);

    w->gridRightClicked(row, colPrice, QPoint(-1000, -1000));
    EXPECT_EQ(w->grid()->currentIndex(), w->gridModel().index(row, colPrice));
    std::unique_ptr<QMenu> price(w->buildGridPopupMenu(row, colPrice));
    ASSERT_NE(price.get(), nullptr);
    EXPECT_EQ(price->findChild<QAction *>("mnuPopUpCalendar"), nullptr);
    EXPECT_FALSE(price->findChild<QAction *>("mnuPopUpPaste")->isEnabled());
    EXPECT_TRUE(price->findChild<QAction *>("mnuPopupCopy")->isEnabled());
    for (QMenu *open : w->findChildren<QMenu *>())
        open->close();

    // Calendar on the Date cell: the picked day is written and ticks the row.
    w->grid()->setCurrentIndex(w->gridModel().index(row, colDate));
    std::unique_ptr<QMenu> date(w->buildGridPopupMenu(row, colDate));
    QAction *calendar = date->findChild<QAction *>("mnuPopUpCalendar");
    ASSERT_NE(calendar, nullptr);
    prompts.picked = QDateTime(QDate(2003, 7, 4), QTime(0, 0));
    calendar->trigger();
    EXPECT_EQ(prompts.pickedFrom.date(), QDate(2003, 6, 1));
    EXPECT_EQ(w->gridModel().text(row, colDate), "04-Jul-2003");
    EXPECT_TRUE(w->gridModel().isTicked(row));
    EXPECT_TRUE(w->updateButton()->isEnabled());
}

TEST_F(PriceWindowTest, EditedPriceIsStoredByStartUpdateAndLogged)
{
    ZRDFixedClock clock(QDate(2026, 12, 17));
    const QString log = dir.filePath("PRICE_UP.TXT");
    settings->setPriceUpdateLogFile(log);
    auto w = window();
    w->prepare(QString());
    const int row = rowOf(*w, "GHI");
    w->gridModel().setData(w->gridModel().index(row, colPrice), "12 3/4", Qt::EditRole);
    EXPECT_EQ(w->gridModel().text(row, colPrice), "12.750");
    EXPECT_TRUE(w->gridModel().isTicked(row));
    // A date that is no date is refused with a beep.
    w->gridModel().setData(w->gridModel().index(row, colDate), "soon", Qt::EditRole);
    EXPECT_EQ(prompts.beeps, 1);
    w->gridModel().setData(w->gridModel().index(row, colDate), "", Qt::EditRole);
    EXPECT_EQ(w->gridModel().text(row, colDate), "01-Jun-2003");

    prompts.answer = 6; // review the details
    w->updateButton()->click();
    EXPECT_FLOAT_EQ(db.value(gamma, "sngCurPrice").toFloat(), 12.75f);
    EXPECT_FLOAT_EQ(db.value(gamma, "sngHighPrice52W").toFloat(), 12.75f);
    ASSERT_FALSE(prompts.messages.isEmpty());
    EXPECT_EQ(prompts.messages.last(), "Update complete!\r\n\r\n1 companies selected to update\r\n1 companies updated."
                                       "\r\n\r\nWould you like to review the details?");
    EXPECT_EQ(prompts.opened, QStringList{log});
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("Update Company Prices Thursday, December 17, 2026\r\n\r\n\r\nAcme - not updated\r\n"));
    EXPECT_TRUE(text.contains("Gamma - updated\r\n"));
    EXPECT_EQ(QFile::permissions(log) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

// On a German desktop the comma key types the decimal point into a price,
// which is stored as the price the user meant; a key a price refuses is
// signed with the desktop's beep, never dropped without a word.
TEST_F(PriceWindowTest, ThePriceTypedWithADecimalCommaIsThePriceMeant)
{
    const ScopedNumberLocale german(ScopedNumberLocale::german());
    RefusedKeys refused;
    auto w = window();
    w->prepare(QString());
    w->show();
    const int row = rowOf(*w, "GHI");
    const QModelIndex price = w->gridModel().index(row, colPrice);
    w->grid()->setCurrentIndex(price);
    w->grid()->edit(price);
    QLineEdit *editor = nullptr;
    for (QLineEdit *shown : w->grid()->findChildren<QLineEdit *>())
        if (shown->isVisible())
            editor = shown;
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    typeKeysInto(editor, QStringLiteral("12,5"));
    EXPECT_EQ(editor->text(), QStringLiteral("12.5"));
    EXPECT_EQ(refused.count, 0);
    typeKeysInto(editor, QStringLiteral("x,"));
    EXPECT_EQ(editor->text(), QStringLiteral("12.5"));
    EXPECT_EQ(refused.count, 2) << "a second point and a letter";
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &enter);
    QCoreApplication::sendPostedEvents(); // the grid takes the edit in once Enter is over
    EXPECT_EQ(w->gridModel().text(row, colPrice), "12.500");
    w->updateButton()->click();
    EXPECT_FLOAT_EQ(db.value(gamma, "sngCurPrice").toFloat(), 12.5f);
}

TEST_F(PriceWindowTest, FieldOrderWindow)
{
    RecordingPrompts asked;
    auto message = [&asked](QWidget *owner, const QString &text, qint32 type) {
        return asked.message(owner, text, type);
    };
    frmPriceConfig w(localizer, *settings, nullptr, message);
    w.prepare();
    ASSERT_EQ(w.lstSelected()->count(), 3);
    EXPECT_EQ(w.lstSelected()->item(0)->text(), "Symbol");
    EXPECT_EQ(w.lstFields()->currentRow(), 0);
    EXPECT_EQ(w.lstFields()->count(), 7);

    // Price cannot be chosen twice; the filler can, after the chosen entry.
    w.lstSelected()->setCurrentRow(0);
    w.lstFields()->setCurrentRow(1);
    w.button("cmdAdd")->click();
    ASSERT_EQ(asked.messages.size(), 1);
    EXPECT_EQ(asked.messages[0], "'Price' already is in the selected field list.");
    w.lstFields()->setCurrentRow(6);
    w.button("cmdAdd")->click();
    w.button("cmdAdd")->click();
    EXPECT_EQ(w.orderText(), "1|0|0|2|3");

    // Up and Down at the ends.
    w.lstSelected()->setCurrentRow(0);
    EXPECT_FALSE(w.button("cmdUp")->isEnabled());
    w.button("cmdDown")->click();
    EXPECT_EQ(w.orderText(), "0|1|0|2|3");
    w.lstSelected()->setCurrentRow(4);
    EXPECT_FALSE(w.button("cmdDown")->isEnabled());
    w.button("cmdRemove")->click();
    EXPECT_EQ(w.lstSelected()->currentRow(), 3);
    EXPECT_EQ(w.orderText(), "0|1|0|2");

    // Without the date OK keeps the window and the setting.
    w.button("cmdOK")->click();
    EXPECT_TRUE(asked.messages.last().startsWith("To effectively update from a price file"));
    EXPECT_EQ(settings->PriceUpdateFieldOrder(), "1|2|3");
    w.lstFields()->setCurrentRow(2);
    w.button("cmdAdd")->click();
    screenshot(w, "price_field_order_window.png");
    w.button("cmdOK")->click();
    EXPECT_EQ(settings->PriceUpdateFieldOrder(), "0|1|0|2|3");

    // Clear asks first; afterwards only Add and Defaults are left.
    frmPriceConfig again(localizer, *settings, nullptr, message);
    again.prepare();
    EXPECT_EQ(again.orderText(), "0|1|0|2|3");
    asked.answer = 6;
    again.button("cmdClear")->click();
    EXPECT_EQ(again.lstSelected()->count(), 0);
    for (const char *name : {"cmdOK", "cmdClear", "cmdRemove", "cmdUp", "cmdDown"})
        EXPECT_FALSE(again.button(name)->isEnabled()) << name;
    EXPECT_TRUE(again.button("cmdDefault")->isEnabled());

    // A stored order naming a field twice or unknown codes opens as stored,
    // unknown codes left out, and cannot be confirmed.
    settings->setPriceUpdateFieldOrder("1|1|9|x|2");
    frmPriceConfig doubled(localizer, *settings, nullptr, message);
    doubled.prepare();
    EXPECT_EQ(doubled.orderText(), "1|1|2");
    EXPECT_FALSE(doubled.storeOrder());
}

// The field order window opens with its client area where it was left (it
// stores its client area), not moved by its frame; a place the settings
// cannot hold on this screen opens it wholly on the screen.
TEST_F(PriceWindowTest, FieldOrderWindowOpensWhereItWasLeft)
{
    settings->SetOpenSavePos(17, 3000, 2250, 0, 0, QString(), QString());
    frmPriceConfig w(localizer, *settings);
    w.prepare();
    w.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.geometry().topLeft(), QPoint(200, 150));
    w.close();

    settings->SetOpenSavePos(17, -1e30f, 900000, 0, 0, QString(), QString());
    frmPriceConfig far(localizer, *settings);
    far.prepare();
    far.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(far.frameGeometry()));
}

// A long price-file read keeps the event loop waiting: its progress window
// paints its message line meanwhile, as the read goes from company to
// company, not only once the read is over.
TEST_F(PriceWindowTest, ProgressWindowPaintsWhileALongFileIsRead)
{
    for (int i = 0; i < 400; ++i)
        db.add({QStringLiteral("Company %1").arg(i), QStringLiteral("C%1").arg(i), "", 10, {2003, 6, 1}, 12, 8, 10});
    QByteArray content;
    for (int day = 1; day <= 25; ++day)
        for (int i = 0; i < 400; ++i)
            content += "C" + QByteArray::number(i) + "," + QByteArray::number(10 + day) + ",7/"
                       + QByteArray::number(day) + "/2003\r\n";
    const QString path = writeFile("long.csv", content);
    auto w = window();
    ASSERT_TRUE(w->prepare(QString()));
    w->show();
    QCoreApplication::processEvents();

    // The message lines the progress window paints during the read.
    struct PaintedMessages : QObject
    {
        QStringList texts;
        bool eventFilter(QObject *object, QEvent *event) override
        {
            auto *label = qobject_cast<QLabel *>(object);
            if (event->type() == QEvent::Paint && label && label->window()->objectName() == "clsProgressMeter")
                texts << label->text();
            return false;
        }
    } painted;
    qApp->installEventFilter(&painted);
    w->ReadPriceFile(path, false);
    qApp->removeEventFilter(&painted);
    EXPECT_EQ(w->GetTotalRowsSelected(), 400);
    ASSERT_FALSE(painted.texts.isEmpty()) << "the progress window was never painted";
    EXPECT_TRUE(painted.texts.first().startsWith("Reading file ")) << painted.texts.first().toStdString();
    EXPECT_GT(painted.texts.filter(QRegularExpression("^Updating Company \\d+$")).size(), 0)
        << painted.texts.join(", ").toStdString();
}

} // namespace
