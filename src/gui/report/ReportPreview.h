// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

namespace quarrion::gui {

// The print preview window: the pages as the printer will print them, under a bar of
// text buttons "打印(&P)...", "下一页(&N)", "前一页(&V)", "两页(&T)"/"一页(&O)",
// "放大(&I)", "缩小(&O)" and "关闭(&C)" and the page shown, "第 N 页 / 共 M 页". Page Down
// and Page Up turn the pages; Escape closes the window. Set in the calculator dialogs' face.
class ReportPreview : public QDialog {
    Q_OBJECT

public:
    ReportPreview(QPrinter* printer, QWidget* parent = nullptr);

    QPrintPreviewWidget* pages() const { return m_pages; }
    // Whether two pages show side by side.
    bool showsTwoPages() const;
    void setShowsTwoPages(bool two);

signals:
    // The preview's pages are drawn into `printer` (the preview's own printer).
    void paintRequested(QPrinter* printer);
    // "打印(&P)..." was pressed: the print dialog, and the job, are the caller's.
    void printRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void turn(int direction);
    void updateButtons();

    QPrintPreviewWidget* m_pages = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_twoPages = nullptr;
    QLabel* m_page = nullptr;
};

} // namespace quarrion::gui
