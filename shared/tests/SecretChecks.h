#pragma once

// Whether a text the user is shown gives away a secret of the request it
// tells of: the whole secret, or a piece of it (what lies between its "/",
// which an address cuts into path segments, and every run of five letters
// or digits), in each form a request carries it: as typed, percent-encoded
// (either case of hex digits), a blank as "+", a control character dropped.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

inline QStringList secretFormsToCheck(const QStringList &secrets)
{
    QStringList pieces;
    for (const QString &secret : secrets) {
        if (secret.isEmpty())
            continue;
        pieces << secret << secret.split(u'/', Qt::SkipEmptyParts);
        QString word;
        for (const QChar c : secret + u' ') {
            if (c.isLetterOrNumber()) {
                word += c;
                continue;
            }
            if (word.size() >= 5)
                pieces << word;
            word.clear();
        }
    }
    QStringList forms;
    for (const QString &piece : std::as_const(pieces)) {
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(piece));
        QString form = QString::fromLatin1(QUrl::toPercentEncoding(piece, " "));
        form.replace(u' ', u'+');
        QString cleaned;
        for (const QChar c : piece)
            if (c.unicode() >= 0x20 && c.unicode() != 0x7f)
                cleaned += c;
        forms << piece << encoded << encoded.toLower() << form << cleaned;
    }
    forms.removeDuplicates();
    forms.removeAll(QString());
    return forms;
}

// Fails the test for every secret form the text holds (letter case ignored).
inline void expectNoSecret(const QString &text, const QStringList &secrets)
{
    for (const QString &form : secretFormsToCheck(secrets))
        EXPECT_FALSE(text.contains(form, Qt::CaseInsensitive))
            << "shows \"" << form.toStdString() << "\" in: " << text.toStdString();
}
