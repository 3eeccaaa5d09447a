#pragma once

// The program's own window for a text file it hands to the user to read
// (a log, a listing) where the desktop has no other program for it
// (DesktopOpener.h): the file's whole text, which the user can read,
// select and copy but not change, under its full path. It lasts beyond the
// window that asked for it (the user reads the log of an update once the
// update window has closed) and, asked for while a modal window is up,
// stands above that window and takes the keyboard (ModalOwner.h). Asked
// for again, the window of that file shows the file anew and comes to the
// front.
//
// The text is read as UTF-8 when it is valid UTF-8, by its byte-order mark
// when it has one (UTF-16 and UTF-32 too), and as Windows-1252 otherwise.

#include <QString>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TextFileWindow : public QWidget
{
    Q_OBJECT

public:
    // home: the window it belongs to (the main window), or null.
    TextFileWindow(const QString &path, QWidget *home);

    QString path() const { return m_path; }
    QPlainTextEdit *text() const { return m_text; }
    // Reads the file again; false (and the cause shown in the window) when
    // it cannot be read.
    bool reload();
    // The least size at which its text can be read.
    QSize readableSize() const;

    // The text of the bytes of a file, as above.
    //   "Se\xC3\xB1or" -> "Señor"; "Se\xF1or" -> "Señor"; "\xFF\xFE" "S\0" -> "S"
    static QString decode(const QByteArray &bytes);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_path;
    QWidget *m_home;
    QLabel *m_where = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_close = nullptr;
};

namespace mdlKDFMisc {

// Shows the file in the program's own window over owner (its window or the
// main window it belongs to), as above; returns the window.
TextFileWindow *ShowTextFile(const QString &path, QWidget *owner);

} // namespace mdlKDFMisc
