// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The game finds its files from the build tree, from both install layouts
// wherever the tree was moved, and through the XDG data folders.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/desktop/app/AssetFolder.h"

namespace kelda::qt {
namespace {

// A scratch root with empty XDG data folders of its own, so that nothing
// installed on this machine answers.
class AssetFolderTest : public ::testing::Test {
protected:
    AssetFolderTest() : oldDataDirs_(qgetenv("XDG_DATA_DIRS")), oldDataHome_(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_DIRS", Path("xdg/first:" + root_.path() + "/xdg/second").toUtf8());
        qputenv("XDG_DATA_HOME", Path("xdg/home").toUtf8());
    }
    ~AssetFolderTest() override {
        qputenv("XDG_DATA_DIRS", oldDataDirs_);
        qputenv("XDG_DATA_HOME", oldDataHome_);
    }
    QString Path(const QString& relative) const { return root_.path() + QLatin1Char('/') + relative; }
    void PutPicture(const QString& folder) const {
        QDir().mkpath(Path(folder));
        QFile picture(Path(folder + "/KELDA.gif"));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    }

    QTemporaryDir root_;
    QByteArray oldDataDirs_, oldDataHome_;
};

TEST_F(AssetFolderTest, EachLayoutFindsItsDataFolder) {
    struct Case {
        const char* program;
        const char* data;
    } cases[] = {
        {"build", "build"},                                  // the build tree, files beside the program
        {"usr/bin", "usr/share/kelda"},                      // the usual layout, moved anywhere
        {"usr/games", "usr/share/games/kelda"},              // Debian's games layout
        {"usr/games", "usr/share/kelda"},                    // programs and data of different layouts
        {"elsewhere/bin", "xdg/second/games/kelda"},         // found only through XDG_DATA_DIRS
        {"elsewhere/bin", "xdg/home/kelda"},                 // the user's own data folder
    };
    for (const Case& c : cases) {
        QDir(Path("")).removeRecursively();
        QDir().mkpath(Path(c.program));
        PutPicture(c.data);
        EXPECT_EQ(FindAssetFolder(Path(c.program)), QDir::cleanPath(Path(c.data))) << c.program << " " << c.data;
    }
}

TEST_F(AssetFolderTest, TheProgramsOwnFolderComesFirst) {
    QDir().mkpath(Path("usr/bin"));
    PutPicture("usr/share/kelda");
    PutPicture("xdg/first/kelda");
    EXPECT_EQ(FindAssetFolder(Path("usr/bin")), QDir::cleanPath(Path("usr/share/kelda")));
    PutPicture("usr/bin");
    EXPECT_EQ(FindAssetFolder(Path("usr/bin")), QDir::cleanPath(Path("usr/bin")));
}

}  // namespace
}  // namespace kelda::qt
