// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keys as the game sees them, the keyboard's repeat, and the timerfd the
// game timer waits on.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "platform/desktop/input/NativeKeys.h"
#include "platform/desktop/input/KeyRepeat.h"
#include "platform/desktop/time/DeadlineTimer.h"

namespace kelda::qt {
namespace {

TEST(QtPlatformKeys, QtKeysGiveTheGamesKeyCodes) {
    struct Case {
        int qtKey, code;
    };
    const Case cases[] = {
        {Qt::Key_Control, 17}, {Qt::Key_Left, 37}, {Qt::Key_Up, 38},     {Qt::Key_Right, 39},
        {Qt::Key_Down, 40},    {Qt::Key_Space, 32}, {Qt::Key_A, 65},     {Qt::Key_W, 87},
        {Qt::Key_S, 83},       {Qt::Key_D, 68},     {Qt::Key_Z, 90},     {Qt::Key_F11, 122},
        {Qt::Key_F5, 116},     {Qt::Key_F2, 113},   {Qt::Key_Escape, 27}, {Qt::Key_0, 48},
        {Qt::Key_Return, 13},  {Qt::Key_Shift, 16}, {Qt::Key_Alt, 18},
        // Keys without a code reach no handler.
        {Qt::Key_Adiaeresis, 0}, {Qt::Key_Meta, 0}, {Qt::Key_VolumeUp, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(VirtualKeyCode(c.qtKey), c.code) << std::hex << c.qtKey;
}

TEST(QtPlatformKeys, LettersGoByTheirPlaceOnAnyLayout) {
    // Native key codes of X11 with what the layout prints on the key.
    struct Case {
        const char* layout;
        int qtKey;
        quint32 scanCode;
        int code;
    };
    const Case cases[] = {
        {"US", Qt::Key_W, 25, 87},          {"US", Qt::Key_A, 38, 65},
        {"AZERTY", Qt::Key_Z, 25, 87},      {"AZERTY", Qt::Key_Q, 38, 65},
        {"AZERTY", Qt::Key_A, 24, 81},      {"AZERTY", Qt::Key_W, 52, 90},
        {"AZERTY", Qt::Key_M, 47, 0},       // M beside L: no letter there on a US keyboard
        {"QWERTZ", Qt::Key_Z, 29, 89},      {"QWERTZ", Qt::Key_Y, 52, 90},
        {"Dvorak", Qt::Key_Comma, 25, 87},  {"Dvorak", Qt::Key_O, 39, 83},
        {"Dvorak", Qt::Key_E, 40, 68},      {"Dvorak", Qt::Key_S, 47, 0},
        {"Dvorak", Qt::Key_Q, 53, 88},
        // Everything else keeps its meaning.
        {"AZERTY", Qt::Key_Left, 113, 37},  {"AZERTY", Qt::Key_Control, 37, 17},
        {"AZERTY", Qt::Key_Space, 65, 32},  {"AZERTY", Qt::Key_Escape, 9, 27},
        {"AZERTY", Qt::Key_F2, 68, 113},    {"AZERTY", Qt::Key_Ampersand, 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyCode(c.qtKey, c.scanCode), c.code) << c.layout << " " << c.scanCode;
}

TEST(QtPlatformKeys, KeyPressCodesAndShiftState) {
    struct Case {
        int qtKey;
        QString text;
        int code;
    };
    const Case cases[] = {
        {Qt::Key_Escape, QString(), 27},          // Esc even where no text comes with it
        {Qt::Key_Escape, QStringLiteral("\x1b"), 27},
        {Qt::Key_A, QStringLiteral("a"), 97},     // key-press keeps the character typed
        {Qt::Key_A, QStringLiteral("A"), 65},
        {Qt::Key_Space, QStringLiteral(" "), 32},
        {Qt::Key_Return, QStringLiteral("\r"), 13},
        {Qt::Key_Left, QString(), 0},             // arrows type nothing
        {Qt::Key_Control, QString(), 0},
        {Qt::Key_A, QStringLiteral("\x01"), 0},   // Ctrl+A
    };
    for (const Case& c : cases) EXPECT_EQ(KeyPressCode(c.qtKey, c.text), c.code) << qPrintable(c.text);

    EXPECT_EQ(ShiftState(Qt::NoModifier), 0);
    EXPECT_EQ(ShiftState(Qt::ShiftModifier | Qt::AltModifier), 5);
    EXPECT_EQ(ShiftState(Qt::ControlModifier | Qt::KeypadModifier), 2);
}

// Off X11 there is no server to ask: a held pad control repeats after the X
// server's default delay, at Qt's rate (30 a second on the offscreen platform
// the tests run on).
TEST(QtPlatformKeys, OffX11TheRepeatIsTheXServersDefaultDelayAtQtsRate) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    const KeyRepeat repeat = KeyboardRepeat();
    EXPECT_EQ(repeat.delayMs, 660);
    EXPECT_EQ(repeat.intervalMs, 33);
}

// The timerfd, and the plain Qt timer that stands in when none can be made.
class QtPlatformDeadlineTimer : public ::testing::TestWithParam<DeadlineTimer::MakeTimerFd> {};

int NoTimerFd(int, int) {
    errno = EMFILE;
    return -1;
}

INSTANTIATE_TEST_SUITE_P(Kinds, QtPlatformDeadlineTimer, ::testing::Values(nullptr, &NoTimerFd),
                         [](const auto& info) { return info.param ? "PlainTimer" : "TimerFd"; });

TEST_P(QtPlatformDeadlineTimer, FiresOnceNotBeforeItsDeadlineAndNotWhenStopped) {
    int fired = 0;
    std::int64_t firedAt = 0;
    DeadlineTimer timer(
        [&] {
            ++fired;
            firedAt = MonotonicNs();
        },
        nullptr, GetParam());
    const std::int64_t deadline = MonotonicNs() + 20'000'000;
    timer.StartAt(deadline - 10'000'000);
    timer.StartAt(deadline);  // replaces the first
    // A second timer due later: once it has fired, a second firing of the
    // first would have come too.
    bool witnessed = false;
    DeadlineTimer witness([&] { witnessed = true; });
    const auto waitForLater = [&](std::int64_t dueNs) {
        witnessed = false;
        witness.StartAt(dueNs);
        return QTest::qWaitFor([&] { return witnessed; }, 2000);
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired > 0; }, 2000));
    ASSERT_TRUE(waitForLater(deadline + 20'000'000));
    EXPECT_EQ(fired, 1);
    EXPECT_GE(firedAt, deadline);
    EXPECT_FALSE(timer.Active());

    const std::int64_t stopped = MonotonicNs() + 5'000'000;
    timer.StartAt(stopped);
    timer.Stop();
    ASSERT_TRUE(waitForLater(stopped + 10'000'000));
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace kelda::qt
