#pragma once

#include <cairo.h>

#include <string>

namespace report {

// What every chart of the tools draws with: colours, the one sans font, text placed by an anchor.
struct Rgb {
    double r, g, b;
};

// The palette the charts share, so that a figure reads the same in every picture.
constexpr Rgb kInk{0.13, 0.15, 0.19};
constexpr Rgb kSoftInk{0.40, 0.43, 0.48};
constexpr Rgb kGrid{0.88, 0.89, 0.91};
constexpr Rgb kPaper{1.0, 1.0, 1.0};

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void Font(cairo_t* cr, double size, bool bold = false);
// Text anchored by its left (0), centre (0.5) or right (1) edge and its vertical middle.
void Text(cairo_t* cr, const std::string& text, double x, double y, double anchor = 0.0);

// Cairo and fontconfig keep their font caches until told to let go; a tool that ends should leave
// nothing behind (the leak checker of the sanitized build says so). A tool's main holds one.
struct FontCaches {
    ~FontCaches();
};

}  // namespace report
