#pragma once

// The short introduction to a study or review form shown before the user
// works on it: the form's title, what it is for and what to have at hand,
// Help for the form's topic and a box to stop showing it. Each view kind
// keeps its own show flag and position; Begin stores both.

#include <QDialog>

#include <functional>

class Localizer;
class QCheckBox;
class QLabel;
class QPushButton;
class ZRDRegistry;

class frmFormIntro : public QDialog
{
    Q_OBJECT

public:
    using ShowHelp = std::function<void(qint32 topic)>;

    // A view kind's strings, help topic; null for a kind without one (1, 7,
    // 22, 25...).
    struct Entry
    {
        qint32 viewKind;
        int titleString;
        int textString;
        qint32 helpTopic;
    };
    static const Entry *entryFor(qint32 viewKind);

    frmFormIntro(const QString &title, const QString &text, const Localizer &strings, ShowHelp showHelp,
                 QWidget *parent = nullptr);

    qint16 FORM_HELP_ID = 0;

    QLabel *titleLabel() const { return m_title; }
    QLabel *infoLabel() const { return m_info; }
    QCheckBox *showCheck() const { return m_show; }
    QPushButton *helpButton() const { return m_help; }
    QPushButton *beginButton() const { return m_begin; }

    // Shows the view kind's introduction modally unless the user switched
    // it off, then stores its position and show flag. Nothing is shown (and
    // nothing stored) for a kind without an introduction or with an empty
    // text. True when the user went on with Begin (or Enter), or nothing
    // was shown; false when the user left it with Escape, which ends the
    // introduction without starting the form's work.
    static bool ShowFormIntroduction(qint32 viewKind, const Localizer &strings, ZRDRegistry &settings,
                                     ShowHelp showHelp, QWidget *owner = nullptr);

protected:
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    ShowHelp m_showHelp;
    QLabel *m_title = nullptr;
    QLabel *m_info = nullptr;
    QCheckBox *m_show = nullptr;
    QPushButton *m_help = nullptr;
    QPushButton *m_begin = nullptr;
};
