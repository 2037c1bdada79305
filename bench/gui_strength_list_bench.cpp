// SPDX-License-Identifier: GPL-3.0-or-later
// The strength lists of the evaluation and std-dev dialogs (offscreen) holding 100,000
// rows: one strength added with "<< 添加(&A)", timed to the end of the repaint that
// follows, and the selected row deleted.
#include "core/form/Document.h"
#include "core/form/Prompter.h"
#include "gui/stats/CStdDevDlg.h"
#include "gui/stats/CStrengthEvaluationDlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace quarrion;
using namespace quarrion::gui;

constexpr int kRows = 100000;

void settle() {
    QCoreApplication::processEvents();
}

// kRows strengths from 20.00 to 49.99, each on a line of its own.
QString manyStrengths() {
    QString text;
    for (int i = 0; i < kRows; ++i)
        text += QString::number(20 + (i % 3000) / 100.0, 'f', 2) + u'\n';
    return text;
}

// A shown dialog whose list holds kRows strengths, its messages recorded.
template <typename Dialog> struct FilledDialog {
    FilledDialog() {
        if constexpr (std::is_constructible_v<Dialog, QWidget*, ReportDocument&>)
            dialog = std::make_unique<Dialog>(nullptr, document);
        else
            dialog = std::make_unique<Dialog>(nullptr);
        dialog->setPrompter(&messages);
        dialog->show();
        settle();
        fill();
        settle();
    }
    void fill() {
        if (auto* values = dialog->template findChild<QPlainTextEdit*>(QStringLiteral("values"))) {
            values->setPlainText(manyStrengths());
            dialog->template findChild<QPushButton*>(QStringLiteral("pasteButton"))->click();
            return;
        }
        // The std-dev dialog has no paste box: one at a time, as its users add them.
        auto* strength = dialog->template findChild<QLineEdit*>(QStringLiteral("strength"));
        auto* add = dialog->template findChild<QPushButton*>(QStringLiteral("addButton"));
        for (int i = 0; i < kRows; ++i) {
            strength->setText(QString::number(20 + (i % 3000) / 100.0, 'f', 2));
            add->click();
        }
    }
    int rowCount() const {
        return dialog->template findChild<QTableWidget*>(QStringLiteral("rows"))->rowCount();
    }

    StringDocument document;
    RecordingPrompter messages;
    std::unique_ptr<Dialog> dialog;
};

template <typename Dialog> void addToFullList(benchmark::State& state) {
    FilledDialog<Dialog> filled;
    if (filled.rowCount() != kRows) {
        state.SkipWithError("the list was not filled");
        return;
    }
    auto* strength = filled.dialog->template findChild<QLineEdit*>(QStringLiteral("strength"));
    auto* add = filled.dialog->template findChild<QPushButton*>(QStringLiteral("addButton"));
    for (auto _ : state) {
        strength->setText(QStringLiteral("35.5"));
        add->click();
        settle(); // the table's repaint
    }
    if (filled.rowCount() != kRows + int(state.iterations()) || !filled.messages.messages.empty())
        state.SkipWithError("a strength was not added");
}
BENCHMARK_TEMPLATE(addToFullList, CStrengthEvaluationDlg)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK_TEMPLATE(addToFullList, CStdDevDlg)->Unit(benchmark::kMillisecond)->Iterations(200);

// The row in the middle selected and deleted.
template <typename Dialog> void deleteFromFullList(benchmark::State& state) {
    FilledDialog<Dialog> filled;
    auto* table = filled.dialog->template findChild<QTableWidget*>(QStringLiteral("rows"));
    auto* remove = filled.dialog->template findChild<QPushButton*>(QStringLiteral("deleteButton"));
    for (auto _ : state) {
        table->selectRow(table->rowCount() / 2);
        remove->click();
        settle();
    }
    if (filled.rowCount() != kRows - int(state.iterations()))
        state.SkipWithError("a row was not deleted");
}
BENCHMARK_TEMPLATE(deleteFromFullList, CStrengthEvaluationDlg)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
