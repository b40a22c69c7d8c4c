#pragma once
#include <SDL.h>

// The floor under a running window's cost: one texture the size of the renderer's output, drawn once
// (a flat colour), for a bare loop to copy to the window and present every frame.
inline SDL_Texture* WindowPicture(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_SetRenderTarget(renderer, picture);
  SDL_SetRenderDrawColor(renderer, 40, 60, 120, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderTarget(renderer, nullptr);
  return picture;
}
