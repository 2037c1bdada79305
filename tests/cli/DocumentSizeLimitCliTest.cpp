// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc --document never writes a file longer than the program can open: a
// calculation whose report would take the file past kMaxDocumentBytes is refused with
// its message (exit 1) and the file is left byte for byte; one that just fits is written
// and the file opens again.
#include "core/document/DocumentCodec.h"
#include "core/document/DocumentFile.h"
#include "support/InProcessCli.h"
#include "support/JsonText.h"
#include "support/NotesOfSize.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdlib.h>

namespace {

namespace fs = std::filesystem;
using namespace quarrion;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

class DocumentSizeLimitCli : public testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/quarrion-size-limit-XXXXXX";
        folder = ::mkdtemp(name);
        path = folder / "document.txt";
    }
    void TearDown() override { fs::remove_all(folder); }

    // The bytes the report of `args` takes in a file of `format`, after the file's own.
    static std::size_t reportBytes(const std::vector<std::string>& args, const DocumentFormat& format) {
        const CliRun alone = run(args);
        EXPECT_EQ(alone.code, 0) << alone.err;
        return encodeDocumentContinuation(alone.out, format).size();
    }
    CliRun runOnFile(std::vector<std::string> args) {
        args.insert(args.begin(), {"--document", path.string()});
        return run(args);
    }

    fs::path folder;
    fs::path path;
};

// Every calculator that appends a report, as the command line runs it.
const std::vector<std::vector<std::string>> kCalculations = {
    {"mass"},
    {"volume"},
    {"series", "fromGradeIndex=3", "toGradeIndex=5"},
    {"reducer-mass"},
    {"reducer-volume"},
    {"site-mix"},
    {"batch", "volume=1.5", "admixture=4.8"},
    {"lab-correct"},
    {"check", "environmentIndex=3"},
    {"trial", "trial"},
    {"trial", "wb=0.53", "waterContent=171", "sandRatio=34", "wbStep=0.03", "strength1=28.6",
     "strength2=26.8", "strength3=21.5", "fcuo=26.6"},
    {"evaluate", std::string("values=") + kEvaluateWorkedStrengths, "paste"},
};

TEST_F(DocumentSizeLimitCli, AReportPastTheLimitIsRefusedAndOneThatFitsIsWritten) {
    const DocumentFormat format; // the program's own: GB18030, "\r\n"
    for (const auto& args : kCalculations) {
        const std::string label = testing::PrintToString(args);
        const std::size_t report = reportBytes(args, format);
        ASSERT_GT(report, 100u) << label;

        // One byte too many: refused, the file as it was.
        const std::string full = encodeDocument(notesOfSize(kMaxDocumentBytes - report + 1, format), format);
        writeFile(path, full);
        const CliRun refused = runOnFile(args);
        EXPECT_EQ(refused.code, 1) << label;
        EXPECT_EQ(refused.out, "") << label;
        EXPECT_EQ(refused.err, std::string("提示：") + kDocumentFileFullMessage + "\n") << label;
        EXPECT_TRUE(readFile(path) == full) << label << ": the file changed";

        // Exactly up to the limit: written, and it opens again.
        const std::string fits = encodeDocument(notesOfSize(kMaxDocumentBytes - report, format), format);
        writeFile(path, fits);
        const CliRun written = runOnFile(args);
        EXPECT_EQ(written.code, 0) << label << written.err;
        const std::string after = readFile(path);
        EXPECT_EQ(after.size(), kMaxDocumentBytes) << label;
        EXPECT_TRUE(after.starts_with(fits)) << label;
        EXPECT_TRUE(readDocumentFile(path.string()).ok()) << label;
    }
}

// The size is the file's in its own format: a UTF-8 file counts the report's Chinese in
// three bytes a character, its line ends in one where they are "\n", and its byte-order mark.
TEST_F(DocumentSizeLimitCli, TheReportIsCountedInTheFilesOwnFormat) {
    const std::vector<std::string> mass{"mass"};
    for (const DocumentFormat format : {DocumentFormat{TextEncoding::Utf8, LineEnd::Lf},
                                        DocumentFormat{TextEncoding::Utf8WithBom, LineEnd::CrLf}}) {
        const std::size_t report = reportBytes(mass, format);
        const std::string over = encodeDocument(notesOfSize(kMaxDocumentBytes - report + 1, format), format);
        writeFile(path, over);
        EXPECT_EQ(runOnFile(mass).code, 1);
        EXPECT_TRUE(readFile(path) == over);

        const std::string fits = encodeDocument(notesOfSize(kMaxDocumentBytes - report, format), format);
        writeFile(path, fits);
        EXPECT_EQ(runOnFile(mass).code, 0);
        EXPECT_EQ(readFile(path).size(), kMaxDocumentBytes);
        const DocumentReadResult reread = readDocumentFile(path.string());
        ASSERT_TRUE(reread.ok());
        EXPECT_EQ(reread.format, format);
    }
}

// With --json the outcome says so: the message, the document's text as it was, and the
// results as they stood before the refused calculation.
TEST_F(DocumentSizeLimitCli, JsonShowsTheRefusal) {
    const DocumentFormat format;
    const std::string notes = notesOfSize(kMaxDocumentBytes - reportBytes({"batch"}, format) + 1, format);
    writeFile(path, encodeDocument(notes, format));
    const CliRun refused = runOnFile({"--json", "batch"});
    EXPECT_EQ(refused.code, 1);
    const std::string expected =
        "{\"calculator\": \"batch\",\n \"document\": " + jsonText(notes) + ",\n \"messages\": [\"" +
        kDocumentFileFullMessage +
        "\"],\n"
        " \"inputs\": {\"cement\": 296, \"flyAsh\": 78.3, \"slag\": 80, \"sand\": 618.4, \"stone\": 1206.9, "
        "\"water\": 195, \"admixture\": 5, \"volume\": 0.35},\n"
        " \"results\": {\"mix\": {\"cement\": 0, \"flyAsh\": 0, \"slag\": 0, \"sand\": 0, \"stone\": 0, "
        "\"water\": 0, \"admixture\": 0}}}\n";
    EXPECT_TRUE(refused.out == expected) << refused.out.substr(refused.out.size() - 600);
    EXPECT_TRUE(readFile(path) == encodeDocument(notes, format));
}

// Of two calculations in one run, the one that fits is written and the next refused.
TEST_F(DocumentSizeLimitCli, TheReportsBeforeTheRefusedOneAreWritten) {
    const DocumentFormat format;
    const std::size_t batch = reportBytes({"batch"}, format);
    const std::string notes = notesOfSize(kMaxDocumentBytes - batch - batch / 2, format);
    writeFile(path, encodeDocument(notes, format));
    const CliRun twice = runOnFile({"batch", "calculate", "volume=2", "calculate"});
    EXPECT_EQ(twice.code, 1);
    EXPECT_EQ(twice.err, std::string("提示：") + kDocumentFileFullMessage + "\n");
    EXPECT_TRUE(readFile(path) == encodeDocument(notes + run({"batch"}).out, format));
}

} // namespace
