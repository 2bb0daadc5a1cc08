// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AssetKit.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unordered_map>

namespace assetkit {

// --- Palette reduction ---------------------------------------------------------

namespace {

// Turns generated pictures and sample data into files: indexed GIFs, PCM waves and MIDI. For a
// picture, quantise counts the distinct colours, builds a palette and stores one index per pixel,
// which is the form writeGif accepts. For a sound, finishSound changes the samples in place before
// writeWav clamps and stores them. A MidiTrack collects events in any order of time, and sorting
// and delta times wait until writeMidi asks for the encoded body. The writers report failure
// through their return value.
struct ColourCount {
    std::array<int, 3> c;
    int n;
};

// A group of distinct colours that median cut will turn into one palette entry. In quantise a box
// always holds at least one colour, since a split leaves neither half empty.
struct Box {
    std::vector<ColourCount> items;
    // Spread of one channel, from the lowest to the highest value present. A single colour gives
    // 0.
    int range(int ch) const {
        int lo = 255, hi = 0;
        for (const auto& it : items) {
            lo = std::min(lo, it.c[ch]);
            hi = std::max(hi, it.c[ch]);
        }
        return hi - lo;
    }
    // Number of pixels the box stands for, not its number of distinct colours.
    long weight() const {
        long w = 0;
        for (const auto& it : items) w += it.n;
        return w;
    }
};

// Average colour with each colour counted as often as it occurs, so 3 pixels of red 100 and 1 of
// red 200 give 125. A total weight of zero returns black instead of dividing by zero.
std::array<double, 3> mean(const std::vector<ColourCount>& items) {
    double s[3] = {0, 0, 0};
    double w = 0;
    for (const auto& it : items) {
        for (int ch = 0; ch < 3; ++ch) s[ch] += double(it.c[ch]) * it.n;
        w += it.n;
    }
    if (w == 0) return {0, 0, 0};
    return {s[0] / w, s[1] / w, s[2] / w};
}

// Linear search for the closest entry. The strict comparison keeps the lower index on a tie, and
// an empty palette yields 0.
int nearest(const std::vector<std::array<double, 3>>& pal, const std::array<int, 3>& c) {
    int best = 0;
    double bestD = 1e300;
    for (size_t i = 0; i < pal.size(); ++i) {
        // Weighted distance: the eye is most sensitive to green.
        double dr = pal[i][0] - c[0], dg = pal[i][1] - c[1], db = pal[i][2] - c[2];
        double d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (d < bestD) {
            bestD = d;
            best = int(i);
        }
    }
    return best;
}

}  // namespace

// maxColours may be at most 256, because the result stores each index in one byte. Alpha is
// ignored throughout.
QImage quantise(const QImage& input, int maxColours) {
    const QImage rgb = input.convertToFormat(QImage::Format_RGB32);
    std::unordered_map<uint32_t, int> counts;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) ++counts[line[x] & 0xffffffu];
    }
    std::vector<ColourCount> all;
    all.reserve(counts.size());
    for (const auto& [key, n] : counts)
        all.push_back({{int(key >> 16 & 255), int(key >> 8 & 255), int(key & 255)}, n});
    // The hash map yields its entries in no particular order. Sorting gives the later steps a
    // fixed starting order, so equal pictures get equal palettes.
    std::sort(all.begin(), all.end(), [](const ColourCount& a, const ColourCount& b) {
        return a.c < b.c;
    });

    std::vector<std::array<double, 3>> palette;
    // With few enough colours every one becomes its own entry, and the mapping below finds it at
    // distance zero, so nothing is lost.
    if (int(all.size()) <= maxColours) {
        for (const auto& it : all) palette.push_back({double(it.c[0]), double(it.c[1]), double(it.c[2])});
    } else {
        std::vector<Box> boxes{Box{all}};
        while (int(boxes.size()) < maxColours) {
            // Split the box with the largest weighted spread.
            int pick = -1;
            double best = 0;
            for (size_t i = 0; i < boxes.size(); ++i) {
                // A single colour can't be divided. When only such boxes are left, pick stays -1
                // and the loop ends.
                if (boxes[i].items.size() < 2) continue;
                int r = std::max({boxes[i].range(0), boxes[i].range(1), boxes[i].range(2)});
                // The root damps the effect of sheer pixel count. A range of 100 over 400 pixels
                // scores 2000 and beats a range of 150 over 100 pixels, which scores 1500.
                double score = double(r) * std::sqrt(double(boxes[i].weight()));
                if (score > best) {
                    best = score;
                    pick = int(i);
                }
            }
            if (pick < 0) break;
            // The slot is empty after the move until the first half is put back into it below.
            Box box = std::move(boxes[pick]);
            int ch = 0;
            for (int k = 1; k < 3; ++k)
                if (box.range(k) > box.range(ch)) ch = k;
            // Orders the colours along the widest channel. Falling back to the whole colour on a
            // tie makes the order complete, so the cut doesn't depend on how sort treats equals.
            std::sort(box.items.begin(), box.items.end(), [ch](const ColourCount& a, const ColourCount& b) {
                return a.c[ch] != b.c[ch] ? a.c[ch] < b.c[ch] : a.c < b.c;
            });
            // Cuts where half of the pixels, not half of the colours, have been passed. Counts 5,
            // 1, 1, 1 give half = 4 and a cut after the first colour. The loop stops one item
            // early, so counts 1, 1, 1, 5 cut after the third and the second half still has a
            // colour.
            long half = box.weight() / 2, run = 0;
            size_t cut = 1;
            for (size_t i = 0; i + 1 < box.items.size(); ++i) {
                run += box.items[i].n;
                cut = i + 1;
                if (run >= half) break;
            }
            Box a, b;
            a.items.assign(box.items.begin(), box.items.begin() + long(cut));
            b.items.assign(box.items.begin() + long(cut), box.items.end());
            boxes[pick] = std::move(a);
            boxes.push_back(std::move(b));
        }
        for (const auto& box : boxes) palette.push_back(mean(box.items));
        // A few rounds of k-means pull the entries to the colours' centres.
        for (int round = 0; round < 4; ++round) {
            // Slots 0 to 2 gather the weighted channel sums and slot 3 the pixel count.
            std::vector<std::array<double, 4>> sums(palette.size(), {0, 0, 0, 0});
            for (const auto& it : all) {
                auto& s = sums[size_t(nearest(palette, it.c))];
                for (int ch = 0; ch < 3; ++ch) s[ch] += double(it.c[ch]) * it.n;
                s[3] += it.n;
            }
            // An entry that attracted no colour keeps its place, which also avoids a division by
            // zero.
            for (size_t i = 0; i < palette.size(); ++i)
                if (sums[i][3] > 0)
                    for (int ch = 0; ch < 3; ++ch) palette[i][ch] = sums[i][ch] / sums[i][3];
        }
        // Rounding comes after the last round so that the means stay exact while they move. The
        // integer casts for the colour table then lose nothing, and the final search uses the very
        // colours stored there.
        for (auto& p : palette)
            for (auto& v : p) v = std::round(v);
    }

    QImage out(rgb.size(), QImage::Format_Indexed8);
    QVector<QRgb> table;
    for (const auto& p : palette) table.push_back(qRgb(int(p[0]), int(p[1]), int(p[2])));
    out.setColorTable(table);
    // Remembers the index for each colour already met, so the palette is searched once per
    // distinct colour and not once per pixel.
    std::unordered_map<uint32_t, int> cache;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            uint32_t key = line[x] & 0xffffffu;
            auto it = cache.find(key);
            if (it == cache.end())
                it = cache.emplace(key, nearest(palette, {int(key >> 16 & 255), int(key >> 8 & 255), int(key & 255)})).first;
            dst[x] = uchar(it->second);
        }
    }
    return out;
}

// The tile needs at least one row, as its height is the divisor. With a tile of 4 rows, row 9 of
// the result is row 1.
QImage repeatRows(const QImage& tile, int height) {
    QImage out(tile.width(), height, tile.format());
    // Indexed rows hold only indices, so the new image needs the tile's colour table to show the
    // same colours.
    if (tile.format() == QImage::Format_Indexed8) out.setColorTable(tile.colorTable());
    for (int y = 0; y < height; ++y)
        std::copy_n(tile.constScanLine(y % tile.height()), tile.bytesPerLine(), out.scanLine(y));
    return out;
}

bool writeGif(const QString& path, const QImage& indexed) {
    if (indexed.format() != QImage::Format_Indexed8) return false;
    const QVector<QRgb> table = indexed.colorTable();
    // A GIF colour map has a power of two as its size: 5 colours take a map of 8, with the spare
    // entries black. The smallest map used is 2.
    int size = 2;
    while (size < table.size()) size *= 2;
    std::vector<GifColorType> colours(size_t(size), GifColorType{0, 0, 0});
    for (int i = 0; i < table.size(); ++i)
        colours[size_t(i)] = GifColorType{GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])),
                                          GifByteType(qBlue(table[i]))};
    ColorMapObject* map = GifMakeMapObject(size, colours.data());
    if (!map) return false;
    int error = 0;
    const QByteArray name = path.toLocal8Bit();
    // The false argument lets giflib overwrite a file that already exists.
    GifFileType* gif = EGifOpenFileName(name.constData(), false, &error);
    if (!gif) {
        GifFreeMapObject(map);
        return false;
    }
    // The map goes in as the global one and the image has none of its own. If the screen
    // descriptor fails, the image descriptor isn't attempted.
    bool ok = EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    std::vector<GifPixelType> row(size_t(indexed.width()));
    for (int y = 0; ok && y < indexed.height(); ++y) {
        // EGifPutLine takes a pointer to writable pixels, so each row is passed as a copy.
        std::copy_n(indexed.constScanLine(y), indexed.width(), row.data());
        ok = EGifPutLine(gif, row.data(), indexed.width()) == GIF_OK;
    }
    // The close call stands first in the condition so that it runs even after a failed write and
    // releases the handle.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    GifFreeMapObject(map);
    // giflib creates the file readable by its owner only.
    namespace fs = std::filesystem;
    std::error_code ec;
    // Errors go into ec and are not looked at: failing to change the permissions doesn't turn a
    // written GIF into a failure.
    fs::permissions(fs::path(name.constData()),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read, ec);
    return ok;
}

// --- Waves -------------------------------------------------------------------

namespace {
// Low byte first, as RIFF requires, whatever the byte order of the machine.
void put16(std::ofstream& f, uint16_t v) {
    f.put(char(v & 255));
    f.put(char(v >> 8));
}
// The low half goes first, so 0x12345678 is written as 78 56 34 12.
void put32(std::ofstream& f, uint32_t v) {
    put16(f, uint16_t(v & 0xffff));
    put16(f, uint16_t(v >> 16));
}
}  // namespace

bool writeWav(const std::string& path, const std::vector<double>& samples, int rate) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and
    // 8 for the data header make 36, plus the samples.
    put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, uint32_t(rate));
    // Bytes per second, then below it bytes per sample frame and bits per sample. All three follow
    // from one channel of 16 bits and must change together.
    put32(f, uint32_t(rate * 2));
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, dataBytes);
    for (double s : samples) {
        // Clamping keeps louder samples from wrapping round. The scale is the same on both sides
        // of zero: 1 becomes 32767, -1 becomes -32767.
        long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        put16(f, uint16_t(int16_t(v)));
    }
    return bool(f);
}

void finishSound(std::vector<double>& samples, int rate, double peak, double fadeInMs, double fadeOutMs) {
    double top = 0;
    for (double s : samples) top = std::max(top, std::abs(s));
    // Pure silence has no peak to scale by and is left as it is.
    if (top > 0)
        for (double& s : samples) s *= peak / top;
    // At a rate of 44100, 4 ms is 176 samples and 12 ms is 529, both rounded down.
    const size_t in = size_t(rate * fadeInMs / 1000.0), out = size_t(rate * fadeOutMs / 1000.0);
    // The factor starts at 0 and rises linearly. A fade of no samples skips the loop, so there is
    // no division by zero. In a sound shorter than both fades they overlap and multiply.
    for (size_t i = 0; i < in && i < samples.size(); ++i) samples[i] *= double(i) / double(in);
    for (size_t i = 0; i < out && i < samples.size(); ++i)
        samples[samples.size() - 1 - i] *= double(i) / double(out);
}

// --- MIDI --------------------------------------------------------------------

void MidiTrack::add(uint32_t tick, int order, std::vector<uint8_t> bytes) {
    // The event's position in the list becomes its sequence number, which keeps events of equal
    // tick and order as they were added.
    events_.push_back({tick, order, int(events_.size()), std::move(bytes)});
}

// A meta event with three data bytes, highest first: 500000 microseconds, or 120 beats a minute,
// becomes 07 A1 20. Values must fit in 24 bits.
void MidiTrack::tempo(uint32_t tick, uint32_t us) {
    add(tick, 1, {0xff, 0x51, 0x03, uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)});
}

// MIDI stores the denominator as a power of two, so 6/8 is passed as 6 and 3.
void MidiTrack::timeSignature(uint32_t tick, int num, int denPow2) {
    add(tick, 1, {0xff, 0x58, 0x04, uint8_t(num), uint8_t(denPow2), 24, 8});
}

// The length takes a single byte here, so the text must stay under 128 bytes.
void MidiTrack::name(uint32_t tick, const std::string& text) {
    std::vector<uint8_t> b{0xff, 0x03, uint8_t(text.size())};
    b.insert(b.end(), text.begin(), text.end());
    add(tick, 1, b);
}

// The channel, 0 to 15, fills the low four bits of the status byte.
void MidiTrack::program(uint32_t tick, int channel, int program) {
    add(tick, 1, {uint8_t(0xc0 | channel), uint8_t(program)});
}

void MidiTrack::control(uint32_t tick, int channel, int controller, int value) {
    add(tick, 1, {uint8_t(0xb0 | channel), uint8_t(controller), uint8_t(value)});
}

// The note-off has order 0 and the note-on order 2. When a key is struck again on the tick where
// its last note ends, the old note is released first and doesn't cut off the new one. Velocity is
// kept at 1 or more because a note-on with velocity 0 means note-off. The length must be at least
// one tick for the pair to stay in order.
void MidiTrack::note(uint32_t tick, uint32_t length, int channel, int key, int velocity) {
    add(tick, 2, {uint8_t(0x90 | channel), uint8_t(key), uint8_t(std::clamp(velocity, 1, 127))});
    add(tick + length, 0, {uint8_t(0x80 | channel), uint8_t(key), 0});
}

std::vector<uint8_t> MidiTrack::encode() const {
    // Sorting a copy leaves the track unchanged, so it can be encoded again or extended.
    std::vector<Event> sorted = events_;
    std::sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
        if (a.tick != b.tick) return a.tick < b.tick;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });
    std::vector<uint8_t> out;
    uint32_t last = 0;
    // Writes a variable-length number: groups of 7 bits, highest first, with the top bit set on
    // all but the last. The groups are found lowest first and then emitted backwards, so 480
    // becomes 83 60. Five bytes are enough for 32 bits, and 0 still gives one byte.
    auto varLen = [&out](uint32_t v) {
        uint8_t buf[5];
        int n = 0;
        buf[n++] = uint8_t(v & 0x7f);
        while (v >>= 7) buf[n++] = uint8_t(0x80 | (v & 0x7f));
        while (n) out.push_back(buf[--n]);
    };
    for (const auto& e : sorted) {
        // Each event carries its distance from the one before. The sort guarantees that this
        // unsigned difference can't wrap.
        varLen(e.tick - last);
        last = e.tick;
        out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    }
    // With the last event at tick 1440 and end_ at 1920, the end marker waits 480 ticks. An
    // earlier end_ gives 0.
    varLen(end_ > last ? end_ - last : 0);
    out.insert(out.end(), {0xff, 0x2f, 0x00});
    return out;
}

// MIDI puts the high byte first, the opposite of the wave helpers above.
bool writeMidi(const std::string& path, int ticksPerQuarter, const std::vector<MidiTrack>& tracks) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    auto be32 = [&f](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) f.put(char(v >> s & 255));
    };
    auto be16 = [&f](uint16_t v) {
        f.put(char(v >> 8));
        f.put(char(v & 255));
    };
    f.write("MThd", 4);
    be32(6);
    be16(1);
    be16(uint16_t(tracks.size()));
    be16(uint16_t(ticksPerQuarter));
    for (const auto& t : tracks) {
        // The body is encoded before its header is written, because the chunk's length comes ahead
        // of its data.
        const auto body = t.encode();
        f.write("MTrk", 4);
        be32(uint32_t(body.size()));
        f.write(reinterpret_cast<const char*>(body.data()), std::streamsize(body.size()));
    }
    return bool(f);
}

}  // namespace assetkit
