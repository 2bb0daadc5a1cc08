// The playfield: shows the drawing surface and takes the game's keys.
#pragma once

#include <QWidget>

class QImage;

namespace kelda::qt {

class WindowEvents;

class Playfield : public QWidget {
    Q_OBJECT
public:
    Playfield(const QImage& surface, QWidget* parent);
    void SetEvents(WindowEvents* events) { events_ = events; }
    // Windowed: the game's size `scale` times over. Filling: any size the
    // window gives it (fullscreen); the picture at the largest whole scale.
    void SetScale(int scale);
    void SetFilling();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Tab is a game key like any other, not a focus move.
    bool focusNextPrevChild(bool) override { return false; }

private:
    const QImage& surface_;
    WindowEvents* events_ = nullptr;
};

}  // namespace kelda::qt
