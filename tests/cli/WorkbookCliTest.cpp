// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc --xlsx FILE: the workbook of each calculator with tables, read back by a
// real reader (openpyxl), and what a refused run, a usage error and a file that cannot
// be written leave behind.
#include "core/export/Workbook.h"
#include "support/FullDisk.h"
#include "support/InProcessCli.h"
#include "support/WorkbookReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using quarrion::CliRun;
using quarrion::readWorkbook;
using quarrion::run;

// Reads the raw bytes: the binary mode and the stream-buffer iterators keep line ends and blanks,
// so a comparison with "before\r\n" is exact. A file that cannot be opened reads as an empty
// string, the same as an empty file.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces whatever the file held. The stream is a temporary, closed at the end of the statement,
// so the bytes are in the file before the next line of the test runs. A failed write is not
// reported here.
void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// A new directory for one test, removed with all it holds when the object goes out of scope, also
// when an ASSERT returns from the test early.
class Folder {
public:
    Folder() {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal. The place is fixed to /tmp and does not follow TMPDIR, which one
        // test below points at a full disk.
        char name[] = "/tmp/quarrion-workbook-cli-XXXXXX";
        path_ = ::mkdtemp(name);
    }
    ~Folder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }
    // Only joins the names and creates nothing, so a test can name a file whose absence it checks
    // later.
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

// The expected reading with @DATE@ for the day the workbook was written: the day the
// run started or, past midnight, the day it ended.
void expectReading(const std::string& reading, const std::string& expected, const std::string& before,
                   const std::string& after) {
    // Builds the whole expected text for one day. Every marker gets the same date, so a reading
    // with two sheets titled with different days matches neither candidate.
    const auto dated = [&expected](const std::string& date) {
        std::string text = expected;
        // A two-sheet workbook has a marker in each title, hence the loop. Searching again from
        // the same position ends because the inserted date contains no marker.
        for (auto at = text.find("@DATE@"); at != std::string::npos; at = text.find("@DATE@", at))
            text.replace(at, 6, date);
        return text;
    };
    // The match with the later day is tried quietly. Only the comparison below can fail, so a
    // wrong reading is reported once, against one text. On an ordinary run both days are the same
    // and so are both texts.
    if (reading == dated(after))
        return;
    EXPECT_EQ(reading, dated(before));
}

// One run of the program and the text its workbook must read back as. The name in `what` appears
// only in failure messages.
struct WorkbookCase {
    const char* what;
    // The arguments after the workbook's name, in order: the calculator, then box or list settings
    // as name=value, and action words such as paste, trial or adjust. Grade indexes count in steps
    // of 5 from C15 at 1: fromGradeIndex=9 and toGradeIndex=10 give the rows C55 and C60, and
    // toGradeIndex=2 alone gives C15 and C20.
    std::vector<std::string> steps;
    // First the list of sheets, then for each sheet its freeze position, column widths and one
    // line per filled cell: the address, s and a text, or n, a number and its number format. An
    // empty cell has no line, so a missing line is part of the expectation: C60 has no B4 in the
    // first case because it has no σ.
    std::string reading; // read-workbook.py's text
};

// Every sheet, every cell's value and number format, the frozen title rows: the
// calculators' tables as the reports print them.
const std::vector<WorkbookCase> kCases = {
    {"the series with fly ash and slag, C60 without σ",
     {"series", "fromGradeIndex=9", "toGradeIndex=10", "flyAshDosageIndex=3", "slagDosageIndex=3"},
     R"(sheets 系列配合比
sheet 系列配合比
frozen A3
widths A=10 B=9 C=12 D=6 E=12 F=14 G=10 H=12 I=12 J=9 K=8 L=10 M=71
A1 s 系列配合比设计　日期：@DATE@
A2 s 强度等级
B2 s σ(MPa)
C2 s fcu,o(MPa)
D2 s W/B
E2 s 用水量(kg)
F2 s 胶凝材料(kg)
G2 s 水泥(kg)
H2 s 粉煤灰(kg)
I2 s 矿渣粉(kg)
J2 s 砂率(%)
K2 s 砂(kg)
L2 s 石子(kg)
M2 s 说明
A3 s C55
B3 n 6 0.0
C3 n 64.9 0.0
D3 n 0.33 0.00
E3 n 195 0.0
F3 n 590.9 0.0
G3 n 413.6 0.0
H3 n 88.6 0.0
I3 n 88.6 0.0
J3 n 29 0.0
K3 n 468.1 0.0
L3 n 1146 0.0
M3 s 混凝土水胶比应控制在0.40～0.70 范围内，现计算出的水胶比超出此范围内。
A4 s C60
C4 n 69 0.0
D4 n 0.31 0.00
E4 n 195 0.0
F4 n 629 0.0
G4 n 440.3 0.0
H4 n 94.4 0.0
I4 n 94.4 0.0
J4 n 28.3 0.0
K4 n 446 0.0
L4 n 1130 0.0
M4 s 混凝土水胶比应控制在0.40～0.70 范围内，现计算出的水胶比超出此范围内。
)"},
    {"a series whose every grade is refused",
     {"series", "binderIndex=1", "fb=0", "toGradeIndex=2"},
     R"(sheets 系列配合比
sheet 系列配合比
frozen A3
widths A=10 B=9 C=12 D=6 E=12 F=14 G=10 H=12 I=12 J=9 K=8 L=10 M=80
A1 s 系列配合比设计　日期：@DATE@
A2 s 强度等级
B2 s σ(MPa)
C2 s fcu,o(MPa)
D2 s W/B
E2 s 用水量(kg)
F2 s 胶凝材料(kg)
G2 s 水泥(kg)
H2 s 粉煤灰(kg)
I2 s 矿渣粉(kg)
J2 s 砂率(%)
K2 s 砂(kg)
L2 s 石子(kg)
M2 s 说明
A3 s C15
M3 s 混凝土水胶比应控制在0.40～0.70 范围内，现计算出的水胶比超出此范围内。水胶比不能为0，请改正。
A4 s C20
M4 s 混凝土水胶比应控制在0.40～0.70 范围内，现计算出的水胶比超出此范围内。水胶比不能为0，请改正。
)"},
    {"the check in 二b with F100, pumped, chloride and alkali",
     {"check", "environmentIndex=3", "frostIndex=2", "pumpedIndex=1", "chloride=0.08", "alkali=2.6"},
     R"(sheets 规范核查
sheet 规范核查
frozen A3
widths A=18 B=28 C=17 D=8 E=8 F=45
A1 s 配合比规范核查　日期：@DATE@
A2 s 序号
B2 s 核查项目
C2 s 规范要求
D2 s 实际值
E2 s 结论
F2 s 依据
A3 n 1 0
B3 s 最大水胶比
C3 s ≤ 0.50
D3 n 0.6 0.00
E3 s 不满足
F3 s GB 50010 表3.5.3，环境类别二b
A4 n 2 0
B4 s 最低强度等级
C4 s ≥ C30
D4 s C30
E4 s 满足
F4 s GB 50010 表3.5.3，环境类别二b
A5 n 3 0
B5 s 最小胶凝材料用量
C5 s ≥ 320（kg）
D5 n 325 0.0
E5 s 满足
F5 s JGJ 55 表3.0.4，钢筋混凝土，最大水胶比0.50
A6 n 4 0
B6 s 粉煤灰最大掺量
C6 s ≤ 30（%）
D6 n 0 0.0
E6 s 满足
F6 s JGJ 55 表3.0.5-1，普通硅酸盐水泥，W/B＞0.40
A7 n 5 0
B7 s 粒化高炉矿渣粉最大掺量
C7 s ≤ 45（%）
D7 n 0 0.0
E7 s 满足
F7 s JGJ 55 表3.0.5-1，普通硅酸盐水泥，W/B＞0.40
A8 n 6 0
B8 s 氯离子最大含量
C8 s ≤ 0.30（%）
D8 n 0.08 0.000
E8 s 满足
F8 s JGJ 55 表3.0.6，干燥环境，钢筋混凝土
A9 n 7 0
B9 s 按胶凝材料计氯离子最大含量
C9 s ≤ 0.15（%）
D9 n 0.08 0.000
E9 s 满足
F9 s GB 50010 表3.5.3，环境类别二b
A10 n 8 0
B10 s 最大碱含量
C10 s ≤ 3.0（kg/m3）
D10 n 2.6 0.00
E10 s 满足
F10 s GB 50010 表3.5.3，环境类别二b
A11 n 9 0
B11 s 抗冻混凝土最大水胶比
C11 s ≤ 0.50
D11 n 0.6 0.00
E11 s 不满足
F11 s JGJ 55 表7.2.2-1，F100
A12 n 10 0
B12 s 抗冻混凝土最小胶凝材料用量
C12 s ≥ 320（kg）
D12 n 325 0.0
E12 s 满足
F12 s JGJ 55 表7.2.2-1，F100
A13 n 11 0
B13 s 泵送混凝土最小胶凝材料用量
C13 s ≥ 300（kg）
D13 n 325 0.0
E13 s 满足
F13 s JGJ 55 第7.4节
A14 n 12 0
B14 s 泵送混凝土砂率
C14 s 35～45（%）
D14 n 38 0.0
E14 s 满足
F14 s JGJ 55 第7.4节
A16 s 项目
B16 s 数值
A17 s 水胶比
B17 n 0.6 0.00
A18 s 胶凝材料用量(kg)
B18 n 325 0.0
A19 s 粉煤灰掺量(%)
B19 n 0 0.0
A20 s 矿渣粉掺量(%)
B20 n 0 0.0
A21 s 砂率(%)
B21 n 38 0.0
A22 s 核查结论
B22 s 有2项不满足
)"},
    {"the worked lot, σ unknown with Sfcu below 2.5",
     {"evaluate", "values=36 32.4 37.1 33.3 35 36.6 34.5 38 31.2 33.8 36.1 35.2", "paste"},
     R"(sheets 试件强度, 评定结果
sheet 试件强度
frozen A3
widths A=6 B=15
A1 s 混凝土强度检验评定　日期：@DATE@
A2 s 序号
B2 s 试件强度(MPa)
A3 n 1 0
B3 n 36 0.00
A4 n 2 0
B4 n 32.4 0.00
A5 n 3 0
B5 n 37.1 0.00
A6 n 4 0
B6 n 33.3 0.00
A7 n 5 0
B7 n 35 0.00
A8 n 6 0
B8 n 36.6 0.00
A9 n 7 0
B9 n 34.5 0.00
A10 n 8 0
B10 n 38 0.00
A11 n 9 0
B11 n 31.2 0.00
A12 n 10 0
B12 n 33.8 0.00
A13 n 11 0
B13 n 36.1 0.00
A14 n 12 0
B14 n 35.2 0.00
sheet 评定结果
frozen A3
widths A=26 B=24 C=13 D=6
A1 s 混凝土强度检验评定　日期：@DATE@
A2 s 项目
B2 s 数值
A3 s 混凝土强度等级
B3 s C30
A4 s 评定方法
B4 s 统计方法（标准差未知）
A5 s 试件组数 n
B5 n 12 0
A6 s 强度平均值 mfcu(MPa)
B6 n 34.9 0.0
A7 s 强度标准差 Sfcu(MPa)
B7 n 2 0.00
A8 s 取用 Sfcu(MPa)
B8 n 2.5 0.00
A9 s 强度最小值 fcu,min(MPa)
B9 n 31.2 0.0
A10 s 合格评定系数 λ1
B10 n 1.15 0.00
A11 s 合格评定系数 λ2
B11 n 0.9 0.00
A13 s 评定条件
B13 s 限值(MPa)
C13 s 实际值(MPa)
D13 s 结论
A14 s mfcu ≥ fcu,k＋λ1×Sfcu
B14 n 32.88 0.00
C14 n 34.9 0.0
D14 s 满足
A15 s fcu,min ≥ λ2×fcu,k
B15 n 27 0.00
C15 n 31.2 0.0
D15 s 满足
A17 s 项目
B17 s 数值
A18 s 评定结论
B18 s 合格
)"},
    {"σ known, σ0 below 2.5",
     {"evaluate", "methodIndex=1", "sigma0=1.8", "values=30 28.5 31", "paste"},
     R"(sheets 试件强度, 评定结果
sheet 试件强度
frozen A3
widths A=6 B=15
A1 s 混凝土强度检验评定　日期：@DATE@
A2 s 序号
B2 s 试件强度(MPa)
A3 n 1 0
B3 n 30 0.00
A4 n 2 0
B4 n 28.5 0.00
A5 n 3 0
B5 n 31 0.00
sheet 评定结果
frozen A3
widths A=26 B=24 C=13 D=8
A1 s 混凝土强度检验评定　日期：@DATE@
A2 s 项目
B2 s 数值
A3 s 混凝土强度等级
B3 s C30
A4 s 评定方法
B4 s 统计方法（标准差已知）
A5 s 试件组数 n
B5 n 3 0
A6 s 强度平均值 mfcu(MPa)
B6 n 29.8 0.0
A7 s 强度标准差 Sfcu(MPa)
B7 n 1.26 0.00
A8 s 强度最小值 fcu,min(MPa)
B8 n 28.5 0.0
A9 s 检验期标准差 σ0(MPa)
B9 n 1.8 0.00
A10 s 取用 σ0(MPa)
B10 n 2.5 0.00
A12 s 评定条件
B12 s 限值(MPa)
C12 s 实际值(MPa)
D12 s 结论
A13 s mfcu ≥ fcu,k＋0.7σ0
B13 n 31.75 0.00
C13 n 29.8 0.0
D13 s 不满足
A14 s fcu,min ≥ fcu,k－0.7σ0
B14 n 28.25 0.00
C14 n 28.5 0.0
D14 s 满足
A15 s fcu,min ≥ 0.90fcu,k
B15 n 27 0.00
C15 n 28.5 0.0
D15 s 满足
A17 s 项目
B17 s 数值
A18 s 评定结论
B18 s 不合格
)"},
    {"the non-statistical method",
     {"evaluate", "gradeIndex=2", "values=21 24.5 26 22 23.5", "paste"},
     R"(sheets 试件强度, 评定结果
sheet 试件强度
frozen A3
widths A=6 B=15
A1 s 混凝土强度检验评定　日期：@DATE@
A2 s 序号
B2 s 试件强度(MPa)
A3 n 1 0
B3 n 21 0.00
A4 n 2 0
B4 n 24.5 0.00
A5 n 3 0
B5 n 26 0.00
A6 n 4 0
B6 n 22 0.00
A7 n 5 0
B7 n 23.5 0.00
sheet 评定结果
frozen A3
widths A=25 B=12 C=13 D=6
A1 s 混凝土强度检验评定　日期：@DATE@
A2 s 项目
B2 s 数值
A3 s 混凝土强度等级
B3 s C20
A4 s 评定方法
B4 s 非统计方法
A5 s 试件组数 n
B5 n 5 0
A6 s 强度平均值 mfcu(MPa)
B6 n 23.4 0.0
A7 s 强度标准差 Sfcu(MPa)
B7 n 1.98 0.00
A8 s 强度最小值 fcu,min(MPa)
B8 n 21 0.0
A9 s 合格评定系数 λ3
B9 n 1.15 0.00
A10 s 合格评定系数 λ4
B10 n 0.95 0.00
A12 s 评定条件
B12 s 限值(MPa)
C12 s 实际值(MPa)
D12 s 结论
A13 s mfcu ≥ λ3×fcu,k
B13 n 23 0.00
C13 n 23.4 0.0
D13 s 满足
A14 s fcu,min ≥ λ4×fcu,k
B14 n 19 0.00
C14 n 21 0.0
D14 s 满足
A16 s 项目
B16 s 数值
A17 s 评定结论
B17 s 合格
)"},
    {"the published trial, corrected by its density",
     {"trial", "wb=0.53", "waterContent=171", "sandRatio=34", "wbStep=0.03", "strength1=28.6",
      "strength2=26.8", "strength3=21.5", "fcuo=26.6", "measuredDensity=2460", "trial", "adjust"},
     R"(sheets 试配配合比, 强度与胶水比
sheet 试配配合比
frozen A3
widths A=15 B=12 C=12 D=9 E=14 F=10 G=12 H=12 I=8 J=10 K=8 L=12 M=18
A1 s 试配与调整　日期：@DATE@
A2 s 配合比
B2 s 水胶比 W/B
C2 s 胶水比 B/W
D2 s 砂率(%)
E2 s 胶凝材料(kg)
F2 s 水泥(kg)
G2 s 粉煤灰(kg)
H2 s 矿渣粉(kg)
I2 s 砂(kg)
J2 s 石子(kg)
K2 s 水(kg)
L2 s 外加剂(kg)
M2 s 28d抗压强度(MPa)
A3 s 配合比1
B3 n 0.5 0.00
C3 n 2 0.000
D3 n 33 0.0
E3 n 342 0.0
F3 n 342 0.0
G3 n 0 0.0
H3 n 0 0.0
I3 n 622.7 0.0
J3 n 1264.3 0.0
K3 n 171 0.0
L3 n 0 0.0
M3 n 28.6 0.0
A4 s 配合比2(试拌)
B4 n 0.53 0.00
C4 n 1.887 0.000
D4 n 34 0.0
E4 n 322.6 0.0
F4 n 322.6 0.0
G4 n 0 0.0
H4 n 0 0.0
I4 n 648.2 0.0
J4 n 1258.2 0.0
K4 n 171 0.0
L4 n 0 0.0
M4 n 26.8 0.0
A5 s 配合比3
B5 n 0.56 0.00
C5 n 1.786 0.000
D5 n 35 0.0
E5 n 305.4 0.0
F5 n 305.4 0.0
G5 n 0 0.0
H5 n 0 0.0
I5 n 673.3 0.0
J5 n 1250.4 0.0
K5 n 171 0.0
L5 n 0 0.0
M5 n 21.5 0.0
A6 s 确定的配合比
B6 n 0.52 0.00
D6 n 33.7 0.0
E6 n 337.1 0.0
F6 n 337.1 0.0
G6 n 0 0.0
H6 n 0 0.0
I6 n 655.7 0.0
J6 n 1291.9 0.0
K6 n 175.3 0.0
L6 n 0 0.0
sheet 强度与胶水比
frozen A3
widths A=29 B=8
A1 s 试配与调整　日期：@DATE@
A2 s 项目
B2 s 数值
A3 s 斜率 A
B3 n 32.79 0.00
A4 s 截距 C
B4 n -36.37 0.00
A5 s 相关系数 r
B5 n 0.952 0.000
A6 s 配制强度 fcu,o(MPa)
B6 n 26.6 0.0
A7 s 所需胶水比 B/W
B7 n 1.92 0.000
A8 s 选取水胶比 W/B
B8 n 0.52 0.00
A9 s 确定的砂率(%)
B9 n 33.7 0.0
A10 s 表观密度计算值 ρc,c(kg/m3)
B10 n 2400 0.0
A11 s 表观密度实测值 ρc,t(kg/m3)
B11 n 2460 0.0
A12 s 校正系数 δ
B12 n 1.025 0.000
A13 s 按校正系数δ校正
B13 s 是
)"},
    {"the trial mixes with two strengths, no line yet",
     {"trial", "strength1=30", "strength3=25", "trial"},
     R"(sheets 试配配合比
sheet 试配配合比
frozen A3
widths A=15 B=12 C=12 D=9 E=14 F=10 G=12 H=12 I=8 J=10 K=8 L=12 M=18
A1 s 试配与调整　日期：@DATE@
A2 s 配合比
B2 s 水胶比 W/B
C2 s 胶水比 B/W
D2 s 砂率(%)
E2 s 胶凝材料(kg)
F2 s 水泥(kg)
G2 s 粉煤灰(kg)
H2 s 矿渣粉(kg)
I2 s 砂(kg)
J2 s 石子(kg)
K2 s 水(kg)
L2 s 外加剂(kg)
M2 s 28d抗压强度(MPa)
A3 s 配合比1
B3 n 0.55 0.00
D3 n 37 0.0
E3 n 354.5 0.0
F3 n 354.5 0.0
G3 n 0 0.0
H3 n 0 0.0
I3 n 684.7 0.0
J3 n 1165.8 0.0
K3 n 195 0.0
L3 n 0 0.0
M3 n 30 0.0
A4 s 配合比2(试拌)
B4 n 0.6 0.00
D4 n 38 0.0
E4 n 325 0.0
F4 n 325 0.0
G4 n 0 0.0
H4 n 0 0.0
I4 n 714.4 0.0
J4 n 1165.6 0.0
K4 n 195 0.0
L4 n 0 0.0
A5 s 配合比3
B5 n 0.65 0.00
D5 n 39 0.0
E5 n 300 0.0
F5 n 300 0.0
G5 n 0 0.0
H5 n 0 0.0
I5 n 743 0.0
J5 n 1162 0.0
K5 n 195 0.0
L5 n 0 0.0
M5 n 25 0.0
)"},
    {"the line without the trial mixes, no density measured",
     {"trial", "strength1=40", "strength2=35", "strength3=30", "adjust"},
     R"(sheets 试配配合比, 强度与胶水比
sheet 试配配合比
frozen A3
widths A=15 B=12 C=12 D=9 E=14 F=10 G=12 H=12 I=8 J=10 K=8 L=12 M=18
A1 s 试配与调整　日期：@DATE@
A2 s 配合比
B2 s 水胶比 W/B
C2 s 胶水比 B/W
D2 s 砂率(%)
E2 s 胶凝材料(kg)
F2 s 水泥(kg)
G2 s 粉煤灰(kg)
H2 s 矿渣粉(kg)
I2 s 砂(kg)
J2 s 石子(kg)
K2 s 水(kg)
L2 s 外加剂(kg)
M2 s 28d抗压强度(MPa)
A3 s 配合比1
B3 n 0.55 0.00
C3 n 1.818 0.000
M3 n 40 0.0
A4 s 配合比2(试拌)
B4 n 0.6 0.00
C4 n 1.667 0.000
M4 n 35 0.0
A5 s 配合比3
B5 n 0.65 0.00
C5 n 1.538 0.000
M5 n 30 0.0
A6 s 确定的配合比
B6 n 0.56 0.00
D6 n 37.2 0.0
E6 n 348.2 0.0
F6 n 348.2 0.0
G6 n 0 0.0
H6 n 0 0.0
I6 n 690.7 0.0
J6 n 1166.1 0.0
K6 n 195 0.0
L6 n 0 0.0
sheet 强度与胶水比
frozen A3
widths A=29 B=8
A1 s 试配与调整　日期：@DATE@
A2 s 项目
B2 s 数值
A3 s 斜率 A
B3 n 35.67 0.00
A4 s 截距 C
B4 n -24.72 0.00
A5 s 相关系数 r
B5 n 0.999 0.000
A6 s 配制强度 fcu,o(MPa)
B6 n 38.2 0.0
A7 s 所需胶水比 B/W
B7 n 1.764 0.000
A8 s 选取水胶比 W/B
B8 n 0.56 0.00
A9 s 确定的砂率(%)
B9 n 37.2 0.0
A10 s 表观密度计算值 ρc,c(kg/m3)
B10 n 2400 0.0
A11 s 按校正系数δ校正
B11 s 否
)"},
    {"the trial mixes alone, with fly ash and an admixture",
     {"trial", "betaF=20", "admixtureDosage=1.2", "trial"},
     R"(sheets 试配配合比
sheet 试配配合比
frozen A3
widths A=15 B=12 C=12 D=9 E=14 F=10 G=12 H=12 I=8 J=10 K=8 L=12 M=18
A1 s 试配与调整　日期：@DATE@
A2 s 配合比
B2 s 水胶比 W/B
C2 s 胶水比 B/W
D2 s 砂率(%)
E2 s 胶凝材料(kg)
F2 s 水泥(kg)
G2 s 粉煤灰(kg)
H2 s 矿渣粉(kg)
I2 s 砂(kg)
J2 s 石子(kg)
K2 s 水(kg)
L2 s 外加剂(kg)
M2 s 28d抗压强度(MPa)
A3 s 配合比1
B3 n 0.55 0.00
D3 n 37 0.0
E3 n 354.5 0.0
F3 n 283.6 0.0
G3 n 70.9 0.0
H3 n 0 0.0
I3 n 684.7 0.0
J3 n 1165.8 0.0
K3 n 195 0.0
L3 n 4.3 0.0
A4 s 配合比2(试拌)
B4 n 0.6 0.00
D4 n 38 0.0
E4 n 325 0.0
F4 n 260 0.0
G4 n 65 0.0
H4 n 0 0.0
I4 n 714.4 0.0
J4 n 1165.6 0.0
K4 n 195 0.0
L4 n 3.9 0.0
A5 s 配合比3
B5 n 0.65 0.00
D5 n 39 0.0
E5 n 300 0.0
F5 n 240 0.0
G5 n 60 0.0
H5 n 0 0.0
I5 n 743 0.0
J5 n 1162 0.0
K5 n 195 0.0
L5 n 3.6 0.0
)"},
};

TEST(WorkbookCli, EachCalculatorsTablesReadBackCellByCell) {
    // Declared outside the loop, so the cases share one directory and each must clear its workbook
    // away for the next.
    Folder folder;
    for (const WorkbookCase& c : kCases) {
        // Names the case in each failure inside this pass; without it a mismatch would not tell
        // which of the readings it belongs to.
        SCOPED_TRACE(c.what);
        const fs::path book = folder / "tables.xlsx";
        // This test starts the built program by its path, while the tests below hand their
        // arguments to run().
        std::vector<std::string> args = {QUARRION_CALC_PATH, "--xlsx", book.string()};
        args.insert(args.end(), c.steps.begin(), c.steps.end());
        // The day is taken on both sides of the run because the program reads the clock itself
        // somewhere in between; one date alone would fail a run that crosses midnight.
        const std::string before = quarrion::todaysDate();
        const quarrion::ProgramRun r = quarrion::runProgram(args, (folder / "run").string());
        const std::string after = quarrion::todaysDate();
        // EXPECT rather than ASSERT, so one failing calculator does not hide the results of those
        // after it.
        EXPECT_EQ(r.code, 0) << r.err;
        // The row of dashes opens a report's title line whichever calculator prints it, so one
        // search serves all the cases.
        EXPECT_NE(r.out.find("——————————"), std::string::npos) << "the report still goes to standard output";
        // Figures are expected as printed, not at full precision: 195 / 0.33 = 590.909 is 590.9,
        // and the limit 30 + 1.15 × 2.5 = 32.875 is 32.88. The density correction shows the same:
        // 2460 / 2400 = 1.025, and 171 × 1.025 = 175.275 kg of water is 175.3.
        expectReading(readWorkbook(book.string()), c.reading, before, after);
        // The next case writes to the same name. With the old file gone, a run that wrote nothing
        // cannot pass on its predecessor's workbook.
        fs::remove(book);
    }
}

// The workbook beside --document and --json: the report goes to the document, the
// object to standard output, the tables to the workbook.
TEST(WorkbookCli, GoesWithTheDocumentAndJson) {
    Folder folder;
    // Both file names hold Chinese characters, so the run also shows that such paths get through
    // the options to the files.
    const fs::path document = folder / "报告.txt";
    const fs::path book = folder / "核查.xlsx";
    // No settings follow the calculator's name, so the check runs on the form as it opens.
    const CliRun r = run({"--json", "--document", document.string(), "--xlsx", book.string(), "check"});
    EXPECT_EQ(r.code, 0) << r.err;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: any report text printed ahead of the object fails it.
    EXPECT_EQ(r.out.rfind("{\"calculator\": \"check\"", 0), 0u);
    // readFile does not convert anything, so the search is for the encoded bytes themselves; the
    // same words written in another encoding would not be found.
    EXPECT_NE(readFile(document).find("\xbb\xec\xc4\xfd\xcd\xc1\xc5\xe4\xba\xcf\xb1\xc8"), std::string::npos)
        << "the report, in GB18030, in the document";
    // One cell is enough to show that the check's table arrived; its full contents are compared in
    // the test above.
    EXPECT_NE(readWorkbook(book.string()).find("B3 s 最大水胶比"), std::string::npos);
}

// What may not run writes nothing: a usage error before anything, a refusal after.
TEST(WorkbookCli, UsageErrorsAndRefusalsWriteNoWorkbook) {
    Folder folder;
    const fs::path book = folder / "out.xlsx";
    const fs::path document = folder / "doc.txt";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        // 2 for a command line that is turned down, 1 for input that the calculator refuses once
        // it runs.
        int code;
        // A part of the error text, enough to show that the run stopped for this case's reason and
        // not for another with the same code.
        const char* says;
    };
    // Built inside the test because the arguments hold paths in its directory. In the last case
    // the first "trial" is the calculator and the second its action: the mixes are already worked
    // out when adjust is refused, so the workbook may be written only after the last step has
    // succeeded.
    const std::vector<Case> cases = {
        {"a calculator without a table", {"--xlsx", book.string(), "mass"}, 2, "mass shows no table"},
        {"a material shown",
         {"--library", (folder / "library.sqlite3").string(), "--xlsx", book.string(), "materials", "show",
          "1"},
         2,
         "--xlsx: materials show shows no table"},
        {"a mix's notice",
         {"--library", (folder / "library.sqlite3").string(), "--xlsx", book.string(), "mixes", "notice",
          "A"},
         2,
         "--xlsx: mixes notice shows no table"},
        {"no file name at the end", {"--xlsx"}, 2, "--xlsx needs a file name"},
        {"an empty file name", {"--xlsx=", "series"}, 2, "--xlsx needs a file name"},
        {"the document itself",
         {"--document", document.string(), "--xlsx", document.string(), "series"},
         2,
         "cannot be the --document file"},
        {"a refused check", {"--xlsx", book.string(), "check", "cement=-1"}, 1, "数据输入有误"},
        {"a lot without strengths", {"--xlsx", book.string(), "evaluate"}, 1, "请先输入强度值"},
        {"a refused adjustment after the trial mixes",
         {"--xlsx", book.string(), "trial", "trial", "strength1=0", "adjust"},
         1,
         "数据输入有误"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CliRun r = run(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Nothing is removed between the cases, so a file left by one case would fail this check
        // in the later ones too; the first failure is the one to look at.
        EXPECT_FALSE(fs::exists(book));
        // Checked for every case, though it matters most where both options name this file:
        // neither of the two outputs may create it.
        EXPECT_FALSE(fs::exists(document));
    }
    // A refused run leaves a workbook already there as it was.
    writeFile(book, "the old workbook");
    // Code 1 shows that the run got as far as the calculator's refusal, so the old file survived a
    // real attempt and not a usage error.
    EXPECT_EQ(run({"--xlsx", book.string(), "check", "cement=-1"}).code, 1);
    EXPECT_EQ(readFile(book), "the old workbook");
}

// A workbook that cannot be written fails the run (2) with the program's words, before
// the document is touched, and leaves whatever was at its place as it was.
TEST(WorkbookCli, AWorkbookThatCannotBeWrittenStopsTheRun) {
    Folder folder;
    const fs::path document = folder / "doc.txt";
    // The document exists beforehand with known bytes, so opening it for writing too early would
    // show as a changed or emptied file.
    writeFile(document, "before\r\n");
    const fs::path readOnly = folder / "read-only.xlsx";
    // Replacing a file by renaming another over it needs write permission on the folder, not on
    // the file. The mode set next therefore protects these bytes only if the program looks at the
    // file itself.
    writeFile(readOnly, "old");
    ::chmod(readOnly.c_str(), 0444);
    // A directory that bears a workbook's name, to be given as the target.
    fs::create_directory(folder / "a folder.xlsx");
    struct Case {
        fs::path target;
        // What the message must say about the cause. An empty text is found in any message, so the
        // missing folder is held only to the code, the opening words and the single line.
        const char* reason;
    };
    for (const Case& c : {Case{folder / "a folder.xlsx", "文件夹"}, Case{readOnly, "只读"},
                          Case{folder / "no such folder" / "t.xlsx", ""}}) {
        SCOPED_TRACE(c.target);
        const CliRun r = run({"--document", document.string(), "--xlsx", c.target.string(), "series"});
        EXPECT_EQ(r.code, 2);
        // The message must begin with the program's name, the failure and the full target path;
        // the cause follows the full-width colon.
        EXPECT_EQ(r.err.rfind("quarrion-calc: 导出 Excel 工作簿失败。" + c.target.string() + "：", 0), 0u)
            << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        // Counts line ends, so the message must have exactly one, with no second diagnostic after
        // it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line";
        EXPECT_EQ(readFile(document), "before\r\n") << "the document as it was";
    }
    EXPECT_EQ(readFile(readOnly), "old");
    // A missing parent folder is an error and is not created for the target.
    EXPECT_FALSE(fs::exists(folder / "no such folder"));
}

// Written again, a workbook is replaced whole and keeps its permissions; nothing else
// is left in its folder.
TEST(WorkbookCli, AnOldWorkbookIsReplacedWholeKeepingItsPermissions) {
    Folder folder;
    const fs::path book = folder / "series.xlsx";
    writeFile(book, "an older file");
    ::chmod(book.c_str(), 0640);
    // toGradeIndex=1 ends the series at its first grade, so the table has the single row C15 that
    // is looked for below.
    EXPECT_EQ(run({"--xlsx", book.string(), "series", "toGradeIndex=1"}).code, 0);
    struct stat st {};
    // The mode below means nothing if this fails, so the test stops here.
    ASSERT_EQ(::stat(book.c_str(), &st), 0);
    // The mask drops the file-type bits and keeps the permissions. 0640 is neither the common 0644
    // of a new file nor the 0600 of mkstemp, so a replacement that kept its own mode would usually
    // show.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_NE(readWorkbook(book.string()).find("A3 s C15"), std::string::npos);
    // Counts the folder's entries: 1 is the workbook alone, and a temporary file left beside it
    // would make 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

// On a full disk: the old workbook stays as it was and no part of the new one is left.
TEST(WorkbookCli, AFullDiskLeavesTheOldWorkbook) {
    // The old workbook is handed to the constructor, so it is in place before the run tries to
    // write.
    quarrion::FullDisk disk(
        std::vector<std::pair<std::string, std::string>>{{"series.xlsx", "the old workbook"}});
    // A machine where such a disk cannot be set up skips the test with the reason instead of
    // failing it.
    if (!disk.ready())
        GTEST_SKIP() << disk.why();
    const CliRun r = run({"--xlsx", disk.file("series.xlsx"), "series"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("导出 Excel 工作簿失败。"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("磁盘已满"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(disk.file("series.xlsx")), "the old workbook");
    // The whole list of names is compared, so a partly written file under any other name fails the
    // test as well.
    EXPECT_EQ(disk.names(), std::vector<std::string>{"series.xlsx"});
}

// The workbook is made in the temporary folder first: where that is full, the run fails
// and the target is never created.
TEST(WorkbookCli, AFullTemporaryFolderFailsTheRun) {
    quarrion::FullDisk disk;
    if (!disk.ready())
        GTEST_SKIP() << disk.why();
    // Lies under /tmp and not on the full disk, so the target has its own place and the failure
    // comes from the temporary folder.
    Folder folder;
    const fs::path book = folder / "series.xlsx";
    const char* old = std::getenv("TMPDIR");
    // Copied before setenv, which may invalidate the pointer from getenv. The optional keeps an
    // unset variable apart from one set to an empty text, so each can be put back as it was.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("TMPDIR", disk.path().c_str(), 1);
    const CliRun r = run({"--xlsx", book.string(), "series"});
    // Restored before the checks: the environment belongs to the whole test process, and later
    // tests would otherwise inherit a temporary folder that is full.
    if (saved)
        ::setenv("TMPDIR", saved->c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("导出 Excel 工作簿失败。"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(book));
    EXPECT_TRUE(disk.names().empty()) << "nothing left in the temporary folder";
}

} // namespace
