// Core timings: a batch calculation on an empty and on a ~1 MB document (they must
// cost about the same: a calculation never copies the document), number text, and
// the document file's decoding and encoding.
#include "core/adjust/BatchCalculator.h"
#include "core/document/DocumentFile.h"
#include "core/form/Document.h"
#include "core/form/Prompter.h"
#include "core/report/NumberText.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quarrion;

std::string megabyteOfReports() {
    RecordingPrompter prompter;
    StringDocument document;
    BatchCalculator batch(prompter, document);
    while (document.text().size() < 1000000)
        batch.calculate();
    return document.text();
}

void batchOn(benchmark::State& state, std::string start) {
    RecordingPrompter prompter;
    StringDocument document(std::move(start));
    const std::size_t base = document.text().size();
    BatchCalculator batch(prompter, document);
    for (auto _ : state) {
        batch.calculate();
        state.PauseTiming();
        document.text().resize(base); // keep the document at its size
        state.ResumeTiming();
    }
}

void BM_BatchOnEmptyDocument(benchmark::State& state) {
    batchOn(state, {});
}
void BM_BatchOnMegabyteDocument(benchmark::State& state) {
    batchOn(state, megabyteOfReports());
}
BENCHMARK(BM_BatchOnEmptyDocument);
BENCHMARK(BM_BatchOnMegabyteDocument);

void BM_FormatFixed(benchmark::State& state) {
    const double values[] = {296.0, 78.3, 0.35, 1206.9, 68.25, 2474.6, 0.269932432432432};
    for (auto _ : state)
        for (double v : values)
            benchmark::DoNotOptimize(formatFixed(v, 2));
    state.SetItemsProcessed(state.iterations() * 7);
}
BENCHMARK(BM_FormatFixed);

void BM_FormatFixedHuge(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(formatFixed(1e300, 1));
}
BENCHMARK(BM_FormatFixedHuge);

void BM_DecodeMegabyteGb18030(benchmark::State& state) {
    const std::string bytes = encodeDocument(megabyteOfReports(), DocumentFormat{});
    for (auto _ : state) {
        std::string text;
        DocumentFormat format;
        decodeDocument(bytes, text, format);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeMegabyteGb18030);

void BM_EncodeMegabyteGb18030(benchmark::State& state) {
    const std::string text = megabyteOfReports();
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeDocument(text, DocumentFormat{}));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_EncodeMegabyteGb18030);

} // namespace
