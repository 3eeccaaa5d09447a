#include "DesktopOpener.h"

#include "DesktopApplications.h"
#include "SamePath.h"
#include "TextFileWindow.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QWidget>

namespace mdlKDFMisc {

namespace {

// The opener gives up within moments when no program is there. An opener
// still running after this has started one, which the user has worked in;
// how that program ends is not news to the user.
constexpr qint64 kGivesUpWithinMs = 10000;

QString lastLine(const QByteArray &text)
{
    const QStringList lines = QString::fromLocal8Bit(text).split(u'\n', Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last().trimmed();
}

// Runs an opener (xdg-open, gio) and reports a failure it shows.
void runOpener(const QString &opener, const QStringList &arguments, OpenFailed failed)
{
    auto *run = new QProcess;
    run->setProgram(opener);
    run->setArguments(arguments);
    run->setStandardInputFile(QProcess::nullDevice());
    run->setStandardOutputFile(QProcess::nullDevice());
    // The program the opener starts writes where the opener does, and may
    // run on after this program has ended: a file, not a pipe that would
    // break under it. The file's name goes once the opener has it open.
    auto *words = new QTemporaryFile(run);
    run->setStandardErrorFile(words->open() ? words->fileName() : QProcess::nullDevice());
    QObject::connect(run, &QProcess::started, words, [words] { QFile::remove(words->fileName()); });
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(run, &QProcess::finished, run,
                     [run, words, failed, clock](int code, QProcess::ExitStatus status) {
                         if ((code != 0 || status != QProcess::NormalExit) && clock->elapsed() < kGivesUpWithinMs
                             && failed) {
                             words->seek(0);
                             failed(lastLine(words->readAll()));
                         }
                         run->deleteLater();
                     });
    QObject::connect(run, &QProcess::errorOccurred, run, [run, failed](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        if (failed)
            failed(run->errorString());
        run->deleteLater();
    });
    // Not parented: an opener still running (it waits on the program it
    // started) is left to run when this program ends.
    run->start();
}

QString argumentOf(const QUrl &address)
{
    return address.isLocalFile() ? address.toLocalFile() : address.toString(QUrl::FullyEncoded);
}

void openWithDesktop(const QUrl &address, const QString &application, OpenFailed failed)
{
    if (!application.isEmpty()) {
        // gio starts the entry by the desktop entry rules (its field codes,
        // a terminal for a program that wants one).
        const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
        if (gio.isEmpty()) {
            if (failed)
                failed(QStringLiteral("gio, which starts the desktop's programs, is not installed"));
            return;
        }
        runOpener(gio, {QStringLiteral("launch"), application, argumentOf(address)}, std::move(failed));
        return;
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(address) && failed)
            failed(QString());
        return;
    }
    runOpener(opener, {argumentOf(address)}, std::move(failed));
}

DesktopOpener &opener()
{
    static DesktopOpener inPlace;
    return inPlace;
}

void hand(const QUrl &address, const QString &application, OpenFailed failed)
{
    if (opener())
        opener()(address, application, std::move(failed));
    else
        openWithDesktop(address, application, std::move(failed));
}

// Whether the program file is this program: the running one, whatever
// leads to it (a link, a hard link under another name), or another copy of
// it (a program file named as this one, or "Tessel").
bool isThisProgram(const QString &program)
{
    const QString self = QCoreApplication::applicationFilePath();
    if (sameFile(program, self))
        return true;
    const QString canonical = QFileInfo(program).canonicalFilePath();
    const QString name = QFileInfo(canonical.isEmpty() ? program : canonical).fileName();
    return name == QFileInfo(QFileInfo(self).canonicalFilePath()).fileName() || name == QLatin1String("Tessel");
}

// True when the desktop entry starts this program, directly or through
// what it runs first (env and its settings, a shell, a launcher script).
bool startsThisProgram(const DesktopApplications::Application &application)
{
    return DesktopApplications::runsProgram(DesktopApplications::execArguments(application.exec), isThisProgram);
}

} // namespace

void OpenOnDesktop(const QUrl &address, OpenFailed failed)
{
    hand(address, QString(), std::move(failed));
}

DesktopOpener SetDesktopOpener(DesktopOpener replacement)
{
    DesktopOpener before = std::move(opener());
    opener() = std::move(replacement);
    return before;
}

FileReader ReaderOfFile(const QString &path)
{
    const QList<DesktopApplications::Application> openers =
        DesktopApplications::openersOf(QMimeDatabase().mimeTypeForFile(path));
    if (openers.isEmpty() || !startsThisProgram(openers.first()))
        return {};
    for (const DesktopApplications::Application &application : openers) {
        if (!startsThisProgram(application))
            return {FileReader::Way::Program, application.file};
    }
    return {FileReader::Way::OwnWindow, QString()};
}

bool ShownAsText(const QString &path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    // A page is a browser's: its text is mark-up, not what it says.
    return type.inherits(QStringLiteral("text/plain")) && !type.inherits(QStringLiteral("text/html"));
}

void OpenFileToRead(const QString &path, QWidget *owner, OpenFailed failed)
{
    const FileReader reader = ReaderOfFile(path);
    if (reader.way == FileReader::Way::OwnWindow) {
        ShowTextFile(path, owner);
        return;
    }
    // Where the program the desktop chose cannot be started (a terminal
    // program with no terminal, a program gone) or the desktop finds none,
    // a text still reaches the user, with what the desktop said beside it;
    // anything else is told as for any address.
    QPointer<QWidget> asking(owner);
    OpenFailed instead = [path, asking, failed = std::move(failed)](const QString &words) {
        if (!ShownAsText(path)) {
            if (failed)
                failed(words);
            return;
        }
        QString note = QStringLiteral("The desktop could not open this file with another program, so it is "
                                      "shown here.");
        if (!words.isEmpty())
            note += QStringLiteral(" The desktop said: ") + words;
        ShowTextFile(path, asking, note);
    };
    hand(QUrl::fromLocalFile(path), reader.way == FileReader::Way::Program ? reader.application : QString(),
         std::move(instead));
}

} // namespace mdlKDFMisc
