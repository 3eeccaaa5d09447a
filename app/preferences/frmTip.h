#pragma once

// The tip of the day: one tip of the database's Tip table at a time, in
// turn. Each showing and each "Next Tip" moves the setting LastTip on to
// the tip with the smallest TipID above it, and after the last tip back to
// the first; a TipID of 0 or below is never shown. The window's check box
// writes ShowTipOfTheDay at once.

#include <QDialog>

#include <functional>

#include <optional>
#include <utility>

class Localizer;
class QCheckBox;
class QLabel;
class QPushButton;
class ZRDRegistry;
class zrdLoader;

class frmTip : public QDialog
{
    Q_OBJECT

public:
    // Opens help at a topic (F1 gives topic 21000).
    using ShowHelp = std::function<void(qint32 topic)>;

    frmTip(zrdLoader &loader, const Localizer &strings, ZRDRegistry &settings, ShowHelp showHelp = {},
           QWidget *parent = nullptr);

    // The tip after lastTip (TipID, text): the smallest TipID above it, else
    // the smallest above 0; none when the table holds no tip or cannot be
    // read. lastTip 7 with tips 3, 7, 9 gives 9; lastTip 9 gives 3.
    static std::optional<std::pair<qint32, QString>> NextTip(zrdLoader &loader, qint32 lastTip);
    // Gives a database without tips a few of its own; false when it has
    // some already or they could not be stored.
    static bool SeedTips(zrdLoader &loader);

    // Shows the next tip and stores its TipID in LastTip; with no tip the
    // text and LastTip stay as they were.
    void ShowNextTip();

    QLabel *tipText() const { return m_text; }
    QCheckBox *showAtStart() const { return m_show; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *nextButton() const { return m_next; }

protected:
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    zrdLoader &m_loader;
    ZRDRegistry &m_settings;
    ShowHelp m_help;
    QLabel *m_text = nullptr;
    QCheckBox *m_show = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_next = nullptr;
};
