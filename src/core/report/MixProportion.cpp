// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report/MixProportion.h"

namespace quarrion {

// Gives the named masses an index, so that boxes, report lines and ratios can loop over them in
// one order. The order here must match kNames and kLabels, and the index must be below 7.
double& MixProportion::operator[](std::size_t i) {
    double* fields[] = {&cement, &flyAsh, &slag, &sand, &stone, &water, &admixture};
    return *fields[i];
}

double MixProportion::operator[](std::size_t i) const {
    const double fields[] = {cement, flyAsh, slag, sand, stone, water, admixture};
    return fields[i];
}

MixProportion MixProportion::ratiosToCement(Admixture materials) const {
    MixProportion ratios;
    ratios.cement = 1;
    // Starts at 1 because cement's ratio is set exactly. A cement mass of 0 gives infinity or NaN
    // here, which ReportText notices when it prints the ratio.
    for (std::size_t i = 1; i < materialCount(materials); ++i)
        ratios[i] = (*this)[i] / cement;
    return ratios;
}

} // namespace quarrion
