// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/stats/CStrengthEvaluationDlg.h"

#include "core/form/Prompter.h"
#include "gui/binding/DialogUnits.h"
#include "gui/binding/FileDialogs.h"
#include "gui/binding/FormBinder.h"
#include "gui/charts/CStrengthHistogramChart.h"
#include "ui_CStrengthEvaluationDlg.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QPushButton>

#include <utility>

namespace quarrion::gui {

namespace {

constexpr int kMethodListWidth = 104; // dialog units: "统计方法（标准差已知）" and the arrow
constexpr int kBoxWidth = 64;         // dialog units: σ0 and the strength, a few digits each

std::optional<double> limitOf(const std::vector<LimitCheck>& checks, std::string_view id) {
    for (const LimitCheck& check : checks)
        if (check.id == id)
            return check.limit;
    return std::nullopt;
}

} // namespace

CStrengthEvaluationDlg::CStrengthEvaluationDlg(QWidget* parent, ReportDocument& document)
    : CCalculatorDlg(parent), m_ui(std::make_unique<Ui::CStrengthEvaluationDlg>()), m_document(document),
      m_form(prompter(), document), m_chart(new CStrengthHistogramChart(this)) {
    m_ui->setupUi(this);
    m_chart->setObjectName(QStringLiteral("histogramChart"));
    m_chart->setImageFileName(QStringLiteral("混凝土强度检验评定.png"));
    m_ui->chartLayout->addWidget(m_chart);
    m_ui->dialogLayout->setStretch(2, 1); // the width beyond the list and the boxes is the chart's
    m_rows = std::make_unique<StrengthListBinding>(*m_ui->rows, m_form.strengths());
    m_chooseImportFile = [this] {
        return chooseFileToOpen(this, FileKind::Strengths, QStringLiteral("导入强度值"),
                                {QString::fromUtf8(kStrengthFileFilter), QString::fromUtf8(kAnyFileFilter)});
    };
    bindForm(m_form);
    setDialogUnits(620, 256);
    // The methods' names whole (the chart beside takes the width they leave), and the
    // boxes under them as wide as a number needs.
    const DialogUnits units(font());
    m_ui->methodIndex->setMinimumWidth(units.x(kMethodListWidth));
    for (auto [grid, box] :
         {std::pair{m_ui->lotGrid, m_ui->sigma0}, std::pair{m_ui->entryGrid, m_ui->strength}}) {
        box->setMaximumWidth(units.x(kBoxWidth));
        grid->setAlignment(box, Qt::AlignLeft | Qt::AlignVCenter);
    }
    lineUpColumns({m_ui->lotGrid, m_ui->entryGrid});
    m_ui->strength->setFocus(Qt::OtherFocusReason); // the dialog opens ready for the first strength

    const auto showRows = [this] { m_rows->showSelection(); };
    binder().bindButton(
        QStringLiteral("addButton"), [this] { m_form.add(); },
        [this] {
            m_rows->showSelection();
            readyForTheNextStrength();
        });
    binder().bindButton(
        QStringLiteral("deleteButton"),
        [this] {
            m_form.selectRow(m_rows->selectedRow());
            m_form.deleteSelected();
        },
        showRows);
    binder().bindButton(
        QStringLiteral("clearButton"), [this] { m_form.clear(); }, showRows);
    binder().bindButton(
        QStringLiteral("pasteButton"), [this] { m_form.paste(); }, showRows);
    binder().bindButton(
        QStringLiteral("importButton"), [this] { importFile(); }, showRows);
    connect(&binder(), &FormBinder::calculated, this, &CStrengthEvaluationDlg::showEvaluation);
    connect(m_ui->saveChartButton, &QPushButton::clicked, this, [this] { m_chart->saveImageAs(prompter()); });
}

CStrengthEvaluationDlg::~CStrengthEvaluationDlg() = default;

void CStrengthEvaluationDlg::setImageFileChooser(std::function<ImageFile()> choose) {
    m_chart->setImageFileChooser(std::move(choose));
}

// The next strength simply overwrites the "0".
void CStrengthEvaluationDlg::readyForTheNextStrength() {
    m_ui->strength->setFocus(Qt::OtherFocusReason);
    m_ui->strength->selectAll();
}

void CStrengthEvaluationDlg::importFile() {
    const QString path = m_chooseImportFile();
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        prompter().show(Message{
            Message::Kind::Information,
            (QStringLiteral("无法读取文件。\n") + QDir::toNativeSeparators(path) + u'\n' + file.errorString())
                .toStdString(),
            {}});
        return;
    }
    const QByteArray text = file.readAll();
    m_form.import(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

void CStrengthEvaluationDlg::showEvaluation(bool produced) {
    if (!produced)
        return;
    StrengthHistogram lot;
    lot.values = m_form.strengths().valuesInOrder();
    lot.mean = m_form.mean();
    lot.sd = m_form.sd();
    lot.fcuk = gradeStrength(m_form.findList("gradeIndex")->index);
    lot.meanLimit = limitOf(m_form.checks(), "mean");
    lot.minLimit = limitOf(m_form.checks(), "min");
    lot.grade = QStringLiteral("C%1").arg(lot.fcuk);
    lot.verdict = QString::fromUtf8(m_form.pass() ? kLotPassesText : kLotFailsText);
    m_chart->showLot(lot);
    m_chart->attachToReport(m_document);
    m_ui->verdict->setText(QString::fromUtf8(m_form.pass() ? kLotPassesText : kLotFailsText));
}

} // namespace quarrion::gui
