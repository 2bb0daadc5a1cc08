// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/window/PlayfieldWidget.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>

#include "platform/desktop/window/CrispScale.h"
#include "platform/desktop/window/FittingScale.h"
#include "platform/desktop/input/NativeKeys.h"
#include "platform/desktop/draw/ShmPresenter.h"
#include "platform/desktop/draw/Surface.h"
#include "platform/desktop/window/WindowEvents.h"

namespace kelda::qt {

namespace {
constexpr int kNoteMs = 5000;
}  // namespace

Playfield::Playfield(Surface& surface, QWidget* parent) : QWidget(parent), surface_(surface) {
    noteTimer_.setSingleShot(true);
    noteTimer_.callOnTimeout(this, [this] {
        note_.clear();
        update();
    });
    SetScale(1);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Playfield::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // On X11 the frames go to the window from shared memory, past Qt's
    // backing store and its wait on the server before every repaint. The
    // playfield gets its own X window only once the main window is up and
    // placed, so that nothing changes how the window manager frames it.
    if (presenterTried_ || QGuiApplication::platformName() != QLatin1String("xcb") ||
        !qEnvironmentVariableIsEmpty("KELDA_NO_SHM"))
        return;
    presenterTried_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            setAttribute(Qt::WA_NativeWindow);
            presenter_ = ShmPresenter::Create(this);
            if (presenter_) {
                setAttribute(Qt::WA_PaintOnScreen);
                presenter_->Share(surface_);
            }
            update();
        },
        Qt::QueuedConnection);
}

Playfield::~Playfield() = default;

QSize Playfield::DeviceArea() const { return (QSizeF(size()) * devicePixelRatioF()).toSize(); }

bool Playfield::PutsSurfaceAsItIs() const {
    return presenter_ && presenter_->SharesSurface() && DeviceArea() == surface_.Image().size() && note_.isEmpty() &&
           !pauseSign_ && banner_.isEmpty();
}

void Playfield::ShowNote(const QString& text) {
    note_ = text;
    noteTimer_.start(kNoteMs);
    update();
}

void Playfield::PaintNote(QPainter& painter, const QRect& target) const {
    QFont font = painter.font();
    font.setPixelSize(std::max(12, target.height() / 32));
    painter.setFont(font);
    const int height = painter.fontMetrics().height() * 3 / 2;
    const QRect band(target.left(), target.bottom() + 1 - height, target.width(), height);
    painter.fillRect(band, QColor(0, 0, 0, 200));
    painter.setPen(Qt::white);
    painter.drawText(band, Qt::AlignCenter, note_);
}

void Playfield::SetPauseSign(bool shown) {
    if (shown == pauseSign_) return;
    pauseSign_ = shown;
    update();
}

void Playfield::PaintPauseSign(QPainter& painter, const QRect& target) const {
    QFont big = painter.font();
    big.setBold(true);
    big.setPixelSize(std::max(16, target.height() / 8));
    QFont small = painter.font();
    small.setPixelSize(std::max(12, target.height() / 24));
    const QString title = QStringLiteral("PAUSED");
    const QString hint = QStringLiteral("F2 to resume");
    const QFontMetrics bigMetrics(big), smallMetrics(small);
    const int margin = smallMetrics.height();
    const int width = std::max(bigMetrics.horizontalAdvance(title), smallMetrics.horizontalAdvance(hint)) + 2 * margin;
    const int height = bigMetrics.height() + smallMetrics.height() + margin;
    QRect panel(0, 0, std::min(width, target.width()), std::min(height, target.height()));
    panel.moveCenter(target.center());
    painter.fillRect(panel, QColor(0, 0, 0, 200));
    painter.setPen(Qt::white);
    const int top = panel.top() + margin / 2;
    painter.setFont(big);
    painter.drawText(QRect(panel.left(), top, panel.width(), bigMetrics.height()), Qt::AlignCenter, title);
    painter.setFont(small);
    painter.drawText(QRect(panel.left(), top + bigMetrics.height(), panel.width(), smallMetrics.height()),
                     Qt::AlignCenter, hint);
}

void Playfield::SetBanner(const QStringList& lines) {
    if (lines == banner_) return;
    banner_ = lines;
    update();
}

void Playfield::PaintBanner(QPainter& painter, const QRect& target) const {
    QFont font = painter.font();
    font.setPixelSize(std::max(12, target.height() / 24));
    int widest = 0;
    for (const QString& line : banner_) widest = std::max(widest, QFontMetrics(font).horizontalAdvance(line));
    const int margin = QFontMetrics(font).height() / 2;
    // A long address shrinks the text rather than losing its ends.
    if (widest > 0 && widest + 2 * margin > target.width()) {
        font.setPixelSize(std::max(8, font.pixelSize() * (target.width() - 2 * margin) / widest));
        widest = 0;
        for (const QString& line : banner_) widest = std::max(widest, QFontMetrics(font).horizontalAdvance(line));
    }
    painter.setFont(font);
    const int lineHeight = painter.fontMetrics().height();
    QRect panel(0, 0, std::min(widest + 2 * margin, target.width()),
                lineHeight * static_cast<int>(banner_.size()) + 2 * margin);
    // In the middle of the picture: below the title, clear of the note.
    panel.moveCenter(target.center());
    painter.fillRect(panel, QColor(0, 0, 0, 200));
    painter.setPen(Qt::white);
    int top = panel.top() + margin;
    for (const QString& line : banner_) {
        painter.drawText(QRect(panel.left(), top, panel.width(), lineHeight), Qt::AlignCenter, line);
        top += lineHeight;
    }
}

void Playfield::Present() {
    if (!PutsSurfaceAsItIs() || !isVisible() || !presenter_->PutSurface()) update();
}

void Playfield::SetScale(int scale) {
    // At a fractional ratio each pixel still takes a whole block, and the
    // playfield is sized to those blocks, so no black frame is left.
    setFixedSize(PlayfieldUnits(QSize(Surface::kWidth, Surface::kHeight), devicePixelRatioF(), scale));
}

void Playfield::SetFilling() {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QPaintEngine* Playfield::paintEngine() const { return presenter_ ? nullptr : QWidget::paintEngine(); }

void Playfield::PaintFrame(QPainter& painter, QSize area) const {
    const QImage& surface = surface_.Image();
    const CrispPlacement place = PlaceCrisp(area, surface.size());
    if (place.target != QRect(QPoint(), area)) {
        QRegion border = QRegion(QRect(QPoint(), area)).subtracted(place.target);
        for (const QRect& r : border) painter.fillRect(r, Qt::black);
    }
    painter.drawImage(place.target, surface);  // nearest neighbour: no smoothing is asked for
    if (!banner_.isEmpty()) PaintBanner(painter, place.target);
    if (pauseSign_) PaintPauseSign(painter, place.target);
    if (!note_.isEmpty()) PaintNote(painter, place.target);
}

void Playfield::paintEvent(QPaintEvent*) {
    if (PutsSurfaceAsItIs() && presenter_->PutSurface()) return;
    if (presenter_) {
        const QSize area = DeviceArea();
        if (QImage* frame = presenter_->BeginFrame(area)) {
            {
                QPainter painter(frame);
                PaintFrame(painter, area);
            }
            presenter_->EndFrame();
        }
        return;
    }
    // In device pixels, so that a screen of 1.25 or 1.5 pixels a unit still
    // gets whole, square blocks.
    QPainter painter(this);
    // The device painted on: the window's backing store, or whatever the
    // widget is rendered into.
    const qreal ratio = painter.paintEngine()->paintDevice()->devicePixelRatioF();
    const QSize area = (QSizeF(size()) * ratio).toSize();
    painter.scale(1 / ratio, 1 / ratio);
    PaintFrame(painter, area);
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
    // The volume keys are the desktop's; their release means nothing to the game either.
    if (VolumeKey volume = VolumeKeyAt(event->key(), event->nativeScanCode()); volume != VolumeKey::None) {
        emit VolumeKeyPressed(volume);
        return;
    }
    if (!events_) return;
    // A key that no longer flies anything sends the game nothing at all.
    if (bindings_.Silenced(event->key(), event->nativeScanCode())) return;
    // Repeated key-downs of a held key are delivered like the first one.
    if (int code = bindings_.GameCode(event->key(), event->nativeScanCode()))
        events_->KeyDown(code, ShiftState(event->modifiers()));
    if (int ascii = KeyPressCode(event->key(), event->text())) events_->KeyPress(ascii);
}

void Playfield::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    // X11 sends a release before each repeated key-down; the key is still held.
    if (event->isAutoRepeat() || !events_ || bindings_.Silenced(event->key(), event->nativeScanCode())) return;
    if (int code = bindings_.GameCode(event->key(), event->nativeScanCode()))
        events_->KeyUp(code, ShiftState(event->modifiers()));
}

void Playfield::focusOutEvent(QFocusEvent* event) {
    // Another window, a box or a popup menu takes the keys, and with them the
    // releases of the keys held now.
    QWidget::focusOutEvent(event);
    if (events_) events_->KeysLost();
}

}  // namespace kelda::qt
