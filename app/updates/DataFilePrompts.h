#pragma once

// What the data-file update asks of the user and the desktop, behind one
// interface so that tests answer in place of the user: message boxes, the
// folder browser and the desktop's program for the log.

#include <QString>

class QWidget;

class DataFilePrompts
{
public:
    virtual ~DataFilePrompts() = default;

    // A message box with the caption (the program's title when empty); type
    // takes the usual flags (0 OK, 4 Yes and No; icons 32 question, 48
    // warning, 64 information; 256 second button default). Returns the
    // button code (1 OK, 6 Yes, 7 No).
    virtual qint32 message(QWidget *owner, const QString &text, qint32 type, const QString &caption = QString());
    // A folder, starting at start; empty when cancelled.
    virtual QString chooseFolder(QWidget *owner, const QString &title, const QString &start);
    // Opens the log with the desktop's program for it.
    virtual void openDocument(QWidget *owner, const QString &path);
};
