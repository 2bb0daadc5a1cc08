// SPDX-FileCopyrightText: 2026 The KELDA developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Runs this test program once more as `nobody`, for tests that must also
// hold where permission bits do (CI runs as root, who passes them all).
#pragma once

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kelda::testing {

struct NobodysRun {
    int status = -1;  // the exit status; -1 when it did not end by itself
    std::string output;
};

// The tests `filter` names, run by root in a child dropped to nobody, with
// a temporary folder of its own that only nobody may use.
inline NobodysRun RunAsNobody(const std::string& filter) {
    namespace fs = std::filesystem;
    NobodysRun run;
    const passwd* user = getpwnam("nobody");
    if (!user) return run;
    std::string home = (fs::temp_directory_path() / "kelda-nobody-XXXXXX").string();
    if (!mkdtemp(home.data()) || chown(home.c_str(), user->pw_uid, user->pw_gid) != 0) return run;
    // All made before the fork: the child only changes its user and starts.
    std::vector<std::string> words = {"tests", "--gtest_filter=" + filter};
    std::vector<std::string> environment = {"TMPDIR=" + home};
    for (char** at = environ; *at; ++at)
        if (!std::string(*at).starts_with("TMPDIR=")) environment.emplace_back(*at);
    auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (std::string& text : texts) list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    };
    std::vector<char*> argv = pointers(words), envp = pointers(environment);
    const uid_t uid = user->pw_uid;
    const gid_t gid = user->pw_gid;
    int program = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    int out[2];
    if (program >= 0 && pipe2(out, O_CLOEXEC) == 0) {
        pid_t child = fork();
        if (child == 0) {
            dup2(out[1], STDOUT_FILENO);
            dup2(out[1], STDERR_FILENO);
            if (setgroups(0, nullptr) == 0 && setgid(gid) == 0 && setuid(uid) == 0)
                fexecve(program, argv.data(), envp.data());
            _exit(121);
        }
        close(out[1]);
        char buffer[4096];
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
            if (n > 0) run.output.append(buffer, static_cast<std::size_t>(n));
            else if (errno != EINTR) break;
        }
        close(out[0]);
        int status = 0;
        if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    }
    if (program >= 0) close(program);
    std::error_code ignored;
    fs::remove_all(home, ignored);
    return run;
}

}  // namespace kelda::testing
