#include "gui/stats/CStdDevDlg.h"

#include "gui/binding/DialogUnits.h"
#include "gui/binding/FormBinder.h"
#include "ui_CStdDevDlg.h"

#include <QHeaderView>
#include <QPalette>
#include <QStyle>

namespace quarrion::gui {

namespace {
constexpr int kNoteWidth = 229; // dialog units: the dialog's width inside margins of 7
} // namespace

CStdDevDlg::CStdDevDlg(QWidget* parent)
    : CCalculatorDlg(parent), m_ui(std::make_unique<Ui::CStdDevDlg>()), m_form(prompter()) {
    m_ui->setupUi(this);
    setUpList();
    bindForm(m_form);
    setDialogUnits(243, 193);
    lineUpColumns({m_ui->entryGrid, m_ui->resultGrid});
    // The note's first line ends at its two full-width spaces, just before "凝土".
    m_ui->conditionsNote->setFixedWidth(DialogUnits(font()).x(kNoteWidth));
    m_ui->strength->setFocus(Qt::OtherFocusReason); // the dialog opens ready for the first strength
    binder().bindButton(
        QStringLiteral("addButton"), [this] { m_form.add(); },
        [this] {
            showSelection();
            readyForTheNextStrength();
        });
    binder().bindButton(
        QStringLiteral("deleteButton"),
        [this] {
            m_form.selectRow(selectedRow());
            m_form.deleteSelected();
        },
        [this] { showSelection(); });
    connect(m_ui->rows->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_form.selectRow(selectedRow()); });
}

CStdDevDlg::~CStdDevDlg() = default;

void CStdDevDlg::setUpList() {
    QTableWidget* rows = m_ui->rows;
    rows->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    rows->setColumnWidth(0, 170);
    // As wide as its column and a scroll bar; rows as close as a list's.
    rows->setFixedWidth(170 + 2 * rows->frameWidth() +
                        rows->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    rows->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    rows->verticalHeader()->setDefaultSectionSize(rows->fontMetrics().height() + 6);
    // The selection stays visible while another control has the focus.
    QPalette palette = rows->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    rows->setPalette(palette);
}

// The list's selected row, -1 for none.
int CStdDevDlg::selectedRow() const {
    const auto selected = m_ui->rows->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

// After an addition the selected strength has moved down a row; after a deletion none is selected.
void CStdDevDlg::showSelection() {
    const int row = m_form.selectedRow();
    if (row >= 0 && row < m_ui->rows->rowCount())
        m_ui->rows->selectRow(row);
    else
        m_ui->rows->clearSelection();
}

// The next strength simply overwrites the "0".
void CStdDevDlg::readyForTheNextStrength() {
    m_ui->strength->setFocus(Qt::OtherFocusReason);
    m_ui->strength->selectAll();
}

} // namespace quarrion::gui
