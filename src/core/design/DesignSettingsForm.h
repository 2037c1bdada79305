// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/design/MassMethodCalculator.h"
#include "core/form/Document.h"
#include "core/mix/MixCost.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarrion {

// What one mass-method design on a fresh form used and gave. A refused design has its
// parameters as the form held them and its notes (the refusal among them), no mix.
struct DesignedMix {
    bool refused = false;
    // The messages the design form showed, each text once, in order.
    std::vector<std::string> notes;
    DesignParams params;
    double binder = 0;
    MixProportion mix;
    // The cost of the mix at the prices of the settings' materials, for a priced design.
    std::optional<MixCost> cost;
};

// A form of mass-method design settings that runs designs of its own: the calculators
// that design many mixes from the same materials and choices (a series of grades, a grid
// of mineral admixture dosages). It holds a subset of the design form's controls; every
// change of them goes through a design form of its own, so that the same controls are
// enabled and the same values shown as in the design dialog. Each design is run on a
// fresh design form, the settings put in as a person would in the design dialog.
class DesignSettingsForm : public ReportCalculator {
public:
    DesignSettingsForm(Prompter& prompter, ReportDocument& document);

protected:
    // Adds the design form's input controls (no result box) whose names `takes` keeps, in
    // the design form's tab order, with their texts, items and enabled states. Where
    // `atGrade` is given it stands in for the strength grade list (which `takes` then
    // need not name) and adds its own controls there.
    void addDesignSettings(const std::function<bool(std::string_view)>& takes,
                           const std::function<void()>& atGrade = {});

    void onLeave(std::string_view box) override;
    void onItemChosen(std::string_view list, int index) override;
    void onRadioClicked(std::string_view radio, bool first) override;

    // The settings put into a design form in its tab order: each enabled list chosen,
    // each enabled box typed and left, the radio clicked.
    void applySettings(Form& design) const;
    // How many items a list of the design form has ("flyAshDosageIndex": 9).
    int designItemCount(std::string_view list) const;
    // A design on a fresh form: the settings, then the lists `choices` names (list,
    // item), then the grade, chosen last; then the calculation. A `priced` design is costed
    // at the prices of the settings' chosen materials, over its masses as printed.
    DesignedMix design(const std::vector<std::pair<std::string_view, int>>& choices, int gradeIndex,
                       bool priced = false) const;

private:
    // Shows the design form's messages through the settings form's prompter, except the
    // water–binder range warning: here it would be about no design of its own.
    class SettingsPrompter : public Prompter {
    public:
        explicit SettingsPrompter(Prompter& target) : target_(target) {}
        void show(const Message& message) override;

    private:
        Prompter& target_;
    };

    // The settings' box texts into the design form, as its dialog takes them before an event.
    void passTexts();
    // The texts, values and enabled states of the design form the settings have been put into.
    void followSettingsForm();

    SettingsPrompter settingsPrompter_;
    StringDocument settingsDocument_;
    MassMethodCalculator settingsForm_;
    std::deque<double> values_; // the boxes' fields
};

} // namespace quarrion
