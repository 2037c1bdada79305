// SPDX-License-Identifier: GPL-3.0-or-later
// The material library with 10,000 cements (offscreen), each timed to the end of the
// repaint that follows, in turns with a bare QTableWidget of the same rows:
//   libraryWindowOpens     the library window built and shown, its tables read from the
//                          library file; beside it a QTableWidget filled with the same
//                          rows read from the same file, and shown;
//   libraryWindowFilters   a word typed into the filter box (two words in turn, each
//                          keeping a tenth of the rows); beside it the same rows hidden
//                          in the QTableWidget;
//   chooserListFills       a drop-down list of the 10,000 names with their figures, as a
//                          calculator's "选用材料" chooser lists them (MaterialChoiceModel),
//                          read from the library and shown; beside it a QTableWidget of
//                          the same two columns;
//   chooserListOpens       that list's popup opened on its first or its last material.
#include "InTurns.h"

#include "core/library/MaterialStore.h"
#include "gui/app/Settings.h"
#include "gui/library/CLibraryWindow.h"
#include "gui/library/CMaterialChooserDlg.h"
#include "gui/library/LibraryAccess.h"
#include "gui/library/MaterialChoiceModel.h"
#include "gui/library/MaterialKindPage.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace quarrion;
using namespace quarrion::gui;

constexpr int kMaterials = 10000;

// The library and the settings of these runs in a folder of their own, never the user's.
const struct LibraryFolder {
    LibraryFolder() {
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    }
    QTemporaryDir dir;
} g_libraryFolder;

void settle() {
    QCoreApplication::processEvents();
}

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The program's library holding kMaterials cements of 100 makers; null where it cannot.
MaterialStore* filledLibrary() {
    static MaterialStore* store = [] {
        MaterialStore* library = programLibrary(nullptr);
        if (!library)
            return library;
        if (!library->list({MaterialKind::Cement, true}).value.empty())
            return library;
        std::vector<Material> cements;
        static const char* kGrades[] = {"32.5", "42.5", "52.5"};
        for (int i = 0; i < kMaterials; ++i) {
            Material m;
            m.kind = MaterialKind::Cement;
            m.name = "P·O " + std::string(kGrades[i % 3]) + " 厂家" + std::to_string(i % 100) + " 批" +
                     std::to_string(i);
            m.grade = kGrades[i % 3];
            m.type = "P·O";
            m.fce = 40 + (i % 200) / 10.0;
            m.density = 3000 + i % 150;
            m.price = 380 + i % 90;
            m.maker = "厂家" + std::to_string(i % 100) + "水泥";
            m.lot = "2026-" + std::to_string(1 + i % 12);
            m.date = "2026-05-18";
            cements.push_back(std::move(m));
        }
        std::size_t failedAt = 0;
        return library->addAll(cements, failedAt).ok() ? library : nullptr;
    }();
    return store;
}

std::vector<Material> listedCements(MaterialStore& store, bool withArchived) {
    return store.list({MaterialKind::Cement, withArchived}).value;
}

// The bare toolkit's table of the cements: the columns the window shows, every cell an item.
struct BareTable {
    explicit BareTable(const std::vector<Material>& cements) {
        const auto fields = fieldsOf(MaterialKind::Cement);
        table.setColumnCount(int(fields.size()) + 3);
        table.setRowCount(int(cements.size()));
        for (int r = 0; r < int(cements.size()); ++r) {
            const Material& m = cements[std::size_t(r)];
            table.setItem(r, 0, new QTableWidgetItem(QString::number(m.id)));
            table.setItem(r, 1, new QTableWidgetItem(fromUtf8(m.name)));
            for (int c = 0; c < int(fields.size()); ++c)
                table.setItem(r, c + 2,
                              new QTableWidgetItem(fromUtf8(valueText(m, *fields[std::size_t(c)]))));
            table.setItem(r, int(fields.size()) + 2,
                          new QTableWidgetItem(m.archived ? QStringLiteral("是") : QString()));
        }
        table.resize(1000, 600);
        table.show();
        settle();
    }
    QTableWidget table;
};

void libraryWindowOpens(benchmark::State& state) {
    MaterialStore* store = filledLibrary();
    if (!store) {
        state.SkipWithError("cannot fill the library");
        return;
    }
    std::unique_ptr<CLibraryWindow> window;
    std::unique_ptr<BareTable> bare;
    InTurns::compare(
        state, "QTableWidget",
        [&] {
            window.reset();
            bare.reset();
            settle();
        },
        [&] {
            window = std::make_unique<CLibraryWindow>();
            window->show();
            settle();
        },
        [&] { bare = std::make_unique<BareTable>(listedCements(*store, true)); });
    if (window && window->page(MaterialKind::Cement)->shownCount() != kMaterials)
        state.SkipWithError("the window does not show every cement");
}
BENCHMARK(libraryWindowOpens)->Unit(benchmark::kMillisecond)->Iterations(15);

void libraryWindowFilters(benchmark::State& state) {
    MaterialStore* store = filledLibrary();
    if (!store) {
        state.SkipWithError("cannot fill the library");
        return;
    }
    CLibraryWindow window;
    window.show();
    settle();
    QLineEdit* filter = window.page(MaterialKind::Cement)->filterBox();
    BareTable bare(listedCements(*store, true));
    const QString words[] = {QStringLiteral("厂家1"), QStringLiteral("厂家2")};
    int turn = 0;
    int shown = 0;
    InTurns::compare(
        state, "QTableWidget", [&] { ++turn; },
        [&] {
            filter->setText(words[turn % 2]);
            settle();
            shown = window.page(MaterialKind::Cement)->shownCount();
        },
        [&] {
            const QString& word = words[turn % 2];
            for (int r = 0; r < bare.table.rowCount(); ++r) {
                bool holds = false;
                for (int c = 0; c < bare.table.columnCount() && !holds; ++c)
                    holds = bare.table.item(r, c)->text().contains(word, Qt::CaseInsensitive);
                bare.table.setRowHidden(r, !holds);
            }
            settle();
        });
    // 厂家1, 厂家10 … 厂家19: 11 of the 100 makers.
    if (shown != kMaterials * 11 / 100)
        state.SkipWithError("the filter kept other rows");
}
BENCHMARK(libraryWindowFilters)->Unit(benchmark::kMillisecond)->Iterations(30);

// A drop-down list as a chooser makes it (makeChoiceList), over the materials' model.
std::unique_ptr<QComboBox> chooserList() {
    auto* choices = new MaterialChoiceModel;
    std::unique_ptr<QComboBox> list(makeChoiceList(*choices, nullptr));
    choices->setParent(list.get());
    return list;
}

void chooserListFills(benchmark::State& state) {
    MaterialStore* store = filledLibrary();
    if (!store) {
        state.SkipWithError("cannot fill the library");
        return;
    }
    std::unique_ptr<QComboBox> list;
    std::unique_ptr<QTableWidget> bare;
    InTurns::compare(
        state, "QTableWidget",
        [&] {
            list.reset();
            bare.reset();
            settle();
        },
        [&] {
            list = chooserList();
            static_cast<MaterialChoiceModel*>(list->model())->setMaterials(listedCements(*store, false));
            list->show();
            settle();
        },
        [&] {
            const std::vector<Material> cements = listedCements(*store, false);
            bare = std::make_unique<QTableWidget>(int(cements.size()), 2);
            for (int r = 0; r < int(cements.size()); ++r) {
                bare->setItem(r, 0, new QTableWidgetItem(fromUtf8(cements[std::size_t(r)].name)));
                bare->setItem(r, 1, new QTableWidgetItem(fromUtf8(materialFigures(cements[std::size_t(r)]))));
            }
            bare->show();
            settle();
        });
    if (list && list->count() != kMaterials + 1)
        state.SkipWithError("the list does not hold every cement");
}
BENCHMARK(chooserListFills)->Unit(benchmark::kMillisecond)->Iterations(15);

// The filled list opened, as a person clicks it, until its popup has painted; beside it
// the bare table of the same rows scrolled to its end and painted.
void chooserListOpens(benchmark::State& state) {
    MaterialStore* store = filledLibrary();
    if (!store) {
        state.SkipWithError("cannot fill the library");
        return;
    }
    std::unique_ptr<QComboBox> list = chooserList();
    static_cast<MaterialChoiceModel*>(list->model())->setMaterials(listedCements(*store, false));
    list->show();
    QTableWidget bare(kMaterials, 1);
    const std::vector<Material> cements = listedCements(*store, false);
    for (int r = 0; r < kMaterials; ++r)
        bare.setItem(r, 0, new QTableWidgetItem(fromUtf8(cements[std::size_t(r)].name)));
    bare.show();
    settle();
    int turn = 0;
    InTurns::compare(
        state, "QTableWidget",
        [&] {
            list->hidePopup();
            ++turn;
            settle();
        },
        [&] {
            list->setCurrentIndex(turn % 2 == 0 ? 1 : kMaterials);
            list->showPopup();
            settle();
        },
        [&] {
            bare.scrollToItem(bare.item(turn % 2 == 0 ? 0 : kMaterials - 1, 0));
            settle();
        });
}
BENCHMARK(chooserListOpens)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace
