#include "DesktopOpener.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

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

void openWithDesktop(const QUrl &address, OpenFailed failed)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(address) && failed)
            failed(QString());
        return;
    }
    auto *run = new QProcess;
    run->setProgram(opener);
    run->setArguments({address.isLocalFile() ? address.toLocalFile() : address.toString(QUrl::FullyEncoded)});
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

DesktopOpener &opener()
{
    static DesktopOpener inPlace;
    return inPlace;
}

} // namespace

void OpenOnDesktop(const QUrl &address, OpenFailed failed)
{
    if (opener())
        opener()(address, std::move(failed));
    else
        openWithDesktop(address, std::move(failed));
}

DesktopOpener SetDesktopOpener(DesktopOpener replacement)
{
    DesktopOpener before = std::move(opener());
    opener() = std::move(replacement);
    return before;
}

} // namespace mdlKDFMisc
