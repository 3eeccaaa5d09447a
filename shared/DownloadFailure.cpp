#include "DownloadFailure.h"

#include <QUrl>

namespace {

// Query fields that name a login whatever their value.
bool isLoginFieldName(const QString &name)
{
    static const QStringList names = {
        QStringLiteral("password"), QStringLiteral("passwd"), QStringLiteral("pass"),   QStringLiteral("pwd"),
        QStringLiteral("email"),    QStringLiteral("e-mail"), QStringLiteral("mail"),   QStringLiteral("user"),
        QStringLiteral("username"), QStringLiteral("login"),  QStringLiteral("key"),    QStringLiteral("apikey"),
        QStringLiteral("api_key"),  QStringLiteral("token"),  QStringLiteral("secret"), QStringLiteral("auth"),
    };
    return names.contains(name.trimmed().toLower());
}

// A form reads "+" as a blank; both readings are checked.
QString decodedPart(const QString &encoded)
{
    return QUrl::fromPercentEncoding(encoded.toUtf8());
}

bool holdsSecret(const QString &encoded, const QStringList &secrets)
{
    const QString decoded = decodedPart(encoded);
    QString blanks = encoded;
    blanks.replace(QLatin1Char('+'), QLatin1Char(' '));
    const QString formDecoded = decodedPart(blanks);
    for (const QString &secret : secrets) {
        if (secret.isEmpty())
            continue;
        if (decoded.contains(secret, Qt::CaseInsensitive) || formDecoded.contains(secret, Qt::CaseInsensitive)
            || encoded.contains(secret, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

namespace DownloadFailureText {

QString shownAddress(const QUrl &address, const QStringList &secrets)
{
    if (address.isEmpty())
        return QString();
    QUrl url = address.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveFragment);

    QStringList segments = url.path(QUrl::FullyEncoded).split(QLatin1Char('/'));
    bool pathChanged = false;
    for (QString &segment : segments) {
        if (holdsSecret(segment, secrets)) {
            segment = QStringLiteral("%E2%80%A6"); // "…"
            pathChanged = true;
        }
    }
    if (pathChanged)
        url.setPath(segments.join(QLatin1Char('/')), QUrl::TolerantMode);

    if (url.hasQuery()) {
        QStringList kept;
        const QStringList fields = url.query(QUrl::FullyEncoded).split(QLatin1Char('&'));
        for (const QString &field : fields) {
            const qsizetype eq = field.indexOf(QLatin1Char('='));
            const QString name = eq < 0 ? field : field.left(eq);
            if (isLoginFieldName(decodedPart(name)) || holdsSecret(field, secrets))
                continue;
            kept << field;
        }
        if (kept.isEmpty())
            url.setQuery(QString());
        else
            url.setQuery(kept.join(QLatin1Char('&')), QUrl::TolerantMode);
    }
    const QString shown = url.toString(QUrl::RemoveUserInfo);
    // An address the URL rules cannot take has no display form; its text
    // is still checked, so a secret in it never shows.
    if (shown.isEmpty())
        return holdsSecret(address.toString(), secrets) ? QStringLiteral("…") : address.toString(QUrl::RemoveUserInfo);
    return shown;
}

QStringList lines(const DownloadFailure &failure, const QString &addressPlace)
{
    QStringList out;
    out << QStringLiteral("Address tried: ")
            + (failure.address.isEmpty() ? QStringLiteral("none (the address is empty)") : failure.address);
    if (!failure.cause.isEmpty())
        out << QStringLiteral("Cause: ") + failure.cause;
    if (!addressPlace.isEmpty())
        out << addressPlace;
    return out;
}

QString settingPlace(const QString &name, const QString &section, const QString &file)
{
    return QStringLiteral("The address is the setting %1 in section [%2] of %3.").arg(name, section, file);
}

} // namespace DownloadFailureText
