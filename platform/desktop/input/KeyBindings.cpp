// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/input/KeyBindings.h"

#include <QStringList>
#include <algorithm>

#include "core/KeyCodes.h"
#include "platform/desktop/input/NativeKeys.h"
#include "platform/desktop/input/VolumeKeys.h"

namespace kelda::qt {

namespace {
// Where a US keyboard has W, A, S and D (the kernel's input code plus 8).
constexpr quint32 kScanW = 25, kScanA = 38, kScanS = 39, kScanD = 40;

// Indexed by slot, so the order must stay that of GameKeys(): entry 7 here is the key for
// "Player2Up" there. A scan code of 0 makes an entry match by Qt key alone, which is how both Ctrl
// keys reach slot 4.
const std::array<PhysicalKey, KeyBindings::kCount> kDefaults = {{
    {0, Qt::Key_Left}, {0, Qt::Key_Right}, {0, Qt::Key_Up}, {0, Qt::Key_Down}, {0, Qt::Key_Control},
    {kScanA, Qt::Key_A}, {kScanD, Qt::Key_D}, {kScanW, Qt::Key_W}, {kScanS, Qt::Key_S}, {0, Qt::Key_Space},
}};

// The desktop's own keys, and the game's keys that are no one player's.
struct Reserved {
    int qtKey;
    const char* why;
};
// Refusal() compares only the Qt key against this table and shows `why` after "Taken: ".
constexpr Reserved kReserved[] = {
    {Qt::Key_F2, "F2 pauses the game"},
    {Qt::Key_F5, "F5 starts a new game"},
    {Qt::Key_F11, "F11 gives both players 30 lives"},
    {Qt::Key_F12, "F12 opens the Controls"},
    {Qt::Key_Escape, "Esc ends the game"},
    {Qt::Key_M, "M mutes the sound"},
    // Enter alone too: Alt+Enter would take it from its player.
    {Qt::Key_Return, "Alt+Enter switches fullscreen"},
    {Qt::Key_Enter, "Alt+Enter switches fullscreen"},
    {Qt::Key_BracketLeft, "[ and ] set the music's volume"},
    {Qt::Key_BracketRight, "[ and ] set the music's volume"},
    {Qt::Key_Minus, "- and = set the effects' volume"},
    {Qt::Key_Equal, "- and = set the effects' volume"},
};
}  // namespace

bool PhysicalKey::Matches(const PhysicalKey& other) const {
    // One side without a scan code is enough to fall back to the Qt key. {25, Key_W} matches {25,
    // Key_Z}, the same place under another layout, and also {0, Key_W}.
    if (scanCode != 0 && other.scanCode != 0) return scanCode == other.scanCode;
    return qtKey == other.qtKey;
}

QString PhysicalKey::ToText() const { return QStringLiteral("%1 %2").arg(scanCode).arg(qtKey); }

// Takes exactly two numbers with one space between them; a second space makes a third part and
// fails. "38 65" gives {38, 65}. A scan code of 0 needs a positive Qt key, since nothing else
// would identify the key.
std::optional<PhysicalKey> PhysicalKey::FromText(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() != 2) return std::nullopt;
    bool scanOk = false, keyOk = false;
    const uint scan = parts[0].toUInt(&scanOk);
    const int key = parts[1].toInt(&keyOk);
    if (!scanOk || !keyOk || (scan == 0 && key <= 0)) return std::nullopt;
    return PhysicalKey{scan, key};
}

const std::array<GameKey, KeyBindings::kCount>& KeyBindings::GameKeys() {
    static const std::array<GameKey, kCount> keys = {{
        {1, "Left", vbKeyLeft, "Player1Left"},
        {1, "Right", vbKeyRight, "Player1Right"},
        {1, "Up", vbKeyUp, "Player1Up"},
        {1, "Down", vbKeyDown, "Player1Down"},
        {1, "Fire", vbKeyControl, "Player1Fire"},
        {2, "Left", vbKeyA, "Player2Left"},
        {2, "Right", vbKeyD, "Player2Right"},
        {2, "Up", vbKeyW, "Player2Up"},
        {2, "Down", vbKeyS, "Player2Down"},
        {2, "Fire", vbKeySpace, "Player2Fire"},
    }};
    return keys;
}

// A slot outside 0 to 9 throws from at(); a negative one becomes a huge index and throws too.
PhysicalKey KeyBindings::Default(int slot) { return kDefaults.at(static_cast<std::size_t>(slot)); }

void KeyBindings::Reset() { keys_ = kDefaults; }

int KeyBindings::SlotOf(const PhysicalKey& key) const {
    // The lowest slot wins where several match, which Load() relies on to find duplicates.
    auto found = std::find_if(keys_.begin(), keys_.end(), [&](const PhysicalKey& k) { return k.Matches(key); });
    return found == keys_.end() ? -1 : static_cast<int>(found - keys_.begin());
}

int KeyBindings::GameCode(int qtKey, quint32 scanCode) const {
    // Bindings come before the key's usual code, or a moved key would still send its own. With the
    // defaults, scan code 25 finds slot 7 and gives vbKeyW even where the layout makes it Key_Z.
    if (int slot = SlotOf({scanCode, qtKey}); slot >= 0) return GameKeys().at(static_cast<std::size_t>(slot)).code;
    return VirtualKeyCode(qtKey, scanCode);
}

bool KeyBindings::Silenced(int qtKey, quint32 scanCode) const {
    // A bound key is heard even if its usual code belongs to another game key, so this test has to
    // come first. GameCode() still returns the usual code for a silenced key; only this method
    // tells the two cases apart.
    if (SlotOf({scanCode, qtKey}) >= 0) return false;
    const int code = VirtualKeyCode(qtKey, scanCode);
    return code != 0 && std::any_of(GameKeys().begin(), GameKeys().end(), [code](const GameKey& k) {
               return k.code == code;
           });
}

QString KeyBindings::Refusal(int slot, const PhysicalKey& key) const {
    for (const Reserved& r : kReserved)
        if (key.qtKey == r.qtKey) return QStringLiteral("Taken: %1").arg(QLatin1String(r.why));
    // The volume keys go by their place, whatever the layout prints there.
    switch (VolumeKeyAt(key.qtKey, key.scanCode)) {
        case VolumeKey::MusicDown:
        case VolumeKey::MusicUp: return QStringLiteral("Taken: [ and ] set the music's volume");
        case VolumeKey::EffectsDown:
        case VolumeKey::EffectsUp: return QStringLiteral("Taken: - and = set the effects' volume");
        case VolumeKey::None: break;
    }
    // Without a place or a known Qt key, every such key would match every other one.
    if (key.scanCode == 0 && (key.qtKey == 0 || key.qtKey == Qt::Key_unknown))
        return QStringLiteral("This key cannot be told from others");
    // Finding `slot` itself is no conflict, so a player may choose the key already set there.
    const int taken = SlotOf(key);
    if (taken >= 0 && taken != slot) {
        const GameKey& owner = GameKeys().at(static_cast<std::size_t>(taken));
        return QStringLiteral("Taken: player %1's %2").arg(owner.player).arg(QLatin1String(owner.action));
    }
    return {};
}

void KeyBindings::Load(const std::array<QString, kCount>& texts) {
    // Each early return below leaves these defaults in place, because the texts are read into a
    // separate map.
    Reset();
    KeyBindings read;
    for (int slot = 0; slot < kCount; ++slot) {
        const QString& text = texts.at(static_cast<std::size_t>(slot));
        if (text.isEmpty()) continue;  // never changed
        std::optional<PhysicalKey> key = PhysicalKey::FromText(text);
        if (!key) return;
        read.Set(slot, *key);
    }
    // Checked only once all slots are set, so that swapped keys pass: with Left and Right
    // exchanged, checking slot 0 at once would still find its new key at slot 1. If slots 2 and 5
    // share a key, slot 5 finds slot 2 and the whole map is dropped.
    for (int slot = 0; slot < kCount; ++slot)
        if (!read.Refusal(slot, read.Key(slot)).isEmpty()) return;
    *this = read;
}

}  // namespace kelda::qt
