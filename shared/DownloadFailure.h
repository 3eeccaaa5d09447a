#pragma once

// How a failed download is told: every service that needs a server (the
// member data service, the quote service, the update service) shows its own
// first text and then the lines made here, so that the same failure reads
// the same in every window:
//
//   Address tried: https://www.tarn.example/kdffile?ticker=IBM
//   Cause: The server name www.tarn.example does not resolve: ...
//   The address is the setting TARNKUDURL in section [URL] of /home/a/.config/ZRD/Tessel.ini.
//
// The download layer (Downloader) fills a DownloadFailure when a transfer
// fails; the address in it has already lost everything secret (a login in
// the address, the member's e-mail address and password, a key), so it may
// be shown and logged as it is. Nothing a server sends is shown as it came:
// a status is told by the standard reason of its code, a reply by what it
// is ("an HTML page"). Whatever a line is built from, lines() takes every
// registered secret out of it once more before it is shown.

#include <QByteArray>
#include <QString>
#include <QStringList>

class QUrl;

struct DownloadFailure
{
    qint32 code = 0;  // the download layer's code (Downloader::Ok when nothing failed)
    QString address;  // the address tried, fit to be shown
    QString cause;    // what happened, in one or two sentences naming the server
    // When the failure is the proxy's (it refused, did not answer, would not
    // pass the request on): where the proxy is set, a whole sentence, which
    // lines() names in place of the address's setting. Empty otherwise.
    QString proxyPlace = {};
    // The values the request carried that must never be shown (the member's
    // e-mail address and password, a key, a proxy login): lines() takes each
    // out of every line it makes, in every encoding a request carries it.
    QStringList secrets = {};

    bool failed() const { return code != 0; }
    bool operator==(const DownloadFailure &) const = default;
};

namespace DownloadFailureText {

// The address as it may be shown: no user name or password, no fragment; a
// query field that carries one of `secrets` or whose name is that of a
// login (password, pwd, email, user, login, key, token ...) is left out,
// and a path segment that carries a secret becomes "…".
//   ("https://a:b@h/kdffile?email=x%40y&password=p&key=K&ticker=IBM", {"x@y","p","K"})
//     -> "https://h/kdffile?ticker=IBM"
//   ("https://h/kdfindex/x%40y%09p%09K", {"x@y","p","K"}) -> "https://h/kdfindex/…"
QString shownAddress(const QUrl &address, const QStringList &secrets);

// The most of an address a message shows; shownAddress cuts a longer one
// there and says its length.
inline constexpr qsizetype kShownAddressLength = 120;

// The lines a failure message adds after its own first text: the address
// tried, the cause and, when given, where the address is set
// (`addressPlace`, a whole sentence), or where the proxy is set when the
// failure is the proxy's. Every line has lost the failure's secrets.
QStringList lines(const DownloadFailure &failure, const QString &addressPlace);

// `text` with every occurrence of each secret replaced by "…": as typed,
// percent-encoded (either case of hex digits, a blank also as "+"), with
// its control characters dropped (as a text cleaned for showing drops
// them), and letter case ignored.
//   ("sent /k/ann%40x.org%09p%2Bw", {"ann@x.org", "p+w"}) -> "sent /k/…%09…"
QString withoutSecrets(QString text, const QStringList &secrets);

// What a reply that is not the data asked for is, in our words, never in
// the server's: "an empty reply", "an HTML page", "a reply of 12 bytes
// that is no data file" (`expected` is "data file").
QString replyKind(const QByteArray &body, const QString &expected);
// What a reply that can be no data at all is: "an empty reply", "an HTML
// page"; an empty text for any other reply, which only its reader can
// judge. It reads no more than the first kJudgedLength bytes.
QString pageOrEmptyKind(const QByteArray &body);
// Whether a reply is a web page: markup that begins as HTML does
// ("<!DOCTYPE html>", "<html>", "<head>", "<body>"), blanks aside, within
// its first kJudgedLength bytes.
bool isHtmlPage(const QByteArray &body);
inline constexpr qsizetype kJudgedLength = 1024;

// "The address is the setting NAME in section [SECTION] of FILE."
QString settingPlace(const QString &name, const QString &section, const QString &file);

} // namespace DownloadFailureText
