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

// DebugUiWindow, 180 bytes (class 0x8c10de60): the clickable rectangle most visible classes
// derive from. Not the frame window DebugUiFrameWindow, which the tool windows' code calls
// DebugUiWindow.
inline constexpr u32 kKindWindow = 0x101, kKindMenuItem = 0x103, kKindPointer = 7;
inline constexpr u32 kWindowBytes = 180;
inline constexpr u32 kWindowClass = 0x8c10de60;
inline constexpr u32 kWindowName = 0x8c10914c;
inline constexpr u32 kArmed = 108;
inline constexpr u32 kBevelInverted = 128;
inline constexpr u32 kFillColours = 132;   // four: top-left, bottom-left, top-right, bottom-right
inline constexpr u32 kBevelColours = 148;  // two
inline constexpr u32 kForegroundColour = 156;
inline constexpr u32 kWindowWord160 = 160;
inline constexpr u32 kBackdropColours = 164;  // four, of the screen backdrop fills
inline constexpr u32 kClickButton = 0x4, kContextButton = 0x2;
inline constexpr u32 kNotifyClick = 0x1000;
inline constexpr u32 kNoticeBytes = 32;  // a click notice: the window, then 28 bytes unwritten
// Colour sets of the program image (see the colour-set look-up): 0 fill, 1 bevel, 2 foreground.
inline constexpr u32 kColourSet0 = 0x8c116620, kColourSet1 = 0x8c116630, kColourSet2 = 0x8c116660;

// DebugUiCheckBox, 216 bytes: a window with a mark that a click toggles (or, in a radio
// group, sets while clearing the group's other boxes).
inline constexpr u32 kKindCheckBox = 0x10b;
inline constexpr u32 kCheckBoxBytes = 216;
inline constexpr u32 kCheckBoxClass = 0x8c10df00;
inline constexpr u32 kCheckBoxName = 0x8c109184;
inline constexpr u32 kCheckMarkTable = 0x8c109164;  // four {x, y} of marks in the icon sheet
inline constexpr u32 kBoxIconSheet = 180;
inline constexpr u32 kMarkSource = 184;  // {x, y, 8, 8}
inline constexpr u32 kMarkKind = 200;
inline constexpr u32 kCheckState = 204;
inline constexpr u32 kRadioGroup = 208;
inline constexpr u32 kNaturalSize = 212;
inline constexpr u32 kMarkSize = 8;

// DebugUiTitleButton, 456 bytes: derived from the image button DebugUiImageButton (which the
// tool windows' code calls DebugUiButton); it sits in a frame window's title bar and its
// release sends a window command to its frame.
inline constexpr u32 kTitleButtonBytes = 456;
inline constexpr u32 kTitleButtonClass = 0x8c10e1d8;
inline constexpr u32 kButtonKind = 92;  // 0 close, 1 maximize, 2 minimize, 3 restore
inline constexpr u32 kButtonClose = 0, kButtonMaximize = 1, kButtonMinimize = 2,
                     kButtonRestore = 3;

// DebugUiFrameWindow (the tool windows' code calls it DebugUiWindow): the frame window class.
inline constexpr u32 kFrameWindowClass = 0x8c10e0c8;
inline constexpr u32 kFrameWindowBytes = 496;
inline constexpr u32 kFrameWindowName = 0x8c1091a8;
inline constexpr u32 kTitleText = 180;  // 256 bytes
inline constexpr u32 kTitleTextBytes = 256;
inline constexpr u32 kStyle = 436, kActive = 440, kResizing = 444, kResizeEdges = 448;
inline constexpr u32 kShowState = 452;  // 0 normal, 1 minimized, 2 maximized
inline constexpr u32 kShowNormal = 0, kShowMinimized = 1, kShowMaximized = 2;
inline constexpr u32 kKeyTarget = 456, kRestoreRect = 460, kSystemMenu = 476, kTitleBar = 480,
                     kMaximizeButton = 484, kMinimizeButton = 488, kCloseButton = 492;
inline constexpr u32 kFrameOrder = 0x200000;
inline constexpr u32 kStyleBody = 0x1, kStyleShadow = 0x20, kStyleTitle = 0x100,
                     kStyleClose = 0x200, kStyleMinimize = 0x400, kStyleMaximize = 0x800;
inline constexpr u32 kSystemMenuItems = 0x8c11660c;  // descriptor list of the system menu
inline constexpr u32 kTitleBarSize = 0x8c01a0d4;     // float: part size before scaling
inline constexpr u32 kTitleBarBytes = 436;
inline constexpr u32 kSlotSystemItem = 4;  // the slot configuration calls on system menu items
// The frame window class's own slots: notifications and commands, then 21 to 33, one per
// notification code (which code reaches which slot is the notification table's data).
inline constexpr u32 kSlotOnNotify = 19, kSlotOnCommand = 20;
inline constexpr u32 kNotifyTable = 0x8c01a3f4, kNotifyBodies = 0x8c01a3f0;
inline constexpr u32 kFirstNotify = 0x1000, kNotifyCodes = 14;
inline constexpr u32 kNotifyActive = 0x1005;
inline constexpr u32 kKindTitleBar = 0x109;
inline constexpr u32 kMinimizedWidth = 0x8c01a66c, kMinimizedHeight = 0x8c01a670;  // floats
inline constexpr u32 kShadowMinimized = 3, kShadowNormal = 7;

// DebugUiPopupMenu, 216 bytes: a window whose children are menu items.
inline constexpr u32 kKindPopup = 0x102;
inline constexpr u32 kPopupBytes = 216;
inline constexpr u32 kPopupClass = 0x8c10df98;
inline constexpr u32 kPopupName = 0x8c109190;
inline constexpr u32 kOpenSubmenu = 180;
inline constexpr u32 kHighlightColours = 184;  // four
inline constexpr u32 kItemTextColour = 200, kHighlightTextColour = 204, kDisabledTextColour = 208;
inline constexpr u32 kPopupEnabled = 212;
inline constexpr u32 kPopupOrder = 0x400000;
inline constexpr u32 kDisabledText = 0xfe808080;
inline constexpr u32 kPopupShadow = 5;
// Item height and width factors of the program image (floats).
inline constexpr u32 kPopupItemHeight = 0x8c0192b0, kPopupWidthOffset = 0x8c019408,
                     kPopupSizeItemHeight = 0x8c01940c, kAppendItemHeight = 0x8c019614;

// DebugUiMenuItem, 452 bytes, and DebugUiMenuItemDesc, 32 bytes.
inline constexpr u32 kMenuItemBytes = 452;
inline constexpr u32 kMenuItemClass = 0x8c10e030;
inline constexpr u32 kMenuItemName = 0x8c10919c;
inline constexpr u32 kIconIndex = 180;
inline constexpr u32 kItemWord184 = 184;
inline constexpr u32 kCommandId = 188;
inline constexpr u32 kItemText = 192;  // 256 bytes
inline constexpr u32 kItemTextBytes = 256;
inline constexpr u32 kSubmenu = 448;
inline constexpr u32 kDescEnabled = 0, kDescVisible = 4, kDescIcon = 8, kDescWord92 = 12,
                     kDescWord184 = 16, kDescText = 20, kDescCommand = 24, kDescSubItems = 28;
inline constexpr u32 kFirstNotifyCommand = 4096;  // command ids from here go out as msg_notify
// The icon cells of the icon sheet (8 x 8, eight to a row from (192, 224)) and the item draw's
// floats of the program image: the gap before the text and the icon size before scaling.
inline constexpr u32 kIconCellsX = 192, kIconCellsY = 224, kIconCell = 8;
inline constexpr u32 kItemTextGap = 0x8c0199c4, kItemIconSize = 0x8c0199d0;

// Drawing: float offset constants of the program image, the drop shadow's colour groups and
// the flat style bit of config_flags (no bevels, shadows or popup frames).
inline constexpr u32 kFlatStyle = 0x80000000;
inline constexpr u32 kShadowColours = 0x8c11653c;  // frame_shadow_colours, five groups of four
inline constexpr u32 kGradientOffset = 0x8c017bf4, kFlippedGradientOffset = 0x8c017ce8,
                     kTexturedQuadOffset = 0x8c017af4, kBevelOffsetA = 0x8c017fb0,
                     kBevelOffsetB = 0x8c017fb4, kTexelRectOffset = 0x8c017814,
                     kUvRectOffset = 0x8c017968;
inline constexpr u32 kBackdropU = 0x8c0182dc, kBackdropV = 0x8c0182e0;
inline constexpr u32 kOffsetColourBase = 0x8022f000;

// Window commands (msg_command argument1) and the windows menu's icons.
inline constexpr u32 kCommandClose = 256, kCommandMinimize = 257, kCommandMaximize = 258,
                     kCommandRestore = 259;
inline constexpr u32 kCommandFocus = 260;  // argument2: {window, flag}; flag 1 gains the focus
inline constexpr u32 kIconShown = 26, kIconHidden = 0xffffffff;

}  // namespace orvex::gen::debug_ui_framework
