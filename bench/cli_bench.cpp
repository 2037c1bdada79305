// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc --document over a megabyte of reports against what any program pays to
// read the file and write a copy of it (`cat F >/dev/null; cp F F2`), timed in turns in
// this process: the report's bytes are appended to the file's own, its text decoded only
// where a calculator or --json reads it, so the run should stay within 2x of that.
#include "InTurns.h"
#include "cli/Cli.h"
#include "core/document/DocumentCodec.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace quarrion;

// The reports of the design, construction-mix, batch and statistics calculators, again
// and again, as a GB18030 file of about a megabyte (under the 1,048,575 bytes that open).
std::string megabyteOfMixedReports() {
    std::string reports;
    for (const char* calculator : {"mass", "volume", "site-mix", "batch", "reducer-mass", "std-dev"}) {
        std::ostringstream out, err;
        cli::runCli({calculator}, out, err);
        reports += out.str();
    }
    const std::string bytes = encodeDocument(reports, DocumentFormat{});
    std::string file;
    while (file.size() + bytes.size() < 1000000)
        file += bytes;
    return file;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// `cat F >/dev/null`: the file read through in the blocks cat uses.
void readThrough(const fs::path& path) {
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        throw std::runtime_error("cannot open " + path.string());
    static char block[128 * 1024];
    while (::read(in, block, sizeof block) > 0) {
    }
    ::close(in);
}

// `cp F F2`: the file read and written to a new one; with `sync`, flushed to disk too,
// as a write that survives a power cut must be.
void copyFile(const fs::path& from, const fs::path& to, bool sync) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (in < 0 || out < 0)
        throw std::runtime_error("cannot copy " + from.string());
    static char block[128 * 1024];
    for (ssize_t n; (n = ::read(in, block, sizeof block)) > 0;) {
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, block + done, static_cast<std::size_t>(n - done));
            if (w <= 0)
                throw std::runtime_error("cannot write " + to.string());
            done += w;
        }
    }
    if (sync)
        ::fsync(out);
    ::close(in);
    ::close(out);
}

// One quarrion-calc run on the megabyte document, the document put back before each;
// against cat + cp, or (`synced`) cat + cp with the copy flushed to disk, which
// quarrion-calc's safe write does (the new file and its folder) and cp does not.
void calcAgainstCatAndCp(benchmark::State& state, const std::vector<std::string>& args, bool synced) {
    static const std::string bytes = megabyteOfMixedReports();
    char folderName[] = "/tmp/quarrion-bench-XXXXXX";
    const fs::path folder = ::mkdtemp(folderName);
    const fs::path document = folder / "reports.txt", copy = folder / "copy.txt";
    std::vector<std::string> withDocument = {"--document", document.string()};
    withDocument.insert(withDocument.end(), args.begin(), args.end());
    int failed = 0;
    InTurns::compare(
        state, synced ? "cat + cp + fsync" : "cat + cp", [&] { writeFile(document, bytes); },
        [&] {
            std::ostringstream out, err;
            failed += cli::runCli(withDocument, out, err) == 2;
            benchmark::DoNotOptimize(out);
        },
        [&] {
            readThrough(document);
            copyFile(document, copy, synced);
        });
    fs::remove_all(folder);
    if (failed)
        state.SkipWithError("quarrion-calc could not read or write the document");
    state.counters["bytes"] = double(bytes.size());
}
void BM_CalcDocumentMegabyteAgainstCatAndCp(benchmark::State& state, std::vector<std::string> args) {
    calcAgainstCatAndCp(state, args, false);
}
void BM_CalcDocumentMegabyteAgainstCatAndSyncedCp(benchmark::State& state, std::vector<std::string> args) {
    calcAgainstCatAndCp(state, args, true);
}
BENCHMARK_CAPTURE(BM_CalcDocumentMegabyteAgainstCatAndCp, mass, std::vector<std::string>{"mass"})
    ->Iterations(100);
BENCHMARK_CAPTURE(BM_CalcDocumentMegabyteAgainstCatAndSyncedCp, mass, std::vector<std::string>{"mass"})
    ->Iterations(100);
// The batch quantities of the last mix, which is in the file's last lines.
BENCHMARK_CAPTURE(BM_CalcDocumentMegabyteAgainstCatAndCp, batch_lastMix,
                  std::vector<std::string>{"batch", "lastMix"})
    ->Iterations(100);
// --json prints the whole text, so it is decoded.
BENCHMARK_CAPTURE(BM_CalcDocumentMegabyteAgainstCatAndCp, json_mass,
                  std::vector<std::string>{"--json", "mass"})
    ->Iterations(100);

} // namespace
