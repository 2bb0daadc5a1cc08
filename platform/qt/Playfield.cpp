#include "platform/qt/Playfield.h"

#include <QKeyEvent>
#include <QPainter>

#include "platform/qt/KeyCodes.h"
#include "platform/qt/Surface.h"
#include "platform/qt/WindowEvents.h"

namespace kelda::qt {

Playfield::Playfield(const QImage& surface, QWidget* parent) : QWidget(parent), surface_(surface) {
    setFixedSize(Surface::kWidth, Surface::kHeight);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Playfield::paintEvent(QPaintEvent*) {
    // Scaled by Qt where the screen has more than one pixel per unit.
    QPainter painter(this);
    painter.drawImage(rect(), surface_);
}

bool Playfield::event(QEvent* event) {
    // The menu shortcuts F5 and F2 click their items; the key-down handler
    // sees them as well (and ignores them), as it sees every key.
    if (event->type() == QEvent::ShortcutOverride && events_) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F5 || key->key() == Qt::Key_F2)
            events_->KeyDown(VirtualKeyCode(key->key()), ShiftState(key->modifiers()));
    }
    return QWidget::event(event);
}

void Playfield::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (!events_) return;
    // Repeated key-downs of a held key are delivered like the first one.
    if (int code = VirtualKeyCode(event->key(), event->nativeScanCode()))
        events_->KeyDown(code, ShiftState(event->modifiers()));
    if (int ascii = KeyPressCode(event->key(), event->text())) events_->KeyPress(ascii);
}

void Playfield::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    // X11 sends a release before each repeated key-down; the key is still held.
    if (event->isAutoRepeat() || !events_) return;
    if (int code = VirtualKeyCode(event->key(), event->nativeScanCode()))
        events_->KeyUp(code, ShiftState(event->modifiers()));
}

void Playfield::focusOutEvent(QFocusEvent* event) {
    // Another window, a box or a popup menu takes the keys, and with them the
    // releases of the keys held now.
    QWidget::focusOutEvent(event);
    if (events_) events_->KeysLost();
}

}  // namespace kelda::qt
