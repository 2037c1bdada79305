// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/library/MaterialChoiceModel.h"

namespace quarrion::gui {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

MaterialChoiceModel::MaterialChoiceModel(QObject* parent) : QAbstractListModel(parent) {}

void MaterialChoiceModel::setMaterials(std::vector<Material> materials) {
    beginResetModel();
    materials_ = std::move(materials);
    endResetModel();
}

// Row 0 is the entry for no material, so row r holds materials_[r - 1]: with three materials, rows
// 1 to 3 give elements 0 to 2, while row 0 or row 4 gives null. The pointer goes into materials_
// and holds only until the next setMaterials.
const Material* MaterialChoiceModel::material(int row) const {
    return row >= 1 && row <= int(materials_.size()) ? &materials_[std::size_t(row - 1)] : nullptr;
}

int MaterialChoiceModel::rowOf(MaterialId id) const {
    for (std::size_t i = 0; i < materials_.size(); ++i)
        if (materials_[i].id == id)
            return int(i) + 1;
    return 0;
}

int MaterialChoiceModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(materials_.size()) + 1;
}

QVariant MaterialChoiceModel::data(const QModelIndex& index, int role) const {
    // Once an index has passed this check, a null material can only mean row 0, and the branches
    // below rely on that.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Material* m = material(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        if (!m)
            return QString::fromUtf8(kNoneText);
        // A material without figures shows its name alone, with no blank left hanging after it.
        const std::string figures = materialFigures(*m);
        return figures.empty() ? fromUtf8(m->name)
                               : fromUtf8(m->name) + QStringLiteral("　") + fromUtf8(figures);
    }
    case kIdRole:
        return qlonglong(m ? m->id : 0);
    default:
        return {};
    }
}

} // namespace quarrion::gui
