// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The playfield on a real X server, an Xvfb of the run's own: its frames go
// through shared memory and the window shows the surface's very pixels, at
// any whole scale, frame after frame, and at the surface's own size without
// a copy or a paint. Without Xvfb they fail: it is one of the build's
// dependencies.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/desktop/window/PlayfieldWidget.h"
#include "platform/desktop/draw/Surface.h"

namespace kelda::qt {
namespace {

bool g_haveServer = false;

QImage Pattern(int seed, int height = Surface::kHeight) {
    QImage image(Surface::kWidth, height, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 3 + seed) & 255, (y * 5 + seed * 7) & 255, (x ^ y) & 255));
    return image;
}

// What the X server holds in the playfield's window.
QImage Shown(Playfield& playfield) {
    return QGuiApplication::primaryScreen()->grabWindow(playfield.winId()).toImage().convertToFormat(
        QImage::Format_RGB32);
}

void Draw(Surface& surface, const QImage& picture) {
    surface.Blit(0, 0, Surface::kWidth, Surface::kHeight, picture, 0, 0, RasterOp::SRCCOPY);
}

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST(X11Playfield, FramesGoThroughSharedMemoryWithTheSurfacesPixels) {
    ASSERT_TRUE(g_haveServer) << "Xvfb did not start";
    Surface surface;
    {
        Playfield playfield(surface, nullptr);
        playfield.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return playfield.testAttribute(Qt::WA_PaintOnScreen); }, 5000))
            << "the shared-memory frames are not in use";

        // At its own size the surface goes to the window as it is, frame
        // after frame, with no paint; drawing straight after a frame went
        // out waits for the server and still shows whole frames.
        PaintCounter counter;
        playfield.installEventFilter(&counter);
        for (int seed = 2; seed < 6; ++seed) {
            Draw(surface, Pattern(seed));
            playfield.Present();
            Draw(surface, Pattern(seed + 10));
            playfield.Present();
            EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(playfield) == surface.Image(); }, 3000))
                << "frame " << seed;
        }

        // A copy of the picture held elsewhere takes nothing off the screen.
        const QImage held = surface.Image();
        Draw(surface, Pattern(7));
        playfield.Present();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(playfield) == surface.Image(); }, 3000));
        EXPECT_EQ(held, Pattern(15));

        // Over a taller picture the window shows the surface's rows of it,
        // wherever they lie in it, with what is drawn over them.
        const QImage tall = Pattern(4, 930);
        for (int top : {450, 449, 200, 0}) {
            surface.Blit(0, 0, Surface::kWidth, Surface::kHeight, tall, 0, top, RasterOp::SRCCOPY);
            surface.Blit(top / 2, 100, 40, 30, Pattern(8), 0, 0, RasterOp::SRCPAINT);
            playfield.Present();
            EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(playfield) == surface.Image(); }, 3000))
                << "rows from " << top;
        }
        EXPECT_EQ(counter.paints, 0);

        // Twice the size: every pixel a 2 x 2 block.
        playfield.SetScale(2);
        Draw(surface, Pattern(9));
        playfield.Present();
        const QImage doubled = surface.Image().scaled(surface.Image().size() * 2);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(playfield) == doubled; }, 3000));
    }
    // The surface outlives the window, with its pixels, in memory of its own.
    EXPECT_EQ(surface.Image(), Pattern(9));
    Draw(surface, Pattern(3));
    EXPECT_EQ(surface.Image(), Pattern(3));
}

int WhiteInTheMiddle(const QImage& image) {
    int white = 0;
    for (int y = image.height() / 3; y < image.height() * 2 / 3; ++y)
        for (int x = image.width() / 3; x < image.width() * 2 / 3; ++x) white += image.pixel(x, y) == qRgb(255, 255, 255);
    return white;
}

TEST(X11Playfield, ThePauseSignGoesOverTheSharedFrameAndLeavesWithIt) {
    ASSERT_TRUE(g_haveServer) << "Xvfb did not start";
    Surface surface;
    Playfield playfield(surface, nullptr);
    playfield.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return playfield.testAttribute(Qt::WA_PaintOnScreen); }, 5000))
        << "the shared-memory frames are not in use";
    Draw(surface, Pattern(5));
    playfield.Present();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown(playfield) == surface.Image(); }, 3000));

    playfield.SetPauseSign(true);
    const int before = WhiteInTheMiddle(surface.Image());
    EXPECT_TRUE(QTest::qWaitFor([&] { return WhiteInTheMiddle(Shown(playfield)) > before + 100; }, 3000));
    EXPECT_EQ(surface.Image(), Pattern(5));  // over the frame, not in it
    // A frame presented while paused keeps the sign on it.
    Draw(surface, Pattern(6));
    playfield.Present();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QImage shown = Shown(playfield);
            return shown.copy(0, 0, 100, 50) == surface.Image().copy(0, 0, 100, 50) &&
                   WhiteInTheMiddle(shown) > WhiteInTheMiddle(surface.Image()) + 100;
        },
        3000));

    playfield.SetPauseSign(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(playfield) == surface.Image(); }, 3000));
}

}  // namespace
}  // namespace kelda::qt

namespace {

// Starts an Xvfb of the run's own and waits until it takes clients: it
// then writes its display number and a line feed to fd 3, in more than one
// write, and dies if the pipe is shut before it has written them all, so
// the line is read to its end. -1 when the server did not come up.
pid_t StartServer(std::string& display) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t server = fork();
    if (server == 0) {
        if (fds[1] != 3) {
            dup2(fds[1], 3);
            close(fds[1]);
        }
        if (fds[0] != 3) close(fds[0]);
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string line;
    char c = 0;
    while (server > 0 && line.size() < 16) {
        const ssize_t got = read(fds[0], &c, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || c == '\n') break;
        line += c;
    }
    close(fds[0]);
    if (server > 0 && (c != '\n' || line.empty())) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        return -1;
    }
    display = ":" + line;
    return server;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    pid_t server = -1;
    if (!::testing::GTEST_FLAG(list_tests)) {
        std::string display;
        server = StartServer(display);
        if (server > 0) {
            setenv("DISPLAY", display.c_str(), 1);
            kelda::qt::g_haveServer = true;
        }
    }
    qputenv("QT_QPA_PLATFORM", kelda::qt::g_haveServer ? "xcb" : "offscreen");
    int status = 0;
    {
        QApplication app(argc, argv);
        status = RUN_ALL_TESTS();
    }
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
    return status;
}
