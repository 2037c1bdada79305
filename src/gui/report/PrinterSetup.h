// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QHBoxLayout;
class QPrinter;
class QRadioButton;

namespace quarrion::gui {

// "打印设置": the printer to print on, its paper and the orientation. Accepted, they go
// into `printer`, which the next print and preview of the run use. Set in the calculator
// dialogs' face.
class PrinterSetupDialog : public QDialog {
    Q_OBJECT

public:
    PrinterSetupDialog(QPrinter& printer, QWidget* parent = nullptr);

    void accept() override;

private:
    // The dialog's parts, from top to bottom.
    QGroupBox* createPrinterBox();
    QHBoxLayout* createSheetRow();
    QDialogButtonBox* createButtons();
    void fillPrinters();
    void fillPaperSizes();

    QPrinter& m_printer;
    QComboBox* m_printers = nullptr;
    QComboBox* m_paper = nullptr;
    QRadioButton* m_portrait = nullptr;
    QRadioButton* m_landscape = nullptr;
};

} // namespace quarrion::gui
