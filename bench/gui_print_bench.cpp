// SPDX-License-Identifier: GPL-3.0-or-later
// Printing timings, each against its baseline: a bare QTextDocument::print of the
// same text to the same A4 PDF, built and run in the same process. Three documents
// of about 1 MB as files: real reports (some 330 pages); the same text as one line,
// its line breaks taken out; and one line of letters and digits with nowhere to
// break it (a pasted table of hashes, say), which must cost about what the reports
// cost a page, not many times that. Time is taken in turns, ours then the baseline,
// so that a load on the machine weighs on both; peak memory is each job's own child
// process, so that one does not hide the other. Also the layout of a one-page
// document, which the preview redoes on every change of zoom or page setup.
//
//   gui_bench --print-peak {quarrion|bare} {reports|one-line|one-word}
// runs one job and exits: the child of the peak-memory figures, and a plain run for
// a profiler.
#include "core/adjust/BatchCalculator.h"
#include "core/form/Document.h"
#include "core/form/Prompter.h"
#include "gui/report/ReportPrinter.h"
#include "gui/report/ReportPrinting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace quarrion;
using namespace quarrion::gui;

const char* const kPeakSwitch = "--print-peak";

// Batch-quantity reports of about `bytes` as the document file holds them: in
// GB18030, one byte an ASCII character, two a Chinese one (the view's text, in UTF-8,
// is longer).
QString reportsOfAbout(std::size_t bytes) {
    RecordingPrompter prompter;
    StringDocument document;
    BatchCalculator batch(prompter, document);
    std::size_t counted = 0, fileBytes = 0;
    while (fileBytes < bytes) {
        batch.calculate();
        const std::string& utf8 = document.text();
        for (; counted < utf8.size(); ++counted) {
            const auto byte = static_cast<unsigned char>(utf8[counted]);
            fileBytes += byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xC0 ? 2 : 0;
        }
    }
    return QString::fromStdString(document.text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

enum class Text { Reports, OneLine, OneWord };

QString megabyteOf(Text kind) {
    if (kind == Text::OneWord) {
        // Letters and digits with nowhere to break a line between them.
        const QString alphabet = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz");
        QString text;
        text.reserve(1000000);
        while (text.size() < 1000000)
            text += alphabet;
        return text;
    }
    QString text = reportsOfAbout(1000000);
    if (kind == Text::OneLine)
        text.remove(QLatin1Char('\n'));
    return text;
}

PrintSource sourceOf(const QString& text) {
    PrintSource source;
    source.text = text;
    source.pathName = QStringLiteral("/home/engineer/报告/混凝土配合比.txt");
    return source;
}

// The baseline: the toolkit's own printing of the text, on the sheet printToPdf uses.
bool printBare(const QString& text, const QString& pdf) {
    QPrinter printer(QPrinterInfo(), QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
    QTextDocument document;
    document.setPlainText(text);
    document.print(&printer);
    return printer.printerState() != QPrinter::Error;
}

bool printOurs(const QString& text, const QString& pdf) {
    QString error;
    return printToPdf(sourceOf(text), pdf, &error);
}

// The peak resident memory of one job in a child process of its own, in MiB; 0 when
// the child failed.
double peakMiB(const char* program, const char* printer, const char* document) {
    const pid_t pid = fork();
    if (pid < 0)
        return 0;
    if (pid == 0) {
        execl(program, program, kPeakSwitch, printer, document, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 0;
    return double(usage.ru_maxrss) / 1024; // ru_maxrss is in KiB
}

int runOneJob(const char* printer, const char* document) {
    Text kind = Text::Reports;
    if (std::strcmp(document, "one-line") == 0)
        kind = Text::OneLine;
    else if (std::strcmp(document, "one-word") == 0)
        kind = Text::OneWord;
    else if (std::strcmp(document, "reports") != 0)
        return 2;
    const bool bare = std::strcmp(printer, "bare") == 0;
    if (!bare && std::strcmp(printer, "quarrion") != 0)
        return 2;
    const QString text = megabyteOf(kind);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    return (bare ? printBare(text, pdf) : printOurs(text, pdf)) ? 0 : 1;
}

std::string g_program; // this program, for the children of the peak-memory figures

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Our time per page and per character of the reports, once they have run.
double g_reportsMsPerPage = 0;
double g_reportsNsPerChar = 0;

// Our printToPdf and the baseline in turns. The time is ours; the counters say the
// baseline's, the ratio (the median of each turn's), our time per page, and for the
// one-line documents that time per page and per character against the reports' (a
// page of one long line holds more characters than one of reports, whose lines are
// short).
void printMegabyteToPdf(benchmark::State& state, Text kind) {
    const QString text = megabyteOf(kind);
    QPrinter probe(QPrinterInfo(), QPrinter::HighResolution);
    probe.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                    QPageLayout::Millimeter));
    const int pages = ReportPrinter(sourceOf(text), probe).pageCount();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    std::vector<double> ours, bare, ratios;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!printOurs(text, pdf))
            state.SkipWithError("printToPdf failed");
        ours.push_back(double(timer.nsecsElapsed()) / 1e9);
        state.SetIterationTime(ours.back());
        timer.start();
        if (!printBare(text, pdf))
            state.SkipWithError("QTextDocument::print failed");
        bare.push_back(double(timer.nsecsElapsed()) / 1e9);
        ratios.push_back(ours.back() / bare.back());
    }
    const double msPerPage = 1000 * median(ours) / pages;
    const double nsPerChar = 1e9 * median(ours) / double(text.size());
    state.counters["pages"] = pages;
    state.counters["ms/page"] = msPerPage;
    state.counters["baseline ms"] = 1000 * median(bare);
    state.counters["time ratio"] = median(ratios);
    if (kind == Text::Reports) {
        g_reportsMsPerPage = msPerPage;
        g_reportsNsPerChar = nsPerChar;
    } else if (g_reportsMsPerPage > 0) {
        state.counters["per page vs reports"] = msPerPage / g_reportsMsPerPage;
        state.counters["per char vs reports"] = nsPerChar / g_reportsNsPerChar;
    }
}
BENCHMARK_CAPTURE(printMegabyteToPdf, reports, Text::Reports)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(printMegabyteToPdf, one_line, Text::OneLine)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
// The baseline takes half a minute on this one.
BENCHMARK_CAPTURE(printMegabyteToPdf, one_word, Text::OneWord)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// Peak memory of one job, ours against the baseline, each a child process; the
// figure is the smallest peak of the runs.
void printMegabytePeakMemory(benchmark::State& state, const char* document) {
    double ours = 1e300, bare = 1e300;
    for (auto _ : state) {
        ours = std::min(ours, peakMiB(g_program.c_str(), "quarrion", document));
        bare = std::min(bare, peakMiB(g_program.c_str(), "bare", document));
        if (ours <= 0 || bare <= 0)
            state.SkipWithError("a child process failed");
    }
    state.counters["MiB"] = ours;
    state.counters["baseline MiB"] = bare;
    state.counters["memory ratio"] = ours / bare;
}
BENCHMARK_CAPTURE(printMegabytePeakMemory, reports, "reports")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(printMegabytePeakMemory, one_line, "one-line")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(printMegabytePeakMemory, one_word, "one-word")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void layOutOnePage(benchmark::State& state) {
    PrintSource source;
    source.text = reportsOfAbout(1500);
    QPrinter printer(QPrinterInfo(), QPrinter::HighResolution);
    for (auto _ : state) {
        ReportPrinter report(source, printer);
        benchmark::DoNotOptimize(report.pageCount());
    }
}
BENCHMARK(layOutOnePage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], kPeakSwitch) == 0)
        return runOneJob(argv[2], argv[3]);
    g_program = QCoreApplication::applicationFilePath().toStdString();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
