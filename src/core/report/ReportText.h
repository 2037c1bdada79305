// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// core/report: what a report is made of. ReportText (the buffer a calculate step
// composes its report in, and its lines), the number text and box text, RoundTo,
// and MixProportion (a mix's masses, their names and labels, ratios to cement).

#include "core/report/MixProportion.h"

#include <optional>
#include <string>
#include <string_view>

namespace quarrion {

class ReportDocument;

// The buffer in which one calculate step composes its report. It stands for the
// document followed by the new report, but holds only the new part: committing
// appends that part at the document's end, so the earlier text is never copied.
//
// Every report line ends with "\r\n". The line members write a whole line; append,
// appendNumber and endLine build a line of another shape piece by piece.
//
// Over a document that keeps no reports (FiguresOnlyDocument) nothing is composed: the
// figures are computed as ever, and only whether one is not finite is noted.
class ReportText {
public:
    explicit ReportText(ReportDocument* document = nullptr);

    // "\r\n", ten "—", the title, ten "—", "\r\n".
    void appendTitle(std::string_view title);
    // A line of text: `text`, then `more`.
    void line(std::string_view text, std::string_view more = {});
    // A line of a label, a number with `decimals` decimals and a unit.
    void valueLine(std::string_view label, double value, int decimals, std::string_view unit = {});
    // `lead`, the materials' names "水泥∶…∶水" (with "∶减水剂" where the admixture is
    // carried), " ＝", `symbols`, then the masses with one decimal.
    void massesLine(std::string_view lead, const MixProportion& mix, Admixture admixture = Admixture::Without,
                    std::string_view symbols = {});
    // As massesLine, then "＝" and the ratios to cement.
    void massesAndRatiosLine(std::string_view lead, const MixProportion& mix,
                             Admixture admixture = Admixture::Without);

    void append(std::string_view literal) { put(literal); }
    // A number with `decimals` decimals as the report prints it (formatFigure).
    void appendNumber(double value, int decimals);
    // The text appendNumber would append, for a line composed elsewhere first; it counts
    // as appended for sawNonFinite.
    std::string figure(double value, int decimals);
    void endLine() { put("\r\n"); }
    // Masses with one decimal, "∶" between them.
    void appendMasses(const MixProportion& mix, Admixture admixture = Admixture::Without);
    // "1∶" and each further material over cement with two decimals (the admixture with three).
    void appendRatios(const MixProportion& mix, Admixture admixture = Admixture::Without);

    // Appends the composed part to the document (the view's whole text is not re-set).
    void commitToView();

    // The part composed so far.
    const std::string& text() const { return text_; }
    // False over a document that keeps no reports: a line built only to be appended may
    // be left unbuilt.
    bool composing() const { return composing_; }
    // True once a number that is not finite has been appended; such a report is never committed.
    bool sawNonFinite() const { return sawNonFinite_; }

private:
    void appendMaterialNames(Admixture admixture);
    void put(std::string_view piece) {
        if (composing_)
            text_ += piece;
    }

    ReportDocument* document_;
    bool composing_ = true; // false over a document that keeps no reports
    std::string text_;
    bool sawNonFinite_ = false;
};

// A mix as a report's mix line printed it: its masses (the admixture 0 where the line
// does not carry it) and which materials the line named.
struct PrintedMix {
    MixProportion masses;
    Admixture materials = Admixture::Without;
};

// The mix of the last line in `text` that reads as a mix line: the materials' names
// "水泥∶…∶水", optionally "∶减水剂", " ＝", optionally symbols ending in "＝"
// ("Mco∶…∶Mwo＝"), one mass for each material, "∶" between them, and nothing more but
// "＝" and the ratios. Anything may stand before the names ("每立方米混凝土材料质量比＝").
// A line whose masses do not read as numbers is passed over. Nothing when no line reads.
std::optional<PrintedMix> findLastMixLine(std::string_view text);

// The last mix line as findLastMixLine reads it, and where it stands in `text`: from
// the start of its line to the end of its line end (or of the text).
struct MixLineAt {
    PrintedMix printed;
    std::size_t lineStart = 0;
    std::size_t lineEnd = 0;
};
std::optional<MixLineAt> locateLastMixLine(std::string_view text);

} // namespace quarrion
