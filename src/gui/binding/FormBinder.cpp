// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/binding/FormBinder.h"

#include "core/form/Form.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>

#include <variant>

namespace quarrion::gui {

QString widgetName(std::string_view boxName) {
    QString name = QString::fromUtf8(boxName.data(), static_cast<qsizetype>(boxName.size()));
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    return name;
}

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The focus leaves a box when the user moves it elsewhere in the dialog, not when
// another window or a popup menu takes it for a while.
bool leavesTheBox(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// A box that shows a value cut short (a result's fifteen digits in a box made for
// four) has the whole value as its tooltip; one whose text fits has none.
void tipTheWholeTextIfCut(QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth =
        edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    constexpr int kLineEditSideMargin = 2; // QLineEdit's own space at each end of its text
    const int room = contents.width() - margins.left() - margins.right() - 2 * kLineEditSideMargin;
    const bool fits = edit.fontMetrics().horizontalAdvance(edit.text()) <= room;
    edit.setToolTip(fits ? QString() : edit.text());
}

} // namespace

FormBinder::FormBinder(Form& form, QWidget& root) : form_(form), root_(root) {
    bindBoxes();
    bindLists();
    bindRadios();
    bindButtons();
    bindRows();
    refresh();
}

void FormBinder::bindBoxes() {
    const auto& boxes = form_.boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        auto* edit = root_.findChild<QLineEdit*>(widgetName(b.name));
        if (!edit && b.holdsText() && b.role == BoxRole::Input) {
            if (auto* area = root_.findChild<QPlainTextEdit*>(widgetName(b.name))) {
                area->setReadOnly(false);
                areas_.push_back({i, area});
                continue;
            }
        }
        if (!edit && b.role == BoxRole::Result) {
            if (auto* label = root_.findChild<QLabel*>(widgetName(b.name))) {
                labels_.push_back({i, label});
                continue;
            }
        }
        if (!edit) {
            unbound_ << qs(b.name);
            continue;
        }
        edit->setAlignment(Qt::AlignCenter);
        if (b.role == BoxRole::Input) {
            edit->setReadOnly(false);
        } else {
            edit->setReadOnly(true);
            edit->setFocusPolicy(Qt::NoFocus);
            // A box the user cannot type into looks it, as on the dialog's face.
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::Window));
            edit->setPalette(palette);
            // Its width is the layout's; what does not fit is in the tooltip.
            edit->installEventFilter(this);
            tipped_.insert(edit);
        }
        if (b.hasLeaveEvent && b.role == BoxRole::Input) {
            edit->installEventFilter(this);
            watched_[edit] = i;
        }
        boxes_.push_back({i, edit});
    }
}

void FormBinder::bindLists() {
    const auto& lists = form_.lists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const ListControl& l = lists[i];
        auto* combo = root_.findChild<QComboBox*>(widgetName(l.name));
        if (!combo) {
            unbound_ << qs(l.name);
            continue;
        }
        combo->clear();
        for (const auto& item : l.items)
            combo->addItem(qs(item));
        connect(combo, &QComboBox::activated, this, [this, i](int index) {
            if (index < 0)
                return;
            run([this, i, index] { form_.chooseItem(form_.lists()[i].name, index); });
        });
        lists_.push_back({i, combo});
    }
}

void FormBinder::bindRadios() {
    const auto& radios = form_.radios();
    const auto buttons = root_.findChildren<QRadioButton*>();
    for (std::size_t i = 0; i < radios.size(); ++i) {
        const QString name = widgetName(radios[i].name);
        QRadioButton* first = nullptr;
        QRadioButton* second = nullptr;
        for (auto* button : buttons) {
            if (button->objectName() == name)
                first = button;
            else if (button->property("secondOf").toString() == name)
                second = button;
        }
        if (!first || !second) {
            unbound_ << name;
            continue;
        }
        connect(first, &QRadioButton::clicked, this,
                [this, i] { run([this, i] { form_.clickRadio(form_.radios()[i].name, true); }); });
        connect(second, &QRadioButton::clicked, this,
                [this, i] { run([this, i] { form_.clickRadio(form_.radios()[i].name, false); }); });
        radios_.push_back({i, first, second});
    }
}

void FormBinder::bindButtons() {
    if (auto* calculate = root_.findChild<QPushButton*>(QStringLiteral("calculateButton"))) {
        connect(calculate, &QPushButton::clicked, this, [this] {
            bool produced = false;
            run([this, &produced] { produced = form_.calculate(); });
            emit calculated(produced);
        });
    } else {
        unbound_ << QStringLiteral("calculateButton");
    }
}

void FormBinder::bindButton(const QString& buttonName, std::function<void()> press,
                            std::function<void()> then) {
    auto* button = root_.findChild<QPushButton*>(buttonName);
    if (!button) {
        unbound_ << buttonName;
        return;
    }
    connect(button, &QPushButton::clicked, this, [this, press = std::move(press), then = std::move(then)] {
        if (run(press) && then)
            then();
    });
}

void FormBinder::bindRows() {
    for (const auto& extra : form_.extraResults()) {
        if (!std::holds_alternative<std::vector<std::string>>(extra.value) || !extra.tableRows)
            continue;
        auto* table = root_.findChild<QTableWidget*>(widgetName(extra.name));
        if (!table) {
            unbound_ << qs(extra.name);
            continue;
        }
        rows_.push_back({extra.name, table, {}});
    }
}

void FormBinder::keepRows(const QString& tableName, std::function<void()> refresh) {
    for (auto& bound : rows_) {
        if (bound.table->objectName() == tableName) {
            bound.keptByTheDialog = std::move(refresh);
            bound.keptByTheDialog();
            return;
        }
    }
    unbound_ << tableName;
}

bool FormBinder::run(const std::function<void()>& event) {
    if (running_)
        return false;
    runPendingLeave();
    running_ = true;
    takeTexts();
    event();
    refresh();
    running_ = false;
    return true;
}

void FormBinder::takeTexts() {
    for (const auto& [index, edit] : boxes_) {
        const Box& b = form_.boxes()[index];
        if (b.role != BoxRole::Input)
            continue;
        const std::string text = edit->text().toStdString();
        if (text != b.text)
            form_.setText(b.name, text);
    }
    for (const auto& [index, area] : areas_) {
        const Box& b = form_.boxes()[index];
        const std::string text = area->toPlainText().toStdString();
        if (text != b.text)
            form_.setText(b.name, text);
    }
}

void FormBinder::refresh() {
    for (const auto& [index, edit] : boxes_) {
        const Box& b = form_.boxes()[index];
        const QString text = qs(b.text);
        if (edit->text() != text) {
            // A box selected to be typed over (as a message leaves it) stays so.
            const bool wholeTextSelected = edit->hasSelectedText() && edit->selectedText() == edit->text();
            edit->setText(text);
            if (wholeTextSelected)
                edit->selectAll();
            else if (edit->isReadOnly())
                edit->setCursorPosition(0); // a long result shows its first digits
            if (tipped_.contains(edit))
                tipTheWholeTextIfCut(*edit);
        }
        edit->setEnabled(b.enabled);
    }
    for (const auto& [index, area] : areas_) {
        const Box& b = form_.boxes()[index];
        const QString text = qs(b.text);
        if (area->toPlainText() != text)
            area->setPlainText(text);
        area->setEnabled(b.enabled);
    }
    for (const auto& [index, label] : labels_)
        label->setText(qs(form_.boxes()[index].text));
    for (const auto& [index, combo] : lists_) {
        const ListControl& l = form_.lists()[index];
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(l.index);
        combo->setEnabled(l.enabled);
    }
    for (const auto& [index, first, second] : radios_) {
        const RadioPair& r = form_.radios()[index];
        (r.first ? first : second)->setChecked(true);
        first->setEnabled(r.enabled);
        second->setEnabled(r.enabled);
    }
    refreshRows();
}

void FormBinder::refreshRows() {
    bool copied = false;
    for (const auto& bound : rows_) {
        if (bound.keptByTheDialog)
            bound.keptByTheDialog();
        else
            copied = true;
    }
    if (!copied)
        return; // no need of the rows' texts, which a long list would copy at every event
    const auto extras = form_.extraResults();
    for (const auto& [name, table, keptByTheDialog] : rows_) {
        if (keptByTheDialog)
            continue;
        for (const auto& extra : extras) {
            const auto* rows = std::get_if<std::vector<std::string>>(&extra.value);
            if (extra.name != name || !rows)
                continue;
            bool same = table->rowCount() == static_cast<int>(rows->size());
            for (int r = 0; same && r < table->rowCount(); ++r)
                same = table->item(r, 0) &&
                       table->item(r, 0)->text() == qs((*rows)[static_cast<std::size_t>(r)]);
            if (same)
                continue;
            // The selection is the dialog's to put right: the rows may have moved under it.
            table->setRowCount(static_cast<int>(rows->size()));
            for (int r = 0; r < table->rowCount(); ++r)
                table->setItem(r, 0, new QTableWidgetItem(qs((*rows)[static_cast<std::size_t>(r)])));
        }
    }
}

// A read-only box's tooltip follows its width. The leave event runs once the focus has
// settled in its new widget (and the box has done its own leaving), so that a message
// box and its focus move are not nested in the focus change. Whatever the user does
// next runs it first, if it has not run yet.
bool FormBinder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && tipped_.contains(edit))
            tipTheWholeTextIfCut(*edit);
    }
    if (event->type() == QEvent::FocusOut && !running_) {
        const auto it = watched_.find(watched);
        if (it != watched_.end() && leavesTheBox(static_cast<QFocusEvent*>(event)->reason())) {
            pendingLeave_ = it->second;
            QMetaObject::invokeMethod(this, &FormBinder::runPendingLeave, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void FormBinder::runPendingLeave() {
    if (!pendingLeave_ || running_)
        return;
    const std::size_t index = *pendingLeave_;
    pendingLeave_.reset();
    if (!root_.isVisible()) // closing the dialog is not leaving a box
        return;
    run([this, index] { form_.leaveBox(form_.boxes()[index].name); });
}

} // namespace quarrion::gui
