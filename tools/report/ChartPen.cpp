/*
 * Sets colour and font on a cairo context, places text by an anchor, and frees the font caches at
 * the end.
 */
#include "tools/report/ChartPen.h"

#include <fontconfig/fontconfig.h>

namespace report {

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void Font(cairo_t* cr, double size, bool bold) {
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

void Text(cairo_t* cr, const std::string& text, double x, double y, double anchor) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Cairo places text by its baseline. An anchor of 1 moves it left by its full advance.
    cairo_move_to(cr, x - e.x_advance * anchor, y - (e.y_bearing + e.height / 2.0));
    cairo_show_text(cr, text.c_str());
}

FontCaches::~FontCaches() {
    // Cairo's cached fonts hold fontconfig objects, so they must go before FcFini.
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace report
