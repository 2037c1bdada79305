#include "core/report/MixProportion.h"

namespace quarrion {

double& MixProportion::operator[](std::size_t i) {
    double* fields[] = {&cement, &flyAsh, &slag, &sand, &stone, &water, &admixture};
    return *fields[i];
}

double MixProportion::operator[](std::size_t i) const {
    const double fields[] = {cement, flyAsh, slag, sand, stone, water, admixture};
    return fields[i];
}

} // namespace quarrion
