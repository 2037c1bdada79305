// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's document errors are said as the program says them, in Chinese with
// the file's name: "打开文档失败。" or "保存文档失败。", the file, "：", the reason. A real
// full disk says so, and the document on it stays as it was.
#include "support/FullDisk.h"
#include "support/InProcessCli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using quarrion::CliRun;
using quarrion::FullDisk;
using quarrion::run;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(DocumentMessagesCli, AFullDiskSaysSoAndKeepsTheDocument) {
    const struct {
        const char* what;
        bool exists;
    } cases[] = {{"a new document", false}, {"a document with text", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<std::string, std::string>> files;
        if (c.exists)
            files.emplace_back("报告.txt", "原有文本\r\n");
        const FullDisk disk(files);
        if (!disk.ready())
            GTEST_SKIP() << disk.why();
        const std::string path = disk.file("报告.txt");
        const CliRun r = run({"--document", path, "batch"});
        EXPECT_EQ(r.code, 2);
        const std::string lead = "quarrion-calc: 保存文档失败。" + path + "：";
        EXPECT_EQ(r.err.substr(0, lead.size()), lead) << r.err;
        EXPECT_NE(r.err.find("磁盘已满"), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
        EXPECT_TRUE(r.out.empty());
        if (c.exists) {
            EXPECT_EQ(readFile(path), "原有文本\r\n");
        }
        EXPECT_EQ(disk.names(), c.exists ? std::vector<std::string>{"报告.txt"} : std::vector<std::string>{});
    }
}

TEST(DocumentMessagesCli, AReasonOfTwoSentencesStaysOnOneLine) {
    const std::string path = "/nonexistent-quarrion-folder/报告.txt";
    const CliRun r = run({"--document", path, "batch"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "quarrion-calc: 保存文档失败。" + path +
                         "：无法找到该文件。请验证给出的路径和文件名是否正确。\n");
}

} // namespace
