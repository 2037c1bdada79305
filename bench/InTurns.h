// SPDX-License-Identifier: GPL-3.0-or-later
// Two pieces of work timed in turns, so that a loaded machine slows both alike: the
// benchmark's label gives both medians and the median of their ratios.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace quarrion {

class InTurns {
public:
    template <typename Work> static double millisecondsOf(Work&& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    template <typename Ours, typename Baseline>
    static void compare(benchmark::State& state, const std::string& baselineName, Ours&& ours,
                        Baseline&& baseline) {
        compare(
            state, baselineName, [] {}, ours, baseline);
    }
    // The same with `prepare` run, untimed, before each turn of ours.
    template <typename Prepare, typename Ours, typename Baseline>
    static void compare(benchmark::State& state, const std::string& baselineName, Prepare&& prepare,
                        Ours&& ours, Baseline&& baseline) {
        std::vector<double> oursMs, baselineMs, ratios;
        for (auto _ : state) {
            prepare();
            oursMs.push_back(millisecondsOf(ours));
            baselineMs.push_back(millisecondsOf(baseline));
            ratios.push_back(oursMs.back() / baselineMs.back());
        }
        char label[160];
        std::snprintf(label, sizeof label, "%.3f ms, ratio %.3f to %s %.3f ms", median(oursMs),
                      median(ratios), baselineName.c_str(), median(baselineMs));
        state.SetLabel(label);
        state.counters["ratio"] = median(ratios);
    }

private:
    static double median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
};

} // namespace quarrion
