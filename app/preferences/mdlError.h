#pragma once

// The prompt for an unexpected error: which module raised it, the error's
// number and message, and an optional further text, with Abort (the
// default), Retry and Ignore. The labels are padded to one width so that
// the values line up in a fixed-width font.

#include <QString>

class QWidget;

namespace mdlError {

// The prompt's text:
//   "An error has occurred. " CR LF CR LF
//   "  Module:        " module CR LF
//   "  Error number:  " number CR LF
//   "  Error message: " message CR LF
// and, when the further text is not empty, CR LF, the text and CR LF.
QString ErrorPromptText(const QString &moduleName, qint32 errorNumber, const QString &errorMessage,
                        const QString &furtherText = QString());

// Shows the prompt (exclamation icon, titled with the program's title) and
// returns the button pressed: 3 Abort, 4 Retry, 5 Ignore.
qint16 ShowErrorPrompt(QWidget *owner, const QString &moduleName, qint32 errorNumber, const QString &errorMessage,
                       const QString &furtherText = QString());

} // namespace mdlError
