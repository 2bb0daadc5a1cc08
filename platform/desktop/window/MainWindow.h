// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window Form1: caption "KELDA ", the Game and Help menus with the
// desktop's Options between them, the
// playfield under them, a fixed size and no close button.
#pragma once

#include <QEvent>
#include <QMainWindow>
#include <cstdint>
#include <map>
#include <optional>

#include "platform/Platform.h"

class QAction;

namespace kelda::qt {

class OptionsMenu;
class Playfield;
class Surface;
class WindowEvents;

// The sequencer's notification, posted from SDL's audio thread.
class NotifyEvent : public QEvent {
public:
    static const QEvent::Type kType;
    explicit NotifyEvent(std::uintptr_t value) : QEvent(kType), wParam(value) {}
    std::uintptr_t wParam;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Surface& surface);

    void SetEvents(WindowEvents* events);
    // The window's keys go elsewhere (a modal box is about to take them):
    // the game hears that every held key is let go.
    void LoseKeys();
    Playfield* PlayfieldWidget() const { return playfield_; }
    QAction* Action(MenuItem item) const { return actions_.at(item); }
    // The desktop's own menu, between Game and Help; none of it reaches the game.
    OptionsMenu& Options() const { return *options_; }
    // Opens the Controls dialog, where the players choose their keys.
    QAction* ControlsAction() const;

    // The playfield `scale` times its size in the window (1 to 8).
    void SetScale(int scale);
    int Scale() const { return scale_; }
    // The largest whole scale at which the window, menu bar and frame
    // included, fits the free area of the screen it is on.
    int LargestScaleThatFits() const;
    // Fullscreen: the playfield at the largest whole scale the screen holds,
    // centred on black, under the menu bar. Leaving it gives the windowed
    // scale back. Shows the window either way.
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!isFullScreen()); }
    // Once set, a close is no longer the players' but the program's own and
    // goes through without the unload handler.
    void SetClosingAllowed() { closingAllowed_ = true; }
    // Moves the window's frame to `topLeft`, worked out from the window's
    // size as it is now. The frame is known only once the window is shown,
    // on X11 only once the window manager has framed it; the first frame
    // that grows the window moves it back by half of what it grew, so a
    // window centred by its unframed size ends up centred with its frame.
    // Wherever it is asked to go, the frame stays on `screenArea` (see
    // KeptOnScreen).
    void PlaceFrame(const QPoint& topLeft, const QRect& screenArea);

    // The default locale's decimal point, read once and again whenever Qt
    // reports a change of locale; '.' where it lies outside ASCII.
    char DecimalSeparator() const { return decimalSeparator_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    void AddItem(class QMenu* menu, MenuItem item, const char* caption, int shortcut = 0);

    Playfield* playfield_;
    std::map<MenuItem, QAction*> actions_;
    OptionsMenu* options_;
    int scale_ = 1;
    std::optional<QPoint> normalTopLeft_;  // where the window was before fullscreen, frame not counted
    WindowEvents* events_ = nullptr;
    bool closingAllowed_ = false;
    bool framePending_ = false;  // placed, frame not seen yet
    QPoint placedAt_;
    QSize placedSize_;
    QRect screenArea_;
    char decimalSeparator_;
};

}  // namespace kelda::qt
