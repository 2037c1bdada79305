// SPDX-License-Identifier: GPL-3.0-or-later
// Core timings: a batch calculation on an empty and on a ~1 MB document (they must
// cost about the same: a calculation never copies the document), number text (and
// its ratio to std::to_chars, which it should stay within 2x of), the document file's
// decoding and encoding against ICU's own conversion; the strength evaluation of 1,000
// pasted values (well under 10 ms), and lists of strengths filled a value at a time
// (linear: the time per row must not grow with the list); the series design of every
// grade, C10 to C100 (a fresh mass-method form per grade, driven through some fifteen
// events: well under a millisecond for the 19 grades). quarrion-calc
// --document over a megabyte is timed in cli_bench.cpp.
#include "InTurns.h"
#include "core/adjust/BatchCalculator.h"
#include "core/design/SeriesDesignCalculator.h"
#include "core/document/DocumentFile.h"
#include "core/document/TextCodec.h"
#include "core/form/Document.h"
#include "core/form/Prompter.h"
#include "core/report/NumberText.h"
#include "core/stats/StdDevCalculator.h"
#include "core/stats/StrengthEvaluationCalculator.h"

#include <benchmark/benchmark.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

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

void BM_SeriesEveryGrade(benchmark::State& state) {
    RecordingPrompter prompter;
    StringDocument document;
    SeriesDesignCalculator series(prompter, document);
    series.chooseItem("fromGradeIndex", 0);
    series.chooseItem("toGradeIndex", 18);
    for (auto _ : state) {
        series.calculate();
        state.PauseTiming();
        document.text().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SeriesEveryGrade)->Unit(benchmark::kMicrosecond);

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

struct FixedFigure {
    double value;
    int decimals;
};

// Figures as the reports print them: thousandths of an integer up to 3000, with 0 to 4
// decimals (the exact ties among them, such as 68.125, included).
std::vector<FixedFigure> reportFigures() {
    std::mt19937_64 random(1);
    std::uniform_int_distribution<int> thousandths(0, 3000000);
    std::uniform_int_distribution<int> decimals(0, 4);
    std::vector<FixedFigure> figures(4096);
    for (auto& f : figures)
        f = {thousandths(random) / 1000.0, decimals(random)};
    return figures;
}

// Random bits over the whole finite double range, where most numbers have hundreds of digits.
std::vector<FixedFigure> wholeRangeFigures() {
    std::mt19937_64 random(2);
    std::uniform_int_distribution<int> decimals(0, 4);
    std::vector<FixedFigure> figures(4096);
    for (auto& f : figures) {
        do
            f.value = std::bit_cast<double>(random());
        while (!std::isfinite(f.value));
        f.decimals = decimals(random);
    }
    return figures;
}

// formatFixed against its baseline, std::to_chars (fixed, the same decimals, into a
// buffer), over the same figures, the two passes taking turns so that a load on the
// machine weighs on both alike. Reports ns per number for each and their ratio (the
// target: 2 at most).
void BM_FormatFixedAgainstToChars(benchmark::State& state, const std::vector<FixedFigure>& figures) {
    using Clock = std::chrono::steady_clock;
    Clock::duration formatFixedTime{};
    Clock::duration toCharsTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const auto& f : figures)
            benchmark::DoNotOptimize(formatFixed(f.value, f.decimals));
        const auto middle = Clock::now();
        for (const auto& f : figures) {
            char buffer[384];
            const auto result =
                std::to_chars(buffer, buffer + sizeof buffer, f.value, std::chars_format::fixed, f.decimals);
            benchmark::DoNotOptimize(buffer);
            benchmark::DoNotOptimize(result.ptr);
        }
        const auto end = Clock::now();
        formatFixedTime += middle - start;
        toCharsTime += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    const double numbers = static_cast<double>(state.iterations()) * static_cast<double>(figures.size());
    const double formatFixedNs = std::chrono::duration<double, std::nano>(formatFixedTime).count() / numbers;
    const double toCharsNs = std::chrono::duration<double, std::nano>(toCharsTime).count() / numbers;
    state.counters["baseline_to_chars_ns"] = toCharsNs;
    state.counters["formatFixed_ns"] = formatFixedNs;
    state.counters["ratio"] = formatFixedNs / toCharsNs;
}
BENCHMARK_CAPTURE(BM_FormatFixedAgainstToChars, report_figures, reportFigures())->UseManualTime();
BENCHMARK_CAPTURE(BM_FormatFixedAgainstToChars, whole_range, wholeRangeFigures())->UseManualTime();

// The document's code page against ICU's own conversion of the same bytes, timed in
// turns so that a loaded machine slows both alike: each row gives both medians and the
// median of their ratios. ICU's conversion to and from UTF-16 is the baseline to meet
// (within 1.2×); its conversion to and from UTF-8, the text's own form, is shown beside.
class IcuConverter {
public:
    explicit IcuConverter(const char* name) {
        UErrorCode error = U_ZERO_ERROR;
        converter_ = ucnv_open(name, &error);
        if (U_FAILURE(error))
            throw std::runtime_error(u_errorName(error));
    }
    ~IcuConverter() { ucnv_close(converter_); }
    IcuConverter(const IcuConverter&) = delete;
    IcuConverter& operator=(const IcuConverter&) = delete;
    UConverter* get() const { return converter_; }

private:
    UConverter* converter_;
};

// Batch-quantity reports of a megabyte in GB18030 (the largest file opens at 1,048,575
// bytes).
std::string reportsOfAGb18030Megabyte() {
    RecordingPrompter prompter;
    StringDocument document;
    BatchCalculator batch(prompter, document);
    while (document.text().size() < 1380000 ||
           encodeDocument(document.text(), DocumentFormat{}).size() < 1000000)
        batch.calculate();
    return document.text();
}

// A megabyte of reports: the text, its GB18030 bytes, and its UTF-16 form.
struct MegabyteDocument {
    std::string text = reportsOfAGb18030Megabyte();
    std::string bytes = encodeDocument(text, DocumentFormat{});
    std::u16string units = [this] {
        std::u16string u(text.size(), u'\0');
        u.resize(textToUtf16(text, u.data(), LineEnd::CrLf));
        return u;
    }();
};

const MegabyteDocument& megabyteDocument() {
    static const MegabyteDocument document;
    return document;
}

void BM_DecodeMegabyteGb18030(benchmark::State& state) {
    const auto& doc = megabyteDocument();
    IcuConverter gb("gb18030");
    std::u16string units(doc.bytes.size() + 1, u'\0');
    InTurns::compare(
        state, "ICU toUChars",
        [&] {
            std::string text;
            DocumentFormat format;
            decodeDocument(doc.bytes, text, format);
            benchmark::DoNotOptimize(text);
        },
        [&] {
            UErrorCode error = U_ZERO_ERROR;
            benchmark::DoNotOptimize(ucnv_toUChars(gb.get(), units.data(), int32_t(units.size()),
                                                   doc.bytes.data(), int32_t(doc.bytes.size()), &error));
        });
    state.counters["bytes"] = double(doc.bytes.size());
}
BENCHMARK(BM_DecodeMegabyteGb18030)->Iterations(200);

void BM_DecodeMegabyteGb18030ToUtf8(benchmark::State& state) {
    const auto& doc = megabyteDocument();
    std::string utf8(doc.bytes.size() * 2, '\0');
    InTurns::compare(
        state, "ICU convert to UTF-8",
        [&] {
            std::string text;
            DocumentFormat format;
            decodeDocument(doc.bytes, text, format);
            benchmark::DoNotOptimize(text);
        },
        [&] {
            UErrorCode error = U_ZERO_ERROR;
            benchmark::DoNotOptimize(ucnv_convert("utf-8", "gb18030", utf8.data(), int32_t(utf8.size()),
                                                  doc.bytes.data(), int32_t(doc.bytes.size()), &error));
        });
}
BENCHMARK(BM_DecodeMegabyteGb18030ToUtf8)->Iterations(200);

void BM_EncodeMegabyteGb18030(benchmark::State& state) {
    const auto& doc = megabyteDocument();
    IcuConverter gb("gb18030");
    std::string bytes(doc.bytes.size() + 64, '\0');
    InTurns::compare(
        state, "ICU fromUChars",
        [&] { benchmark::DoNotOptimize(encodeDocument(doc.text, DocumentFormat{})); },
        [&] {
            UErrorCode error = U_ZERO_ERROR;
            benchmark::DoNotOptimize(ucnv_fromUChars(gb.get(), bytes.data(), int32_t(bytes.size()),
                                                     doc.units.data(), int32_t(doc.units.size()), &error));
        });
    state.counters["bytes"] = double(doc.text.size());
}
BENCHMARK(BM_EncodeMegabyteGb18030)->Iterations(200);

void BM_EncodeMegabyteGb18030FromUtf8(benchmark::State& state) {
    const auto& doc = megabyteDocument();
    std::string bytes(doc.bytes.size() + 64, '\0');
    InTurns::compare(
        state, "ICU convert from UTF-8",
        [&] { benchmark::DoNotOptimize(encodeDocument(doc.text, DocumentFormat{})); },
        [&] {
            UErrorCode error = U_ZERO_ERROR;
            benchmark::DoNotOptimize(ucnv_convert("gb18030", "utf-8", bytes.data(), int32_t(bytes.size()),
                                                  doc.text.data(), int32_t(doc.text.size()), &error));
        });
}
BENCHMARK(BM_EncodeMegabyteGb18030FromUtf8)->Iterations(200);

// 1,000 strengths between 20 and 60 MPa, as a pasted text.
std::string thousandStrengths() {
    std::mt19937_64 random(3);
    std::uniform_int_distribution<int> tenths(200, 600);
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += formatFixed(tenths(random) / 10.0, 1) + (i % 10 == 9 ? "\r\n" : "\t");
    return text;
}

// A fresh evaluation: the values pasted, then evaluated, its report appended.
void BM_EvaluatePastedThousand(benchmark::State& state) {
    const std::string values = thousandStrengths();
    for (auto _ : state) {
        RecordingPrompter prompter;
        StringDocument document;
        StrengthEvaluationCalculator calc(prompter, document);
        calc.setText("values", values);
        calc.paste();
        benchmark::DoNotOptimize(calc.evaluate());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_EvaluatePastedThousand)->Unit(benchmark::kMillisecond);

// The std-dev list filled as the dialog fills it: each strength typed and added.
void BM_StdDevAddOneByOne(benchmark::State& state) {
    const auto rows = state.range(0);
    for (auto _ : state) {
        RecordingPrompter prompter;
        StdDevCalculator calc(prompter);
        for (int64_t i = 0; i < rows; ++i) {
            calc.setText("strength", i % 2 ? "30.5" : "41.2");
            calc.add();
        }
        benchmark::DoNotOptimize(calc.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.SetComplexityN(rows);
}
BENCHMARK(BM_StdDevAddOneByOne)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The same for the strength evaluation's list.
void BM_EvaluateAddOneByOne(benchmark::State& state) {
    const auto rows = state.range(0);
    for (auto _ : state) {
        RecordingPrompter prompter;
        StringDocument document;
        StrengthEvaluationCalculator calc(prompter, document);
        for (int64_t i = 0; i < rows; ++i) {
            calc.setText("strength", i % 2 ? "30.5" : "41.2");
            calc.add();
        }
        benchmark::DoNotOptimize(calc.rows().size());
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.SetComplexityN(rows);
}
BENCHMARK(BM_EvaluateAddOneByOne)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
