/*
 * Composes the prompt for an unexpected error and shows it as a message box. ShowErrorPrompt
 * passes ErrorPromptText's result to the box and narrows the answer to three values.
 */
#include "mdlError.h"

#include "ProgramContext.h"
#include "mdlKDFMiscShell.h"

namespace mdlError {

QString ErrorPromptText(const QString &moduleName, qint32 errorNumber, const QString &errorMessage,
                        const QString &furtherText)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("An error has occurred. ") + crlf + crlf;
    text += QStringLiteral("  Module:        ") + moduleName + crlf;
    text += QStringLiteral("  Error number:  ") + QString::number(errorNumber) + crlf;
    text += QStringLiteral("  Error message: ") + errorMessage + crlf;
    // Without a further text the prompt ends after the message line, with no empty line behind it.
    if (!furtherText.isEmpty())
        text += crlf + furtherText + crlf;
    return text;
}

qint16 ShowErrorPrompt(QWidget *owner, const QString &moduleName, qint32 errorNumber, const QString &errorMessage,
                       const QString &furtherText)
{
    // Abort, Retry and Ignore with Abort the default; the box answers with
    // one of the three.
    const qint32 pressed = mdlKDFMisc::ShowMessageBox(
        owner, ErrorPromptText(moduleName, errorNumber, errorMessage, furtherText), 2 + 48, ProgramContext::programTitle());
    // Whatever else the box returns counts as 3, so a caller can rely on a value from 3 to 5.
    return qint16(pressed == 4 || pressed == 5 ? pressed : 3);
}

} // namespace mdlError
