// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document/FileSystem.h"
#include "core/form/ReportCalculator.h"
#include "core/mix/MixFormulas.h"
#include "core/stats/StrengthList.h"
#include "core/stats/StrengthTable.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarrion {

// One check of a strength evaluation: the limit, the value held against it (at
// least the limit to pass), and whether it passes; with their names as the report
// prints them ("mfcu", "fcu,k＋λ1×Sfcu").
struct LimitCheck {
    std::string id;
    double limit = 0;
    double actual = 0;
    bool pass = false;
    std::string actualName;
    std::string limitName;
};

// The strength evaluation of a lot by GB/T 50107-2010: the cube strengths of its
// groups in a list (newest on top, as the standard deviation's), the grade and the
// method, and a report that says whether the lot passes.
class StrengthEvaluationCalculator : public ReportCalculator {
public:
    // How the lot is evaluated, as methodIndex chooses and as the results give it.
    enum Method { Automatic = 0, KnownSigma = 1, UnknownSigma = 2, NonStatistical = 3 };

    StrengthEvaluationCalculator(Prompter& prompter, ReportDocument& document);

    std::string_view name() const override { return "evaluate"; }
    std::string_view title() const override { return "混凝土强度检验评定"; }

    // "<< 添加(&A)": reads the strength box and puts its value on top of the list.
    // False when a box does not hold a number. Whatever changes the list (adding,
    // pasting, importing, deleting, clearing) clears the results of an evaluation,
    // which are the list's no longer.
    bool add();
    // Selects a row (0 = top), or none with -1 or any index outside the list.
    void selectRow(int row) { strengths_.selectRow(row); }
    // "删除(&D)": removes the selected row, if any.
    void deleteSelected() { strengths_.deleteSelected(); }
    // "清空(&L)": removes every row.
    void clear() { strengths_.clear(); }
    // "粘贴(&P)": adds every number of the values box, in order, and empties the box;
    // when one of its words is not a number, adds none and says which word it is.
    bool paste();
    // "导入(&M)...": reads the chosen text or CSV file as a table of strengths, with the
    // checks a document's opening makes (a regular file, never waited on) and at most
    // kMaxStrengthFileBytes. Nothing, with the message, when it cannot be read.
    std::optional<StrengthTable> openImport(const std::string& path, FileSystem& fs = systemFileSystem());
    // Then adds the strengths of one column of the table (or kEveryColumn) in the file's
    // order and says how many; adds none, with the message, when one of them is not a
    // strength or the list would hold more than kMaxStrengths. Returns how many it added.
    std::size_t import(const StrengthTable& table, int column);
    // The column the next import=FILE of quarrion-calc reads (its column=N step);
    // nothing: the one the file names (StrengthTable::strengthColumn).
    void setImportColumn(std::optional<int> column) { importColumn_ = column; }
    std::optional<int> importColumn() const { return importColumn_; }
    // "评定(&B)".
    bool evaluate() { return calculate(); }

    // The project and the structural part the lot comes from, as one line each (a line
    // break or tab typed into the box counts as a space, the blanks at either end go);
    // empty when not typed. The report names them when typed, and so does the record.
    std::string project() const { return lineOfBox("project"); }
    std::string part() const { return lineOfBox("part"); }

    // The rows' texts, top first, and the selected row (-1 for none).
    std::vector<std::string> rows() const { return strengths_.texts(); }
    int selectedRow() const { return strengths_.selectedRow(); }
    StrengthList& strengths() { return strengths_; }
    const StrengthList& strengths() const { return strengths_; }

    // The results of the last evaluation of the list (none: no checks, and 0).
    int count() const { return static_cast<int>(count_); }
    double mean() const { return mean_; }
    double sd() const { return sd_; }       // the S the evaluation used: Sfcu or 2.5 for σ unknown
    double lotSd() const { return lotSd_; } // the lot's own Sfcu
    double min() const { return min_; }
    double fcuk() const { return fcuk_; } // the grade the lot was evaluated for, MPa
    Method method() const { return static_cast<Method>(static_cast<int>(method_)); }
    double gradeStrengthUsed() const { return fcuk_; }    // fcu,k of the grade the lot was evaluated for
    double sigma0Typed() const { return sigma0Typed_; }   // σ0 as typed, for σ known
    double lambda(int k) const { return lambda_[k - 1]; } // λ1 … λ4
    double sigma0Used() const { return sigma0Used_; }     // σ0 or 2.5, for σ known
    const std::vector<LimitCheck>& checks() const { return checks_; }
    bool pass() const { return pass_; }

    std::vector<ExtraResult> extraResults() const override;

protected:
    void onItemChosen(std::string_view list, int index) override;
    bool checkInputs() override;
    std::optional<std::string> refusal() override;
    void composeReport(ReportText& report) override;

private:
    // An evaluation worked out before its report is composed, so that a refusal (a
    // figure that is not finite) leaves every result as it was.
    struct Outcome {
        int n = 0;
        double mean = 0;   // mfcu
        double sfcu = 0;   // Sfcu as computed (0 when n = 1)
        double sd = 0;     // the S used: Sfcu' for σ unknown
        double min = 0;    // fcu,min
        double fcuk = 0;   // the grade
        double sigma0 = 0; // σ0' for σ known
        Method method = NonStatistical;
        double lambda[4] = {0, 0, 0, 0};
        std::vector<LimitCheck> checks;
        bool pass = false;
        bool computable = true; // false when the sum of squares overflows
    };

    Method methodToUse() const;
    std::string lineOfBox(std::string_view name) const;
    Outcome evaluateLot() const;
    void forgetEvaluation();
    // The report's parts, top first: the lot and its strengths, the statistics, the
    // method and its coefficients, the checks with the verdict.
    void writeLot(ReportText& r, const Outcome& o, const std::vector<double>& f) const;
    static void writeStatistics(ReportText& r, const Outcome& o);
    void writeMethod(ReportText& r, const Outcome& o) const;
    static void writeChecks(ReportText& r, const Outcome& o);
    // Keeps the evaluation's results for the getters and the record.
    void keepResults(const Outcome& o);

    double strength_ = 0;
    double sigma0_ = 4.0;
    StrengthList strengths_;
    std::optional<int> importColumn_;

    double count_ = 0;
    double mean_ = 0;
    double sd_ = 0;
    double lotSd_ = 0;
    double min_ = 0;
    double method_ = 0;
    double lambda_[4] = {0, 0, 0, 0};
    double sigma0Used_ = 0;
    double sigma0Typed_ = 0;
    double fcuk_ = 0;
    std::vector<LimitCheck> checks_;
    bool pass_ = false;
    Outcome outcome_; // the evaluation the report is composed from
};

// The messages of the evaluation, in the order its checks come.
inline constexpr const char* kNoStrengthsMessage = "请先输入强度值。";
inline constexpr const char* kStrengthInputMessage = kInputCorrectionMessage;
inline constexpr const char* kKnownSigmaLotMessage = "标准差已知方案的一个检验批应为连续的3组试件，请改正。";
inline constexpr const char* kTooFewForStatisticsMessage = "样本容量少于10组，应采用非统计方法评定，请改正。";
// The import's message for a file above kMaxStrengthFileBytes (the path follows it).
inline constexpr const char* kStrengthFileTooLargeMessage = "该文件太大，无法导入：强度值文件至多16 MiB。";

// The message for a pasted word that is not a number.
std::string notAStrengthMessage(std::string_view word);

} // namespace quarrion
