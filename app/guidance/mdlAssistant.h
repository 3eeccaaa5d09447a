#pragma once

// The assistant, Pelbo: its character's life (load, show, hide, move,
// animate, speak, the one-text speech queue, the Replay command, the watch
// that hides it while the program is not in front and the snooze that hides
// it after 7 s of idling, the pointing at a graph line or an analysis
// item), the explanation requests of the views (PelboExplain, PelboSay) and
// the alert circles that the advice rules put on the graph, the analysis
// and the check list.
//
// The character is a CharacterPort: the program's overlay on the main
// window, or a stand-in in tests. While the assistant is not available
// (its bundle could not be read) it does nothing, and every request the
// user makes shows message 141.
//
// Positions are twips of the main window's client area (its top-left corner
// is 0, 0); the area plays the part of the screen, and the character is
// kept inside it with margins of 30 pixels at the sides, 10 at the top and
// 60 at the bottom.
//
// A wait for a move or a speech runs a local loop that takes no user input
// and ends when the request ends, the character hides, the main window goes
// or a time limit passes; it never ends the program.

#include "AdviceRules.h"
#include "CharacterPort.h"
#include "ViewInterfaces.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class ICommandHost;
class Localizer;
class ZRDRegistry;

class mdlAssistant : public QObject
{
    Q_OBJECT

public:
    // Items the pointing knows.
    static constexpr int aotProjEPS = 2;
    static constexpr int aotProjSales = 3;
    static constexpr int zrdPart4A2 = 35;
    static constexpr int zrdPart4Be = 44;
    // How long one wait may hold its caller at most.
    static constexpr int waitLimitMs = 15000;

    // port: the character; null makes the program's overlay on the host's
    // window.
    mdlAssistant(ICommandHost &host, std::shared_ptr<Localizer> strings, std::shared_ptr<ZRDRegistry> settings,
                 std::unique_ptr<CharacterPort> port = {}, QObject *parent = nullptr);
    ~mdlAssistant() override;

    CharacterPort &port() { return *m_port; }
    AdviceRules &rules() { return m_rules; }
    // The information box of message 141 (the program's message box by
    // default); tests record it.
    void setInformationBox(std::function<void(const QString &text)> box) { m_informationBox = std::move(box); }

    // --- The character (its life) ------------------------------------------------
    void InitAssistant();
    // Loads the character named by the setting "Pelbo"; a bundle that
    // cannot be read makes the assistant unavailable for the rest of the
    // run, without a message. Places it at the lower left.
    void LoadPelbo();
    void UnloadPelbo();
    void ApplyPelboSound();
    bool IsAssistantAvailable() const { return m_available; }
    // Shows message 141 when not available.
    bool IsPelboAvailable();
    bool IsPelboVisible() const;
    void ShowOrHidePelbo(bool show, bool frontMain);
    void ShowCharacter();
    void PlayPelboAnimation(const QString &name);
    void PelboRestPose();
    void MovePelboTo(double xTwips, double yTwips, bool wait, bool force);
    // A move asked in screen twips (the welcome tour's): the point is taken
    // into the window's area first. While a box is kept clear, a spot that
    // overlaps it becomes the nearest one beside it inside the margins.
    void MovePelboToScreenPoint(double xTwips, double yTwips, bool wait, bool force);
    // A box in screen pixels the character keeps out of (a dialog above the
    // main window would hide it: the character lives inside the window);
    // an empty box ends it.
    // The character's balloon keeps out of it as well.
    void KeepClearOf(const QRect &screenBox);
    void KeepPelboOnScreen();
    void SpeakText(const QString &text, bool wait, bool offerMenu);
    void EnableReplayCommand(bool enabled);
    void SetIntroductionMode(bool on) { m_introductionMode = on; }
    bool introductionMode() const { return m_introductionMode; }
    void PointAtGraphLine(int item);
    void PointAtAnalysisItem(int item);
    // The one-text speech queue: spoken about 500 ms later; a later text
    // replaces one not yet spoken.
    void QueueText(const QString &text);
    QString pendingText() const { return m_pendingText; }
    QString lastText() const { return m_lastText; }
    bool shown() const { return m_shown; }

    // Replays the introduction tour (set by the welcome window while it
    // drives the character).
    std::function<void()> replayIntroduction;

    // Events of the character and the timers.
    void OnPelboCommand();
    void OnPelboHidden();
    void HidePelboWhenInactive();

    QTimer &playTimer() { return m_playMessage; }
    QTimer &activityTimer() { return m_activity; }
    QTimer &snoozeTimer() { return m_snooze; }

    // --- Explanation requests ------------------------------------------------------
    // A view's item, the advice from the rules (check list, graph, analysis)
    // or the view's own text from the string table (others).
    void PelboExplain(qint32 item, ViewTypeConstants kind, const ZRDCompanyPtr &company);
    // A text the view worked out itself.
    void PelboSay(const QString &text);
    // The text PelboExplain would present, before it is presented.
    QString explanation(qint32 item, ViewTypeConstants kind, const ZRDCompanyPtr &company) const;

    // --- Alert circles -----------------------------------------------------------------
    // The view kind's rings for the company: the rules' views item by item
    // (every ring off without a company), the sheets by their own checks.
    void RefreshAlerts(ViewTypeConstants kind, const ZRDCompanyPtr &company);
    GraphFigures graphFigures() const;
    AnalysisFigures analysisFigures() const;

private:
    QWidget *owner() const;
    double twipsPerPixel() const;
    void present(const QString &text);
    // Waits until the request ends (or the character hides, the window goes,
    // the limit passes); never nested.
    void waitFor(const CharacterRequestPtr &request);
    void information(const QString &text);

    ICommandHost &m_host;
    std::shared_ptr<Localizer> m_strings;
    std::shared_ptr<ZRDRegistry> m_settings;
    std::unique_ptr<CharacterPort> m_port;
    AdviceRules m_rules;
    std::function<void(const QString &)> m_informationBox;

    bool m_available = false;
    QRect m_keepClear;
    bool m_loadTried = false;
    bool m_shown = false;
    bool m_requestComplete = true;
    bool m_offerMenu = false;
    bool m_introductionMode = false;
    bool m_waiting = false;
    bool m_speaking = false;
    CharacterRequestPtr m_lastRequest;
    QString m_lastText;
    QString m_pendingText;
    QTimer m_playMessage;
    QTimer m_activity;
    QTimer m_snooze;
};
