// The floor of a start: a page whose program opens the same kind of window and renderer as
// the game, clears the screen and says, as the game does, when its first frame is drawn. The
// bench measures it beside the game, so that a start's goal can be read against what this
// browser does with a program that does nothing.
#include <SDL.h>
#include <emscripten.h>

static SDL_Renderer* renderer;

static void Frame(void) {
  SDL_SetRenderDrawColor(renderer, 16, 32, 64, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  EM_ASM({
    if (!Module.zediFirstFrame) Module.zediFirstFrame = performance.now();
  });
}

int main(void) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("blank", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 480, 854, 0);
  if (!window) return 1;
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) return 1;
  emscripten_set_main_loop(Frame, 0, 0);
  return 0;
}
