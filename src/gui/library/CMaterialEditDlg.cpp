// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/library/CMaterialEditDlg.h"

#include "core/library/MaterialCheck.h"
#include "gui/binding/DialogUnits.h"
#include "gui/library/FieldBoxes.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarrion::gui {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Edit leaves the switch for the return below it, so a value is returned on every path.
QString titleOf(MaterialKind kind, CMaterialEditDlg::Purpose purpose) {
    const QString kind_ = fromUtf8(kindTitle(kind));
    switch (purpose) {
    case CMaterialEditDlg::Purpose::Add:
        return QStringLiteral("添加") + kind_;
    case CMaterialEditDlg::Purpose::Copy:
        return QStringLiteral("复制") + kind_;
    case CMaterialEditDlg::Purpose::Edit:
        break;
    }
    return QStringLiteral("修改") + kind_;
}

} // namespace

// The form knows no store: it hands the finished material to save and its messages to message.
// buildForm reads the kind from m_material and has to come before fill, which looks up the boxes
// it made.
CMaterialEditDlg::CMaterialEditDlg(const Material& material, Purpose purpose, Save save, Message message,
                                   QWidget* parent)
    : QDialog(parent), m_material(material), m_purpose(purpose), m_save(std::move(save)),
      m_message(std::move(message)) {
    setObjectName(QStringLiteral("materialEdit"));
    setFont(dialogFont());
    setWindowTitle(titleOf(material.kind, purpose));
    buildForm();
    fill(material);
}

CMaterialEditDlg::~CMaterialEditDlg() = default;

void CMaterialEditDlg::buildForm() {
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name"));
    // Room for twenty Chinese characters in the dialog's font, which is why the constructor sets
    // the font first.
    m_name->setMinimumWidth(fontMetrics().horizontalAdvance(u'中') * 20);
    form->addRow(QStringLiteral("名称(&N)："), m_name);
    // The boxes are registered under the field names by which fill, read and refuse find them
    // again.
    m_boxes.add("name", m_name);
    for (const MaterialField* field : fieldsOf(m_material.kind)) {
        QWidget* box = nullptr;
        const auto& choices = choicesOf(m_material.kind, *field);
        if (!choices.empty()) {
            auto* list = new QComboBox(this);
            // The empty first item stands for no value, so a choice can be left open or cleared.
            list->addItem(QString());
            for (const std::string& choice : choices)
                list->addItem(fromUtf8(choice));
            box = list;
        } else if (field->name == "notes") {
            auto* notes = new QPlainTextEdit(this);
            // Tab goes on to the next box instead of putting a tab character into the notes.
            notes->setTabChangesFocus(true);
            // Four lines of text and 12 pixels more: with a line spacing of 16 pixels, 16 * 4 + 12
            // = 76.
            notes->setFixedHeight(fontMetrics().lineSpacing() * 4 + 12);
            box = notes;
        } else {
            auto* line = new QLineEdit(this);
            if (field->name == "date")
                line->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
            box = line;
        }
        box->setObjectName(fromUtf8(field->name));
        QString label = fromUtf8(fieldLabel(m_material.kind, *field));
        if (!field->unit.empty())
            label += QStringLiteral("（") + fromUtf8(field->unit) + QStringLiteral("）");
        form->addRow(label + QStringLiteral("："), box);
        m_boxes.add(field->name, box);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    // Goes to this class's accept, so OK closes the form only after the material has been stored.
    connect(buttons, &QDialogButtonBox::accepted, this, &CMaterialEditDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CMaterialEditDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void CMaterialEditDlg::fill(const Material& material) {
    m_name->setText(fromUtf8(material.name));
    for (const MaterialField* field : fieldsOf(material.kind)) {
        QWidget* box = m_boxes.find(field->name);
        const QString value = fromUtf8(valueText(material, *field));
        // The casts tell apart the three sorts of box buildForm makes. findText gives -1 for a
        // value not among the choices, and max turns that into 0, the empty item.
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->setText(value);
        else if (auto* list = qobject_cast<QComboBox*>(box))
            list->setCurrentIndex(std::max(0, list->findText(value)));
        else if (auto* notes = qobject_cast<QPlainTextEdit*>(box))
            notes->setPlainText(value);
    }
}

QWidget* CMaterialEditDlg::box(std::string_view field) const {
    return m_boxes.find(field);
}

// Stops at the first field refused, leaving the material partly filled, so the caller passes one
// it can throw away. setNameText gives no status to test here, so an objection to the name can
// only come from m_save.
bool CMaterialEditDlg::read(Material& material) {
    setNameText(material, m_name->text().toStdString());
    for (const MaterialField* field : fieldsOf(material.kind)) {
        const StoreStatus status = setFieldText(material, *field, m_boxes.text(field->name).toStdString());
        if (!status.ok()) {
            refuse(status);
            return false;
        }
    }
    return true;
}

void CMaterialEditDlg::refuse(const StoreStatus& status) {
    // The message comes before the focus is set, because a message box takes the focus while it is
    // open.
    m_message(this, fromUtf8(status.message));
    m_boxes.focusRefused(status, "name");
}

void CMaterialEditDlg::accept() {
    // A copy, so that a refused attempt leaves m_material as it was and the next OK starts from it
    // again. What has no box in the form, the id for one, is carried over from it.
    Material material = m_material;
    if (!read(material))
        return;
    const StoreResult<Material> stored = m_save(material);
    switch (stored.status.kind) {
    case StoreStatus::Kind::Ok:
        // Set before the dialog closes, since runForm reads saved() as soon as exec returns. The
        // base class is named because a plain accept() would call this method again.
        m_saved = stored.value;
        QDialog::accept();
        return;
    case StoreStatus::Kind::Conflict:
    case StoreStatus::Kind::NotFound:
        // What the form was read from is gone: the window shows the library afresh.
        m_message(this, fromUtf8(stored.status.message));
        // Closing as rejected makes runForm read the library again without selecting anything or
        // reporting a change.
        reject();
        return;
    default:
        // Any other refusal leaves the form open with what was typed, so that it can be corrected
        // and saved again.
        refuse(stored.status);
        return;
    }
}

} // namespace quarrion::gui
