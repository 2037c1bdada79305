// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/library/SavedMix.h"
#include "gui/binding/WorkbookExport.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace quarrion {
struct FormLayout;
class MixRegister;
class ReportDocument;
} // namespace quarrion

namespace quarrion::gui {

class MixTableModel;

// The register window (配合比台账): the saved mixes of the program's library in a table
// that sorts by the column whose title is clicked, narrowed by a filter box (number,
// project, part) and a status list; the document's last mix saved as a new mix, a saved
// one inserted into the document as a report of its own, looked at with its report, its
// record changed, its mix notice (配合比通知单) printed; Ctrl+C copies the selected rows with
// the titles, and the rows shown (filtered, in the order shown) are exported as an Excel
// workbook.
class CMixRegisterWindow : public QDialog {
    Q_OBJECT
public:
    // What the window asks of the user; the tests put in answers of their own.
    struct Questions {
        std::function<void(QWidget* parent, const QString& text)> message;
        // The print preview of a form (previewForm), from which it prints or goes to a PDF.
        std::function<void(const FormLayout& form, QWidget* parent)> preview;
        // Where to write the workbook, `proposed` the name offered; empty: cancelled.
        std::function<QString(QWidget* parent, const QString& proposed)> workbookFile = chooseWorkbookFile;
    };

    CMixRegisterWindow(ReportDocument& document, QWidget* parent = nullptr);
    ~CMixRegisterWindow() override;

    void setQuestions(Questions questions);
    void setDocument(ReportDocument& document) { m_document = &document; }

    QTableView* table() const { return m_table; }
    MixTableModel* model() const { return m_model; }
    QLineEdit* filterBox() const { return m_filter; }
    QComboBox* statusList() const { return m_statusList; }
    // The mix of the current row, as last read; nothing where no row is selected.
    std::optional<SavedMix> currentMix() const;
    // Makes the mix with that id current (clearing a filter that hides it).
    bool selectMix(std::int64_t id);

    // Reads the register again, the current mix kept current.
    void refresh();

    // The commands of the buttons.
    void saveDocumentMix();
    void viewMix();
    void editMix();
    void insertMix();
    void printNotice();
    // "导出 Excel(&X)...": the rows as the table shows them, with their costs.
    void exportWorkbook();

private:
    // The window's parts, made in the order of their tabbing.
    void buildWindow();
    void buildLibraryLabels();
    QHBoxLayout* buildFilterRow();
    void buildTable();
    void sizeColumns();
    QVBoxLayout* buildCommands();
    void layOutWindow(QHBoxLayout* top, QVBoxLayout* commands);
    void connectControls();
    void fitToScreen();
    QPushButton* addButton(const QString& text, const char* name, void (CMixRegisterWindow::*command)());
    void applyFilter();
    // The first row current and selected, where the table shows any.
    void selectTopRow();
    void updateCommands();
    void updateCount();
    void showStatus(const QString& text);
    void say(const QString& text);
    // The program's register; null without one, or where `writable` and it may only be read.
    MixRegister* mixes(bool writable);
    // The current mix as `register_` holds it now; none without a register or a current
    // mix, or, after saying so and reading the register afresh, where it holds it no more.
    std::optional<SavedMix> storedCurrentMix(MixRegister* register_);

    ReportDocument* m_document;
    Questions m_questions;
    MixTableModel* m_model = nullptr;
    QLabel* m_file = nullptr;
    QLabel* m_notice = nullptr;
    QLineEdit* m_filter = nullptr;
    QComboBox* m_statusList = nullptr;
    QTableView* m_table = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_view = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_insert = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_exportWorkbook = nullptr;
};

} // namespace quarrion::gui
