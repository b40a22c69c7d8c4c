#include "engine/input/SdlEventPump.h"

#include "engine/input/Input.h"
#include "engine/video/sdl/SdlRenderer.h"

namespace engine {

bool SdlEventPump::Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
  return !quit_;
}

void SdlEventPump::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  input_.PushApplicationPause(paused);
}

void SdlEventPump::PushPointer(PointerEvent::Type type, Vec2 screenPixels) {
  input_.PushPointer(type, Input::ScreenPixelsToWorld(screenPixels), screenPixels);
}

void SdlEventPump::Handle(const SDL_Event& e) {
  if (renderer_.HandleEvent(e)) return;
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerHeld_) break;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down == mouseHeld_) break;
      mouseHeld_ = down;
      PushPointer(down ? PointerEvent::Type::Down : PointerEvent::Type::Up,
                  SdlRenderer::MouseToScreenPixels(e.button.x, e.button.y));
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
      PushPointer(PointerEvent::Type::Move, SdlRenderer::MouseToScreenPixels(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
      if (fingerHeld_ || mouseHeld_) break;  // only the first finger aims
      fingerHeld_ = true;
      finger_ = e.tfinger.fingerId;
      PushPointer(PointerEvent::Type::Down, SdlRenderer::TouchToScreenPixels(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (!fingerHeld_ || e.tfinger.fingerId != finger_) break;
      bool up = e.type == SDL_FINGERUP;
      if (up) fingerHeld_ = false;
      PushPointer(up ? PointerEvent::Type::Up : PointerEvent::Type::Move,
                  SdlRenderer::TouchToScreenPixels(e.tfinger.x, e.tfinger.y));
      break;
    }
    case SDL_KEYDOWN:
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
        input_.PushBackKey();
      }
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          SetPaused(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          SetPaused(false);
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      break;
    default:
      break;
  }
}

}  // namespace engine
