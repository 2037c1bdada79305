// Start-up of the desktop program, as a person sees it: from starting the process to
// the main window's first paint, and the memory it holds by then, against a bare Qt
// program with a main window and an edit view (bare_window), and against the same
// program with the menus, toolbar and status bar ours has (bare_window --bars). Each run is a fresh
// process; the driver loaded into it (AppDriver.cpp) ends it right after the first
// paint. The two programs take turns, so a loaded machine slows both alike.
#include <QByteArray>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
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

    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data()) != 0)
        return run;
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.mib = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void startUpToFirstPaint(benchmark::State& state) {
    QTemporaryDir home;
    const std::string dir = home.path().toStdString();
    const std::vector<std::string> env{
        "LD_PRELOAD=" QUARRION_APP_DRIVER,  "QUARRION_DRIVER=painted;exit",
        "QT_QPA_PLATFORM=offscreen",        "XDG_CONFIG_HOME=" + dir + "/config",
        "XDG_STATE_HOME=" + dir + "/state",
        "XDG_RUNTIME_DIR=" + dir, // made for this user alone, as Qt asks
    };
    std::vector<double> ours, bare, bars, oursMiB, bareMiB, barsMiB;
    // One run of each first, to have the libraries in the page cache.
    runOnce(QUARRION_PROGRAM, env);
    runOnce(QUARRION_BARE_WINDOW, env);
    for (auto _ : state) {
        const Run a = runOnce(QUARRION_PROGRAM, env);
        const Run b = runOnce(QUARRION_BARE_WINDOW, env);
        const Run c = runOnce(QUARRION_BARE_WINDOW, env, "--bars");
        if (!a.ok || !b.ok || !c.ok) {
            state.SkipWithError("a program did not reach its first paint");
            return;
        }
        ours.push_back(a.ms);
        bare.push_back(b.ms);
        bars.push_back(c.ms);
        oursMiB.push_back(a.mib);
        bareMiB.push_back(b.mib);
        barsMiB.push_back(c.mib);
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
}
BENCHMARK(startUpToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
