// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/export/Workbook.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QPushButton;
class QWidget;

namespace quarrion {
class Prompter;
}

namespace quarrion::gui {

// The file types "导出 Excel(&X)..." offers.
inline constexpr const char* kWorkbookFileFilter = "Excel 工作簿 (*.xlsx)";

// Asks where to save a workbook, proposing `proposed`: the save dialog, with .xlsx
// added to a name typed without a suffix. Empty when cancelled.
QString chooseWorkbookFile(QWidget* parent, const QString& proposed);

// A dialog's "导出 Excel(&X)..." button: it writes the dialog's tables as a workbook to
// the file the user chooses, and is enabled only while there are tables to write. The
// dialog calls refresh() whenever its tables may have come or gone (after a
// calculation, a change of its list).
class WorkbookExportButton : public QObject {
    Q_OBJECT
public:
    using Tables = std::function<std::optional<Workbook>(const std::string& date)>;

    // `hasTables` says whether there are tables, `tables` makes them; `fileName` is the
    // name the save dialog proposes, in the home folder ("系列配合比设计.xlsx"); a
    // failure is said through `prompter`.
    WorkbookExportButton(QPushButton& button, Prompter& prompter, const QString& fileName,
                         std::function<bool()> hasTables, Tables tables);

    void refresh();
    // Asks where to save instead of the file dialog (empty: cancelled).
    void setFileChooser(std::function<QString()> choose) { m_choose = std::move(choose); }

private:
    void exportTables();

    QPushButton& m_button;
    Prompter& m_prompter;
    std::function<bool()> m_hasTables;
    Tables m_tables;
    std::function<QString()> m_choose;
};

} // namespace quarrion::gui
