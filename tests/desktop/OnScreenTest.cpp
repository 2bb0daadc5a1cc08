// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window stays where the players can reach it, on screens of any size.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "platform/desktop/window/MainWindow.h"
#include "platform/desktop/window/OnScreen.h"
#include "platform/desktop/draw/Surface.h"

namespace kelda::qt {
namespace {

// Checks a window's placing at two levels: KeptOnScreen on plain numbers, then a real MainWindow
// whose frame is placed, shown and measured. Both levels keep one rule: a frame that fits ends up
// wholly inside the area, moved no further than needed, and one that does not fit starts at the
// area's top-left corner.
TEST(OnScreen, TheWholeFrameWhereItFitsOtherwiseItsTopLeftCorner) {
    struct Case {
        const char* what;
        QPoint wanted;
        QSize size;
        QRect area;
        QPoint placed;
    };
    const QRect screen(0, 0, 800, 600);
    const QRect belowAPanel(0, 30, 800, 570);
    // Each axis is settled on its own. In "too wide only", 1268 exceeds 800, so x becomes 0, while
    // y is pulled back from 400 to 600 - 400 = 200.
    const Case cases[] = {
        {"inside already", {50, 60}, {700, 500}, screen, {50, 60}},
        {"off the top left", {-20, -10}, {700, 500}, screen, {0, 0}},
        {"off the bottom right", {300, 200}, {700, 500}, screen, {100, 100}},
        {"exactly as large", {-1, 1}, {800, 600}, screen, {0, 0}},
        {"twice the size, centred", {-234, -168}, {1268, 958}, screen, {0, 0}},
        {"too wide only", {-234, 400}, {1268, 400}, screen, {0, 200}},
        {"too tall only, below a panel", {500, -168}, {600, 958}, belowAPanel, {200, 30}},
    };
    for (const Case& c : cases) EXPECT_EQ(KeptOnScreen(c.wanted, c.size, c.area), c.placed) << c.what;
}

TEST(OnScreen, TheWindowsFrameStaysOnAScreenOfAnySize) {
    struct Case {
        const char* what;
        QPoint wanted;
        QRect area;
    };
    // The first area is smaller than the window in both directions, so the corner counts; the
    // second wish lies beyond its right and bottom edges.
    const Case cases[] = {
        {"a small screen", {-234, -168}, QRect(0, 0, 500, 400)},
        {"a large screen, asked too far", {1500, 1200}, QRect(100, 50, 1000, 800)},
    };
    Surface surface;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindow window(surface);
        window.PlaceFrame(c.wanted, c.area);
        window.show();
        // The frame is drawn around the window only once it is shown.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry().size() != window.size(); }));
        // Read after the wait, because an earlier reading would lack the title bar and borders.
        QRect frame = window.frameGeometry();
        if (frame.width() <= c.area.width() && frame.height() <= c.area.height())
            EXPECT_TRUE(c.area.contains(frame)) << frame.x() << "," << frame.y();
        else
            EXPECT_EQ(frame.topLeft(), c.area.topLeft());
    }
}

}  // namespace
}  // namespace kelda::qt
