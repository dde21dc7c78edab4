#include "platform/message_box.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace orvex::platform {

bool display_available() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

int show_message_box(MessageBoxKind kind, const std::string& title, const std::string& text,
                     const std::vector<MessageBoxButton>& buttons) {
  if (!display_available() || buttons.empty()) return -1;
  std::vector<SDL_MessageBoxButtonData> data;
  int cancel_id = buttons.back().id;
  for (const MessageBoxButton& b : buttons) {
    Uint32 flags = 0;
    if (b.is_default) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (b.is_cancel) {
      flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
      cancel_id = b.id;
    }
    data.push_back({flags, b.id, b.text.c_str()});
  }
  SDL_MessageBoxData box{};
  box.flags = kind == MessageBoxKind::error     ? SDL_MESSAGEBOX_ERROR
              : kind == MessageBoxKind::warning ? SDL_MESSAGEBOX_WARNING
                                                : SDL_MESSAGEBOX_INFORMATION;
  box.title = title.c_str();
  box.message = text.c_str();
  box.numbuttons = static_cast<int>(data.size());
  box.buttons = data.data();
  int chosen = -1;
  if (SDL_ShowMessageBox(&box, &chosen) != 0) return -1;
  return chosen < 0 ? cancel_id : chosen;
}

ProgressWindow::ProgressWindow(const std::string& title, int width, int height) : title_(title) {
  if (!display_available()) return;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    video_started_ = true;
  }
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                       height, SDL_WINDOW_SHOWN | SDL_WINDOW_ALWAYS_ON_TOP);
  if (!window) return;
  window_ = window;
  renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  draw(-1.0);
}

ProgressWindow::~ProgressWindow() {
  if (renderer_) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(renderer_));
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  if (window_) pump();
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void ProgressWindow::set(const std::string& text, double fraction) {
  if (!window_) return;
  SDL_SetWindowTitle(static_cast<SDL_Window*>(window_), (title_ + " - " + text).c_str());
  draw(fraction);
}

void ProgressWindow::draw(double fraction) {
  if (renderer_) {
    auto* r = static_cast<SDL_Renderer*>(renderer_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    SDL_SetRenderDrawColor(r, 240, 240, 240, 255);
    SDL_RenderClear(r);
    const SDL_Rect frame{10, h / 2 - 12, w - 20, 24};
    SDL_SetRenderDrawColor(r, 90, 90, 90, 255);
    SDL_RenderDrawRect(r, &frame);
    if (fraction >= 0.0) {
      const int filled = static_cast<int>((frame.w - 4) * std::clamp(fraction, 0.0, 1.0));
      const SDL_Rect bar{frame.x + 2, frame.y + 2, filled, frame.h - 4};
      SDL_SetRenderDrawColor(r, 40, 120, 210, 255);
      SDL_RenderFillRect(r, &bar);
    }
    SDL_RenderPresent(r);
  }
  pump();
}

void ProgressWindow::pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
}

}  // namespace orvex::platform
