// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/report/PrinterSetup.h"

#include "gui/binding/DialogUnits.h"

#include <algorithm>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quarrion::gui {

namespace {

// The sizes offered when no printer says which it takes (a PDF takes any).
QList<QPageSize> commonPageSizes() {
    QList<QPageSize> sizes;
    for (QPageSize::PageSizeId id : {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B4,
                                     QPageSize::B5, QPageSize::Letter, QPageSize::Legal})
        sizes.append(QPageSize(id));
    return sizes;
}

} // namespace

// The dialog only reads the printer until accept() runs, so Cancel leaves it as it was. The
// printer is held by reference and has to outlive the dialog.
PrinterSetupDialog::PrinterSetupDialog(QPrinter& printer, QWidget* parent)
    : QDialog(parent), m_printer(printer) {
    setWindowTitle(QStringLiteral("打印设置"));
    setFont(dialogFont());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createPrinterBox());
    layout->addLayout(createSheetRow());
    layout->addWidget(createButtons());

    // Both combo boxes have to exist by now, since the sizes depend on the chosen printer. The
    // connection is made last because adding the first printer to an empty combo box already
    // changes its current index: connected sooner, fillPaperSizes() would run while m_paper is
    // still null.
    fillPaperSizes();
    connect(m_printers, &QComboBox::currentIndexChanged, this, &PrinterSetupDialog::fillPaperSizes);
}

QGroupBox* PrinterSetupDialog::createPrinterBox() {
    auto* printerBox = new QGroupBox(QStringLiteral("打印机"), this);
    auto* printerForm = new QFormLayout(printerBox);
    m_printers = new QComboBox(printerBox);
    m_printers->setObjectName(QStringLiteral("printer"));
    fillPrinters();
    auto* printerLabel = new QLabel(QStringLiteral("名称(&N):"), printerBox);
    printerLabel->setBuddy(m_printers);
    printerForm->addRow(printerLabel, m_printers);
    return printerBox;
}

// Every installed printer, the one the printer prints on (or else the default) chosen.
void PrinterSetupDialog::fillPrinters() {
    const QStringList names = QPrinterInfo::availablePrinterNames();
    // The single entry carries an empty name, which fillPaperSizes() and accept() take to mean no
    // printer: the common sizes are listed, and the output format and file stay as they are.
    if (names.isEmpty()) {
        // Without a printer the job goes to a PDF file, chosen in the print dialog.
        m_printers->addItem(QStringLiteral("（没有安装打印机，打印到 PDF 文件）"), QString());
        m_printers->setEnabled(false);
        return;
    }
    for (const QString& name : names)
        m_printers->addItem(name, name);
    // The printer's own name counts only while it prints natively; set to a PDF file, it falls
    // back to the system's default. findData() gives -1 for a name that is not in the list, and
    // the first entry is then chosen.
    const QString current =
        m_printer.outputFormat() == QPrinter::NativeFormat && !m_printer.printerName().isEmpty()
            ? m_printer.printerName()
            : QPrinterInfo::defaultPrinterName();
    m_printers->setCurrentIndex(std::max(0, m_printers->findData(current)));
}

// The paper beside the orientation, which starts as the printer's.
QHBoxLayout* PrinterSetupDialog::createSheetRow() {
    auto* pageRow = new QHBoxLayout;
    auto* paperBox = new QGroupBox(QStringLiteral("纸张"), this);
    auto* paperForm = new QFormLayout(paperBox);
    m_paper = new QComboBox(paperBox);
    m_paper->setObjectName(QStringLiteral("paperSize"));
    auto* paperLabel = new QLabel(QStringLiteral("大小(&Z):"), paperBox);
    paperLabel->setBuddy(m_paper);
    paperForm->addRow(paperLabel, m_paper);
    pageRow->addWidget(paperBox, 1);

    auto* orientationBox = new QGroupBox(QStringLiteral("方向"), this);
    auto* orientationColumn = new QVBoxLayout(orientationBox);
    // Radio buttons with the same parent exclude each other, so checking one is enough here, and
    // accept() needs to read only m_landscape.
    m_portrait = new QRadioButton(QStringLiteral("纵向(&O)"), orientationBox);
    m_portrait->setObjectName(QStringLiteral("portrait"));
    m_landscape = new QRadioButton(QStringLiteral("横向(&A)"), orientationBox);
    m_landscape->setObjectName(QStringLiteral("landscape"));
    orientationColumn->addWidget(m_portrait);
    orientationColumn->addWidget(m_landscape);
    (m_printer.pageLayout().orientation() == QPageLayout::Landscape ? m_landscape : m_portrait)
        ->setChecked(true);
    pageRow->addWidget(orientationBox);
    return pageRow;
}

QDialogButtonBox* PrinterSetupDialog::createButtons() {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    // accept() is virtual, so this connection reaches the override below, which stores the
    // choices.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

// The sizes the chosen printer takes, the one chosen before kept when it has it.
void PrinterSetupDialog::fillPaperSizes() {
    // Has to be read before the list is cleared. On the first call the list is still empty and the
    // printer's own size is taken.
    const QPageSize::PageSizeId kept =
        m_paper->count() > 0 ? static_cast<QPageSize::PageSizeId>(m_paper->currentData().toInt())
                             : m_printer.pageLayout().pageSize().id();
    const QString name = m_printers->currentData().toString();
    QList<QPageSize> sizes;
    if (!name.isEmpty())
        sizes = QPrinterInfo::printerInfo(name).supportedPageSizes();
    // Also reached when an installed printer reports no sizes.
    if (sizes.isEmpty())
        sizes = commonPageSizes();
    m_paper->clear();
    // Only the id is kept as the entry's data, and Custom does not identify a size: accept() could
    // not rebuild one from it.
    for (const QPageSize& size : sizes)
        if (size.id() != QPageSize::Custom)
            m_paper->addItem(size.name(), static_cast<int>(size.id()));
    // The size kept, else A4, else the first entry. With A3 kept and a printer that lists Letter
    // and A4, the first search gives -1 and the second gives 1, so A4 is chosen.
    int index = m_paper->findData(static_cast<int>(kept));
    if (index < 0)
        index = m_paper->findData(static_cast<int>(QPageSize::A4));
    m_paper->setCurrentIndex(std::max(0, index));
}

// Everything is stored before the base class closes the dialog, so the printer is already set up
// when the caller learns of the acceptance.
void PrinterSetupDialog::accept() {
    const QString name = m_printers->currentData().toString();
    if (!name.isEmpty()) {
        // A printer chosen replaces a PDF file chosen before; its own defaults come
        // first, then the sheet chosen here.
        m_printer.setOutputFileName(QString());
        m_printer.setOutputFormat(QPrinter::NativeFormat);
        m_printer.setPrinterName(name);
    }
    // Without an entry currentData() would convert to 0, which is the id of a real size that was
    // not chosen here; the printer's size is left alone instead.
    if (m_paper->count() > 0)
        m_printer.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(m_paper->currentData().toInt())));
    m_printer.setPageOrientation(m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    QDialog::accept();
}

} // namespace quarrion::gui
