#pragma once

// The lines of a text that is drawn or measured on a surface: CR LF, a
// lone CR and a lone LF each end a line ("a\r\nb" and "a\rb" are two
// lines, "a\n" is "a" and an empty line).

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace TextLines {

inline bool hasLineBreak(const QString &text)
{
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r')
            return true;
    }
    return false;
}

inline QStringList split(const QString &text)
{
    if (!hasLineBreak(text))
        return {text};
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    return text.split(breaks);
}

// How many lines split gives, without making them.
inline qsizetype count(const QString &text)
{
    qsizetype lines = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            ++lines;
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (text[i] == u'\n') {
            ++lines;
        }
    }
    return lines;
}

} // namespace TextLines
