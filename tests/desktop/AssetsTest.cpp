// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the game's own asset files as they are kept under assets/: the
// sizes and colours the game relies on, sprite pairs that draw exactly their
// picture, backgrounds that scroll without a seam, clean wave cues and a
// well-formed looping MIDI piece.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QSet>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <complex>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

// KELDA_SOURCE_DIR has to be a string literal supplied by the build, since it is joined to the
// text beside it at compile time. The tests therefore read the files in the source tree, whatever
// folder they run from.
QString assetPath(const QString& name) { return QStringLiteral(KELDA_SOURCE_DIR "/assets/") + name; }

// A file that can't be read comes back as a null image, which callers have to check. The rest
// become 32-bit pixels, so that pictures stored with a palette can be compared by colour and whole
// rows byte by byte.
QImage loadRgb(const QString& name) {
    QImage img(assetPath(name));
    return img.isNull() ? img : img.convertToFormat(QImage::Format_RGB32);
}

QImage sprite(int n) { return loadRgb(QStringLiteral("sprites/Picture%1.png").arg(n)); }

// The mask drops the alpha byte. A null image counts as 0 colours and would pass an upper limit,
// so the callers assert that the image loaded first.
int colourCount(const QImage& rgb) {
    QSet<QRgb> seen;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) seen.insert(rgb.pixel(x, y) & 0xffffff);
    return int(seen.size());
}

// Both constants have a zero alpha byte, so compare them with the result of rgbOf and not with a
// raw pixel.
constexpr QRgb kWhite = 0xffffff, kBlack = 0x000000;
QRgb rgbOf(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xffffff; }

// Mask holders are the odd pictures; each one's image holder is the next.
const int kMasks[] = {1, 3, 5, 7, 9, 11, 13, 15, 17, 19};

// The game's sprite draw: AND with the mask, then OR with the image.
QImage drawPair(QImage background, const QImage& mask, const QImage& image) {
    // On ground the mask is white and the image black: 0x55aa33 & 0xffffff | 0 leaves 0x55aa33. On
    // the picture both hold the same colour c, and (background & c) | c is c. The background must
    // be at least as large as the mask; what lies beyond the mask keeps its pixels.
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            background.setPixel(x, y, 0xff000000u | ((background.pixel(x, y) & mask.pixel(x, y)) | image.pixel(x, y)));
    return background;
}

// The pixels of a pair that are not ground in either holder.
std::vector<bool> pictureArea(const QImage& mask, const QImage& image) {
    // Stored row by row, so pixel (x, y) is at y * width + x. Readers of the result have to use
    // the mask's width.
    std::vector<bool> area(size_t(mask.width() * mask.height()));
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            area[size_t(y * mask.width() + x)] = rgbOf(mask, x, y) != kWhite || rgbOf(image, x, y) != kBlack;
    return area;
}

// Turns an index back into a pixel: with width 55, index 1512 is column 27, row 27. The union
// starts from a null rectangle, which adds nothing, so an area with no picture gives a width and
// height of 0.
QRect boundsOf(const std::vector<bool>& area, int width) {
    QRect r;
    for (size_t i = 0; i < area.size(); ++i)
        if (area[i]) r |= QRect(int(i) % width, int(i) / width, 1, 1);
    return r;
}

}  // namespace

// --- Sprites --------------------------------------------------------------------

TEST(AssetsSprites, SizesAndColourCounts) {
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        const QImage img = sprite(n);
        ASSERT_FALSE(img.isNull());
        // This one pair has a smaller frame than the others, and the colour limit below is not
        // applied to it.
        const bool barrel = n == 15 || n == 16;
        EXPECT_EQ(img.size(), barrel ? QSize(49, 52) : QSize(55, 55));
        if (!barrel) {
            EXPECT_LE(colourCount(img), 256);
        }
    }
}

TEST(AssetsSprites, MaskAndImageShowOnePictureOnWhiteAndOnBlack) {
    for (int m : kMasks) {
        SCOPED_TRACE(m);
        const QImage mask = sprite(m), image = sprite(m + 1);
        // The loops take their bounds from the mask and read the image at the same places, so
        // unequal sizes must stop the test here. Two missing files would both have size 0 by 0 and
        // get past this, but then fail the picture count below, as 0 is not greater than 0.
        ASSERT_EQ(mask.size(), image.size());
        int picture = 0;
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x) {
                const QRgb a = rgbOf(mask, x, y), b = rgbOf(image, x, y);
                // Each pixel is ground in both holders or the same colour in both.
                const bool ground = a == kWhite && b == kBlack;
                // A pixel that is ground in one holder and picture in the other fails here: white
                // in the mask over red in the image would draw as background mixed with red.
                ASSERT_TRUE(ground || a == b) << "at " << x << "," << y;
                picture += !ground;
            }
        // At least a twentieth of the frame must be picture: more than 3025 / 20 = 151 pixels for
        // a 55 by 55 sprite.
        EXPECT_GT(picture, mask.width() * mask.height() / 20);
        // The frame's corners are ground.
        for (QPoint c : {QPoint(0, 0), QPoint(mask.width() - 1, mask.height() - 1)})
            EXPECT_EQ(rgbOf(mask, c.x(), c.y()), kWhite);
    }
}

TEST(AssetsSprites, AndThenOrDrawsExactlyThePictureOverAnyBackground) {
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 rng(2024);
    QImage noise(55, 55, QImage::Format_RGB32);
    for (int y = 0; y < 55; ++y)
        for (int x = 0; x < 55; ++x) noise.setPixel(x, y, 0xff000000u | (rng() & 0xffffff));
    // A new QImage has undefined contents, so these need the fills below before they are drawn on.
    QImage white(55, 55, QImage::Format_RGB32), black(55, 55, QImage::Format_RGB32), grey(55, 55, QImage::Format_RGB32);
    white.fill(Qt::white);
    black.fill(Qt::black);
    grey.fill(QColor(0x55, 0xaa, 0x33));

    for (int m : kMasks) {
        const QImage mask = sprite(m), image = sprite(m + 1);
        const auto area = pictureArea(mask, image);
        for (const QImage* bg : {&noise, &white, &black, &grey}) {
            SCOPED_TRACE(m);
            const QImage shown = drawPair(*bg, mask, image);
            for (int y = 0; y < mask.height(); ++y)
                for (int x = 0; x < mask.width(); ++x) {
                    // The expected pixel is worked out without the AND and OR: the image's colour
                    // inside the picture, the untouched background outside it.
                    const QRgb want = area[size_t(y * mask.width() + x)] ? rgbOf(image, x, y) : rgbOf(*bg, x, y);
                    ASSERT_EQ(rgbOf(shown, x, y), want) << "at " << x << "," << y;
                }
        }
    }
}

TEST(AssetsSprites, PlaneFacingsAreOneDrawingTurned) {
    // Turned clockwise by quarter turns, pixel for pixel.
    auto turned = [](const QImage& img, int quarters) {
        QImage cur = img;
        for (int q = 0; q < quarters; ++q) {
            // Width and height change places in a quarter turn. Pixel (x, y) moves to (height - 1
            // - y, x): in a 55 by 55 sprite the middle of the top edge, (27, 0), lands on the
            // middle of the right edge, (54, 27).
            QImage next(cur.height(), cur.width(), QImage::Format_RGB32);
            for (int y = 0; y < cur.height(); ++y)
                for (int x = 0; x < cur.width(); ++x) next.setPixel(cur.height() - 1 - y, x, cur.pixel(x, y));
            cur = next;
        }
        return cur;
    };
    struct Case {
        int from, to, quarters;
    };
    // These are all image holders. Each row says how many clockwise quarter turns lead from one
    // picture to the other, so 3 stands for a single turn to the left.
    const Case cases[] = {
        {2, 4, 2}, {2, 6, 1}, {2, 12, 3},  // the player: up, down, right, left
        {18, 20, 1},                       // the grey enemy: right, then down
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        EXPECT_EQ(turned(sprite(c.from), c.quarters), sprite(c.to));
    }
}

TEST(AssetsSprites, ShotBallIsSmallAndCentredExplosionFillsTheFrame) {
    // 55 is the frame width that the area was laid out with; another value would scatter the rows.
    const QRect ball = boundsOf(pictureArea(sprite(7), sprite(8)), 55);
    EXPECT_NEAR(ball.width(), 18, 2);
    EXPECT_NEAR(ball.height(), 18, 2);
    // The middle of a 55 pixel frame is pixel 27. A ball of even width can't sit exactly on it:
    // columns 18 to 35 give (18 + 35) / 2 = 26 in whole numbers, hence the tolerance of 1.
    EXPECT_NEAR(ball.center().x(), 27, 1);
    EXPECT_NEAR(ball.center().y(), 27, 1);

    const QRect blast = boundsOf(pictureArea(sprite(9), sprite(10)), 55);
    EXPECT_GE(blast.width(), 50);
    EXPECT_GE(blast.height(), 50);
}

// --- Backgrounds and the start-up picture ------------------------------------------

namespace {

// Undoes the sRGB curve, taking a channel from 0..255 to linear light from 0 to 1. Luminance has
// to be summed from linear values.
double linear(int c) {
    double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
// Contrast ratio of the green status text against a pixel.
double contrastWithGreen(QRgb c) {
    const double l = 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
    // 0.7152 is the luminance of full green, and 0.05 is added to both sides as in the WCAG
    // contrast formula. The text's luminance stays on top, so a background lighter than the text
    // gives less than 1: about 15.3 on black and 0.73 on white.
    return (0.7152 + 0.05) / (l + 0.05);
}

}  // namespace

TEST(AssetsBackgrounds, SizeColoursAndSeamlessPeriod) {
    for (const char* name : {"KELDABG3.gif", "KELDABG1.gif"}) {
        SCOPED_TRACE(name);
        const QImage bg = loadRgb(name);
        ASSERT_FALSE(bg.isNull());
        // The size has to be right before the row comparison and stops the test if it is not.
        ASSERT_EQ(bg.size(), QSize(641, 930));
        EXPECT_LE(colourCount(bg), 256);
        // The picture repeats after 451 rows: rows 0 to 478 must equal rows 451 to 929, so a view
        // that has moved down by 451 rows looks the same as at the start. At 4 bytes a pixel a row
        // has no padding, so comparing its raw bytes compares just its pixels.
        for (int r = 0; r + 451 < bg.height(); ++r)
            ASSERT_EQ(0, std::memcmp(bg.constScanLine(r), bg.constScanLine(r + 451), size_t(bg.bytesPerLine())))
                << "row " << r;
    }
}

TEST(AssetsBackgrounds, StatusStripKeepsGreenTextReadable) {
    // The status lines print in the left 250 pixels, over every row the
    // scrolling can bring there.
    for (const char* name : {"KELDABG3.gif", "KELDABG1.gif"}) {
        SCOPED_TRACE(name);
        const QImage bg = loadRgb(name);
        ASSERT_FALSE(bg.isNull());
        int poor = 0, total = 0;
        double sum = 0;
        for (int y = 0; y < bg.height(); ++y)
            for (int x = 0; x < 250; ++x) {
                const double c = contrastWithGreen(bg.pixel(x, y));
                poor += c < 3.0;
                sum += c;
                ++total;
            }
        // Fewer than one pixel in a hundred may fall below 3.0; for 930 rows of 250 pixels that
        // means fewer than 2325.
        EXPECT_LT(poor, total / 100);
        EXPECT_GT(sum / total, 4.5);
    }
}

TEST(AssetsBackgrounds, TheTwoLevelsAreDifferentScenes) {
    auto meanColour = [](const QImage& img) {
        double r = 0, g = 0, b = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                r += qRed(img.pixel(x, y));
                g += qGreen(img.pixel(x, y));
                b += qBlue(img.pixel(x, y));
            }
        // If a picture failed to load, n is 0 and the means are 0 / 0, not a number. Comparisons
        // with that are false, so the test fails as it should.
        const double n = double(img.width()) * img.height();
        return std::array<double, 3>{r / n, g / n, b / n};
    };
    const auto sea = meanColour(loadRgb("KELDABG3.gif")), forest = meanColour(loadRgb("KELDABG1.gif"));
    EXPECT_GT(sea[2], sea[1]);        // the first level is mostly water
    EXPECT_GT(forest[1], forest[2]);  // the second mostly woods and fields
}

TEST(AssetsStartup, SizeAndColours) {
    const QImage img = loadRgb("KELDA.gif");
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(634, 460));
    EXPECT_LE(colourCount(img), 256);
    EXPECT_GT(colourCount(img), 64);  // a picture, not a blank
}

// --- Wave cues ------------------------------------------------------------------

namespace {

// The zeros and the empty sample list also serve as the answer for a file that could not be read.
struct Wave {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;  // interleaved
    // Samples of all channels are stored together, so the count is divided by the channels first:
    // 22050 samples in stereo at 22050 Hz last 0.5 s.
    double seconds() const { return channels && rate ? double(samples.size()) / channels / rate : 0; }
};

// Little-endian, lowest byte first: the bytes 22 56 give 0x5622 = 22050. The cast to uint8_t keeps
// bytes from 0x80 up from being sign-extended. The caller makes sure that the bytes are there.
uint32_t le(const QByteArray& b, qsizetype at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | uint8_t(b[at + i]);
    return v;
}

// Walks the RIFF chunks and skips those it does not know. There is no error code: a file that is
// missing or has the wrong header gives an empty Wave, which the tests catch by asserting that
// there are samples.
Wave readWave(const QString& name) {
    QFile f(assetPath(name));
    Wave w;
    if (!f.open(QIODevice::ReadOnly)) return w;
    const QByteArray b = f.readAll();
    if (b.size() < 12 || b.left(4) != "RIFF" || b.mid(8, 4) != "WAVE") return w;
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = le(b, at + 4, 4), body = at + 8;
        // A chunk that claims more bytes than the file has ends the walk, and its contents are not
        // used.
        if (body + size > b.size()) break;
        if (id == "fmt ") {
            w.format = int(le(b, body, 2));
            w.channels = int(le(b, body + 2, 2));
            w.rate = int(le(b, body + 4, 4));
            // The data chunk is decoded only once this is known to be 16, so the format chunk has
            // to come before it.
            w.bits = int(le(b, body + 14, 2));
        } else if (id == "data" && w.bits == 16) {
            // The cast brings back the sign: 0xffff becomes -1. An odd last byte is left out.
            for (qsizetype i = 0; i + 1 < size; i += 2) w.samples.push_back(int16_t(le(b, body + i, 2)));
        }
        // RIFF chunks start at even offsets, so one of 5 bytes is followed by a pad byte and takes
        // 6. Without this the next id would be read one byte early.
        at = body + size + (size & 1);
    }
    return w;
}

}  // namespace

TEST(AssetsWaves, FormatLengthLevelAndQuietEnds) {
    struct Case {
        const char* name;
        double minSeconds, maxSeconds;
    };
    const Case cases[] = {{"INTRO.WAV", 1.0, 3.0}, {"FIRE.WAV", 0.1, 0.3}, {"EXPLODE.WAV", 0.5, 1.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Wave w = readWave(c.name);
        EXPECT_EQ(w.format, 1);  // PCM
        // Sixteen bits are needed for the peak limits below, which are in units of 1/32768 of full
        // scale.
        EXPECT_EQ(w.bits, 16);
        EXPECT_TRUE(w.channels == 1 || w.channels == 2);
        EXPECT_TRUE(w.rate == 22050 || w.rate == 44100);
        // The checks below read the first and last sample and can't go on without them.
        ASSERT_FALSE(w.samples.empty());
        EXPECT_GE(w.seconds(), c.minSeconds);
        EXPECT_LE(w.seconds(), c.maxSeconds);

        int peak = 0;
        // Widened to int first, because the absolute value of -32768 does not fit in 16 bits.
        for (int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_LT(peak, 32000);         // no clipping
        EXPECT_GT(peak, 32768 / 4);     // but clearly audible
        // No click: the sound starts and ends at rest and ramps from there.
        const size_t edge = size_t(w.rate / 1000) * size_t(w.channels);  // one millisecond
        // At 44100 Hz in stereo the edge is 44 * 2 = 88 samples, taken from the front and,
        // counting backwards, from the end.
        int startPeak = 0, endPeak = 0;
        for (size_t i = 0; i < edge; ++i) {
            startPeak = std::max(startPeak, std::abs(int(w.samples[i])));
            endPeak = std::max(endPeak, std::abs(int(w.samples[w.samples.size() - 1 - i])));
        }
        EXPECT_LE(std::abs(int(w.samples.front())), 64);
        EXPECT_LE(std::abs(int(w.samples.back())), 64);
        // The start may reach a third of the peak within its millisecond, while the end has to
        // have died down to a tenth.
        EXPECT_LT(startPeak, peak / 3);
        EXPECT_LT(endPeak, peak / 10);
    }
}

// --- How the cues sound ------------------------------------------------------------

namespace {

// The channels averaged, 1.0 being full scale.
std::vector<double> mono(const Wave& w) {
    // One value per frame. In stereo, samples 6 and 7 both go to entry 3, each with half its
    // weight.
    std::vector<double> x(w.samples.size() / std::max(1, w.channels), 0.0);
    for (size_t i = 0; i < w.samples.size(); ++i) x[i / w.channels] += w.samples[i] / 32768.0 / w.channels;
    return x;
}

// The energy spectrum of the whole sound: |X(k)|^2 for bins k of rate/size Hz.
std::vector<double> powerSpectrum(const std::vector<double>& x, size_t& size) {
    // The transform below needs a power of two, so the sound is padded with zeros: 30000 samples
    // become 32768. The padded size is handed back because it, and not the length of the sound,
    // sets the width of a bin.
    size = 1;
    while (size < x.size()) size *= 2;
    std::vector<std::complex<double>> a(size);
    for (size_t i = 0; i < x.size(); ++i) a[i] = x[i];
    // Here j is i with its bits in reverse, counted up from the top bit: for size 8, 1 pairs with
    // 4 and 3 with 6. Swapping only when i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < size; ++i) {  // bit reversal
        size_t bit = size >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each pass joins neighbouring transforms of len / 2 values into one of len, in place, until
    // one covers the whole array. It relies on the bit-reversed order made above.
    for (size_t len = 2; len <= size; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * M_PI / double(len));
        for (size_t i = 0; i < size; i += len) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
    // For real input the upper half mirrors the lower one, so half of the bins is enough.
    std::vector<double> power(size / 2);
    for (size_t k = 0; k < size / 2; ++k) power[k] = std::norm(a[k]);
    return power;
}

double energyShareAbove(const std::vector<double>& x, int rate, double hz) {
    size_t size = 0;
    const std::vector<double> power = powerSpectrum(x, size);
    double above = 0, all = 0;
    // Bin 0 is the constant offset of the wave, which is not heard, and is left out of both sums.
    for (size_t k = 1; k < power.size(); ++k) {
        all += power[k];
        if (double(k) * rate / double(size) > hz) above += power[k];
    }
    // Pure silence has no energy to share out and gives 0 instead of a division by zero.
    return all > 0 ? above / all : 0;
}

// The RMS of the loudest `seconds` of the sound, silence after its end.
double loudestRms(const std::vector<double>& x, int rate, double seconds) {
    // The sum slides along the sound: once n samples are in, adding one takes out the one n places
    // back. A sound shorter than n is still divided by n, so a 0.2 s shot measured over 0.3 s
    // counts as having 0.1 s of silence. That lets sounds of different length be compared.
    const size_t n = size_t(seconds * rate);
    double sum = 0, best = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sum += x[i] * x[i];
        if (i >= n) sum -= x[i - n] * x[i - n];
        best = std::max(best, sum);
    }
    return std::sqrt(best / double(n));
}

// The longest stretch in which the level (RMS of 10 ms blocks) stays within
// `db` of the loudest block.
double secondsWithin(const std::vector<double>& x, int rate, double db) {
    // At 22050 Hz a block is 220 samples. A last block that is not full is dropped.
    const size_t block = size_t(rate / 100);
    std::vector<double> level;
    for (size_t i = 0; i + block <= x.size(); i += block) {
        double sum = 0;
        for (size_t k = i; k < i + block; ++k) sum += x[k] * x[k];
        level.push_back(std::sqrt(sum / double(block)));
    }
    // The loudest block sets the scale, so the sound must hold at least one full block. 24 dB
    // below it is a factor of 10^(-24/20), about 0.063.
    const double floor = *std::max_element(level.begin(), level.end()) * std::pow(10.0, -db / 20);
    size_t run = 0, longest = 0;
    for (double l : level) {
        run = l >= floor ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return double(longest) / 100.0;
}

// Samples that stand out alone: louder than -54 dB of full scale and more
// than three times the RMS of the 5 ms around them.
int spikes(const std::vector<double>& x, int rate) {
    // 2.5 ms to each side: 110 samples at 44100 Hz, so a window of 221 with the sample itself.
    const size_t half = size_t(rate / 400);
    int count = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        if (std::abs(x[i]) < 0.002) continue;
        // The window is cut short at both ends of the sound, and the mean below is taken over the
        // samples really in it.
        const size_t from = i > half ? i - half : 0, to = std::min(x.size(), i + half + 1);
        double sum = 0;
        for (size_t k = from; k < to; ++k) sum += x[k] * x[k];
        // The peak of a steady sine is about 1.4 times its RMS, well under 3. A lone sample in a
        // silent window of 221 is nearly 15 times the RMS and counts.
        count += std::abs(x[i]) > 3 * std::sqrt(sum / double(to - from));
    }
    return count;
}

// For amplitudes, not energies: the 3.0 asked for below is a ratio of about 1.41.
double db(double ratio) { return 20 * std::log10(ratio); }

}  // namespace

TEST(AssetsWaves, TheExplosionIsABroadLongBurstLouderThanTheShotWithoutSpikes) {
    const Wave explosion = readWave("EXPLODE.WAV"), shot = readWave("FIRE.WAV");
    ASSERT_FALSE(explosion.samples.empty());
    ASSERT_FALSE(shot.samples.empty());
    const std::vector<double> x = mono(explosion);
    // Its weight where small speakers play, a thump under it.
    const double above150 = energyShareAbove(x, explosion.rate, 150);
    // The rest of the energy lies at or below 150 Hz, so the two limits leave between 5 and 40
    // percent for the thump.
    EXPECT_GE(above150, 0.60);
    EXPECT_LE(above150, 0.95);
    EXPECT_GE(secondsWithin(x, explosion.rate, 24), 0.40);
    // Both sounds are measured over the same 0.3 s, so the length of the shot counts as well as
    // its level.
    EXPECT_GE(db(loudestRms(x, explosion.rate, 0.3) / loudestRms(mono(shot), shot.rate, 0.3)), 3.0);
    EXPECT_EQ(spikes(x, explosion.rate), 0);
}

TEST(AssetsWaves, TheFanfareIsInTheMusicsKeyOfAMinor) {
    const Wave fanfare = readWave("INTRO.WAV");
    ASSERT_FALSE(fanfare.samples.empty());
    size_t size = 0;
    const std::vector<double> power = powerSpectrum(mono(fanfare), size);
    // Its energy by pitch class (0 = C), from 100 Hz to 2 kHz.
    std::array<double, 12> chroma{};
    for (size_t k = 1; k < power.size(); ++k) {
        const double hz = double(k) * fanfare.rate / double(size);
        if (hz < 100 || hz > 2000) continue;
        // The nearest MIDI key, with 440 Hz as 69; 69 % 12 = 9 is A, and 261.6 Hz gives 60, which
        // is C. From 100 Hz up the key is at least 43, so the remainder can't be negative.
        const int key = int(std::lround(69 + 12 * std::log2(hz / 440.0)));
        chroma[size_t(key % 12)] += power[k];
    }
    // Holds the pitch classes themselves, sorted by falling energy, so that the first three are
    // the strongest. Comparing them as a set leaves their order among themselves free.
    std::array<int, 12> order{};
    for (int i = 0; i < 12; ++i) order[size_t(i)] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return chroma[size_t(a)] > chroma[size_t(b)]; });
    // The A minor chord's A, C and E carry the most; nothing from outside the
    // key (C#, G#, F#, D#, A#) comes near them.
    EXPECT_EQ(std::set<int>(order.begin(), order.begin() + 3), (std::set<int>{9, 0, 4}));
    // Measured against the weakest of the three chord notes. The other notes of the key, D, F, G
    // and B, are only required to stay out of the first three.
    for (int outside : {1, 3, 6, 8, 10}) EXPECT_LT(chroma[size_t(outside)], chroma[size_t(order[2])] / 4) << outside;
}

// --- Music ------------------------------------------------------------------------

namespace {

struct Midi {
    int format = -1, trackCount = 0, division = 0;
    std::vector<std::pair<uint32_t, uint32_t>> tempos;  // tick, microseconds per quarter
    std::map<int, int> notesByChannel;
    std::map<int, int> programs;         // channel -> program
    std::vector<int> notesByTrack;       // note-ons in each track
    uint32_t endTick = 0;
    // Set at the very end of reading. When it is false the other fields may hold part of a file,
    // so test it before using them.
    bool wellFormed = false;

    // Adds up the stretches between tempo changes, at 500000 microseconds a quarter until the
    // first one. With 480 ticks to a quarter, 960 ticks at that tempo last 1 s. The tempos must be
    // in order of tick, and division must not be 0.
    double seconds() const {
        double s = 0;
        uint32_t tick = 0, us = 500000;
        for (const auto& [t, v] : tempos) {
            // Both ends are cut to endTick, so a tempo change after the last track has ended adds
            // no time.
            s += double(std::min(t, endTick) - std::min(tick, endTick)) * us / division / 1e6;
            tick = t;
            us = v;
        }
        if (endTick > tick) s += double(endTick - tick) * us / division / 1e6;
        return s;
    }
};

// Big-endian, highest byte first, as MIDI files store numbers: 07 a1 20 is 500000.
uint32_t be(const QByteArray& b, qsizetype at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | uint8_t(b[at + i]);
    return v;
}

// Reads the header, then as many tracks as it announces. Any early return leaves wellFormed false.
Midi readMidi(const QString& name) {
    Midi m;
    QFile f(assetPath(name));
    if (!f.open(QIODevice::ReadOnly)) return m;
    const QByteArray b = f.readAll();
    if (b.size() < 14 || b.left(4) != "MThd" || be(b, 4, 4) != 6) return m;
    m.format = int(be(b, 8, 2));
    m.trackCount = int(be(b, 10, 2));
    m.division = int(be(b, 12, 2));
    qsizetype at = 14;
    for (int t = 0; t < m.trackCount; ++t) {
        if (at + 8 > b.size() || b.mid(at, 4) != "MTrk") return m;
        const qsizetype end = at + 8 + be(b, at + 4, 4);
        if (end > b.size()) return m;
        qsizetype p = at + 8;
        uint32_t tick = 0;
        // Kept between events, because a MIDI event may leave out its status byte when it is the
        // same as the last one.
        uint8_t status = 0;
        int notes = 0;
        bool ended = false;
        // A variable-length number has 7 bits in each byte, and a set top bit means that more
        // follow: 81 48 is 1 * 128 + 72 = 200. It moves p past what it read.
        auto varLen = [&]() {
            uint32_t v = 0;
            uint8_t c;
            do {
                c = uint8_t(b[p++]);
                v = v << 7 | (c & 0x7f);
            } while ((c & 0x80) && p < end);
            return v;
        };
        while (p < end && !ended) {
            // Times are stored as the distance from the event before, and each track counts from
            // 0.
            tick += varLen();
            // With the top bit clear this is already the first data byte of an event under the
            // earlier status, so p stays where it is.
            uint8_t c = uint8_t(b[p]);
            if (c & 0x80) {
                status = c;
                ++p;
            }
            if (status == 0xff) {
                const uint8_t type = uint8_t(b[p++]);
                const uint32_t len = varLen();
                // A tempo event carries three bytes, the microseconds in a quarter note.
                if (type == 0x51 && len == 3) m.tempos.push_back({tick, be(b, p, 3)});
                if (type == 0x2f) ended = true;
                p += len;
                // Meta and system exclusive events end the running status, so the next event has
                // to bring its own.
                status = 0;
            } else if (status == 0xf0 || status == 0xf7) {
                p += varLen();
                status = 0;
            } else {
                const int kind = status >> 4, ch = status & 15;
                const int d1 = uint8_t(b[p++]);
                // Program change and channel pressure have one data byte, the other channel events
                // two. Reading the wrong number would put the rest of the track out of step.
                const int d2 = (kind == 0xc || kind == 0xd) ? 0 : uint8_t(b[p++]);
                // A note-on with velocity 0 is a way to write a note-off and is not counted.
                if (kind == 0x9 && d2 > 0) {
                    ++m.notesByChannel[ch];
                    ++notes;
                }
                if (kind == 0xc) m.programs[ch] = d1;
            }
        }
        // A track must close with its end marker, not just run out of bytes.
        if (!ended) return m;
        m.notesByTrack.push_back(notes);
        // The tracks play together, so the piece lasts as long as the longest one.
        m.endTick = std::max(m.endTick, tick);
        at = end;
    }
    // Tempo events may come from several tracks, and seconds() needs them in order. Being stable,
    // the sort keeps file order at equal ticks, so the later one takes effect.
    std::stable_sort(m.tempos.begin(), m.tempos.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The last announced track has to end exactly at the end of the file, with nothing after it.
    m.wellFormed = at == b.size();
    return m;
}

}  // namespace

TEST(AssetsMusic, FormatOneWithTempoMelodyBassAndDrumTracks) {
    const Midi m = readMidi("FINAL.MID");
    ASSERT_TRUE(m.wellFormed);
    EXPECT_EQ(m.format, 1);
    EXPECT_GE(m.trackCount, 4);
    EXPECT_GT(m.division, 0);
    // A tempo can only come from a track that was read, so past this line both calls of front()
    // have an element to return.
    ASSERT_FALSE(m.tempos.empty());
    // A first tempo later than tick 0 would leave the start of the piece at the default speed.
    EXPECT_EQ(m.tempos.front().first, 0u);
    EXPECT_EQ(m.notesByTrack.front(), 0);  // the first track carries tempo and metre only

    // Channels are stored from 0, so channel 10 is key 9. The count comes first because at()
    // throws for a missing key.
    EXPECT_GT(m.notesByChannel.count(9) ? m.notesByChannel.at(9) : 0, 100);  // drums, channel 10
    int melodic = 0;
    for (const auto& [ch, n] : m.notesByChannel)
        if (ch != 9 && n > 0) {
            ++melodic;
            EXPECT_TRUE(m.programs.count(ch)) << "channel " << ch << " plays without a program change";
        }
    EXPECT_GE(melodic, 2);  // melody and bass at least
}

TEST(AssetsMusic, LastsOneToTwoMinutesByItsTempoMap) {
    const Midi m = readMidi("FINAL.MID");
    // If reading stopped midway, endTick would cover just the tracks before that point and the
    // length would mean nothing.
    ASSERT_TRUE(m.wellFormed);
    EXPECT_GE(m.seconds(), 60.0);
    EXPECT_LE(m.seconds(), 120.0);
}
