/*
 * Runs clsKUDLoader against a FakeMemberService on this machine and checks what it asks for, what
 * it reports and which files it leaves. A test registers a canned reply for a path, builds an
 * address template on the service's base, and makes one blocking call for a data file or for the
 * index archive. It then reads the Result text, the failure's address and cause, and a temporary
 * folder. Files placed there beforehand show whether a failed request removes or keeps an earlier
 * download.
 */
#include "FakeMemberService.h"
#include "TestFiles.h"
#include "TestSupport.h"
#include "clsKUDLoader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

::testing::Environment *const appEnvironment = ::testing::AddGlobalTestEnvironment(new TestAppEnvironment);

// The password holds &, # and %, which have a meaning of their own in an address. Sent as they
// stand they would cut or change the query, so the expected requests show them as %26, %23 and
// %25.
const QString key = QStringLiteral("K3Y4TEST");
const QString password = QStringLiteral("s3cr&t#%");

// The loader fills in <E>, <P> and <K> and puts the ticker at the very end, so "ticker=" has to
// stay last in the template.
QString dataTemplate(const FakeMemberService &service)
{
    return service.base() + QStringLiteral("/kdffile?email=<E>&password=<P>&key=<K>&ticker=");
}

// Here the values stand in the path, parted by tabs the template has already encoded as %09. The
// loader has to encode the values but leave these marks as they are; a second encoding would turn
// them into %2509.
QString indexTemplate(const FakeMemberService &service)
{
    return service.base() + QStringLiteral("/kdfindex/<E>%09<P>%09<K>");
}

// Filler that starts like neither a ZIP archive nor an HTML page and holds no error text of the
// service, so a reply made of it is judged by its length or by the host's check.
QByteArray fileOf(int size)
{
    return QByteArray(size, 'x');
}

// The smallest reply with the shape of a data file: a name line and the
// lines a reader needs.
QByteArray dataFile()
{
    QByteArray body = "ACME CORP\r\n";
    for (int i = 1; i < 616; ++i)
        body += QByteArray::number(i) + "\r\n";
    return body;
}

} // namespace

// Each test gets a fixture of its own, and with it a new service without recorded requests and an
// empty folder that goes when the test ends.
class KUDLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testApp();
        ASSERT_TRUE(dir.isValid());
        // The tests join file names straight onto this path, so it has to end in a slash.
        folder = dir.path() + QLatin1Char('/');
    }

    // Runs one data-file request for the symbol and returns its Result.
    QString importFile(const QString &symbol, const QString &email = QStringLiteral("ann@x.org"),
                       const QString &pw = password)
    {
        clsKUDLoader loader(key);
        loader.setTimeout(5000);
        loader.ImportKUDDatafile(symbol, email, pw, folder, dataTemplate(service));
        // These three hold after success and failure alike: the status is back at 0, no current
        // file is left set, and the text meant for the user does not give away the password.
        EXPECT_EQ(loader.Status(), 0);
        EXPECT_FALSE(loader.CurrentFile().isValid());
        EXPECT_FALSE(loader.Result().contains(password));
        return loader.Result();
    }

    FakeMemberService service;
    QTemporaryDir dir;
    QString folder;
};

// A dot in a symbol is treated in two ways: BRK.B is sent unchanged as the ticker but stored as
// BRK_B.KDF. The plus sign in the e-mail address is there because a bare + in a query is commonly
// read as a blank.
TEST_F(KUDLoaderTest, DataFileIsStoredAndEveryValueGoesOutEncoded)
{
    service.setReply("/kdffile", 200, dataFile());
    EXPECT_EQ(importFile(QStringLiteral("BRK.B"), QStringLiteral("a+b@x.org")), QStringLiteral("OK"));
    // Stored under the name the data-file update looks for.
    EXPECT_EQ(readTestFile(folder + QStringLiteral("BRK_B.KDF")), dataFile());
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("BRK.B.KDF")));
    ASSERT_EQ(service.requests().size(), 1);
    EXPECT_EQ(service.requests().first(),
              QByteArray("/kdffile?email=a%2Bb%40x.org&password=s3cr%26t%23%25&key=K3Y4TEST&ticker=BRK.B"));
}

// The service reports its errors with status 200, so a short reply has to be told from a data file
// by its text and size. Known openings get a wording of their own; the rest share one general
// message, and the cause then gives just the kind or the length of the reply.
TEST_F(KUDLoaderTest, ShortRepliesAreServiceErrorsAndLeaveNoFile)
{
    struct Case {
        QByteArray reply;
        QString result;
        QString cause; // what came back, after "The server 127.0.0.1 answered with "
    } cases[] = {
        {"Bad key: refused", QStringLiteral("There is a problem with the software download key"),
         QStringLiteral("the service's own error text \"Bad key\"")},
        {"Email not in database:", QStringLiteral("Bad email address"),
         QStringLiteral("the service's own error text \"Email not in database\"")},
        {"Password does not match: try again", QStringLiteral("Bad password"),
         QStringLiteral("the service's own error text \"Password does not match\"")},
        {"Ticker not found: ABC", QStringLiteral("Bad Company Ticker ABC"),
         QStringLiteral("the service's own error text \"Ticker not found\"")},
        // Any other text is the server's, and may be anything: it is not
        // shown.
        {"Account suspended: call us", QStringLiteral("The member data service sent an error reply"),
         QStringLiteral("a reply of 26 bytes that is no data file")},
        {"ERROR", QStringLiteral("The member data service sent an error reply"),
         QStringLiteral("a reply of 5 bytes that is no data file")},
        {"", QStringLiteral("The member data service sent an error reply"), QStringLiteral("an empty reply")},
        {"<html><body>no</body></html>", QStringLiteral("The member data service sent an error reply"),
         QStringLiteral("an HTML page")},
        {fileOf(199), QStringLiteral("The member data service sent an error reply"),
         QStringLiteral("a reply of 199 bytes that is no data file")},
    };
    for (const Case &c : cases) {
        // An earlier data file of the symbol is not taken for a fresh one.
        ASSERT_TRUE(writeTestFile(folder + QStringLiteral("ABC.KDF"), fileOf(300)));
        service.setReply("/kdffile", 200, c.reply);
        clsKUDLoader loader(key);
        loader.setTimeout(5000);
        loader.ImportKUDDatafile(QStringLiteral("ABC"), QStringLiteral("ann@x.org"), password, folder,
                                 dataTemplate(service));
        EXPECT_EQ(loader.Result(), c.result) << c.reply.constData();
        // The address kept for the user has lost the e-mail, password and key parts of the query;
        // the ticker is what remains.
        EXPECT_EQ(loader.failure().address, service.base() + QStringLiteral("/kdffile?ticker=ABC"));
        EXPECT_EQ(loader.failure().cause, QStringLiteral("The server 127.0.0.1 answered with ") + c.cause + u'.');
        // Once the service has answered with status 200 the old file is gone, even though the
        // answer was an error. A failed transfer, tested further down, leaves it in place.
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("ABC.KDF"))) << c.reply.constData();
    }
}

TEST_F(KUDLoaderTest, LongReplyThatIsNoDataFileIsRefused)
{
    // The host's check: here, one that takes only lines of figures.
    const clsKUDLoader::DataFileCheck check = [](const QByteArray &reply) {
        // An empty text accepts the reply. Any other text is the reason for refusing it, and the
        // loader adds it to the end of the cause.
        return reply.startsWith("ACME") ? QString() : QStringLiteral("Line 1 is no figure.");
    };
    // These replies are too long to pass for short error texts. The check would turn down the two
    // HTML pages as well, yet their cause lacks its sentence: a page is named as a page before the
    // check has its say.
    struct Case {
        QByteArray body;
        QString cause;
    } refused[] = {
        {"<html><body>" + QByteArray(400, ' ') + "</body></html>", QStringLiteral("an HTML page.")},
        {"<!DOCTYPE html>\r\n" + dataFile(), QStringLiteral("an HTML page.")},
        {fileOf(300), QStringLiteral("a reply of 300 bytes that is no KDF data file. Line 1 is no figure.")},
    };
    for (const Case &c : refused) {
        ASSERT_TRUE(writeTestFile(folder + QStringLiteral("ABC.KDF"), dataFile()));
        service.setReply("/kdffile", 200, c.body);
        clsKUDLoader loader(key);
        loader.setTimeout(5000);
        loader.setDataFileCheck(check);
        loader.ImportKUDDatafile(QStringLiteral("ABC"), QStringLiteral("ann@x.org"), password, folder,
                                 dataTemplate(service));
        EXPECT_EQ(loader.Result(), QStringLiteral("The member data service did not send a data file for ABC"));
        EXPECT_EQ(loader.failure().cause, QStringLiteral("The server 127.0.0.1 answered with ") + c.cause)
            << loader.failure().cause.toStdString();
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("ABC.KDF")));
    }
    // What the check takes is stored, whatever its line ends.
    for (const QByteArray &ending : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        QByteArray body = dataFile();
        body.replace("\r\n", ending);
        service.setReply("/kdffile", 200, body);
        clsKUDLoader loader(key);
        loader.setTimeout(5000);
        loader.setDataFileCheck(check);
        loader.ImportKUDDatafile(QStringLiteral("ABC"), QStringLiteral("ann@x.org"), password, folder,
                                 dataTemplate(service));
        EXPECT_EQ(loader.Result(), QStringLiteral("OK"));
        EXPECT_FALSE(loader.failure().failed());
        // The file has to match the reply byte for byte, so no line end is converted on the way to
        // the disk.
        EXPECT_EQ(readTestFile(folder + QStringLiteral("ABC.KDF")), body);
    }
}

TEST_F(KUDLoaderTest, CancelEndsTheRequestAndWritesNothing)
{
    service.setReply("/kdffile", 200, dataFile());
    service.setHang(true);
    clsKUDLoader loader(key);
    // The import call blocks, so the cancel can come only from a timer that fires while the call
    // runs its event loop. The held reply keeps the request open until then, and the loader
    // captured by reference outlives the call.
    QTimer::singleShot(100, [&loader] { loader.cancel(); });
    loader.ImportKUDDatafile(QStringLiteral("ABC"), QStringLiteral("a@b"), password, folder, dataTemplate(service));
    EXPECT_EQ(loader.Result(), QStringLiteral("Download cancelled"));
    EXPECT_EQ(loader.Status(), 0);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("ABC.KDF")));
}

// When the status reports an error, or no connection is made, the loader leaves the folder as it
// was: the earlier 300 bytes are still there after each status.
TEST_F(KUDLoaderTest, FailedTransfersWriteNothingAndKeepAnEarlierFile)
{
    ASSERT_TRUE(writeTestFile(folder + QStringLiteral("ABC.KDF"), fileOf(300)));
    struct Case {
        int status;
        QString result;
    } cases[] = {
        {500, QStringLiteral("Site cannot complete request")},
        {404, QStringLiteral("Item not found (404)")},
        {401, QStringLiteral("No authentication")},
        {400, QStringLiteral("Invalid request")},
    };
    for (const Case &c : cases) {
        // A long error page is still an error when the status says so.
        service.setReply("/kdffile", c.status, fileOf(500));
        EXPECT_EQ(importFile(QStringLiteral("ABC")), c.result) << c.status;
        EXPECT_EQ(readTestFile(folder + QStringLiteral("ABC.KDF")), fileOf(300));
    }

    // Nobody listening.
    QTcpServer closed;
    // Port 0 lets the system pick a free port. Its number is read before the close, after which a
    // connection to it is refused.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    clsKUDLoader loader(key);
    loader.setTimeout(5000);
    loader.ImportKUDDatafile(QStringLiteral("ABC"), QStringLiteral("a@b"), password, folder,
                             QStringLiteral("http://127.0.0.1:%1/kdffile?t=").arg(port));
    EXPECT_EQ(loader.Result(), QStringLiteral("Cannot connect to internet server"));
}

// Inputs are checked before any request is made. The symbol ../../evil would lead out of the
// folder if it became a file name, so it is refused as well.
TEST_F(KUDLoaderTest, MissingOrUnsafeInputsSendNothing)
{
    struct Case {
        QString symbol, email, pw, result;
    } cases[] = {
        {QString(), QStringLiteral("a@b"), password, QStringLiteral("No ticker selected to process")},
        {QStringLiteral("ABC"), QString(), password, QStringLiteral("No email address")},
        {QStringLiteral("ABC"), QStringLiteral("a@b"), QString(), QStringLiteral("No password")},
        {QStringLiteral("../../evil"), QStringLiteral("a@b"), password, QStringLiteral("Invalid ticker symbol")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(importFile(c.symbol, c.email, c.pw), c.result);
    EXPECT_TRUE(service.requests().isEmpty());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 0);

    clsKUDLoader loader(key);
    loader.GetKDFIndex(QStringLiteral("a@b"), QString(), folder, indexTemplate(service));
    EXPECT_EQ(loader.Result(), QStringLiteral("No password"));
    // The inputs are complete this time, so what is refused is the ftp address.
    loader.ImportKUDDatafile(QStringLiteral("ABC"), QStringLiteral("a@b"), password, folder,
                             QStringLiteral("ftp://example.org/x?t="));
    EXPECT_EQ(loader.Result(), QStringLiteral("Invalid site address"));
}

TEST_F(KUDLoaderTest, IndexArchiveIsJudgedOnAllButItsLastByte)
{
    // One loader serves all the requests of this test, so each call also has to replace the result
    // and failure of the one before.
    clsKUDLoader loader(key);
    loader.setTimeout(5000);
    const QString archive = folder + QStringLiteral("kdf_index.zip");

    // 2 + 199 gives 201 bytes; without the last byte 200 count, which is enough. The next archive
    // has 200 bytes, of which 199 count, and is refused although it also starts with PK.
    const QByteArray zip = "PK" + fileOf(199);
    service.setReply("/kdfindex/", 200, zip);
    loader.GetKDFIndex(QStringLiteral("ann@x.org"), password, folder, indexTemplate(service));
    EXPECT_EQ(loader.Result(), QStringLiteral("OK"));
    EXPECT_EQ(readTestFile(archive), zip);
    EXPECT_EQ(service.requests().last(), QByteArray("/kdfindex/ann%40x.org%09s3cr%26t%23%25%09K3Y4TEST"));

    service.setReply("/kdfindex/", 200, "PK" + fileOf(198));
    loader.GetKDFIndex(QStringLiteral("ann@x.org"), password, folder, indexTemplate(service));
    EXPECT_NE(loader.Result(), QStringLiteral("OK"));
    // The good archive of the first request is gone too, so a refused download cannot leave an old
    // index to be unpacked as new.
    EXPECT_FALSE(QFile::exists(archive));

    service.setReply("/kdfindex/", 200, "Password does not match: no");
    loader.GetKDFIndex(QStringLiteral("ann@x.org"), password, folder, indexTemplate(service));
    EXPECT_EQ(loader.Result(), QStringLiteral("Bad password"));
    EXPECT_EQ(loader.Status(), 0);

    // A long reply that is no ZIP archive is never kept for one.
    ASSERT_TRUE(writeTestFile(archive, zip));
    // At 300 bytes the length would do; what is missing is the PK that opens a ZIP archive.
    service.setReply("/kdfindex/", 200, fileOf(300));
    loader.GetKDFIndex(QStringLiteral("ann@x.org"), password, folder, indexTemplate(service));
    EXPECT_EQ(loader.Result(), QStringLiteral("The member data service did not send the company list"));
    EXPECT_EQ(loader.failure().cause,
              QStringLiteral("The server 127.0.0.1 answered with a reply of 300 bytes that is no index archive."));
    EXPECT_FALSE(QFile::exists(archive));
}
