/*
 * Builds the argument list for the mail program, starts it through the prompts object and words
 * the message for a start that failed. The result of start is meant for failureText, together with
 * the same attachment path.
 */
#include "MailHandOver.h"

namespace MailHandOver {

QStringList arguments(const QString &subject, const QString &body, const QString &attachment)
{
    // Each value is a list entry of its own, so blanks and quotes in it need no escaping. The
    // subject is passed even when empty.
    QStringList list{QStringLiteral("--subject"), subject};
    if (!body.isEmpty())
        list << QStringLiteral("--body") << body;
    if (!attachment.isEmpty())
        list << QStringLiteral("--attach") << attachment;
    return list;
}

DocumentPrompts::StartResult start(DocumentPrompts &prompts, const QString &subject, const QString &body,
                                   const QString &attachment)
{
    return prompts.startProgram(mailProgram, arguments(subject, body, attachment));
}

QString failureText(DocumentPrompts::StartResult result, const QString &attachment)
{
    switch (result) {
    case DocumentPrompts::StartResult::Started:
        return QString();
    case DocumentPrompts::StartResult::Missing:
        return QStringLiteral("The mail program could not be started: the command xdg-email was not found.\r"
                              "Install the package xdg-utils")
               + (attachment.isEmpty() ? QStringLiteral(".")
                                       : QStringLiteral(", or attach this file to a message by hand:\r") + attachment);
    case DocumentPrompts::StartResult::Failed:
        return QStringLiteral("The mail program could not be started (xdg-email).")
               + (attachment.isEmpty() ? QString()
                                       : QStringLiteral("\rAttach this file to a message by hand:\r") + attachment);
    }
    // Reached only by a value outside the cases above; without a default label the compiler can
    // warn about an enumerator that has no case.
    return QString();
}

} // namespace MailHandOver
