// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The players' keys: which physical key flies each of the ten game keys.
// Whatever key a player picks, the game hears the key's usual code (arrows +
// Ctrl for player 1, W/A/S/D + Space for player 2), so the game, its traces
// and recordings never learn that a key was moved.
#pragma once

#include <QString>
#include <Qt>
#include <array>
#include <optional>

namespace kelda::qt {

// A key by its place (the native scan code: X11's and Wayland's key codes)
// and, where no scan code is known (offscreen) or none was stored, by Qt's key.
struct PhysicalKey {
    quint32 scanCode = 0;
    int qtKey = 0;
    bool operator==(const PhysicalKey&) const = default;

    // The same key on the keyboard: by place where both know it, else by meaning.
    bool Matches(const PhysicalKey& other) const;
    // "scan qtKey", as the settings keep it.
    QString ToText() const;
    static std::optional<PhysicalKey> FromText(const QString& text);
};

struct GameKey {
    int player;          // 1 or 2
    const char* action;  // "Left" … "Fire"
    int code;            // the virtual key code the game hears
    const char* setting; // the entry in the desktop's settings section
};

class KeyBindings {
public:
    static constexpr int kCount = 10;
    static const std::array<GameKey, kCount>& GameKeys();
    // Today's keys: the arrows and either Ctrl by meaning, W/A/S/D by their
    // place on a US keyboard, Space by meaning.
    static PhysicalKey Default(int slot);

    KeyBindings() { Reset(); }

    const PhysicalKey& Key(int slot) const { return keys_.at(static_cast<std::size_t>(slot)); }
    void Set(int slot, PhysicalKey key) { keys_.at(static_cast<std::size_t>(slot)) = key; }
    void Reset();

    // The virtual key code a key event sends the game: a bound key its game
    // key's code, any other key what it always sends (0 for none).
    int GameCode(int qtKey, quint32 scanCode) const;
    // A key that would give a game key's code but is no longer bound to it:
    // the game hears nothing of it at all.
    bool Silenced(int qtKey, quint32 scanCode) const;

    // Why `key` cannot fly `slot`, in a few words; empty when it can. The
    // desktop's keys and the other game keys are taken.
    QString Refusal(int slot, const PhysicalKey& key) const;
    // A map read back from the settings, one entry per game key; a missing
    // or bad entry, or one that could not have been chosen, gives back the
    // defaults whole, so that no two game keys share a key.
    void Load(const std::array<QString, kCount>& texts);

private:
    int SlotOf(const PhysicalKey& key) const;
    std::array<PhysicalKey, kCount> keys_;
};

}  // namespace kelda::qt
