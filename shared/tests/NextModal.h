#pragma once

// Acting on a modal window a test is about to open: the action runs once the
// window is up and its event loop turns, so the test can fill it in and
// close it while the call that opened it waits.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs action on the next modal window other than skip (a window already
// open that the action must not take for the new one).
inline void onNextModal(std::function<void(QWidget *)> action, QWidget *skip = nullptr)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action, skip]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == skip)
            return;
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start();
}

// Runs action on the next modal window that comes over owner (a question the
// owner asks) while owner is up; once owner is gone nothing runs, so an
// answer armed for a question that never came cannot take another window.
inline void onNextModalOver(QWidget *owner, std::function<void(QWidget *)> action)
{
    auto *timer = new QTimer(owner);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action, owner]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == owner)
            return;
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start();
}
