// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings store on the desktop: an INI file in the user's configuration
// folder, and the high-score boxes over it with real Qt dialogs. Every test
// works in a temporary folder, never in the real user's settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <vector>

#include "core/Game.h"
#include "platform/desktop/app/QtPlatform.h"
#include "storage/HighScores.h"
#include "storage/Settings.h"
#include "tests/desktop/ConfigFolder.h"

namespace kelda::qt {
namespace {

struct SettingsStore : ::testing::Test {
    QTemporaryDir config;
    bool hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    QByteArray oldConfigHome = qgetenv("XDG_CONFIG_HOME");
    std::unique_ptr<QtPlatform> platform;
    std::unique_ptr<Game> game;

    void SetUp() override {
        ASSERT_TRUE(config.isValid());
        // The environment for anything that looks the folder up afresh, and
        // QSettings' own path, which it reads only once per process.
        UseConfigFolder(config.path());
        platform = std::make_unique<QtPlatform>();
        game = std::make_unique<Game>(*platform);
    }
    void TearDown() override {
        game.reset();
        platform.reset();
        // Later tests in this process must not reach the real user's settings either.
        static QTemporaryDir afterwards;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, afterwards.path());
        if (hadConfigHome) qputenv("XDG_CONFIG_HOME", oldConfigHome);
        else qunsetenv("XDG_CONFIG_HOME");
    }
    QString IniPath() const { return config.filePath(QStringLiteral("KELDA/KELDA.ini")); }
};

TEST_F(SettingsStore, TextsComeBackExactlyFromTheIniFile) {
    const std::string texts[] = {"250", "<b>ACE</b>", "  two  words ", "a, b", "x=y; #z", "@Variant(0)",
                                 "\"quoted\"", "back\\slash", "Åsa Öberg", "tab\tand\x01" "2", "\xE2\x80\x8Frtl",
                                 std::string(2000, 'W')};
    int n = 1;
    for (const std::string& text : texts) {
        std::string key = std::to_string(n++) + "P";
        ASSERT_EQ(SaveValue(*game, "KELDA", "HSX", key, text), "Completed") << text;
        EXPECT_EQ(LoadValue(*game, "KELDA", "HSX", key, "NOBODY"), text);
    }
    platform->CommitSettings();
    EXPECT_TRUE(QFile::exists(IniPath()));
    // Qt's own reader reads the file the same, and the game reads what Qt
    // wrote (the files of earlier versions) the same.
    QSettings file(IniPath(), QSettings::IniFormat);
    n = 1;
    for (const std::string& text : texts)
        EXPECT_EQ(file.value(QStringLiteral("HSX/%1P").arg(n++)).toString().toStdString(), text);
    n = 1;
    for (const std::string& text : texts)
        file.setValue(QStringLiteral("HSX/%1S").arg(n++), QString::fromStdString(text));
    file.sync();
    n = 1;
    for (const std::string& text : texts)
        EXPECT_EQ(LoadValue(*game, "KELDA", "HSX", std::to_string(n++) + "S", "0"), text);
}

// Every message box a game over shows, in order, answered with OK.
std::vector<QString> BoxesOfAGameOver(Game& game) {
    std::vector<QString> shown;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* ask = qobject_cast<QInputDialog*>(modal)) {
            ask->setTextValue(QStringLiteral("ACE"));
            ask->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shown.push_back(box->text());
            box->accept();
        }
    });
    driver.start(10);
    game.gs.Score1 = 120;
    CheckHighScores(game);
    return shown;
}

TEST_F(SettingsStore, AGameOverThatCannotBeSavedSaysSoOnceBeforeTheTable) {
    // A folder where the file should be: this stops the write also for root.
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("KELDA/KELDA.ini")));
    auto shown = BoxesOfAGameOver(*game);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], QStringLiteral("The high-score table could not be saved."));
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("HIGH SCORE")));
}

// The platform tells the game, which says so itself (above); the platform
// opens no box of its own, and the next batch starts afresh.
TEST_F(SettingsStore, ATableTakenButNotPutInPlaceFailsItsCommit) {
    // The writes are taken; the file then cannot replace a full folder.
    ASSERT_EQ(SaveValue(*game, "KELDA", "HSX", "1P", "ACE"), "Completed");
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("KELDA/KELDA.ini/inside")));
    bool boxOpened = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            boxOpened = true;
            modal->close();
        }
    });
    watch.start(0);
    EXPECT_FALSE(CommitValues(*game));
    EXPECT_FALSE(boxOpened);
    EXPECT_TRUE(CommitValues(*game));
}

TEST_F(SettingsStore, ASavedGameOverShowsOnlyTheTable) {
    auto shown = BoxesOfAGameOver(*game);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("HIGH SCORE")));
    platform->CommitSettings();
    QSettings file(IniPath(), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("HSX/1P")).toString(), QStringLiteral("ACE"));
}

TEST_F(SettingsStore, AFreshStoreGivesTheDefaults) {
    EXPECT_EQ(LoadValue(*game, "KELDA", "SPEED", "GS", "1"), "1");
    EXPECT_EQ(LoadValue(*game, "KELDA", "HSX", "10S", "0"), "0");
    EXPECT_FALSE(QFile::exists(IniPath()));  // reading writes nothing
}

TEST_F(SettingsStore, AnUnwritableStoreGivesErrorAndTheGameGoesOn) {
    // A folder where the file should be: this stops the write also for root.
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("KELDA/KELDA.ini")));
    EXPECT_EQ(SaveValue(*game, "KELDA", "SPEED", "GS", 250L), "Error");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(LoadValue(*game, "KELDA", "SPEED", "GS", "1"), "1");
}

TEST_F(SettingsStore, AHandEditedFileIsReadAsTheGameReadsIt) {
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("KELDA")));
    QFile ini(IniPath());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[SPEED]\nGS=fast\n[HSX]\n1P=\n1S=lots\n");
    ini.close();
    EXPECT_EQ(GameSpeedFromText(LoadValue(*game, "KELDA", "SPEED", "GS", "1")), 1);
    EXPECT_EQ(LoadValue(*game, "KELDA", "HSX", "1P", "NOBODY"), "NOBODY");
    EXPECT_EQ(LoadValue(*game, "KELDA", "HSX", "1S", "0"), "lots");
}

// Another copy's lock, held: busy for this many tries, -1 for ever.
struct HeldLock : posix::SystemCalls {
    int busyFor = -1;
    int tries = 0;
    int Lock(int fd, int operation) override {
        ++tries;
        if (busyFor == 0) return SystemCalls::Lock(fd, operation);
        if (busyFor > 0) --busyFor;
        errno = EWOULDBLOCK;
        return -1;
    }
};

TEST_F(SettingsStore, StartUpNeverWaitsForAnotherCopysLock) {
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("KELDA")));
    QFile ini(IniPath());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[SPEED]\nGS=20\n");
    ini.close();
    HeldLock lock;
    QtPlatform::Options options;
    options.settingsCalls = &lock;
    game.reset();
    platform = std::make_unique<QtPlatform>(options);
    game = std::make_unique<Game>(*platform);
    EXPECT_EQ(LoadValue(*game, "KELDA", "SPEED", "GS", "1"), "20");
    EXPECT_EQ(lock.tries, 1) << "tried once, not waited for";
    QCoreApplication::processEvents();  // the game has started
    lock.tries = 0;
    EXPECT_EQ(SaveValue(*game, "KELDA", "SPEED", "GS", 30L), "Error") << "refused once waited for";
    EXPECT_GT(lock.tries, 1) << "waited for";
    // The platform commits when it goes and still calls through the lock.
    game.reset();
    platform.reset();
}

// Under a file-size limit the write fails, and the player is told, instead
// of the kernel ending the game.
TEST_F(SettingsStore, AGameOverPastTheFileSizeLimitSaysItCouldNotBeSaved) {
    std::signal(SIGXFSZ, SIG_DFL);  // as a shell starts the game
    game.reset();
    platform = std::make_unique<QtPlatform>();
    game = std::make_unique<Game>(*platform);
    struct Limit {
        rlimit old {};
        Limit() {
            getrlimit(RLIMIT_FSIZE, &old);
            rlimit small = old;
            small.rlim_cur = 16;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        ~Limit() { setrlimit(RLIMIT_FSIZE, &old); }
    };
    std::vector<QString> shown;
    {
        Limit limit;
        shown = BoxesOfAGameOver(*game);
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], QStringLiteral("The high-score table could not be saved."));
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("HIGH SCORE")));
}

// Files as editors and other systems leave them read the same with Qt's own
// reader (the game of earlier versions) and with the game.
TEST_F(SettingsStore, HandWrittenFilesReadAsQtReadsThem) {
    const char* texts[] = {
        "\xEF\xBB\xBF[HSX]\n1P=ACE\n1S=120\n",
        ("\xEF\xBB\xBF" "1P=top\n[HSX]\n1S=120\n"),
        "[HSX]\r\n1P=ACE\r\n1S=120\r\n",
        "[HSX]\n1P=A\\\nCE\n1S=1\\\r\n20\n",
        "[HSX]\n1P=A \\\n  CE\n1S=12\\\n\\\n0\n",
        "[HSX]\n1P=\"A\nCE\"\n1S=\"1\\\n20\"\n",
        "[HSX]\n1P=ACE ; a comment \\\n1S=120\n",
        "[HSX]\n1P=A\\\n;CE\n1S=120\\\n[SPEED]\n",
        "[HSX]\n1P=A\\\n[SPEED]\n1S=120\n",
    };
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("KELDA")));
    int n = 0;
    for (const char* text : texts) {
        // A file of its own for each: Qt trusts a file's size and time to be unchanged.
        const QString qtCopy = config.filePath(QStringLiteral("qt%1.ini").arg(n++));
        for (const QString& path : {IniPath(), qtCopy}) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text);
        }
        QSettings qt(qtCopy, QSettings::IniFormat);
        for (const char* key : {"1P", "1S"}) {
            EXPECT_EQ(LoadValue(*game, "KELDA", "HSX", key, "none"),
                      qt.value(QStringLiteral("HSX/") + key, QStringLiteral("none")).toString().toStdString())
                << text;
        }
        EXPECT_EQ(LoadValue(*game, "KELDA", "", "1P", "none"),
                  qt.value(QStringLiteral("1P"), QStringLiteral("none")).toString().toStdString())
            << text;
        platform->CommitSettings();
    }
}

// Game over with a new best score: the name is typed into the real input box
// and must appear as typed in the table box and in the store.
struct TypedName {
    const char* label;
    std::string text;
};

class HighScoreBoxes : public SettingsStore, public ::testing::WithParamInterface<TypedName> {};

TEST_P(HighScoreBoxes, ShowTheNameAsTypedWithinTheScreen) {
    const QString name = QString::fromStdString(GetParam().text);
    QString shownText;
    Qt::TextFormat shownFormat = Qt::AutoText;
    int shownWidth = 0;
    int shownLines = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* ask = qobject_cast<QInputDialog*>(modal)) {
            QTest::keyClicks(ask->findChild<QLineEdit*>(), name);
            ask->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shownText = box->text();
            shownFormat = box->textFormat();
            shownWidth = box->width();  // Qt caps the box itself at the screen's width
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                shownLines = label->heightForWidth(label->width()) / label->fontMetrics().lineSpacing();
            box->accept();
        }
    });
    driver.start(10);
    game->gs.Score1 = 120;
    CheckHighScores(*game);
    driver.stop();

    EXPECT_EQ(shownFormat, Qt::PlainText);
    // As typed, but for the invisible break chances of a very long word.
    shownText.remove(QChar(0x200B));
    EXPECT_TRUE(shownText.contains(QStringLiteral("-> ") + name + QStringLiteral(" - 00120")))
        << shownText.left(200).toStdString();
    EXPECT_LE(shownWidth, QApplication::primaryScreen()->availableGeometry().width());
    // The table's 12 lines, and more where the long name wraps instead of being cut.
    const int screenLines = QApplication::primaryScreen()->availableGeometry().width() / 8;
    if (name.size() > screenLines) {
        EXPECT_GT(shownLines, 12 + name.size() / screenLines / 2);
    }
    EXPECT_EQ(LoadValue(*game, "KELDA", "HSX", "1P", "NOBODY"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Names, HighScoreBoxes,
                         ::testing::Values(TypedName{"Bold", "<b>ACE</b>"},
                                           TypedName{"ImageAndEntity", "<img src=x> &amp;"},
                                           TypedName{"OneLongWord", std::string(400, 'W')}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace kelda::qt
