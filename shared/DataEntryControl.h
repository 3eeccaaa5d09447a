#pragma once

// DataEntryControl: what every data-entry control tells its host and what
// a host or a test may replace. The host listens to UnloadRequest (0 OK,
// 1 Apply, -1 Cancel), MoreHelp (a help topic), Assistant and
// PropertyChanged (the name of a stored property that changed). Messages and
// the field menu go through replaceable functions, so tests answer them
// without a modal loop; each control adds the hooks of its own (a calendar,
// the opening of a listing).

#include <QMessageBox>
#include <QPoint>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;

class DataEntryControl : public QWidget
{
    Q_OBJECT

public:
    // A message: the button pressed. By default a modal message box over the
    // control; Cancel when the control was destroyed while it was open.
    std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString &title, const QString &text,
                                              QMessageBox::StandardButtons, QMessageBox::StandardButton)>
        messageBox;
    // Shows the field menu; returns the action chosen (null: none). By
    // default the menu's own modal run.
    std::function<QAction *(QMenu *menu, const QPoint &globalPos)> execMenu;
    // Opens a written listing; unset, the desktop's viewer opens it (the
    // program hands its own, which tells the user when nothing opens it).
    std::function<bool(const QUrl &)> openUrl;

signals:
    void Assistant(int nAssistantID, const QVariant &vntValue);
    void MoreHelp(int nMoreHelpID);
    void UnloadRequest(int nUnloadMode);
    void PropertyChanged(const QString &name);

protected:
    explicit DataEntryControl(QWidget *parent = nullptr);

    // A message through messageBox, its stored line breaks shown as
    // paragraphs: the button pressed, or def when a test took the hook away.
    QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString &title, const QString &message,
                                    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton def);

    // Takes what is typed into the focused field, as leaving it would. The
    // arrows, a label's double-click and a button's accelerator move the
    // years or quarters without taking the focus, and the move shows every
    // field again from the held figures: a figure still in its box would be
    // lost. False when the entry is refused: the user is told why, and the
    // command that asked goes no further.
    bool takeFocusedEntry();
    // The control's part of it: takes what is typed into field, the child
    // of the control that has the focus (null: none), as leaving it would;
    // false when that entry, or one refused as the focus left it just
    // before, is refused.
    virtual bool takeEntry(QWidget *field) = 0;
};
