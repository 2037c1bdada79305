// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/library/CSavedMixDlg.h"

#include "core/library/SavedMixText.h"
#include "core/report/NumberText.h"
#include "gui/binding/DialogUnits.h"
#include "gui/library/FieldBoxes.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarrion::gui {

namespace {

// Builds the form of one saved mix, fills its boxes from the mix and, on OK, turns them back into
// a mix for the callback that stores it. buildRecord(), fill() and read() walk the same list,
// savedMixFields(), so box and field are matched by name. The purpose decides which boxes are
// locked, which buttons appear and how a failed save ends. The form's own copy of the mix stays as
// it was given; accept() works on a second copy, and only what the callback returns as stored
// reaches m_saved.
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString titleOf(CSavedMixDlg::Purpose purpose, const SavedMix& mix) {
    switch (purpose) {
    case CSavedMixDlg::Purpose::Save:
        return QStringLiteral("存入配合比台账");
    case CSavedMixDlg::Purpose::Edit:
        return QStringLiteral("修改配合比“%1”").arg(fromUtf8(mix.number));
    case CSavedMixDlg::Purpose::View:
        break;
    }
    return QStringLiteral("配合比“%1”").arg(fromUtf8(mix.number));
}

// A field's text as the form shows it.
QString fieldText(const SavedMix& m, std::string_view field) {
    if (field == "number")
        return fromUtf8(m.number);
    if (field == "project")
        return fromUtf8(m.project);
    if (field == "part")
        return fromUtf8(m.part);
    // Grade and slump may be unset and then give empty text, which for the grade matches the empty
    // entry recordBox() puts first in its list.
    if (field == "grade")
        return m.grade ? fromUtf8(gradeTitle(*m.grade)) : QString();
    if (field == "slump")
        return m.slump ? fromUtf8(shortestText(*m.slump)) : QString();
    if (field == "method")
        return fromUtf8(m.method);
    if (field == "designer")
        return fromUtf8(m.designer);
    if (field == "date")
        return fromUtf8(m.date);
    if (field == "status")
        return fromUtf8(statusTitle(m.status));
    // Any name not matched above ends here, so a field added to savedMixFields() without a branch
    // of its own would show the notes.
    return fromUtf8(m.notes);
}

QString labelOf(const SavedMixField& field) {
    QString label = fromUtf8(field.label);
    if (field.name == "slump")
        label += QStringLiteral("（mm）");
    return label + QStringLiteral("：");
}

} // namespace

CSavedMixDlg::CSavedMixDlg(const SavedMix& mix, const std::string& materials, Purpose purpose, Save save,
                           Message message, QWidget* parent)
    : QDialog(parent), m_mix(mix), m_purpose(purpose), m_save(std::move(save)),
      m_message(std::move(message)) {
    setObjectName(QStringLiteral("savedMix"));
    // Set before the form is built, because the height of the notes box and the size of the window
    // are both worked out from the font.
    setFont(dialogFont());
    setWindowTitle(titleOf(purpose, mix));
    setSizeGripEnabled(true);
    // The boxes have to exist before fill() looks them up, and the builders already read m_mix and
    // m_purpose.
    buildForm(materials);
    fill();
}

CSavedMixDlg::~CSavedMixDlg() = default;

void CSavedMixDlg::buildForm(const std::string& materials) {
    QFormLayout* record = buildRecord();
    QGroupBox* mixBox = buildFigures(materials);
    QGroupBox* reportBox = buildReportView();
    QDialogButtonBox* buttons = buildButtons();

    auto* left = new QVBoxLayout;
    left->addLayout(record);
    left->addWidget(mixBox);
    auto* body = new QHBoxLayout;
    // The stretch factors share the width 3 to 4 in favour of the report: of 700 pixels about 300
    // and 400, as far as the minimum sizes of the parts allow.
    body->addLayout(left, 3);
    body->addWidget(reportBox, 4);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);

    const DialogUnits units(font());
    resize(units.size(560, 300));
}

QFormLayout* CSavedMixDlg::buildRecord() {
    auto* record = new QFormLayout;
    record->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const SavedMixField& field : savedMixFields()) {
        QWidget* box = recordBox(field.name);
        box->setObjectName(fromUtf8(field.name));
        record->addRow(labelOf(field), box);
        // Later steps reach the box only by this name. A box left out here would be passed over by
        // fill() and read back as empty text by read().
        m_boxes.add(field.name, box);
    }
    return record;
}

// A list for the grade and the status, three lines for the notes, one for the rest.
QWidget* CSavedMixDlg::recordBox(std::string_view field) {
    const bool viewing = m_purpose == Purpose::View;
    if (field == "grade" || field == "status") {
        auto* list = new QComboBox(this);
        if (field == "grade") {
            list->addItem(QString());
            // Grades 10, 15 and so on up to 100 make 19 entries, 20 with the empty one that stands
            // for no grade.
            for (int grade = 10; grade <= 100; grade += 5)
                list->addItem(fromUtf8(gradeTitle(grade)));
        } else {
            for (MixStatus status : kMixStatuses)
                list->addItem(fromUtf8(statusTitle(status)));
        }
        // A combo box has no read-only mode, so it is disabled for viewing; the text boxes below
        // are made read-only instead, which leaves their text selectable.
        list->setEnabled(!viewing);
        return list;
    }
    if (field == "notes") {
        auto* notes = new QPlainTextEdit(this);
        // Tab moves on to the next box instead of typing a tab into the notes.
        notes->setTabChangesFocus(true);
        // Three lines of text and 12 pixels more: a line spacing of 16 gives a height of 60.
        notes->setFixedHeight(fontMetrics().lineSpacing() * 3 + 12);
        notes->setReadOnly(viewing);
        return notes;
    }
    auto* line = new QLineEdit(this);
    if (field == "date")
        line->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    // A saved mix keeps its number: a changed mix is saved under a new one.
    line->setReadOnly(viewing || (field == "number" && m_purpose != Purpose::Save));
    return line;
}

// What the mix is: read from its report, never changed.
QGroupBox* CSavedMixDlg::buildFigures(const std::string& materials) {
    auto* figures = new QFormLayout;
    const auto fixed = [this, figures](const QString& label, const QString& text, const char* name) {
        auto* value = new QLabel(text, this);
        value->setObjectName(QString::fromLatin1(name));
        value->setWordWrap(true);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        figures->addRow(label, value);
    };
    fixed(QStringLiteral("配合比："), fromUtf8(savedMixLine("", m_mix)), "mixLine");
    fixed(QStringLiteral("水胶比："), fromUtf8(formatFigure(m_mix.wb, 2)), "wb");
    fixed(QStringLiteral("砂率（%）："), fromUtf8(formatFigure(m_mix.sandRatio, 1)), "sandRatio");
    fixed(QStringLiteral("原材料："),
          materials.empty() ? QStringLiteral("（未从原材料库选用）") : fromUtf8(materials), "materials");
    auto* mixBox = new QGroupBox(QStringLiteral("配合比（每立方米混凝土材料用量，kg）"), this);
    // Setting the layout also moves the value labels, made as children of the dialog, under the
    // group box.
    mixBox->setLayout(figures);
    return mixBox;
}

QGroupBox* CSavedMixDlg::buildReportView() {
    m_report = new QPlainTextEdit(this);
    m_report->setObjectName(QStringLiteral("report"));
    m_report->setReadOnly(true);
    m_report->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Carriage returns are dropped only from the text shown; m_mix.report keeps them.
    m_report->setPlainText(fromUtf8(m_mix.report).remove(u'\r'));
    auto* reportBox = new QGroupBox(QStringLiteral("来源报告"), this);
    auto* reportLayout = new QVBoxLayout(reportBox);
    reportLayout->addWidget(m_report);
    return reportBox;
}

QDialogButtonBox* CSavedMixDlg::buildButtons() {
    auto* buttons = new QDialogButtonBox(this);
    buttons->setObjectName(QStringLiteral("buttons"));
    if (m_purpose == Purpose::View) {
        // Close has the reject role, so ending a view arrives at reject() through the same
        // connection as Cancel.
        buttons->addButton(QDialogButtonBox::Close)->setText(QStringLiteral("关闭"));
    } else {
        buttons->addButton(QDialogButtonBox::Ok)
            ->setText(m_purpose == Purpose::Save ? QStringLiteral("存入") : QStringLiteral("确定"));
        buttons->addButton(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &CSavedMixDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSavedMixDlg::reject);
    return buttons;
}

void CSavedMixDlg::fill() {
    for (const SavedMixField& field : savedMixFields()) {
        QWidget* box = m_boxes.find(field.name);
        const QString value = fieldText(m_mix, field.name);
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            line->setText(value);
            // Shows the beginning of a text longer than its box, where setText() would leave the
            // cursor at the end.
            line->setCursorPosition(0);
        } else if (auto* list = qobject_cast<QComboBox*>(box)) {
            // A grade off the list (one a report printed) is offered as it stands.
            if (list->findText(value) < 0)
                list->addItem(value);
            // Searched again because the entry may just have been appended: a grade whose title is
            // not among the 20 entries becomes the one at index 20 and is selected.
            list->setCurrentIndex(list->findText(value));
        } else if (auto* notes = qobject_cast<QPlainTextEdit*>(box)) {
            notes->setPlainText(value);
        }
    }
}

QWidget* CSavedMixDlg::box(std::string_view field) const {
    return m_boxes.find(field);
}

// Fields are written into `mix` one after another, stopping at the first refusal. Those before it
// are changed by then, so the caller passes a copy and drops it on false.
bool CSavedMixDlg::read(SavedMix& mix) {
    for (const SavedMixField& field : savedMixFields()) {
        // Outside Save the number box is read-only, and the number already in `mix` stands.
        if (field.name == "number" && m_purpose != Purpose::Save)
            continue;
        const StoreStatus status = setSavedMixField(mix, field, m_boxes.text(field.name).toStdString());
        if (!status.ok()) {
            refuse(status);
            return false;
        }
    }
    return true;
}

// The message comes before the focus, so that a box the callback shows and closes does not disturb
// where the focus ends up. A duplicate is sent to the number box, as the number is the key passed
// on.
void CSavedMixDlg::refuse(const StoreStatus& status) {
    m_message(this, fromUtf8(status.message));
    m_boxes.focusRefused(status, "number");
}

void CSavedMixDlg::accept() {
    // Nothing is read or stored when viewing, and m_saved keeps its default value.
    if (m_purpose == Purpose::View) {
        QDialog::accept();
        return;
    }
    // A refusal leaves m_mix untouched, so the next OK starts again from the mix as given plus
    // whatever the boxes hold then.
    SavedMix mix = m_mix;
    if (!read(mix))
        return;
    const StoreResult<SavedMix> stored = m_save(mix);
    switch (stored.status.kind) {
    case StoreStatus::Kind::Ok:
        // Kept before the dialog is accepted, so that saved() is already right when the caller
        // learns of the acceptance.
        m_saved = stored.value;
        QDialog::accept();
        return;
    case StoreStatus::Kind::Conflict:
        // What the form was read from is gone: the window shows the register afresh.
        m_message(this, fromUtf8(stored.status.message));
        reject();
        return;
    // When editing, this closes the form as a conflict does. When saving a new mix it falls
    // through to refuse(), like the remaining kinds, and the form stays open for another try.
    case StoreStatus::Kind::NotFound:
        if (m_purpose == Purpose::Edit) {
            m_message(this, fromUtf8(stored.status.message));
            reject();
            return;
        }
        [[fallthrough]];
    default:
        refuse(stored.status);
        return;
    }
}

} // namespace quarrion::gui
