// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The playfield: shows the drawing surface and takes the game's keys.
#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "platform/desktop/input/KeyBindings.h"
#include "platform/desktop/input/VolumeKeys.h"

class QImage;
class QPainter;

namespace kelda::qt {

class ShmPresenter;
class Surface;
class WindowEvents;

class Playfield : public QWidget {
    Q_OBJECT
public:
    Playfield(Surface& surface, QWidget* parent);
    ~Playfield() override;
    // Shows the surface as it is now: at once where it goes to the window
    // as it is, else with the next paint.
    void Present();
    void SetEvents(WindowEvents* events) { events_ = events; }
    // Windowed: the game's size `scale` times over. Filling: any size the
    // window gives it (fullscreen); the picture at the largest whole scale.
    void SetScale(int scale);
    void SetFilling();
    // A line for the players over the playfield for a few seconds, drawn
    // on the frame shown, never into the game's surface.
    void ShowNote(const QString& text);
    const QString& Note() const { return note_; }
    // "PAUSED" and how to go on, over the middle of the frozen frame, drawn
    // like the note; gone with the next paint once it is taken off.
    void SetPauseSign(bool shown);
    bool PauseSignShown() const { return pauseSign_; }
    // A few lines that stay over the frame until taken off (an empty list),
    // drawn like the note: how a friend joins the game hosted here.
    void SetBanner(const QStringList& lines);
    const QStringList& Banner() const { return banner_; }
    // Which keys fly the planes; the game hears each game key's usual code.
    KeyBindings& Bindings() { return bindings_; }

signals:
    // A volume key went down (repeats included); the game never sees it.
    void VolumeKeyPressed(kelda::qt::VolumeKey key);

protected:
    // None when the frames go straight to the X server (see ShmPresenter).
    QPaintEngine* paintEngine() const override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Tab is a game key like any other, not a focus move.
    bool focusNextPrevChild(bool) override { return false; }

private:
    // The one copy of a frame: the surface, scaled by a whole number, into
    // `painter`'s device pixels of `area`, the rest of it black.
    void PaintFrame(QPainter& painter, QSize area) const;
    // The widget's size in device pixels.
    QSize DeviceArea() const;
    // The surface sits in shared memory and fills the widget exactly, and
    // nothing is drawn over it.
    bool PutsSurfaceAsItIs() const;
    void PaintNote(QPainter& painter, const QRect& target) const;
    void PaintPauseSign(QPainter& painter, const QRect& target) const;
    void PaintBanner(QPainter& painter, const QRect& target) const;

    Surface& surface_;
    std::unique_ptr<ShmPresenter> presenter_;
    bool presenterTried_ = false;
    WindowEvents* events_ = nullptr;
    QString note_;
    QTimer noteTimer_;
    bool pauseSign_ = false;
    QStringList banner_;
    KeyBindings bindings_;
};

}  // namespace kelda::qt
