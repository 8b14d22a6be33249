// zedi-icon: writes the application icon, painted by the game's art code, as a PNG of a
// given size or as SVG. Run by the build for the installed icon theme.
//   zedi-icon SIZE FILE.png | zedi-icon svg FILE.svg
#include <cairo-svg.h>
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/art/icon.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zedi-icon SIZE FILE.png | zedi-icon svg FILE.svg\n");
    return 2;
  }
  const std::string kind = argv[1];
  const std::string file = argv[2];
  if (kind == "svg") {
    cairo_surface_t* s = cairo_svg_surface_create(file.c_str(), 256, 256);
    cairo_t* cr = cairo_create(s);
    art::PaintIcon(cr, 256);
    cairo_destroy(cr);
    cairo_surface_finish(s);
    const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    if (!ok) std::fprintf(stderr, "zedi-icon: cannot write %s\n", file.c_str());
    return ok ? 0 : 1;
  }
  const int size = std::atoi(kind.c_str());
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "zedi-icon: size %s is not 16 .. 1024\n", kind.c_str());
    return 2;
  }
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(s);
  art::PaintIcon(cr, size);
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(s, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  if (!ok) std::fprintf(stderr, "zedi-icon: cannot write %s\n", file.c_str());
  return ok ? 0 : 1;
}
