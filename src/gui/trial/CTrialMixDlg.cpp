#include "gui/trial/CTrialMixDlg.h"

#include "gui/binding/FormBinder.h"
#include "gui/charts/CStrengthLineChart.h"
#include "ui_CTrialMixDlg.h"

#include <QDir>
#include <QPushButton>

namespace quarrion::gui {

CTrialMixDlg::CTrialMixDlg(QWidget* parent, ReportDocument& document)
    : CCalculatorDlg(parent), m_ui(std::make_unique<Ui::CTrialMixDlg>()), m_form(prompter(), document),
      m_chart(new CStrengthLineChart(this)) {
    m_ui->setupUi(this);
    m_chart->setObjectName(QStringLiteral("strengthChart"));
    m_chart->setMinimumSize(440, 280);
    m_ui->chartLayout->addWidget(m_chart);
    m_chooseImageFile = [this] {
        return chooseImageFile(this, QDir::home().filePath(QStringLiteral("试配强度与胶水比.png")));
    };
    bindForm(m_form);
    binder().bindButton(QStringLiteral("trialButton"), [this] { m_form.trial(); });
    binder().bindButton(QStringLiteral("lastMixButton"), [this] { m_form.lastMix(); });
    connect(&binder(), &FormBinder::calculated, this, &CTrialMixDlg::showAdjustment);
    connect(m_ui->saveChartButton, &QPushButton::clicked, this, &CTrialMixDlg::saveImage);
}

CTrialMixDlg::~CTrialMixDlg() = default;

void CTrialMixDlg::showAdjustment(bool produced) {
    if (!produced || !m_form.line())
        return;
    m_chart->showLine(*m_form.line());
    m_ui->correctedText->setText(QString::fromUtf8(m_form.corrected() ? kCorrectedText : kNotCorrectedText));
}

void CTrialMixDlg::saveImage() {
    const QString path = m_chooseImageFile();
    if (path.isEmpty())
        return;
    QString reason;
    if (!m_chart->saveImage(path, &reason))
        prompter().show(
            Message{Message::Kind::Information,
                    (QStringLiteral("保存图像失败。\n") + QDir::toNativeSeparators(path) + u'\n' + reason)
                        .toStdString(),
                    {}});
}

} // namespace quarrion::gui
