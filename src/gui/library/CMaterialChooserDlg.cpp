// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/library/CMaterialChooserDlg.h"

#include "core/form/Form.h"
#include "core/library/MaterialFill.h"
#include "core/library/MaterialStore.h"
#include "gui/binding/DialogUnits.h"
#include "gui/binding/FormBinder.h"
#include "gui/library/LibraryAccess.h"
#include "gui/library/MaterialChoiceModel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace quarrion::gui {

namespace {

// The list is as wide as this many characters whatever its items, so that it does not
// measure thousands of texts before it shows; a longer item shows whole in its tooltip.
constexpr int kListCharacters = 60;

// The style of the desktop but for the one hint that makes a combo box open as a menu.
class ListPopupStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// How many of a list's first items its open list is made wide enough for; a longer one
// further down shows its beginning, and whole as its tooltip.
constexpr int kMeasuredItems = 100;

// A list whose open list is as wide as its first items (on the screen), not only as wide
// as the box.
class MaterialList : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override {
        const QFontMetrics metrics(view()->font());
        const int margins = 3 * style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        int widest = width();
        for (int row = 0; row < std::min(count(), kMeasuredItems); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(itemText(row)) + margins);
        if (const QScreen* shown = screen())
            widest = std::min(widest, shown->availableGeometry().width());
        view()->setMinimumWidth(widest);
        QComboBox::showPopup();
    }
};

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
        KindList list = makeList(kind, offered, chosen);
        const QString title = QString::fromStdString(std::string(kindTitle(kind)));
        auto* label = new QLabel(
            title + QStringLiteral("(&") + QString::number(lists_.size() + 1) + QStringLiteral(")"), this);
        label->setBuddy(list.combo);
        form->addRow(label, list.combo);
        lists_.push_back(list);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

CMaterialChooserDlg::~CMaterialChooserDlg() = default;

// The kind's list: the offered materials of the kind, and the one chosen before where it
// is no longer offered (archived since), on the one chosen before.
CMaterialChooserDlg::KindList CMaterialChooserDlg::makeList(MaterialKind kind,
                                                            const std::vector<Material>& offered,
                                                            const std::vector<Material>& chosen) {
    std::vector<Material> materials;
    for (const auto& m : offered)
        if (m.kind == kind)
            materials.push_back(m);
    const auto before =
        std::find_if(chosen.begin(), chosen.end(), [kind](const Material& m) { return m.kind == kind; });
    if (before != chosen.end() && std::none_of(materials.begin(), materials.end(),
                                               [&](const Material& m) { return m.id == before->id; }))
        materials.push_back(*before);

    auto* choices = new MaterialChoiceModel(this);
    choices->setMaterials(std::move(materials));
    KindList list{kind, makeChoiceList(*choices, this), choices};
    list.combo->setObjectName(
        QString::fromLatin1(kindId(kind).data(), static_cast<int>(kindId(kind).size())));
    list.combo->setCurrentIndex(before == chosen.end() ? 0 : list.materials->rowOf(before->id));
    return list;
}

std::vector<Material> CMaterialChooserDlg::chosenMaterials() const {
    std::vector<Material> out;
    for (const auto& list : lists_) {
        if (const Material* m = list.materials->material(list.combo->currentIndex()))
            out.push_back(*m);
    }
    return out;
}

QComboBox* CMaterialChooserDlg::listOf(MaterialKind kind) const {
    for (const auto& list : lists_)
        if (list.kind == kind)
            return list.combo;
    return nullptr;
}

QComboBox* makeChoiceList(MaterialChoiceModel& choices, QWidget* parent) {
    auto* list = new MaterialList(parent);
    auto* style = new ListPopupStyle;
    style->setParent(list); // a widget's style is not its own
    list->setStyle(style);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(kListCharacters);
    list->setModel(&choices);
    if (auto* view = qobject_cast<QListView*>(list->view()))
        view->setUniformItemSizes(true);
    list->view()->setTextElideMode(Qt::ElideRight); // the name first, as far as it goes
    return list;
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
