// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/stats/StrengthListBinding.h"

#include "core/stats/StrengthList.h"
#include "gui/binding/FormBinder.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QTableWidget>

namespace quarrion::gui {

namespace {
constexpr int kColumnWidth = 170;
// More rows gone at once than this (a list emptied but for a few) are quicker shown
// again whole than taken out one by one, each moving the rows below it.
constexpr std::size_t kMostRowsTakenOut = 8;
} // namespace

StrengthListBinding::StrengthListBinding(QTableWidget& table, StrengthList& list, FormBinder& binder,
                                         QObject* parent)
    : QObject(parent), table_(table), list_(list), binder_(binder) {
    setUpTable();
    table_.setRowCount(0);
    binder.keepRows(table_.objectName(), [this] { showRows(); });
    connect(table_.selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!changingRows_)
            list_.selectRow(selectedRow());
    });
}

void StrengthListBinding::bindAddAndDelete(std::function<void()> add, std::function<void()> deleteSelected,
                                           QLineEdit& strengthBox, std::function<void()> changed) {
    const auto shown = [this, changed] {
        showSelection();
        if (changed)
            changed();
    };
    binder_.bindButton(QStringLiteral("addButton"), std::move(add), [shown, &strengthBox] {
        shown();
        // The next strength simply overwrites the "0".
        strengthBox.setFocus(Qt::OtherFocusReason);
        strengthBox.selectAll();
    });
    binder_.bindButton(
        QStringLiteral("deleteButton"),
        [this, deleteSelected = std::move(deleteSelected)] {
            list_.selectRow(selectedRow());
            deleteSelected();
        },
        shown);
}

void StrengthListBinding::setUpTable() {
    table_.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_.setColumnWidth(0, kColumnWidth);
    // As wide as its column and a scroll bar; rows as close as a list's.
    table_.setFixedWidth(kColumnWidth + 2 * table_.frameWidth() +
                         table_.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    table_.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_.verticalHeader()->setDefaultSectionSize(table_.fontMetrics().height() + 6);
    // The selection stays visible while another control has the focus.
    QPalette palette = table_.palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    table_.setPalette(palette);
}

int StrengthListBinding::selectedRow() const {
    const auto selected = table_.selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void StrengthListBinding::showSelection() {
    // Read before the widget is touched, since changing its selection can run the handler above,
    // which writes to the list. A row outside the table, such as -1 or 5 in a table of 5 rows,
    // clears the selection.
    const int row = list_.selectedRow();
    if (row >= 0 && row < table_.rowCount())
        table_.selectRow(row);
    else
        table_.clearSelection();
}

// The list only ever gains rows on top, each with a serial above every earlier one, and
// loses rows anywhere. So the rows it had when they were last shown are its oldest, up
// to the newest serial shown, and the rest came since.
std::size_t StrengthListBinding::rowsShownBefore() const {
    if (shown_.empty())
        return 0;
    const std::uint64_t newestShown = shown_.back();
    std::size_t low = 0; // the count of the oldest rows whose serials are at most newestShown
    std::size_t high = list_.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2; // counted from the oldest
        if (list_.serial(list_.size() - 1 - middle) <= newestShown)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void StrengthListBinding::showRows() {
    const std::size_t size = list_.size();
    if (shown_.size() == size && (size == 0 || shown_.back() == list_.serial(0)))
        return; // the same rows: an addition would have a new top, a deletion a new size
    // The widget's selection moves with its rows meanwhile; the list's is the one that
    // counts, and the dialog shows it after.
    changingRows_ = true;
    if (size == 0) {
        table_.setRowCount(0);
        shown_.clear();
    } else {
        std::size_t kept = rowsShownBefore();
        if (kept < shown_.size() && !takeOutRowsThatWent(kept)) {
            table_.setRowCount(0);
            shown_.clear();
            kept = 0;
        }
        putInRowsThatCame(kept);
    }
    changingRows_ = false;
}

bool StrengthListBinding::takeOutRowsThatWent(std::size_t kept) {
    // Both run oldest first with rising serials: a serial shown that the list does not
    // have at its place went.
    std::vector<std::size_t> gone; // indices into shown_, rising
    std::size_t at = 0;            // into the list, oldest first
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        if (at < kept && list_.serial(list_.size() - 1 - at) == shown_[i]) {
            ++at;
        } else {
            gone.push_back(i);
            if (gone.size() > kMostRowsTakenOut)
                return false;
        }
    }
    const int rowCount = table_.rowCount();
    // From the oldest up: each is below the next, so taking it out moves none of them.
    for (std::size_t i : gone)
        table_.removeRow(rowCount - 1 - static_cast<int>(i));
    for (auto it = gone.rbegin(); it != gone.rend(); ++it)
        shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(*it));
    return true;
}

void StrengthListBinding::putInRowsThatCame(std::size_t kept) {
    const std::size_t came = list_.size() - kept;
    if (came == 0)
        return;
    // The new rows are the list's top ones, newest first as the widget shows them.
    table_.model()->insertRows(0, static_cast<int>(came));
    for (std::size_t row = 0; row < came; ++row)
        table_.setItem(static_cast<int>(row), 0,
                       new QTableWidgetItem(QString::fromStdString(list_.text(row))));
    for (std::size_t row = came; row-- > 0;)
        shown_.push_back(list_.serial(row));
}

} // namespace quarrion::gui
