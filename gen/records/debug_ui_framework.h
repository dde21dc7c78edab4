#pragma once

// The object-style debug UI: the record header every framework record starts with, the base
// object DebugUiObject, class tables (slot N: routine +8N, this-adjustment +8N+4), message
// records and codes, notification codes, DebugUiFont and the DebugUiRoot held in
// debug_ui_root. Names in parentheses are the ones the tool windows' code uses for the same
// words.

#include "runtime/memory.h"

namespace orvex::gen::debug_ui_framework {

// Record header.
inline constexpr u32 kKind = 0;
inline constexpr u32 kName = 4;  // 16 bytes
inline constexpr u32 kClassTable = 20;
inline constexpr u32 kKindDestroyed = 0, kKindPlain = 1, kKindList = 2, kKindFont = 6,
                     kKindRoot = 9, kKindObject = 0x100, kKindFrame = 0xffff;

// Class table slots.
inline constexpr u32 slot_routine(u32 n) { return 8 * n; }
inline constexpr u32 slot_adjustment(u32 n) { return 8 * n + 4; }
// Slots 10 and 11 take message codes 4 and 5 (see below).
inline constexpr u32 kSlotDestroy = 0, kSlotMovedBy = 1, kSlotLayout = 2, kSlotDockInto = 3,
                     kSlotOnMessage = 6, kSlotOnReleaseAny = 7, kSlotOnDraw = 9,
                     kSlotOnCode4 = 10,  // on_button_release
                     kSlotOnCode5 = 11,  // on_button_press
                     kSlotOnPointer = 12, kSlotOnKey = 13, kSlotOnEvent8 = 14, kSlotOnUpdate = 15,
                     kSlotOnResized = 16, kSlotOnShow = 17, kSlotOnHide = 18;

// DebugUiObject
inline constexpr u32 kRect = 24;  // {x, y, width, height}
inline constexpr u32 kRectX = 24, kRectY = 28, kRectWidth = 32, kRectHeight = 36;
inline constexpr u32 kClientRect = 40;
inline constexpr u32 kBorder = 56;
inline constexpr u32 kDock = 60;
inline constexpr u32 kEnabled = 64;
inline constexpr u32 kVisible = 68;
inline constexpr u32 kPointerShape = 72;
inline constexpr u32 kParent = 76;
inline constexpr u32 kFrame = 80;  // (owner_window)
inline constexpr u32 kChildren = 84;
inline constexpr u32 kContextMenu = 88;
inline constexpr u32 kWord92 = 92, kWord96 = 96, kWord100 = 100;
inline constexpr u32 kOrder = 104;
inline constexpr u32 kObjectBytes = 108;
// Text position of the window classes, relative to rect x and y.
inline constexpr u32 kTextOriginX = 112, kTextOriginY = 116, kTextCursorX = 120, kTextCursorY = 124;
inline constexpr u32 kDockNone = 0, kDockTop = 1, kDockBottom = 2, kDockLeft = 3, kDockRight = 4,
                     kDockFill = 5;

// List record (child lists, the root's lists).
inline constexpr u32 kListBytes = 36;
inline constexpr u32 kCapacity = 24, kItems = 28, kCount = 32;

// Message record and codes.
inline constexpr u32 kMsgTarget = 0, kMsgCode = 4, kMsgArgument1 = 8, kMsgArgument2 = 12;
inline constexpr u32 kMessageBytes = 16;
// Codes 4 and 5 go by number: they are described as msg_button_release and msg_button_press,
// but the pointer step sends 4 with the pressed buttons, then 5 with the released ones.
inline constexpr u32 kMsgUpdate = 0, kMsgNotify = 1, kMsgCommand = 2, kMsgDraw = 3,
                     kMsgCode4 = 4,  // to slot 10; msg_button_release
                     kMsgCode5 = 5,  // to slot 11; msg_button_press
                     kMsgPointer = 6, kMsgKey = 7, kMsgEvent8 = 8, kMsgEvent9 = 9,
                     kMsgResized = 10, kMsgShow = 11, kMsgHide = 12;
inline constexpr u32 kNotifyRelease = 0x1001, kNotifyPointer = 0x1002, kNotifyPress = 0x1003,
                     kNotifyDrawn = 0x1004, kNotifyKey = 0x1006, kNotifyEvent8 = 0x1007,
                     kNotifyEvent9 = 0x1008, kNotifyResized = 0x1009, kNotifyShown = 0x100a,
                     kNotifyHidden = 0x100b, kNotifyBaseEvent = 0x100c, kNotifyUpdate = 0x100d;

// Program image: class tables and name texts.
inline constexpr u32 kObjectClass = 0x8c10ddc8;
inline constexpr u32 kFontClass = 0x8c10ddc0;
inline constexpr u32 kRootClass = 0x8c10def8;
inline constexpr u32 kListClass = 0x8c10e278;
inline constexpr u32 kTextureClass = 0x8c10e290;
inline constexpr u32 kPointerClass = 0x8c10e298;
inline constexpr u32 kDesktopClass = 0x8c10e718;
inline constexpr u32 kObjectName = 0x8c109130;
inline constexpr u32 kFontName = 0x8c109128;
inline constexpr u32 kRootName = 0x8c109158;
inline constexpr u32 kPlainName = 0x8c10a138;
inline constexpr u32 kDestroyedName = 0x8c10a140;
inline constexpr u32 kDumpIndent = 0x8c10913c;
inline constexpr u32 kDumpLine = 0x8c109140;

// DebugUiFont (DebugUiTextStyle), 1612 bytes.
inline constexpr u32 kFontBytes = 1612;
inline constexpr u32 kFontTexture = 24;
inline constexpr u32 kOwnsTexture = 28;
inline constexpr u32 kGlyphU0 = 32, kGlyphV0 = 416, kGlyphU1 = 800, kGlyphV1 = 1184;
inline constexpr u32 kGlyphs = 96;
inline constexpr u32 kCellWidthF = 1568, kLineHeightF = 1572;
inline constexpr u32 kSheetX = 1576, kSheetY = 1580, kPitchX = 1584, kPitchY = 1588;
inline constexpr u32 kGlyphWidth = 1592, kGlyphHeight = 1596;
inline constexpr u32 kCellWidth = 1600, kLineHeight = 1604;
inline constexpr u32 kTextColour = 1608;

// DebugUiTexture words the font and text drawing read.
inline constexpr u32 kTextureBytes = 108;
inline constexpr u32 kTextureSet = 72;
inline constexpr u32 kInvWidth = 100, kInvHeight = 104;

// DebugUiPointer words.
inline constexpr u32 kPointerBytes = 268;
inline constexpr u32 kPointerTarget = 224;  // the object under the pointer (drag_target)
inline constexpr u32 kPointerX = 228, kPointerY = 232;

// DebugUiRoot, 168 bytes, held in debug_ui_root.
inline constexpr u32 kRootWord = 0x8c132970;  // debug_ui_root
inline constexpr u32 kRootBytes = 168;
inline constexpr u32 kTextureSerial = 24;
inline constexpr u32 kDrawDepth = 28;
inline constexpr u32 kFontIndex = 32;
inline constexpr u32 kIconSheet = 36;
inline constexpr u32 kPointer = 40;
inline constexpr u32 kTexture = 44;
inline constexpr u32 kFontSmall = 48, kFontMedium = 52, kFontLarge = 56;
inline constexpr u32 kFontList = 60;
inline constexpr u32 kUpdateList = 64;
inline constexpr u32 kHookIds = 68, kHookFunctions = 72;
inline constexpr u32 kDesktop = 76;  // (frame)
inline constexpr u32 kFocus = 80;
inline constexpr u32 kRootWord84 = 84;
inline constexpr u32 kFrameTime = 88;
inline constexpr u32 kFrameStatus = 92;
inline constexpr u32 kStepTicks = 96, kStepStart = 100, kStepEnd = 104;
inline constexpr u32 kMessageRing = 108;
inline constexpr u32 kOpenPopup = 112;  // (top_layer)
inline constexpr u32 kCommandLine = 116;
inline constexpr u32 kScreenWidth = 120, kScreenHeight = 124;
inline constexpr u32 kScaleX = 128, kScaleY = 132;            // (screen_scale_x/y)
inline constexpr u32 kTextScaleX = 136, kTextScaleY = 140;    // (scale_x/y)
inline constexpr u32 kInputX = 144, kInputY = 148, kInputZ = 152;
inline constexpr u32 kInputStatus = 156;  // three words
inline constexpr s32 kFirstTextureSerial = -14;

// Words beside the root.
inline constexpr u32 kConfig = 0x8c132958;       // debug_ui_config, 24 bytes
inline constexpr u32 kConfigFlags = 0x8c13295c;
inline constexpr u32 kDisplayMode = 0x8c13296c;
inline constexpr u32 kConsole = 0x8c132954;      // debug_ui_console
inline constexpr u32 kRenderView = 0x8c13d60c;   // floats +40 width, +44 height
inline constexpr u32 kTextureList = 0x8c122440;
inline constexpr u32 kTextScaleXDivisor = 0x8c018d44, kTextScaleYDivisor = 0x8c018d48;
inline constexpr u32 kFirstDepth = 0x8c018ad4;
inline constexpr u32 kFunctionKeyTable = 0x8c018950;  // twelve s16, keys 241 to 252
inline constexpr u32 kFirstFunctionKey = 241, kFunctionKeys = 12;

}  // namespace orvex::gen::debug_ui_framework
