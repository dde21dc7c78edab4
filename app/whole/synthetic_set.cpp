// The synthetic set holds only what the program reads before the game's own data matters.
// - The program image is zero-filled except for:
//   - the start-up words: the stack top (clear of the vector block) and the end of static data
//     (above the last record the program uses, so the heap starts above it);
//   - the vector code the kernel copies to the vector base, at the copy's sources: each
//     relocated row checks its instruction halfwords, and the literal words travel with them;
//   - the entry tables of the unrolled block moves, which every constant-size copy jumps through;
//   - the default heap's operations table;
//   - the graphics interrupts' acknowledge table: without it no Holly interrupt is ever cleared
//     and the pending one is taken again at once;
//   - the operation tables of the default voice output factory and of the sound byte sources.
// - The chips are zeros at their exact sizes (sparse files), so the cartridge maps them all.
// - No BIOS flash save exists, so the flash starts erased.
#include "app/whole/synthetic_set.h"

#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

#include "gen/records/kernel.h"
#include "gen/records/libc.h"
#include "gen/records/startup.h"
#include "gen/records/voice_source.h"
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

// The graphics dispatcher acknowledges event i (16 to 31) by writing the pair at
// kGfxAcknowledge + 8 (i - 16): a register address, then the value that clears the pending bit
// of the Holly source the interrupt registry enabled for the event's code (the registry swaps
// the codes 0x900-0x920 with 0x930-0x950, so events 20, 29 and 30 are bits 2, 3 and 5).
void put_interrupt_acknowledges(std::vector<std::uint8_t>& image) {
    constexpr u32 kGfxAcknowledge = 0x8c121e84;
    constexpr u32 kIstnrm = 0xa05f6900, kIsterr = 0xa05f6908;
    const struct {
        u32 event, reg, bit;
    } events[] = {
        {26, kIsterr, 1}, {28, kIsterr, 2}, {27, kIsterr, 3}, {20, kIstnrm, 2}, {19, kIstnrm, 6},
        {25, kIstnrm, 7}, {24, kIstnrm, 8}, {23, kIstnrm, 9}, {22, kIstnrm, 10}, {17, kIstnrm, 11},
        {18, kIstnrm, 19}, {21, kIstnrm, 21}, {29, kIstnrm, 3}, {30, kIstnrm, 5},
    };
    for (const auto& e : events) {
        put32(image, kGfxAcknowledge + 8 * (e.event - 16), e.reg);
        put32(image, kGfxAcknowledge + 8 * (e.event - 16) + 4, 1u << e.bit);
    }
}

// The default voice output factory's operation table: start-up, shut-down and create at +12,
// +16 and +20.
void put_voice_output_factory(std::vector<std::uint8_t>& image) {
    constexpr u32 kDefaultFactory = 0x8c122030;
    put32(image, kDefaultFactory + 12, 0x8c04ceb0);
    put32(image, kDefaultFactory + 16, 0x8c04cec6);
    put32(image, kDefaultFactory + 20, 0x8c04cef6);
}

// The byte sources' operation tables (block, ring, queue), in the slots the sound layer calls:
// destroy +12, reset +20, take +24, return +28, put +32, lane count +36.
void put_voice_source_operations(std::vector<std::uint8_t>& image) {
    namespace vs = orvex::gen::voice_source;
    const struct {
        u32 table, destroy, reset, take, give_back, put, lane_count;
    } kinds[] = {
        {vs::kBlockPool.ops, 0x8c038056, 0x8c03807e, 0x8c0380d2, 0x8c03819c, 0x8c038144, 0x8c038088},
        {vs::kRingPool.ops, 0x8c03836a, 0x8c038392, 0x8c0383f2, 0x8c038598, 0x8c0384c4, 0x8c0383a0},
        {vs::kQueuePool.ops, 0x8c0387de, 0x8c038806, 0x8c0388ba, 0x8c038a4e, 0x8c038986, 0x8c038874},
    };
    for (const auto& k : kinds) {
        put32(image, k.table + vs::kOpDestroy, k.destroy);
        put32(image, k.table + vs::kOpReset, k.reset);
        put32(image, k.table + vs::kOpTakeRegion, k.take);
        put32(image, k.table + vs::kOpReturnRegion, k.give_back);
        put32(image, k.table + vs::kOpPutRegion, k.put);
        put32(image, k.table + vs::kOpLaneCount, k.lane_count);
    }
}

std::vector<std::uint8_t> program_image() {
    std::vector<std::uint8_t> image(kPayloadSize, 0);
    put32(image, orvex::gen::startup::kStackTopWord, kStackTop);
    put32(image, orvex::gen::startup::kStaticDataEnd, kStaticDataEnd);
    put_vector_code(image);
    put_vector_literals(image);
    put_block_move_tables(image);
    put_heap_table(image);
    put_interrupt_acknowledges(image);
    put_voice_output_factory(image);
    put_voice_source_operations(image);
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
