#include "tests/gen/board_menus/menu_fixture.h"

#include <cstdio>

#include "gen/records/libc.h"
#include "gen/units.h"

namespace orvex::gen::test {

namespace {
std::string hex(u32 v) {
    char b[16];
    std::snprintf(b, sizeof b, "%08x", v);
    return b;
}
}  // namespace

void MenuTest::SetUp() {
    GuestTest::SetUp();
    // Every board routine runs for real unless a test stubs it.
    for (const UnitTable& unit : units())
        for (const Row& row : unit.rows)
            if (row.entry.address >= 0x8c0f4b24 && row.entry.address < 0x8c0fc0f0)
                stubs.allow(row.entry.address);
    // The C runtime's block moves, memset and string routines.
    for (u32 a : {0x8c0fc4f4u, 0x8c0fc500u, 0x8c0fc658u, 0x8c0fc8a0u, 0x8c0fc9a4u, 0x8c0fc97cu,
                  0x8c10562cu})
        stubs.allow(a);
    for (u32 n = 0; n <= 64; n += 4) {
        mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
        mem.put32(libc::kMovmemLongTable + n, 0x8c0fc5ee - n);
    }
    board_class(1);
}

void MenuTest::board_class(u32 c) {
    // Board class 1 or 2 comes from the board code; its routine is stubbed with the answer.
    stubs.stub(0x8c0f6548, returns(c));
}

void MenuTest::stub_drawing() {
    for (u32 a : {draw::kCellSize, draw::kColour, draw::kText, draw::kNumber, draw::kHex,
                  draw::kFormatted, draw::kStrip, draw::kClear})
        stubs.stub(a);
}

std::vector<std::string> MenuTest::drawing() const {
    std::vector<std::string> lines;
    for (const StubCall& c : stubs.calls) {
        switch (c.target) {
        case draw::kCellSize: lines.push_back("size " + std::to_string(c.r[0])); break;
        case draw::kColour: lines.push_back("colour " + hex(c.r[0])); break;
        case draw::kText: lines.push_back("text " + hex(c.r[0]) + " " + hex(c.r[1])); break;
        case draw::kNumber:
            lines.push_back("number " + hex(c.r[0]) + " " + std::to_string(s32(c.r[1])) + " " +
                            std::to_string(c.r[2]));
            break;
        case draw::kHex:
            lines.push_back("hex " + hex(c.r[0]) + " " + hex(c.r[1]) + " " + std::to_string(c.r[2]));
            break;
        case draw::kFormatted: lines.push_back("formatted " + hex(c.r[0])); break;
        case draw::kClear: lines.push_back("clear"); break;
        case draw::kStrip: {
            std::string s = "strip";
            for (u32 v = 0; v < 3; ++v) {
                const float x = mem.get_float(c.r[0] + 16 * v), y = mem.get_float(c.r[0] + 16 * v + 4);
                s += " " + std::to_string(int(x)) + "," + std::to_string(int(y));
            }
            lines.push_back(s);
            break;
        }
        default: break;
        }
    }
    return lines;
}

void MenuTest::text_list(u32 items, u32 count_word, u32 count, u16 size) {
    for (u32 i = 0; i < count; ++i) {
        const u32 item = items + 16 * i;
        mem.put16(item + bm::screen_text_item::kScale, size);
        mem.put32(item + bm::screen_text_item::kColour, 0xff000000 | (items & 0xffff) << 4 | i);
        mem.put32(item + bm::screen_text_item::kCell, (i + 1) << 16 | (i + 2));
        mem.put32(item + bm::screen_text_item::kString, 0x8c700000 + (items & 0xfffff) + i);
    }
    mem.put32(count_word, count);
}

void MenuTest::inputs(u32 held, u32 released, u32 sys_released, u32 sys_held, u32 sys_pressed) {
    namespace port = board_io::port_record;
    namespace io = board_io::io_state;
    mem.put32(port::kBase + port::kHeld, held);
    mem.put32(port::kBase + port::kReleased, released);
    mem.put32(io::kBase + io::kSysReleased, sys_released);
    mem.put32(io::kBase + io::kSysHeld, sys_held);
    mem.put32(io::kBase + io::kSysPressed, sys_pressed);
}

}  // namespace orvex::gen::test
