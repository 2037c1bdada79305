// Printing timings, each against its baseline: a bare QTextDocument::print of the
// same text to the same A4 PDF, built and run in the same process. Three documents of
// about 1 MB: real reports (some 400 pages); the same text as one line, its line
// breaks taken out; and one line of letters and digits with nowhere to break it (a
// pasted table of hashes, say), which must print in about the time per page of the
// reports. Time is taken in turns, ours then the baseline, so that a load on the
// machine weighs on both; peak memory is each job's own child process, so that one
// does not hide the other. Also the layout of a one-page document, which the preview
// redoes on every change of zoom or page setup.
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

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using namespace quarrion;
using namespace quarrion::gui;

const char* const kPeakSwitch = "--print-peak";

QString reportsOfAbout(std::size_t bytes) {
    RecordingPrompter prompter;
    StringDocument document;
    BatchCalculator batch(prompter, document);
    while (document.text().size() < bytes)
        batch.calculate();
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

// Our printToPdf and the baseline in turns; the time is ours, the counters say the
// baseline's and the ratio, and our time per page (the two documents must cost about
// the same per page).
void printMegabyteToPdf(benchmark::State& state, Text kind) {
    const QString text = megabyteOf(kind);
    QPrinter probe(QPrinterInfo(), QPrinter::HighResolution);
    probe.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                    QPageLayout::Millimeter));
    const int pages = ReportPrinter(sourceOf(text), probe).pageCount();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    double ours = 0, bare = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!printOurs(text, pdf))
            state.SkipWithError("printToPdf failed");
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        ours += seconds;
        timer.start();
        if (!printBare(text, pdf))
            state.SkipWithError("QTextDocument::print failed");
        bare += double(timer.nsecsElapsed()) / 1e9;
    }
    const double n = double(state.iterations());
    state.counters["pages"] = pages;
    state.counters["ms/page"] = 1000 * ours / n / pages;
    state.counters["baseline ms"] = 1000 * bare / n;
    state.counters["time ratio"] = ours / bare;
}
BENCHMARK_CAPTURE(printMegabyteToPdf, reports, Text::Reports)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(printMegabyteToPdf, one_line, Text::OneLine)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
// The baseline takes half a minute on this one.
BENCHMARK_CAPTURE(printMegabyteToPdf, one_word, Text::OneWord)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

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
