// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/design/DesignSettingsForm.h"

#include "core/library/MaterialPrices.h"
#include "core/rules/DesignRules.h"

#include <algorithm>

namespace quarrion {

// Keeps a subset of the design dialog's controls in step with a private design form, and runs
// separate mass-method designs from them. An event here sends the box texts to the private form,
// raises the same event there, and copies back the resulting texts, values and enabled states. A
// design instead replays the settings on a new form, then the caller's choices, then the grade,
// and calculates. Messages from the private form reach the user through the prompter below, which
// drops the water–binder range warning; those of a design run are collected as its notes.
void DesignSettingsForm::SettingsPrompter::show(const Message& message) {
    if (message.text != kWaterBinderRangeMessage)
        target_.show(message);
}

// The private form is built from the prompter and document members, so both must stay declared
// before it in the class: members are constructed in declaration order, not in the order written
// here.
DesignSettingsForm::DesignSettingsForm(Prompter& prompter, ReportDocument& document)
    : ReportCalculator(prompter, document), settingsPrompter_(prompter),
      settingsForm_(settingsPrompter_, settingsDocument_) {}

void DesignSettingsForm::addDesignSettings(const std::function<bool(std::string_view)>& takes,
                                           const std::function<void()>& atGrade) {
    const Form& design = settingsForm_;
    for (const auto& ref : design.controlOrder()) {
        switch (ref.kind) {
        case ControlKind::Box: {
            const Box& b = design.boxes()[ref.index];
            if (b.role == BoxRole::Result || !takes(b.name))
                break;
            // The box is bound to this stored number, so its address must not move as more are
            // added. A deque keeps existing elements in place on push_back; a vector could
            // reallocate them.
            values_.push_back(*b.field);
            Box& mine = addBox(b.name, values_.back(), b.role, b.label);
            mine.text = b.text;
            mine.enabled = b.enabled;
            mine.hasLeaveEvent = b.hasLeaveEvent;
            mine.significantDigits = b.significantDigits;
            break;
        }
        case ControlKind::List: {
            const ListControl& l = design.lists()[ref.index];
            // Without `atGrade` the grade list is treated like the others and is added only if
            // `takes` accepts its name.
            if (l.name == "gradeIndex" && atGrade)
                atGrade();
            else if (takes(l.name))
                addList(l.name, l.items, l.index, l.label).enabled = l.enabled;
            break;
        }
        case ControlKind::Radio: {
            const RadioPair& r = design.radios()[ref.index];
            if (takes(r.name))
                addRadio(r.name, r.firstLabel, r.secondLabel, r.first).enabled = r.enabled;
            break;
        }
        }
    }
}

// ---- the form's events: the design form's own, so that the same controls are enabled.
// A control of this form's own (not the design form's) has none.

void DesignSettingsForm::onLeave(std::string_view name) {
    if (!settingsForm_.findBox(name))
        return;
    passTexts();
    settingsForm_.leaveBox(name);
    followSettingsForm();
}

void DesignSettingsForm::onItemChosen(std::string_view name, int index) {
    if (!settingsForm_.findList(name))
        return;
    passTexts();
    settingsForm_.chooseItem(name, index);
    followSettingsForm();
}

void DesignSettingsForm::onRadioClicked(std::string_view name, bool first) {
    if (!settingsForm_.findRadio(name))
        return;
    passTexts();
    settingsForm_.clickRadio(name, first);
    followSettingsForm();
}

// The design dialog's event reads every box as it then shows: the texts typed here.
void DesignSettingsForm::passTexts() {
    // Texts are set without a leave event, so the one event that follows is the user's own. Boxes
    // known only to the derived form, such as prices, are passed over.
    for (const auto& b : boxes())
        if (b.role == BoxRole::Input && settingsForm_.findBox(b.name))
            settingsForm_.setText(b.name, b.text);
}

// The boxes show what the design form's show after the same change, the values its
// rules put into σ, fb, fce and γc among them: they go into each design's form as typed.
void DesignSettingsForm::followSettingsForm() {
    const Form& design = settingsForm_;
    for (const auto& b : design.boxes()) {
        if (!findBox(b.name))
            continue;
        // Text and number are copied together, so the bound value matches what the box shows
        // without parsing it again.
        Box& mine = box(b.name);
        mine.text = b.text;
        *mine.field = *b.field;
        mine.enabled = b.enabled;
    }
    // For lists and radios only the enabled state comes back; the choice stays the one made on
    // this form.
    for (const auto& l : design.lists())
        if (findList(l.name))
            list(l.name).enabled = l.enabled;
    for (const auto& r : design.radios())
        if (findRadio(r.name))
            radio(r.name).enabled = r.enabled;
}

void DesignSettingsForm::applySettings(Form& design) const {
    // Enabled states are read from the target form as each control is reached, so an earlier
    // choice that enables or disables a later control decides whether that one is filled in.
    for (const auto& ref : design.controlOrder()) {
        switch (ref.kind) {
        case ControlKind::Box: {
            const Box& b = design.boxes()[ref.index];
            const Box* mine = findBox(b.name);
            if (mine && b.enabled && b.role == BoxRole::Input) {
                design.setText(b.name, mine->text);
                // Leaving the box makes the form's rules act on the new text before the next
                // control is visited.
                design.leaveBox(b.name);
            }
            break;
        }
        case ControlKind::List: {
            const ListControl& l = design.lists()[ref.index];
            // The grade is chosen last, by design().
            if (l.name == "gradeIndex")
                break;
            if (const ListControl* mine = findList(l.name); mine && l.enabled)
                design.chooseItem(l.name, mine->index);
            break;
        }
        case ControlKind::Radio: {
            const RadioPair& r = design.radios()[ref.index];
            if (const RadioPair* mine = findRadio(r.name); mine && r.enabled)
                design.clickRadio(r.name, mine->first);
            break;
        }
        }
    }
}

int DesignSettingsForm::designItemCount(std::string_view list) const {
    // The name must belong to a list of the design form, since the lookup result is dereferenced
    // directly.
    return static_cast<int>(settingsForm_.findList(list)->items.size());
}

DesignedMix DesignSettingsForm::design(const std::vector<std::pair<std::string_view, int>>& choices,
                                       int gradeIndex, bool priced) const {
    RecordingPrompter shown;
    FiguresOnlyDocument scratch;
    MassMethodCalculator form(shown, scratch);
    applySettings(form);
    for (const auto& [name, index] : choices)
        form.chooseItem(name, index);
    // Until the grade is chosen the form's ratio is that of its initial grade: a range
    // warning then is about no design of these settings.
    std::erase_if(shown.messages, [](const Message& m) { return m.text == kWaterBinderRangeMessage; });
    // Chosen after the clearing above, so a range warning raised by this grade stays among the
    // notes.
    form.chooseItem("gradeIndex", gradeIndex);

    DesignedMix designed;
    designed.refused = !form.calculate();
    designed.params = form.params();
    // Repeats are dropped and first appearances keep their order: messages A, B, A give notes A,
    // B.
    for (auto& text : shown.texts())
        if (std::find(designed.notes.begin(), designed.notes.end(), text) == designed.notes.end())
            designed.notes.push_back(std::move(text));
    if (designed.refused)
        return designed;
    designed.binder = form.binder();
    designed.mix = form.mix();
    // An unpriced design leaves the cost empty; the least-cost search relies on this and works out
    // costs from its own price boxes.
    if (priced)
        designed.cost = mixCost(printedMasses(designed.mix, Admixture::Without), Admixture::Without,
                                pricesOf(chosenMaterials()));
    return designed;
}

} // namespace quarrion
