// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/library/MaterialKindPage.h"

#include "gui/library/LibraryWidgets.h"
#include "gui/library/MaterialFilterModel.h"
#include "gui/library/MaterialTableModel.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace quarrion::gui {

namespace {

// Enter on a row opens it, as a double click does.
class EnterOpensRow : public QObject {
public:
    // The table is the parent and deletes this object with itself, so the page can create one
    // without keeping the pointer.
    EnterOpensRow(QTableView* table, MaterialKindPage* page) : QObject(table), page_(page) {
        table->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            // Returning true keeps the key from the table. Where no row is selected, the key goes
            // on to the table's own handling.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && page_->currentMaterial()) {
                emit page_->activated();
                return true;
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    MaterialKindPage* page_;
};

} // namespace

// The filter model takes a reference to *m_model, so m_model must be declared, and so created,
// before m_filterModel.
MaterialKindPage::MaterialKindPage(MaterialKind kind, QWidget* parent)
    : QWidget(parent), m_model(new MaterialTableModel(kind, this)),
      m_filterModel(new MaterialFilterModel(*m_model, this)), m_filter(new QLineEdit(this)),
      m_showArchived(new QCheckBox(QStringLiteral("显示已归档的材料(&V)"), this)),
      m_table(new QTableView(this)), m_count(new QLabel(this)) {
    setObjectName(QString::fromLatin1(kindId(kind).data(), qsizetype(kindId(kind).size())));
    m_filter->setObjectName(QStringLiteral("filter"));
    m_filter->setPlaceholderText(QStringLiteral("名称、品种、厂家、批号……（空格分开几个词）"));
    m_filter->setClearButtonEnabled(true);
    m_showArchived->setObjectName(QStringLiteral("showArchived"));
    // This matches the filter model's own start value, showArchived_ = true. The toggled signal is
    // connected further down, so another state set here would not reach the filter.
    m_showArchived->setChecked(true);
    m_count->setObjectName(QStringLiteral("count"));

    m_table->setObjectName(QStringLiteral("materials"));
    m_table->setModel(m_filterModel);
    setUpRecordTable(*m_table, QAbstractItemView::SingleSelection);
    QHeaderView* header = m_table->horizontalHeader();
    header->setSortIndicatorClearable(true);
    header->setSortIndicator(-1, Qt::AscendingOrder); // in the library's order until a title is clicked
    // Switching sorting on sorts at once by the column the indicator is on; that is why the
    // indicator is set to -1, no column, before this.
    m_table->setSortingEnabled(true);
    fitColumns();

    auto* filterLabel = new QLabel(QStringLiteral("筛选(&F)："), this);
    // The buddy is what makes the label's Alt+F move the focus to the filter box.
    filterLabel->setBuddy(m_filter);
    auto* top = new QHBoxLayout;
    top->addWidget(filterLabel);
    top->addWidget(m_filter, 1);
    top->addWidget(m_showArchived);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_count);

    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The words go in before the count is made, as the count is read from the filtered rows.
        // The signal follows every change of the text, because the selected row may have been
        // hidden; listeners must expect it with the same material still current.
        m_filterModel->setFilterWords(text);
        updateCount();
        emit currentChanged();
    });
    connect(m_showArchived, &QCheckBox::toggled, this, [this](bool on) {
        m_filterModel->setShowArchived(on);
        updateCount();
        emit currentChanged();
    });
    // The selection is watched rather than the current index, since currentMaterial() goes by the
    // selected row.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MaterialKindPage::currentChanged);
    connect(m_table, &QTableView::doubleClicked, this, &MaterialKindPage::activated);
    new EnterOpensRow(m_table, this);
    updateCount();
}

MaterialKindPage::~MaterialKindPage() = default;

MaterialKind MaterialKindPage::kind() const {
    return m_model->kind();
}

void MaterialKindPage::setMaterials(std::vector<Material> materials) {
    // The pointer leads into the model's list, which setMaterials replaces below, so only the
    // number is carried across; 0 stands for no material.
    const Material* current = currentMaterial();
    const MaterialId keep = current ? current->id : 0;
    // An empty table had only its titles to measure, so the columns are fitted again when
    // materials arrive. Later calls leave the widths as they are.
    const bool first = m_model->rowCount() == 0;
    m_model->setMaterials(std::move(materials));
    if (first)
        fitColumns();
    // The material that was current stays so; else the first row is.
    if (keep == 0 || !selectMaterial(keep)) {
        // Where the filter lets no row through, this index is invalid: the current index is
        // cleared and no row is selected.
        const QModelIndex top = m_filterModel->index(0, 0);
        m_table->setCurrentIndex(top);
        if (top.isValid())
            m_table->selectRow(0);
    }
    updateCount();
    emit currentChanged();
}

// The selected row: a row the filter hid is no longer selected, though it may be current.
const Material* MaterialKindPage::currentMaterial() const {
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return nullptr;
    // The table's rows are those of the filter model, sorted and filtered, so the row is mapped
    // back first: row 0 of a sorted table may be row 7 of m_model. The pointer holds until the
    // next setMaterials.
    return &m_model->material(m_filterModel->mapToSource(rows.front()).row());
}

bool MaterialKindPage::selectMaterial(MaterialId id) {
    const int row = m_model->rowOf(id);
    if (row < 0)
        return false;
    // A row that the filter hides has no place in the filter model and maps to an invalid index.
    QModelIndex index = m_filterModel->mapFromSource(m_model->index(row, 0));
    if (!index.isValid()) {
        // The box is ticked only for an archived material, while the words are cleared in either
        // case. Both changes run the slots connected in the constructor at once, so the row has
        // its place when the index is mapped again.
        if (m_model->material(row).archived)
            m_showArchived->setChecked(true);
        m_filter->clear();
        index = m_filterModel->mapFromSource(m_model->index(row, 0));
    }
    m_table->setCurrentIndex(index);
    m_table->selectRow(index.row());
    m_table->scrollTo(index);
    return true;
}

int MaterialKindPage::materialCount() const {
    return m_model->rowCount();
}

int MaterialKindPage::shownCount() const {
    return m_filterModel->rowCount();
}

std::vector<Material> MaterialKindPage::shownMaterials() const {
    std::vector<Material> shown;
    shown.reserve(std::size_t(m_filterModel->rowCount()));
    // Going through the filter model's rows from 0 upwards gives the sorted order. The materials
    // are copied, so the result outlives the next setMaterials.
    for (int row = 0; row < m_filterModel->rowCount(); ++row)
        shown.push_back(m_model->material(m_filterModel->mapToSource(m_filterModel->index(row, 0)).row()));
    return shown;
}

// Each column as wide as its title or the widest of the first rows, whichever is
// wider, up to some twenty characters: a few hundred texts measured, however many
// materials the library holds.
void MaterialKindPage::fitColumns() {
    constexpr int kRowsMeasured = 50;
    QHeaderView* header = m_table->horizontalHeader();
    const QFontMetrics titles = header->fontMetrics();
    const QFontMetrics cells = m_table->fontMetrics();
    const int padding = titles.horizontalAdvance(u'M') * 2;
    const int widest = cells.horizontalAdvance(u'中') * 20;
    // The rows measured are the first of m_model, so neither the filter nor the sorting changes
    // the widths.
    const int rows = std::min(m_model->rowCount(), kRowsMeasured);
    for (int c = 0; c < m_model->columnCount(); ++c) {
        int width = titles.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString());
        for (int r = 0; r < rows; ++r)
            width = std::max(width, cells.horizontalAdvance(m_model->data(m_model->index(r, c)).toString()));
        // The limit holds for titles as well as cells, and the padding comes on top. If a
        // character is 16 pixels wide, the limit is 320: a 500-pixel text gets 320 plus the
        // padding, a 90-pixel one 90 plus the padding.
        header->resizeSection(c, std::min(width, widest) + padding);
    }
}

void MaterialKindPage::updateCount() {
    const int all = materialCount();
    const int shown = shownCount();
    // With 12 materials of which 5 pass the filter, the label gives both numbers; with none hidden
    // it gives the total alone.
    m_count->setText(shown == all ? QStringLiteral("共%1种").arg(all)
                                  : QStringLiteral("共%1种，显示%2种").arg(all).arg(shown));
}

} // namespace quarrion::gui
