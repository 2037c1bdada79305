// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the desktop program, as a person sees it: from starting the process to
// the main window's first paint, and the memory it holds by then, against a bare Qt
// program with a main window and an edit view (bare_window), against the same program
// with the menus, toolbar and status bar ours has (bare_window --bars), and against the
// bare window showing only the Chinese texts ours shows (bare_window --chinese). Each
// run is a fresh process; the driver loaded into it (AppDriver.cpp) ends it right after
// the first paint. The programs take turns, so a loaded machine slows all alike.
#include <QByteArray>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double ms = 0;
    double mib = 0;
    bool ok = false;
};

Run runOnce(const char* program, const std::vector<std::string>& extraEnv, const char* option = nullptr) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& extra : extraEnv)
            replaced = replaced || entry.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0;
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = program;
    std::string arg1 = option ? option : "";
    char* argv[] = {arg0.data(), option ? arg1.data() : nullptr, nullptr};

    // The driver says the child's peak memory on its standard output.
    Run run;
    int out[2];
    if (::pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string said;
    char buf[4096];
    for (ssize_t n; spawned == 0 && (n = ::read(out[0], buf, sizeof buf)) != 0;)
        if (n > 0)
            said.append(buf, std::size_t(n));
        else if (errno != EINTR)
            break;
    ::close(out[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid)
        return run;
    run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const std::size_t at = said.find("peak memory: ");
    if (at != std::string::npos)
        run.mib = std::strtod(said.c_str() + at + 13, nullptr) / 1024.0; // kB
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && run.mib > 0;
    return run;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Offscreen unless the run names another platform: `QT_QPA_PLATFORM=xcb` under an X
// session times the programs on a real X server.
std::string platform() {
    const char* named = std::getenv("QT_QPA_PLATFORM");
    return named && *named ? named : "offscreen";
}

void startUpToFirstPaint(benchmark::State& state) {
    QTemporaryDir home;
    const std::string dir = home.path().toStdString();
    const std::vector<std::string> env{
        "LD_PRELOAD=" QUARRION_APP_DRIVER,  "QUARRION_DRIVER=painted;exit",
        "QT_QPA_PLATFORM=" + platform(),    "XDG_CONFIG_HOME=" + dir + "/config",
        "XDG_STATE_HOME=" + dir + "/state",
        "XDG_RUNTIME_DIR=" + dir, // made for this user alone, as Qt asks
    };
    std::vector<double> ours, bare, bars, chinese, oursMiB, bareMiB, barsMiB, chineseMiB;
    // One run of each first, to have the libraries in the page cache.
    runOnce(QUARRION_PROGRAM, env);
    runOnce(QUARRION_BARE_WINDOW, env);
    for (auto _ : state) {
        const Run a = runOnce(QUARRION_PROGRAM, env);
        const Run b = runOnce(QUARRION_BARE_WINDOW, env);
        const Run c = runOnce(QUARRION_BARE_WINDOW, env, "--bars");
        const Run d = runOnce(QUARRION_BARE_WINDOW, env, "--chinese");
        if (!a.ok || !b.ok || !c.ok || !d.ok) {
            state.SkipWithError("a program did not reach its first paint");
            return;
        }
        ours.push_back(a.ms);
        bare.push_back(b.ms);
        bars.push_back(c.ms);
        oursMiB.push_back(a.mib);
        bareMiB.push_back(b.mib);
        barsMiB.push_back(c.mib);
        chinese.push_back(d.ms);
        chineseMiB.push_back(d.mib);
    }
    const double t = median(ours), m = median(oursMiB);
    state.counters["ms"] = t;
    state.counters["bare_ms"] = median(bare);
    state.counters["time_ratio"] = t / median(bare);
    state.counters["MiB"] = m;
    state.counters["bare_MiB"] = median(bareMiB);
    state.counters["memory_ratio"] = m / median(bareMiB);
    // Against the same window built the plain way: what our own code adds.
    state.counters["bars_ms"] = median(bars);
    state.counters["bars_time_ratio"] = t / median(bars);
    state.counters["bars_MiB"] = median(barsMiB);
    state.counters["bars_memory_ratio"] = m / median(barsMiB);
    // Against the bare window showing the same Chinese texts: the toolkit's own cost of them.
    state.counters["chinese_ms"] = median(chinese);
    state.counters["chinese_time_ratio"] = t / median(chinese);
    state.counters["chinese_MiB"] = median(chineseMiB);
    state.counters["chinese_memory_ratio"] = m / median(chineseMiB);
}
BENCHMARK(startUpToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
