#pragma once

#include <string>
#include <vector>

namespace orvex::platform {

// Message boxes and a small progress window over the SDL library, for the moments before the
// game window exists. Both need a display; without one they report failure and the caller falls
// back to the terminal.

enum class MessageBoxKind { information, warning, error };

struct MessageBoxButton {
  int id;
  std::string text;
  bool is_default = false;  // chosen by the return key
  bool is_cancel = false;   // chosen by the escape key
};

// True when a window system is reachable (DISPLAY or WAYLAND_DISPLAY set).
bool display_available();

// Shows a modal box with no parent window. Returns the chosen button's id, the cancel button's
// id when the box was closed, or -1 when no box could be shown.
int show_message_box(MessageBoxKind kind, const std::string& title, const std::string& text,
                     const std::vector<MessageBoxButton>& buttons);

// A small top-level window whose title carries a text and whose body is a progress bar. It is
// redrawn only when it is opened and on every set(); pending window events are drained then.
class ProgressWindow {
 public:
  ProgressWindow(const std::string& title, int width, int height);
  ~ProgressWindow();
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  bool ok() const { return window_ != nullptr; }
  // fraction in [0, 1]; below 0 draws no bar.
  void set(const std::string& text, double fraction);

 private:
  void draw(double fraction);
  void pump();
  void* window_ = nullptr;    // SDL_Window
  void* renderer_ = nullptr;  // SDL_Renderer
  std::string title_;
  bool video_started_ = false;
};

}  // namespace orvex::platform
