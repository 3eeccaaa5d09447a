#pragma once

// frmSplash: the picture shown while the program starts. A frameless window
// outside the task bar, centred on the screen, whose whole content is one
// picture stretched over it.
//
// It stands above the program's other windows (the main window comes up
// beneath it), so it gives way to any window that asks the user something:
// when a dialog or a modal window of the program is shown while the splash
// is up (a message about the file named on the command line, a data-entry
// window), the splash hides first, and the user sees and answers the
// window instead of a picture that says "Starting".
//
// While the start waits for long work (the update script), a line over the
// foot of the picture says what it waits for.

#include <QPixmap>
#include <QWidget>

class frmSplash : public QWidget
{
    Q_OBJECT

public:
    // The window's designed size in twips.
    static constexpr int widthTwips = 9720;
    static constexpr int heightTwips = 4965;

    explicit frmSplash(const QPixmap &picture, QWidget *parent = nullptr);
    ~frmSplash() override;

    const QPixmap &picture() const { return m_picture; }

    // The line that says what the start waits for; empty for none. A
    // splash without a picture shows the window's colour under it.
    void setStatus(const QString &text);
    const QString &status() const { return m_status; }

    // Whether a window of that kind asks the user something, so that the
    // splash gives way to it: a dialog, or any window that is modal.
    static bool asksTheUser(const QWidget *window);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stopWatching();

    QPixmap m_picture;
    QString m_status;
    bool m_watching = false;
};
