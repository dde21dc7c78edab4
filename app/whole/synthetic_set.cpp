// The synthetic set holds only what start-up reads before the game's own data matters:
// - the program image is zero-filled except for the start-up words (the stack top, clear of the
//   vector block, and the end of static data above the last record the program uses, so the heap
//   starts above it) and the vector code the kernel copies to the vector base: each relocated row
//   checks its instruction halfwords, so they are written at the copy's source, with the
//   literal words copied along (the hook arguments and routine, the event-code word); the entry
//   tables of the unrolled block moves, which every constant-size structure copy jumps through,
//   and the default heap operations table;
// - the chips are zeros at their exact sizes (sparse files), so the cartridge maps them all;
// - no BIOS flash save exists, so the flash starts erased.
#include "app/whole/synthetic_set.h"

#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

#include "gen/records/kernel.h"
#include "gen/records/libc.h"
#include "gen/records/startup.h"
#include "gen/units.h"
#include "port/cart/rom_prep.h"
#include "port/wiring/register_devices.h"

namespace tavun::whole {

namespace {

namespace fs = std::filesystem;
using orvex::u32;

constexpr u32 kLoadAddress = 0x8c010000;
// The initial stack top: the stack grows down from the vector base.
constexpr u32 kStackTop = orvex::gen::startup::kVectorBase;
// End of static data: above the highest record address the translated program uses.
constexpr u32 kStaticDataEnd = 0x8c390000;

// Where the kernel's exception set-up copies each piece of the vector code from and to.
struct VectorPiece {
    u32 source_first, source_last, dest;
};
constexpr VectorPiece kVectorPieces[] = {
    {0x8c0399ec, 0x8c039a1c, 0x8c00f400},
    {0x8c039958, 0x8c039990, 0x8c00f500},
    {0x8c039958, 0x8c039990, 0x8c00f800},
    {0x8c039990, 0x8c0399ec, 0x8c00fa00},
};

void put32(std::vector<std::uint8_t>& image, u32 address, u32 value) {
    const u32 at = address - kLoadAddress;
    for (int i = 0; i < 4; ++i) image[at + i] = std::uint8_t(value >> (8 * i));
}

void put16(std::vector<std::uint8_t>& image, u32 address, std::uint16_t value) {
    const u32 at = address - kLoadAddress;
    image[at] = std::uint8_t(value);
    image[at + 1] = std::uint8_t(value >> 8);
}

// Writes each relocated row's halfwords at the source the kernel copies them from.
void put_vector_code(std::vector<std::uint8_t>& image) {
    for (const orvex::gen::UnitTable& unit : orvex::gen::units()) {
        for (const orvex::gen::Row& row : unit.rows) {
            const auto& e = row.entry;
            if (!e.signature) continue;
            for (const VectorPiece& piece : kVectorPieces) {
                const u32 span = piece.source_last + 4 - piece.source_first;
                if (e.address < piece.dest || e.address >= piece.dest + span) continue;
                const u32 source = piece.source_first + (e.address - piece.dest);
                for (u32 i = 0; i < e.signature_length; ++i)
                    put16(image, source + 2 * i, e.signature[i]);
            }
        }
    }
}

// The word for byte count n (a multiple of 4 up to 64) names the step that stores offset n - 4,
// or the return for n = 0.
void put_block_move_tables(std::vector<std::uint8_t>& image) {
    for (u32 n = 0; n <= 64; n += 4) {
        put32(image, orvex::gen::libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
        put32(image, orvex::gen::libc::kMovmemLongTable + n, 0x8c0fc5ee - n);
    }
}

// The heap's operations in slot order: allocate, release, allocate zeroed, resize.
void put_heap_table(std::vector<std::uint8_t>& image) {
    const u32 operations[] = {0x8c02194e, 0x8c021a1c, 0x8c021c7c, 0x8c021ad4};
    for (u32 i = 0; i < 4; ++i)
        put32(image, orvex::gen::kernel::kDefaultAllocatorTable + 4 * i, operations[i]);
}

// The literal words the vector code carries, at their copy sources: the hook's two arguments and
// routine for the hooked return and the hooked interrupt entry, and the address of the word that
// receives the event code for the general and the interrupt entry.
void put_vector_literals(std::vector<std::uint8_t>& image) {
    constexpr u32 kHookRoutine = 0xac004000;
    const struct {
        u32 source, value;
    } literals[] = {
        {0x8c039a10, 0x200}, {0x8c039a14, 3}, {0x8c039a18, kHookRoutine},
        {0x8c039980, orvex::gen::kernel::kEventCode},
        {0x8c0399d4, 0x200}, {0x8c0399d8, 2}, {0x8c0399dc, orvex::gen::kernel::kEventCode},
        {0x8c0399e4, kHookRoutine},
    };
    for (const auto& literal : literals) put32(image, literal.source, literal.value);
}

std::vector<std::uint8_t> program_image() {
    std::vector<std::uint8_t> image(kPayloadSize, 0);
    put32(image, orvex::gen::startup::kStackTopWord, kStackTop);
    put32(image, orvex::gen::startup::kStaticDataEnd, kStaticDataEnd);
    put_vector_code(image);
    put_vector_literals(image);
    put_block_move_tables(image);
    put_heap_table(image);
    return image;
}

bool write_bytes(const fs::path& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (out) return true;
    error = "cannot write " + path.string();
    return false;
}

std::string title_text(const fs::path& image) {
    return "[game]\nid = \"tavun\"\ntitle = \"Synthetic set\"\nregion = \"JP\"\n\n[binary]\n"
           "path = \"" + image.string() + "\"\nload_address = 0x8C010000\n"
           "link_address = 0x8C010000\nentry = 0x8C010000\n";
}

}  // namespace

bool write_synthetic_set(const fs::path& root, std::string& error) {
    std::error_code ec;
    const fs::path data = root / kDefaultDecryptedDir, config = root / "config";
    for (const fs::path& dir : {data, config / "extracted", root / kDefaultSaveDir}) {
        fs::create_directories(dir, ec);
        if (ec) {
            error = "cannot create " + dir.string() + ": " + ec.message();
            return false;
        }
    }
    for (int i = 0; i < kTavunChipCount; ++i) {
        const fs::path chip = data / (std::string(kTavunChips[i].file) + ".dec");
        std::ofstream(chip, std::ios::binary | std::ios::trunc);
        fs::resize_file(chip, kTavunChips[i].size, ec);
        if (ec) {
            error = "cannot size " + chip.string() + ": " + ec.message();
            return false;
        }
    }
    fs::remove(root / kDefaultSaveDir / "aw_bios_flash.bin", ec);
    const fs::path image = fs::absolute(config / "extracted" / "tavun_payload.bin");
    if (!write_bytes(image, program_image(), error)) return false;
    const std::string title = title_text(image);
    return write_bytes(config / "synthetic.toml", {title.begin(), title.end()}, error);
}

}  // namespace tavun::whole
