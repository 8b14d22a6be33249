#pragma once
// A window of another shape than the game's (a tall phone, a wide monitor) shows the 480 x 854
// picture letterboxed, centred as laid out. Its margins continue the screen's background as if
// mirrored at the picture's edges, again and again for a margin wider than the picture, so
// that nothing ends at the picture's edge: no black band, no seam. What covered the
// background (a modal's veil) covers the margins as it covers the picture.

#include <vector>

#include "host/sdl/painter.h"

struct SDL_Rect;
struct SDL_Renderer;

namespace host::sdl {

// Where SDL's logical size puts the canvas in a `width` x `height` output, in output pixels.
SDL_Rect LetterboxOf(int width, int height);

// Draws the margins of the renderer's output in its own pixels (the logical size is set aside
// and put back): the backdrop and then each cover, as the painter found them. The picture's
// own place is left to the canvas drawn over it.
void FillMargins(SDL_Renderer* renderer, const Painter::Cover& backdrop, const std::vector<Painter::Cover>& covers);

}  // namespace host::sdl
