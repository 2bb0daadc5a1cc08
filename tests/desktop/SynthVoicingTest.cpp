// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The music's voicing holds through the reset before every piece: the same
// held note comes out sample for sample as from a synthesizer set to linear
// interpolation after its reset, and not as from one left at the library's
// default.
#include <gtest/gtest.h>

#include <fluidsynth.h>

#include <QFile>
#include <QStandardPaths>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/desktop/audio/SynthVoicing.h"

namespace kelda::qt {
namespace {

QString GeneralMidiFont() {
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("sounds/sf2/TimGM6mb.sf2"));
}

// A high piano note, far above its sample's own pitch, so that the
// interpolation shows, held for 8192 frames on a synthesizer in the game's
// settings that `reset` prepared after a first note.
std::vector<std::int16_t> HeldNote(const QString& font, const std::function<void(fluid_synth_t*)>& reset) {
    fluid_settings_t* settings = NewSynthSettings(44100);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_synth_sfload(synth, QFile::encodeName(font).constData(), 1);
    std::vector<std::int16_t> frames(8192 * 2);
    fluid_synth_noteon(synth, 0, 60, 100);  // a piece played before
    fluid_synth_write_s16(synth, 1024, frames.data(), 0, 2, frames.data(), 1, 2);
    reset(synth);
    fluid_synth_noteon(synth, 0, 96, 110);
    fluid_synth_write_s16(synth, 8192, frames.data(), 0, 2, frames.data(), 1, 2);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return frames;
}

TEST(SynthVoicing, TheResetBeforeAPieceKeepsLinearInterpolation) {
    const QString font = GeneralMidiFont();
    ASSERT_FALSE(font.isEmpty()) << "no General MIDI sound font (a dependency of the build)";
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);

    const auto played = HeldNote(font, ResetInstruments);
    const auto linear = HeldNote(font, [](fluid_synth_t* synth) {
        fluid_synth_system_reset(synth);
        fluid_synth_set_interp_method(synth, -1, FLUID_INTERP_LINEAR);
    });
    const auto libraryDefault = HeldNote(font, fluid_synth_system_reset);

    ASSERT_NE(linear, libraryDefault) << "the note does not show the interpolation";
    EXPECT_EQ(played, linear);
}

}  // namespace
}  // namespace kelda::qt
