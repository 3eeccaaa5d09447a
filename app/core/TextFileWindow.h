#pragma once

// The program's own window for a text file it hands to the user to read
// (a log, a listing) where the desktop has no other program for it, or the
// desktop's program for it could not be started (DesktopOpener.h): the
// file's text, which the user can read, select and copy but not change,
// under its full path, with what the desktop said beside it when the
// desktop failed. It lasts beyond the window that asked for it (the user
// reads the log of an update once the update window has closed) and, asked
// for while a modal window is up, stands above that window and takes the
// keyboard (ModalOwner.h). Asked for again, the window of that file shows
// the file anew and comes to the front.
//
// A long file is shown in part, so that the window comes up at once and
// holds a few megabytes whatever the file's size: its head and its tail
// (where a log ends with its totals), each cut at a line end, with a line
// between them that says how much is left out and where the whole file is.
// Lines longer than the window wrap; each row that goes on a line is
// marked in the margin, so that a wrapped line still reads as one.
//
// The text is read as UTF-8 when it is valid UTF-8, by its byte-order mark
// when it has one (UTF-8 and UTF-16), and as Windows-1252 otherwise.

#include <QString>
#include <QWidget>

class QIODevice;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TextFileWindow : public QWidget
{
    Q_OBJECT

public:
    // The most of a file's head and of its tail shown: a file up to their
    // sum is shown whole.
    static constexpr qint64 kShownHeadBytes = 1024 * 1024;
    static constexpr qint64 kShownTailBytes = 1024 * 1024;

    // home: the window it belongs to (the main window), or null.
    TextFileWindow(const QString &path, QWidget *home);
    // The memory of the text is given back to the system (FreedMemory.h).
    ~TextFileWindow() override;

    QString path() const { return m_path; }
    QPlainTextEdit *text() const { return m_text; }
    // Reads the file again; false (and the cause shown in the window) when
    // it cannot be read.
    bool reload();
    // A word beside the path of why the file is shown here (what the
    // desktop said when it could not open it); empty for none.
    void setNote(const QString &note);
    QString note() const;
    // The least size at which its text can be read.
    QSize readableSize() const;

    // The text of the bytes of a file, as above.
    //   "Se\xC3\xB1or" -> "Señor"; "Se\xF1or" -> "Señor"; "\xFF\xFE" "S\0" -> "S"
    static QString decode(const QByteArray &bytes);

    // The part of an open file shown, its line ends made "\n"; left out:
    // the bytes not shown, 0 when the whole file is. headBytes and
    // tailBytes as above (tests give smaller ones).
    //   "a\r\nb\r\n" -> "a\nb\n", 0
    //   100 lines "line 001\n" ... "line 100\n", head and tail 30 bytes ->
    //     lines 1-3, a line that 846 bytes are not shown and where the
    //     file is, lines 98-100; 846
    struct Shown {
        QString text;
        qint64 leftOut = 0;
    };
    static Shown shownPart(QIODevice &file, const QString &path, qint64 headBytes = kShownHeadBytes,
                           qint64 tailBytes = kShownTailBytes);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_path;
    QLabel *m_where = nullptr;
    QLabel *m_note = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_close = nullptr;
    QString m_desktopSaid;
    QString m_sizeNote;
    void showNote();
};

namespace mdlKDFMisc {

// Shows the file in the program's own window over owner (its window or the
// main window it belongs to), as above, with note beside its path (empty:
// none); returns the window.
TextFileWindow *ShowTextFile(const QString &path, QWidget *owner, const QString &note = QString());

} // namespace mdlKDFMisc
