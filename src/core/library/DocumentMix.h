// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The register and the document: a saved mix taken from the document's last mix line
// (as "取上次配合比" takes it) with the report that printed it, and a saved mix put back
// at the document's end as a report of its own whose mix line every calculator's
// "取上次配合比" reads.

#include "core/library/SavedMix.h"
#include "core/library/StoreStatus.h"
#include "core/report/ReportText.h"

#include <optional>
#include <string>
#include <string_view>

namespace quarrion {

class ReportText;

// The document's last mix line and the report it stands in.
struct DocumentMix {
    PrintedMix printed;
    // The report that printed the line, as the document holds it: from the blank line
    // before its title to the next report's (or the document's end); the line alone
    // where no title stands before it.
    std::string report;
    std::string title; // the report's title ("水泥混凝土配合比设计（质量法）"); empty where none
    // What the report says of the mix, where it says it: the design method (from the
    // title), fcu,k and the slump.
    std::string method;
    std::optional<double> grade;
    std::optional<double> slump;
    // The line gives the masses of one mixer load (投料量), not those of a cubic metre.
    bool perBatch = false;
};

// The last mix line of the text (findLastMixLine) and its report; nothing without one.
std::optional<DocumentMix> lastDocumentMix(std::string_view text);

// Puts the document's mix into `mix`: its masses (setPrintedMasses), its report, and the
// method, grade and slump the report gives where `mix` has none yet. Refused for one
// mixer load's masses, and as setPrintedMasses refuses.
StoreStatus takeDocumentMix(SavedMix& mix, const DocumentMix& found);

// The title of the report a saved mix is put into a document with.
inline constexpr std::string_view kSavedMixReportTitle = "配合比台账";

// The report that puts a saved mix into a document: its number and record, its W/B and
// sand ratio, and its masses in the reports' mix line with their ratios to cement.
void composeSavedMixReport(ReportText& report, const SavedMix& mix);

} // namespace quarrion
