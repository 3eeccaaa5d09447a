#pragma once

// The message of a start that has no window of its own (a second start of
// the program, a start that cannot go on): it answers the user's act of
// starting the program, so it stays in front of every window while it is
// up, also of windows another program brings up meanwhile.
//
// Beside a running copy of the program (a second start that could not
// hand over) it also leaves the copy's windows in view and their keyboard
// with them: the user may have to answer one of them to free the copy (its
// price update's progress, its "Update complete! ... review the details?"
// question). The message comes up where it covers none of the copy's
// windows, or as little as the screen allows, the window on top first, and
// moves aside again when the copy brings up a window under it. While a
// window of the copy is in view the window manager may not give the
// message the keyboard: neither as it shows nor when a window of the copy
// closes (the keyboard then goes to the copy's next window, as it would
// without the message), also while the copy is too busy to answer the
// desktop (a long file read). Its OK takes a click meanwhile, and a click
// on it gives it the keyboard, as the user chooses. With no window of the
// copy in view (all minimised, or a copy that shows none) the message takes
// the keyboard as any other, at once when nothing else has it. Where
// several starts wait on the copy, their messages also stand clear of each
// other.

#include <QMargins>
#include <QMessageBox>
#include <QTimer>

class StartMessageBox : public QMessageBox
{
public:
    // copyPid: the process of the running copy whose windows it leaves in
    // view; 0 when no copy runs (the message then comes up as any other,
    // with the keyboard).
    StartMessageBox(QMessageBox::Icon icon, const QString &title, const QString &text, qint64 copyPid);

    // Shows the message until it is answered (or done() is called).
    // Beside a copy it is not modal: the desktop gives a modal window the
    // keyboard as it shows. It is the start's only window, so there is
    // nothing of this process for it to block.
    int exec() override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Moves the message where it covers less of the copy's windows, when
    // there is such a place, and lets the window manager give it the
    // keyboard only while none of them is in view.
    void keepClearOfCopy(bool justShown);
    void mayTakeKeyboard(bool may);

    qint64 m_copy = 0;
    QMargins m_frame; // the desktop's frame round the message
    QTimer m_look;
    bool m_copyInView = false; // when last looked
    bool m_mayTakeKeyboard = true;
};
