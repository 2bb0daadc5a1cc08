// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers shared by KELDA's asset generators: palette reduction, a GIF
// writer on giflib, a 16-bit PCM wave writer and a standard MIDI file builder.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace assetkit {

// --- Pictures ---------------------------------------------------------------

// Reduces an RGB picture to at most maxColours colours (median cut followed by
// a few rounds of k-means) and maps every pixel to its nearest palette entry.
// No dithering, so equal input rows give equal output rows.
QImage quantise(const QImage& rgb, int maxColours = 256);

// Writes an indexed picture as a GIF file; returns false on failure.
bool writeGif(const QString& path, const QImage& indexed);

// Stacks rows of a picture: row r of the result is row (r mod tile.height())
// of the tile. Used to make backgrounds whose rows repeat without a seam.
QImage repeatRows(const QImage& tile, int height);

// --- Waves ------------------------------------------------------------------

// Writes mono samples in -1 … 1 as 16-bit PCM.
bool writeWav(const std::string& path, const std::vector<double>& samples, int rate);

// Scales samples so the loudest sits at peak and fades the first and last
// few milliseconds in and out, so the sound starts and ends at zero.
void finishSound(std::vector<double>& samples, int rate, double peak = 0.85,
                 double fadeInMs = 4.0, double fadeOutMs = 12.0);

// --- MIDI -------------------------------------------------------------------

class MidiTrack {
public:
    void tempo(uint32_t tick, uint32_t microsPerQuarter);
    void timeSignature(uint32_t tick, int num, int denPow2);
    void name(uint32_t tick, const std::string& text);
    void program(uint32_t tick, int channel, int program);
    void control(uint32_t tick, int channel, int controller, int value);
    void note(uint32_t tick, uint32_t length, int channel, int key, int velocity);
    void endAt(uint32_t tick) { end_ = tick; }  // the end-of-track comes no earlier than this
    std::vector<uint8_t> encode() const;  // the track chunk body with end-of-track

private:
    struct Event {
        uint32_t tick;
        int order;  // note-offs before others at one tick
        int seq;
        std::vector<uint8_t> bytes;
    };
    void add(uint32_t tick, int order, std::vector<uint8_t> bytes);
    std::vector<Event> events_;
    uint32_t end_ = 0;
};

// Writes a format 1 file with the given ticks per quarter note.
bool writeMidi(const std::string& path, int ticksPerQuarter, const std::vector<MidiTrack>& tracks);

}  // namespace assetkit
