// SPDX-License-Identifier: GPL-3.0-or-later
// The calculators quarrion-calc offers: each one's factory, English description and
// steps beyond NAME=VALUE and calculate, with its name and title as its form gives them.
#include "cli/Calculators.h"

#include "cli/ImportSteps.h"
#include "cli/MaterialSteps.h"
#include "core/adjust/BatchCalculator.h"
#include "core/adjust/LabCorrectCalculator.h"
#include "core/adjust/ReducerMassCalculator.h"
#include "core/adjust/ReducerVolumeCalculator.h"
#include "core/adjust/SiteMixCalculator.h"
#include "core/checks/ComplianceCheckCalculator.h"
#include "core/design/LeastCostCalculator.h"
#include "core/design/MassMethodCalculator.h"
#include "core/design/SeriesDesignCalculator.h"
#include "core/design/VolumeMethodCalculator.h"
#include "core/form/Document.h"
#include "core/library/MaterialFill.h"
#include "core/stats/StdDevCalculator.h"
#include "core/stats/StrengthEvaluationCalculator.h"
#include "core/stats/WbInterpCalculator.h"
#include "core/trial/TrialMixCalculator.h"

namespace quarrion::cli {

namespace {

// Each instance has the signature of CalculatorEntry::Factory, a plain function pointer, so
// make<T> can stand directly in a table row. The unique_ptr to T converts to one to Form on
// return, and the caller owns the form.
template <typename T> std::unique_ptr<Form> make(Prompter& prompter, ReportDocument& document) {
    return std::make_unique<T>(prompter, document);
}
// The statistical aids never touch the document.
template <typename T> std::unique_ptr<Form> makeAid(Prompter& prompter, ReportDocument&) {
    // The document parameter stays, unnamed, only so that the signature still fits Factory; T's
    // constructor takes the prompter alone.
    return std::make_unique<T>(prompter);
}

// An entry with the name and title of a form it builds and throws away; a form that
// takes figures from the material library has the step material=ID|NAME last.
CalculatorEntry entry(std::string_view description, CalculatorEntry::Factory factory,
                      ButtonSteps steps = {}) {
    // Declared before the form, the prompter and document are destroyed after it, so the
    // references handed to its constructor hold for its whole life.
    RecordingPrompter prompter;
    StringDocument document;
    // This form is only asked for its name, title and material kinds. The factory itself goes into
    // the entry, so each later run builds a form of its own.
    const auto form = factory(prompter, document);
    // The form decides this, so no table row has to list the material step. As `steps` is a
    // by-value parameter, the push changes this entry's list alone: a row given only lastMix ends
    // as lastMix, then material.
    if (!materialKindsOf(*form).empty())
        steps.push_back(materialStep());
    // Name and title are copied into strings because the form dies on return. The description
    // remains a view, so it must be a literal or other text that outlives the table.
    return {std::string(form->name()), std::string(form->title()), description, factory, std::move(steps)};
}

} // namespace

// The first call builds the table, and with it one form of each calculator; later calls return the
// same vector. It is const and lives until the program ends, so pointers to its entries, such as
// Arguments::calculator, stay valid.
const std::vector<CalculatorEntry>& calculators() {
    // The class named in a row's steps must be the one its factory makes or a base of it, as
    // ReducerCalculator serves both water-reducer rows. The compiler does not check this: the
    // step's dynamic_cast would throw std::bad_cast when pressed. Steps made by calculateStep or
    // actionStep, "trial" included, count as a calculate; those made by pressStep do not.
    static const std::vector<CalculatorEntry> table = {
        entry("mix design, mass method", make<MassMethodCalculator>),
        entry("mix design, volume method", make<VolumeMethodCalculator>),
        entry("series design, a mass-method mix per grade", make<SeriesDesignCalculator>),
        entry("least-cost design over the fly ash and slag dosages", make<LeastCostCalculator>,
              {calculateStep("optimise", "design the least-cost mix (the same as calculate)",
                             "press 计算(&B) (the same as calculate)")}),
        entry("water-reducer mix, mass method", make<ReducerMassCalculator>,
              {lastMixStep<ReducerCalculator>()}),
        entry("water-reducer mix, volume method", make<ReducerVolumeCalculator>,
              {lastMixStep<ReducerCalculator>()}),
        entry("construction mix", make<SiteMixCalculator>, {lastMixStep<SiteMixCalculator>()}),
        entry("batch quantities", make<BatchCalculator>, {lastMixStep<BatchCalculator>()}),
        entry("laboratory mix correction", make<LabCorrectCalculator>, {lastMixStep<LabCorrectCalculator>()}),
        entry("strength standard deviation", makeAid<StdDevCalculator>,
              strengthListSteps<StdDevCalculator>(
                  "select row ROW (0 = top) and press >> 删除(&D); alone: no row selected")),
        entry("water-binder ratio by interpolation", makeAid<WbInterpCalculator>),
        entry("trial mixes and the strength-binder/water line", make<TrialMixCalculator>,
              {actionStep<TrialMixCalculator>("trial", "compute the three trial mixes",
                                              "press 计算试配配合比(&B): the three trial mixes",
                                              &TrialMixCalculator::trial),
               actionStep<TrialMixCalculator>(
                   "adjust", "fit the strength line and adjust the mix (= calculate)",
                   "press 确定配合比(&D): the strength line and the adjusted mix (= calculate)",
                   &TrialMixCalculator::adjust),
               lastMixStep<TrialMixCalculator>()}),
        entry("compliance check of a mix", make<ComplianceCheckCalculator>,
              {calculateStep("check", "check the mix (the same as calculate)",
                             "press 核查(&B) (the same as calculate)"),
               lastMixStep<ComplianceCheckCalculator>()}),
        entry("strength evaluation of a lot", make<StrengthEvaluationCalculator>,
              strengthListSteps<StrengthEvaluationCalculator>(
                  "select row ROW (0 = top) and press 删除(&D); alone: no row selected",
                  {pressStep<StrengthEvaluationCalculator>(
                       "paste", "add every number typed into the values box",
                       "add every number of the values box (values=...), or none if one is not a number",
                       &StrengthEvaluationCalculator::paste),
                   importColumnStep(), importFileStep(),
                   pressStep<StrengthEvaluationCalculator>("clear", "remove every strength from the list",
                                                           "press 清空(&L): remove every strength",
                                                           &StrengthEvaluationCalculator::clear),
                   actionStep<StrengthEvaluationCalculator>("evaluate", "evaluate the lot (as calculate)",
                                                            "press 评定(&B) (calculate is the same)",
                                                            &StrengthEvaluationCalculator::evaluate)})),
    };
    return table;
}

// The match is exact and case-sensitive: "batch" does not match "Batch" or "bat". The result
// points into the shared table, so the caller must not delete it.
const CalculatorEntry* findCalculator(std::string_view name) {
    // The loop variable has to be a reference, since its address is returned; a copy would leave
    // the pointer dangling.
    for (const auto& entry : calculators())
        if (entry.name == name)
            return &entry;
    // parseArguments turns null into the "unknown calculator" usage error. It tries findCommand
    // first, so a calculator sharing a command's name could not be reached from there.
    return nullptr;
}

} // namespace quarrion::cli
