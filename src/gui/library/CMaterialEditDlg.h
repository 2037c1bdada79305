// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/library/Material.h"
#include "core/library/StoreStatus.h"
#include "gui/library/FieldBoxes.h"

#include <QDialog>

#include <functional>
#include <string_view>

class QLineEdit;

namespace quarrion::gui {

// The form of one material, to add it or change it: its name and the fields of its
// kind, each box named as the field is in files ("density"). OK reads the boxes as a
// person typed them and hands the material to `save`; a refusal is said through
// `message`, the focus goes to the box it names and the dialog stays open. Where the
// library no longer holds the material as it was read (another program changed or
// removed it), the dialog says so and closes, rejected.
class CMaterialEditDlg : public QDialog {
    Q_OBJECT
public:
    using Save = std::function<StoreResult<Material>(const Material&)>;
    using Message = std::function<void(QWidget* parent, const QString& text)>;

    enum class Purpose { Add, Edit, Copy };
    CMaterialEditDlg(const Material& material, Purpose purpose, Save save, Message message,
                     QWidget* parent = nullptr);
    ~CMaterialEditDlg() override;

    // The material as the library stored it, once accepted.
    const Material& saved() const { return m_saved; }
    // The box of a field ("name", "density"…): a line, a list or the notes.
    QWidget* box(std::string_view field) const;

    void accept() override;

private:
    void buildForm();
    void fill(const Material& material);
    // The material the boxes hold; false, after the message, where a box is refused.
    bool read(Material& material);
    void refuse(const StoreStatus& status);

    Material m_material;
    Purpose m_purpose;
    Save m_save;
    Message m_message;
    Material m_saved;
    QLineEdit* m_name = nullptr;
    FieldBoxes m_boxes;
};

} // namespace quarrion::gui
