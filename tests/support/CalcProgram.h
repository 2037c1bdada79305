// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// quarrion-calc run as the real program (QUARRION_CALC_PATH), its standard output and
// error sent to files.

#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// Starting the program and waiting for it are separate steps: spawnCalc returns at once with a
// pid, which is handed once to exitCodeOf to reap the child.
extern char** environ;

namespace quarrion {

struct Program {
    int code = -1;
    std::string out;
    std::string err;
};

inline pid_t spawnCalc(const std::vector<std::string>& args, const std::string& out, const std::string& err) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv = {const_cast<char*>(QUARRION_CALC_PATH)};
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // On failure the pid's value is unspecified, so it is set back to -1, which exitCodeOf
    // accepts.
    if (posix_spawn(&pid, QUARRION_CALC_PATH, &files, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

inline int exitCodeOf(pid_t pid) {
    int status = 0;
    // The sign test comes first because waitpid(-1) would reap any child. A child killed by a
    // signal also gives -1.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace quarrion
