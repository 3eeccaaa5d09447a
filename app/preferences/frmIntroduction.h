#pragma once

// The welcome window at start-up: where help is found (What's This?, the
// tutorial, the FYN and DOLM manual), a right-click "What's This?" tip on
// every part of it, Begin, and a box that decides whether it shows at the
// next start. With the assistant available, a short tour: the character
// moves to the window, greets the user, explains the two help links, shows
// a beginner the prompt window and ends at Begin. Without it the window
// explains What's This? in writing and grows to hold the text.
//
// The tour steps on timers (its pauses never stop the program) and cannot
// be started twice at once; the character's Replay plays it again while
// the introduction mode is set.

#include "WelcomeAssistant.h"

#include <QDialog>
#include <QPointer>
#include <QRect>

#include <functional>

class Localizer;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class WhatsThisTip;

class frmIntroduction : public QDialog
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void(qint32 topic)> showHelp;
        std::function<void()> showTutorial;
        std::function<void()> openManual;
        // The start page's box in screen twips (for a beginner's tour step
        // at the prompt window); empty leaves the step out.
        std::function<QRectF()> startPageTwips;
    };

    frmIntroduction(WelcomeAssistant assistant, Actions actions, QWidget *parent = nullptr);
    ~frmIntroduction() override;

    // Texts and the layout for the user mode (0 beginner); the tour starts
    // about a second after the window shows, when the assistant is there.
    void Initialize(const Localizer &strings, qint32 enumMode);
    // The tour; blnWait: the moves wait (the first showing) or not (Replay).
    void PlaySequence(bool blnWait);
    bool touring() const { return m_touring; }

    QLabel *header(int index) const { return m_header[index]; }
    QLabel *link(int index) const { return m_link[index]; }
    QCheckBox *showCheck() const { return m_show; }
    QPushButton *beginButton() const { return m_begin; }
    WhatsThisTip *tip() const { return m_tip; }
    // The right-click menu's choices for a part of the window (the tip text,
    // the assistant's text and whether the assistant item shows), as a
    // press there sets them.
    void pressAt(QWidget *part);
    QString tipText() const { return m_tipText; }
    QString assistantText() const { return m_assistantText; }
    bool assistantItemShown() const { return m_assistantItem; }
    // The menu's What's This? at a point of the window.
    void ShowToolTip(const QString &text, QPoint point);

protected:
    void showEvent(QShowEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    int px(double twips) const;
    double twips(int pixels) const;
    // Moves the character (screen twips), clear of this window.
    void moveCharacter(const QPointF &screenTwips, bool wait, bool force);
    // The screen twips the character goes to for a widget of this window.
    QPointF beside(const QWidget *w) const;
    void ShowRightClickMenu(Qt::MouseButton button, QPoint windowPoint);
    void linkClicked(int index);
    void say(const QString &text);
    // Runs the steps one after another, each after its delay.
    struct Step
    {
        int delayMs;
        std::function<void()> action;
    };
    void runSteps(std::vector<Step> steps);

    WelcomeAssistant m_assistant;
    Actions m_actions;
    const Localizer *m_strings = nullptr;
    qint32 m_mode = 0;
    QLabel *m_header[2] = {};
    QLabel *m_link[4] = {};
    QWidget *m_bullet[4] = {};
    QCheckBox *m_show = nullptr;
    QPushButton *m_begin = nullptr;
    WhatsThisTip *m_tip = nullptr;
    QMenu *m_menu = nullptr;
    QString m_tipText;
    QString m_assistantText;
    bool m_assistantItem = false;
    QPoint m_menuPoint;
    bool m_touring = false;
    bool m_started = false;
    // Bumped when the window closes: steps of an older run stop.
    int m_generation = 0;
};
