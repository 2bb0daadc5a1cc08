// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/input/VolumeKeys.h"

namespace kelda::qt {

namespace {
// The kernel's input codes plus 8, as X11 and Wayland number the keys.
constexpr quint32 kMinusPlace = 20, kEqualPlace = 21, kLeftBracketPlace = 34, kRightBracketPlace = 35;
}  // namespace

VolumeKey VolumeKeyAt(int qtKey, quint32 nativeScanCode) {
    if (nativeScanCode != 0) {
        switch (nativeScanCode) {
            case kLeftBracketPlace: return VolumeKey::MusicDown;
            case kRightBracketPlace: return VolumeKey::MusicUp;
            case kMinusPlace: return VolumeKey::EffectsDown;
            case kEqualPlace: return VolumeKey::EffectsUp;
            default: return VolumeKey::None;
        }
    }
    switch (qtKey) {
        case Qt::Key_BracketLeft: return VolumeKey::MusicDown;
        case Qt::Key_BracketRight: return VolumeKey::MusicUp;
        case Qt::Key_Minus: return VolumeKey::EffectsDown;
        case Qt::Key_Equal: return VolumeKey::EffectsUp;
        default: return VolumeKey::None;
    }
}

}  // namespace kelda::qt
