// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/library/CMixNoticeDlg.h"

#include "gui/app/Settings.h"
#include "gui/binding/DialogUnits.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarrion::gui {

namespace {

// Asks for what a mix notice needs beside the saved mix and turns the typed text into a
// MixNoticeInputs. The constructor builds the boxes under object names, and box() finds them again
// by those names. accept() sends the boxes one after another through take(), which lets
// setMixNoticeInput judge the text and stops at the first refusal. The inputs are gathered in a
// local value, so m_inputs and the remembered lab name change only after the last box is taken.
QLineEdit* namedBox(QWidget* parent, const QString& name, const QString& placeholder = {}) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setPlaceholderText(placeholder);
    return box;
}

} // namespace

CMixNoticeDlg::CMixNoticeDlg(const QString& number, Message message, QWidget* parent)
    : QDialog(parent), m_message(std::move(message)) {
    setObjectName(QStringLiteral("mixNotice"));
    setFont(dialogFont());
    setWindowTitle(QStringLiteral("配合比通知单“%1”").arg(number));

    m_lab = namedBox(this, QStringLiteral("lab"));
    m_lab->setText(settings::labName());
    // Room for twenty full-width characters, measured in the dialog font, so setFont has to come
    // before this.
    m_lab->setMinimumWidth(fontMetrics().horizontalAdvance(u'中') * 20);
    m_impermeability = namedBox(this, QStringLiteral("impermeability"), QStringLiteral("如 P8；无要求不填"));
    m_frost = namedBox(this, QStringLiteral("frost"), QStringLiteral("如 F100；无要求不填"));
    m_volume = namedBox(this, QStringLiteral("volume"), QStringLiteral("不填则不计算每盘用量"));
    auto* record = new QFormLayout;
    record->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    record->addRow(QStringLiteral("试验单位(&L)："), m_lab);
    record->addRow(QStringLiteral("抗渗等级(&P)："), m_impermeability);
    record->addRow(QStringLiteral("抗冻等级(&D)："), m_frost);
    record->addRow(QStringLiteral("搅拌机容量（m³）(&V)："), m_volume);

    // The moisture tests of the day: each a row of the sand's and the stone's, in %.
    auto* moisture = new QGroupBox(QStringLiteral("砂、石含水率（%，不填则不计算施工配合比）"), this);
    auto* grid = new QGridLayout(moisture);
    grid->addWidget(new QLabel(QStringLiteral("砂"), moisture), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("石子"), moisture), 0, 2);
    // Grid row 0 holds the titles, so test i goes to row i + 1: the first pair, i = 0, is "sand1"
    // and "stone1" in row 1.
    for (std::size_t i = 0; i < kMostMoisturePairs; ++i) {
        const int row = int(i) + 1;
        grid->addWidget(new QLabel(QStringLiteral("第%1次：").arg(row), moisture), row, 0);
        m_sand[i] = namedBox(moisture, QStringLiteral("sand%1").arg(row));
        m_stone[i] = namedBox(moisture, QStringLiteral("stone%1").arg(row));
        grid->addWidget(m_sand[i], row, 1);
        grid->addWidget(m_stone[i], row, 2);
    }

    auto* buttons = new QDialogButtonBox(this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->addButton(QDialogButtonBox::Ok)->setText(QStringLiteral("预览(&Y)..."));
    buttons->addButton(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CMixNoticeDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CMixNoticeDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(record);
    layout->addWidget(moisture);
    layout->addWidget(buttons);
}

CMixNoticeDlg::~CMixNoticeDlg() = default;

// The search goes down through children, so it also reaches the moisture boxes, whose parent is
// the group box. An unknown name gives null.
QLineEdit* CMixNoticeDlg::box(const QString& name) const {
    return findChild<QLineEdit*>(name);
}

bool CMixNoticeDlg::take(MixNoticeInputs& inputs, const char* name, const QString& text, QLineEdit* box) {
    // A blank box counts as taken and leaves the input as it was in the fresh MixNoticeInputs.
    if (text.trimmed().isEmpty())
        return true;
    const StoreStatus status = setMixNoticeInput(inputs, name, text.toStdString());
    if (status.ok())
        return true;
    m_message(this, QString::fromStdString(status.message));
    box->setFocus(Qt::OtherFocusReason);
    // With the refused text selected, the next key typed replaces it.
    box->selectAll();
    return false;
}

void CMixNoticeDlg::accept() {
    MixNoticeInputs inputs;
    if (!take(inputs, "lab", m_lab->text(), m_lab) ||
        !take(inputs, "impermeability", m_impermeability->text(), m_impermeability) ||
        !take(inputs, "frost", m_frost->text(), m_frost))
        return;
    for (std::size_t i = 0; i < kMostMoisturePairs; ++i) {
        const QString sand = m_sand[i]->text().trimmed();
        const QString stone = m_stone[i]->text().trimmed();
        // Empty pairs are passed over wherever they stand, so filling rows 1 and 3 gives two
        // tests.
        if (sand.isEmpty() && stone.isEmpty())
            continue;
        // Both of a test, or neither: the empty one of a pair is refused as the pair is.
        QLineEdit* named =
            sand.isEmpty() || stone.isEmpty() ? (sand.isEmpty() ? m_sand[i] : m_stone[i]) : m_sand[i];
        // Sand "3.5" with no stone becomes "3.5,". The comma keeps the text from being blank, so
        // take() does not skip a half-filled pair but hands it on to be judged.
        if (!take(inputs, "moisture", sand + u',' + stone, named))
            return;
    }
    if (!take(inputs, "volume", m_volume->text(), m_volume))
        return;
    m_inputs = std::move(inputs);
    // The lab is read from m_inputs because the local inputs have just been moved from.
    settings::setLabName(QString::fromStdString(m_inputs.lab));
    QDialog::accept();
}

} // namespace quarrion::gui
