#pragma once
// The ring's ten symbols as vector shapes, shared by the lamp tiles and the bet-slot buttons:
// 1 cherry, 2 orange, 3 bell, 4 watermelon, 5 star, 6 bar, 7 golden seven, 8 jewelled crown,
// 9 and 10 the bonus marks (a golden fish medal and a pearl shell).

#include <cairo.h>

#include "content/art/canvas.h"

namespace art {

inline constexpr int kSymbols = 10;

void DrawSymbol(cairo_t* cr, int symbol, double cx, double cy, double size);  // fits a size x size box
Rgb SymbolTint(int symbol);  // the colour a symbol's lamp well and button are tinted with

}  // namespace art
