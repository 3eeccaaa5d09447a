#pragma once

// What the price windows ask of the user and the desktop, behind one
// interface so that tests answer in place of the user. The default answers
// with the program's message boxes, file dialog, field-order window, date
// picker and the desktop's program for the log.

#include <QDateTime>
#include <QString>

class QWidget;
class Localizer;
class ZRDRegistry;

class PricePrompts
{
public:
    virtual ~PricePrompts() = default;

    // A message box with the program's title; type takes the usual flags
    // (0 OK, 4 Yes and No; icons 16 stop, 32 question, 48 warning, 64
    // information; 256 second button default). Returns the button code
    // (1 OK, 6 Yes, 7 No).
    virtual qint32 message(QWidget *owner, const QString &text, qint32 type);
    // The price file to read, starting in folder; empty when cancelled.
    virtual QString choosePriceFile(QWidget *owner, const QString &folder, const QString &title,
                                    const QString &filters);
    // The field-order window, modal.
    virtual void setupFieldOrder(QWidget *owner, Localizer &localizer, ZRDRegistry &settings);
    // The date picker on date (today when null); true with the picked date.
    virtual bool pickDate(QWidget *owner, QDateTime &date);
    // Opens the log with the desktop's program for it.
    virtual void openDocument(QWidget *owner, const QString &path);
    virtual void beep();
};
