// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

namespace quarrion::gui {

class MaterialTableModel;

// The rows of a MaterialTableModel that the filter box lets through, in the order the
// table is sorted by: those whose name or values hold every word typed (in any case, in
// any column), the archived ones only while they are asked for.
class MaterialFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit MaterialFilterModel(MaterialTableModel& materials, QObject* parent = nullptr);

    // The words, separated by blanks, that a row must hold.
    void setFilterWords(const QString& text);
    void setShowArchived(bool show);
    bool showArchived() const { return showArchived_; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    MaterialTableModel& materials_;
    QStringList words_;
    bool showArchived_ = true;
};

} // namespace quarrion::gui
