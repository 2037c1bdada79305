// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/design/WaterBinderSteps.h"

#include "core/report/ReportText.h"
#include "core/rules/DesignRules.h"

namespace quarrion {

namespace {

// Writes the report steps from the preparation strength to the water-binder ratio, for either
// design method. The figures arrive finished in a WaterBinderRatio; its source fields choose which
// lines explain them, and nothing is calculated here. The method sets the step numbers, one higher
// for the mass method, whose report opens with the assumed mass, and the wording of the cement
// grade line.
const char* strengthHeading(DesignMethod method) {
    return method == DesignMethod::Mass ? "　　2.计算混凝土配制强度：" : "　　1.计算混凝土配制强度：";
}

const char* ratioHeading(DesignMethod method) {
    return method == DesignMethod::Mass ? "　　3.计算水胶比：" : "　　2.计算水胶比：";
}

// The index must be 0, 1 or 2, for 32.5, 42.5 and 52.5; it goes straight into the array.
const char* surplusCoefficientLine(DesignMethod method, int cementGradeIndex) {
    static constexpr const char* kMass[] = {
        "　　　按规程水泥强度等级值为32.5MPa时，选取水泥强度等级富余系数 γc＝",
        "　　　按规程水泥强度等级值为42.5MPa时，选取水泥强度等级富余系数 γc＝",
        "　　　按规程水泥强度等级值为52.5MPa时，选取水泥强度等级富余系数 γc＝",
    };
    static constexpr const char* kVolume[] = {
        "　　　按规程水泥强度等级32.5号时，选取水泥强度等级富余系数 γc＝",
        "　　　按规程水泥强度等级42.5号时，选取水泥强度等级富余系数 γc＝",
        "　　　按规程水泥强度等级52.5号时，选取水泥强度等级富余系数 γc＝",
    };
    return (method == DesignMethod::Mass ? kMass : kVolume)[cementGradeIndex];
}

// Position 2 is C20 and position 7 is C45, so C35 at position 5 prints 5.0. The values stand
// inside the texts and must be kept in step with those the calculation uses.
const char* tableSigmaLine(int gradeIndex) {
    if (gradeIndex <= 2)
        return "　　　无混凝土强度统计资料时，按规程混凝土强度等级小于等于C20时，选取混凝土强度标准差 "
               "σ＝4.0 (MPa)";
    if (gradeIndex <= 7)
        return "　　　无混凝土强度统计资料时，按规程混凝土强度等级C25--C45时，选取混凝土强度标准差 σ＝5.0 "
               "(MPa)";
    return "　　　无混凝土强度统计资料时，按规程混凝土强度等级C50--C55时，选取混凝土强度标准差 σ＝6.0 "
           "(MPa)";
}

const char* raisedSigmaLine(int gradeIndex) {
    return gradeIndex <= 4
               ? "　　　对于混凝土强度等级不大于C30的混凝土，混凝土强度标准差取最小值σ＝3.0 (MPa)"
               : "　　　对于强度等级大于C30且小于C60的混凝土，混凝土强度标准差取最小值σ＝4.0 (MPa)";
}

void appendPreparationStrength(ReportText& r, const WaterBinderRatio& w, DesignMethod method) {
    r.line(strengthHeading(method));
    // Without a sigma the strength is 1.15 times the grade, so that case returns before the 1.645
    // formula; C60 gives 69.0.
    switch (w.sigmaSource) {
    case SigmaSource::None:
        r.valueLine("　　　混凝土配制强度 fcu,o＝1.15×fcu,k＝", w.fcuo, 1, "（MPa）");
        return;
    case SigmaSource::Table:
        r.line(tableSigmaLine(w.gradeIndex));
        break;
    case SigmaSource::Statistics:
        r.line("　　　具有近1-3个月的同一品种、同一强度等级混凝土的强度资料，经统计计算得：");
        r.valueLine("　　　混凝土强度标准差 σ＝", w.enteredSigma, 1, "（MPa）");
        // The entered sigma is printed first and its replacement after it, so the result can be
        // followed: for C30 an entered 2.5 is raised to 3.0, and 30 + 1.645 × 3.0 gives 34.9.
        if (w.sigmaRaised)
            r.line(raisedSigmaLine(w.gradeIndex));
        break;
    }
    r.valueLine("　　　混凝土配制强度 fcu,o＝fcu,k＋1.645×σ＝", w.fcuo, 1, "（MPa）");
}

void appendBinderStrength(ReportText& r, const WaterBinderRatio& w, DesignMethod method) {
    // A measured binder strength needs no derivation, so the cement strength and the influence
    // factors are left out.
    if (w.binderSource == BinderStrengthSource::Measured) {
        r.valueLine("　　　实测胶凝材料28d胶砂抗压强度 fb＝", w.fb, 1, "（MPa）");
        return;
    }
    r.line("　　　无胶凝材料28d胶砂抗压实测值时，用fb=γf×γs×fce计算。");
    if (w.binderSource == BinderStrengthSource::CementGrade) {
        r.line("　　　无水泥28d胶砂抗压实测值时，用fce＝γc×fce,g计算。");
        r.valueLine(surplusCoefficientLine(method, w.cementGradeIndex), w.gammaC, 2);
        r.valueLine("　　　水泥28d胶砂抗压强度 fce＝γc×fce,g＝", w.fce, 1, "（MPa）");
    } else {
        r.valueLine("　　　实测水泥28d胶砂抗压强度 fce＝", w.fce, 1, "（MPa）");
    }
    r.valueLine("　　　粉煤灰影响系数 γf＝", w.gammaF, 2);
    r.valueLine("　　　矿渣粉影响系数 γs＝", w.gammaS, 2);
    r.valueLine("　　　胶凝材料28d胶砂抗压强度 fb＝γf×γs×fce＝", w.fb, 1, "（MPa）");
}

} // namespace

// The strengths come first because the last line puts them into the formula. With αa 0.53, αb
// 0.20, fb 49.3 and fcu,o 38.2 it reads 26.13 / (38.2 + 5.23), which is 0.60.
void appendWaterBinderSteps(ReportText& r, const WaterBinderRatio& w, DesignMethod method) {
    appendPreparationStrength(r, w, method);
    r.line(ratioHeading(method));
    appendBinderStrength(r, w, method);
    r.append("　　　水胶比公式系数 αa＝");
    r.appendNumber(w.alphaA, 2);
    r.append("，αb＝");
    r.appendNumber(w.alphaB, 2);
    r.endLine();
    r.valueLine("　　　水胶比 W/B＝αa×fb／（fcu,o＋αa×αb×fb）＝", w.wb, 2);
}

} // namespace quarrion
