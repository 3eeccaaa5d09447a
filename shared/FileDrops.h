#pragma once

// A file dragged from the desktop (a file manager) and dropped on any
// window of the program: the main window, a dialog over it, a message box,
// the window a log is shown in. Each takes it the same way, by one routine
// the program gives (take): a drop never depends on which window is up, or
// on the control under the pointer (a text box would take the file's path
// as text). While it lives, every window of the program accepts a drag
// that carries a file of this computer, and hands the drop to take.
//
// A window that a modal window blocks (the main window while the price
// window is up) is refused any drop by Qt itself; on the X desktop the
// drop protocol is answered for it here (BlockedWindowDrops). On every
// window take is called once the drop is answered, when the event loop
// comes round: the drag never waits for a message the file brings.
//
// The file is copied, never moved: a file manager that offers to move it
// (Shift held) is answered with a copy or a link, or refused, so that it
// never deletes the file it handed over.
//
// Drags that carry no file (text from a browser, a web address) are left
// to the controls, as before.

#include <QList>
#include <QObject>
#include <QUrl>
#include <Qt>

#include <functional>
#include <memory>

class BlockedWindowDrops;
class QMimeData;

class FileDrops : public QObject
{
public:
    using Take = std::function<void(const QMimeData &dropped)>;
    explicit FileDrops(Take take);
    ~FileDrops() override;

    // Whether a drag carries a file of this computer (a "file:" address).
    static bool carriesFile(const QMimeData *data);
    // How a dropped file is taken from what the source offers: a copy
    // where it offers one, else a link; never a move (IgnoreAction: the
    // drag is refused).
    //   Copy|Move -> Copy    Link|Move -> Link    Move -> IgnoreAction
    static Qt::DropAction takenAs(Qt::DropActions offered);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void takeFiles(const QList<QUrl> &files);

    Take m_take;
    std::unique_ptr<BlockedWindowDrops> m_blocked;
};
