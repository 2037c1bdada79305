// SPDX-License-Identifier: GPL-3.0-or-later
// The least-cost design's whole grid (99 mass-method designs, each checked against the
// code and costed) beside 99 single mass-method calculations of quarrion-calc mass run
// in-process, one per dosage pair: the grid must stay under 20 ms and within 1.5x of them.
#include "InTurns.h"
#include "cli/Cli.h"
#include "core/design/LeastCostCalculator.h"
#include "core/form/Document.h"
#include "core/form/Prompter.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace quarrion;

void BM_LeastCostGridAgainstMassRuns(benchmark::State& state) {
    RecordingPrompter prompter;
    StringDocument document;
    LeastCostCalculator optimise(prompter, document);
    std::vector<std::vector<std::string>> massRuns;
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 11; ++j)
            massRuns.push_back(
                {"mass", "flyAshDosageIndex=" + std::to_string(i), "slagDosageIndex=" + std::to_string(j)});
    InTurns::compare(
        state, "99 mass runs", [&] { document.text().clear(); },
        [&] {
            if (!optimise.calculate())
                state.SkipWithError("the grid was refused");
        },
        [&] {
            for (const auto& args : massRuns) {
                std::ostringstream out, err;
                benchmark::DoNotOptimize(cli::runCli(args, out, err));
            }
        });
}
BENCHMARK(BM_LeastCostGridAgainstMassRuns)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
