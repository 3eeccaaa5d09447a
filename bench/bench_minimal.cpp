// The minimal Qt Widgets program that the start-up and memory benchmarks
// compare the program with: a main window with a menu bar, shown and
// painted. It links Qt Widgets and nothing of ours, so its start pays only
// Qt's own loading; a baseline run from a bench binary would load every
// library of the program as well and hide what they cost.
//
//   bench_minimal --start WIDTH HEIGHT   show, end once painted and idle
//   bench_minimal --memory WIDTH HEIGHT  the same, but print the resident
//                                        memory in kB before it ends
//   bench_minimal --idle WIDTH HEIGHT    show and stay until ended by a
//                                        signal (its memory is read from
//                                        outside, as the program's is)
// A size of 0 0 fills the screen's work area, maximised, as the program's
// main window does on a first start.
// Without a mode it only says what it is for (make bench runs every bench_
// program without arguments).

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Ends the program at the first idle moment after the window's first paint:
// a window closed before the display asked for it would not be a painted
// window.
class EndWhenPainted : public QObject
{
public:
    EndWhenPainted(QMainWindow &window, bool printMemory) : m_window(window), m_printMemory(printMemory) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, this, [this] {
                if (m_printMemory) {
                    std::printf("%ld\n", residentKilobytes());
                    std::fflush(stdout);
                }
                m_window.close();
            });
        }
        return false;
    }

private:
    QMainWindow &m_window;
    bool m_printMemory;
    bool m_painted = false;
};

} // namespace

int main(int argc, char **argv)
{
    const bool start = argc > 3 && std::strcmp(argv[1], "--start") == 0;
    const bool memory = argc > 3 && std::strcmp(argv[1], "--memory") == 0;
    const bool idle = argc > 3 && std::strcmp(argv[1], "--idle") == 0;
    if (!start && !memory && !idle) {
        std::puts("bench_minimal: the minimal Qt program the start-up and memory benchmarks run as their baseline");
        return 0;
    }
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    for (const char *title : {"&File", "&Edit", "&View", "&Help"})
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
    EndWhenPainted end(window, memory);
    if (!idle)
        window.installEventFilter(&end);
    if (width > 0 && height > 0) {
        window.resize(width, height);
        window.show();
    } else {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            window.setGeometry(screen->availableGeometry());
        window.showMaximized();
    }
    return application.exec();
}
