// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stats/StrengthList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quarrion::StrengthList;

// Checks the strength list through its public calls. Values keep the order they were added in,
// while rows count from the newest, so row 0 holds the last value given. Sums, selection, serials
// and change callback must stay in step as values are added, deleted and cleared.
StrengthList listOf(const std::vector<double>& values) {
    StrengthList list;
    for (double v : values)
        list.add(v);
    return list;
}

TEST(StrengthList, RowsRunNewestFirstWhileTheValuesKeepTheirOrder) {
    const StrengthList list = listOf({31, 32.5, 9.5});
    // The shorter figure is padded with a space to the five characters of the others.
    EXPECT_EQ(list.texts(), (std::vector<std::string>{" 9.50", "32.50", "31.00"}));
    EXPECT_EQ(list.valuesInOrder(), (std::vector<double>{31, 32.5, 9.5}));
    EXPECT_EQ(list.value(0), 9.5);
    EXPECT_EQ(list.text(2), "31.00");
    EXPECT_EQ(list.sum(), 73);
    // Halves and their squares are exact in binary, so equality holds: 961 + 1056.25 + 90.25 =
    // 2107.5.
    EXPECT_EQ(list.sumOfSquares(), 31 * 31 + 32.5 * 32.5 + 9.5 * 9.5);
}

TEST(StrengthList, TheSelectionFollowsItsRowAndGoesWithADeletion) {
    StrengthList list = listOf({31, 32, 33});
    list.selectRow(2); // 31
    list.add(34);
    // The new value takes row 0 and pushes 31 from row 2 to row 3.
    EXPECT_EQ(list.selectedRow(), 3);
    EXPECT_TRUE(list.deleteSelected());
    EXPECT_EQ(list.valuesInOrder(), (std::vector<double>{32, 33, 34}));
    EXPECT_EQ(list.selectedRow(), -1);
    EXPECT_FALSE(list.deleteSelected()) << "nothing selected";
    for (int outside : {-1, 3, 100}) {
        // A valid row is selected first, so that -1 proves the outside row cleared the selection.
        list.selectRow(0);
        list.selectRow(outside);
        EXPECT_EQ(list.selectedRow(), -1) << outside;
    }
    list.selectRow(0);
    ASSERT_TRUE(list.deleteSelected());
    EXPECT_EQ(list.texts(), (std::vector<std::string>{"33.00", "32.00"}));
    EXPECT_EQ(list.sum(), 65);
}

TEST(StrengthList, ClearEmptiesRowsSelectionAndSums) {
    StrengthList list = listOf({31, 32});
    list.selectRow(1);
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.selectedRow(), -1);
    EXPECT_EQ(list.sum(), 0);
    EXPECT_EQ(list.sumOfSquares(), 0);
    list.add(30);
    EXPECT_EQ(list.texts(), std::vector<std::string>{"30.00"});
}

// The serials a view tells the rows by: rising with each row added, never given twice,
// after a clear neither; and a change of the rows, and only that, is told.
TEST(StrengthList, SerialsAndChangesTellWhatCameAndWent) {
    StrengthList list;
    int changes = 0;
    list.onChange([&changes] { ++changes; });
    list.add(31);
    list.add(32);
    list.add(33);
    EXPECT_EQ(changes, 3);
    EXPECT_LT(list.serial(1), list.serial(0)) << "the top row is the newest";
    EXPECT_LT(list.serial(2), list.serial(1));
    const auto bottom = list.serial(2), top = list.serial(0);
    list.selectRow(1);
    EXPECT_TRUE(list.deleteSelected());
    // One more than before: the deletion is told, the selecting is not.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(list.serial(0), top);
    // The bottom row moved up from 2 to 1 and kept its serial.
    EXPECT_EQ(list.serial(1), bottom);
    EXPECT_FALSE(list.deleteSelected());
    EXPECT_EQ(changes, 4) << "nothing selected, nothing changed";
    list.clear();
    EXPECT_EQ(changes, 5);
    list.clear();
    EXPECT_EQ(changes, 5) << "an empty list cleared is unchanged";
    list.add(31);
    // The serial in top was the highest before the clear, so exceeding it rules out every earlier
    // one.
    EXPECT_GT(list.serial(0), top) << "a row after a clear is told apart from the rows before";
}

} // namespace
