// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The system calls the settings file makes, behind one seam: tests watch
// their order (the new file on the disk before it replaces the old one) and
// make them fail as a full disk, a read-only mount or a remote file system
// would, which no permission bit does for root.
#pragma once

#include <cstddef>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace kelda::posix {

class SystemCalls {
public:
    virtual ~SystemCalls() = default;
    virtual int Open(const std::string& path, int flags, mode_t mode = 0);
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Rename(const std::string& from, const std::string& to);
    virtual int Lock(int fd, int operation);  // flock
    virtual int Stat(const std::string& path, struct stat& st);
    virtual int Access(const std::string& path, int mode);

    static SystemCalls& Real();
};

}  // namespace kelda::posix
