#include "clsProgressMeter.h"

#include "WindowFrame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

// The meters whose run goes on (one user-interface thread).
int metersAtWork = 0;

// The clock the windows are paced by; empty: the steady clock.
std::function<qint64()> &paceClock()
{
    static std::function<qint64()> clock;
    return clock;
}

qint64 paceNow()
{
    if (const std::function<qint64()> &clock = paceClock())
        return clock();
    static QElapsedTimer steady;
    if (!steady.isValid())
        steady.start();
    return steady.elapsed();
}

} // namespace

clsProgressMeter::clsProgressMeter() = default;

clsProgressMeter::~clsProgressMeter()
{
    setAtWork(false);
    // The window goes with the object: releasing the last reference closes it.
    if (m_dialog) {
        m_dialog->hide();
        delete m_dialog.data();
    }
}

void clsProgressMeter::Show(const QString &strCaption, const QString &strMessage, bool blnCancel, int lngStart,
                            QWidget *owner, bool blnShowBar, bool blnShowAtOnce)
{
    ++m_showCount;
    const int run = ++m_run;
    m_hidden = false;
    setAtWork(true);
    m_waitedForScreen = false;
    if (m_dialog && m_dialog->parentWidget() != owner) {
        delete m_dialog.data();
        m_dialog = nullptr;
    }
    if (!m_dialog) {
        m_dialog = new QProgressDialog(owner);
        m_dialog->setObjectName(QStringLiteral("clsProgressMeter"));
        m_dialog->setWindowModality(Qt::NonModal);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
    }
    // The dialog's own timer shows it after its minimum duration; a window
    // held back is shown by ours alone.
    m_dialog->setMinimumDuration(blnShowAtOnce ? 0 : 24 * 3600 * 1000);
    // A window shown again starts a new run: no stop request yet.
    m_dialog->reset();
    m_dialog->setWindowTitle(strCaption);
    m_dialog->setLabelText(strMessage);
    m_message.reset();
    // Wide enough for the desktop to show the whole title, which says what
    // runs, but never wider than the screen.
    const QScreen *screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const int titled = frameWidthForTitle(*m_dialog, strCaption);
    m_dialog->setMinimumWidth(screen ? std::min(titled, screen->availableGeometry().width() * 9 / 10) : titled);
    if (blnCancel) {
        m_dialog->setCancelButtonText(QCoreApplication::translate("clsProgressMeter", "Cancel"));
    } else {
        m_dialog->setCancelButton(nullptr);
    }
    if (blnShowBar)
        m_dialog->setRange(0, 100);
    else
        m_dialog->setRange(0, 0); // a busy bar: no measure of the work is known
    m_dialog->setValue(qBound(0, lngStart, 100));
    if (blnShowAtOnce) {
        m_dialog->show();
        // The work that follows seldom returns to the event loop: the
        // window is on the screen, painted, before it starts.
        paintNow();
        return;
    }
    // setValue may have shown it already (QProgressDialog's own timing).
    m_dialog->hide();
    QPointer<QProgressDialog> dialog = m_dialog;
    QTimer::singleShot(showDelayMs, m_dialog, [this, dialog, run]() {
        if (dialog && run == m_run && !m_hidden) {
            takeMessage();
            dialog->show();
        }
    });
}

void clsProgressMeter::setClock(std::function<qint64()> milliseconds)
{
    paceClock() = std::move(milliseconds);
}

void clsProgressMeter::SetMessage(const QString &strMessage)
{
    if (!m_dialog)
        return;
    // Laid out as the window is painted, not at each call: a long run
    // gives one for every item (each line of a price file it uses), and
    // laying the line out again for each cost more than the run's work.
    if (m_dialog->labelText() == strMessage) {
        m_message.reset();
        return;
    }
    m_message = strMessage;
    paintSoon();
}

void clsProgressMeter::takeMessage()
{
    if (m_dialog && m_message)
        m_dialog->setLabelText(*std::exchange(m_message, std::nullopt));
}

void clsProgressMeter::SetValue(int value)
{
    if (!m_dialog || m_dialog->maximum() <= 0 || m_dialog->value() == qBound(0, value, 100))
        return;
    m_dialog->setValue(qBound(0, value, 100));
    paintSoon();
}

void clsProgressMeter::Refresh()
{
    paintNow();
}

void clsProgressMeter::paintNow()
{
    takeMessage();
    // A window not shown yet takes its message at most as often.
    m_paintedAt = paceNow();
    if (!m_dialog || !m_dialog->isVisible())
        return;
    // A window just shown is on the screen only once the window system
    // has mapped it (on a desktop, once its window manager has framed it):
    // a paint before then shows nothing, and the work that follows does
    // not return to the event loop for the window's first paint. Its
    // events are let in meanwhile, the user's input excepted, once a run:
    // a window the desktop keeps unmapped (its owner iconified) does not
    // hold the work up at every message.
    const QPointer<QWindow> window = m_dialog->windowHandle();
    QElapsedTimer waited;
    waited.start();
    const auto waiting = [this, window] { return m_dialog && m_dialog->isVisible() && window && !window->isExposed(); };
    const bool firstPaint = !m_waitedForScreen;
    m_waitedForScreen = true;
    while (firstPaint && waiting() && waited.elapsed() < exposeWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (waiting())
            QThread::msleep(2);
    }
    if (!m_dialog || !m_dialog->isVisible())
        return;
    m_dialog->repaint();
    m_paintedAt = paceNow();
}

void clsProgressMeter::paintSoon()
{
    // Called for every item of a long run: the window is painted at most
    // every paintIntervalMs, which a reader cannot follow faster anyway.
    if (m_paintedAt < 0 || paceNow() - m_paintedAt >= paintIntervalMs)
        paintNow();
}

void clsProgressMeter::Hide()
{
    m_hidden = true;
    setAtWork(false);
    if (m_dialog)
        m_dialog->hide();
}

void clsProgressMeter::setAtWork(bool atWork)
{
    if (atWork == m_atWork)
        return;
    m_atWork = atWork;
    metersAtWork += atWork ? 1 : -1;
}

bool clsProgressMeter::anyAtWork()
{
    return metersAtWork > 0;
}

bool clsProgressMeter::Cancelled() const
{
    return m_dialog && m_dialog->wasCanceled();
}

bool clsProgressMeter::isShown() const
{
    return m_dialog && m_dialog->isVisible();
}

QString clsProgressMeter::caption() const
{
    return m_dialog ? m_dialog->windowTitle() : QString();
}

QString clsProgressMeter::message() const
{
    return m_dialog ? m_dialog->labelText() : QString();
}

ProgressMeterHolder::ProgressMeterHolder(std::shared_ptr<clsProgressMeter> &ref, const QString &caption,
                                         const QString &message, QWidget *owner)
    : m_ref(ref)
{
    if (!m_ref)
        m_ref = std::make_shared<clsProgressMeter>();
    m_ref->Show(caption, message, false, 0, owner, false);
}

ProgressMeterHolder::~ProgressMeterHolder()
{
    release();
}

void ProgressMeterHolder::release()
{
    if (!m_released) {
        m_released = true;
        m_ref.reset();
    }
}
