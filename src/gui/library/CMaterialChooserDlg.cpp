// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/library/CMaterialChooserDlg.h"

#include "core/form/Form.h"
#include "core/library/MaterialFill.h"
#include "core/library/MaterialStore.h"
#include "gui/binding/DialogUnits.h"
#include "gui/binding/FormBinder.h"
#include "gui/library/LibraryAccess.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace quarrion::gui {

namespace {

const QString kNotUsed = QStringLiteral("（不使用）");

// "海螺P·O42.5　P·O 42.5，实测强度48.2 MPa，密度3100 kg/m³，单价420 元/t"
QString itemText(const Material& m) {
    const std::string figures = materialFigures(m);
    return QString::fromStdString(figures.empty() ? m.name : m.name + "　" + figures);
}

} // namespace

CMaterialChooserDlg::CMaterialChooserDlg(QWidget* parent, const std::vector<MaterialKind>& kinds,
                                         const std::vector<Material>& offered,
                                         const std::vector<Material>& chosen)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("选用材料"));
    // A dialog's title bar offers only closing, as the calculators' do.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(dialogFont());
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    column->addLayout(form);
    for (const MaterialKind kind : kinds) {
        KindList list{kind, new QComboBox(this), {}};
        list.combo->setObjectName(
            QString::fromLatin1(kindId(kind).data(), static_cast<int>(kindId(kind).size())));
        list.combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list.combo->setMinimumContentsLength(60);
        for (const auto& m : offered)
            if (m.kind == kind)
                list.materials.push_back(m);
        const auto before =
            std::find_if(chosen.begin(), chosen.end(), [kind](const Material& m) { return m.kind == kind; });
        int current = 0;
        if (before != chosen.end()) {
            auto at = std::find_if(list.materials.begin(), list.materials.end(),
                                   [&](const Material& m) { return m.id == before->id; });
            if (at == list.materials.end()) {
                list.materials.push_back(*before);
                at = list.materials.end() - 1;
            }
            current = static_cast<int>(at - list.materials.begin()) + 1;
        }
        QStringList items{kNotUsed};
        items.reserve(static_cast<qsizetype>(list.materials.size()) + 1);
        for (const auto& m : list.materials)
            items << itemText(m);
        list.combo->addItems(items);
        list.combo->setCurrentIndex(current);
        const QString title = QString::fromStdString(std::string(kindTitle(kind)));
        auto* label = new QLabel(
            title + QStringLiteral("(&") + QString::number(lists_.size() + 1) + QStringLiteral(")"), this);
        label->setBuddy(list.combo);
        form->addRow(label, list.combo);
        lists_.push_back(std::move(list));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

CMaterialChooserDlg::~CMaterialChooserDlg() = default;

std::vector<Material> CMaterialChooserDlg::chosenMaterials() const {
    std::vector<Material> out;
    for (const auto& list : lists_) {
        const int index = list.combo->currentIndex();
        if (index > 0)
            out.push_back(list.materials[static_cast<std::size_t>(index - 1)]);
    }
    return out;
}

QComboBox* CMaterialChooserDlg::listOf(MaterialKind kind) const {
    for (const auto& list : lists_)
        if (list.kind == kind)
            return list.combo;
    return nullptr;
}

bool chooseMaterials(QWidget* parent, Form& form) {
    MaterialStore* library = programLibrary(parent);
    if (library == nullptr)
        return false;
    MaterialQuery query; // every kind, the archived left out
    const auto offered = library->list(query);
    if (!offered.ok()) {
        QMessageBox::warning(parent, QStringLiteral("提示"), QString::fromStdString(offered.status.message));
        return false;
    }
    CMaterialChooserDlg chooser(parent, materialKindsOf(form), offered.value, form.chosenMaterials());
    if (chooser.exec() != QDialog::Accepted)
        return false;
    fillFromMaterials(form, chooser.chosenMaterials());
    return true;
}

void bindMaterialsButton(FormBinder& binder, QWidget* dialog, Form& form) {
    binder.bindButton(QStringLiteral("materialsButton"), [dialog, &form] { chooseMaterials(dialog, form); });
}

} // namespace quarrion::gui
