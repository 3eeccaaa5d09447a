#include "DownloadFailure.h"

#include <QUrl>
#include <QVarLengthArray>

#include <algorithm>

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

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

using Positions = QVarLengthArray<qsizetype, 8>;

void addPosition(Positions &positions, qsizetype at)
{
    if (!std::count(positions.cbegin(), positions.cend(), at))
        positions.append(at);
}

// Where the text goes on after one character of a secret that begins at
// `at`, in each form a request or a cleaned text gives that character.
void positionsAfter(QStringView text, qsizetype at, char32_t c, Positions &out)
{
    const qsizetype n = text.size();
    if (at < n) {
        char32_t here = text[at].unicode();
        qsizetype length = 1;
        if (text[at].isHighSurrogate() && at + 1 < n && text[at + 1].isLowSurrogate()) {
            here = QChar::surrogateToUcs4(text[at], text[at + 1]);
            length = 2;
        }
        if (QChar::toCaseFolded(here) == QChar::toCaseFolded(c))
            addPosition(out, at + length);
        if (c == U' ' && text[at] == u'+')
            addPosition(out, at + 1);
    }
    // Percent-encoded, each byte of its UTF-8 form.
    const QByteArray bytes = QString::fromUcs4(&c, 1).toUtf8();
    qsizetype p = at;
    bool encoded = true;
    for (const char byte : bytes) {
        if (p + 2 >= n) {
            encoded = false;
            break;
        }
        const int high = hexDigit(text[p + 1]);
        const int low = hexDigit(text[p + 2]);
        if (text[p] != u'%' || high < 0 || low < 0 || char(high * 16 + low) != byte) {
            encoded = false;
            break;
        }
        p += 3;
    }
    if (encoded)
        addPosition(out, p);
    // A control character that a text cleaned for showing has dropped.
    if (c < 0x20 || c == 0x7f)
        addPosition(out, at);
}

// The end of the longest form of the secret that begins at `at`, or `at`
// when none does.
qsizetype secretEnd(QStringView text, qsizetype at, const QList<uint> &secret)
{
    Positions reached{at};
    for (const uint c : secret) {
        Positions next;
        for (const qsizetype p : reached)
            positionsAfter(text, p, c, next);
        if (next.isEmpty())
            return at;
        reached = next;
    }
    return *std::max_element(reached.cbegin(), reached.cend());
}

} // namespace

namespace DownloadFailureText {

QString withoutSecrets(QString text, const QStringList &secrets)
{
    // A secret that holds another goes first, so that it goes whole.
    QStringList ordered = secrets;
    ordered.removeAll(QString());
    std::sort(ordered.begin(), ordered.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &secret : std::as_const(ordered)) {
        const QList<uint> characters = secret.toUcs4();
        QString out;
        out.reserve(text.size());
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype end = secretEnd(text, i, characters);
            if (end > i) {
                out += QStringLiteral("…");
                i = end;
            } else {
                out += text[i];
                ++i;
            }
        }
        text = out;
    }
    return text;
}

bool isHtmlPage(const QByteArray &body)
{
    QByteArray start = body.left(kJudgedLength).toLower();
    if (start.startsWith("\xef\xbb\xbf"))
        start.remove(0, 3);
    start = start.trimmed();
    return start.startsWith('<')
        && (start.contains("<html") || start.contains("<!doctype html") || start.contains("<body")
            || start.contains("<head"));
}

QString pageOrEmptyKind(const QByteArray &body)
{
    if (body.isEmpty())
        return QStringLiteral("an empty reply");
    if (isHtmlPage(body))
        return QStringLiteral("an HTML page");
    return QString();
}

QString replyKind(const QByteArray &body, const QString &expected)
{
    const QString kind = pageOrEmptyKind(body);
    if (!kind.isEmpty())
        return kind;
    return QStringLiteral("a reply of %1 %2 that is no %3")
        .arg(body.size())
        .arg(body.size() == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"), expected);
}

namespace {

// An address has no blank a message could wrap at: a long one (a list of
// many symbols) is cut, so that the message stays within the screen.
QString cutAddress(const QString &address)
{
    if (address.size() <= kShownAddressLength)
        return address;
    return address.left(kShownAddressLength - 1) + QStringLiteral("… (%1 characters in all)").arg(address.size());
}

} // namespace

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
        return cutAddress(holdsSecret(address.toString(), secrets) ? QStringLiteral("…")
                                                                   : address.toString(QUrl::RemoveUserInfo));
    // Whatever the rules above kept, no secret shows.
    return cutAddress(withoutSecrets(shown, secrets));
}

QStringList lines(const DownloadFailure &failure, const QString &addressPlace)
{
    QStringList out;
    out << QStringLiteral("Address tried: ")
            + (failure.address.isEmpty() ? QStringLiteral("none (the address is empty)") : failure.address);
    if (!failure.cause.isEmpty())
        out << QStringLiteral("Cause: ") + failure.cause;
    const QString &place = failure.proxyPlace.isEmpty() ? addressPlace : failure.proxyPlace;
    if (!place.isEmpty())
        out << place;
    // The last pass: whatever a line was made of, no secret of the request
    // is shown.
    for (QString &line : out)
        line = withoutSecrets(line, failure.secrets);
    return out;
}

QString settingPlace(const QString &name, const QString &section, const QString &file)
{
    return QStringLiteral("The address is the setting %1 in section [%2] of %3.").arg(name, section, file);
}

} // namespace DownloadFailureText
