// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/library/Material.h"

#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace quarrion::gui {

// The materials of one kind as the library window's table shows them: a column for the
// number, the name, each field of the kind (its label and unit as the title), and
// whether it is archived. An archived material's row is greyed. The sort role gives
// numbers as numbers, so that a column of densities sorts by value.
class MaterialTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kSortRole = Qt::UserRole;

    explicit MaterialTableModel(MaterialKind kind, QObject* parent = nullptr);

    MaterialKind kind() const { return kind_; }
    // Shows `materials` (all of this kind) instead of those shown.
    void setMaterials(std::vector<Material> materials);
    const Material& material(int row) const { return materials_[std::size_t(row)]; }
    // The row of the material with that number; -1 where there is none.
    int rowOf(MaterialId id) const;
    // The row's name and every value it shows, in lower case, one after another: what
    // the filter box looks in (made for every row when first asked for).
    const QString& searchText(int row) const;

    // The column of the field (named as in files, "density"), of the name ("name"), of
    // the number ("id") or of the archived flag ("archived"); -1 where the kind has none.
    int columnOf(std::string_view field) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVariant display(const Material& m, int column) const;
    QVariant sortValue(const Material& m, int column) const;
    const MaterialField* fieldAt(int column) const;

    MaterialKind kind_;
    std::vector<const MaterialField*> fields_;
    std::vector<Material> materials_;
    mutable std::vector<QString> search_;
};

} // namespace quarrion::gui
