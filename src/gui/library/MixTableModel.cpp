// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/library/MixTableModel.h"

#include "core/library/SavedMixCost.h"
#include "core/library/TextCheck.h"
#include "core/report/NumberText.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>

#include <algorithm>

namespace quarrion::gui {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The column titles, each with its unit; what Ctrl+C copies above the rows too.
constexpr std::array<const char*, MixTableModel::ColumnCount> kTitles = {"配合比编号",
                                                                         "工程名称",
                                                                         "使用部位",
                                                                         "强度等级",
                                                                         "坍落度（mm）",
                                                                         "设计方法",
                                                                         "现价成本（元/m³）",
                                                                         "原价成本（元/m³）",
                                                                         "水",
                                                                         "水泥",
                                                                         "粉煤灰",
                                                                         "矿渣粉",
                                                                         "砂",
                                                                         "石子",
                                                                         "减水剂",
                                                                         "水胶比",
                                                                         "砂率（%）",
                                                                         "日期",
                                                                         "设计人",
                                                                         "状态",
                                                                         "备注"};
// What the masses' titles mean.
constexpr const char* kMassTip = "每立方米混凝土的材料用量（kg）";

// What the two costs' titles say in full.
constexpr const char* kCostTodayTip = "按原材料库中各材料现在的单价计算的每立方米材料成本";
constexpr const char* kCostDatedTip = "按配合比日期当天各材料的单价计算的每立方米材料成本";

// The register's order of a column that sorts.
MixOrder::Field fieldOf(int column) {
    using F = MixOrder::Field;
    // The entries stand in the order of the columns and must be kept in step with them and with
    // kTitles. The two cost columns hold F::Saved, the same order that serves when no column is
    // sorted by.
    static constexpr std::array<F, MixTableModel::ColumnCount> kFields = {
        F::Number,    F::Project, F::Part,      F::Grade,  F::Slump,    F::Method, F::Saved,
        F::Saved,     F::Water,   F::Cement,    F::FlyAsh, F::Slag,     F::Sand,   F::Stone,
        F::Admixture, F::Wb,      F::SandRatio, F::Date,   F::Designer, F::Status, F::Notes};
    // A negative column means that no column is sorted by.
    return column < 0 ? F::Saved : kFields[std::size_t(column)];
}

// The mass of a column (the water reducer's only where the mix carries it).
std::optional<double> massOf(const SavedMix& m, int column) {
    switch (column) {
    case MixTableModel::Water:
        return m.masses.water;
    case MixTableModel::Cement:
        return m.masses.cement;
    case MixTableModel::FlyAsh:
        return m.masses.flyAsh;
    case MixTableModel::Slag:
        return m.masses.slag;
    case MixTableModel::Sand:
        return m.masses.sand;
    case MixTableModel::Stone:
        return m.masses.stone;
    case MixTableModel::Reducer:
        // A mix that does not carry the admixture gives no value, so display() leaves the cell
        // empty instead of showing a mass.
        if (m.carried == Admixture::With)
            return m.masses.admixture;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

const std::string* textOf(const SavedMix& m, int column) {
    switch (column) {
    case MixTableModel::Number:
        return &m.number;
    case MixTableModel::Project:
        return &m.project;
    case MixTableModel::Part:
        return &m.part;
    case MixTableModel::Method:
        return &m.method;
    case MixTableModel::Date:
        return &m.date;
    case MixTableModel::Designer:
        return &m.designer;
    case MixTableModel::Notes:
        return &m.notes;
    default:
        return nullptr;
    }
}

// The columns listed are the text ones, and data() aligns all others to the right. A new text
// column has to be added here, or it is aligned as a figure.
bool isFigureColumn(int column) {
    switch (column) {
    case MixTableModel::Number:
    case MixTableModel::Project:
    case MixTableModel::Part:
    case MixTableModel::Method:
    case MixTableModel::Date:
    case MixTableModel::Designer:
    case MixTableModel::Status:
    case MixTableModel::Notes:
        return false;
    default:
        return true;
    }
}

// Notes of several lines (or with tabs) show on one line: a cell's text never breaks the
// tab-separated rows Ctrl+C copies.
QString oneLine(const std::string& text) {
    QString shown = fromUtf8(text);
    // "Pump mix\r\nSlab 3" has its \n at 9. The first nine characters still end in \r, which
    // trimmed() drops before the ellipsis is added, giving "Pump mix…".
    const qsizetype end = shown.indexOf(u'\n');
    if (end >= 0)
        shown = shown.left(end).trimmed() + QStringLiteral("…");
    shown.replace(u'\t', u' ').remove(u'\r');
    return shown;
}

// Columns with a format of their own are answered first, then plain texts, then masses; what is
// left gives an empty string. The two costs are not made here: data() takes them from costOf().
QString display(const SavedMix& m, int column) {
    switch (column) {
    case MixTableModel::Grade:
        return m.grade ? fromUtf8(gradeTitle(*m.grade)) : QString();
    case MixTableModel::Slump:
        return m.slump ? fromUtf8(shortestText(*m.slump)) : QString();
    case MixTableModel::Wb:
        return fromUtf8(formatFigure(m.wb, 2));
    case MixTableModel::SandRatio:
        return fromUtf8(formatFigure(m.sandRatio, 1));
    case MixTableModel::Status:
        return fromUtf8(statusTitle(m.status));
    case MixTableModel::Notes:
        return oneLine(m.notes);
    default:
        break;
    }
    if (const std::string* text = textOf(m, column))
        return fromUtf8(*text);
    const auto mass = massOf(m, column);
    return mass ? fromUtf8(formatFigure(*mass, 1)) : QString();
}

} // namespace

MixTableModel::MixTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// A null register empties the table and counts as success. The pointer is kept for later reads, by
// mix() too, so the register must live until another one or null is set here.
bool MixTableModel::setRegister(MixRegister* mixes) {
    beginResetModel();
    register_ = mixes;
    const bool read = readIds();
    endResetModel();
    return read;
}

bool MixTableModel::setFilter(const QString& text, std::optional<MixStatus> status) {
    const std::string typed = text.toStdString();
    const std::string trimmed(trimmedText(typed));
    // The comparison is made on the text that trimmedText gives, so typing that makes no
    // difference there causes no new read.
    if (trimmed == query_.text && status == query_.status)
        return true;
    query_.text = trimmed;
    query_.status = status;
    return reload();
}

// Reads only the numbers of the mixes, in the order shown; mix() fetches the contents when they
// are needed. Everything is cleared first, so a failed read leaves an empty table with the message
// in failure_. The row count changes here, so callers must wrap this in a model reset or a layout
// change.
bool MixTableModel::readIds() {
    ids_.clear();
    total_ = 0;
    read_.clear();
    costs_.clear();
    failure_.clear();
    if (!register_)
        return true;
    auto listed = register_->listMixIds(query_, order_);
    if (!listed.ok()) {
        failure_ = listed.status.message;
        return false;
    }
    ids_ = std::move(listed.value.ids);
    total_ = listed.value.total;
    return true;
}

const SavedMix& MixTableModel::mix(int row) const {
    // The rows around it are read with it: those the view shows next to it.
    constexpr int kRowsRead = 200;
    // Above this number all the mixes kept are dropped together, and the costs with them. That
    // ends the references returned by earlier calls, so a caller should finish with one mix before
    // asking for another.
    constexpr std::size_t kMostKept = 20000;
    // The row is not checked here; data() does that before it calls.
    const std::int64_t id = ids_[std::size_t(row)];
    if (const auto it = read_.find(id); it != read_.end())
        return it->second;
    if (read_.size() > kMostKept) {
        read_.clear();
        costs_.clear();
    }
    // In a table of 1000, row 500 brings rows 400 to 599, row 30 brings 0 to 199, and row 990
    // brings 890 to 999. Rows already kept are left out of the request below.
    const int first = std::max(0, row - kRowsRead / 2);
    const int last = std::min(int(ids_.size()), first + kRowsRead);
    std::vector<std::int64_t> wanted;
    for (int r = first; r < last; ++r)
        if (!read_.contains(ids_[std::size_t(r)]))
            wanted.push_back(ids_[std::size_t(r)]);
    if (register_) {
        auto read = register_->readMixes(wanted);
        for (SavedMix& m : read.value)
            read_.emplace(m.id, std::move(m));
    }
    // A mix no longer there shows as an empty row rather than being asked for again.
    SavedMix& shown = read_[id];
    // An empty entry needs its number as well, because costOf() keys its cache by mix.id; without
    // it, all such rows would share one entry.
    shown.id = id;
    return shown;
}

// Both costs are worked out when either is first asked for, and an empty today marks a mix not yet
// done. Both can be dereferenced because costsOf() fills both on each of its paths. The reference
// ends when costs_ is cleared.
const MixTableModel::CostCell& MixTableModel::costOf(const SavedMix& mix, bool dated) const {
    Costs& costs = costs_[mix.id];
    if (!costs.today)
        costs = costsOf(mix);
    return dated ? *costs.dated : *costs.today;
}

MixTableModel::Costs MixTableModel::costsOf(const SavedMix& mix) const {
    Costs costs;
    // A cell gets either a figure or a reason, so an unknown cost shows as an empty cell whose
    // tooltip says why.
    const auto cellOf = [](const MixCost& cost) {
        CostCell cell;
        if (!cost.known())
            cell.why = QStringLiteral("缺少%1的单价，成本未知").arg(fromUtf8(missingPrices(cost)));
        else
            cell.figure = fromUtf8(formatFigure(cost.total, 1));
        return cell;
    };
    if (!library_) {
        // Without a library neither cost can be worked out, so both cells get the same reason; a
        // failed calculation below is handled the same way.
        costs.today.emplace().why = QStringLiteral("没有原材料库，成本未知");
        costs.dated = costs.today;
    } else if (const auto found = savedMixCosts(*library_, mix); !found.ok()) {
        costs.today.emplace().why = fromUtf8(found.status.message);
        costs.dated = costs.today;
    } else {
        costs.today = cellOf(found.value.today);
        costs.dated = cellOf(found.value.atDate);
    }
    // This comes last so that it replaces whatever was put into dated above: without a date there
    // is no day whose prices could be taken. The cost at today's prices stays as it is.
    if (mix.date.empty())
        costs.dated.emplace().why = QStringLiteral("配合比没有日期，成本未知");
    return costs;
}

int MixTableModel::rowOf(std::int64_t id) const {
    const auto it = std::find(ids_.begin(), ids_.end(), id);
    return it == ids_.end() ? -1 : int(it - ids_.begin());
}

void MixTableModel::sort(int column, Qt::SortOrder order) {
    // A negative column is let through, as it brings back the unsorted order. A column that
    // sorts() refuses changes nothing, not even the sort state kept here.
    if (column >= ColumnCount || (column >= 0 && !sorts(column)))
        return;
    sortColumn_ = column < 0 ? -1 : column;
    sortOrder_ = order;
    order_.field = fieldOf(column);
    // The order without a sort column is never reversed, whatever direction the caller passes.
    order_.descending = column >= 0 && order == Qt::DescendingOrder;
    // A layout change, unlike a reset, lets the view keep its selection and current row. The
    // signal must go out before the persistent indexes are collected, because a selection model
    // stores its ranges as such indexes when it receives it.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<std::int64_t> idsBefore;
    idsBefore.reserve(std::size_t(before.size()));
    // The indexes know only rows, and readIds() is about to replace ids_, so the mix behind each
    // one is noted now.
    for (const QModelIndex& index : before)
        idsBefore.push_back(ids_[std::size_t(index.row())]);
    // readIds() clears both caches. They are set aside and put back after it, so that a new order
    // does not make the mixes be read and their costs be worked out again.
    auto kept = std::move(read_);
    auto costs = std::move(costs_);
    readIds();
    read_ = std::move(kept); // the same mixes, in another order
    costs_ = std::move(costs);
    // The rows the view holds on to (the current one, the selection) follow their mixes.
    std::unordered_map<std::int64_t, int> rowOfId;
    // One pass over the rows serves all the indexes, where rowOf() would search the whole list for
    // each. With no index to move, the map is not needed.
    if (!before.isEmpty())
        for (std::size_t row = 0; row < ids_.size(); ++row)
            rowOfId.emplace(ids_[row], int(row));
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const auto it = rowOfId.find(idsBefore[std::size_t(i)]);
        // If mix 7 moves from row 3 to row 0, the index (3, 2) becomes (0, 2). A mix that is no
        // longer listed, as after a failed read, gets an invalid index, and the view lets go of
        // it.
        after << (it == rowOfId.end() ? QModelIndex() : index(it->second, before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int MixTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(ids_.size());
}

int MixTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MixTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // This may read from the register: the first cell asked for in a stretch of rows brings in its
    // neighbours as well.
    const SavedMix& m = mix(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // Costs are worked out only when a cost cell is asked for its text or tooltip, so rows
        // that are never shown cost no calculation.
        if (index.column() == CostToday || index.column() == CostDated)
            return costOf(m, index.column() == CostDated).figure;
        return display(m, index.column());
    case Qt::ToolTipRole:
        if (index.column() == Notes && !m.notes.empty())
            return fromUtf8(m.notes);
        if (index.column() == CostToday || index.column() == CostDated) {
            const QString& why = costOf(m, index.column() == CostDated).why;
            // A known cost has no reason, and the empty QVariant then means no tooltip.
            return why.isEmpty() ? QVariant() : QVariant(why);
        }
        return {};
    case Qt::TextAlignmentRole:
        if (isFigureColumn(index.column()))
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return {};
    case Qt::ForegroundRole:
        if (m.status == MixStatus::Retired)
            return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    default:
        return {};
    }
}

QVariant MixTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The cost titles' tooltips are answered before the next test, which hands every role but the
    // display text to the base class.
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole &&
        (section == CostToday || section == CostDated))
        return QString::fromUtf8(section == CostToday ? kCostTodayTip : kCostDatedTip);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(kTitles[std::size_t(section)]);
}

} // namespace quarrion::gui
