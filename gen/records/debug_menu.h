#pragma once

// The guest debug menu: its block of three window words and two saved open flags, the fields
// of its window records beyond the framework's, its class tables, entry templates, titles and
// layout constants (program image), the switch table of window A and the debug flag words.

#include "runtime/memory.h"

namespace orvex::gen::debug_menu {

// DebugMenuBlock
inline constexpr u32 kWindowA = 0x8c189270;
inline constexpr u32 kWindowB = 0x8c189274;
inline constexpr u32 kWindowC = 0x8c189278;
inline constexpr u32 kSavedOpenC = 0x8c18927c;
inline constexpr u32 kSavedOpenB = 0x8c189280;
inline constexpr u32 kWindowABytes = 768, kWindowBcBytes = 504;

// DebugWindowRecord words the menu uses (the framework's own are in debug_ui_framework.h).
inline constexpr u32 kClassWord = 20;
inline constexpr u32 kOpenFlag = 68;
inline constexpr u32 kTextAttr = 156;
inline constexpr u32 kMenuEntry = 496;
inline constexpr u32 kSwitchBoxes = 508;  // window A: one box pointer per switch row
inline constexpr u32 kWord764 = 764;      // window A: zeroed after the boxes are made

// Menu-entry record (32 bytes, copied from a template) and the entry's mark values.
inline constexpr u32 kEntryBytes = 32;
inline constexpr u32 kEntryWindow = 12;
inline constexpr u32 kMarkOpen = 26;
inline constexpr u32 kMarkClosed = 0xffffffff;
inline constexpr u32 kFrameStyle = 3891;
inline constexpr u32 kInputClose = 0x400;  // bit of the input record's word +4

// Program image: class tables, entry templates, titles and the f32 constants K1 to K13.
inline constexpr u32 kClassA = 0x8c116180, kClassB = 0x8c116290, kClassC = 0x8c1163a0;
inline constexpr u32 kTemplateA = 0x8c1271e8, kTemplateB = 0x8c127208, kTemplateC = 0x8c127228;
inline constexpr u32 kTitleA = 0x8c11034c, kTitleB = 0x8c110378, kTitleC = 0x8c1103f8;
inline constexpr u32 kK1 = 0x8c05caac, kK2 = 0x8c05cab0;
inline constexpr u32 kK3 = 0x8c05d690, kK4 = 0x8c05d694;
inline constexpr u32 kK5 = 0x8c05e1dc, kK6 = 0x8c05e1e0;
inline constexpr u32 kK7 = 0x8c05cc0c, kK8 = 0x8c05cc10, kK9 = 0x8c05cc14, kK10 = 0x8c05cc04;
inline constexpr u32 kK11 = 0x8c05d09c, kK12 = 0x8c05d0a0, kK13 = 0x8c05d0a4;

// Window B's texts.
inline constexpr u32 kSlotHeaderFormat = 0x8c110384, kSlotRowFormat = 0x8c110394;

// Window A's switch table and texts.
inline constexpr u32 kSwitchCount = 0x8c10ff4c;  // debug_switch_count
inline constexpr u32 kSwitchRows = 0x8c126df8;   // debug_switch_rows, 16 bytes a row
inline constexpr u32 kSwitchRowBytes = 16;
inline constexpr u32 kRowFlagIndex = 0, kRowFlagMask = 4, kRowLabel = 8;
inline constexpr u32 kSwitchLabels = 0x8c10ff50;  // 16 bytes a label
inline constexpr u32 kSwitchRowCapacity = 63;
inline constexpr u32 kFlagWords = 0x8c35ab38;  // debug_flag_words
inline constexpr u32 kLabelFormat = 0x8c110368;
inline constexpr u32 kStateOn = 0x8c110358, kStateOff = 0x8c110360;
inline constexpr u32 kCheckBoxBytes = 216;

// Check-box words the menu sets (framework check-box class).
inline constexpr u32 kBoxControl = 92;

}  // namespace orvex::gen::debug_menu
