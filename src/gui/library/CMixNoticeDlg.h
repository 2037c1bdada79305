// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/library/MixNotice.h"

#include <QDialog>

#include <array>
#include <functional>

class QLineEdit;

namespace quarrion::gui {

// What the mix notice (配合比通知单) asks beside the saved mix: the lab's name (kept in the
// settings for the next notice), the impermeability and frost grades, up to three moisture
// tests of the sand and stone, and the mixer's volume; every box may stay empty. OK reads
// them as the command line's notice steps read them; a refusal is said through `message`,
// the focus goes to its box and the dialog stays open.
class CMixNoticeDlg : public QDialog {
    Q_OBJECT
public:
    using Message = std::function<void(QWidget* parent, const QString& text)>;

    CMixNoticeDlg(const QString& number, Message message, QWidget* parent = nullptr);
    ~CMixNoticeDlg() override;

    // The inputs as read, once accepted.
    const MixNoticeInputs& inputs() const { return m_inputs; }
    // The box of an input ("lab", "impermeability", "frost", "volume", and "sand1",
    // "stone1" … "stone3" for the moisture tests).
    QLineEdit* box(const QString& name) const;

    void accept() override;

private:
    // Puts the box's text into the input `name`; false, after the message, where refused.
    bool take(MixNoticeInputs& inputs, const char* name, const QString& text, QLineEdit* box);

    Message m_message;
    MixNoticeInputs m_inputs;
    QLineEdit* m_lab = nullptr;
    QLineEdit* m_impermeability = nullptr;
    QLineEdit* m_frost = nullptr;
    std::array<QLineEdit*, kMostMoisturePairs> m_sand{};
    std::array<QLineEdit*, kMostMoisturePairs> m_stone{};
    QLineEdit* m_volume = nullptr;
};

} // namespace quarrion::gui
