// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The playfield on a real X server, an Xvfb of the run's own: its frames go
// through shared memory and the window shows the surface's very pixels, at
// any whole scale, frame after frame. Without Xvfb the tests are skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/qt/Playfield.h"
#include "platform/qt/Surface.h"

namespace kelda::qt {
namespace {

bool g_haveServer = false;

QImage Pattern(int seed) {
    QImage image(Surface::kWidth, Surface::kHeight, QImage::Format_RGB32);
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

TEST(X11Playfield, FramesGoThroughSharedMemoryWithTheSurfacesPixels) {
    if (!g_haveServer) GTEST_SKIP() << "no Xvfb";
    QImage surface = Pattern(1);
    Playfield playfield(surface, nullptr);
    playfield.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return playfield.testAttribute(Qt::WA_PaintOnScreen); }, 5000))
        << "the shared-memory frames are not in use";

    // Several frames in a row, so both shared pictures have been shown.
    for (int seed = 2; seed < 6; ++seed) {
        surface = Pattern(seed);
        playfield.update();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(playfield) == surface; }, 3000)) << "frame " << seed;
    }

    // Twice the size: every pixel a 2 x 2 block.
    playfield.SetScale(2);
    surface = Pattern(9);
    playfield.update();
    const QImage doubled = surface.scaled(surface.size() * 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(playfield) == doubled; }, 3000));
}

}  // namespace
}  // namespace kelda::qt

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    pid_t server = -1;
    int fds[2];
    if (!::testing::GTEST_FLAG(list_tests) && pipe(fds) == 0) {
        server = fork();
        if (server == 0) {
            close(fds[0]);
            if (fds[1] != 3) dup2(fds[1], 3);
            execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number once it accepts clients.
        char number[16] = {};
        const ssize_t got = server > 0 ? read(fds[0], number, sizeof number - 1) : 0;
        close(fds[0]);
        if (got > 0) {
            setenv("DISPLAY", (":" + std::to_string(std::atoi(number))).c_str(), 1);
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
