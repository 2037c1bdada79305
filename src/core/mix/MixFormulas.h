// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// core/mix: the mix formulas every calculator shares, as pure functions: a grade's
// fcu,k, a mix's binder and shares, the binder split by the shares, and the split of
// the aggregate into sand and stone by the mass and by the volume method.
//
// Each formula is evaluated left to right exactly as it is written: Mb × βf / 100 is
// (Mb × βf) / 100, never Mb × (βf / 100). Near a rounding tie the order moves the last
// bit and with it the printed digit (201.5 × 10 / 100 prints 20.1, 201.5 × (10 / 100)
// 20.2), so a caller that needs another order keeps its own. Nothing here rounds: each
// caller rounds where its report does. All of them are cheap enough for a search over
// thousands of mixes.

#include "core/report/MixProportion.h"

namespace quarrion {

// The grades the strength lists hold: C10 to C100 in steps of 5.
inline constexpr int kGradeCount = 19;

// fcu,k in MPa of an item of a grade list: C10 for the first, 5 MPa more for each next.
constexpr int gradeStrength(int gradeIndex) {
    return 10 + 5 * gradeIndex;
}

// Mb = Mc + Mf + Mk.
inline double binderOf(const MixProportion& m) {
    return m.cement + m.flyAsh + m.slag;
}

// A mass as a share of the binder in %: mass / Mb × 100 (βf, βk, an admixture's dosage).
inline double shareOfBinder(double mass, double binder) {
    return mass / binder * 100;
}

// βs = Ms / (Ms + Mg) × 100, in %.
inline double sandRatioOf(const MixProportion& m) {
    return m.sand / (m.sand + m.stone) * 100;
}

// What a mix's masses give, unrounded; shares in %.
struct MixShares {
    double binder = 0;           // Mb = Mc + Mf + Mk
    double waterBinderRatio = 0; // W/B = Mw / Mb
    double flyAshShare = 0;      // βf = Mf / Mb × 100
    double slagShare = 0;        // βk = Mk / Mb × 100
    double sandRatio = 0;        // βs = Ms / (Ms + Mg) × 100
};

// The binder, W/B and shares of a mix. A mix without binder or aggregate gives
// infinities or NaN: callers refuse such a mix first.
inline MixShares mixShares(const MixProportion& m) {
    MixShares s;
    s.binder = binderOf(m);
    s.waterBinderRatio = m.water / s.binder;
    s.flyAshShare = shareOfBinder(m.flyAsh, s.binder);
    s.slagShare = shareOfBinder(m.slag, s.binder);
    s.sandRatio = sandRatioOf(m);
    return s;
}

// A share of the binder as a mass: Mb × share / 100 (Mf, Mk, an admixture's mass).
inline double partOfBinder(double binder, double share) {
    return binder * share / 100;
}

// The binder's three materials, kg.
struct BinderSplit {
    double cement = 0;
    double flyAsh = 0;
    double slag = 0;

    // Sets the cement, fly ash and slag of `mix` to these.
    void into(MixProportion& mix) const {
        mix.cement = cement;
        mix.flyAsh = flyAsh;
        mix.slag = slag;
    }
};

// The binder split by the fly ash and slag shares (%): Mf = Mb × βf / 100,
// Mk = Mb × βk / 100, and the cement the rest, Mc = Mb − Mf − Mk.
inline BinderSplit splitBinder(double binder, double flyAshShare, double slagShare) {
    BinderSplit s;
    s.flyAsh = partOfBinder(binder, flyAshShare);
    s.slag = partOfBinder(binder, slagShare);
    s.cement = binder - s.flyAsh - s.slag;
    return s;
}

// Sand and stone, kg.
struct AggregateSplit {
    double sand = 0;
    double stone = 0;

    // Sets the sand and stone of `mix` to these.
    void into(MixProportion& mix) const {
        mix.sand = sand;
        mix.stone = stone;
    }
};

// The mass method's aggregate, sand and stone together:
// Ms + Mg = Mcp − Mc − Mf − Mk − Mw, from the assumed mass Mcp of a cubic metre.
inline double aggregateByMass(double assumedMass, const MixProportion& m) {
    return assumedMass - m.cement - m.flyAsh - m.slag - m.water;
}

// An aggregate mass split by the sand ratio βs (%): Ms = (Ms + Mg) × βs / 100, and
// the stone the rest, Mg = (Ms + Mg) − Ms.
inline AggregateSplit splitAggregate(double aggregate, double sandRatio) {
    AggregateSplit s;
    s.sand = aggregate * sandRatio / 100;
    s.stone = aggregate - s.sand;
    return s;
}

// The divisor of the volume method's split, b × ρg + (1 − b) × ρs with b = βs / 100;
// where it is 0 the sand ratio and the densities give no split.
inline double volumeSplitDivisor(double sandRatio, double rhoSand, double rhoStone) {
    const double b = sandRatio / 100;
    return b * rhoStone + (1 - b) * rhoSand;
}

// An aggregate volume V (m3) split by the sand ratio βs (%) into masses that fill it:
// V = Ms / ρs + Mg / ρg and βs = Ms / (Ms + Mg), so with b = βs / 100
// Ms = V × b × ρs × ρg / divisor and Mg = V × (1 − b) × ρs × ρg / divisor.
inline AggregateSplit splitAggregateByVolume(double volume, double sandRatio, double rhoSand,
                                             double rhoStone) {
    const double b = sandRatio / 100;
    const double divisor = volumeSplitDivisor(sandRatio, rhoSand, rhoStone);
    AggregateSplit s;
    s.sand = volume * b * rhoSand * rhoStone / divisor;
    s.stone = volume * (1 - b) * rhoSand * rhoStone / divisor;
    return s;
}

} // namespace quarrion
