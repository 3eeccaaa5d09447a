#pragma once

// clsProgressMeter: the small "please wait" window that long database and
// file work shows. It is a modeless QProgressDialog without a cancel button,
// owned by the window given to Show; destroying the object closes the window
// (so releasing the last reference closes it, as callers rely on).
//
// The members long runs use: Show (title, message, a Cancel button, the
// start value, the owner, a measured bar, shown at once), SetMessage (the message line),
// SetValue (0 to 100), Refresh (paint now, inside a loop that does not
// return to the event loop), Cancelled (the user asked to stop; read between
// two items), Hide.
//
// Long runs seldom return to the event loop, so the window paints itself:
// Show (at once) and Refresh return with the window on the screen and
// painted (the window system's events are let in until it is mapped, at
// most exposeWaitMs once a run, the user's input excepted), and a new
// message or value is painted at once, at most every paintIntervalMs. The
// message line is laid out as it is painted: of the messages given
// meanwhile (a run of many items gives one for each) the latest is shown,
// and Refresh shows the latest at once.
//
// ProgressMeterHolder keeps a window up for one scope: it shows it on
// construction and releases the caller's reference on destruction, so every
// early return of a save still takes the window away.

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QProgressDialog;
class QWidget;

class clsProgressMeter
{
public:
    clsProgressMeter();
    ~clsProgressMeter();
    clsProgressMeter(const clsProgressMeter &) = delete;
    clsProgressMeter &operator=(const clsProgressMeter &) = delete;

    // Shows (or re-shows) the window with the caption and the message.
    // blnCancel offers a Cancel button (Cancelled() then reports a press);
    // lngStart is the initial value of a range of 0..100 (0 with
    // blnShowBar false shows a busy bar); owner owns the window and may be
    // null; blnShowBar shows a bar that SetValue moves. A stop request of
    // an earlier run is forgotten.
    // blnShowAtOnce false holds the window back for a moment
    // (showDelayMs): work that ends before then (a quick look-up such as
    // the update check) never flashes a window; Hide before then means it
    // never appears.
    void Show(const QString &strCaption, const QString &strMessage, bool blnCancel, int lngStart,
              QWidget *owner, bool blnShowBar, bool blnShowAtOnce = true);
    static constexpr int showDelayMs = 400;
    // Changes the message of a shown window (as it is next painted).
    void SetMessage(const QString &strMessage);
    // Moves the bar (0..100).
    void SetValue(int value);
    // Repaints the shown window at once.
    void Refresh();
    // Takes the window away; Show may bring it back.
    void Hide();
    bool Cancelled() const;

    // The window while it is shown (tests read caption and text).
    bool isShown() const;
    QString caption() const;
    // The message the window shows (the latest given once it is painted).
    QString message() const;
    // How often Show ran on this object.
    int showCount() const { return m_showCount; }

    // Whether the work of any meter's run goes on: from Show (also one
    // that holds the window back) until Hide, or until the meter goes. The
    // work lets the event loop in while the window paints, so whatever a
    // timer would start that does not fit into the work (the hand-over of
    // a file from a second start) asks first.
    static bool anyAtWork();

    static constexpr int exposeWaitMs = 2000;
    static constexpr int paintIntervalMs = 50;
    // The clock the windows are paced by, in milliseconds (only differences
    // count): tests set one of their own; an empty one gives the steady
    // clock back.
    static void setClock(std::function<qint64()> milliseconds);

private:
    void paintNow();
    void paintSoon();
    // Lays the latest message out, when one waits.
    void takeMessage();
    void setAtWork(bool atWork);

    QPointer<QProgressDialog> m_dialog;
    qint64 m_paintedAt = -1; // on the pace clock; -1 never
    std::optional<QString> m_message; // given, not laid out yet
    bool m_waitedForScreen = false;
    int m_showCount = 0;
    // Counts the runs, so that a delayed show of an earlier run that was
    // hidden meanwhile does nothing.
    int m_run = 0;
    bool m_hidden = false;
    bool m_atWork = false;
};

// Shows the given meter for one scope and releases the reference at its end
// (the window closes with the last reference).
class ProgressMeterHolder
{
public:
    ProgressMeterHolder(std::shared_ptr<clsProgressMeter> &ref, const QString &caption, const QString &message,
                        QWidget *owner);
    ~ProgressMeterHolder();
    ProgressMeterHolder(const ProgressMeterHolder &) = delete;
    ProgressMeterHolder &operator=(const ProgressMeterHolder &) = delete;

    // Releases now (before an error message, so the box is not hidden
    // behind the window).
    void release();

private:
    std::shared_ptr<clsProgressMeter> &m_ref;
    bool m_released = false;
};
