// SPDX-License-Identifier: GPL-3.0-or-later
// The mix register on a library file in the temporary folder (a real disk, not memory):
// saving one mix, each save its own transaction synced to the disk as the program does
// it (goal: under 20 ms); and listing and filtering a register of 100,000 saved mixes in
// the core, as the register window will.
#include "LargeRegister.h"

#include "core/library/SqliteMaterialStore.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace quarrion;
using namespace quarrion::bench;

SavedMix sampleMix(const std::string& number) {
    SavedMix m;
    m.number = number;
    m.project = "滨江花园3号楼";
    m.part = "基础筏板";
    m.grade = 30;
    m.slump = 180;
    m.method = "质量法";
    m.masses = {325, 0, 0, 714.4, 1165.6, 195, 0};
    m.designer = "王工";
    m.report = designReport();
    return m;
}

void BM_SaveMix(benchmark::State& state) {
    BenchFolder folder;
    auto store = openStore(folder.library());
    int n = 0;
    for (auto _ : state) {
        const auto saved = store->saveMix(sampleMix("PB-" + std::to_string(++n)));
        if (!saved.ok())
            state.SkipWithError(saved.status.message.c_str());
    }
}
BENCHMARK(BM_SaveMix)->Unit(benchmark::kMillisecond);

LargeRegister& largeRegister() {
    static LargeRegister r(100000);
    return r;
}

void listing(benchmark::State& state, const MixQuery& query, std::size_t expected) {
    auto& r = largeRegister();
    for (auto _ : state) {
        const auto listed = r.store->listMixes(query);
        if (listed.value.size() != expected || (expected > 0 && listed.value.back().materials.size() != 4))
            state.SkipWithError("not the mixes expected");
        benchmark::DoNotOptimize(listed.value.data());
    }
}

void BM_ListEveryMixOf100000(benchmark::State& state) {
    listing(state, {}, 100000);
}
void BM_FilterMixesOf100000ByProject(benchmark::State& state) {
    listing(state, {"滨江", std::nullopt}, 10000);
}
void BM_FilterMixesOf100000ByNumber(benchmark::State& state) {
    listing(state, {"pb-10012", std::nullopt}, 10);
}
void BM_FilterMixesOf100000NoneMatches(benchmark::State& state) {
    listing(state, {"没有的工程", std::nullopt}, 0);
}
BENCHMARK(BM_ListEveryMixOf100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterMixesOf100000ByProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterMixesOf100000ByNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterMixesOf100000NoneMatches)->Unit(benchmark::kMillisecond);

void BM_FindOneMixOf100000(benchmark::State& state) {
    auto& r = largeRegister();
    for (auto _ : state)
        benchmark::DoNotOptimize(r.store->findMix("PB-150000").value.report.size());
}
BENCHMARK(BM_FindOneMixOf100000)->Unit(benchmark::kMicrosecond);

} // namespace
