// Main-window timings (offscreen): a calculation's report appended to a view that
// holds 1 MB, a keystroke in that view, opening the largest file that can be
// opened, and start-up to the window shown.
#include "core/adjust/BatchCalculator.h"
#include "core/document/DocumentFile.h"
#include "core/form/Document.h"
#include "core/form/Prompter.h"
#include "gui/app/CMainFrame.h"
#include "gui/report/CKivoDoc.h"
#include "gui/report/CKivoView.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextCursor>

#include <benchmark/benchmark.h>

namespace {

using namespace quarrion;
using namespace quarrion::gui;

// Batch-quantity reports, UTF-8 with "\r\n", of at least `bytes`.
std::string batchReports(std::size_t bytes) {
    RecordingPrompter prompter;
    StringDocument document;
    BatchCalculator batch(prompter, document);
    while (document.text().size() < bytes)
        batch.calculate();
    return document.text();
}

QString viewText(const std::string& utf8) {
    return QString::fromStdString(utf8).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void settle() {
    QCoreApplication::processEvents();
}

struct ShownFrame {
    ShownFrame() {
        frame.resize(1200, 800);
        frame.show();
        settle();
    }
    CMainFrame frame;
};

void appendReportToMegabyteView(benchmark::State& state) {
    ShownFrame shown;
    CKivoView* view = shown.frame.view();
    view->setDocumentText(viewText(batchReports(1000000)));
    const std::string report = batchReports(1);
    settle();
    for (auto _ : state) {
        view->appendReport(report);
        settle(); // the view's own update after the change
    }
    state.counters["report bytes"] = double(report.size());
}
BENCHMARK(appendReportToMegabyteView)->Unit(benchmark::kMillisecond)->Iterations(200);

// The same without the view's repaint that follows it.
void appendReportWithoutRepaint(benchmark::State& state) {
    ShownFrame shown;
    CKivoView* view = shown.frame.view();
    view->setDocumentText(viewText(batchReports(1000000)));
    const std::string report = batchReports(1);
    settle();
    for (auto _ : state) {
        view->appendReport(report);
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(appendReportWithoutRepaint)->Unit(benchmark::kMillisecond)->Iterations(200);
// The repaint alone, which any change of the text is followed by.
void repaintMegabyteView(benchmark::State& state) {
    ShownFrame shown;
    CKivoView* view = shown.frame.view();
    view->setDocumentText(viewText(batchReports(1000000)));
    settle();
    for (auto _ : state) {
        view->viewport()->update();
        settle();
    }
}
BENCHMARK(repaintMegabyteView)->Unit(benchmark::kMillisecond)->Iterations(200);

// For comparison: what re-setting the whole text costs.
void replaceWholeMegabyteText(benchmark::State& state) {
    ShownFrame shown;
    CKivoView* view = shown.frame.view();
    const QString text = viewText(batchReports(1000000));
    for (auto _ : state) {
        view->setPlainText(text);
        settle();
    }
}
BENCHMARK(replaceWholeMegabyteText)->Unit(benchmark::kMillisecond)->Iterations(10);

void keystrokeInMegabyteView(benchmark::State& state) {
    ShownFrame shown;
    CKivoView* view = shown.frame.view();
    view->setDocumentText(viewText(batchReports(1000000)));
    QTextCursor middle(view->document());
    middle.setPosition(view->document()->characterCount() / 2);
    view->setTextCursor(middle);
    settle();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(view, &press);
        settle();
    }
    shown.frame.document()->setModified(false);
}
BENCHMARK(keystrokeInMegabyteView)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void openLargestFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("largest.txt"));
    std::string bytes = encodeDocument(batchReports(kMaxDocumentBytes), DocumentFormat{});
    bytes.resize(kMaxDocumentBytes - 2);
    bytes += "\r\n";
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) ||
            f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
            state.SkipWithError("cannot write the file");
            return;
        }
    }
    ShownFrame shown;
    for (auto _ : state) {
        if (!shown.frame.document()->open(path).ok())
            state.SkipWithError("open failed");
        settle();
    }
}
BENCHMARK(openLargestFile)->Unit(benchmark::kMillisecond)->Iterations(10);

void startUpToWindowShown(benchmark::State& state) {
    for (auto _ : state) {
        CMainFrame frame;
        frame.showMaximized();
        settle();
        benchmark::DoNotOptimize(frame.isVisible());
        state.PauseTiming();
        frame.close();
        state.ResumeTiming();
    }
}
BENCHMARK(startUpToWindowShown)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
