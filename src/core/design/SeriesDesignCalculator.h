// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/design/DesignSettingsForm.h"
#include "core/mix/MixCost.h"

#include <optional>
#include <string>
#include <vector>

namespace quarrion {

// One grade of a series: the figures its mass-method design used and gave. A refused
// grade has only its grade and its notes (the refusal among them).
struct SeriesRow {
    double grade = 0;            // fcu,k in MPa
    std::optional<double> sigma; // none for the grades that take fcu,o = 1.15 fcu,k
    double fcuo = 0;
    double wb = 0;
    double waterContent = 0;
    double sandRatio = 0;
    double binder = 0;
    MixProportion mix;
    bool refused = false;
    // The messages the design form showed for this grade, each text once, in order.
    std::vector<std::string> notes;
    // The cost of its mix at the series' materials' prices; none for a refused grade.
    std::optional<MixCost> cost;

    std::string gradeName() const; // "C30"
    // The notes as one text, each sentence after the other.
    std::string noteText() const;
};

// The series table's columns: their titles, and a row's texts with the report's decimals
// (a refused row shows its grade and its note only). A series whose materials came from
// the library (`costed`) has the column of the cost per m³ before the note, empty where
// the cost is not known.
const std::vector<std::string>& seriesColumnTitles(bool costed = false);
std::vector<std::string> seriesRowTexts(const SeriesRow& row, bool costed = false);
// The row's cost per m³ as the series prints it (one decimal); none where not known.
std::optional<double> seriesRowCost(const SeriesRow& row);

// The series design: the mass-method design of every grade from one grade to another,
// with the same materials and choices. Each grade is designed on a fresh mass-method
// form, its settings put in as a person would in the design dialog, and the table of
// the grades is the one report.
class SeriesDesignCalculator : public DesignSettingsForm {
public:
    SeriesDesignCalculator(Prompter& prompter, ReportDocument& document);

    std::string_view name() const override { return "series"; }
    std::string_view title() const override { return "系列配合比设计"; }

    // The rows of the last series, one per grade in order.
    const std::vector<SeriesRow>& rows() const { return rows_; }
    // Whether the last series' materials came from the library: its table and report
    // then give each grade's cost.
    bool costed() const { return costed_; }
    int computedCount() const;

    std::vector<ExtraResult> extraResults() const override;

protected:
    bool checkInputs() override;
    void composeReport(ReportText& report) override;

private:
    SeriesRow designGrade(int gradeIndex) const;

    std::vector<SeriesRow> rows_;
    bool costed_ = false;
};

inline constexpr const char* kSeriesRangeMessage = "起始强度等级不应高于终止强度等级，请改正。";

} // namespace quarrion
