// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/stats/CStrengthEvaluationDlg.h"

#include "core/export/CalculatorWorkbooks.h"
#include "core/form/Prompter.h"
#include "core/report/NumberText.h"
#include "core/stats/StrengthEvaluationRecord.h"
#include "gui/binding/DialogUnits.h"
#include "gui/binding/FileDialogs.h"
#include "gui/binding/FormBinder.h"
#include "gui/binding/ResultTable.h"
#include "gui/binding/WorkbookExport.h"
#include "gui/charts/CStrengthHistogramChart.h"
#include "gui/forms/FormPrinting.h"
#include "gui/stats/CStrengthColumnDlg.h"
#include "ui_CStrengthEvaluationDlg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QtMath>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace quarrion::gui {

namespace {

constexpr int kMethodListWidth = 104; // dialog units: "统计方法（标准差已知）" and the arrow
constexpr int kBoxWidth = 64;         // dialog units: σ0 and the strength, a few digits each
constexpr int kResultBoxWidth = 30;   // dialog units: "34.9", "1.15", the verdict
constexpr int kMethodBoxWidth = 130;  // dialog units: "统计方法（标准差未知）" whole
constexpr int kCheckRows = 3;         // the most checks a method has (σ known's)

enum CheckColumn { Condition, Limit, Actual, Result };

// The verdict's grounds and texts: dark on light, so that it reads in black and white too.
const QColor kPassGround(214, 240, 214);
const QColor kPassText(0, 100, 0);
const QColor kFailText(150, 0, 0);

// Searches the checks in order for the first with this id. Gives nullopt both when no check has
// the id and when the check found carries no limit, so callers can't tell the two apart.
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
    m_chooseImportFile = [this] {
        return chooseFileToOpen(this, FileKind::Strengths, QStringLiteral("导入强度值"),
                                {QString::fromUtf8(kStrengthFileFilter), QString::fromUtf8(kAnyFileFilter)});
    };
    bindForm(m_form);
    m_rows = std::make_unique<StrengthListBinding>(*m_ui->rows, m_form.strengths(), binder());
    // The project and the part take a row each; the paste box gives up the room of a
    // line for them, and keeps two.
    setDialogUnits(620, 326);
    const DialogUnits units(font());
    sizeInputs(units);
    sizeResults(units);
    m_evaluationShown = true; // so that the first showing hides what no evaluation has yet
    showEvaluation();
    m_ui->strength->installEventFilter(this);
    m_ui->strength->setFocus(Qt::OtherFocusReason); // the dialog opens ready for the first strength
    bindButtons();
}

void CStrengthEvaluationDlg::sizeInputs(const DialogUnits& units) {
    // Names, not numbers: they read from their beginning.
    for (QLineEdit* name : {m_ui->project, m_ui->part})
        name->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // The methods' names whole (the chart beside takes the width they leave), and the
    // boxes under them as wide as a number needs.
    m_ui->methodIndex->setMinimumWidth(units.x(kMethodListWidth));
    for (auto [grid, box] :
         {std::pair{m_ui->lotGrid, m_ui->sigma0}, std::pair{m_ui->entryGrid, m_ui->strength}}) {
        box->setMaximumWidth(units.x(kBoxWidth));
        grid->setAlignment(box, Qt::AlignLeft | Qt::AlignVCenter);
    }
    lineUpColumns({m_ui->lotGrid, m_ui->entryGrid});
    const QMargins pasteMargins = m_ui->values->contentsMargins();
    m_ui->values->setMinimumHeight(qCeil(2 * QFontMetricsF(m_ui->values->font()).lineSpacing() +
                                         2 * m_ui->values->document()->documentMargin()) +
                                   pasteMargins.top() + pasteMargins.bottom());
}

void CStrengthEvaluationDlg::sizeResults(const DialogUnits& units) {
    for (QWidget* result : std::initializer_list<QWidget*>{
             m_ui->n, m_ui->mean, m_ui->lotSd, m_ui->min, m_ui->verdict, m_ui->lambda1, m_ui->lambda2,
             m_ui->lambda3, m_ui->lambda4, m_ui->sigma0Used, m_ui->sd})
        result->setMinimumWidth(units.x(kResultBoxWidth));
    // The coefficients' column as wide for every method as for the widest of its
    // captions, so that the dialog's columns stay where they are whatever is shown.
    int captions = 0;
    for (QLabel* caption : {m_ui->lambda1Label, m_ui->lambda3Label, m_ui->sigma0UsedLabel, m_ui->lambda2Label,
                            m_ui->lambda4Label, m_ui->sdLabel})
        captions = std::max(captions, caption->sizeHint().width());
    m_ui->method->setMinimumWidth(units.x(kMethodBoxWidth));
    m_ui->method->setFixedHeight(m_ui->n->minimumHeight());
    m_ui->resultGrid->setColumnMinimumWidth(2, captions);
    m_ui->resultGrid->setColumnMinimumWidth(3, units.x(kResultBoxWidth));
    m_ui->verdict->setFixedHeight(m_ui->n->minimumHeight()); // as high as a box, with a verdict or without
    // σ0 as the evaluation took it is the dialog's to show, looking like the boxes the form fills.
    QPalette resultLook = m_ui->sigma0Used->palette();
    resultLook.setColor(QPalette::Base, resultLook.color(QPalette::Window));
    m_ui->sigma0Used->setPalette(resultLook);
    QTableWidget& checks = *m_ui->limitTable;
    checks.horizontalHeader()->setSectionResizeMode(Condition, QHeaderView::Stretch);
    for (const int column : {Limit, Actual, Result})
        checks.horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    showWholeRows(checks, kCheckRows, units);
}

void CStrengthEvaluationDlg::bindButtons() {
    // A change of the list clears the form's evaluation: its rows and the rest with it.
    const auto showRows = [this] {
        m_rows->showSelection();
        showEvaluation();
    };
    m_rows->bindAddAndDelete(m_form, *m_ui->strength, [this] { showEvaluation(); });
    binder().bindButton(
        QStringLiteral("clearButton"), [this] { m_form.clear(); }, showRows);
    binder().bindButton(
        QStringLiteral("pasteButton"), [this] { m_form.paste(); }, showRows);
    binder().bindButton(
        QStringLiteral("importButton"), [this] { importFile(); }, showRows);
    // The record of what the form shows, with the project and part as they are typed now.
    binder().bindButton(
        QStringLiteral("printFormButton"), [] {}, [this] { printForm(); });
    connect(&binder(), &FormBinder::calculated, this, [this](bool produced) {
        showEvaluation();
        if (produced)
            m_chart->attachToReport(m_document); // printed after the report just appended
    });
    connect(m_ui->saveChartButton, &QPushButton::clicked, this, [this] { m_chart->saveImageAs(prompter()); });
    m_export = new WorkbookExportButton(
        *m_ui->exportButton, prompter(), QString::fromUtf8(m_form.title()) + QStringLiteral(".xlsx"),
        [this] { return hasWorkbook(m_form); },
        [this](const std::string& date) { return evaluationWorkbook(m_form, date); });
}

// Defined here, where the Ui class is complete; the header only declares it, and unique_ptr can't
// delete an incomplete type.
CStrengthEvaluationDlg::~CStrengthEvaluationDlg() = default;

bool CStrengthEvaluationDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui->strength && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            m_ui->addButton->click();
            return true;
        }
    }
    return CCalculatorDlg::eventFilter(watched, event);
}

void CStrengthEvaluationDlg::setImageFileChooser(std::function<ImageFile()> choose) {
    m_chart->setImageFileChooser(std::move(choose));
}

void CStrengthEvaluationDlg::importFile() {
    const QString path = m_chooseImportFile();
    if (path.isEmpty())
        return;
    const std::optional<StrengthTable> table = m_form.openImport(QFile::encodeName(path).toStdString());
    if (!table)
        return;
    std::optional<int> column = table->strengthColumn();
    if (!column)
        column = CStrengthColumnDlg::ask(this, *table, QFileInfo(path).fileName());
    if (column)
        m_form.import(*table, *column);
}

void CStrengthEvaluationDlg::showEvaluation() {
    const bool evaluated = !m_form.checks().empty();
    if (m_export)
        m_export->refresh();
    if (!evaluated && !m_evaluationShown)
        return; // as it is: nothing to clear after each strength added
    showCoefficients();
    showChecks();
    showVerdict();
    m_ui->printFormButton->setEnabled(evaluated); // the record is of an evaluation
    if (evaluated) {
        StrengthHistogram lot;
        lot.values = m_form.strengths().valuesInOrder();
        lot.mean = m_form.mean();
        lot.sd = m_form.lotSd(); // the curve of the strengths themselves, whatever S the checks took
        lot.fcuk = gradeStrength(m_form.findList("gradeIndex")->index);
        lot.meanLimit = limitOf(m_form.checks(), "mean");
        lot.minLimit = limitOf(m_form.checks(), "min");
        lot.grade = QStringLiteral("C%1").arg(lot.fcuk);
        lot.verdict = QString::fromUtf8(m_form.pass() ? kLotPassesText : kLotFailsText);
        m_chart->showLot(lot);
    } else {
        m_chart->clear();
    }
    m_evaluationShown = evaluated;
}

// Only what the method used: λ1 and λ2, λ3 and λ4, or σ0 as taken; and the S the
// checks took beside the lot's own where the two differ (below 2.5 MPa).
void CStrengthEvaluationDlg::showCoefficients() {
    using Method = StrengthEvaluationCalculator::Method;
    const bool evaluated = !m_form.checks().empty();
    const Method method = evaluated ? m_form.method() : Method::Automatic;
    const auto show = [](bool shown, std::initializer_list<QWidget*> widgets) {
        for (QWidget* w : widgets)
            w->setVisible(shown);
    };
    show(method == Method::UnknownSigma,
         {m_ui->lambda1Label, m_ui->lambda1, m_ui->lambda2Label, m_ui->lambda2});
    show(method == Method::NonStatistical,
         {m_ui->lambda3Label, m_ui->lambda3, m_ui->lambda4Label, m_ui->lambda4});
    show(method == Method::KnownSigma, {m_ui->sigma0UsedLabel, m_ui->sigma0Used});
    m_ui->sigma0Used->setText(
        method == Method::KnownSigma ? QString::fromStdString(formatBox(m_form.sigma0Used())) : QString());
    show(evaluated && m_form.sd() != m_form.lotSd(), {m_ui->sdLabel, m_ui->sd});
}

// A row for each check: the condition, its limit and the value held against it as the
// report prints them, and whether it holds; a failing row tinted.
void CStrengthEvaluationDlg::showChecks() {
    QTableWidget& table = *m_ui->limitTable;
    const std::vector<LimitCheck>& checks = m_form.checks();
    table.clearContents();
    table.setRowCount(static_cast<int>(checks.size()));
    for (int r = 0; r < table.rowCount(); ++r) {
        const LimitCheck& c = checks[static_cast<std::size_t>(r)];
        table.setItem(r, Condition, resultCell(c.actualName + " ≥ " + c.limitName, Qt::AlignLeading));
        table.setItem(r, Limit, resultCell(formatFixed(c.limit, 2), Qt::AlignCenter));
        table.setItem(r, Actual, resultCell(formatFixed(c.actual, 1), Qt::AlignCenter));
        table.setItem(r, Result, resultCell(c.pass ? kCheckPassesText : kCheckFailsText, Qt::AlignCenter));
        if (!c.pass)
            flagRow(table, r, Result);
    }
}

// "合格" dark green on light green, "不合格" dark red on the failing rows' tint, both bold.
void CStrengthEvaluationDlg::showVerdict() {
    QLabel& verdict = *m_ui->verdict;
    const bool evaluated = !m_form.checks().empty();
    const bool pass = m_form.pass();
    verdict.setText(evaluated ? QString::fromUtf8(pass ? kLotPassesText : kLotFailsText) : QString());
    QPalette palette = verdict.palette();
    palette.setColor(QPalette::Window, pass ? kPassGround : flaggedRowColour());
    palette.setColor(QPalette::WindowText, pass ? kPassText : kFailText);
    verdict.setPalette(palette);
    verdict.setAutoFillBackground(evaluated);
    verdict.setFrameStyle(evaluated ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    QFont bold = verdict.font();
    bold.setBold(evaluated);
    verdict.setFont(bold);
}

void CStrengthEvaluationDlg::printForm() {
    if (const std::optional<FormLayout> record = strengthEvaluationRecord(m_form))
        previewForm(*record, this);
}

} // namespace quarrion::gui
