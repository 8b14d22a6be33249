#pragma once
// The game's application icon, painted with the same shapes as the table: a bevelled
// plate holding a ring of lamps around the golden seven.

#include <cairo.h>

namespace art {

void PaintIcon(cairo_t* cr, double size);  // fills a size x size square, transparent corners

}  // namespace art
