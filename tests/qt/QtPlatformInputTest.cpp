// Keys as the game sees them, and the pacing of the game timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/qt/KeyCodes.h"
#include "platform/qt/TickClock.h"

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

// The times at which ticks are taken when every timer event arrives exactly
// when it was asked for, over `seconds`.
std::vector<std::int64_t> TickTimes(int intervalMs, int seconds) {
    TickClock clock;
    std::int64_t now = 0;
    clock.Start(now, intervalMs);
    std::vector<std::int64_t> times;
    const std::int64_t end = std::int64_t{seconds} * 1'000'000'000;
    for (;;) {
        std::int64_t next = now + std::int64_t{std::max(clock.DelayMs(now), 1)} * 1'000'000;
        if (next > end) break;
        now = next;
        if (clock.Due(now)) {
            clock.Ticked(now);
            times.push_back(now);
        }
    }
    return times;
}

TEST(QtPlatformTickClock, ShortIntervalsTickOnceAFrameLongOnesAtTheirOwnRate) {
    struct Case {
        int intervalMs, ticksIn10s;
    };
    const Case cases[] = {{1, 600}, {10, 600}, {16, 600}, {17, 588}, {20, 500}, {100, 100}, {500, 20}};
    for (const Case& c : cases) {
        std::vector<std::int64_t> times = TickTimes(c.intervalMs, 10);
        EXPECT_EQ(static_cast<int>(times.size()), c.ticksIn10s) << c.intervalMs << " ms";
        std::int64_t shortest = INT64_MAX;
        for (size_t i = 1; i < times.size(); ++i) shortest = std::min(shortest, times[i] - times[i - 1]);
        // Never two ticks within one display frame, give or take the timer's
        // whole milliseconds.
        EXPECT_GE(shortest, std::max<std::int64_t>(16, c.intervalMs) * 1'000'000) << c.intervalMs << " ms";
    }
}

TEST(QtPlatformTickClock, AnEarlyEventWaitsAndAStallBringsNoBurst) {
    TickClock clock;
    clock.Start(0, 100);
    EXPECT_FALSE(clock.Due(99'000'000));
    EXPECT_EQ(clock.DelayMs(99'000'000), 1);
    EXPECT_EQ(clock.DelayMs(99'500'000), 1);  // rounded up, never 0 before it is due
    EXPECT_TRUE(clock.Due(100'000'000));

    // A tick that ran 350 ms (a message box): the next one comes one period
    // after it, not four at once.
    clock.Ticked(450'000'000);
    EXPECT_FALSE(clock.Due(451'000'000));
    EXPECT_EQ(clock.DelayMs(450'000'000), 100);

    // Changing the interval starts a fresh period from then.
    clock.Start(460'000'000, 20);
    EXPECT_EQ(clock.DelayMs(460'000'000), 20);
}

}  // namespace
}  // namespace kelda::qt
