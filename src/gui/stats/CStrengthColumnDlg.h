// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class CStrengthColumnDlg;
}

namespace quarrion {
class StrengthTable;
}

namespace quarrion::gui {

// "选择强度值所在的列": the first rows of a strength file whose column the import cannot
// tell by itself, and the choice of one column (or every value of each row in turn).
class CStrengthColumnDlg : public QDialog {
    Q_OBJECT
public:
    CStrengthColumnDlg(QWidget* parent, const StrengthTable& table, const QString& fileName);
    ~CStrengthColumnDlg() override;

    // The column chosen: 0 for the first, or kEveryColumn.
    int chosenColumn() const;

    // Shows the dialog and gives the column chosen, or nothing when it is cancelled.
    static std::optional<int> ask(QWidget* parent, const StrengthTable& table, const QString& fileName);

private:
    void showRows(const StrengthTable& table);
    void chooseColumn(int item);

    std::unique_ptr<Ui::CStrengthColumnDlg> m_ui;
    int m_columns = 0;
};

// How many rows below the header the dialog shows.
inline constexpr int kPreviewRows = 10;

} // namespace quarrion::gui
