#include "tests/gen/board/board_fixture.h"

#include "gen/records/libc.h"

namespace orvex::gen::test {

const std::vector<u32> kBoardRows = {
    0x8c0f4b24, 0x8c0f4bc8, 0x8c0f4c14, 0x8c0f4c38, 0x8c0f4ed0, 0x8c0f4eec, 0x8c0f4f54, 0x8c0f4fa0,
    0x8c0f4fdc, 0x8c0f50fc, 0x8c0f5246, 0x8c0f525c, 0x8c0f5266, 0x8c0f52c0, 0x8c0f542e, 0x8c0f54f8,
    0x8c0f5580, 0x8c0f57ca, 0x8c0f5838, 0x8c0f5c8c, 0x8c0f5d20, 0x8c0f5db4, 0x8c0f5dc4, 0x8c0f5e38,
    0x8c0f5e94, 0x8c0f5ebc, 0x8c0f6084, 0x8c0f6160, 0x8c0f6184, 0x8c0f6206, 0x8c0f624e, 0x8c0f627e,
    0x8c0f64e6, 0x8c0f6524, 0x8c0f6534, 0x8c0f6548, 0x8c0f65c6, 0x8c0f65d8, 0x8c0f65e8, 0x8c0f65fc,
    0x8c0f6654, 0x8c0f677a, 0x8c0f6790, 0x8c0f679a, 0x8c0f67ac, 0x8c0f6818, 0x8c0f68f0, 0x8c0f695c,
    0x8c0f6aa4, 0x8c0f6d14, 0x8c0f6e3c, 0x8c0f6e88, 0x8c0f6f24, 0x8c0f7064, 0x8c0f7084, 0x8c0f70a4,
    0x8c0f70c0, 0x8c0f74b4, 0x8c0f77d4, 0x8c0f78d4, 0x8c0f79b4, 0x8c0f7c2c, 0x8c0f7d5e, 0x8c0f7d84,
    0x8c0f7da8, 0x8c0f7e94, 0x8c0f7ee4, 0x8c0f80e4, 0x8c0f8114, 0x8c0f811e, 0x8c0f816e, 0x8c0f8258,
    0x8c0f82c8, 0x8c0f8382, 0x8c0f83b6, 0x8c0f83f0, 0x8c0f8464, 0x8c0f84b4, 0x8c0f8600, 0x8c0f8774,
    0x8c0f8ce8, 0x8c0f8cf2, 0x8c0fbbd8, 0x8c0fbc4a, 0x8c0fbc5e, 0x8c0fbd72, 0x8c0fbd90, 0x8c0fbdac,
    0x8c0fbde4, 0x8c0fbe2c, 0x8c0fbe8c, 0x8c0fbf38, 0x8c0fc09e, 0x8c0fc0e8,
};

void BoardTest::SetUp() {
    GuestTest::SetUp();
    mem.add_device_model(BoardRegisters::kLo, BoardRegisters::kHi, io_regs);
    mem.add_device_model(SoftResetRegister::kLo, SoftResetRegister::kHi, sfres);
    mem.add_device_model(BoardFlash::kLo, BoardFlash::kHi, flash);
    for (u32 a : kBoardRows) stubs.allow(a);
    // The C runtime's divisions, block moves and memset.
    for (u32 a : {0x8c0fc218u, 0x8c0fc2ccu, 0x8c0fc374u, 0x8c0fc43cu, 0x8c0fc4f4u, 0x8c0fc500u,
                  0x8c0fc658u, 0x8c0fc8a0u})
        stubs.allow(a);
    // The block moves' entry tables come with the program image.
    for (u32 n = 0; n <= 64; n += 4) {
        mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
        mem.put32(libc::kMovmemLongTable + n, 0x8c0fc5ee - n);
    }
    // The kernel's peripheral record address.
    stubs.allow(0x8c021582);
}

void BoardTest::coin_row(u32 v, u8 price0, u8 units, u8 price1) {
    mem.put_bytes(io::coin_table::kBase + 3 * v, {price0, units, price1});
}

void BoardTest::periph_words(u32 n, u32 held, u32 pressed, u32 released) {
    mem.put_words(periph(n) + 8, {held, ~held, pressed, released});
}

}  // namespace orvex::gen::test
