// Printing timings: laying out and writing a PDF of about 1 MB of reports (some
// 400 pages), and the layout of a one-page document, which the preview redoes on
// every change of zoom or page setup.
#include "core/adjust/BatchCalculator.h"
#include "core/form/Document.h"
#include "core/form/Prompter.h"
#include "gui/report/ReportPrinter.h"
#include "gui/report/ReportPrinting.h"

#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace quarrion;
using namespace quarrion::gui;

QString reportsOfAbout(std::size_t bytes) {
    RecordingPrompter prompter;
    StringDocument document;
    BatchCalculator batch(prompter, document);
    while (document.text().size() < bytes)
        batch.calculate();
    return QString::fromStdString(document.text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void printMegabyteToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    PrintSource source;
    source.text = reportsOfAbout(1000000);
    source.pathName = QStringLiteral("/home/engineer/报告/混凝土配合比.txt");
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    for (auto _ : state) {
        QString error;
        if (!printToPdf(source, pdf, &error))
            state.SkipWithError("printToPdf failed");
    }
}
BENCHMARK(printMegabyteToPdf)->Unit(benchmark::kMillisecond);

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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
