/*
 * Runs the character's requests one at a time from a queue, driven by the event loop. A request
 * enters through enqueue, next makes it the current one, step or the move animation carries it
 * forward, and finishCurrent reports its end and schedules next again. A finished speech also
 * leaves a reading deadline, which holds back the next speech and the idle state but not
 * animations or moves. At most one request is current, and the step timer and the word or frame
 * counter belong to it.
 */
#include "OverlayCharacter.h"

#include "CharacterOverlay.h"

#include <QAction>
#include <QMenu>
#include <QVariantAnimation>

#include <cmath>

namespace {

// Words appear at a reading pace; the last one stays a moment before the
// speech counts as done.
constexpr int msPerWord = 140;
constexpr int msAfterSpeech = 600;
// The pace at which a user reads the balloon, slower than the words come.
constexpr int msReadPerWord = 300;
constexpr int msReadExtra = 1000;
// Decides for speeches of up to five words: 5 * 300 + 1000 is just 2500.
constexpr int msReadAtLeast = 2500;
constexpr int movePixelsPerSecond = 900;

} // namespace

// Two single-shot timers drive the queue: one advances the current request by a frame or a word,
// the other calls next when the reading deadline has passed.
OverlayCharacter::OverlayCharacter(QWidget *owner) : m_owner(owner)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &OverlayCharacter::step);
    // Never early: the text stays at least as long as it takes to read.
    m_readTimer.setSingleShot(true);
    m_readTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_readTimer, &QTimer::timeout, this, &OverlayCharacter::next);
}

// Counts words by spaces alone, so runs of spaces add nothing and a line break does not separate
// words. Ten words give 10 * 300 + 1000 = 4000 ms.
int OverlayCharacter::readingTimeMs(const QString &text)
{
    const qsizetype words = text.split(u' ', Qt::SkipEmptyParts).size();
    return int(std::max<qsizetype>(msReadAtLeast, words * msReadPerWord + msReadExtra));
}

// Ends only the wait: the text stays in the balloon and no request is started, so a caller that
// wants either must do it itself.
void OverlayCharacter::endReading()
{
    m_reading = false;
    m_readTimer.stop();
}

// The owner is the parent of both widgets and may have deleted them already; the guarded pointers
// are then null and deleting them does nothing.
OverlayCharacter::~OverlayCharacter()
{
    delete m_overlay.data();
    delete m_menu.data();
}

// A bundle that cannot be read leaves the present character as it was. A successful load replaces
// the overlay and the menu, and the new overlay stays hidden until show.
bool OverlayCharacter::load(const QString &bundle)
{
    if (!m_owner)
        return false;
    std::optional<CharacterBundle> read = CharacterBundle::read(CharacterBundle::manifestFor(bundle));
    if (!read)
        return false;
    m_bundle = std::move(*read);
    delete m_overlay.data();
    m_overlay = new CharacterOverlay(m_owner, m_bundle.size);
    // The box may have been set before there was an overlay, or for the previous one, so the
    // stored copy is applied to the new one.
    m_overlay->setBalloonClearOf(m_balloonClearOf);
    const auto rest = m_bundle.animations.value(QStringLiteral("RestPose"));
    m_overlay->setFrame(m_bundle.frame(rest.constFirst().frame));
    connect(m_overlay, &CharacterOverlay::menuRequested, this, [this](const QPoint &global) {
        if (m_menu)
            m_menu->popup(global);
    });
    connect(m_overlay, &CharacterOverlay::clicked, this, &CharacterPort::clicked);

    delete m_menu.data();
    m_menu = new QMenu(m_owner);
    m_menu->setTitle(QStringLiteral("Pelbo"));
    m_menu->addSection(QStringLiteral("Pelbo"));
    m_replay = m_menu->addAction(QStringLiteral("&Replay Message"));
    connect(m_replay, &QAction::triggered, this, &CharacterPort::replayCommand);
    QAction *hideAction = m_menu->addAction(QStringLiteral("&Hide"));
    connect(hideAction, &QAction::triggered, this, [this] { hide(); });
    return true;
}

void OverlayCharacter::show()
{
    if (!m_overlay)
        return;
    m_overlay->show();
    m_overlay->raise();
}

// Does nothing when already hidden, so hidden is emitted once for each time the character goes
// away. Queued requests are left alone; stop is what ends them.
void OverlayCharacter::hide()
{
    if (!m_overlay || m_overlay->isHidden())
        return;
    endReading();
    m_overlay->setBalloon(QString());
    m_overlay->hide();
    emit hidden();
}

void OverlayCharacter::stop()
{
    m_timer.stop();
    endReading();
    // Stopping an animation before its end does not emit finished, so the request is still current
    // and is ended as interrupted below.
    if (m_move)
        m_move->stop();
    std::deque<Job> dropped;
    // The queue is emptied before anything is signalled, so a request made by a handler of these
    // signals is not interrupted along with the old ones.
    dropped.swap(m_queue);
    if (m_current)
        finishCurrent(CharacterRequest::Interrupted);
    for (Job &job : dropped) {
        job.request->setStatus(CharacterRequest::Interrupted);
        emit requestComplete();
    }
}

bool OverlayCharacter::isVisible() const
{
    return m_overlay && !m_overlay->isHidden();
}

QRect OverlayCharacter::geometry() const
{
    return m_overlay ? m_overlay->characterRect() : QRect();
}

QSize OverlayCharacter::area() const
{
    return m_owner ? m_owner->size() : QSize();
}

QString OverlayCharacter::balloonText() const
{
    return m_overlay ? m_overlay->balloon() : QString();
}

// The failed request has ended before the caller receives it, and requestComplete is not emitted
// for it. Callers must look at its status instead of waiting for a signal.
CharacterRequestPtr OverlayCharacter::play(const QString &animation)
{
    if (!m_bundle.animations.contains(animation)) {
        // An animation the bundle does not have fails at once.
        auto failed = std::make_shared<CharacterRequest>(CharacterRequest::Pending);
        failed->setStatus(CharacterRequest::Failed);
        return failed;
    }
    return enqueue(Job{Job::Kind::Play, animation, QPoint(), nullptr});
}

CharacterRequestPtr OverlayCharacter::speak(const QString &text)
{
    return enqueue(Job{Job::Kind::Speak, text, QPoint(), nullptr});
}

CharacterRequestPtr OverlayCharacter::moveTo(const QPoint &topLeft)
{
    return enqueue(Job{Job::Kind::Move, QString(), topLeft, nullptr});
}

void OverlayCharacter::activate()
{
    if (!isVisible())
        return;
    m_overlay->raise();
    m_overlay->setFocus(Qt::OtherFocusReason);
}

void OverlayCharacter::showMenu(const QPoint &at)
{
    if (m_menu && m_owner)
        m_menu->popup(m_owner->mapToGlobal(at));
}

void OverlayCharacter::setBalloonClearOf(const QRect &box)
{
    m_balloonClearOf = box;
    if (m_overlay)
        m_overlay->setBalloonClearOf(box);
}

void OverlayCharacter::setReplayEnabled(bool enabled)
{
    if (m_replay)
        m_replay->setEnabled(enabled);
}

// With nothing current, the request can start inside this call, and one with nothing to show can
// even end here. The returned pointer is therefore copied before the job is moved into the queue.
CharacterRequestPtr OverlayCharacter::enqueue(Job job)
{
    job.request = std::make_shared<CharacterRequest>(CharacterRequest::Pending);
    CharacterRequestPtr request = job.request;
    if (!m_overlay) {
        request->setStatus(CharacterRequest::Failed);
        return request;
    }
    m_queue.push_back(std::move(job));
    if (!m_current)
        next();
    return request;
}

// Can be called at any time: it does nothing while a request is current. It is reached from
// enqueue, from the reading timer and after each finished request.
void OverlayCharacter::next()
{
    // The balloon's text is still being read: the next speech, and the
    // idle state, wait for it; animations and moves go on.
    if (!m_current && m_reading && (m_queue.empty() || m_queue.front().kind == Job::Kind::Speak)) {
        if (!m_readUntil.hasExpired()) {
            // Restarting the timer replaces an earlier wake-up, so repeated calls leave only one
            // pending.
            m_readTimer.start(int(std::max<qint64>(1, m_readUntil.remainingTime())));
            return;
        }
        endReading();
    }
    if (m_current || m_queue.empty()) {
        if (!m_current && m_queue.empty() && !m_idle && isVisible()) {
            // Keeps idleStart from being repeated until another request has run. A hidden
            // character does not become idle here.
            m_idle = true;
            emit idleStart();
        }
        return;
    }
    if (m_idle) {
        m_idle = false;
        emit idleComplete();
    }
    m_current = std::move(m_queue.front());
    m_queue.pop_front();
    m_current->request->setStatus(CharacterRequest::InProgress);
    m_step = 0;
    switch (m_current->kind) {
    case Job::Kind::Play:
        step();
        break;
    case Job::Kind::Speak: {
        // Splitting and joining again reduces runs of spaces to one, and the place is sought for
        // the same text that will be drawn.
        m_words = m_current->text.split(u' ', Qt::SkipEmptyParts);
        m_overlay->setBalloon(QString());
        // Where its balloon would cover the window's commands, or lie under
        // a window, the character first steps to where it can be read.
        const std::optional<QPoint> aside = m_overlay->placeToSay(m_words.join(u' '));
        if (aside) {
            // Stored in the job so that finishAll can put the character there without running the
            // animation.
            m_current->target = *aside;
            startMove(*aside);
        } else {
            step();
        }
        break;
    }
    case Job::Kind::Move:
        startMove(m_current->target);
        break;
    }
}

void OverlayCharacter::startMove(const QPoint &to)
{
    const QPoint from = m_overlay->characterRect().topLeft();
    const double distance = std::hypot(double(to.x() - from.x()), double(to.y() - from.y()));
    // One animation object serves all moves, so its handlers are connected once; connecting them
    // for each move would end a request several times.
    if (!m_move) {
        m_move = new QVariantAnimation(this);
        connect(m_move, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            if (m_overlay)
                m_overlay->setCharacterPosition(value.toPoint());
        });
        // A speech goes on with its words once the character stands aside.
        connect(m_move, &QVariantAnimation::finished, this, [this] {
            if (m_current && m_current->kind == Job::Kind::Speak)
                step();
            else
                finishCurrent(CharacterRequest::Complete);
        });
    }
    m_move->setStartValue(from);
    m_move->setEndValue(to);
    // Distance over speed: 300 pixels across and 400 down make 500 pixels, so 500 * 1000 / 900
    // gives 555 ms. A move to where it already stands gets 1 ms.
    m_move->setDuration(std::max(1, int(distance * 1000 / movePixelsPerSecond)));
    m_move->start();
}

// Shows one frame or word and arms the timer for the next call. The end is found one call after
// the last frame or word, so that one gets its full time. Three words appear at 0, 140 and 280 ms,
// and the speech completes at 880 ms.
void OverlayCharacter::step()
{
    if (!m_current || !m_overlay)
        return;
    if (m_current->kind == Job::Kind::Play) {
        const QVector<CharacterBundle::Step> steps = m_bundle.animations.value(m_current->text);
        if (m_step >= steps.size()) {
            finishCurrent(CharacterRequest::Complete);
            return;
        }
        m_overlay->setFrame(m_bundle.frame(steps[m_step].frame));
        m_timer.start(steps[m_step].milliseconds);
        ++m_step;
        return;
    }
    // Speech: one more word, then a pause, then done.
    if (m_step < m_words.size()) {
        // Started with the first word and not with the request, so time spent stepping aside does
        // not count as reading time.
        if (m_step == 0)
            m_speaking.start();
        ++m_step;
        m_overlay->setBalloon(m_words.mid(0, m_step).join(u' '), m_words.join(u' '));
        m_timer.start(m_step == m_words.size() ? msAfterSpeech : msPerWord);
        return;
    }
    finishCurrent(CharacterRequest::Complete);
}

void OverlayCharacter::finishCurrent(CharacterRequest::Status status)
{
    if (!m_current)
        return;
    if (m_current->kind == Job::Kind::Speak && m_overlay) {
        m_overlay->setBalloon(m_words.join(u' '));
        // Read from its first word on; a speech stopped is not waited for.
        if (status == CharacterRequest::Complete && m_speaking.isValid()) {
            m_reading = true;
            // Ten words need 4000 ms; they took 9 * 140 + 600 = 1860 ms to say, so about 2140 ms
            // remain.
            m_readUntil = QDeadlineTimer(
                std::max<qint64>(0, readingTimeMs(m_current->text) - m_speaking.elapsed()), Qt::PreciseTimer);
        }
        m_speaking.invalidate();
    }
    const CharacterRequestPtr request = m_current->request;
    // Cleared before the signals, so a handler that makes a new request finds the character free
    // and can start it at once. The delayed next then sees a current request and does nothing.
    m_current.reset();
    request->setStatus(status);
    emit requestComplete();
    // The next request starts from the event loop, after the one that ended
    // has been answered.
    QTimer::singleShot(0, this, [this] { next(); });
}

// Takes each request straight to its final state without waiting for timers, and reports it as
// complete. The count bounds the loop in case handlers keep adding requests.
void OverlayCharacter::finishAll()
{
    for (int guard = 0; guard < 1000 && (m_current || !m_queue.empty()); ++guard) {
        endReading();
        if (!m_current)
            next();
        if (!m_current)
            break;
        // A move, or the step aside before a speech, ends where it goes.
        const bool moving = m_move && m_move->state() == QAbstractAnimation::Running;
        if (m_current->kind == Job::Kind::Move || moving) {
            if (m_move)
                m_move->stop();
            m_overlay->setCharacterPosition(m_current->target);
        }
        if (m_current->kind == Job::Kind::Play) {
            const QVector<CharacterBundle::Step> steps = m_bundle.animations.value(m_current->text);
            if (!steps.isEmpty())
                m_overlay->setFrame(m_bundle.frame(steps.constLast().frame));
        }
        // A pending tick would otherwise advance whichever request comes next.
        m_timer.stop();
        finishCurrent(CharacterRequest::Complete);
    }
    // The last speech has just set a new deadline; dropping it lets the idle state follow without
    // the reading wait.
    endReading();
}
