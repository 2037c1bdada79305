// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/library/Material.h"

#include <QAbstractListModel>

#include <vector>

namespace quarrion::gui {

// The items of a drop-down list that offers the materials of a kind: "（不使用）" first,
// then each material's name and the figures that matter ("P·O 42.5 海螺　P·O 42.5，实测
// 强度48.2 MPa，…"). A row's text is made when the list shows it, so that a list of ten
// thousand materials fills at once; give the list a fixed width
// (QComboBox::AdjustToMinimumContentsLengthWithIcon) and its view uniform item sizes,
// or it measures every item.
class MaterialChoiceModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr const char* kNoneText = "（不使用）";
    static constexpr int kIdRole = Qt::UserRole; // the material's number; 0 for "（不使用）"

    explicit MaterialChoiceModel(QObject* parent = nullptr);

    void setMaterials(std::vector<Material> materials);
    // The material of the row; null for the first, "（不使用）".
    const Material* material(int row) const;
    // The row of the material with that number; 0 ("（不使用）") where there is none.
    int rowOf(MaterialId id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<Material> materials_;
};

} // namespace quarrion::gui
