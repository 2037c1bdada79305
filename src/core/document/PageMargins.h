// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quarrion {

// A rectangle in whole units. Its coordinates grow to the right and downwards;
// right and bottom are the far edges, so width() = right - left.
struct PageRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const PageRect&) const = default;
};

// What the printer tells about the page, all in its device units (dots).
struct PrinterGeometry {
    int dpiX = 0;       // horizontal resolution, dots per inch (> 0)
    int dpiY = 0;       // vertical resolution, dots per inch (> 0)
    int offsetX = 0;    // the printable area's distance from the paper's left edge
    int offsetY = 0;    // ... and from the paper's top edge
    int paperWidth = 0; // the whole sheet
    int paperHeight = 0;
    int printableWidth = 0; // the printable area
    int printableHeight = 0;
};

// The four margins of the page, in 0.1 mm from the paper's edges.
struct PageMarginSizes {
    int left = 250;
    int top = 250;
    int right = 250;
    int bottom = 250;
};

// Where a page's parts lie. Rectangles are measured from the top-left corner of the
// printable area (the origin the printer draws from), y downwards; the *Dots
// rectangles are the same in the printer's device units.
struct PageLayout {
    // The printer's unprintable strips along the paper's edges, 0.1 mm.
    int unprintableLeft = 0;
    int unprintableBottom = 0;
    int unprintableTop = 0;
    int unprintableRight = 0;

    PageRect text;   // the body text, inside the margins
    PageRect header; // from 20 mm below the paper's top edge down to the top margin
    PageRect footer; // from the bottom margin down to (bottom margin - 20 mm) above the
                     // printable area's bottom: 5 mm above it with the usual 25 mm;
                     // without height when the bottom strip is 20 mm or wider

    PageRect textDots;
    PageRect headerDots;
    PageRect footerDots;

    bool hasFooter() const { return footer.height() > 0; }
};

// Lays the page out: the margins, each widened to the unprintable strip on its side
// where that is wider, and the header and footer bands around the text.
PageLayout ApplyPageMargins(const PrinterGeometry& printer, const PageMarginSizes& margins = {});

} // namespace quarrion
