// SPDX-License-Identifier: GPL-3.0-or-later
// The register window's workbook read a batch at a time: the rows in the order of the
// ids given across the batches, an id gone since left out, a batch that cannot be read
// ending it with the reason and no workbook.
#include "core/export/MixWorkbook.h"
#include "core/library/MixRegister.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace quarrion;

// A register of mixes held in memory that counts how many it is asked for at once.
class CountingRegister : public MixRegister {
public:
    explicit CountingRegister(int count) {
        for (int i = 1; i <= count; ++i) {
            SavedMix m;
            m.id = i;
            m.number = "PB-" + std::to_string(i);
            m.grade = 30;
            m.masses = {325, 0, 0, 714.4, 1165.6, 195, 0};
            m.wb = 0.6;
            m.sandRatio = 38;
            mixes_[i] = m;
        }
    }
    std::size_t mostAtOnce = 0;
    int reads = 0;
    int failingRead = 0; // the read (from 1) that fails; 0: none

    bool readOnly() const override { return true; }
    std::string readOnlyReason() const override { return {}; }
    StoreResult<std::vector<SavedMix>> listMixes(const MixQuery&) override { return {}; }
    StoreResult<MixIds> listMixIds(const MixQuery&, const MixOrder&) override { return {}; }
    StoreResult<std::vector<SavedMix>> readMixes(const std::vector<std::int64_t>& ids) override {
        StoreResult<std::vector<SavedMix>> out;
        mostAtOnce = std::max(mostAtOnce, ids.size());
        if (++reads == failingRead) {
            out.status = StoreStatus::refused(StoreStatus::Kind::Failed, "原材料库文件无法读取。");
            return out;
        }
        for (std::int64_t id : ids)
            if (const auto it = mixes_.find(id); it != mixes_.end())
                out.value.push_back(it->second);
        return out;
    }
    StoreResult<SavedMix> findMix(std::string_view) override { return {}; }
    StoreResult<SavedMix> saveMix(const SavedMix&) override { return {}; }
    StoreResult<SavedMix> setMixStatus(std::string_view, MixStatus) override { return {}; }
    StoreResult<SavedMix> updateMix(const SavedMix&) override { return {}; }

private:
    std::map<std::int64_t, SavedMix> mixes_;
};

std::vector<std::string> numbersOf(const Workbook& book) {
    std::vector<std::string> numbers;
    for (const WorkbookRow& row : book.sheets.at(0).tables.at(0).rows)
        numbers.push_back(row.at(0).text);
    return numbers;
}

// 4,500 mixes newest first, with an id no mix has any more among them: every row in that
// order, read a few thousand at a time rather than all at once.
TEST(RegisterWorkbook, KeepsTheOrderAcrossItsBatches) {
    CountingRegister mixes(4500);
    std::vector<std::int64_t> ids;
    std::vector<std::string> expected;
    for (std::int64_t id = 4500; id >= 1; --id) {
        ids.push_back(id);
        expected.push_back("PB-" + std::to_string(id));
        if (id == 2500)
            ids.push_back(9999); // removed since the window listed it
    }
    const auto book = mixesWorkbook(mixes, nullptr, ids, "2026-05-18");
    ASSERT_TRUE(book.ok()) << book.status.message;
    EXPECT_EQ(numbersOf(book.value), expected);
    EXPECT_GT(mixes.reads, 1);
    EXPECT_LT(mixes.mostAtOnce, ids.size());
    // Without a library both costs, after the method, are empty.
    const auto& first = book.value.sheets.at(0).tables.at(0);
    EXPECT_EQ(first.columns.at(6).heading(), "现价成本(元/m³)");
    EXPECT_EQ(first.columns.at(7).heading(), "原价成本(元/m³)");
    EXPECT_EQ(first.rows.at(0).at(6).kind, WorkbookCell::Kind::Empty);
    EXPECT_EQ(first.rows.at(0).at(7).kind, WorkbookCell::Kind::Empty);
    EXPECT_EQ(first.rows.at(0).at(8).number, 195);
}

TEST(RegisterWorkbook, ABatchThatCannotBeReadEndsIt) {
    CountingRegister mixes(4500);
    mixes.failingRead = 2;
    std::vector<std::int64_t> ids;
    for (std::int64_t id = 1; id <= 4500; ++id)
        ids.push_back(id);
    const auto book = mixesWorkbook(mixes, nullptr, ids, "2026-05-18");
    EXPECT_FALSE(book.ok());
    EXPECT_EQ(book.status.message, "原材料库文件无法读取。");
    EXPECT_TRUE(book.value.sheets.empty());
}

} // namespace
