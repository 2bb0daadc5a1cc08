// Timer1 on Qt: a precise single-shot QTimer re-armed from a TickClock, so
// short intervals tick once a display frame and long ones at their own rate.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

#include "platform/qt/TickClock.h"

namespace kelda::qt {

class GameTimer : public QObject {
    Q_OBJECT
public:
    explicit GameTimer(QObject* parent = nullptr);

    // Called on every timer event while enabled. The receiver decides whether
    // a tick runs (none while one is already running).
    void SetHandler(std::function<void()> handler) { handler_ = std::move(handler); }

    // Both take effect at once and start a fresh period.
    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }
    void SetInterval(int milliseconds);
    int Interval() const { return interval_; }
    // Stops for good: no event after this one.
    void Shutdown();

private:
    void Restart();
    void Arm();
    void OnTimeout();

    QTimer timer_;
    QElapsedTimer clock_;
    TickClock ticks_;
    std::function<void()> handler_;
    bool enabled_ = true;  // Timer1 as designed: on, 1 ms; start-up switches it off
    int interval_ = 1;
    bool shutDown_ = false;
};

}  // namespace kelda::qt
