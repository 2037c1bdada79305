// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/library/Material.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
class QLayout;
class QPushButton;
class QTabWidget;

namespace quarrion {
class MaterialStore;
}

namespace quarrion::gui {

class MaterialKindPage;

// The library window (原材料库): a tab for each kind of material with its table, and the
// commands on the current tab's materials: add, change, copy, archive, delete, import
// and export as CSV, read afresh, and choose another library file. Every change is made
// in the program's library (programLibrary()) and the tables are read again after it,
// so that what other programs changed meanwhile shows too. The current tab's table, as
// shown, is exported as an Excel workbook.
class CLibraryWindow : public QDialog {
    Q_OBJECT
public:
    // What the window asks of the user; the tests put in answers of their own.
    struct Questions {
        std::function<void(QWidget* parent, const QString& text)> message;
        std::function<bool(QWidget* parent, const QString& text)> confirm; // Yes: true
        std::function<QString(QWidget* parent)> importFile;                // empty: cancelled
        std::function<QString(QWidget* parent)> exportFile;
        std::function<QString(QWidget* parent)> libraryFile;
        // Where to write the workbook, `proposed` the name offered; empty: cancelled.
        std::function<QString(QWidget* parent, const QString& proposed)> workbookFile;
    };

    explicit CLibraryWindow(QWidget* parent = nullptr);
    ~CLibraryWindow() override;

    void setQuestions(Questions questions);

    MaterialKindPage* page(MaterialKind kind) const;
    MaterialKindPage* currentPage() const;
    void showKind(MaterialKind kind);

    // Reads the library again into every tab, the current materials kept current.
    void refresh();

    // The commands of the buttons, on the current tab's current material.
    void addMaterial();
    void editMaterial();
    void copyMaterial();
    void archiveMaterial();
    void removeMaterial();
    void importMaterials();
    void exportMaterials();
    // "导出 Excel(&X)...": the current tab's materials as its table shows them (filtered,
    // sorted) to a workbook of one sheet, named as the kind.
    void exportWorkbook();
    void chooseLibraryFile();

private:
    void buildWindow();
    QLayout* buildHead();
    void buildTabs();
    QLayout* buildCommands();
    QPushButton* addButton(const QString& text, const char* name, void (CLibraryWindow::*command)());
    void updateCommands();
    void showStatus(const QString& text);
    void say(const QString& text);
    // Opens the form of `material`; after it, reads the library again and makes the
    // material stored current.
    void runForm(const Material& material, int purpose);
    MaterialStore* writableStore();

    Questions m_questions;
    QLabel* m_file = nullptr;
    QLabel* m_notice = nullptr;
    QTabWidget* m_tabs = nullptr;
    std::vector<MaterialKindPage*> m_pages;
    QLabel* m_status = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_archive = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_exportWorkbook = nullptr;
};

} // namespace quarrion::gui
