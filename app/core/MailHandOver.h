#pragma once

// Handing a new message to the user's mail program: the program's one way
// of starting it (xdg-email with an argument list, never a shell, through
// the prompts' program start) and the messages a failed start gives. The
// document's mail command and the mail class both go through here.

#include "DocumentPrompts.h"

#include <QString>
#include <QStringList>

namespace MailHandOver {

inline const QString mailProgram = QStringLiteral("xdg-email");

// --subject, --body (left out when empty) and --attach (left out when
// empty), in that order.
QStringList arguments(const QString &subject, const QString &body, const QString &attachment);

// Starts the mail program with a new message; the program is not waited
// for.
DocumentPrompts::StartResult start(DocumentPrompts &prompts, const QString &subject, const QString &body,
                                   const QString &attachment);

// What the user is told when the start failed (empty for Started): the
// cause, and the file to attach by hand when there is one.
QString failureText(DocumentPrompts::StartResult result, const QString &attachment);

} // namespace MailHandOver
