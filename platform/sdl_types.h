#pragma once

// Plain values of the desktop layer: subsystem and window flags, the key, modifier and gamepad
// codes the program uses, and the neutral event record. Codes follow the USB usage numbering that
// SDL uses for scancodes, and SDL's own gamepad button and axis numbering, so the numbers are the
// same whichever back end produced them.

#include <cstdint>
#include <string>

namespace orvex::platform {

// Opaque handles; each back end defines what they point to.
struct PlatformWindow;
struct PlatformGamepad;
struct AudioStream;

using GamepadId = uint32_t;

// Subsystems.
inline constexpr uint32_t kInitAudio = 0x10;
inline constexpr uint32_t kInitVideo = 0x20;
inline constexpr uint32_t kInitGamepad = 0x2000;

// Window flags (creation and state). Fullscreen is always desktop fullscreen.
inline constexpr uint64_t kWindowFullscreen = 0x1;
inline constexpr uint64_t kWindowResizable = 0x20;
inline constexpr uint64_t kWindowMinimized = 0x40;
inline constexpr uint64_t kWindowVulkan = 0x10000000;

inline constexpr int kNumScancodes = 512;

// Scancodes.
enum Scancode : int {
  kScancodeUnknown = 0,
  kScancodeA = 4,
  kScancodeC = 6,
  kScancodeS = 22,
  kScancodeV = 25,
  kScancodeW = 26,
  kScancodeX = 27,
  kScancodeZ = 29,
  kScancode1 = 30,
  kScancode9 = 38,
  kScancode0 = 39,
  kScancodeReturn = 40,
  kScancodeEscape = 41,
  kScancodeBackspace = 42,
  kScancodeSpace = 44,
  kScancodeMinus = 45,
  kScancodeSemicolon = 51,
  kScancodeComma = 54,
  kScancodePeriod = 55,
  kScancodeF1 = 58,
  kScancodeF2 = 59,
  kScancodeF7 = 64,
  kScancodeF8 = 65,
  kScancodeF9 = 66,
  kScancodeF10 = 67,
  kScancodeF11 = 68,
  kScancodeF12 = 69,
  kScancodeDelete = 76,
  kScancodeRight = 79,
  kScancodeLeft = 80,
  kScancodeDown = 81,
  kScancodeUp = 82,
  kScancodeKpMinus = 86,
  kScancodeKp1 = 89,
  kScancodeKp9 = 97,
  kScancodeKp0 = 98,
  kScancodeKpPeriod = 99,
  kScancodeQ = 20,
  kScancodeLCtrl = 224,
  kScancodeLShift = 225,
  kScancodeLAlt = 226,
};

// Key codes: the character for printable keys, the scancode with bit 30 for the rest.
inline constexpr int32_t kKeycodeScancodeMask = 1 << 30;
constexpr int32_t keycode_from_scancode(int scancode) { return scancode | kKeycodeScancodeMask; }
inline constexpr int32_t kKeyReturn = '\r';
inline constexpr int32_t kKeyEscape = 0x1b;
inline constexpr int32_t kKeyBackspace = '\b';
inline constexpr int32_t kKeySpace = ' ';
inline constexpr int32_t kKeyDelete = 0x7f;
inline constexpr int32_t kKeyKp0 = keycode_from_scancode(kScancodeKp0);
inline constexpr int32_t kKeyKp1 = keycode_from_scancode(kScancodeKp1);
inline constexpr int32_t kKeyKp9 = keycode_from_scancode(kScancodeKp9);
inline constexpr int32_t kKeyKpMinus = keycode_from_scancode(kScancodeKpMinus);
inline constexpr int32_t kKeyKpPeriod = keycode_from_scancode(kScancodeKpPeriod);

// Modifier bits.
inline constexpr uint16_t kModLShift = 0x1;
inline constexpr uint16_t kModRShift = 0x2;
inline constexpr uint16_t kModLCtrl = 0x40;
inline constexpr uint16_t kModRCtrl = 0x80;
inline constexpr uint16_t kModLAlt = 0x100;
inline constexpr uint16_t kModRAlt = 0x200;
inline constexpr uint16_t kModShift = kModLShift | kModRShift;
inline constexpr uint16_t kModCtrl = kModLCtrl | kModRCtrl;
inline constexpr uint16_t kModAlt = kModLAlt | kModRAlt;

// Gamepad buttons by position.
enum GamepadButton : int {
  kButtonInvalid = -1,
  kButtonSouth = 0,
  kButtonEast = 1,
  kButtonWest = 2,
  kButtonNorth = 3,
  kButtonBack = 4,
  kButtonGuide = 5,
  kButtonStart = 6,
  kButtonLeftStick = 7,
  kButtonRightStick = 8,
  kButtonLeftShoulder = 9,
  kButtonRightShoulder = 10,
  kButtonDpadUp = 11,
  kButtonDpadDown = 12,
  kButtonDpadLeft = 13,
  kButtonDpadRight = 14,
  kButtonCount = 21,
};

enum GamepadAxis : int {
  kAxisInvalid = -1,
  kAxisLeftX = 0,
  kAxisLeftY = 1,
  kAxisRightX = 2,
  kAxisRightY = 3,
  kAxisLeftTrigger = 4,
  kAxisRightTrigger = 5,
  kAxisCount = 6,
};

enum class EventType : uint32_t {
  none,
  quit,
  window_close_requested,
  window_focus_gained,
  window_focus_lost,
  window_resized,
  window_minimized,
  window_restored,
  window_enter_fullscreen,
  window_leave_fullscreen,
  key_down,
  key_up,
  text_input,
  gamepad_added,
  gamepad_removed,
  gamepad_button_down,
  gamepad_button_up,
  gamepad_axis_motion,
};

// One event, whatever produced it. Only the fields of its type are meaningful.
struct Event {
  EventType type = EventType::none;
  int scancode = 0;       // key events
  int32_t key = 0;        // key events: key code
  uint16_t mod = 0;       // key events: modifier bits
  bool repeat = false;    // key events: auto-repeat
  std::string text;       // text input
  GamepadId which = 0;    // gamepad events
  int button = 0;         // gamepad button events
  int axis = 0;           // gamepad axis events
  int16_t value = 0;      // gamepad axis events
  int width = 0;          // window resize
  int height = 0;
};

}  // namespace orvex::platform
