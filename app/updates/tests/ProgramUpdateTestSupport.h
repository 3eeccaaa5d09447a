#pragma once

// What the program update tests share: the application object, a signing
// key made for the test run, patch archives built and signed on the spot,
// program files carrying a version marker, and a small update service on
// 127.0.0.1 that records the requests it was sent.

#include "FakeHttpServer.h"
#include "GuiTestApp.h"
#include "QtPrinters.h"
#include "TestFiles.h"
#include "PatchMgr.h"

#include <QApplication>
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <openssl/evp.h>
#include <zip.h>

#include <list>
#include <memory>
#include <optional>

// Makes the application object when a fixture is built, so that sockets
// and timers of the fixture's members have an event loop to run on.
struct TestApplication {
    TestApplication() { guiTestApp(); }
};

// An Ed25519 key pair made for one test.
class TestSigningKey
{
public:
    TestSigningKey()
    {
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
            EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), &EVP_PKEY_CTX_free);
        EVP_PKEY *key = nullptr;
        if (context && EVP_PKEY_keygen_init(context.get()) == 1)
            EVP_PKEY_keygen(context.get(), &key);
        m_key.reset(key);
    }
    QByteArray publicKey() const
    {
        unsigned char raw[32];
        size_t size = sizeof raw;
        if (!m_key || EVP_PKEY_get_raw_public_key(m_key.get(), raw, &size) != 1)
            return QByteArray();
        return QByteArray(reinterpret_cast<const char *>(raw), int(size));
    }
    QByteArray sign(const QByteArray &data) const
    {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        unsigned char signature[64];
        size_t size = sizeof signature;
        if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, m_key.get()) != 1
            || EVP_DigestSign(context.get(), signature, &size, reinterpret_cast<const unsigned char *>(data.constData()),
                              size_t(data.size()))
                   != 1)
            return QByteArray();
        return QByteArray(reinterpret_cast<const char *>(signature), int(size));
    }

private:
    struct Free {
        void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
    };
    std::unique_ptr<EVP_PKEY, Free> m_key;
};

inline QByteArray sha256Hex(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

// The bytes of a program file of the given version: filler around the
// marker the program carries.
inline QByteArray programBytes(const QString &version, const QByteArray &filler = "program code")
{
    return QByteArray("\x7f" "ELF ") + filler + QByteArray(1, '\0') + "@(#)TESSEL-PRODUCT-VERSION:" + version.toLatin1()
           + QByteArray(1, '\0') + filler;
}

inline QStringList readLines(const QString &path)
{
    QString text = QString::fromUtf8(readTestFile(path));
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
}

// One file of a test patch.
struct TestPatchFile {
    QString name;
    QString action;      // replace, add, delete
    QByteArray oldBytes; // the file before (replace, delete)
    QByteArray newBytes; // the file after (replace, add)
    QString mode = QStringLiteral("755");
    // What the archive carries under files/<name>; unset: newBytes.
    std::optional<QByteArray> payload = std::nullopt;
};

// The manifest text of a patch from one version to another.
inline QByteArray manifestText(const QString &from, const QString &to, const QList<TestPatchFile> &files)
{
    QByteArray text = "[Patch]\r\nFrom=" + from.toUtf8() + "\r\nTo=" + to.toUtf8() + "\r\n";
    int n = 0;
    for (const TestPatchFile &file : files) {
        text += "[File" + QByteArray::number(++n) + "]\r\nName=" + file.name.toUtf8() + "\r\nAction=" + file.action.toUtf8()
                + "\r\n";
        if (file.action != QLatin1String("add"))
            text += "OldSHA256=" + sha256Hex(file.oldBytes) + "\r\n";
        if (file.action != QLatin1String("delete"))
            text += "NewSHA256=" + sha256Hex(file.newBytes) + "\r\n";
        text += "Mode=" + file.mode.toUtf8() + "\r\n";
    }
    return text;
}

// Writes a patch archive (and, with a key, its signature beside it).
inline bool writePatch(const QString &path, const QByteArray &manifest, const QList<TestPatchFile> &files,
                       const TestSigningKey *key)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    std::list<QByteArray> keep; // libzip reads the buffers at zip_close
    const auto add = [&](const QString &name, const QByteArray &data) {
        keep.push_back(data);
        zip_source_t *source = zip_source_buffer(archive, keep.back().constData(), zip_uint64_t(keep.back().size()), 0);
        return source && zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE) >= 0;
    };
    bool ok = add(QStringLiteral("manifest.ini"), manifest);
    for (const TestPatchFile &file : files) {
        if (file.action != QLatin1String("delete"))
            ok = ok && add(QStringLiteral("files/") + file.name, file.payload.value_or(file.newBytes));
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return false;
    }
    if (ok && key)
        ok = writeTestFile(path + QStringLiteral(".sig"), key->sign(readTestFile(path)));
    return ok;
}

// The update service: the shared test server, addressed by the service's
// base and by decoded paths.
class FakeUpdateService : public FakeHttpServer
{
public:
    using FakeHttpServer::serve;
    QUrl base() const { return QUrl(url(QStringLiteral("/webservices/updates/"))); }
    void serve(const QString &path, const QByteArray &body) { serve(path.toUtf8(), Reply{200, body, {}, Mode::Normal}); }
    void serve(const QString &path, const Reply &reply) { serve(path.toUtf8(), reply); }
    // The decoded paths asked for, in order.
    QStringList paths() const
    {
        QStringList out;
        for (const Request &request : requests)
            out << request.path;
        return out;
    }
};
