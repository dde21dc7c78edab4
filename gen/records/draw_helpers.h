#pragma once

// draw_helper_globals: the block of guest RAM the game-side text drawing shares (0x8c35be7c to
// 0x8c35bf23), and the program-image constants of the font.

#include "runtime/memory.h"

namespace orvex::gen::draw_helpers {

inline constexpr u32 kOverlayValue = 0x8c35be7c;     // f32
inline constexpr u32 kTextStripKind = 0x8c35be80;    // u32
inline constexpr u32 kTextStepFlags = 0x8c35be84;    // u8
inline constexpr u32 kGlyphTable = 0x8c35be88;       // u32
inline constexpr u32 kTextScriptTable = 0x8c35be8c;  // u32
inline constexpr u32 kScriptFileBlock = 0x8c35be90;  // u32
inline constexpr u32 kFontSet = 0x8c35be94;          // texture set: u32 entries, u32 count
inline constexpr u32 kTextureSetupDone = 0x8c35be9c; // u8
inline constexpr u32 kHeapFreeTotal = 0x8c35bea0;
inline constexpr u32 kHeapFreeLargest = 0x8c35bea4;
inline constexpr u32 kGlyphDepth = 0x8c35bea8;       // f32
inline constexpr u32 kLoadResult = 0x8c35beac;       // u8
inline constexpr u32 kTextureResult = 0x8c35bead;    // u8
inline constexpr u32 kTextColour = 0x8c35beb0;       // u32 packed ARGB
inline constexpr u32 kFontEntry = 0x8c35beb4;        // texture-set entry: source, control, header
inline constexpr u32 kFontPalette = 0x8c35bec0;      // 32 bytes of palette entries
inline constexpr u32 kFileSet = 0x8c35bee0;          // texture set of a loaded file's glyphs
inline constexpr u32 kFileBlock = 0x8c35bef4;        // u32 heap block
inline constexpr u32 kGlyphPalette = 0x8c35bf04;     // 32 bytes

// The font in the program image.
inline constexpr u32 kFontSource = 0x8c111b50;
inline constexpr u32 kFontControl = 0x800000;
inline constexpr u32 kFontPaletteFile = 0x8c111b58;        // file name
inline constexpr u32 kFontPaletteDescriptor = 0x8c12edc0;  // u16 +4 format, s16 +10 count
inline constexpr u32 kPaletteFormat = 4;
inline constexpr u32 kPaletteCount = 10;
inline constexpr u32 kOpaqueWhite = 0xffffffff;

}  // namespace orvex::gen::draw_helpers

namespace orvex::gen::draw_helpers {

// Scripted-text resources in the program image.
inline constexpr u32 kGlyphPaletteFile = 0x8c111b10;        // file name
inline constexpr u32 kGlyphPaletteDescriptor = 0x8c12ef64;  // u16 +4 format, s16 +10 count
inline constexpr u32 kGlyphTextureSet = 0x8c12ef5c;         // texture set: u32 entries, u32 count
inline constexpr u32 kGlyphEntrySettings0 = 0x8c12ef44;     // its entry for settings byte 0
inline constexpr u32 kGlyphEntryOther = 0x8c12ef50;         // its entry for any other byte
inline constexpr u32 kGlyphTableFile0 = 0x8c111b1c;         // glyph table file, settings byte 0
inline constexpr u32 kGlyphTableFileOther = 0x8c111b2c;     // any other settings byte
inline constexpr u32 kOverlayInitial = 0x8c0c7484;          // f32
inline constexpr u32 kSettingsByte = 0x8c369e14;            // u8 of scene_bytes_369e10
inline constexpr u32 kGlyphPaletteFirstEntry = 96;
inline constexpr u32 kGlyphPaletteBank = 6;

// Heap blocks the loading tasks leave, freed by the draw-helper release (0 when none).
inline constexpr u32 kDrawLoadedBlock = 0x8c12ed94;
inline constexpr u32 kDrawUnpackedBlock = 0x8c12ed98;
inline constexpr u32 kDrawTextureSources = 0x8c12ed9c;

}  // namespace orvex::gen::draw_helpers

namespace orvex::gen::draw_helpers {

// The file step's blocks beside the three above, and its load slot.
inline constexpr u32 kDrawTextureEntries = 0x8c12eda0;  // heap array of texture-set entries
inline constexpr u32 kLoadSlot0Status = 0x8c35a398;

// PictureFileHeader, from the start of an unpacked picture file.
inline constexpr u32 kPicturePixels = 12;   // u32 offset of the pixel data
inline constexpr u32 kPictureWidth = 16;    // s16
inline constexpr u32 kPictureHeight = 18;   // s16
inline constexpr u32 kPictureRows = 20;     // u8: count = this times the next byte
inline constexpr u32 kPictureColumns = 21;  // u8
inline constexpr u32 kPicturePalette = 22;  // u16: 0, 16 or 256 entries
inline constexpr u32 kPictureFormat = 24;   // u8 base pixel format code

inline constexpr u32 kTextureSourceSize = 36;
inline constexpr u32 kTextureEntrySize = 12;
inline constexpr u32 kPictureControl = 0x40800000;

}  // namespace orvex::gen::draw_helpers

namespace orvex::gen::draw_helpers {

// Background loads of the scripted-text overlay.
inline constexpr u32 kDrawLoadState = 0x8c12eda4;  // u8: 0 running, 1 done, 255 no task
inline constexpr u32 kDrawFileNames = 0x8c12eda8;  // rows of three u32 file-name addresses
inline constexpr u32 kLoadTaskData = 3;             // +0 cleared, +1 state, +2 file index
inline constexpr u32 kLoadTaskState = 1;
inline constexpr u32 kLoadTaskIndex = 2;
inline constexpr u32 kLoadTaskList = 4;

}  // namespace orvex::gen::draw_helpers
