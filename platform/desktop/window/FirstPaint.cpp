// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/window/FirstPaint.h"

#include <QEvent>
#include <QObject>

namespace kelda::qt {

namespace {
// A child of the widget it watches, so it is destroyed with it and the callback then never runs.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QObject* widget, std::function<void()> then) : QObject(widget), then_(std::move(then)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !then_) return false;
        watched->removeEventFilter(this);
        std::function<void()> then = std::move(then_);
        // A moved-from function may still hold something; cleared, it makes the test above turn
        // away any later paint until deleteLater() takes effect.
        then_ = nullptr;
        deleteLater();
        then();
        // Not consumed: the widget still gets this paint.
        return false;
    }

private:
    std::function<void()> then_;
};
}  // namespace

void OnFirstPaint(QObject* widget, std::function<void()> then) { new FirstPaintWatch(widget, std::move(then)); }

}  // namespace kelda::qt
