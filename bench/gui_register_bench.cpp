// SPDX-License-Identifier: GPL-3.0-or-later
// The register window over 100,000 saved mixes (offscreen), each timed to the end of
// the repaint that follows, in turns with a bare QTableView over the same rows:
//   registerWindowOpens    the register window built and shown on the library file
//                          (open already, as the program keeps it through a run);
//                          beside it the mixes read from the same file (listMixes) into
//                          a bare model of their texts, and a QTableView over it shown;
//   registerWindowFilters  a text typed into the filter box, two in turn ("滨江" keeping
//                          a tenth of the mixes, "pb-10012" ten); beside it the same query
//                          read into the bare model, and the view repainted;
//   registerWindowSorts    the table sorted by the project, rising and falling in turn;
//                          beside it the bare view's rows sorted the same way in memory.
//   registerWindowExports  "导出 Excel(&X)..." of every row, with both costs, to a workbook
//                          in the temporary folder; beside it the workbook quarrion-calc
//                          --xlsx writes for `mixes list` (no costs), of the mixes read whole.
#include "InTurns.h"
#include "LargeRegister.h"

#include "core/export/MixWorkbook.h"
#include "core/form/Document.h"
#include "core/library/SqliteMaterialStore.h"
#include "core/report/NumberText.h"
#include "gui/app/Settings.h"
#include "gui/library/CMixRegisterWindow.h"
#include "gui/library/LibraryAccess.h"
#include "gui/library/MixTableModel.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace quarrion;
using namespace quarrion::gui;

constexpr int kMixes = 100000;

// The settings of these runs in a folder of their own, never the user's.
const struct SettingsFolder {
    SettingsFolder() {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    }
    QTemporaryDir dir;
} g_settingsFolder;

void settle() {
    QCoreApplication::processEvents();
}

// The register of kMixes mixes, taken as the program's library for the run of one
// benchmark (the other benchmarks keep the library of their own).
struct ProgramRegister {
    ProgramRegister() {
        settings::setLibraryFile(QString::fromStdString(r.folder.library()));
        closeProgramLibrary();
    }
    ~ProgramRegister() {
        closeProgramLibrary();
        settings::setLibraryFile(QString());
    }
    bench::LargeRegister& r = filled();
    static bench::LargeRegister& filled() {
        static bench::LargeRegister large(kMixes);
        return large;
    }
};

// The bare toolkit's model of the mixes: every cell's text made when asked, from the
// mixes read whole.
class BareMixes : public QAbstractTableModel {
public:
    void setMixes(std::vector<SavedMix> mixes) {
        beginResetModel();
        mixes_ = std::move(mixes);
        endResetModel();
    }
    int rowCount(const QModelIndex& = {}) const override { return int(mixes_.size()); }
    int columnCount(const QModelIndex& = {}) const override { return 8; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        const SavedMix& m = mixes_[std::size_t(index.row())];
        switch (index.column()) {
        case 0:
            return QString::fromStdString(m.number);
        case 1:
            return QString::fromStdString(m.project);
        case 2:
            return QString::fromStdString(m.part);
        case 3:
            return QString::fromStdString(formatFigure(m.masses.water, 1));
        case 4:
            return QString::fromStdString(formatFigure(m.masses.cement, 1));
        case 5:
            return QString::fromStdString(formatFigure(m.wb, 2));
        case 6:
            return QString::fromStdString(m.date);
        default:
            return QString::fromUtf8(statusTitle(m.status).data());
        }
    }

private:
    std::vector<SavedMix> mixes_;
};

struct BareTable {
    BareTable() {
        view.setModel(&model);
        view.resize(1000, 600);
    }
    BareMixes model;
    QTableView view;
};

void registerWindowOpens(benchmark::State& state) {
    ProgramRegister program;
    auto& r = program.r;
    std::unique_ptr<CMixRegisterWindow> window;
    std::unique_ptr<BareTable> bare;
    StringDocument document;
    InTurns::compare(
        state, "QTableView",
        [&] {
            window.reset();
            bare.reset();
            settle();
        },
        [&] {
            window = std::make_unique<CMixRegisterWindow>(document);
            window->show();
            settle();
        },
        [&] {
            bare = std::make_unique<BareTable>();
            bare->model.setMixes(r.store->listMixes({}).value);
            bare->view.show();
            settle();
        });
    if (window && window->model()->rowCount() != kMixes)
        state.SkipWithError("the window does not show every mix");
}
BENCHMARK(registerWindowOpens)->Unit(benchmark::kMillisecond)->Iterations(10);

void registerWindowFilters(benchmark::State& state) {
    ProgramRegister program;
    auto& r = program.r;
    StringDocument document;
    CMixRegisterWindow window(document);
    window.show();
    BareTable bare;
    bare.model.setMixes(r.store->listMixes({}).value);
    bare.view.show();
    settle();
    const QString texts[] = {QStringLiteral("滨江"), QStringLiteral("pb-10012")};
    int turn = 0;
    int shown = 0;
    InTurns::compare(
        state, "QTableView", [&] { ++turn; },
        [&] {
            window.filterBox()->setText(texts[turn % 2]);
            settle();
            shown = window.model()->rowCount();
        },
        [&] {
            MixQuery query;
            query.text = texts[turn % 2].toStdString();
            bare.model.setMixes(r.store->listMixes(query).value);
            settle();
        });
    // 滨江 in every tenth project's name: a tenth of the mixes; pb-10012 in ten numbers.
    if (shown != (turn % 2 == 0 ? kMixes / 10 : 10))
        state.SkipWithError("the filter kept other rows");
}
BENCHMARK(registerWindowFilters)->Unit(benchmark::kMillisecond)->Iterations(30);

void registerWindowSorts(benchmark::State& state) {
    ProgramRegister program;
    auto& r = program.r;
    StringDocument document;
    CMixRegisterWindow window(document);
    window.show();
    std::vector<SavedMix> mixes = r.store->listMixes({}).value;
    BareTable bare;
    bare.view.show();
    settle();
    int turn = 0;
    InTurns::compare(
        state, "QTableView", [&] { ++turn; },
        [&] {
            window.table()->sortByColumn(MixTableModel::Project,
                                         turn % 2 ? Qt::DescendingOrder : Qt::AscendingOrder);
            settle();
        },
        [&] {
            std::stable_sort(mixes.begin(), mixes.end(), [&](const SavedMix& a, const SavedMix& b) {
                return turn % 2 ? b.project < a.project : a.project < b.project;
            });
            bare.model.setMixes(mixes);
            settle();
        });
}
BENCHMARK(registerWindowSorts)->Unit(benchmark::kMillisecond)->Iterations(10);

void registerWindowExports(benchmark::State& state) {
    ProgramRegister program;
    auto& r = program.r;
    StringDocument document;
    CMixRegisterWindow window(document);
    const std::string ours = (r.folder.dir / "台账.xlsx").string();
    const std::string theirs = (r.folder.dir / "list.xlsx").string();
    CMixRegisterWindow::Questions questions;
    questions.message = [&state](QWidget*, const QString& text) {
        state.SkipWithError(text.toStdString().c_str());
    };
    questions.workbookFile = [&ours](QWidget*, const QString&) { return QString::fromStdString(ours); };
    window.setQuestions(questions);
    window.show();
    settle();
    InTurns::compare(
        state, "mixes list --xlsx",
        [&] {
            window.exportWorkbook();
            settle();
        },
        [&] {
            if (!writeWorkbook(theirs, mixesWorkbook(r.store->listMixes({}).value, todaysDate())).ok)
                state.SkipWithError("the list's workbook was not written");
        });
    if (!window.findChild<QLabel*>(QStringLiteral("status"))
             ->text()
             .startsWith(QStringLiteral("已将100000个")))
        state.SkipWithError("the window did not export every mix");
}
BENCHMARK(registerWindowExports)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
