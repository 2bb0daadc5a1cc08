// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real sound layer on SDL2_mixer. Most tests run on SDL's disk driver,
// which writes the mixed output to a file, and look at what came out.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/services/MediaControl.h"
#include "platform/desktop/audio/SdlSound.h"
#include "platform/desktop/audio/SdlAudioDevice.h"
#include "platform/desktop/audio/SoundFonts.h"
#include "platform/desktop/audio/SynthPreload.h"

namespace kelda::qt {
namespace {

// --- Small files of our own -------------------------------------------------

void Put16(std::string& out, int v) { out.append({char(v & 0xFF), char((v >> 8) & 0xFF)}); }
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void WriteFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes.data(), qint64(bytes.size()));
}

// A 44.1 kHz 16-bit stereo wave, the same sample on both channels.
void WriteWave(const QString& path, uint32_t frames, const std::function<int(uint32_t)>& sample) {
    std::string data;
    for (uint32_t i = 0; i < frames; ++i) {
        Put16(data, sample(i));
        Put16(data, sample(i));
    }
    std::string wav = "RIFF";
    Put32(wav, 36 + uint32_t(data.size()));
    wav += "WAVEfmt ";
    Put32(wav, 16);
    Put16(wav, 1);  // PCM
    Put16(wav, 2);
    Put32(wav, 44100);
    Put32(wav, 44100 * 4);
    Put16(wav, 4);
    Put16(wav, 16);
    wav += "data";
    Put32(wav, uint32_t(data.size()));
    WriteFile(path, wav + data);
}

// One constant level, so that the captured output shows which cue (or
// which sum of cues) was playing.
void WriteLevelWave(const QString& path, int level, double seconds) {
    WriteWave(path, uint32_t(seconds * 44100), [level](uint32_t) { return level; });
}

// A 60 Hz sine from and to a zero crossing (735 frames a period): it has no
// jump of its own larger than about 2 pi 60 / 44100 of its amplitude.
void WriteSineWave(const QString& path, double amplitude, int periods) {
    WriteWave(path, uint32_t(periods * 735), [amplitude](uint32_t i) {
        return int(std::lround(amplitude * 32767 * std::sin(6.283185307179586 * i / 735.0)));
    });
}

// One piano note `ticks` long at 120 beats a minute, 480 ticks a beat (about 1 ms a tick).
void WriteNoteMidi(const QString& path, int ticks) {
    std::string track = {0x00, char(0xFF), 0x51, 0x03, 0x07, char(0xA1), 0x20};  // tempo 500000 us
    track += {0x00, char(0xC0), 0x00, 0x00, char(0x90), 60, 100};               // piano, note on
    track += {char(0x80 | ((ticks >> 7) & 0x7F)), char(ticks & 0x7F), char(0x80), 60, 0};
    track += {0x00, char(0xFF), 0x2F, 0x00};
    std::string midi = "MThd";
    midi += {0, 0, 0, 6, 0, 0, 0, 1, 0x01, char(0xE0)};
    midi += "MTrk";
    midi += {0, 0, 0, char(track.size())};
    WriteFile(path, midi + track);
}

// The game's form of a path: the folder, a backslash, the file name.
std::string GamePath(const QTemporaryDir& dir, const char* name) {
    return dir.path().toStdString() + "\\" + name;
}

// A wave cue's file as the platform hands it on, in this system's form.
std::string FilePath(const QTemporaryDir& dir, const char* name) { return dir.filePath(name).toStdString(); }

// --- Notifications as the main window sees them -------------------------------

// Posts each wParam to the user-interface thread, as the main window does,
// and hands it to `onNotify` there.
struct NotifyLog {
    std::vector<std::uintptr_t> received;
    bool allOnUiThread = true;
    std::function<void(std::uintptr_t)> onNotify;

    SdlSound::Notify Poster() {
        return [this](std::uintptr_t wParam) {
            QMetaObject::invokeMethod(
                qApp,
                [this, wParam] {
                    allOnUiThread = allOnUiThread && QThread::currentThread() == qApp->thread();
                    received.push_back(wParam);
                    if (onNotify) onNotify(wParam);
                },
                Qt::QueuedConnection);
        };
    }
    int Count(std::uintptr_t wParam) const { return int(std::count(received.begin(), received.end(), wParam)); }
};

// --- The audio device on SDL's drivers ------------------------------------------

// Sets SDL's audio environment for one test; the device opens with it on
// first use and closes when the SdlSound goes.
class SoundOnDriver : public ::testing::Test {
protected:
    void UseDriver(const char* driver) {
        qputenv("SDL_AUDIODRIVER", driver);
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(capturePath()));
    }
    void UseSoundFonts(const QString& files) { qputenv("SDL_SOUNDFONTS", QFile::encodeName(files)); }
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        savedDriver = qgetenv("SDL_AUDIODRIVER");
        savedFonts = qgetenv("SDL_SOUNDFONTS");
        savedCache = qgetenv("XDG_CACHE_HOME");
        UseDriver("disk");
        // Each test starts with nothing rendered.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath("cache")));
    }
    void TearDown() override {
        sound.reset();
        qputenv("SDL_AUDIODRIVER", savedDriver);
        // However the test ended: the next one finds the fonts as they were.
        if (savedFonts.isNull()) qunsetenv("SDL_SOUNDFONTS");
        else qputenv("SDL_SOUNDFONTS", savedFonts);
        qputenv("XDG_CACHE_HOME", savedCache);
    }
    QString CacheFolder() const { return dir.filePath("cache/kelda"); }
    // The piece is rendered and kept (at `wholeSize` when the test knows
    // it), so that its play starts from the rendering at its first note.
    bool RenderedAhead(qint64 wholeSize = -1) const {
        return QTest::qWaitFor(
            [&] {
                for (const QFileInfo& file : QDir(CacheFolder()).entryInfoList(QDir::Files))
                    if (file.fileName().endsWith(".pcm") && (wholeSize < 0 || file.size() == wholeSize)) return true;
                return false;
            },
            10000);
    }
    // The piece played once from the top, from its first sound on, `frames` frames.
    std::vector<int16_t> PlayedOnce(const std::string& device, std::size_t frames, qint64 wholeSize = -1) {
        sound.reset();
        QFile::remove(capturePath());
        EXPECT_EQ(Sound().SendCommand("open " + device + " type sequencer", true), 0);
        EXPECT_TRUE(RenderedAhead(wholeSize));
        EXPECT_EQ(Sound().SendCommand("play " + device + " from 0 notify", true), 0);
        std::vector<int16_t> left;
        std::size_t first = 0;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                left = Captured();
                first = std::size_t(std::find_if(left.begin(), left.end(), [](int16_t v) { return v != 0; }) -
                                    left.begin());
                return first < left.size() && left.size() - first >= frames;
            },
            15000));
        sound.reset();
        if (first >= left.size() || left.size() - first < frames) return {};
        return {left.begin() + std::ptrdiff_t(first), left.begin() + std::ptrdiff_t(first + frames)};
    }
    // The one file kept in the cache folder.
    QString CacheFile() const {
        const QStringList names = QDir(CacheFolder()).entryList(QDir::Files);
        return names.size() == 1 ? QDir(CacheFolder()).filePath(names.front()) : QString();
    }

    QString capturePath() const { return dir.filePath("capture.raw"); }
    SdlSound& Sound() {
        if (!sound) sound = std::make_unique<SdlSound>(log.Poster());
        return *sound;
    }
    std::string Device(const char* name) { return GamePath(dir, name); }

    // The left channel of everything mixed so far (both channels carry the same).
    std::vector<int16_t> Captured() const {
        QFile file(capturePath());
        if (!file.open(QIODevice::ReadOnly)) return {};
        QByteArray bytes = file.readAll();
        std::vector<int16_t> left(bytes.size() / 4);
        for (std::size_t i = 0; i < left.size(); ++i) std::memcpy(&left[i], bytes.constData() + 4 * i, 2);
        return left;
    }
    // Both channels, interleaved.
    std::vector<int16_t> CapturedFrames() const {
        QFile file(capturePath());
        if (!file.open(QIODevice::ReadOnly)) return {};
        QByteArray bytes = file.readAll();
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
        return samples;
    }
    bool CapturedLouderThan(int level) const {
        for (int16_t s : Captured())
            if (std::abs(int(s)) > level) return true;
        return false;
    }

    QTemporaryDir dir;
    QByteArray savedDriver;
    QByteArray savedFonts;
    QByteArray savedCache;
    NotifyLog log;
    std::unique_ptr<SdlSound> sound;
};

TEST_F(SoundOnDriver, CuePlaysAndAFileThatAppearsLaterStillPlays) {
    Sound().PlayWave(FilePath(dir, "FIRE.WAV"));  // not there yet: nothing
    WriteLevelWave(dir.filePath("FIRE.WAV"), 3000, 0.2);
    Sound().PlayWave(FilePath(dir, "FIRE.WAV"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return CapturedLouderThan(2000); }, 5000));
}

TEST_F(SoundOnDriver, ANewCueCutsOffTheOneStillPlayingWhichFadesOut) {
    WriteLevelWave(dir.filePath("LONG.WAV"), 4000, 1.0);
    WriteLevelWave(dir.filePath("SHORT.WAV"), 1000, 0.2);
    Sound().PlayWave(FilePath(dir, "LONG.WAV"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return CapturedLouderThan(3000); }, 5000));
    Sound().PlayWave(FilePath(dir, "SHORT.WAV"));
    // Wait past the end the long cue would have had.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Captured().size() > 2 * 44100; }, 10000));

    std::vector<int16_t> out = Captured();
    auto cut = std::find_if(out.begin(), out.end(), [](int16_t s) { return s != 0 && s != 4000; });
    ASSERT_NE(cut, out.end());
    EXPECT_TRUE(std::all_of(out.begin(), cut, [](int16_t s) { return s == 0 || s == 4000; }));
    // Under the short cue the long one falls in a straight line from its
    // level to nothing in 5 ms (221 frames), sample by sample.
    constexpr int kFadeFrames = 221;
    ASSERT_GT(out.end() - cut, kFadeFrames);
    for (int k = 0; k <= kFadeFrames; ++k)
        ASSERT_NEAR(cut[k], 1000 + 4000.0 * (kFadeFrames - k) / kFadeFrames, 1.0) << "at " << k;
    EXPECT_TRUE(std::all_of(cut + kFadeFrames, out.end(), [](int16_t s) { return s == 0 || s == 1000; }))
        << "the long cue went on after the short one started";
}

TEST_F(SoundOnDriver, ACueCutOffMakesNoClick) {
    // Two loud low sines, the second starting at its zero crossing: any jump
    // at the cut beyond their own steps (about 170) and the fade's (about
    // 90) is the click of a cue stopped dead, up to 0.6 of full scale.
    constexpr int kLargestJump = 600;  // 1.8 % of full scale
    WriteSineWave(dir.filePath("FIRST.WAV"), 0.6, 60);
    WriteSineWave(dir.filePath("SECOND.WAV"), 0.6, 30);
    Sound().PlayWave(FilePath(dir, "FIRST.WAV"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Captured().size() > 44100 / 3; }, 5000));
    Sound().PlayWave(FilePath(dir, "SECOND.WAV"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Captured().size() > 2 * 44100; }, 10000));

    std::vector<int16_t> out = Captured();
    int largest = 0;
    for (std::size_t i = 1; i < out.size(); ++i) largest = std::max(largest, std::abs(out[i] - out[i - 1]));
    EXPECT_LE(largest, kLargestJump);
    EXPECT_TRUE(CapturedLouderThan(19000));  // both were heard at their level
}

TEST_F(SoundOnDriver, MusicAndTwoCuesAtTheirLoudestDoNotClip) {
    WriteNoteMidi(dir.filePath("NOTE.MID"), 1500);
    WriteLevelWave(dir.filePath("LOUD.WAV"), 32000, 1.0);
    WriteLevelWave(dir.filePath("LOUDER.WAV"), 32767, 0.5);
    const std::string music = Device("NOTE.MID");
    ASSERT_EQ(Sound().SendCommand("open " + music + " type sequencer", true), 0);
    ASSERT_EQ(Sound().SendCommand("play " + music + " from 0", true), 0);
    Sound().PlayWave(FilePath(dir, "LOUD.WAV"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Captured().size() > 44100 / 4; }, 5000));
    Sound().PlayWave(FilePath(dir, "LOUDER.WAV"));  // the two together while the first fades
    ASSERT_TRUE(QTest::qWaitFor([&] { return Captured().size() > 44100; }, 10000));

    std::vector<int16_t> out = CapturedFrames();
    long clipped = std::count_if(out.begin(), out.end(), [](int16_t s) { return s >= 32767 || s <= -32767; });
    EXPECT_EQ(clipped, 0);
    EXPECT_TRUE(CapturedLouderThan(29000));  // held under full scale, not pushed far down
}

TEST_F(SoundOnDriver, ShippedCuesArePlayable) {
    const QString folder = QStringLiteral(KELDA_BUILD_DIR);
    for (const char* name : {"INTRO.WAV", "FIRE.WAV", "EXPLODE.WAV"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(QFile::exists(folder + "/" + name)) << name << " is not in the build folder";
        sound.reset();
        QFile::remove(capturePath());
        Sound().PlayWave(folder.toStdString() + "/" + name);
        EXPECT_TRUE(QTest::qWaitFor([&] { return CapturedLouderThan(100); }, 5000));
    }
}

TEST_F(SoundOnDriver, MusicPlaysAndItsEndRestartsItOnTheUserInterfaceThread) {
    WriteNoteMidi(dir.filePath("SHORT.MID"), 300);
    const std::string device = Device("SHORT.MID");
    std::vector<std::size_t> mixedAtEnd;  // how much had been mixed at each end
    log.onNotify = [&](std::uintptr_t wParam) {
        mixedAtEnd.push_back(Captured().size());
        // What the game's hook does on the end of the piece.
        if (wParam == MCI_NOTIFY_SUCCESSFUL) Sound().SendCommand("play " + device + " from 0 notify", true);
    };
    ASSERT_EQ(Sound().SendCommand("open " + device + " type sequencer", true), 0);
    ASSERT_EQ(Sound().SendCommand("play " + device + " from 0 notify", true), 0);

    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Count(MCI_NOTIFY_SUCCESSFUL) >= 3; }, 10000));
    EXPECT_TRUE(log.allOnUiThread);
    EXPECT_EQ(log.received.size(), std::size_t(log.Count(MCI_NOTIFY_SUCCESSFUL)));
    EXPECT_TRUE(CapturedLouderThan(100));
    // The piece ends with its sequence (0.3 s), not three seconds later when
    // the synthesizer's last note has died away.
    for (std::size_t i = 1; i < mixedAtEnd.size(); ++i)
        EXPECT_LT(mixedAtEnd[i] - mixedAtEnd[i - 1], 2 * 44100u) << "between ends " << i << " and " << i + 1;
}

TEST_F(SoundOnDriver, APieceTooLongToCountInFramesPlaysOnWithoutEnding) {
    // The slowest tempo, one tick a quarter note and the longest gaps: some
    // 2e14 seconds, more frames than a 64-bit count holds.
    QByteArray track("\x00\xFF\x51\x03\xFF\xFF\xFF", 7);
    for (int i = 0; i < 48000; ++i) track += QByteArray("\xFF\xFF\xFF\x7F\x90\x3C\x40", 7);
    track += QByteArray("\x00\xFF\x2F\x00", 4);
    QByteArray file("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x01", 14);
    const auto length = static_cast<quint32>(track.size());
    file += "MTrk";
    for (int shift : {24, 16, 8, 0}) file += char(length >> shift);
    file += track;
    QFile out(dir.filePath("ENDLESS.MID"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();
    const std::string device = Device("ENDLESS.MID");
    ASSERT_EQ(Sound().SendCommand("open " + device + " type sequencer", true), 0);
    ASSERT_EQ(Sound().SendCommand("play " + device + " from 0 notify", true), 0);
    // Half a second mixed, and any end it brought delivered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Captured().size() > 44100 / 2; }, 10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(log.Count(MCI_NOTIFY_SUCCESSFUL), 0);
}

TEST_F(SoundOnDriver, MutedMusicGoesOnInSilenceAndIsHeardAgain) {
    WriteNoteMidi(dir.filePath("SHORT.MID"), 300);
    const std::string device = Device("SHORT.MID");
    log.onNotify = [&](std::uintptr_t wParam) {
        if (wParam == MCI_NOTIFY_SUCCESSFUL) Sound().SendCommand("play " + device + " from 0 notify", true);
    };
    Sound().SetMuted(true);  // before the device is open
    ASSERT_EQ(Sound().SendCommand("open " + device + " type sequencer", true), 0);
    ASSERT_EQ(Sound().SendCommand("play " + device + " from 0 notify", true), 0);
    // The piece keeps its time while nothing is heard.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Count(MCI_NOTIFY_SUCCESSFUL) >= 2; }, 10000));
    ASSERT_FALSE(Captured().empty());
    EXPECT_FALSE(CapturedLouderThan(0));

    Sound().SetMuted(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return CapturedLouderThan(100); }, 5000));
}

TEST_F(SoundOnDriver, AMutedCueMovesOnAndIsHeardAgainWhereItHasGotTo) {
    // Each sample tells how far into the cue it lies, to 16 frames; the cue
    // lasts long enough to be heard again however slowly the test goes on.
    constexpr int kBase = 1000, kStep = 16, kFrames = 6 * 44100;
    WriteWave(dir.filePath("LONG.WAV"), kFrames, [](uint32_t i) { return kBase + int(i / kStep); });
    Sound().SetMuted(true);
    ASSERT_TRUE(Sound().DeviceReady());
    const long before = long(Captured().size());
    Sound().PlayWave(FilePath(dir, "LONG.WAV"));
    // The cue starts with the next buffer the device mixes, at the latest;
    // the file may lag behind the mix by a buffer or two.
    const long startsBy = long(Captured().size()) + 4 * SdlAudioDevice::kBufferFrames;
    ASSERT_TRUE(QTest::qWaitFor([&] { return long(Captured().size()) > startsBy + 44100; }, 10000));
    EXPECT_FALSE(CapturedLouderThan(0));

    Sound().SetMuted(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return CapturedLouderThan(0); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Captured().size() > 2 * 44100; }, 10000));
    const std::vector<int16_t> out = Captured();
    const long heard = long(std::find_if(out.begin(), out.end(), [](int16_t s) { return s != 0; }) - out.begin());
    // Heard where the cue had got to in the silence, not from its start...
    const long at = long(kStep) * (out[std::size_t(heard)] - kBase);
    EXPECT_GE(heard - at, before - kStep) << "heard at " << heard << ", " << at << " frames into the cue";
    EXPECT_LE(heard - at, startsBy + kStep) << "heard at " << heard << ", " << at << " frames into the cue";
    // ...and on from there at its pace.
    for (long n = 1; heard + kStep * n < long(out.size()) && at + kStep * (n + 1) < kFrames; ++n)
        ASSERT_EQ(out[std::size_t(heard + kStep * n)], out[std::size_t(heard)] + n) << kStep * n << " frames on";
}

// The desktop's two volumes, each on its own samples before the limiter.
TEST_F(SoundOnDriver, TheEffectsLevelScalesTheCuesSamples) {
    WriteLevelWave(dir.filePath("LEVEL.WAV"), 20000, 0.5);
    const struct {
        int level;
        int heard;
    } cases[] = {{10, 20000}, {5, 10000}, {3, 6000}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        sound.reset();
        QFile::remove(capturePath());
        Sound().SetEffectsLevel(c.level);
        Sound().SetMusicLevel(0);  // the music's own level leaves the cues alone
        Sound().PlayWave(FilePath(dir, "LEVEL.WAV"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Captured().size() > 44100; }, 10000));
        const std::vector<int16_t> out = Captured();
        int loudest = 0;
        for (int16_t s : out) loudest = std::max(loudest, std::abs(int(s)));
        EXPECT_EQ(loudest, c.heard);
    }
}

TEST_F(SoundOnDriver, MusicAtHalfIsHalfAsLoudAndOffIsSilentWhileThePieceMovesOn) {
    WriteNoteMidi(dir.filePath("SHORT.MID"), 300);
    const std::string device = Device("SHORT.MID");
    // The loudest sample of the piece played once at `level`.
    auto loudestAt = [&](int level) {
        sound.reset();
        QFile::remove(capturePath());
        Sound().SetMusicLevel(level);
        Sound().SetEffectsLevel(0);  // the cues' level leaves the music alone
        EXPECT_EQ(Sound().SendCommand("open " + device + " type sequencer", true), 0);
        EXPECT_TRUE(RenderedAhead());
        EXPECT_EQ(Sound().SendCommand("play " + device + " from 0 notify", true), 0);
        // The note and the synthesizer's release after it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Captured().size() > 3 * 44100; }, 15000));
        int loudest = 0;
        for (int16_t s : Captured()) loudest = std::max(loudest, std::abs(int(s)));
        return loudest;
    };
    const int full = loudestAt(10);
    const int half = loudestAt(5);
    ASSERT_GT(full, 1000);
    EXPECT_LE(std::abs(2 * half - full), 1) << "full " << full << ", half " << half;

    sound.reset();
    QFile::remove(capturePath());
    log.received.clear();
    log.onNotify = [&](std::uintptr_t wParam) {
        if (wParam == MCI_NOTIFY_SUCCESSFUL) Sound().SendCommand("play " + device + " from 0 notify", true);
    };
    Sound().SetMusicLevel(0);
    ASSERT_EQ(Sound().SendCommand("open " + device + " type sequencer", true), 0);
    ASSERT_EQ(Sound().SendCommand("play " + device + " from 0 notify", true), 0);
    // The piece keeps its time while nothing is heard.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Count(MCI_NOTIFY_SUCCESSFUL) >= 2; }, 10000));
    ASSERT_FALSE(Captured().empty());
    EXPECT_FALSE(CapturedLouderThan(0));
    Sound().SetMusicLevel(10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return CapturedLouderThan(100); }, 5000));
}

// Two seconds from the piece's first sound: the note, its release and the reverb.
constexpr std::size_t kHeard = 2 * 44100;

TEST_F(SoundOnDriver, APieceFromTheCacheSoundsAsItsFreshRenderingAndHasItsTail) {
    WriteNoteMidi(dir.filePath("NOTE.MID"), 300);
    const std::string device = Device("NOTE.MID");
    const std::vector<int16_t> fresh = PlayedOnce(device, kHeard);
    ASSERT_EQ(fresh.size(), kHeard);
    const QString kept = CacheFile();
    ASSERT_TRUE(kept.endsWith(".pcm")) << kept.toStdString() << ": one file, renamed into place";
    const std::vector<int16_t> cached = PlayedOnce(device, kHeard);
    EXPECT_TRUE(cached == fresh) << "the cached piece differs from its rendering";
    // The reverb still sounds a second after the note (0.3 s) has ended.
    int late = 0;
    for (std::size_t i = 44100 + 44100 / 3; i < 44100 + 44100 / 2; ++i) late = std::max(late, std::abs(int(fresh[i])));
    EXPECT_GT(late, 0);
}

TEST_F(SoundOnDriver, ADamagedOrShortCacheFileIsRenderedAgain) {
    WriteNoteMidi(dir.filePath("NOTE.MID"), 300);
    const std::string device = Device("NOTE.MID");
    const std::vector<int16_t> fresh = PlayedOnce(device, kHeard);
    ASSERT_EQ(fresh.size(), kHeard);
    QFile kept(CacheFile());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray whole = kept.readAll();
    kept.close();
    struct Case {
        const char* what;
        std::function<QByteArray(QByteArray)> spoil;
    } cases[] = {
        {"a byte changed half way", [](QByteArray b) { b[b.size() / 2] = char(b[b.size() / 2] ^ 0x40); return b; }},
        {"cut short", [](QByteArray b) { return b.left(b.size() - 100); }},
    };
    for (const Case& c : cases) {
        WriteFile(kept.fileName(), c.spoil(whole).toStdString());
        EXPECT_TRUE(PlayedOnce(device, kHeard, whole.size()) == fresh) << c.what;
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_TRUE(kept.readAll() == whole) << c.what << ": kept again as rendered";
        kept.close();
    }
}

TEST_F(SoundOnDriver, MusicPlaysRenderedWhenItsCacheFolderCannotBeMade) {
    WriteNoteMidi(dir.filePath("NOTE.MID"), 300);
    const std::string device = Device("NOTE.MID");
    const std::vector<int16_t> fresh = PlayedOnce(device, kHeard);
    ASSERT_EQ(fresh.size(), kHeard);
    WriteFile(dir.filePath("nocache"), "a file where the folder would be");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath("nocache")));
    sound.reset();
    QFile::remove(capturePath());
    ASSERT_EQ(Sound().SendCommand("open " + device + " type sequencer", true), 0);
    ASSERT_EQ(Sound().SendCommand("play " + device + " from 0 notify", true), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Count(MCI_NOTIFY_SUCCESSFUL) == 1; }, 10000));
    // Rendered into the ring alone: however the live synthesizer filled in
    // at the start, from half a second on it is the rendering.
    std::vector<int16_t> left;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        left = Captured();
        auto first = std::find_if(left.begin(), left.end(), [](int16_t v) { return v != 0; });
        if (left.end() - first < std::ptrdiff_t(kHeard)) return false;
        left.assign(first, first + std::ptrdiff_t(kHeard));
        return true;
    }, 15000));
    EXPECT_TRUE(std::equal(left.begin() + 44100 / 2, left.end(), fresh.begin() + 44100 / 2));
}

TEST_F(SoundOnDriver, StoppedMusicReportsWhyAndNeverItsEnd) {
    WriteNoteMidi(dir.filePath("NOTE.MID"), 400);
    const std::string device = Device("NOTE.MID");
    ASSERT_EQ(Sound().SendCommand("open " + device + " type sequencer", true), 0);
    ASSERT_EQ(Sound().SendCommand("play " + device + " from 0 notify", true), 0);
    ASSERT_EQ(Sound().SendCommand("play " + device + " from 0 notify", true), 0);  // supersedes the first
    ASSERT_EQ(Sound().SendCommand("close " + device, false), 0);                   // aborts the second
    // Mixed well past the end the note had, and any end it brought delivered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Captured().size() > 44100; }, 10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(log.received, (std::vector<std::uintptr_t>{MCI_NOTIFY_SUPERSEDED, MCI_NOTIFY_ABORTED}));
}

TEST_F(SoundOnDriver, WithoutAnAudioDeviceEverythingIsSilentAndItIsNotRetried) {
    UseDriver("no-such-driver");
    WriteNoteMidi(dir.filePath("FINAL.MID"), 300);
    const std::string device = Device("FINAL.MID");
    EXPECT_EQ(Sound().BackEndName(), nullptr) << "picked on the first cue, not before";
    Sound().PlayWave(FilePath(dir, "FIRE.WAV"));
    EXPECT_STREQ(Sound().BackEndName(), "silence");
    EXPECT_EQ(Sound().SendCommand("open " + device + " type sequencer", true), MCIERR_HARDWARE);
    EXPECT_EQ(Sound().SendCommand("play " + device + " from 0 notify", true), MCIERR_INVALID_DEVICE_NAME);

    UseDriver("dummy");  // a device would be there now, but the failure stands for this run
    EXPECT_EQ(Sound().SendCommand("open " + device + " type sequencer", true), MCIERR_HARDWARE);
    sound.reset();
    EXPECT_EQ(Sound().SendCommand("open " + device + " type sequencer", true), 0);
    EXPECT_STREQ(Sound().BackEndName(), "SDL_mixer with FluidSynth");
}

// The game loads the synthesizer while it starts; the sequencer plays with
// that one, and loads none of its own.
TEST_F(SoundOnDriver, MusicPlaysWithTheSynthesizerLoadedAhead) {
    const std::vector<std::string> fonts = SoundFontFiles();
    ASSERT_FALSE(fonts.empty()) << "no General MIDI sound font (a dependency of the build)";
    UseSoundFonts(dir.filePath("NONE.sf2"));  // none to load on the spot
    WriteNoteMidi(dir.filePath("FINAL.MID"), 300);
    const std::string device = Device("FINAL.MID");

    sound = std::make_unique<SdlSound>(log.Poster());
    EXPECT_EQ(Sound().SendCommand("open " + device + " type sequencer", true), MCIERR_HARDWARE);
    sound.reset();

    SynthPreload preload(SdlAudioDevice::kFrequency, fonts);
    sound = std::make_unique<SdlSound>(log.Poster(), &preload);
    ASSERT_EQ(Sound().SendCommand("open " + device + " type sequencer", true), 0);
    ASSERT_EQ(Sound().SendCommand("play " + device + " from 0 notify", true), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Count(MCI_NOTIFY_SUCCESSFUL) == 1; }, 10000));
    EXPECT_TRUE(CapturedLouderThan(100));
    sound.reset();  // before the preload it was given
}

TEST_F(SoundOnDriver, WithoutAnAudioDeviceTheSynthesizerLoadedAheadIsLetGo) {
    const std::vector<std::string> fonts = SoundFontFiles();
    ASSERT_FALSE(fonts.empty()) << "no General MIDI sound font (a dependency of the build)";
    UseDriver("no-such-driver");
    WriteNoteMidi(dir.filePath("FINAL.MID"), 300);
    SynthPreload preload(SdlAudioDevice::kFrequency, fonts);
    sound = std::make_unique<SdlSound>(log.Poster(), &preload);
    EXPECT_EQ(Sound().SendCommand("open " + Device("FINAL.MID") + " type sequencer", true), MCIERR_HARDWARE);
    EXPECT_FALSE(preload.Take(SdlAudioDevice::kFrequency)) << "its fonts are still held";
}

TEST_F(SoundOnDriver, OpeningTheDeviceLeavesSigtermAndSigintToTheProgram) {
    UseDriver("dummy");
    struct sigaction term {}, interrupt {};
    sigaction(SIGTERM, nullptr, &term);
    sigaction(SIGINT, nullptr, &interrupt);
    WriteLevelWave(dir.filePath("FIRE.WAV"), 3000, 0.05);
    Sound().PlayWave(FilePath(dir, "FIRE.WAV"));
    struct sigaction termAfter {}, interruptAfter {};
    sigaction(SIGTERM, nullptr, &termAfter);
    sigaction(SIGINT, nullptr, &interruptAfter);
    EXPECT_EQ(termAfter.sa_handler, term.sa_handler);
    EXPECT_EQ(interruptAfter.sa_handler, interrupt.sa_handler);
}

TEST_F(SoundOnDriver, CommandsThatFail) {
    UseDriver("dummy");
    WriteNoteMidi(dir.filePath("FINAL.MID"), 300);
    WriteFile(dir.filePath("TEXT.MID"), "not a MIDI file");
    const std::string music = Device("FINAL.MID");
    struct Case {
        std::string command;
        long result;
    } cases[] = {
        {"open  type sequencer", MCIERR_FILE_NOT_FOUND},  // the short path of a missing file
        {"open " + Device("GONE.MID") + " type sequencer", MCIERR_FILE_NOT_FOUND},
        {"open " + Device("TEXT.MID") + " type sequencer", MCIERR_INVALID_FILE},
        {"play " + music + " from 0 notify", MCIERR_INVALID_DEVICE_NAME},
        {"close ", MCIERR_INVALID_DEVICE_NAME},
        {"close " + music, MCIERR_INVALID_DEVICE_NAME},
        {"seek " + music + " to start", MCIERR_UNRECOGNIZED_COMMAND},
        {"open " + music + " type sequencer", 0},
        {"open " + music + " type sequencer", MCIERR_DEVICE_OPEN},
        {"close " + music, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Sound().SendCommand(c.command, true), c.result) << c.command;
}

// --- Paths, no device needed ---------------------------------------------------------

TEST(SoundShortPath, IsThePathItselfAlsoBeyondTheOldBufferOfSixtySevenCharacters) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QString(70, QLatin1Char('k')));
    ASSERT_TRUE(QDir().mkpath(folder));
    WriteFile(folder + "/FINAL.MID", "x");
    const std::string path = folder.toStdString() + "\\FINAL.MID";
    const int length = int(path.size());
    ASSERT_GT(length, 66);

    SdlSound sound([](std::uintptr_t) {});
    std::string buffer;
    EXPECT_EQ(sound.ShortPath(path, buffer, length + 1), length);
    EXPECT_EQ(buffer, path);
    EXPECT_EQ(sound.ShortPath(path, buffer, length), length + 1);  // does not fit: the size it needs
    EXPECT_EQ(sound.ShortPath(folder.toStdString() + "\\GONE.MID", buffer, 300), 0);
    EXPECT_EQ(sound.ShortPath("", buffer, 300), 0);
}


// The fonts SDL_mixer would read: a list split at colons and semicolons,
// empty entries left out; without one, the user's data folder before the
// system's.
TEST_F(SoundOnDriver, SoundFontsComeFromTheListOrTheUsersDataFolderFirst) {
    UseSoundFonts(QStringLiteral("a.sf2:b.sf2;;c.sf2:"));
    EXPECT_EQ(SoundFontFiles(), (std::vector<std::string>{"a.sf2", "b.sf2", "c.sf2"}));

    qunsetenv("SDL_SOUNDFONTS");
    const auto fontsWithOwnData = [&] {
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
        std::vector<std::string> fonts = SoundFontFiles();
        if (saved.isNull()) qunsetenv("XDG_DATA_HOME");
        else qputenv("XDG_DATA_HOME", saved);
        return fonts;
    };
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sounds/sf2")));
    const QString fallback = dir.filePath(QStringLiteral("sounds/sf2/default-GM.sf2"));
    const QString own = dir.filePath(QStringLiteral("sounds/sf2/TimGM6mb.sf2"));
    QFile file(fallback);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The build's General MIDI font, wherever it lies, before a fallback name.
    const std::vector<std::string> found = fontsWithOwnData();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found.front(), fallback.toStdString());

    ASSERT_TRUE(QFile::rename(fallback, own));
    EXPECT_EQ(fontsWithOwnData(), (std::vector<std::string>{own.toStdString()}));
}

}  // namespace
}  // namespace kelda::qt
