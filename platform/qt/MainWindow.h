// The main window Form1: caption "KELDA ", the Game and Help menus, the
// playfield under them, a fixed size and no close button.
#pragma once

#include <QEvent>
#include <QMainWindow>
#include <cstdint>
#include <map>

#include "platform/Platform.h"

class QAction;
class QImage;

namespace kelda::qt {

class Playfield;
class WindowEvents;

// The sequencer's notification, posted from SDL's audio thread.
class NotifyEvent : public QEvent {
public:
    static const QEvent::Type kType;
    explicit NotifyEvent(std::uintptr_t wParam) : QEvent(kType), wParam(wParam) {}
    std::uintptr_t wParam;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(const QImage& surface);

    void SetEvents(WindowEvents* events);
    Playfield* PlayfieldWidget() const { return playfield_; }
    QAction* Action(MenuItem item) const { return actions_.at(item); }
    // Once set, a close is no longer the players' but the program's own and
    // goes through without the unload handler.
    void SetClosingAllowed() { closingAllowed_ = true; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    void AddItem(class QMenu* menu, MenuItem item, const char* caption, int shortcut = 0);

    Playfield* playfield_;
    std::map<MenuItem, QAction*> actions_;
    WindowEvents* events_ = nullptr;
    bool closingAllowed_ = false;
};

}  // namespace kelda::qt
