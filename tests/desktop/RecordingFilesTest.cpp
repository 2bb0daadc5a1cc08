// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A recording that cannot be made is refused before the game starts, in one
// line that names the file and the reason; one whose writes fail later
// tells the player once, on the standard error and over the playfield, and
// the game goes on. A file that cannot be played is refused in one line.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/desktop/app/GameHost.h"
#include "platform/desktop/window/PlayfieldWidget.h"
#include "platform/desktop/app/QtPlatform.h"
#include "platform/desktop/draw/Surface.h"
#include "tests/desktop/ConfigFolder.h"

namespace kelda::qt {
namespace {

// What the process writes to its standard error while it lives.
class CapturedErrors {
public:
    CapturedErrors() {
        // Flushed before the switch, so that text still buffered from earlier goes to the real
        // standard error and not into the capture.
        std::fflush(stderr);
        file_ = std::tmpfile();
        // The switch is made on descriptor 2 and not on the stream, so output that bypasses stdio
        // is caught as well. The copy kept here is what Restore() puts back.
        saved_ = ::dup(2);
        ::dup2(::fileno(file_), 2);
    }
    // Puts the real standard error back even when an ASSERT leaves the test before Text() is
    // called.
    ~CapturedErrors() { Restore(); }
    // A copy would hold the same saved descriptor and close it a second time.
    CapturedErrors(const CapturedErrors&) = delete;
    CapturedErrors& operator=(const CapturedErrors&) = delete;

    // Ends the capture: whatever is written after this call goes to the real standard error and is
    // not in the text.
    std::string Text() {
        Restore();
        std::string text;
        // Descriptor 2 was a duplicate of the file's own and shares its offset, which therefore
        // stands at the end after the writes.
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;) text += static_cast<char>(c);
        return text;
    }

private:
    void Restore() {
        // Text() and the destructor both come here; -1 marks the descriptor as already put back,
        // so the second call does nothing.
        if (saved_ < 0) return;
        // Buffered text has to reach the file while descriptor 2 still points to it.
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

// Qt's own notes on the standard error (XDG_RUNTIME_DIR and the like) are not the game's.
std::string GameLines(const std::string& text) {
    std::string lines;
    std::size_t at = 0;
    // Each turn starts at the beginning of a line, so the prefix counts only there. A last piece
    // without a line feed is dropped: "note\nkelda: a\nkelda: b" gives "kelda: a\n".
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        if (text.compare(at, 7, "kelda: ") == 0) lines += text.substr(at, end + 1 - at);
    return lines;
}

struct RecordFailures : ::testing::Test {
    QTemporaryDir config, files;
    QString settings;

    void SetUp() override {
        ASSERT_TRUE(config.isValid() && files.isValid());
        UseConfigFolder(config.path());
        settings = QtPlatform::SettingsPath("KELDA");
        // QFile creates no folders, so Write(settings, ...) needs this one to be there.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).path()));
    }
    std::unique_ptr<GameHost> Host(const QString& record, const QString& play = {}) {
        LaunchOptions launch;
        launch.record = record;
        launch.play = play;
        auto host = std::make_unique<GameHost>(QtPlatform::Options{QStringLiteral(KELDA_BUILD_DIR)}, launch);
        // The exit handler does nothing, so the test process lives on and the tests read the
        // outcome from ExitStatus() and Ended().
        host->SetExit([](int) {});
        return host;
    }
    void Write(const QString& path, const QByteArray& text) {
        QFile file(path);
        // A failed ASSERT returns from Write() only; the caller goes on, with the failure
        // recorded. The file is closed on return, so the host finds the whole text.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

struct Refusal {
    const char* name;
    // A function and not a plain path, because the parameters are made before any fixture, and so
    // any temporary folder, exists.
    std::function<QString(RecordFailures&)> path;  // the file to record into, made ready
    int status;
    const char* reason;
};

// RecordFailures already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RecordRefused : public RecordFailures, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RecordRefused, BeforeTheGameStartsInOneLine) {
    const Refusal& r = GetParam();
    // Must stay byte for byte what the cases below write into the settings file.
    const QByteArray table = "[HSX]\n1P=ACE\n1S=20\n";
    QString path = r.path(*this);
    // Asked after path() has run, since some cases create the settings file there.
    bool settingsThere = QFile::exists(settings);
    std::string errors;
    {
        CapturedErrors captured;
        // Declared after the capture and so destroyed before it; both are gone when the settings
        // file is looked at below.
        auto host = Host(path);
        EXPECT_FALSE(host->Start());
        EXPECT_EQ(host->ExitStatus(), r.status);
        errors = GameLines(captured.Text());
    }
    // Compared as a whole, so a second line from the game fails the test too.
    EXPECT_EQ(errors, "kelda: cannot write the recording " + QFile::encodeName(path).toStdString() + ": " + r.reason +
                          "\n");
    // The game's table is as it was, and no settings file was made for it.
    QFile kept(settings);
    if (settingsThere) {
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), table);
    } else {
        EXPECT_FALSE(kept.exists());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RecordRefused,
    ::testing::Values(
        Refusal{"TheGamesOwnSettingsFile",
                [](RecordFailures& f) {
                    f.Write(f.settings, "[HSX]\n1P=ACE\n1S=20\n");
                    return f.settings;
                },
                2, "it is the game's own settings file"},
        Refusal{"ALinkToIt",
                [](RecordFailures& f) {
                    f.Write(f.settings, "[HSX]\n1P=ACE\n1S=20\n");
                    QString link = f.files.filePath(QStringLiteral("game.kelda"));
                    // EXPECT and not ASSERT, which cannot be used in a function that returns a
                    // value.
                    EXPECT_TRUE(QFile::link(f.settings, link));
                    return link;
                },
                2, "it is the game's own settings file"},
        Refusal{"ItsPathBeforeTheFileIsMade",
                [](RecordFailures& f) {
                    // The same file spelled differently, .../KELDA/../KELDA/KELDA.ini, while it
                    // does not exist yet: neither comparing the text of the paths nor looking up
                    // the file would show the match.
                    return QFileInfo(f.settings).path() + QStringLiteral("/../KELDA/KELDA.ini");
                },
                2, "it is the game's own settings file"},
        // As root too: no permission bits are involved.
        Refusal{"APathUnderAFile",
                [](RecordFailures& f) {
                    QString file = f.files.filePath(QStringLiteral("plain"));
                    f.Write(file, "x");
                    return file + QStringLiteral("/game.kelda");
                },
                1, "Not a directory"},
        Refusal{"AFolder", [](RecordFailures& f) { return f.files.path(); }, 1, "Is a directory"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

struct Unplayable {
    const char* name;
    std::function<QString(RecordFailures&)> path;
    int status;
    // Builds the whole expected line, since the path stands at a different place in the messages
    // for status 1 and status 2.
    std::function<std::string(const std::string& path)> message;
};

class PlayRefused : public RecordFailures, public ::testing::WithParamInterface<Unplayable> {};

TEST_P(PlayRefused, BeforeAWindowOpensInOneLine) {
    const Unplayable& u = GetParam();
    QString path = u.path(*this);
    std::string errors;
    {
        CapturedErrors captured;
        auto host = Host({}, path);
        EXPECT_FALSE(host->Start());
        EXPECT_EQ(host->ExitStatus(), u.status);
        errors = GameLines(captured.Text());
    }
    EXPECT_EQ(errors, u.message(QFile::encodeName(path).toStdString()));
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlayRefused,
    ::testing::Values(
        Unplayable{"AFolder", [](RecordFailures& f) { return f.files.path(); }, 1,
                   [](const std::string& p) { return "kelda: cannot read the recording " + p + ": Is a directory\n"; }},
        // Unreadable for root too.
        Unplayable{"APathUnderAFile",
                   [](RecordFailures& f) {
                       QString file = f.files.filePath(QStringLiteral("plain"));
                       f.Write(file, "tick\n");
                       return file + QStringLiteral("/game.kelda");
                   },
                   1,
                   [](const std::string& p) { return "kelda: cannot read the recording " + p + ": Not a directory\n"; }},
        // Endless, without a line feed: refused after one line's bound.
        Unplayable{"DevZero", [](RecordFailures&) { return QStringLiteral("/dev/zero"); }, 2,
                   [](const std::string& p) { return "kelda: " + p + ": line 1: the line is longer than 1 MiB\n"; }},
        Unplayable{"ALongLineAfterGoodOnes",
                   [](RecordFailures& f) {
                       QString file = f.files.filePath(QStringLiteral("long.kelda"));
                       f.Write(file, "tick\n# " + QByteArray((1 << 20) - 2, 'x') + "\n#" + QByteArray(1 << 20, 'x') +
                                         "\n");
                       return file;
                   },
                   2,
                   [](const std::string& p) { return "kelda: " + p + ": line 3: the line is longer than 1 MiB\n"; }}),
    [](const ::testing::TestParamInfo<Unplayable>& info) { return std::string(info.param.name); });

TEST_F(RecordFailures, AFailedWriteIsToldOnceAndTheGameGoesOn) {
    std::string errors;
    {
        CapturedErrors captured;
        // This device opens normally and fails each write for lack of space, so Start() succeeds
        // and the failure comes later.
        auto host = Host(QStringLiteral("/dev/full"));
        ASSERT_TRUE(host->Start());
        host->Window().Action(MenuItem::mnuNewGame)->trigger();
        for (int i = 0; i < 20; ++i) host->TimerEvent();
        EXPECT_FALSE(host->Ended());
        EXPECT_EQ(host->GameObject().gs.Ticks, 20);
        // Read after all 20 ticks, so that a message repeated on a later write would show up.
        errors = GameLines(captured.Text());

        // Over the playfield as shown, not in the game's picture.
        Playfield* field = host->Window().PlayfieldWidget();
        EXPECT_EQ(field->Note().toStdString(), "Recording stopped: No space left on device");
        // grab() renders the widget with what it paints on top, while SurfaceImage() below is the
        // game's picture alone. Both go to one format so that pixels compare directly.
        QImage shown = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage game = host->Platform().SurfaceImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), game.size());
        int differ = 0, differAbove = 0;
        // Differences are counted apart for the lowest eighth and the rest: in a picture 400 rows
        // high, rows 350 to 399 may differ and rows 0 to 349 may not. A note drawn into the game's
        // picture itself would appear in both images and leave the first count at 0.
        for (int y = 0; y < game.height(); ++y)
            for (int x = 0; x < game.width(); ++x)
                if (shown.pixel(x, y) != game.pixel(x, y)) ++(y >= game.height() * 7 / 8 ? differ : differAbove);
        EXPECT_GT(differ, 0) << "no note on the screen";
        EXPECT_EQ(differAbove, 0) << "the note covers more than its band";
    }
    EXPECT_EQ(errors, "kelda: the recording /dev/full stopped: No space left on device\n");
}

}  // namespace
}  // namespace kelda::qt
