// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Options menu in the real window, offscreen: each choice at once and
// kept for the next start in the desktop's own section, the command line
// over it for one run; the volume keys by their place; the Desktop Keys
// box. None of it reaches the game, so a recording shows none of it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "platform/desktop/app/DesktopOptions.h"
#include "platform/desktop/app/GameHost.h"
#include "platform/desktop/window/FittingScale.h"
#include "platform/desktop/window/OptionsMenu.h"
#include "platform/desktop/window/PlayfieldWidget.h"
#include "tests/desktop/HostInWindow.h"

namespace kelda::qt {
namespace {

// Drives the menu's actions and native key events against a running host, and looks for the
// outcome in the live window or sound, in the menu's check marks and in the raw text of the
// settings file. The fixture's accessors go through the host, so each test calls Start before it
// uses them. A second Start in the same test plays the next run, which finds what the first one
// left in the settings folder. The last test also compares the recording's bytes, to tell keys the
// desktop takes for itself from keys the game hears.
struct Options : HostInWindow {
    OptionsMenu& Menu() { return host->Window().Options(); }
    SdlSound& Sound() { return host->Platform().Sound(); }
    // Opens the file anew at each call, so it shows what is on disk at that moment. A file that is
    // not there reads as empty, which also satisfies the checks that a key is absent.
    QByteArray Kept() {
        QFile file(config.filePath("KELDA/KELDA.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(Options, EachChoiceTakesEffectAtOnceAndComesBackOnTheNextStart) {
    // The functions take the menu and the host as arguments instead of holding on to them, so one
    // table serves both the run that makes the choices and the run after it.
    struct Choice {
        const char* what;
        std::function<QAction*(OptionsMenu&)> item;
        std::function<bool(GameHost&)> inEffect;
        const char* kept;
        bool checked = true;  // the item, once chosen
    };
    // The last entry runs the other way round: triggering its item takes the check mark off, hence
    // the negated test, the kept 0 and checked = false.
    const Choice choices[] = {
        {"music at half", [](OptionsMenu& m) { return m.MusicLevelAction(5); },
         [](GameHost& h) { return h.Platform().Sound().MusicLevel() == 5; }, "MusicVolume=5"},
        {"effects off", [](OptionsMenu& m) { return m.EffectsLevelAction(0); },
         [](GameHost& h) { return h.Platform().Sound().EffectsLevel() == 0; }, "EffectsVolume=0"},
        {"mute", [](OptionsMenu& m) { return m.MuteAction(); },
         [](GameHost& h) { return h.Platform().Sound().Muted(); }, "Mute=1"},
        {"fullscreen", [](OptionsMenu& m) { return m.FullscreenAction(); },
         [](GameHost& h) { return h.Window().isFullScreen(); }, "Fullscreen=1"},
        {"no pause on focus loss", [](OptionsMenu& m) { return m.PauseOnFocusLossAction(); },
         [](GameHost& h) { return !h.Options().PauseOnFocusLoss(); }, "PauseOnFocusLoss=0", false},
    };
    Start();
    // A scale at once; the window's size follows.
    Menu().ScaleAction(2)->trigger();
    EXPECT_EQ(host->Window().PlayfieldWidget()->size(), QSize(2 * 634, 2 * 460));
    EXPECT_TRUE(Kept().contains("Scale=2"));
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.what);
        // Checked before the trigger, so that a setting already on by default, or switched on by
        // an earlier choice, cannot pass for the effect of this one.
        EXPECT_FALSE(c.inEffect(*host));
        c.item(Menu())->trigger();
        EXPECT_TRUE(c.inEffect(*host));
        EXPECT_TRUE(Kept().contains(c.kept)) << Kept().toStdString();
    }
    EXPECT_FALSE(Kept().contains("[SPEED]") || Kept().contains("[HSX]")) << Kept().toStdString();

    // Started without arguments, so the values can come back from the settings file but not from a
    // command line.
    Start();
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.inEffect(*host));
        EXPECT_EQ(c.item(Menu())->isChecked(), c.checked);
    }
    // The kept scale gives way to the largest that fits this screen.
    EXPECT_EQ(host->Window().Scale(), std::min(2, host->Window().LargestScaleThatFits()));
}

TEST_F(Options, TheCommandLineOverridesForOneRunAndAChoiceInTheMenuIsKeptAgain) {
    // Fields not named here keep their defaults, so the run overrides just these three settings.
    Start({.scale = 2, .fullscreen = true, .mute = true});
    EXPECT_TRUE(Sound().Muted());
    EXPECT_TRUE(host->Window().isFullScreen());
    // As far as this screen holds it.
    const int used = std::min(2, host->Window().LargestScaleThatFits());
    EXPECT_TRUE(Menu().ScaleAction(used)->isChecked());
    EXPECT_EQ(host->Window().Scale(), used);
    // Looks for the bare key names, so a value of either kind would fail: nothing given on the
    // command line may be written down.
    EXPECT_FALSE(Kept().contains("Scale") || Kept().contains("Mute") || Kept().contains("Fullscreen"))
        << Kept().toStdString();
    // Fullscreen is on from the command line, so this trigger turns it off, and the playfield must
    // return to the scale in use. It is a choice in the menu, so it is kept, as Fullscreen=0.
    Menu().FullscreenAction()->trigger();
    EXPECT_EQ(host->Window().PlayfieldWidget()->size(), QSize(used * 634, used * 460));
    Menu().ScaleAction(1)->trigger();
    EXPECT_TRUE(Kept().contains("Fullscreen=0") && Kept().contains("Scale=1")) << Kept().toStdString();
}

TEST_F(Options, TheScaleMenuOffersWhatFitsTheScreen) {
    Start();
    // No menu is opened here, so its signal is sent by hand before the items' visibility is read.
    emit Menu().ScaleMenu()->aboutToShow();
    int offered = 0;
    // A visible item adds 1 and a hidden one 0. Scales start at 1, so the number offered equals
    // the largest that fits.
    for (int scale = 1; scale <= kLargestScale; ++scale) offered += Menu().ScaleAction(scale)->isVisible();
    EXPECT_EQ(offered, host->Window().LargestScaleThatFits());

    // The window 634 by 460 at 1×, 30 pixels of menu bar and frame around it.
    const struct {
        QSize area;
        int largest;
    } screens[] = {
        {{800, 600}, 1}, {{1920, 1080}, 2}, {{1920, 1200}, 2}, {{2560, 1440}, 3},
        {{3840, 2160}, 4}, {{640, 480}, 1}, {{10000, 10000}, kLargestScale},
    };
    // For 1920 x 1080, scale 2 needs 1268 by 2 * 460 + 30 = 950 and fits, while scale 3 needs 1410
    // lines. On 640 x 480 even scale 1 needs 490 lines, yet the answer stays 1; the huge screen is
    // capped at kLargestScale.
    for (const auto& s : screens)
        EXPECT_EQ(LargestFittingScale(s.area, QSize(634, 460), QSize(0, 30)), s.largest)
            << s.area.width() << "x" << s.area.height();
    EXPECT_EQ(LargestFittingScale(QSize(1268, 950), QSize(634, 460), QSize(0, 30)), 2);  // exactly
    // One line short of the 950 that scale 2 needs.
    EXPECT_EQ(LargestFittingScale(QSize(1268, 949), QSize(634, 460), QSize(0, 30)), 1);
}

// QTest's key functions take no scan code, so the event is built here. sendEvent delivers it
// before it returns, so the effect can be checked on the next line.
void SendNativeKey(QWidget* to, QEvent::Type type, Qt::Key key, quint32 scanCode, const QString& text) {
    QKeyEvent event(type, key, Qt::NoModifier, scanCode, 0, 0, text);
    QApplication::sendEvent(to, &event);
}

TEST_F(Options, VolumeKeysStepByTheirPlaceAndTheDesktopKeysBoxIsNoGameCall) {
    QTemporaryDir folder;
    const QString recording = folder.filePath("game.rec");
    Start({.record = recording});
    QWidget* field = host->Window().PlayfieldWidget();
    const QByteArray recorded = Read(recording);
    // The later comparison proves something only if the recording has already begun.
    ASSERT_FALSE(recorded.isEmpty());

    // The levels are those expected after each press, and they add up from 10 and 10. A scan code
    // decides by place, whatever the key types: 34 and 35 step the music, 20 and 21 the effects.
    // With scan code 0 the key itself decides. The last press finds the effects at 10 and leaves
    // them there.
    const struct {
        const char* what;
        Qt::Key key;
        quint32 scanCode;
        const char* text;
        int music, effects;
    } presses[] = {
        {"[ without a scan code", Qt::Key_BracketLeft, 0, "[", 9, 10},
        {"AZERTY's ^ where US has [", Qt::Key_Dead_Circumflex, 34, "", 8, 10},
        {"]", Qt::Key_BracketRight, 35, "]", 9, 10},
        {"- without a scan code", Qt::Key_Minus, 0, "-", 9, 9},
        {"QWERTZ's sharp s where US has -", Qt::Key_ssharp, 20, "\u00df", 9, 8},
        {"=", Qt::Key_Equal, 21, "=", 9, 9},
        {"= again", Qt::Key_Equal, 21, "=", 9, 10},
        {"= at full", Qt::Key_Equal, 21, "=", 9, 10},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.what);
        SendNativeKey(field, QEvent::KeyPress, p.key, p.scanCode, QString::fromUtf8(p.text));
        // The levels are read after the release as well, so a key that stepped on both events
        // would show up as two steps.
        SendNativeKey(field, QEvent::KeyRelease, p.key, p.scanCode, QString::fromUtf8(p.text));
        EXPECT_EQ(Sound().MusicLevel(), p.music);
        EXPECT_EQ(Sound().EffectsLevel(), p.effects);
    }
    // The check mark follows the level although a key changed it, not the menu.
    EXPECT_TRUE(Menu().MusicLevelAction(9)->isChecked());
    EXPECT_TRUE(Kept().contains("MusicVolume=9")) << Kept().toStdString();

    Menu().DesktopKeysAction()->trigger();
    // Looked up right after the trigger, so the action must return while the box is still open.
    auto* box = host->Window().findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    for (const char* key : {"F5", "F2", "F11", "F12", "Esc", "M", "Alt+Enter", "[", "]", "-", "=", "pad"})
        EXPECT_TRUE(box->text().contains(QLatin1String(key))) << key;
    box->close();
    EXPECT_EQ(Read(recording), recorded) << "the game heard of it";

    // QWERTZ types [ with AltGr and 8: not the volume key's place, and the game gets it as ever.
    SendNativeKey(field, QEvent::KeyPress, Qt::Key_BracketLeft, 17, "[");
    // Scan code 17 is given and is not 34, so the place overrules the key and the music stays at
    // 9.
    EXPECT_EQ(Sound().MusicLevel(), 9);
    // Cuts off what was recorded before, so the match can come only from this press; 91 is the
    // character code of [.
    EXPECT_TRUE(Read(recording).mid(recorded.size()).contains("keypress 91"));
}

}  // namespace
}  // namespace kelda::qt
