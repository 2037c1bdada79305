// SPDX-License-Identifier: GPL-3.0-or-later
// "打印设置" as it opens: the sheet and orientation the printer has, and its parts in
// their places (the printer on top, the paper beside the orientation, the buttons
// last), each caption's mnemonic leading to its list.

#include "support/DialogHarness.h"

#include "gui/report/PrinterSetup.h"

#include <QDialogButtonBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

using namespace quarrion::gui;
using namespace harness;

namespace {

// Searches the whole widget tree below the dialog, not just its direct children, and compares
// titles exactly. The first match wins, and a title that no box carries gives null, which the
// caller's QVERIFY catches.
QGroupBox* groupBox(QWidget& dialog, const QString& title) {
    for (QGroupBox* box : dialog.findChildren<QGroupBox*>())
        if (box->title() == title)
            return box;
    return nullptr;
}

// The text is compared as it was set, ampersand included, so a caller has to pass "名称(&N):" and
// not the caption as it looks on screen.
QLabel* label(QWidget& dialog, const QString& text) {
    for (QLabel* l : dialog.findChildren<QLabel*>())
        if (l->text() == text)
            return l;
    return nullptr;
}

} // namespace

class PrintSetupDialogTest : public QObject {
    Q_OBJECT

private slots:
    // The page size travels through the table as an int and is cast back to QPageSize::PageSizeId
    // in the test, so the column needs no metatype for the enum.
    void opensWithThePrintersSheet_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("A5 across") << int(QPageSize::A5) << true;
        QTest::newRow("B5 upright") << int(QPageSize::B5) << false;
        QTest::newRow("Letter across") << int(QPageSize::Letter) << true;
    }
    void opensWithThePrintersSheet() {
        QFETCH(int, size);
        QFETCH(bool, landscape);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QPageSize sheet(static_cast<QPageSize::PageSizeId>(size));
        printer.setPageSize(sheet);
        printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        PrinterSetupDialog dialog(printer);
        auto* paper = child<QComboBox>(dialog, "paperSize");
        // The list may lack a sheet, and then the comparison below would say nothing about the
        // dialog, so the row is skipped, not failed.
        if (paper->findText(sheet.name()) < 0)
            QSKIP("the installed printer takes no such sheet");
        QCOMPARE(paper->currentText(), sheet.name());
        QCOMPARE(child<QRadioButton>(dialog, "landscape")->isChecked(), landscape);
        QCOMPARE(child<QRadioButton>(dialog, "portrait")->isChecked(), !landscape);
    }

    void partsStandInTheirPlaces() {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        PrinterSetupDialog dialog(printer);
        // Shown before any geometry is read, because the layouts give the boxes their final places
        // when the dialog is shown.
        showActive(dialog);
        QGroupBox* printerBox = groupBox(dialog, QStringLiteral("打印机"));
        QGroupBox* paperBox = groupBox(dialog, QStringLiteral("纸张"));
        QGroupBox* orientationBox = groupBox(dialog, QStringLiteral("方向"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(printerBox && paperBox && orientationBox && buttons);
        // geometry() is relative to the parent widget, so these comparisons hold for boxes that
        // lie directly in the same parent.
        QVERIFY(printerBox->geometry().bottom() < paperBox->geometry().top());
        QCOMPARE(orientationBox->geometry().top(), paperBox->geometry().top());
        QVERIFY(paperBox->geometry().right() < orientationBox->geometry().left());
        QVERIFY(paperBox->width() > orientationBox->width()); // the paper takes the room left
        // The two boxes may differ in height, so the lower of their bottoms has to clear the
        // buttons.
        QVERIFY(std::max(paperBox->geometry().bottom(), orientationBox->geometry().bottom()) <
                buttons->geometry().top());
        // Looking inside the box proves containment, and comparing the parent also rules out a
        // widget nested between the two.
        QCOMPARE(child<QComboBox>(*printerBox, "printer")->parentWidget(), printerBox);
        QCOMPARE(child<QComboBox>(*paperBox, "paperSize")->parentWidget(), paperBox);
        QVERIFY(child<QRadioButton>(*orientationBox, "portrait"));
        QVERIFY(child<QRadioButton>(*orientationBox, "landscape"));
        QCOMPARE(label(dialog, QStringLiteral("名称(&N):"))->buddy(), child<QWidget>(dialog, "printer"));
        QCOMPARE(label(dialog, QStringLiteral("大小(&Z):"))->buddy(), child<QWidget>(dialog, "paperSize"));
        // Five commas join six entries: four named widgets in tab order, then two with empty
        // names.
        QCOMPARE(tabChain(dialog, QStringLiteral("printer")).join(u','),
                 QStringLiteral("printer,paperSize,portrait,landscape,,"));
        QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    }
};

QTEST_MAIN(PrintSetupDialogTest)
#include "PrintSetupDialogTest.moc"
