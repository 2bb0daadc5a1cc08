// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/app/QtPlatform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QTime>
#include <utility>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <optional>

#include "platform/desktop/dialogs/AboutDialog.h"
#include "platform/desktop/app/AssetFolder.h"
#include "platform/desktop/logic/ErrorLine.h"
#include "platform/desktop/dialogs/GameSpeedDialog.h"
#include "platform/desktop/dialogs/MessageBoxes.h"
#include "platform/desktop/logic/NativePath.h"
#include "platform/desktop/window/PlayfieldWidget.h"

namespace kelda::qt {

namespace {

QRect ScreenArea() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Calls the About box's handler back from inside the box: a program end
// there must not unwind through Qt, so it is caught, the box closes, and
// the end goes on unwinding once the box has returned.
class GuardedAboutEvents : public AboutDialogEvents {
public:
    GuardedAboutEvents(AboutDialogEvents& inner, const ProgramLife& life) : inner_(inner), life_(life) {}
    void cmdSysInfo_Click() override {
        if (end || life_.Ended()) return;
        try {
            inner_.cmdSysInfo_Click();
        } catch (const ProgramEnded& ended) {
            end = ended;
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        }
    }
    std::optional<ProgramEnded> end;

private:
    AboutDialogEvents& inner_;
    const ProgramLife& life_;
};

}  // namespace

QtPlatform::QtPlatform(Options options)
    : options_(std::move(options)),
      life_(options_.life ? *options_.life : ownLife_),
      // Once: the game asks for the folder on every shot and explosion.
      appFolder_((options_.assetFolder.isEmpty() ? DefaultAssetFolder()
                                                 : WithoutTrailingSeparator(options_.assetFolder))
                     .toStdString()),
      window_(surface_),
      timer_(nullptr, options_.makeTimerFd),
      sound_(
          [window = &window_](std::uintptr_t wParam) {
              QCoreApplication::postEvent(window, new NotifyEvent(wParam));
          },
          options_.musicPreload) {
    // A write past a file-size limit (ulimit -f) then fails with EFBIG and
    // the commit says so, rather than the kernel ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
}

QtPlatform::~QtPlatform() { EndBatch(); }

void QtPlatform::BoxOpening() {
    EndBatch();
    Repaint();
    window_.LoseKeys();
}

void QtPlatform::RunOutsideBox(QEventLoop& loop) {
    BoxOpening();
    loop.exec();
    life_.ThrowIfEnded();
}

void QtPlatform::Repaint() {
    // A yield with nothing new to show costs no paint: the unload handler's
    // ten thousand of them would otherwise repaint the window each time.
    if (!drawnSinceRepaint_ || quiet_) return;
    drawnSinceRepaint_ = false;
    window_.PlayfieldWidget()->Present();
}

void QtPlatform::SetQuiet(bool quiet) {
    quiet_ = quiet;
    sound_.SetHushed(quiet);
    Repaint();
}

// --- Main window -------------------------------------------------------------

int QtPlatform::WindowWidth() { return window_.frameGeometry().width(); }
int QtPlatform::WindowHeight() { return window_.frameGeometry().height(); }

// The playfield keeps its 634 x 460 pixels whatever frame and menu bar the
// desktop draws, so the window's height follows from them and is not set.
void QtPlatform::SetWindowHeight(int) {}

void QtPlatform::MoveWindow(int left, int top) {
    QRect area = ScreenArea();
    window_.PlaceFrame(QPoint(area.x() + left, area.y() + top), area);
}

int QtPlatform::ScreenWidth() { return ScreenArea().width(); }
int QtPlatform::ScreenHeight() { return ScreenArea().height(); }

void QtPlatform::SetMenuCaption(MenuItem item, const std::string& caption) {
    window_.Action(item)->setText(QString::fromStdString(caption));
}

std::string QtPlatform::MenuCaption(MenuItem item) { return window_.Action(item)->text().toStdString(); }

void QtPlatform::BeginClose() {
    life_.BeginClose();
    timer_.Shutdown();
}

void QtPlatform::EndProgram() { throw ProgramEnded{0}; }

void QtPlatform::ReportFault(const QString& message) {
    ReportError(message.toStdString());
    if (!HasDisplay()) return;
    BoxOpening();
    BoxKeyFilter::Box keys(boxKeys_);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("KELDA"), message, QMessageBox::Ok, &window_);
    box.setTextFormat(Qt::PlainText);  // file names and error texts are no markup
    box.exec();
}

// --- Drawing -----------------------------------------------------------------

void QtPlatform::LoadPictureFile(PictureTarget target, const std::string& path) {
    QString file = QString::fromStdString(NativePath(path));
    QString error;
    QImage picture = pictures_.Load(file, error);
    if (picture.isNull()) {
        if (!QFileInfo::exists(file)) {
            // Every folder looked in, not just the last one.
            QStringList searched = options_.assetFolder.isEmpty()
                                       ? AssetFolderCandidates()
                                       : QStringList{WithoutTrailingSeparator(options_.assetFolder)};
            for (QString& folder : searched) folder = QDir::toNativeSeparators(QDir::cleanPath(folder));
            error = QStringLiteral("not found in %1").arg(searched.join(QStringLiteral(", ")));
            file = QFileInfo(file).fileName();
        }
        ReportFault(QStringLiteral("Cannot load the picture %1: %2").arg(file, error));
        throw ProgramEnded{1};
    }
    if (target == PictureTarget::Form1) {
        surface_.ShowPicture(picture);
        drawnSinceRepaint_ = true;
        Repaint();
    } else {
        holders_.SetBackground(picture);
    }
}

void QtPlatform::BitBlt(int x, int y, int width, int height, Holder src, int srcX, int srcY,
                        RasterOp op) {
    surface_.Blit(x, y, width, height, holders_.Image(src), srcX, srcY, op);
    drawnSinceRepaint_ = true;
}

void QtPlatform::PrintLine(const std::string& text) {
    surface_.PrintLine(text);
    drawnSinceRepaint_ = true;
}

char QtPlatform::DecimalSeparator() { return window_.DecimalSeparator(); }

void QtPlatform::SetTimerEnabled(bool on) {
    timer_.SetEnabled(on);
    timerWasOn_ = timerWasOn_ || on;
    window_.PlayfieldWidget()->SetPauseSign(!on && timerWasOn_);
}

// --- Dialogs -------------------------------------------------------------------
// Each runs a nested event loop; the window first shows the frame drawn so
// far, and a program end inside the loop goes on unwinding afterwards. The
// keys held when a box opens are neither the game's any more nor the box's.

int QtPlatform::ShowMessage(const std::string& text, MessageButtons buttons, MessageIcon icon,
                            const std::string& title) {
    BoxOpening();
    BoxKeyFilter::Box keys(boxKeys_);
    auto box = MakeMessageBox(&window_, text, buttons, icon, title);
    int result = RunMessageBox(*box);
    life_.ThrowIfEnded();
    return result;
}

std::string QtPlatform::AskText(const std::string& prompt) {
    BoxOpening();
    BoxKeyFilter::Box keys(boxKeys_);
    auto box = MakeInputBox(&window_, prompt);
    std::string result = RunInputBox(*box);
    life_.ThrowIfEnded();
    return result;
}

int QtPlatform::ShowGameSpeedDialog(int value) {
    BoxOpening();
    BoxKeyFilter::Box keys(boxKeys_);
    int result = RunGameSpeedDialog(&window_, value);
    life_.ThrowIfEnded();
    return result;
}

void QtPlatform::ShowAboutDialog(AboutDialogEvents& events) {
    BoxOpening();
    BoxKeyFilter::Box keys(boxKeys_);
    GuardedAboutEvents guarded(events, life_);
    RunAboutDialog(&window_, guarded, holders_.Image(Holder::Picture6));
    if (guarded.end) throw *guarded.end;
    life_.ThrowIfEnded();
}

// --- Sound -------------------------------------------------------------------------

void QtPlatform::sndPlaySoundA(const std::string& path, unsigned) {
    // A cue of a past moment has no place once the present comes.
    if (!quiet_) sound_.PlayWave(NativePath(path));
}

long QtPlatform::mciSendStringA(const std::string& command, bool withCallback) {
    return sound_.SendCommand(command, withCallback);
}

int QtPlatform::GetShortPathNameA(const std::string& longPath, std::string& buffer, int bufferSize) {
    return sound_.ShortPath(longPath, buffer, bufferSize);
}

// --- Storage and system ------------------------------------------------------------

QString QtPlatform::SettingsPath(const std::string& app) {
    // $XDG_CONFIG_HOME/KELDA/<app>.ini, one section per section of the game.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/KELDA/") +
           QString::fromStdString(app) + QStringLiteral(".ini");
}

posix::SettingsFile& QtPlatform::SettingsOf(const std::string& app) {
    auto& file = settings_[app];
    if (!file)
        file = std::make_unique<posix::SettingsFile>(
            QFile::encodeName(SettingsPath(app)).toStdString(),
            options_.settingsCalls ? *options_.settingsCalls : posix::SystemCalls::Real());
    // Start-up never waits for a stuck copy's lock: it only reads, and the
    // file is always whole.
    file->SetLockWait(startingUp_ ? std::chrono::milliseconds(0) : posix::SettingsFile::kLockWait);
    // A batch ends before the next box or yield, and at the latest when the
    // event loop runs again.
    if (!commitQueued_) {
        commitQueued_ = true;
        QTimer::singleShot(0, &window_, [this] {
            startingUp_ = false;
            EndBatch();
        });
    }
    return *file;
}

void QtPlatform::EndBatch() {
    commitQueued_ = false;
    for (auto& [app, file] : settings_) {
        if (file->Commit()) continue;
        writeLost_ = true;
        ReportError(QStringLiteral("%1 could not be written").arg(QFile::decodeName(file->Path().c_str())).toStdString());
    }
}

bool QtPlatform::CommitSettings() {
    EndBatch();
    return !std::exchange(writeLost_, false);
}

std::string QtPlatform::ReadSetting(const std::string& app, const std::string& section,
                                    const std::string& key, const std::string& defaultText) {
    return SettingsOf(app).Read(section, key).value_or(defaultText);
}

bool QtPlatform::WriteSetting(const std::string& app, const std::string& section,
                              const std::string& key, const std::string& text) {
    bool taken = SettingsOf(app).Write(section, key, text);
    writeLost_ = writeLost_ || !taken;
    return taken;
}

double QtPlatform::NextRandom() {
    // 53 random bits: uniform in [0, 1), never 1.
    return static_cast<double>(random_() >> 11) * 0x1.0p-53;
}

void QtPlatform::Randomize(double secondsSinceMidnight) {
    random_.seed(static_cast<std::uint64_t>(std::llround(secondsSinceMidnight * 1000.0)));
}

double QtPlatform::SecondsSinceMidnight() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

void QtPlatform::YieldEvents() {
    EndBatch();
    Repaint();
    QCoreApplication::processEvents();
    life_.ThrowIfEnded();
}

bool QtPlatform::FileExists(const std::string& path) { return QFileInfo(QString::fromStdString(NativePath(path))).isFile(); }

bool QtPlatform::StartProgram(const std::string& path) {
    // The program itself, no shell: the path is never read as a command line.
    return QProcess::startDetached(QString::fromStdString(NativePath(path)), {});
}

}  // namespace kelda::qt
