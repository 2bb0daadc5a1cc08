// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/draw/ShmPresenter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdint>
#include <cstdlib>

#include "platform/desktop/draw/Surface.h"

// After Qt's headers: X11's macros (Bool, Status) would break them.
#include <X11/Xlib.h>

namespace kelda::qt {

namespace {
// The server of `connection` has shared memory, and `window` holds 24-bit
// colour in 32-bit pixels, which is what a Format_RGB32 picture holds.
bool CanPutShared(xcb_connection_t* connection, std::uint32_t window) {
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!shm || !shm->present) return false;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    const bool depth24 = geometry && geometry->depth == 24;
    std::free(geometry);
    return depth24;
}

std::uint32_t CreateGc(xcb_connection_t* connection, std::uint32_t window) {
    const std::uint32_t gc = xcb_generate_id(connection);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(connection, gc, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    return gc;
}
}  // namespace

std::unique_ptr<ShmPresenter> ShmPresenter::Create(QWidget* widget) {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return nullptr;
    xcb_connection_t* connection = x11->connection();
    const auto window = static_cast<std::uint32_t>(widget->winId());
    if (!CanPutShared(connection, window)) return nullptr;
    const std::uint8_t firstEvent = xcb_get_extension_data(connection, &xcb_shm_id)->first_event;
    std::unique_ptr<ShmPresenter> presenter(
        new ShmPresenter(connection, window, static_cast<std::uint8_t>(firstEvent + XCB_SHM_COMPLETION)));
    // The very server Qt opened, by the name it was opened with.
    if (x11->display()) presenter->OpenSurfaceConnection(XDisplayString(x11->display()));
    // A first picture proves the server can attach shared memory.
    if (!presenter->BeginFrame(widget->size() * widget->devicePixelRatio())) return nullptr;
    QCoreApplication::instance()->installNativeEventFilter(presenter.get());
    return presenter;
}

ShmPresenter::ShmPresenter(xcb_connection_t* connection, std::uint32_t window, std::uint8_t completionEvent)
    : connection_(connection), window_(window), completionEvent_(completionEvent), surfaceConnection_(connection) {
    gc_ = CreateGc(connection_, window_);
    surfaceGc_ = gc_;
}

void ShmPresenter::OpenSurfaceConnection(const char* displayName) {
    xcb_connection_t* own = xcb_connect(displayName, nullptr);
    if (xcb_connection_has_error(own) || !CanPutShared(own, window_)) {
        xcb_disconnect(own);
        return;
    }
    surfaceConnection_ = own;
    ownsSurfaceConnection_ = true;
    surfaceGc_ = CreateGc(own, window_);
}

ShmPresenter::~ShmPresenter() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    WaitForServer();
    if (surface_) StopSharing();
    for (Buffer& buffer : buffers_) Release(buffer);
    xcb_free_gc(connection_, gc_);
    xcb_flush(connection_);
    if (ownsSurfaceConnection_) xcb_disconnect(surfaceConnection_);  // frees what it holds on the server
}

bool ShmPresenter::Allocate(Buffer& buffer, QSize size, xcb_connection_t* connection) {
    Release(buffer);
    const std::size_t bytes = static_cast<std::size_t>(size.width()) * static_cast<std::size_t>(size.height()) * 4;
    buffer.shmId = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (buffer.shmId < 0) return false;
    buffer.address = shmat(buffer.shmId, nullptr, 0);
    // shmat fails with the address (void*)-1.
    if (reinterpret_cast<std::intptr_t>(buffer.address) == -1) {
        buffer.address = nullptr;
        shmctl(buffer.shmId, IPC_RMID, nullptr);
        buffer.shmId = -1;
        return false;
    }
    buffer.connection = connection;
    buffer.segment = xcb_generate_id(connection);
    xcb_generic_error_t* error =
        xcb_request_check(connection, xcb_shm_attach_checked(connection, buffer.segment,
                                                              static_cast<std::uint32_t>(buffer.shmId), 0));
    // Gone once both sides have let go of it, however the program ends.
    shmctl(buffer.shmId, IPC_RMID, nullptr);
    if (error) {
        std::free(error);
        shmdt(buffer.address);
        buffer = Buffer{};
        return false;
    }
    // Our mapping goes with the last copy of the picture, wherever that is.
    buffer.image = QImage(static_cast<uchar*>(buffer.address), size.width(), size.height(), qsizetype{size.width()} * 4,
                          QImage::Format_RGB32, [](void* address) { shmdt(address); }, buffer.address);
    return true;
}

void ShmPresenter::Release(Buffer& buffer) {
    if (!buffer.address) return;
    buffer.image = QImage();
    xcb_shm_detach(buffer.connection, buffer.segment);
    buffer = Buffer{};
}

void ShmPresenter::WaitForServer() {
    WaitUntilSurfaceRead();
    // Every request before this reply has been carried out, reads of the pictures included.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    for (Buffer& buffer : buffers_) buffer.pending = false;
}

void ShmPresenter::WaitUntilSurfaceRead() {
    if (!surfaceReadPending_) return;
    surfaceReadPending_ = false;
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    // Mostly there already, a frame's time after the put.
    if (!xcb_poll_for_reply(surfaceConnection_, surfaceReadRequest_, &reply, &error))
        reply = xcb_wait_for_reply(surfaceConnection_, surfaceReadRequest_, &error);
    std::free(reply);
    std::free(error);
    // Nobody else reads the connection of our own: what the server had to
    // say of earlier requests (a put to a window already gone) is dropped.
    if (ownsSurfaceConnection_)
        while (xcb_generic_event_t* said = xcb_poll_for_queued_event(surfaceConnection_)) std::free(said);
}

bool ShmPresenter::Share(Surface& surface) {
    if (surface_) return false;
    surface_ = &surface;
    if (MoveSurfaceIn()) return true;
    StopSharing();
    return false;
}

void ShmPresenter::StopSharing() {
    surface_->MoveOut();
    surface_ = nullptr;
    Release(shared_);
}

bool ShmPresenter::MoveSurfaceIn() {
    // Each backing the surface takes comes from here; the one before it is
    // then done with, as the surface waits for the server before it changes.
    surface_->MoveInto(
        [this](QSize size) {
            if (!Allocate(shared_, size, surfaceConnection_)) return QImage();
            // The surface holds the only copy of the picture, so that drawing
            // on it never copies it out of shared memory.
            return std::move(shared_.image);
        },
        [this] { WaitUntilSurfaceRead(); });
    return surface_->Backing().constBits() == shared_.address;
}

bool ShmPresenter::PutSurface() {
    if (!surface_) return false;
    WaitUntilSurfaceRead();
    // Out of shared memory when none could be had for a new backing.
    if (surface_->Backing().constBits() != shared_.address && !MoveSurfaceIn()) {
        StopSharing();
        return false;
    }
    const QImage& backing = surface_->Backing();
    xcb_shm_put_image(surfaceConnection_, window_, surfaceGc_, static_cast<std::uint16_t>(backing.width()),
                      static_cast<std::uint16_t>(backing.height()), 0,
                      static_cast<std::uint16_t>(surface_->BackingTop()), Surface::kWidth, Surface::kHeight, 0, 0,
                      24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, shared_.segment, 0);
    surfaceReadRequest_ = xcb_get_input_focus(surfaceConnection_).sequence;
    surfaceReadPending_ = true;
    xcb_flush(surfaceConnection_);
    return true;
}

QImage* ShmPresenter::BeginFrame(QSize size) {
    if (size.isEmpty()) return nullptr;
    current_ = 1 - current_;
    Buffer& buffer = buffers_[current_];
    if (buffer.pending) WaitForServer();  // both pictures in the server's hands: the rare wait
    if (buffer.image.size() != size) {
        if (buffers_[1 - current_].pending) WaitForServer();
        if (!Allocate(buffer, size, connection_)) return nullptr;
    }
    return &buffer.image;
}

void ShmPresenter::EndFrame() {
    Buffer& buffer = buffers_[current_];
    const auto width = static_cast<std::uint16_t>(buffer.image.width());
    const auto height = static_cast<std::uint16_t>(buffer.image.height());
    xcb_void_cookie_t put = xcb_shm_put_image(connection_, window_, gc_, width, height, 0, 0, width, height, 0,
                                              0, 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 1, buffer.segment, 0);
    buffer.pending = true;
    buffer.sequence = static_cast<std::uint16_t>(put.sequence);
    xcb_flush(connection_);
}

bool ShmPresenter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != completionEvent_) return false;
    auto* done = reinterpret_cast<xcb_shm_completion_event_t*>(event);
    for (Buffer& buffer : buffers_)
        if (buffer.address && buffer.segment == done->shmseg) {
            // A late completion of an earlier put leaves a later one pending.
            if (done->sequence == buffer.sequence) buffer.pending = false;
            return true;
        }
    return false;
}

}  // namespace kelda::qt
