#pragma once

#include <string>

namespace orvex {
class System;
}

namespace tavun {
struct State;

// Folders used when TAVUN_SAVE_DIR and TAVUN_DECRYPTED_DIR are not given.
inline constexpr const char* kDefaultSaveDir = "saves";
inline constexpr const char* kDefaultDecryptedDir = "data";

// The prepared chip files and where the cartridge maps them.
struct ChipFile {
    const char* name;
    unsigned address;
};
inline constexpr ChipFile kFiles[] = {
    {"qv7710p01.fmem1.dec", 0x00000000}, {"qv7710m01.mrom1.dec", 0x02000000},
    {"qv7720m01.mrom2.dec", 0x04000000}, {"qv7730m01.mrom3.dec", 0x06000000},
    {"qv7740m01.mrom4.dec", 0x0A000000}, {"qv7750m01.mrom5.dec", 0x0C000000},
    {"qv7760m01.mrom6.dec", 0x0E000000}, {"qv7770m01.mrom7.dec", 0x12000000},
};
inline constexpr unsigned kCartImageSize = 0x14000000;

// The BIOS flash chip with its save file, mapped at 0x00000000-0x0001FFFF.
void register_flash(State& state, orvex::System& machine);

}  // namespace tavun

// Puts the game port's devices into a freshly built machine: the native overrides, the developer
// harnesses and traces, the BIOS flash, the cartridge and its G1 DMA engine. Once per run.
void tavun_register_devices(orvex::System& machine);
