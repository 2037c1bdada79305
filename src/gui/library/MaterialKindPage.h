// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/library/Material.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace quarrion::gui {

class MaterialFilterModel;
class MaterialTableModel;

// One tab of the library window: the materials of one kind in a table that sorts by
// the column whose title is clicked, with a filter box above it and a box that shows or
// hides the archived ones.
class MaterialKindPage : public QWidget {
    Q_OBJECT
public:
    explicit MaterialKindPage(MaterialKind kind, QWidget* parent = nullptr);
    ~MaterialKindPage() override;

    MaterialKind kind() const;
    // Shows `materials` (all of this kind), keeping the material that was current
    // current where it is still there.
    void setMaterials(std::vector<Material> materials);
    // The current material, the one whose row is selected; null where none is.
    const Material* currentMaterial() const;
    // Makes the material with that number current (and shows it, clearing a filter that
    // hides it); false where the kind has none.
    bool selectMaterial(MaterialId id);
    // The materials of the kind, and those the table shows.
    int materialCount() const;
    int shownCount() const;
    // The materials the table shows, in the order it shows them.
    std::vector<Material> shownMaterials() const;

    QLineEdit* filterBox() const { return m_filter; }
    QTableView* table() const { return m_table; }

signals:
    void currentChanged(); // another material, or none, is current
    void activated();      // a row double-clicked, or Enter on it

private:
    void fitColumns();
    void updateCount();

    MaterialTableModel* m_model;
    MaterialFilterModel* m_filterModel;
    QLineEdit* m_filter;
    QCheckBox* m_showArchived;
    QTableView* m_table;
    QLabel* m_count;
};

} // namespace quarrion::gui
