// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Key names on a real X server: a key known by its place reads as the
// server's layout prints it now, also after the layout changed under a
// running program.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "platform/desktop/input/KeyNames.h"

// After Qt's headers: X11's macros (Bool, Status) would break them.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace kelda::qt {
namespace {

TEST(X11KeyNames, APlaceReadsAsTheLayoutInUsePrintsIt) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_TRUE(QGuiApplication::platformName() == QLatin1String("xcb") && x11 && x11->display())
        << "Xvfb did not start";
    Display* display = x11->display();
    constexpr KeyCode kPlaceOfA = 38;
    EXPECT_EQ(KeyName({kPlaceOfA, Qt::Key_A}).toStdString(), "A");
    EXPECT_EQ(KeyName({62, Qt::Key_Shift}).toStdString(), "Right Shift");
    EXPECT_EQ(KeyName({0, Qt::Key_Control}).toStdString(), "Ctrl (either)");

    // AZERTY's Q where a US keyboard has A, as setxkbmap would put it.
    int perCode = 0;
    KeySym* old = XGetKeyboardMapping(display, kPlaceOfA, 1, &perCode);
    ASSERT_NE(old, nullptr);
    KeySym q[] = {XK_q, XK_Q};
    XChangeKeyboardMapping(display, kPlaceOfA, 2, q, 1);
    XSync(display, False);
    EXPECT_EQ(KeyName({kPlaceOfA, Qt::Key_A}).toStdString(), "Q");
    XChangeKeyboardMapping(display, kPlaceOfA, perCode, old, 1);
    XSync(display, False);
    XFree(old);
}

}  // namespace
}  // namespace kelda::qt
