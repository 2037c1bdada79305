// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/PageMargins.h"

#include <algorithm>
#include <cmath>

namespace quarrion {

namespace {

// Tenths of a millimetre in an inch.
constexpr double kTenthsPerInch = 254.0;
// The header starts, and the footer ends, this far (0.1 mm) from the sheet's edge side.
constexpr int kBandEdge = 200;

// Half up: 0.5 added and the fraction dropped.
int roundHalfUp(double value) {
    return static_cast<int>(std::floor(value + 0.5));
}

int toDots(int tenths, int dpi) {
    return roundHalfUp(tenths * static_cast<double>(dpi) / kTenthsPerInch);
}

PageRect toDots(const PageRect& r, int dpiX, int dpiY) {
    return {toDots(r.left, dpiX), toDots(r.top, dpiY), toDots(r.right, dpiX), toDots(r.bottom, dpiY)};
}

} // namespace

PageLayout ApplyPageMargins(const PrinterGeometry& printer, const PageMarginSizes& margins) {
    const double kx = kTenthsPerInch / printer.dpiX;
    const double ky = kTenthsPerInch / printer.dpiY;

    PageLayout page;
    page.unprintableLeft = roundHalfUp(printer.offsetX * kx);
    page.unprintableTop = roundHalfUp(printer.offsetY * ky);
    const int paperWidth = roundHalfUp(printer.paperWidth * kx);
    const int paperHeight = roundHalfUp(printer.paperHeight * ky);

    // The printable area in 0.1 mm.
    const int w = std::abs(roundHalfUp(printer.printableWidth * kx));
    const int h = std::abs(roundHalfUp(printer.printableHeight * ky));
    page.unprintableRight = paperWidth - page.unprintableLeft - w;
    page.unprintableBottom = paperHeight - page.unprintableTop - h;

    const int left = std::max(margins.left, page.unprintableLeft);
    const int top = std::max(margins.top, page.unprintableTop);
    const int right = std::max(margins.right, page.unprintableRight);
    const int bottom = std::max(margins.bottom, page.unprintableBottom);

    // Each edge lies its margin from the paper's edge on that side.
    page.text = {left - page.unprintableLeft, top - page.unprintableTop, w + page.unprintableRight - right,
                 h - bottom + page.unprintableBottom};
    page.header = {page.text.left, kBandEdge - page.unprintableTop, page.text.right, page.text.top};
    page.footer = {page.text.left, page.text.bottom, page.text.right,
                   page.text.bottom + kBandEdge - page.unprintableBottom};

    page.textDots = toDots(page.text, printer.dpiX, printer.dpiY);
    page.headerDots = toDots(page.header, printer.dpiX, printer.dpiY);
    page.footerDots = toDots(page.footer, printer.dpiX, printer.dpiY);
    return page;
}

} // namespace quarrion
