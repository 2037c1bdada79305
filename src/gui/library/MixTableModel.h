// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/library/MixRegister.h"

#include <QAbstractTableModel>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quarrion {
class MaterialStore;
}

namespace quarrion::gui {

// The register's mixes as the register window's table shows them. The register is read
// for the ids of the mixes the filter keeps, in the order of the column sorted by (the
// order they were saved in until one is); a mix itself is read when the view first
// shows its row, with the rows around it. So a register of 100,000 mixes shows and
// filters at once, and nothing is made for a row before it is seen. A retired mix's row
// is greyed. The two costs per m³ are those of the library's prices (today's, and those
// of the mix's date); a cost not known is empty, its tooltip naming the prices missing.
class MixTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Number,
        Project,
        Part,
        Grade,
        Slump,
        Method,
        CostToday, // at the materials' prices of today
        CostDated, // at their prices of the mix's date
        Water,
        Cement,
        FlyAsh,
        Slag,
        Sand,
        Stone,
        Reducer,
        Wb,
        SandRatio,
        Date,
        Designer,
        Status,
        Notes,
        ColumnCount
    };

    explicit MixTableModel(QObject* parent = nullptr);

    // Shows the mixes of `mixes` (none: nothing), read afresh through the same filter and
    // in the same order. False, with the reason in failure(), where it could not be read.
    bool setRegister(MixRegister* mixes);
    // The library the costs take the prices from (none: no cost is known).
    void setLibrary(MaterialStore* library) { library_ = library; }
    bool reload() { return setRegister(register_); }
    // Keeps the mixes whose number, project or part holds `text` (blanks at either end
    // do not count; Latin letters in either case), of `status` where one is given.
    bool setFilter(const QString& text, std::optional<MixStatus> status);
    const std::string& failure() const { return failure_; }

    // The mix of a row as last read (without its report); good until the next call.
    const SavedMix& mix(int row) const;
    // The row of the mix with that id; -1 where the filter hides it or there is none.
    int rowOf(std::int64_t id) const;
    // The ids of the mixes shown, top to bottom.
    const std::vector<std::int64_t>& shownIds() const { return ids_; }
    // How many mixes the register holds, whether shown or not.
    std::int64_t mixCount() const { return total_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A column < 0 gives the order the mixes were saved in; the costs do not sort.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    static bool sorts(int column) { return column != CostToday && column != CostDated; }
    // The column sorted by (-1: none) and its order.
    int sortColumn() const { return sortColumn_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }

private:
    bool readIds(); // ids_ and total_ from the filter and the order; false where refused
    // The mix's cost at today's prices (`dated` false) or at those of its date, as its
    // cell shows it: the figure, or why there is none.
    struct CostCell {
        QString figure;
        QString why;
    };
    const CostCell& costOf(const SavedMix& mix, bool dated) const;

    MixRegister* register_ = nullptr;
    MaterialStore* library_ = nullptr;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    MixQuery query_;
    MixOrder order_;
    std::vector<std::int64_t> ids_; // the rows, top to bottom
    std::int64_t total_ = 0;
    std::string failure_;
    mutable std::unordered_map<std::int64_t, SavedMix> read_; // by id
    struct Costs {
        std::optional<CostCell> today, dated;
    };
    // Both costs of the mix, worked out together (one read of its prices).
    Costs costsOf(const SavedMix& mix) const;
    mutable std::unordered_map<std::int64_t, Costs> costs_; // by id, made when first shown
};

} // namespace quarrion::gui
