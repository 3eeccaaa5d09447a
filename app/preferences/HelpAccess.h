#pragma once

// Help of the program: the help pages at a help number, the keyword index,
// the contents, the glossary and the tutorial, shown in the help window of
// the main window. The entry pages are the settings HelpFile, GlossaryFile
// and TutorialFile (the built-in pages unless a user set another file);
// one that does not exist gives "Help file <path> missing!" ("Tutorial
// file ..." for the tutorial) and opens nothing.
//
// Topics: above 0 a help number of the topic map (a number the map lacks
// opens the contents), -1 the keyword index with the keyword typed in (one
// matching entry opens at once), any other number the contents.

#include "HelpViewer.h"

#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;
class ZRDRegistry;

class HelpAccess
{
public:
    // Shows a message to the user (the missing-file messages).
    using Message = std::function<void(const QString &text)>;

    HelpAccess(ZRDRegistry &settings, QWidget *owner, Message message);
    ~HelpAccess();
    HelpAccess(const HelpAccess &) = delete;
    HelpAccess &operator=(const HelpAccess &) = delete;

    void ShowHelp(qint32 topic, const QString &keyword);
    void ShowGlossary();
    void ShowTutorial();
    // Closes the help window (the program's end).
    void Close();

    // The help window; null before the first help shown.
    HelpViewer *viewer() const { return m_viewer; }

    // A setting's path as a page address: ":/..." is a built-in page.
    static QUrl pageUrl(const QString &path);
    // True when the path names a page that exists (built in or a file).
    static bool pageExists(const QString &path);

private:
    HelpViewer &viewerFor(const QString &entryPath);

    ZRDRegistry &m_settings;
    QPointer<QWidget> m_owner;
    Message m_message;
    QPointer<HelpViewer> m_viewer;
};
