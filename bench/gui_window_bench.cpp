// SPDX-License-Identifier: GPL-3.0-or-later
// Main-window timings (offscreen): a calculation's report appended to a view that
// holds 1 MB, a keystroke in that view, opening the largest file that can be
// opened (into an empty window and over the same file) against the bare toolkit, and
// building and showing the main window in a running program.
#include "core/adjust/BatchCalculator.h"
#include "core/document/DocumentFile.h"
#include "core/form/Document.h"
#include "core/form/Prompter.h"
#include "gui/app/CMainFrame.h"
#include "gui/report/CKivoDoc.h"
#include "gui/report/CKivoView.h"
#include "gui/report/DocumentRecovery.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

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

// The windows below keep recovery copies of their documents: in a folder of their
// own for the run, not in the user's.
const struct StateFolder {
    StateFolder() { qputenv("XDG_STATE_HOME", QFile::encodeName(dir.path())); }
    QTemporaryDir dir;
} g_stateFolder;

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

// The largest file that can be opened: batch reports in GB18030, "\r\n", 1,048,575 bytes.
QString writeLargestFile(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("largest.txt"));
    // Whole lines of reports, then one line of ASCII to fill it up to the last byte.
    std::string bytes = encodeDocument(batchReports(kMaxDocumentBytes * 3 / 2), DocumentFormat{});
    bytes.resize(bytes.rfind("\r\n", kMaxDocumentBytes - 4) + 2);
    bytes.append(kMaxDocumentBytes - 2 - bytes.size(), 'x');
    bytes += "\r\n";
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        return QString();
    return path;
}

// The bare toolkit doing the same: read the file, decode it with Qt's own GB18030
// converter, put the text into a plain-text edit in a main window of the same size,
// and paint.
struct BareWindow {
    BareWindow() {
        window.setCentralWidget(edit);
        window.resize(1200, 800);
        window.show();
        settle();
    }
    void open(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return;
        QStringDecoder decode("GB18030");
        edit->setPlainText(decode(f.readAll()));
        settle();
    }
    QMainWindow window;
    QPlainTextEdit* edit = new QPlainTextEdit(&window);
};

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Opening the largest file into an empty window (`over` false) or into one that holds
// it already, against the bare toolkit doing the same; they take turns, and each run
// is timed to the end of the repaint that follows.
void openAgainstBare(benchmark::State& state, bool over) {
    QTemporaryDir dir;
    const QString path = writeLargestFile(dir);
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the file");
        return;
    }
    ShownFrame shown;
    BareWindow bare;
    std::vector<double> ours, baseline;
    for (auto _ : state) {
        if (!over) {
            shown.frame.document()->newDocument();
            bare.edit->clear();
            settle();
        }
        auto start = std::chrono::steady_clock::now();
        if (!shown.frame.document()->open(path).ok())
            state.SkipWithError("open failed");
        settle();
        ours.push_back(msSince(start));
        start = std::chrono::steady_clock::now();
        bare.open(path);
        baseline.push_back(msSince(start));
    }
    state.counters["ms"] = median(ours);
    state.counters["bare_ms"] = median(baseline);
    state.counters["ratio"] = median(ours) / median(baseline);
}
void openLargestFile(benchmark::State& state) {
    openAgainstBare(state, false);
}
void reopenOverLargestFile(benchmark::State& state) {
    openAgainstBare(state, true);
}
BENCHMARK(openLargestFile)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(reopenOverLargestFile)->Unit(benchmark::kMillisecond)->Iterations(15);

// Saving the largest file after a change, as the Save command does it (the check that
// the file has not changed on disk since it was opened, the bytes made, written to an
// unnamed temporary file given the old one's owner, permissions and attributes,
// flushed, put in place, the folder flushed), against three anchors that take turns
// with it:
//   bare_ms       QSaveFile writing the very bytes ours wrote, already encoded (open,
//                 write, commit: Qt's own flush to disk and rename);
//   bare_sync_ms  the same, and then the folder flushed as ours does it, so that the
//                 rename itself is on disk;
//   bare_full_ms  the bare toolkit doing the whole save: the view's text, "\r\n" line
//                 ends, Qt's own GB18030 encoder, then the same QSaveFile write.
// Before each save (not timed), with the argument
//   0  a calculation's report is appended, as a calculation does it: the save writes
//      the file's bytes with the report's encoding after them;
//   1  a character is typed before the final line end: the save encodes the whole text.
// Neither the recovery copy a report leads to nor its removal after the save is left
// to run during a timed write. `appended` is the share of saves that kept the file's
// bytes. Each writes its own file
// in the same folder. The recent-file list the command also updates is left out: it is
// the settings file, not the document.
void saveLargestFile(benchmark::State& state) {
    const bool report = state.range(0) == 0;
    QTemporaryDir dir;
    const QString path = writeLargestFile(dir);
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the file");
        return;
    }
    ShownFrame shown;
    CKivoDoc* doc = shown.frame.document();
    if (!doc->open(path).ok()) {
        state.SkipWithError("open failed");
        return;
    }
    const std::string reportText = batchReports(3000);
    const QString barePath = dir.filePath(QStringLiteral("bare.txt"));
    const QString syncedPath = dir.filePath(QStringLiteral("bare-synced.txt"));
    const QString fullPath = dir.filePath(QStringLiteral("bare-full.txt"));
    const QByteArray folder = QFile::encodeName(dir.path());
    std::vector<double> ours, bare, synced, full;
    int appended = 0;
    auto saveBare = [&](const QString& to, const QByteArray& bytes) {
        QSaveFile file(to);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    };
    for (auto _ : state) {
        if (report) {
            shown.frame.view()->appendReport(reportText);
        } else {
            QTextCursor end(shown.frame.view()->document());
            end.movePosition(QTextCursor::End);
            end.movePosition(QTextCursor::PreviousCharacter);
            end.insertText(QStringLiteral("改"));
        }
        settle();
        // The recovery copy a calculation writes, apart from the window, is not left
        // to compete for the disk with the saves timed here.
        shown.frame.recovery()->waitForWrites();

        auto start = std::chrono::steady_clock::now();
        if (doc->changedOnDisk(path) || !doc->save(path).ok()) {
            state.SkipWithError("save failed");
            return;
        }
        ours.push_back(msSince(start));
        appended += doc->lastSaveAppended() ? 1 : 0;
        settle();
        shown.frame.recovery()->waitForWrites(); // the copy removed after the save
        QByteArray bytes;
        {
            QFile written(path);
            if (written.open(QIODevice::ReadOnly))
                bytes = written.readAll();
        }

        start = std::chrono::steady_clock::now();
        if (!saveBare(barePath, bytes)) {
            state.SkipWithError("QSaveFile failed");
            return;
        }
        bare.push_back(msSince(start));

        start = std::chrono::steady_clock::now();
        if (!saveBare(syncedPath, bytes)) {
            state.SkipWithError("QSaveFile failed");
            return;
        }
        const int folderFile = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folderFile < 0 || ::fsync(folderFile) != 0) {
            state.SkipWithError("folder sync failed");
            return;
        }
        ::close(folderFile);
        synced.push_back(msSince(start));

        start = std::chrono::steady_clock::now();
        QString text = shown.frame.view()->toPlainText();
        text.replace(u'\n', QStringLiteral("\r\n"));
        QStringEncoder encode("GB18030");
        if (!saveBare(fullPath, encode(text))) {
            state.SkipWithError("QSaveFile failed");
            return;
        }
        full.push_back(msSince(start));
    }
    state.counters["ms"] = median(ours);
    state.counters["bare_ms"] = median(bare);
    state.counters["ratio"] = median(ours) / median(bare);
    state.counters["bare_sync_ms"] = median(synced);
    state.counters["sync_ratio"] = median(ours) / median(synced);
    state.counters["bare_full_ms"] = median(full);
    state.counters["full_ratio"] = median(ours) / median(full);
    state.counters["bytes"] = double(QFileInfo(path).size());
    state.counters["appended"] = double(appended) / double(ours.size());
}
BENCHMARK(saveLargestFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(60);

// The recovery copy a calculation leads to, on the largest file that opens: from the
// report's appending to the copy on disk (the writer's work, apart from the window).
//   ms           the whole of it;
//   encode_ms    what encoding the whole text again would take (the copy's way before
//                it added the report's encoding to the last copy's bytes);
//   appended     the share of copies that added to the last one's bytes.
void recoveryCopyAfterReport(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = writeLargestFile(dir);
    ShownFrame shown;
    CKivoDoc* doc = shown.frame.document();
    if (path.isEmpty() || !doc->open(path).ok()) {
        state.SkipWithError("cannot open the file");
        return;
    }
    const std::string reportText = batchReports(3000);
    DocumentRecovery* recovery = shown.frame.recovery();
    shown.frame.view()->appendReport(reportText); // the first copy encodes the whole
    recovery->waitForWrites();
    std::vector<double> ours, encode;
    int appended = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        shown.frame.view()->appendReport(reportText);
        recovery->waitForWrites();
        ours.push_back(msSince(start));
        appended += recovery->lastWriteAppended() ? 1 : 0;
        const QString text = shown.frame.view()->documentText();
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(CKivoDoc::fileBytes(text, doc->format()));
        encode.push_back(msSince(start));
    }
    state.counters["ms"] = median(ours);
    state.counters["encode_ms"] = median(encode);
    state.counters["appended"] = double(appended) / double(ours.size());
    doc->setModified(false);
}
BENCHMARK(recoveryCopyAfterReport)->Unit(benchmark::kMillisecond)->Iterations(60);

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
