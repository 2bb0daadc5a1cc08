// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// One settings file shared by every copy of the game that runs at the same
// time. Reads and writes come in batches: the first call of a batch takes
// the lock on the file's folder and reads the file afresh; Commit writes
// the batch's changes, if any, in one whole replacement of the file and
// lets go of the lock. A reader of the file therefore sees the old table
// or the new one, never a mix; a batch that reads a value and writes one in
// return works on the file as it is while nobody else can change it; and a
// killed copy leaves no lock behind, since the lock is the kernel's and
// ends with the process (the temporary it may leave, the next save clears).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/IniText.h"
#include "platform/posix/SystemCalls.h"

namespace kelda::posix {

class SettingsFile {
public:
    // Another copy holds the lock only while it works between two boxes, so
    // a wait this long means it is stuck; the batch then reads the file
    // without the lock (it is always whole) and cannot write.
    static constexpr std::chrono::milliseconds kLockWait{1000};
    enum class Lock { Held, Refused, Busy };  // refused: the file system has no locks

    // path: the file, in a folder that is made when it is missing.
    explicit SettingsFile(std::string path, SystemCalls& calls = SystemCalls::Real());
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    std::optional<std::string> Read(const std::string& section, const std::string& key);
    // false, and nothing staged, when the file cannot be written: its folder
    // or the file itself is read-only, the path names a folder, or another
    // copy's lock was not let go in time.
    bool Write(const std::string& section, const std::string& key, const std::string& text);
    // Ends the batch. False when its writes were accepted but could not be
    // put into the file (the disk is full, for instance); the sections they
    // were in are then added to `lost`.
    bool Commit(std::vector<std::string>* lost = nullptr);

    const std::string& Path() const { return path_; }
    // How long the next batches wait for another copy's lock; 0 where
    // nothing may wait, as at start-up.
    void SetLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }

private:
    void Begin();
    bool Writable() const;
    bool Replace();

    SystemCalls& calls_;
    std::string path_;
    std::string folder_;
    int lock_ = -1;  // the folder, locked during a batch (shared within the process)
    Lock lockState_ = Lock::Busy;
    std::chrono::milliseconds lockWait_ = kLockWait;
    bool inBatch_ = false;
    bool probed_ = false, writable_ = false;
    std::vector<std::string> changed_;  // sections written in this batch
    IniText ini_;
    std::string text_;    // the file as last read or written, which ini_ parses
    bool stale_ = true;   // ini_ is not what text_ says
    bool unread_ = false;  // the file is there but could not be read
};

}  // namespace kelda::posix
