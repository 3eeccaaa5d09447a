// Tessel: the stock-study workbench.

#include "ProgramArguments.h"
#include "TerminationSignal.h"
#include "frmMarlow.h"
#include "mdlMarlow.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <memory>

namespace {

// --quit-when-idle ends the program through the user's close at the first
// idle moment after the main window was painted: a window closed before the
// display asked for its first paint is not what a user waits for. A window
// already exposed when the start returns was painted then.
class CloseWhenPainted : public QObject
{
public:
    explicit CloseWhenPainted(QWidget &window) : m_window(window)
    {
        const QWindow *handle = window.windowHandle();
        if (handle && handle->isExposed())
            closeSoon();
        else
            window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            m_window.removeEventFilter(this);
            closeSoon();
        }
        return false;
    }

private:
    void closeSoon()
    {
        QTimer::singleShot(0, this, [this] { m_window.close(); });
    }

    QWidget &m_window;
};

} // namespace

int main(int argc, char *argv[])
{
    // --help and --version answer at once, without a display.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const ProgramArguments parsed = ProgramArguments::parse(args);
    switch (parsed.action) {
    case ProgramArguments::Action::Help:
    case ProgramArguments::Action::Version:
        std::fputs(parsed.text.toLocal8Bit().constData(), stdout);
        return 0;
    case ProgramArguments::Action::Error:
        std::fputs(parsed.text.toLocal8Bit().constData(), stderr);
        return 2;
    case ProgramArguments::Action::Run:
        break;
    }

    // Without TZ the C library re-reads the zone file for every local date
    // it converts, and a company holds dozens of dates: name the system zone
    // once so it is read once.
    if (qEnvironmentVariableIsEmpty("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");

    QApplication app(argc, argv);
    // The user's settings and data live under these names.
    QCoreApplication::setOrganizationName(QStringLiteral("ZRD"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessel"));
    QCoreApplication::setApplicationVersion(ProgramArguments::versionText().trimmed());
    QApplication::setWindowIcon(mdlMarlow::programIcon());

    mdlMarlow::Options options;
    options.commandLine = parsed.file;
    mdlMarlow context(options);
    // A start that ends on its own (start-up timing, a smoke test) has
    // nobody to answer the welcome or the tip window: a first run would
    // otherwise wait in their dialogs and never reach its idle window.
    if (parsed.quitWhenIdle) {
        context.introductionWindow = [](Localizer &, qint32) { return true; };
        context.tipWindow = [](zrdLoader &, Localizer &, ZRDRegistry &) {};
    }

    // A termination signal (logout without a session manager, kill, Ctrl+C
    // in a terminal) ends the program cleanly.
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::terminationRequested, &context, [&context] { context.terminate(); });

    if (context.Main() != mdlMarlow::StartResult::Running)
        return context.exitCode();
    std::unique_ptr<CloseWhenPainted> quit;
    if (parsed.quitWhenIdle && context.mainWindow())
        quit = std::make_unique<CloseWhenPainted>(*context.mainWindow());
    return app.exec();
}
