// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/SystemCalls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kelda::posix {

// Forwards each call unchanged to its POSIX function and returns the raw result, so a failure
// comes back as -1 with the reason left in errno.
int SystemCalls::Open(const std::string& path, int flags, mode_t mode) {
    return ::open(path.c_str(), flags, mode);
}
// May write fewer bytes than asked; the count returned tells where to go on.
ssize_t SystemCalls::Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int SystemCalls::Fsync(int fd) { return ::fsync(fd); }
int SystemCalls::Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str());
}
int SystemCalls::Lock(int fd, int operation) { return ::flock(fd, operation); }
int SystemCalls::Stat(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st); }
int SystemCalls::Access(const std::string& path, int mode) { return ::access(path.c_str(), mode); }

SystemCalls& SystemCalls::Real() {
    // Built on the first call, once even when threads race here.
    static SystemCalls real;
    return real;
}

}  // namespace kelda::posix
