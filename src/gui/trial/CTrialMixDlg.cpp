// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/trial/CTrialMixDlg.h"

#include "core/export/CalculatorWorkbooks.h"
#include "gui/binding/DialogUnits.h"
#include "gui/binding/FormBinder.h"
#include "gui/binding/WorkbookExport.h"
#include "gui/charts/CStrengthLineChart.h"
#include "gui/library/CMaterialChooserDlg.h"
#include "ui_CTrialMixDlg.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace quarrion::gui {

CTrialMixDlg::CTrialMixDlg(QWidget* parent, ReportDocument& document)
    : CCalculatorDlg(parent), m_ui(std::make_unique<Ui::CTrialMixDlg>()), m_document(document),
      m_form(prompter(), document), m_chart(new CStrengthLineChart(this)) {
    m_ui->setupUi(this);
    m_chart->setObjectName(QStringLiteral("strengthChart"));
    m_chart->setImageFileName(QStringLiteral("试配强度与胶水比.png"));
    m_ui->chartLayout->addWidget(m_chart);
    bindForm(m_form);
    bindMaterialsButton(binder(), this, m_form);
    setDialogUnits(570, 250);
    // Room for the chart's axes, their titles and the legend.
    m_chart->setMinimumSize(DialogUnits(font()).size(200, 136));
    // The trial mix's first boxes above the first mix's column...
    lineUpColumns({m_ui->trialGrid, m_ui->mixesGrid}, 2);
    // ...and the four mixes side by side in columns of one width, however long their headings.
    int widest = 0;
    for (auto* heading : {m_ui->mixHeading1, m_ui->mixHeading2, m_ui->mixHeading3, m_ui->mixHeading4}) {
        widest = std::max(widest, heading->sizeHint().width());
        heading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    for (int column = 1; column <= 4; ++column)
        m_ui->mixesGrid->setColumnMinimumWidth(column,
                                               std::max(widest, m_ui->mixesGrid->columnMinimumWidth(column)));
    // The upper groups keep their rows close; what height is left goes to the mixes and the chart.
    for (auto* upper : {m_ui->trialGroup, m_ui->adjustGroup})
        upper->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    for (int row = 0; row < m_ui->mixesGrid->rowCount(); ++row)
        m_ui->mixesGrid->setRowStretch(row, 1);
    m_ui->columns->setStretch(0, 0);
    m_ui->columns->setStretch(1, 1);
    binder().bindButton(QStringLiteral("trialButton"), [this] { m_form.trial(); });
    binder().bindButton(QStringLiteral("lastMixButton"), [this] { m_form.lastMix(); });
    connect(&binder(), &FormBinder::calculated, this, &CTrialMixDlg::showAdjustment);
    connect(m_ui->saveChartButton, &QPushButton::clicked, this, [this] { m_chart->saveImageAs(prompter()); });
    m_export = new WorkbookExportButton(
        *m_ui->exportButton, prompter(), QString::fromUtf8(m_form.title()) + QStringLiteral(".xlsx"),
        [this] { return hasWorkbook(m_form); },
        [this](const std::string& date) { return trialWorkbook(m_form, date); });
    // After the binder's: the trial mixes are there by then.
    connect(m_ui->trialButton, &QPushButton::clicked, m_export, &WorkbookExportButton::refresh);
    connect(&binder(), &FormBinder::calculated, m_export, &WorkbookExportButton::refresh);
    // Seen before the Enter rule that bindForm() installed.
    m_ui->measuredDensity->installEventFilter(this);
}

CTrialMixDlg::~CTrialMixDlg() = default;

// Tab visits the buttons left to right, 计算试配配合比 first; Enter in the last box goes
// on to 确定配合比, the button the test results are typed for.
bool CTrialMixDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui->measuredDensity && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            m_ui->calculateButton->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return CCalculatorDlg::eventFilter(watched, event);
}

void CTrialMixDlg::setImageFileChooser(std::function<ImageFile()> choose) {
    m_chart->setImageFileChooser(std::move(choose));
}

void CTrialMixDlg::showAdjustment(bool produced) {
    if (!produced || !m_form.line())
        return;
    m_chart->showLine(*m_form.line());
    m_chart->attachToReport(m_document);
    m_ui->correctedText->setText(QString::fromUtf8(m_form.corrected() ? kCorrectedText : kNotCorrectedText));
}

} // namespace quarrion::gui
