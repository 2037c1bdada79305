// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc --document writes the report's bytes after the file's own and decodes
// only as much of the file's text as it reads. For every kind of file it must end as
// decoding the whole text, running the steps on it and encoding it all again would
// leave it, and print the same.
#include "cli/Arguments.h"
#include "cli/Calculators.h"
#include "cli/CliPrompter.h"
#include "cli/FormJson.h"
#include "cli/StepRunner.h"
#include "core/document/DocumentCodec.h"
#include "core/form/Document.h"
#include "core/form/Form.h"
#include "support/InProcessCli.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdlib.h>

namespace {

namespace fs = std::filesystem;
using namespace quarrion;

// Runs the same steps over the same starting bytes in two ways and compares the exit code, both
// output streams and the document's bytes afterwards. wholeTextWay is the reference: it calls the
// parser, the codec and the calculator directly and touches no file. calcWay writes the bytes to a
// real file and lets the tool work on it through --document. Each way returns an Outcome, and the
// single test compares the two for every pairing of a starting file with a list of steps. The file
// is put back to its starting bytes before each run, so no append carries over.
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
    std::optional<std::string> file; // the document's bytes after, if it is there
};

// The whole-text way: the file's whole text decoded, the steps run on it as a plain
// string, and the whole text encoded again when it changed.
Outcome wholeTextWay(const std::optional<std::string>& file, const std::vector<std::string>& args) {
    const cli::Arguments arguments = cli::parseArguments(args);
    std::string text;
    // Keeps its default when there is no file, and a document that starts out missing is then
    // encoded in that default format.
    DocumentFormat format;
    if (file)
        decodeDocument(*file, text, format);
    StringDocument document(text);
    std::ostringstream err;
    cli::CliPrompter prompter(err, !arguments.json);
    auto form = arguments.calculator->make(prompter, document);
    Outcome outcome;
    // Gives just 0 or 1, so the step lists fed to it must hold no usage error, which the command
    // line answers with 2.
    outcome.code = cli::runSteps(*form, arguments.calculator->steps, arguments.steps) ? 0 : 1;
    // The original bytes stand unless the text changed. A refused run therefore leaves stray bytes
    // as they were, and a missing file stays missing instead of becoming an empty one.
    outcome.file = file;
    if (document.text() != text)
        outcome.file = encodeDocument(document.text(), format);
    // Without --json the output stays empty, because the report goes into the document. With it,
    // the messages are part of the JSON, taken from the prompter.
    if (arguments.json)
        outcome.out = cli::formJson(*form, document.text(), prompter.texts());
    outcome.err = err.str();
    return outcome;
}

std::optional<std::string> readFile(const fs::path& p) {
    // A missing file gives no value and an empty file gives an empty string, so a run that wrongly
    // creates an empty file is noticed.
    if (!fs::exists(p))
        return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), {}};
}

// quarrion-calc itself, in-process, on the file in `folder`.
Outcome calcWay(const std::optional<std::string>& file, const std::vector<std::string>& args,
                const fs::path& folder) {
    const fs::path path = folder / "document.txt";
    // Without the removal, the "no file" case would find in its second run the document that its
    // first run created.
    fs::remove(path);
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the tool opens the file.
    if (file)
        std::ofstream(path, std::ios::binary) << *file;
    std::vector<std::string> withDocument = {"--document", path.string()};
    withDocument.insert(withDocument.end(), args.begin(), args.end());
    const CliRun run = quarrion::run(withDocument);
    return {run.code, run.out, run.err, readFile(path)};
}

std::string gb18030(const std::string& text, LineEnd lineEnd = LineEnd::CrLf) {
    return encodeDocument(text, {TextEncoding::Gb18030, lineEnd});
}

// Lines of notes that hold no mix, about `bytes` of them.
std::string notes(std::size_t bytes) {
    // Whole lines are added until the size is reached, so the result can run over by part of a
    // line: notes(1000) gives 22 lines and 1024 bytes. The size counts UTF-8, and the same notes
    // take fewer bytes once encoded as GB18030.
    std::string text;
    for (int i = 0; text.size() < bytes; ++i)
        text += "　　试配记录 " + std::to_string(i) + "：坍落度符合要求\r\n";
    return text;
}

// The bytes with `stray` before each line end.
std::string strayAtLineEnds(const std::string& bytes, const std::string& stray) {
    std::string out;
    for (char c : bytes) {
        if (c == '\n') {
            const bool crLf = out.ends_with('\r');
            if (crLf)
                out.pop_back();
            out += stray;
            if (crLf)
                out += '\r';
        }
        out += c;
    }
    return out;
}

// Starts with two full-width spaces of three bytes each in UTF-8. The case with the mix on the
// first line cuts them off with substr(6), so that the file begins with the mix's own first
// character.
const std::string kMixLine =
    "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 ＝300.0∶10.0∶20.0∶700.0∶1100.0∶180.0\r\n";
// Has the wording of a mix line but two values instead of six, the first of them in words. It is
// placed after a readable mix to check that both ways treat it alike when they look for the last
// one.
const std::string kUnreadableMixLine = "水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 ＝三百∶十\r\n";

TEST(DocumentAppend, FileAndOutputAreAsWhenTheWholeTextIsDecodedAndEncoded) {
    const std::string mass = kMassWorkedReport;
    const struct {
        const char* name;
        std::optional<std::string> bytes;
    } files[] = {
        {"no file", std::nullopt},
        {"an empty file", ""},
        {"GB18030, \"\\r\\n\"", gb18030(mass + kMixLine)},
        {"GB18030, \"\\n\"", gb18030(mass + kMixLine, LineEnd::Lf)},
        {"GB18030, mixed line ends", gb18030(mass + "笔记\n" + kMixLine + "笔记\n")},
        {"GB18030, no line end at the end", gb18030(mass + "笔记")},
        {"GB18030, \"\\n\" and a \"\\r\" at the end", gb18030("笔记\n" + kMixLine + "配合比\r", LineEnd::Lf)},
        {"GB18030 with stray bytes and cut-off codes",
         "\xA1\xAA\x80\xFF\x81\x30\r\n" + gb18030(mass) + "\x81\r\n\xFF" + gb18030(kMixLine) + "\x81"},
        {"GB18030 with an escape's own bytes", gb18030(mass) + "\xED\xB2\x80\r\n"},
        {"UTF-8, \"\\n\"", encodeDocument(mass, {TextEncoding::Utf8, LineEnd::Lf})},
        {"UTF-8 with its byte-order mark", "\xEF\xBB\xBF" + mass},
        {"UTF-8 with a stray byte and an escape's own bytes", mass + "\xFF\xED\xB2\x80\r\n" + kMixLine},
        {"UTF-16LE, \"\\r\\n\"",
         encodeDocument(mass + kMixLine, {TextEncoding::Utf16LeWithBom, LineEnd::CrLf})},
        {"UTF-16BE, \"\\n\"", encodeDocument(mass + "上\n", {TextEncoding::Utf16BeWithBom, LineEnd::Lf})},
        {"not UTF-16 after its byte-order mark", std::string("\xFF\xFE\x00\xD8", 4) + gb18030(mass)},
        {"the last mix far before the end, an unreadable one after it",
         gb18030(mass + notes(600000) + kUnreadableMixLine + notes(1000))},
        {"the last mix on the first line", gb18030(kMixLine.substr(6) + notes(100000))},
        {"no mix at all, long", gb18030(notes(200000))},
        // Longer than the stretches --json decodes at a time, with what a stretch could cut.
        {"GB18030, long, a cut-off code at every line's end",
         strayAtLineEnds(gb18030(notes(700000)), "\x81")},
        {"UTF-8, \"\\n\", long, a stray byte at every line's end",
         strayAtLineEnds(encodeDocument(notes(700000), {TextEncoding::Utf8, LineEnd::Lf}), "\xFF")},
        {"UTF-16BE, long",
         encodeDocument(notes(600000) + kMixLine, {TextEncoding::Utf16BeWithBom, LineEnd::CrLf})},
        {"GB18030, one line longer than a stretch, then lines",
         gb18030(std::string(300000, 'x') + "\r\n" + notes(300000))},
    };
    const std::vector<std::vector<std::string>> runs = {
        {"mass"},
        {"batch", "lastMix"},
        {"site-mix", "lastMix"},
        {"--json", "batch", "lastMix"},
        {"--json", "mass"},
        {"batch", "cement=-5"}, // refused: nothing is appended
        {"--json", "site-mix", "lastMix", "cement=-5"},
    };
    char folderName[] = "/tmp/quarrion-append-XXXXXX";
    const fs::path folder = ::mkdtemp(folderName);
    for (const auto& file : files) {
        for (const auto& args : runs) {
            const std::string label = std::string(file.name) + ": " + testing::PrintToString(args);
            const Outcome expected = wholeTextWay(file.bytes, args);
            const Outcome got = calcWay(file.bytes, args, folder);
            EXPECT_EQ(got.code, expected.code) << label;
            EXPECT_EQ(got.out, expected.out) << label;
            EXPECT_EQ(got.err, expected.err) << label;
            EXPECT_EQ(got.file.has_value(), expected.file.has_value()) << label;
            if (got.file && expected.file) {
                EXPECT_TRUE(*got.file == *expected.file) << label << ": the file's bytes differ";
            }
        }
    }
    fs::remove_all(folder);
}

} // namespace
