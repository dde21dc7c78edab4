#pragma once

// The debug UI's tool classes (pointer, title bar, push button, text console, timeline, message
// box, main frame): their class tables and the base-class routines their scaffolding calls.
// Object fields shared by every debug UI object are in debug_ui_framework.h.

#include "gen/guest.h"

namespace orvex::gen::debug_ui_tools {

// Class tables (guest data of the program image).
inline constexpr u32 kPointerClass = 0x8c10e298;
inline constexpr u32 kTitleBarClass = 0x8c10e330;
inline constexpr u32 kButtonClass = 0x8c10e3c8;
inline constexpr u32 kTextConsoleClass = 0x8c10e460;
inline constexpr u32 kTimelineClass = 0x8c10e4f8;
inline constexpr u32 kMessageBoxClass = 0x8c10e608;
inline constexpr u32 kMainFrameClass = 0x8c10e718;

// Base classes: the plain object and the window.
inline constexpr u32 kObjectDefaultInit = 0x8c01742a;  // kind 1 and the default kind tag
inline constexpr u32 kObjectDestroyBody = 0x8c0174d4;
inline constexpr u32 kWindowDefaultInit = 0x8c019d88;
inline constexpr u32 kWindowDestroyBody = 0x8c019e26;

// The 16 bytes a default initialiser copies into `kind_tag` (object +4).
inline constexpr u32 kDefaultKindTag = 0x8c10a138;
inline constexpr u32 kKindTag = 4;

// Window words used by dragging (the window record's, beside debug_ui_framework.h).
inline constexpr u32 kWindowStyleBits = 436;
inline constexpr u32 kStyleEdgesResize = 16, kStyleHandleMoves = 256;
inline constexpr u32 kWindowDragMode = 444;
inline constexpr u32 kWindowHitEdges = 448;
inline constexpr u32 kEdgeTop = 1, kEdgeBottom = 2, kEdgeLeft = 4, kEdgeRight = 8, kEdgeMove = 16;
inline constexpr u32 kWindowMoveHandle = 480;
inline constexpr u32 kLockAll = 2;
inline constexpr u32 kDragButton = 4;  // button bit of message argument 1
// Pointer shapes.
inline constexpr u32 kShapeNormal = 0, kShapeVertical = 4, kShapeHorizontal = 5, kShapeDiagonalDown = 6,
                     kShapeDiagonalUp = 7;
// The pointer object's step movement, beside its position (debug_ui_framework.h kPointerX/Y).
inline constexpr u32 kPointerDx = 236, kPointerDy = 240;
// Minimum window size factors (floats stored with the drag code), times the root's text scale.
inline constexpr u32 kMinWidthFactor = 0x8c01a908, kMinHeightFactor = 0x8c01a90c;

// DebugUiMainFrame words reached through the root.
inline constexpr u32 kMainFrameMenu = 88;
inline constexpr u32 kMainFrameBottomBar = 496;
inline constexpr u32 kMainFrameTag = 0x8c10a418;
inline constexpr u32 kMainFrameBlock = 164;  // 16 bytes from default-value record 6
inline constexpr u32 kMainFrameSelf = 80, kMainFrameWord160 = 160, kLayoutMargin = 56;
// The nine child words, in the order the teardown takes them.
inline constexpr u32 kMainFrameChildren[9] = {548, 500, 508, 516, 524, 532, 540, 88, 496};
inline constexpr u32 kMainFrameBuild = 0x8c02f24c;  // the child builder
inline constexpr u32 kMainFrameConsoleWindow = 500;
inline constexpr u32 kConsoleWindowConsole = 1016;  // the console window's DebugUiTextConsole
inline constexpr u32 kConfigSerialCopy = 4;  // debug_ui_config flags: texts also to the serial console
inline constexpr u32 kMainFrameMessageBox = 548;

// The ten default-value records that object initialisers copy from, by index.
inline constexpr u32 kDefaultRecords[10] = {0x8c116620, 0x8c116630, 0x8c116660, 0x8c116638, 0x8c116648,
                                            0x8c116664, 0x8c116668, 0x8c11667c, 0x8c116678, 0x8c116650};

// The timed UI step.
inline constexpr u32 kSavedRenderFlags = 0x8c132974;  // saved_render_flags
inline constexpr u32 kRenderFlags = 0x8c13d670;       // the render framework's flag word
inline constexpr u32 kGuardNames = 0x8c11668c;        // three text addresses: intact, area 1, area 2
inline constexpr u32 kGuardReportFormat = 0x8c1094f8;
inline constexpr u32 kGuardFatalFormat = 0x8c1094fc;
inline constexpr u32 kConfigGuardFatal = 0x10;  // debug_ui_config flags: a damaged guard stops

// Report routines and the pointer-input handler.
inline constexpr u32 kGraphicsReportTexts[4] = {0x8c109220, 0x8c109240, 0x8c109294, 0x8c1092b4};  // codes 1-4
inline constexpr u32 kGraphicsFatalText = 0x8c109264;     // code 2, shown on the framebuffer
inline constexpr u32 kGraphicsReportFormat = 0x8c1092d8;  // any other code
inline constexpr u32 kExceptionFormat = 0x8c1093c8;
inline constexpr u32 kExceptionWords[3] = {0x8c031d5c, 0x8c031d64, 0x8c031d60};
inline constexpr u32 kHeapReportFormat = 0x8c1093fc;
inline constexpr u32 kHeapReportPlainKind = 9;
inline constexpr u32 kInputPorts = 0x8c1091e0;  // four port codes
inline constexpr u32 kInputPortCount = 4;
inline constexpr u32 kAnalogFlags = 0, kAnalogX = 2, kAnalogY = 4, kAnalogZ = 6;  // the 18-byte record
inline constexpr u32 kDigitalHasData = 20;                                       // the 24-byte record
inline constexpr u32 kFramebufferText = 0x8c031d00;  // (text r4)

// Start-up and shut-down: DebugUiConfig (24 bytes at debug_ui_config) and two words beside it.
inline constexpr u32 kConfigBytes = 24;
inline constexpr u32 kConfigSize = 0, kConfigFlagsWord = 4, kConfigWorkArea = 8, kConfigWorkAreaSize = 12,
                     kConfigPointerSetting = 16, kConfigTextSize = 20;
inline constexpr u32 kDefaultFlags = 7, kDefaultTextSize = 1, kDefaultWorkAreaSize = 0x28000;
inline constexpr u32 kConfigClearSerial = 0x1, kConfigMonitor = 0x8;
inline constexpr u32 kWorkAreaExternal = 0x8c132978;
inline constexpr u32 kInputIrqHandle = 0x8c13297c;
inline constexpr u32 kSerialBufferBytes = 1024;  // the start of the work area
inline constexpr u32 kInputEventCode = 0x900, kInputHandlerFlags = 0xc0;
inline constexpr u32 kSettleScaledTicks = 100000;
// The standard windows: flag bit, word of the root's frame.
inline constexpr u32 kStandardWindows[6][2] = {{0x100, 508}, {0x200, 524}, {0x400, 516},
                                               {0x800, 500}, {0x1000, 532}, {0x2000, 540}};
inline constexpr u32 kStartupFormats[3] = {0x8c109410, 0x8c10943c, 0x8c10946c};
inline constexpr u32 kStartupName = 0x8c109434;
inline constexpr u32 kMonitorFormat = 0x8c109498, kMonitorStarted = 0x8c1094b4, kMonitorFailed = 0x8c1094c4;

// DebugUiTitleBar, 436 bytes.
inline constexpr u32 kTitleBarBytes = 436;
inline constexpr u32 kFreeArea = 40;  // {x, y, width, height} left inside rect by the layout
inline constexpr u32 kTitleBackground = 132, kTitleFrame = 148, kTitleTextColour = 156, kTitleText = 180;
inline constexpr u32 kTitleBarTag = 0x8c10a36c;
inline constexpr u32 kTitleBarDefaultText = 0x8c10a378;
inline constexpr u32 kFontGlyphHeight = 1596;  // the text style's text height in pixels
// Base-object routines (by address until translated).
inline constexpr u32 kObjectInit = 0x8c017454;        // full initialiser (object, frame)
inline constexpr u32 kFillQuad = 0x8c017b0c;          // (object, rect, four colours)
inline constexpr u32 kFrameRect = 0x8c017cf8;         // (object, rect, two colours)
inline constexpr u32 kWindowHasFocus = 0x8c01a27e;    // r0 = has_focus of window r4

// DebugUiButton, 456 bytes (colours at the title bar's offsets).
inline constexpr u32 kButtonBytes = 456;
inline constexpr u32 kKindButton = 266;
inline constexpr u32 kButtonTag = 0x8c10a380;
inline constexpr u32 kButtonPressed = 108;
inline constexpr u32 kButtonPicture = 180, kButtonPictureRect = 184, kButtonLabel = 200;
inline constexpr u32 kDisabledColour = 0xfe808080;
inline constexpr u32 kFontAdvance = 1568, kFontLineHeight = 1572;  // f32, in the text style
inline constexpr u32 kPressedFrameRect = 0x8c017df2;  // (object, rect, two colours), colours swapped
inline constexpr u32 kDrawPicture = 0x8c0176a2;       // (object, rect, texel rect, texture; [sp] colour)

// DebugUiPointer, 268 bytes (position, movement and drag_target: debug_ui_framework.h and above).
inline constexpr u32 kKindPointer = 7;
inline constexpr u32 kPointerTag = 0x8c10a360;
inline constexpr u32 kPointerImage = 180, kPointerImageOwned = 184, kPointerShape = 188, kPointerShapeTable = 192;
inline constexpr u32 kPointerBounds = 196, kPointerPortRecord = 212, kPointerPort = 216, kPointerDragging = 220;
inline constexpr u32 kPointerLastX = 244, kPointerLastY = 248, kPointerRequestX = 252, kPointerRequestY = 256;
inline constexpr u32 kPointerAnalogA = 260, kPointerAnalogB = 264;
inline constexpr u32 kShapeTable = 0x8c1188a0;
inline constexpr u32 kShapeBytes = 28, kShapeTextureX = 4, kShapeHotspotX = 20;  // then y, width, height
inline constexpr u32 kPointerColour = 0xfec0c0c0;
inline constexpr u32 kPointerButtonSpeed = 0x8c02cfd8, kPointerDeviceGain = 0x8c02d0d0;  // f32
inline constexpr u32 kPointerDeviceLimit = 0x8c02d0cc;                                  // f32
inline constexpr u32 kPointerMessageButtons = 0x30606;
inline constexpr u32 kPortHeld = 8, kPortPressed = 16, kPortReleased = 20;  // the 52-byte port record
inline constexpr u32 kPortAnalogB = 24, kPortAnalogA = 26, kPortStickX = 28, kPortStickY = 30;
inline constexpr u32 kFocusButtons = 6;
inline constexpr u32 kGiveFocus = 0x8c018a56, kRaiseWindow = 0x8c018b00;  // (root, window)
inline constexpr u32 kPointerSettingWord = 0x8c132968;  // debug_ui_config pointer_setting
inline constexpr u32 kPointerStart = 100;
inline constexpr u32 kScreenWidth = 640, kScreenHeight = 480;
inline constexpr u32 kBaseBlock = 40;  // the base object's copy of rect
// DebugUiTexture, 108 bytes.
inline constexpr u32 kTextureBytes = 108;
inline constexpr u32 kTextureConstruct = 0x8c02c99a;
inline constexpr u32 kTextureLoad = 0x8c02cb2a;  // (texture, file data); r0 = 1 loaded
inline constexpr u32 kTextureClassTable = 0x8c10e290;
inline constexpr u32 kKindTexture = 5;
inline constexpr u32 kTextureTag = 0x8c10a354;
inline constexpr u32 kTextureSource = 24, kTextureEntry = 60, kTextureEntryHeader = 68, kTextureSet = 72;
inline constexpr u32 kTextureSetCount = 76, kTextureSourceFormat = 80, kTextureLoaded = 84;
inline constexpr u32 kTextureNumber = 88, kTextureWidth = 92, kTextureHeight = 96;
inline constexpr u32 kTextureInvWidth = 100, kTextureInvHeight = 104;
inline constexpr u32 kTextureFileControl = 0x800000, kTextureSourceControl = 0x40800000;
inline constexpr u32 kPvrGlobalIndex = 0x58494247, kPvrTexture = 0x54525650;  // "GBIX", "PVRT"
inline constexpr u32 kLoaderWorkBytes = 65536;
inline constexpr u32 kLoaderWorkBuffer = 0x8c04ad58;  // (buffer, bytes)
inline constexpr u32 kLoadTextureList = 0x8c04b19e;   // (list); r0 = -1 on failure

// Debug console report commands: texts of the program image.
inline constexpr u32 kCommandListHeading = 0x8c10a17c, kCommandLineFormat = 0x8c10a18c;
inline constexpr u32 kScanMarkerA = 0x8c10a198, kScanMarkerB = 0x8c10a19c, kScanFoundFormat = 0x8c10a1a4;
inline constexpr u32 kScanEnd = 0x8c10a1bc;
inline constexpr u32 kSystemHeapFormat = 0x8c10a1c0, kDebugHeapFormat = 0x8c10a1dc;
inline constexpr u32 kFileRequestFailed = 0x8c10a28c, kDateFormat = 0x8c10a2f4;
inline constexpr u32 kWeekdayNames = 0x8c1185c0;
inline constexpr u32 kCommandHelp = 20;         // DebugUiCommand: zero-terminated help text
inline constexpr u32 kShellCommandList = 24;    // command shell: its DebugUiPtrList of commands
inline constexpr u32 kRamStart = 0x8c000000, kRamEnd = 0x8d000000;

// DebugUiTextConsole: a grid of u32 character cells, row after row.
inline constexpr u32 kConsoleCells = 180, kConsoleColumns = 184, kConsoleRows = 188;
inline constexpr u32 kConsoleScrollColumn = 192, kConsoleScrollRow = 196;
inline constexpr u32 kConsoleCursorColumn = 208, kConsoleCursorRow = 212;
inline constexpr u32 kConsoleVisibleColumns = 200, kConsoleVisibleRows = 204, kConsoleFollowCursor = 216;
inline constexpr u32 kKindTextConsole = 0x107;
inline constexpr u32 kTextConsoleTag = 0x8c10a38c;
inline constexpr u32 kConsoleDefaultColumns = 80, kConsoleDefaultRows = 100;
inline constexpr u32 kFontCellWidth = 1600, kFontCellHeight = 1604;  // s32, in the text style

// Window word missing from debug_ui_framework.h: 1 = only title-bar children take the pointer.
inline constexpr u32 kWindowLockMode = 452;
inline constexpr u32 kLockTitleBarOnly = 1;
inline constexpr u32 kKindTitleBar = 265;
inline constexpr u32 kWindowLockModeRead = 0x8c019f94;  // r0 = lock_mode of window r4

}  // namespace orvex::gen::debug_ui_tools
