// SPDX-License-Identifier: GPL-3.0-or-later
// Sequences of form events on the two design calculators, as a person would work the
// dialog: which message boxes appear, in which order, how the calculation ends, and what
// the form holds afterwards. Each case was worked out by hand from the form's rules.
#include "cli/Cli.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using quarrion::cli::runCli;

// The texts include their JSON quotes, so they can be joined into an array as they are.
const char* const kNotANumber = "\"请键入一个数。\"";
const char* const kRange = "\"混凝土水胶比应控制在0.40～0.70 范围内，现计算出的水胶比超出此范围内。\"";
const char* const kSlump = "\"坍落度数值范围：10～260mm，请改正。\"";
const char* const kBadInput = "\"数据输入有误，请改正。\"";

// One run and what it must produce. Messages are compared as a complete list, in order, while
// inputs are separate fragments. The comma that ends most fragments matters: "\"wb\": 0.7,"
// doesn't match 0.71.
struct EventCase {
    const char* what;
    std::vector<std::string> args;
    int code;
    std::vector<const char*> messages;
    std::vector<const char*> inputs; // JSON members expected among the inputs
};

// Builds the whole member: no texts give "messages": [], and two are joined by ", ". The closing
// bracket makes one message too many fail just like a missing one.
std::string messagesMember(const std::vector<const char*>& texts) {
    std::string out = "\"messages\": [";
    for (std::size_t i = 0; i < texts.size(); ++i)
        out += (i ? ", " : "") + std::string(texts[i]);
    return out + "],";
}

TEST(DesignEventSequences, MessagesExitCodeAndForm) {
    // Repeated texts are deliberate, since one mistake may be reported by the refresh and again by
    // the calculation. The two binder cases sit on either side of the upper limit: fb=58.7 gives
    // 0.7 and no message, fb=60 gives 0.71 and two. Both still end with 0, as the range message
    // doesn't stop the calculation.
    const std::vector<EventCase> cases = {
        {"the grade radio runs the cement list's change, and both read the form",
         {"--json", "mass", "wb=abc", "cementByGrade=1"},
         0,
         {kNotANumber, kNotANumber},
         {"\"wb\": 0.6,", "\"sandRatio\": 38,"}},
        {"an out-of-range slump leaves the form unwritten, so the bad box stays bad",
         {"--json", "mass", "assumedMass=abc", "slump=300"},
         1,
         {kNotANumber, kSlump, kNotANumber},
         {"\"slump\": 300,", "\"assumedMass\": 2400,"}},
        {"the boxes after a bad one keep their values; writing the form puts them back",
         {"--json", "volume", "wb=0.5", "rhoS=abc", "maxSizeIndex=0"},
         0,
         {kNotANumber},
         {"\"rhoS\": 2600,", "\"wb\": 0.6,", "\"sandRatio\": 40,", "\"waterContent\": 225,"}},
        {"a computed ratio of 0.70 lies in the range",
         {"--json", "mass", "binderIndex=1", "fb=58.7"},
         0,
         {},
         {"\"wb\": 0.7,", "\"sandRatio\": 41.3,"}},
        {"0.71 is outside: once for the refresh, once for the calculation",
         {"--json", "mass", "binderIndex=1", "fb=60"},
         0,
         {kRange, kRange},
         {"\"wb\": 0.71,", "\"sandRatio\": 41.7,"}},
        {"a negative measured cement strength runs into the refresh, then stops the calculation",
         {"--json", "mass", "cementByGrade=0", "fce=-1"},
         1,
         {kRange, kBadInput},
         {"\"fce\": -1,", "\"fb\": -1,", "\"wb\": -0.01,", "\"gammaC\": 1,"}},
        {"the last calculate decides the exit code",
         {"--json", "mass", "slump=5", "calculate", "slump=100", "calculate"},
         0,
         {kSlump, kSlump},
         {"\"slump\": 100,", "\"waterContent\": 217.5}", "\"sandRatio\": 40,"}},
    };
    // runCli is called directly with string streams, so no process is started. The checks don't
    // end the test, and one failing case leaves the rest to run.
    for (const auto& c : cases) {
        std::ostringstream out, err;
        const int code = runCli(c.args, out, err);
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_NE(out.str().find(messagesMember(c.messages)), std::string::npos) << c.what << "\n"
                                                                                 << out.str();
        for (const char* input : c.inputs)
            EXPECT_NE(out.str().find(input), std::string::npos) << c.what << ": " << input;
    }
}

} // namespace
