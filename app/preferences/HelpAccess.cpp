/*
 * Opens the help window on the page a caller asks for. Each Show method reads its entry path from
 * the settings at the time of the call, reports a missing file and stops, or goes through
 * viewerFor, which keeps one window for all three and sets its entry. ShowHelp then also picks a
 * place inside, asking HelpCatalogue for a topic's target.
 */
#include "HelpAccess.h"

#include "HelpCatalogue.h"
#include "HelpViewer.h"
#include "WaitCursor.h"
#include "ZRDRegistry.h"

#include <QFileInfo>

// The help pages live in this static library: their registration is
// called for, or the linker may leave it out.
static void registerHelpPages()
{
    Q_INIT_RESOURCE(help);
}

HelpAccess::HelpAccess(ZRDRegistry &settings, QWidget *owner, Message message)
    : m_settings(settings)
    , m_owner(owner)
    , m_message(std::move(message))
{
    // A static initializer runs once per process, so later HelpAccess objects do not register the
    // pages again.
    static const bool registered = [] {
        registerHelpPages();
        return true;
    }();
    (void)registered;
}

HelpAccess::~HelpAccess()
{
    Close();
}

QUrl HelpAccess::pageUrl(const QString &path)
{
    // ":/help/a.html" becomes "qrc:/help/a.html"; any other path is made absolute first, as a file
    // address needs.
    if (path.startsWith(QLatin1String(":/")))
        return QUrl(QStringLiteral("qrc") + path);
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

bool HelpAccess::pageExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

HelpViewer &HelpAccess::viewerFor(const QString &entryPath)
{
    // The QPointer turns null if the owner deletes the window, so the next help call builds a new
    // one.
    if (!m_viewer)
        m_viewer = new HelpViewer(m_owner);
    m_viewer->setEntry(pageUrl(entryPath));
    return *m_viewer;
}

void HelpAccess::ShowHelp(qint32 topic, const QString &keyword)
{
    const QString file = m_settings.HelpFile();
    if (!pageExists(file)) {
        if (m_message)
            m_message(QStringLiteral("Help file ") + file + QStringLiteral(" missing!"));
        return;
    }
    WaitCursor wait;
    HelpViewer &viewer = viewerFor(file);
    if (topic > 0) {
        const QString target = HelpCatalogue::topicTarget(topic);
        // An empty target falls through to the contents at the end.
        if (!target.isEmpty()) {
            viewer.showTarget(target);
            return;
        }
    } else if (topic == -1) {
        viewer.showIndex(keyword);
        return;
    }
    viewer.showContents();
}

void HelpAccess::ShowGlossary()
{
    const QString file = m_settings.GlossaryFile();
    if (!pageExists(file)) {
        if (m_message)
            m_message(QStringLiteral("Help file ") + file + QStringLiteral(" missing!"));
        return;
    }
    WaitCursor wait;
    viewerFor(file).showContents();
}

void HelpAccess::ShowTutorial()
{
    const QString file = m_settings.TutorialFile();
    if (!pageExists(file)) {
        if (m_message)
            m_message(QStringLiteral("Tutorial file ") + file + QStringLiteral(" missing!"));
        return;
    }
    WaitCursor wait;
    viewerFor(file).showContents();
}

void HelpAccess::Close()
{
    if (m_viewer) {
        m_viewer->close();
        // Deleting clears the QPointer, so Close followed by the destructor does no harm.
        delete m_viewer;
    }
}
