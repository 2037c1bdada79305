// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/library/MaterialTableModel.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>

namespace quarrion::gui {

namespace {

constexpr int kIdColumn = 0;
constexpr int kNameColumn = 1;
// The fields follow the number and the name, and the archived flag comes after the last field. A
// kind with five fields has eight columns: fields in 2 to 6, the flag in 7.
constexpr int kFirstFieldColumn = 2;

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A note of several lines shows its first, and the whole note as the tooltip.
QString firstLine(const std::string& text) {
    // Cutting at either character keeps the \r of a \r\n line end out of the cell.
    const std::size_t end = text.find_first_of("\r\n");
    return end == std::string::npos ? fromUtf8(text) : fromUtf8(text.substr(0, end)) + QStringLiteral("…");
}

} // namespace

// The fields are fixed here by the kind, so the columns stay the same for the model's whole life
// and setMaterials changes only rows.
MaterialTableModel::MaterialTableModel(MaterialKind kind, QObject* parent)
    : QAbstractTableModel(parent), kind_(kind), fields_(fieldsOf(kind)) {}

void MaterialTableModel::setMaterials(std::vector<Material> materials) {
    beginResetModel();
    materials_ = std::move(materials);
    // searchText() knows an outdated cache only by its size, so a new list of the same length
    // would keep the old texts without this. It has to happen before endResetModel, after which
    // the filter model reads the rows again.
    search_.clear(); // made when first filtered by
    endResetModel();
}

// The first call makes the texts of all rows in one go, and later calls only look them up. The row
// itself is not checked. The reference holds until the next setMaterials.
const QString& MaterialTableModel::searchText(int row) const {
    if (search_.size() != materials_.size()) {
        search_.clear();
        search_.reserve(materials_.size());
        for (const Material& m : materials_) {
            std::string text = m.name;
            for (const MaterialField* f : fields_) {
                // The line break keeps a typed word from matching across two values: "ab" followed
                // by "cd" does not hold "bc". The filter's words contain no blanks, so none of
                // them can match the break itself.
                text += '\n';
                text += valueText(m, *f);
            }
            search_.push_back(fromUtf8(text).toLower());
        }
    }
    return search_[std::size_t(row)];
}

int MaterialTableModel::rowOf(MaterialId id) const {
    for (std::size_t i = 0; i < materials_.size(); ++i)
        if (materials_[i].id == id)
            return int(i);
    return -1;
}

int MaterialTableModel::columnOf(std::string_view field) const {
    if (field == "id")
        return kIdColumn;
    if (field == "name")
        return kNameColumn;
    if (field == "archived")
        return columnCount() - 1;
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i]->name == field)
            return kFirstFieldColumn + int(i);
    return -1;
}

int MaterialTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(materials_.size());
}

int MaterialTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kFirstFieldColumn + int(fields_.size()) + 1;
}

// Null tells the callers that the column is not a field. With five fields, column 1 gives -1 and
// column 7 gives 5, both out of range. display() relies on this: once number, name and fields are
// ruled out, it takes the column as the archived flag.
const MaterialField* MaterialTableModel::fieldAt(int column) const {
    const int i = column - kFirstFieldColumn;
    return i >= 0 && i < int(fields_.size()) ? fields_[std::size_t(i)] : nullptr;
}

QVariant MaterialTableModel::display(const Material& m, int column) const {
    if (column == kIdColumn)
        return QString::number(m.id);
    if (column == kNameColumn)
        return fromUtf8(m.name);
    if (const MaterialField* f = fieldAt(column))
        return f->name == "notes" ? firstLine(m.notes) : fromUtf8(valueText(m, *f));
    return m.archived ? QStringLiteral("是") : QString();
}

QVariant MaterialTableModel::sortValue(const Material& m, int column) const {
    if (column == kIdColumn)
        return qlonglong(m.id);
    // The field names the member of Material that holds its number. A missing number gives an
    // empty QVariant rather than a 0, which would sort as if it had been entered. Other fields
    // sort by the text they show.
    if (const MaterialField* f = fieldAt(column); f && f->number) {
        const auto& value = m.*(f->number);
        return value ? QVariant(*value) : QVariant();
    }
    return display(m, column);
}

QVariant MaterialTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(materials_.size()))
        return {};
    const Material& m = materials_[std::size_t(index.row())];
    const MaterialField* field = fieldAt(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return display(m, index.column());
    case kSortRole:
        return sortValue(m, index.column());
    case Qt::ToolTipRole:
        if (field && field->name == "notes" && !m.notes.empty())
            return fromUtf8(m.notes);
        return {};
    case Qt::TextAlignmentRole:
        // The number column is no field, so it is tested apart from the fields that hold numbers.
        if (index.column() == kIdColumn || (field && field->number))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::ForegroundRole:
        if (m.archived)
            return QBrush(QApplication::palette().color(QPalette::Disabled, QPalette::Text));
        return {};
    default:
        return {};
    }
}

QVariant MaterialTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row titles and other roles, such as fonts and alignment, are left to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == kIdColumn)
        return QStringLiteral("编号");
    if (section == kNameColumn)
        return QStringLiteral("名称");
    if (const MaterialField* f = fieldAt(section)) {
        QString title = fromUtf8(fieldLabel(kind_, *f));
        // A field without a unit keeps its bare label instead of ending in empty brackets.
        if (!f->unit.empty())
            title += QStringLiteral("（") + fromUtf8(f->unit) + QStringLiteral("）");
        return title;
    }
    if (section == columnCount() - 1)
        return QStringLiteral("已归档");
    return {};
}

} // namespace quarrion::gui
