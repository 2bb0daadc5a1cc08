#include "platform/qt/GameTimer.h"

namespace kelda::qt {

GameTimer::GameTimer(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &GameTimer::OnTimeout);
    clock_.start();
    // Nothing is armed until the game sets the timer: start-up turns it off first.
}

void GameTimer::SetEnabled(bool on) {
    enabled_ = on;
    Restart();
}

void GameTimer::SetInterval(int milliseconds) {
    interval_ = milliseconds;
    Restart();
}

void GameTimer::Shutdown() {
    shutDown_ = true;
    timer_.stop();
}

void GameTimer::Restart() {
    if (!enabled_ || shutDown_) {
        timer_.stop();
        return;
    }
    ticks_.Start(clock_.nsecsElapsed(), interval_);
    Arm();
}

void GameTimer::Arm() { timer_.start(ticks_.DelayMs(clock_.nsecsElapsed())); }

void GameTimer::OnTimeout() {
    if (!enabled_ || shutDown_) return;
    qint64 now = clock_.nsecsElapsed();
    if (!ticks_.Due(now)) {
        Arm();
        return;
    }
    // The next event is armed before the tick runs: if it falls while the
    // tick is still busy (a message box of its own), the handler drops it.
    ticks_.Ticked(now);
    Arm();
    if (handler_) handler_();
}

}  // namespace kelda::qt
