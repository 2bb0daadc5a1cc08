// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Gamepads as the players' keys, driven by SDL's virtual joysticks: no pad
// needs to be plugged in.
#include <gtest/gtest.h>

#include <SDL.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "core/KeyCodes.h"
#include "core/Players.h"
#include "platform/desktop/window/FirstPaint.h"
#include "platform/desktop/input/Gamepads.h"
#include "platform/desktop/app/GameHost.h"
#include "platform/desktop/window/PlayfieldWidget.h"
#include "tests/desktop/ConfigFolder.h"
#include "tests/desktop/WhenOpen.h"

namespace kelda::qt {
namespace {

TEST(PadMapping, TheStickGivesOneOrTwoDirectionsPastItsDeadZone) {
    struct Case {
        int x, y;
        Directions want;
    };
    const Case cases[] = {
        {0, 0, {}},
        {9500, 0, {}},                                // 29 % of the travel
        {-9000, 3000, {}},
        {10500, 0, {.right = true}},                  // 32 %
        {32767, 0, {.right = true}},
        {-32768, 0, {.left = true}},
        {0, -32768, {.up = true}},
        {0, 32767, {.down = true}},
        {32767, -12000, {.right = true}},             // 20° above right: still right
        {32767, -15000, {.right = true, .up = true}},  // 25°: a diagonal
        {23170, -23170, {.right = true, .up = true}},
        {-20000, 20000, {.left = true, .down = true}},
        {-12000, -32767, {.up = true}},
        {9000, 9000, {.right = true, .down = true}},  // a diagonal counts by its length
    };
    for (const Case& c : cases) EXPECT_EQ(StickDirections(c.x, c.y), c.want) << c.x << "," << c.y;
}

// Each diagonal sector spans 45° around its diagonal: anywhere in it the
// stick holds both of its direction keys, for either player.
TEST(PadMapping, EachDiagonalOfTheStickHoldsBothItsDirectionKeys) {
    struct Diagonal {
        const char* name;
        int sx, sy;  // the signs of the stick's axes, down and right positive
    };
    const Diagonal diagonals[] = {
        {"up right", 1, -1}, {"up left", -1, -1}, {"down left", -1, 1}, {"down right", 1, 1}};
    for (const Diagonal& d : diagonals) {
        // From the horizontal: the middle of the sector, and just inside its edges.
        for (double degrees : {23.0, 45.0, 67.0}) {
            const double radians = degrees * std::numbers::pi / 180;
            const int x = d.sx * int(30000 * std::cos(radians)), y = d.sy * int(30000 * std::sin(radians));
            SCOPED_TRACE(std::string(d.name) + " at " + std::to_string(int(degrees)) + "°");
            EXPECT_EQ(StickDirections(x, y),
                      (Directions{.left = d.sx < 0, .right = d.sx > 0, .up = d.sy < 0, .down = d.sy > 0}));
            for (const Player& player : kPlayers) {
                std::vector<int> want = {d.sx < 0 ? player.left.code : player.right.code,
                                         d.sy < 0 ? player.up.code : player.down.code};
                std::vector<int> keys = PadKeys(PadState{.stickX = x, .stickY = y}, player);
                std::sort(want.begin(), want.end());
                std::sort(keys.begin(), keys.end());
                EXPECT_EQ(keys, want) << "player " << player.index + 1;
            }
        }
    }
}

// A pad that SDL treats like any game controller.
class VirtualPad {
public:
    explicit VirtualPad(const char* name, Uint16 product) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.vendor_id = 0x1209;
        desc.product_id = product;
        desc.name = name;
        int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index);
        EXPECT_NE(joystick_, nullptr) << SDL_GetError();
        id_ = SDL_JoystickInstanceID(joystick_);
    }
    ~VirtualPad() { Unplug(); }
    void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down); }
    void Stick(int x, int y) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, Sint16(x));
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, Sint16(y));
    }
    void Unplug() {
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
    }
    int Id() const { return id_; }

private:
    SDL_Joystick* joystick_ = nullptr;
    int id_ = -1;
};

// What the pads ask of the game, one line each.
struct Log : PadEvents {
    std::vector<std::string> lines;
    void PadKeyDown(int player, int code) override { Add(player, " down ", code); }
    void PadKeyUp(int player, int code) override { Add(player, " up ", code); }
    void PadGone(int player) override { lines.push_back("gone " + std::to_string(player + 1)); }
    void PadStart() override { lines.push_back("start"); }
    void Add(int player, const char* what, int code) {
        lines.push_back("P" + std::to_string(player + 1) + what + std::to_string(code));
    }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

struct Pads : ::testing::Test {
    Log log;
    qint64 now = 0;
    std::unique_ptr<Gamepads> pads;

    void SetUp() override {
        pads = std::make_unique<Gamepads>(log, KeyRepeat{500, 40}, [this] { return now; });
        ASSERT_TRUE(pads->Available()) << SDL_GetError();
    }
    void TearDown() override { pads.reset(); }
    Lines Pump() {
        pads->Pump();
        return log.Take();
    }
};

TEST_F(Pads, StickAndButtonsGiveExactlyThePlayersKeyDownsAndUps) {
    VirtualPad pad("Pad One", 1);
    Pump();
    ASSERT_EQ(pads->PlayerOf(pad.Id()), 0);

    struct Step {
        std::function<void()> act;
        Lines want;
    };
    const Step steps[] = {
        {[&] { pad.Button(SDL_CONTROLLER_BUTTON_A, true); }, {"P1 down 17"}},
        {[&] { pad.Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true); }, {}},  // fire is down already
        {[&] { pad.Button(SDL_CONTROLLER_BUTTON_A, false); }, {}},
        {[&] { pad.Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false); }, {"P1 up 17"}},
        {[&] { pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true); }, {"P1 down 37"}},
        {[&] { pad.Stick(25000, -25000); }, {"P1 down 38", "P1 down 39"}},  // up and right
        {[&] { pad.Stick(5000, -5000); }, {"P1 up 38", "P1 up 39"}},        // back in the dead zone
        {[&] { pad.Stick(-30000, 0); }, {}},                                // left, as the D-pad holds it
        {[&] { pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false); }, {}},
        {[&] { pad.Stick(0, 0); }, {"P1 up 37"}},
        {[&] { pad.Button(SDL_CONTROLLER_BUTTON_START, true); }, {"start"}},
        {[&] { pad.Button(SDL_CONTROLLER_BUTTON_START, false); }, {}},
        {[&] { pad.Button(SDL_CONTROLLER_BUTTON_B, true); }, {}},  // no other button plays
    };
    int n = 0;
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(Pump(), step.want) << "step " << n++;
    }
}

TEST_F(Pads, AHeldControlRepeatsItsKeyDownAsAHeldKeyDoes) {
    VirtualPad pad("Pad One", 1);
    Pump();
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    EXPECT_EQ(Pump(), Lines{"P1 down 40"});
    now = 499;
    EXPECT_EQ(Pump(), Lines{});
    now = 500;
    EXPECT_EQ(Pump(), Lines{"P1 down 40"});
    now = 539;
    EXPECT_EQ(Pump(), Lines{});
    now = 540;
    EXPECT_EQ(Pump(), Lines{"P1 down 40"});
    now = 2000;  // a late pump brings one repeat, not a burst
    EXPECT_EQ(Pump(), Lines{"P1 down 40"});
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    EXPECT_EQ(Pump(), Lines{"P1 up 40"});
}

TEST_F(Pads, TwoPadsTwoPlayersAndAPadThatComesBackKeepsItsPlayer) {
    auto one = std::make_unique<VirtualPad>("Pad One", 1);
    auto two = std::make_unique<VirtualPad>("Pad Two", 2);
    Pump();
    EXPECT_EQ(pads->PlayerOf(one->Id()), 0);
    EXPECT_EQ(pads->PlayerOf(two->Id()), 1);

    one->Button(SDL_CONTROLLER_BUTTON_A, true);
    two->Button(SDL_CONTROLLER_BUTTON_A, true);
    two->Stick(0, -30000);
    EXPECT_EQ(Pump(), (Lines{"P1 down 17", "P2 down 32", "P2 down 87"}));

    // Unplugged while held: the player's keys go.
    two.reset();
    one.reset();
    Lines gone = Pump();
    std::sort(gone.begin(), gone.end());
    EXPECT_EQ(gone, (Lines{"gone 1", "gone 2"}));

    // The second comes back first and still plays player 2.
    two = std::make_unique<VirtualPad>("Pad Two", 2);
    Pump();
    EXPECT_EQ(pads->PlayerOf(two->Id()), 1);
    two->Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(Pump(), Lines{"P2 down 68"});
    one = std::make_unique<VirtualPad>("Pad One", 1);
    Pump();
    EXPECT_EQ(pads->PlayerOf(one->Id()), 0);

    // A third pad plays once a seat is free.
    VirtualPad three("Pad Three", 3);
    Pump();
    EXPECT_EQ(pads->PlayerOf(three.Id()), -1);
    one.reset();
    Pump();
    EXPECT_EQ(pads->PlayerOf(three.Id()), 0);
}

// The pads on the real desktop platform: the game's own keys and boxes.
struct PadsInTheWindow : ::testing::Test {
    QTemporaryDir config;
    std::unique_ptr<GameHost> host;
    void SetUp() override {
        UseConfigFolder(config.path());
        host = std::make_unique<GameHost>(QtPlatform::Options{QStringLiteral(KELDA_BUILD_DIR)});
        host->SetExit([](int) {});
        ASSERT_TRUE(host->Start());
        QApplication::setActiveWindow(&host->Window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host->Window()));
        // They come up once the first frame is on the screen.
        ASSERT_TRUE(QTest::qWaitFor([&] { return host->Pads() != nullptr; }, 2000));
    }
    void TearDown() override { host.reset(); }
    GameState& Gs() { return host->GameObject().gs; }
};

// SDL's look for pads waits until the first frame is on the screen.
TEST(PadsAtTheStart, ComeUpOnlyOnceTheFirstFrameIsPainted) {
    QTemporaryDir config;
    UseConfigFolder(config.path());
    GameHost host(QtPlatform::Options{QStringLiteral(KELDA_BUILD_DIR)});
    host.SetExit([](int) {});
    bool painted = false, padsBeforeThePaint = true;
    OnFirstPaint(host.Window().PlayfieldWidget(), [&] {
        painted = true;
        padsBeforeThePaint = host.Pads() != nullptr;
    });
    ASSERT_TRUE(host.Start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return painted; }, 2000));
    EXPECT_FALSE(padsBeforeThePaint);
    // Right after the frame, with no wait for the later start they also have.
    for (int i = 0; i < 3 && !host.Pads(); ++i) QCoreApplication::processEvents();
    EXPECT_NE(host.Pads(), nullptr);
}

TEST_F(PadsInTheWindow, StartPlaysAPadHoldsTheKeysAndLetsGoWhenUnplugged) {
    VirtualPad pad("Pad One", 1);
    host->Pads()->Pump();
    pad.Button(SDL_CONTROLLER_BUTTON_START, true);
    host->Pads()->Pump();  // as F2 does, from the title picture into a game
    ASSERT_TRUE(host->Platform().TimerEnabled());

    pad.Stick(-32768, 32767);
    host->Pads()->Pump();
    EXPECT_EQ(Gs().HoldLeft, 1);
    EXPECT_EQ(Gs().HoldDown, 1);
    EXPECT_EQ(host->GameObject().form1.AirFace, FaceDown);
    // The keyboard holds Left too: the key stays down until both let go.
    QTest::keyPress(host->Window().PlayfieldWidget(), Qt::Key_Left);
    pad.Stick(0, 32767);
    host->Pads()->Pump();
    EXPECT_EQ(Gs().HoldLeft, 1);
    QTest::keyRelease(host->Window().PlayfieldWidget(), Qt::Key_Left);
    EXPECT_EQ(Gs().HoldLeft, 0);

    pad.Unplug();
    host->Pads()->Pump();
    EXPECT_EQ(Gs().HoldDown, 0);
}

// Read before each tick while the game runs, and by their own timer again
// once no ticks come, with nobody pumping them by hand.
TEST_F(PadsInTheWindow, TicksReadThePadsAndTheirTimerTakesOverWhenTheTicksStop) {
    VirtualPad pad("Pad One", 1);
    host->Pads()->Pump();
    pad.Button(SDL_CONTROLLER_BUTTON_START, true);
    host->Pads()->Pump();
    pad.Button(SDL_CONTROLLER_BUTTON_START, false);
    ASSERT_TRUE(host->Platform().TimerEnabled());

    pad.Stick(-32768, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Gs().HoldLeft == 1; }, 2000));
    pad.Button(SDL_CONTROLLER_BUTTON_START, true);  // pauses: no more ticks
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host->Platform().TimerEnabled(); }, 2000));
    pad.Stick(0, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Gs().HoldLeft == 0; }, 2000));
}

// A menu takes the keys as a box does: nothing a pad does reaches the game,
// Start included, and what it still holds comes back with its next repeat.
TEST_F(PadsInTheWindow, WhileAMenuIsOpenThePadsPressNoKeys) {
    VirtualPad pad("Pad One", 1);
    host->Pads()->Pump();
    QTest::keyClick(&host->Window(), Qt::Key_F2);
    ASSERT_TRUE(host->Platform().TimerEnabled());
    QMenu* game = host->Window().menuBar()->actions().first()->menu();
    game->popup(host->Window().pos());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == game; }));

    for (auto button : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_START})
        pad.Button(button, true);
    host->Pads()->Pump();
    EXPECT_EQ(Gs().HoldCtrl, 0);
    EXPECT_EQ(Gs().HoldLeft, 0);
    EXPECT_TRUE(host->Platform().TimerEnabled());  // not paused
    EXPECT_TRUE(game->isVisible());

    game->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        host->Pads()->Pump();
        return Gs().HoldCtrl == 1 && Gs().HoldLeft == 1;
    }));
    EXPECT_TRUE(host->Platform().TimerEnabled());  // Start was held, not pressed
}

// The fire button held when the box opens is no answer; the D-pad moves the
// focus either way between the buttons; a fresh press of south answers.
TEST_F(PadsInTheWindow, InAMessageBoxTheDPadMovesAndOnlyAFreshSouthAnswers) {
    VirtualPad pad("Pad One", 1);
    host->Pads()->Pump();
    QTest::keyClick(&host->Window(), Qt::Key_F2);
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    host->Pads()->Pump();
    ASSERT_EQ(Gs().HoldCtrl, 1);
    ASSERT_EQ(Gs().HoldUp, 1);

    struct Step {
        SDL_GameControllerButton button;
        bool down;
        std::string after;  // the button with the focus, or "answered"
    };
    const Step steps[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, false, "Yes"},  // south still held from the game
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true, "No"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false, "No"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, true, "Yes"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, false, "Yes"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, true, "No"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, false, "No"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, true, "Yes"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, false, "Yes"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true, "No"},
        {SDL_CONTROLLER_BUTTON_A, false, "No"},
        {SDL_CONTROLLER_BUTTON_A, true, "answered"},
    };
    std::vector<std::string> seen, want;
    for (const Step& step : steps) want.push_back(step.after);
    WhenOpen([&](QWidget* box) {
        auto* message = qobject_cast<QMessageBox*>(box);
        ASSERT_NE(message, nullptr);
        for (const Step& step : steps) {
            pad.Button(step.button, step.down);
            host->Pads()->Pump();
            if (QApplication::activeModalWidget() != box || !box->isVisible()) {
                seen.push_back("answered");
                break;
            }
            QWidget* focus = message->focusWidget();
            seen.push_back(focus == message->button(QMessageBox::Yes)  ? "Yes"
                           : focus == message->button(QMessageBox::No) ? "No"
                                                                       : "elsewhere");
            // No key reaches the game while the box is open.
            if (Gs().HoldCtrl || Gs().HoldUp || Gs().HoldDown || Gs().HoldLeft || Gs().HoldRight)
                seen.back() += " and a key in the game";
        }
    });
    int answer = host->Platform().ShowMessage("PLAY AGAIN?", MessageButtons::YesNo, MessageIcon::None, "");
    EXPECT_EQ(seen, want);
    EXPECT_EQ(answer, vbNo);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace kelda::qt
