// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A workbook as a real reader sees it: openpyxl (Debian's python3-openpyxl, run by
// Debian's python3) through tests/support/read-workbook.py, which prints every sheet's
// name, its frozen pane and each cell's value and number format. The tests that use it
// define QUARRION_PYTHON3 and QUARRION_WORKBOOK_READER.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quarrion {

struct ProgramRun {
    int code = -1; // the exit status, or -1 when it did not exit
    std::string out;
    std::string err;
};

// Runs `argv` (no shell), its standard output and error caught in files beside `scratch`.
inline ProgramRun runProgram(const std::vector<std::string>& argv, const std::string& scratch) {
    const std::string outPath = scratch + ".out";
    const std::string errPath = scratch + ".err";
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!std::freopen(outPath.c_str(), "wb", stdout) || !std::freopen(errPath.c_str(), "wb", stderr))
            ::_exit(126);
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args.front(), args.data());
        ::_exit(127);
    }
    ProgramRun run;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.code = WEXITSTATUS(status);
    const auto slurp = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    run.out = slurp(outPath);
    run.err = slurp(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

// The workbook `path` as openpyxl reads it (read-workbook.py's text); the reader's
// error, with "read-workbook failed" before it, when it cannot read it.
inline std::string readWorkbook(const std::string& path) {
    const ProgramRun run = runProgram({QUARRION_PYTHON3, QUARRION_WORKBOOK_READER, path}, path + ".reader");
    if (run.code != 0)
        return "read-workbook failed (" + std::to_string(run.code) + "): " + run.err;
    return run.out;
}

} // namespace quarrion
