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
// be shown and logged as it is.

#include <QString>
#include <QStringList>

class QUrl;

struct DownloadFailure
{
    qint32 code = 0;  // the download layer's code (Downloader::Ok when nothing failed)
    QString address;  // the address tried, fit to be shown
    QString cause;    // what happened, in one or two sentences naming the server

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

// The lines a failure message adds after its own first text: the address
// tried, the cause and, when given, where the address is set
// (`addressPlace`, a whole sentence).
QStringList lines(const DownloadFailure &failure, const QString &addressPlace);

// "The address is the setting NAME in section [SECTION] of FILE."
QString settingPlace(const QString &name, const QString &section, const QString &file);

} // namespace DownloadFailureText
