#pragma once

// The member data service download of the data-file update: one request
// per ticked symbol into the download folder, through the open panel's
// service client (clsKUDLoader), with progress and a Cancel that ends even
// a request in flight.
//
// The outcome of every request is kept: the closing message names the
// symbols that failed and why, and the update run that follows reads only
// the files this download delivered, so a file left by an earlier download
// is never merged as if it were fresh.

#include "DataFileUpdate.h"
#include "DownloadFailure.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace DataFileDownload {

struct Login
{
    QString email;
    QString password;
    QString urlTemplate; // "<E>", "<P>", "<K>" placeholders, the symbol appended
    QString clientKey;
    QString addressPlace; // where the template is set, as a failure names it
};

struct FileOutcome
{
    QString symbol;
    QString result; // "OK" or the reason
    DownloadFailure failure; // when the transfer itself failed
};

struct Result
{
    QVector<FileOutcome> outcomes;
    bool cancelled = false;
    // Symbol -> data file, for the files fetched by this download.
    QMap<QString, QString> delivered;
    // Where the address template is set (Login::addressPlace).
    QString addressPlace;

    int failureCount() const;
};

// "TARN logon credentials incomplete." ... (no request is made).
QString credentialsMessage();

// The closing text: "Download completed. Click Yes to update" when every
// file came; otherwise the failures, then either the offer to update the
// delivered ones or, when none came, the statement that nothing can be
// updated. Companies that failed alike (a server that cannot be reached
// fails every one of them) share one line with their count; a failed
// transfer names the address tried and the cause, and the end names where
// the address is set.
QString completionText(const Result &result);

// Downloads the symbols into folder in order. progress may be null. The
// request in flight when the user cancels ends at once; the files fetched
// before it stay.
Result DownloadDataFiles(const QStringList &symbols, const QString &folder, const Login &login,
                         DataFileUpdate::Progress *progress, const QString &statusWord, int timeoutMsec = 60000);

} // namespace DataFileDownload
