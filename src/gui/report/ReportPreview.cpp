// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/report/ReportPreview.h"

#include "gui/binding/DialogUnits.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarrion::gui {

namespace {

// Each label names what a press will do, not the present state: updateButtons() shows kOnePage
// while two pages are in view.
const char* const kTwoPages = "两页(&T)";
const char* const kOnePage = "一页(&O)";

// A button of the bar: it takes no focus, so that the keys go to the pages and Enter
// presses nothing by surprise.
QPushButton* barButton(const char* text, QWidget* parent, QLayout* bar) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would press one.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(button);
    return button;
}

} // namespace

// The dialog draws no page itself: the preview widget's request to paint is passed on as
// paintRequested, and the print button only emits printRequested. The printer is used by the
// preview widget for as long as the dialog lives, so it has to outlive it.
ReportPreview::ReportPreview(QPrinter* printer, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("打印预览"));
    setFont(dialogFont());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);

    QPushButton* print = barButton("打印(&P)...", this, bar);
    m_next = barButton("下一页(&N)", this, bar);
    m_previous = barButton("前一页(&V)", this, bar);
    m_twoPages = barButton(kTwoPages, this, bar);
    QPushButton* zoomIn = barButton("放大(&I)", this, bar);
    QPushButton* zoomOut = barButton("缩小(&O)", this, bar);
    QPushButton* close = barButton("关闭(&C)", this, bar);
    m_page = new QLabel(this);
    m_page->setObjectName(QStringLiteral("pageLabel"));
    // Measured from the dialog's font, so setFont() has to come first.
    bar->addSpacing(DialogUnits(font()).x(8));
    bar->addWidget(m_page);
    bar->addStretch();

    m_pages = new QPrintPreviewWidget(printer, this);
    m_pages->fitInView();
    layout->addWidget(m_pages, 1);
    m_pages->setFocus();

    connect(m_pages, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paintRequested);
    connect(m_pages, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::updateButtons);
    connect(print, &QPushButton::clicked, this, &ReportPreview::printRequested);
    connect(m_next, &QPushButton::clicked, this, [this] { turn(1); });
    connect(m_previous, &QPushButton::clicked, this, [this] { turn(-1); });
    connect(m_twoPages, &QPushButton::clicked, this, [this] { setShowsTwoPages(!showsTwoPages()); });
    connect(zoomIn, &QPushButton::clicked, m_pages, [this] { m_pages->zoomIn(); });
    connect(zoomOut, &QPushButton::clicked, m_pages, [this] { m_pages->zoomOut(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Escape closes the dialog by itself. The page keys turn the pages wherever they
    // land in them: the pages' view would only scroll.
    m_pages->installEventFilter(this);
    // A filter sees only the events of the objects it is installed on, and the key events go to
    // whichever inner widget has the focus. Only children that exist at this point are covered.
    for (QWidget* inside : m_pages->findChildren<QWidget*>())
        inside->installEventFilter(this);
    updateButtons();
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Page keys with a modifier go on to the view as usual. Returning true keeps the plain
        // ones from scrolling it as well.
        if (key->modifiers() == Qt::NoModifier &&
            (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp)) {
            turn(key->key() == Qt::Key_PageDown ? 1 : -1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool ReportPreview::showsTwoPages() const {
    return m_pages->viewMode() == QPrintPreviewWidget::FacingPagesView;
}

void ReportPreview::setShowsTwoPages(bool two) {
    m_pages->setViewMode(two ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView);
    // The scale that fitted one page does not fit two, so it is worked out again after the mode
    // changes.
    m_pages->fitInView();
    updateButtons();
}

// Two pages at a time turn two by two.
void ReportPreview::turn(int direction) {
    // The page keys come here even when the buttons are disabled, so the range is enforced here:
    // with two pages shown, page 4 of 5 goes on to 5, not 6, and page 2 goes back to 1, not 0. The
    // inner max() keeps the upper bound at 1 or more while there are no pages, as std::clamp needs
    // bounds in order.
    const int step = showsTwoPages() ? 2 : 1;
    const int page =
        std::clamp(m_pages->currentPage() + direction * step, 1, std::max(1, m_pages->pageCount()));
    m_pages->setCurrentPage(page);
    updateButtons();
}

void ReportPreview::updateButtons() {
    const int page = m_pages->currentPage();
    const int last = m_pages->pageCount();
    const int shown = showsTwoPages() ? 2 : 1;
    // There is a next step only if the page it leads to exists. Of 5 pages shown in twos, page 3
    // can go on (3 + 2 = 5) but page 4 cannot; shown singly, page 4 still can.
    m_next->setEnabled(page + shown <= last);
    m_previous->setEnabled(page > 1);
    m_twoPages->setText(QString::fromUtf8(showsTwoPages() ? kOnePage : kTwoPages));
    m_page->setText(QStringLiteral("第 %1 页 / 共 %2 页").arg(page).arg(last));
}

} // namespace quarrion::gui
