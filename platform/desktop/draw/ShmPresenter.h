// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Shows frames in a native X11 window from pictures in shared memory
// (MIT-SHM) without waiting on the X server: each frame is put with a
// completion event, and the next frame goes into the other of two pictures,
// so drawing never has to ask the server whether it has finished reading.
// (Qt's backing store asks, with a round trip, before every repaint.) Only
// when both pictures are still being read does a frame wait.
// At the surface's own size there is no copy at all: the surface's backing
// lives in shared memory and the surface's rows of it are put as they are;
// a request with a reply sent after each put tells when the server is done
// with it, and the surface waits for that, almost never in practice, before
// it is next drawn on. These go over a connection of the presenter's own,
// where the reply waits in the socket until the next frame looks for it;
// on Qt's, a thread of Qt's would wake for every frame's reply.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QImage>
#include <QSize>
#include <cstdint>
#include <memory>

class QWidget;
struct xcb_connection_t;

namespace kelda::qt {

class Surface;

class ShmPresenter : public QAbstractNativeEventFilter {
public:
    // For the native window of `widget`; nullptr where the display is not
    // X11 or has no shared memory for it, and Qt keeps painting the widget.
    static std::unique_ptr<ShmPresenter> Create(QWidget* widget);
    ~ShmPresenter() override;
    ShmPresenter(const ShmPresenter&) = delete;
    ShmPresenter& operator=(const ShmPresenter&) = delete;

    // The picture to draw the next frame into, `size` device pixels; null
    // when no shared picture of that size can be had.
    QImage* BeginFrame(QSize size);
    // Sends the picture to the window's top-left corner; returns at once.
    void EndFrame();

    // Gives the surface its backings from shared memory, for PutSurface;
    // false (and the surface in memory of its own) when none can be had.
    // The surface moves back into memory of its own when the presenter goes.
    bool Share(Surface& surface);
    // Sends the shared surface to the window's top-left corner as it is now;
    // returns at once. False when the surface is not shared (any more).
    bool PutSurface();
    bool SharesSurface() const { return surface_ != nullptr; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Buffer {
        xcb_connection_t* connection = nullptr;  // the one the segment is attached on
        int shmId = -1;
        void* address = nullptr;
        std::uint32_t segment = 0;
        QImage image;
        bool pending = false;      // put, its completion not seen yet
        std::uint16_t sequence = 0;  // of the last put, as completion events carry it
    };
    ShmPresenter(xcb_connection_t* connection, std::uint32_t window, std::uint8_t completionEvent);
    bool Allocate(Buffer& buffer, QSize size, xcb_connection_t* connection);
    void Release(Buffer& buffer);
    void WaitForServer();
    // Until the server has read the shared surface's last put.
    void WaitUntilSurfaceRead();
    bool MoveSurfaceIn();
    // The surface back into memory of its own, for good.
    void StopSharing();
    // The shared surface's connection of its own, to the server Qt uses;
    // Qt's where none can be had.
    void OpenSurfaceConnection(const char* displayName);

    xcb_connection_t* connection_;
    std::uint32_t window_;
    std::uint32_t gc_ = 0;
    std::uint8_t completionEvent_;
    Buffer buffers_[2];
    int current_ = 0;
    xcb_connection_t* surfaceConnection_;
    bool ownsSurfaceConnection_ = false;
    std::uint32_t surfaceGc_ = 0;
    Buffer shared_;
    Surface* surface_ = nullptr;
    unsigned int surfaceReadRequest_ = 0;  // awaited reply's sequence number
    bool surfaceReadPending_ = false;
};

}  // namespace kelda::qt
