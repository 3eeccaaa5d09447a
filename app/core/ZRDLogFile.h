#pragma once

// ZRDLogFile: one text log file, one line per message, each line ended by
// CR LF, written as UTF-8. The updates open one per run at the path their
// setting names (in the user's data folder), write a heading and their
// lines, and let the object close the file when it goes.
//
// A failure is kept, never raised: OpenFile returns false and LogMessage
// returns as usual, and ErrorNum / ErrorMessage hold the last error (they
// are only overwritten by the next error, never cleared by a success).
// The numbers are the classic runtime ones: 52 no file open, 53 file not
// found, 70 permission denied, 75 path or file access error, 76 path not
// found, 57 a write that failed; the message adds the system's cause.
//
// A file the log creates is readable and writable by its owner only. A log
// never holds a secret: callers pass no password and no address that
// carries one.

#include <QFile>
#include <QString>

class ZRDLogFile
{
public:
    enum OpenMode : int { Output = 0, Append = 1 };

    ZRDLogFile() = default;
    ~ZRDLogFile();
    ZRDLogFile(const ZRDLogFile &) = delete;
    ZRDLogFile &operator=(const ZRDLogFile &) = delete;

    qint32 ErrorNum() const { return m_errorNumber; }
    QString ErrorMessage() const { return m_errorMessage; }

    // Opens the file: nOpenMode 1 appends (a missing file is created), any
    // other value empties it first. A file already open is closed first.
    bool OpenFile(const QString &strFileName, int nOpenMode);
    // Writes the text and CR LF; an empty text writes an empty line, a text
    // holding line breaks spans several lines. Without an open file the
    // error is recorded and nothing is written.
    void LogMessage(const QString &strMessage);
    void CloseFile();
    bool isOpen() const { return m_file.isOpen(); }

private:
    void SetError(qint32 number, const QString &text);

    QFile m_file;
    qint32 m_errorNumber = 0;
    QString m_errorMessage;
};
