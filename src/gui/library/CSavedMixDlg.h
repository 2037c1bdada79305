// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/library/SavedMix.h"
#include "core/library/StoreStatus.h"
#include "gui/library/FieldBoxes.h"

#include <QDialog>

#include <functional>
#include <string>
#include <string_view>

class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

namespace quarrion::gui {

// The form of one saved mix: its record (number, project, part, grade, slump, method,
// designer, date, status, notes; each box named as the field is on the command line),
// and, never to be changed, its mix line, W/B and sand ratio, the materials it used and
// the report it came from. To save a new mix all of the record is typed; to change one
// all but its number; to look at one nothing. OK reads the boxes as a person typed them
// and hands the mix to `save`; a refusal is said through `message`, the focus goes to
// the box it names and the form stays open with what was typed. Where the register no
// longer holds the mix as it was read (another program changed it), the form says so
// and closes, rejected.
class CSavedMixDlg : public QDialog {
    Q_OBJECT
public:
    using Save = std::function<StoreResult<SavedMix>(const SavedMix&)>;
    using Message = std::function<void(QWidget* parent, const QString& text)>;

    enum class Purpose { Save, Edit, View };
    // `materials`: the materials in words (savedMixMaterials), empty for none.
    CSavedMixDlg(const SavedMix& mix, const std::string& materials, Purpose purpose, Save save,
                 Message message, QWidget* parent = nullptr);
    ~CSavedMixDlg() override;

    // The mix as the register stored it, once accepted.
    const SavedMix& saved() const { return m_saved; }
    // The box of a field ("number", "grade", "notes"…).
    QWidget* box(std::string_view field) const;
    QPlainTextEdit* reportView() const { return m_report; }

    void accept() override;

private:
    // The form's parts, made in the order of their tabbing.
    void buildForm(const std::string& materials);
    QFormLayout* buildRecord();
    QWidget* recordBox(std::string_view field);
    QGroupBox* buildFigures(const std::string& materials);
    QGroupBox* buildReportView();
    QDialogButtonBox* buildButtons();
    void fill();
    // The mix the boxes hold; false, after the message, where a box is refused.
    bool read(SavedMix& mix);
    void refuse(const StoreStatus& status);

    SavedMix m_mix;
    Purpose m_purpose;
    Save m_save;
    Message m_message;
    SavedMix m_saved;
    QPlainTextEdit* m_report = nullptr;
    FieldBoxes m_boxes;
};

} // namespace quarrion::gui
