// SPDX-License-Identifier: GPL-3.0-or-later
// The material chooser ("选用材料(&M)...") over a library of 10,000 materials in an SQLite
// file: the materials listed from the file and the chooser's six lists filled and shown,
// beside bare combo boxes filled with the same item texts.
#include "core/library/SqliteMaterialStore.h"
#include "gui/library/CMaterialChooserDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QStringList>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace quarrion;
using namespace quarrion::gui;

constexpr int kMaterials = 10000;

// A library file of kMaterials materials, of every kind in turn, made once.
struct BigLibrary {
    BigLibrary() {
        LibraryOpenResult opened = SqliteMaterialStore::open(dir.filePath("library.sqlite3").toStdString());
        store = std::move(opened.store);
        std::vector<Material> all;
        for (int i = 0; i < kMaterials; ++i) {
            Material m;
            m.kind = kMaterialKinds[static_cast<std::size_t>(i) % kMaterialKinds.size()];
            m.name = "材料" + std::to_string(i);
            if (m.kind != MaterialKind::Reducer)
                m.density = 2000 + i % 1000;
            m.price = 100 + i % 400;
            all.push_back(std::move(m));
        }
        std::size_t failedAt = 0;
        if (store)
            ok = store->addAll(all, failedAt).ok();
    }
    QTemporaryDir dir;
    std::unique_ptr<SqliteMaterialStore> store;
    bool ok = false;
};

BigLibrary& library() {
    static BigLibrary big;
    return big;
}

const std::vector<MaterialKind> kEveryKind(kMaterialKinds.begin(), kMaterialKinds.end());

void chooserOfTenThousand(benchmark::State& state) {
    BigLibrary& big = library();
    if (!big.ok) {
        state.SkipWithError("the library was not made");
        return;
    }
    for (auto _ : state) {
        const auto offered = big.store->list({});
        CMaterialChooserDlg chooser(nullptr, kEveryKind, offered.value, {});
        chooser.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(chooser.chosenMaterials());
    }
}
BENCHMARK(chooserOfTenThousand)->Unit(benchmark::kMillisecond);

// The baseline: the same texts, read from the same file, in six bare combo boxes that
// take their width as the chooser's do (by Qt's default, AdjustToContentsOnFirstShow, a
// combo box measures every item's text before it is shown: half a second for these).
void bareComboBoxesOfTenThousand(benchmark::State& state) {
    BigLibrary& big = library();
    if (!big.ok) {
        state.SkipWithError("the library was not made");
        return;
    }
    for (auto _ : state) {
        const auto offered = big.store->list({});
        QDialog dialog;
        auto* column = new QVBoxLayout(&dialog);
        for (const MaterialKind kind : kEveryKind) {
            QStringList items{QStringLiteral("（不使用）")};
            for (const auto& m : offered.value)
                if (m.kind == kind)
                    items << QString::fromStdString(m.name + "　" + materialFigures(m));
            auto* combo = new QComboBox(&dialog);
            combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            combo->setMinimumContentsLength(60);
            combo->addItems(items);
            column->addWidget(combo);
        }
        dialog.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(bareComboBoxesOfTenThousand)->Unit(benchmark::kMillisecond);

} // namespace
