// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/dialogs/BoxKeyFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace kelda::qt {

BoxKeyFilter::BoxKeyFilter() { QCoreApplication::instance()->installEventFilter(this); }

BoxKeyFilter::~BoxKeyFilter() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

BoxKeyFilter::Box::Box(BoxKeyFilter& filter) : filter_(filter) {
    if (filter_.openBoxes_++ == 0) filter_.heldBack_ = filter_.down_;
}

BoxKeyFilter::Box::~Box() {
    if (--filter_.openBoxes_ == 0) filter_.heldBack_.clear();
}

int BoxKeyFilter::KeyOf(const QKeyEvent& event) {
    // Shift can change the Qt key between a press and its release; the scan
    // code stays. Both kinds of number are kept apart by the top bit.
    if (quint32 scanCode = event.nativeScanCode()) return int(scanCode | 0x40000000u);
    return event.key();
}

bool BoxKeyFilter::eventFilter(QObject*, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ApplicationDeactivate) {
        down_.clear();  // the releases go to another program
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;

    // One event can pass here more than once (the window, then the widget
    // with the focus): each step below gives the same result again.
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = KeyOf(*key);
    bool holdBack = heldBack_.contains(code);
    if (type == QEvent::KeyRelease) {
        if (!key->isAutoRepeat()) {
            down_.remove(code);
            heldBack_.remove(code);
        }
    } else {
        // A fresh press of a key held back: it was let go where this program
        // could not see it, in another window.
        if (!key->isAutoRepeat() && heldBack_.remove(code)) holdBack = false;
        if (type == QEvent::KeyPress) down_.insert(code);
    }
    if (!holdBack) return false;
    // Accepted, so that it goes no further up; a shortcut override accepted
    // here also keeps the key from triggering a button's shortcut.
    key->accept();
    return true;
}

}  // namespace kelda::qt
