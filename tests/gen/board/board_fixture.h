#pragma once

// The fixture of the board I/O tests: the kit's GuestTest with the board device stand-ins
// mapped, the board code and the C runtime routines it uses allowed to run for real, and
// builders for the program image tables the board code reads.

#include <vector>

#include "gen/records/board.h"
#include "tests/gen/board/board_devices.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

namespace io = board_io;

// Every row of the board I/O code.
extern const std::vector<u32> kBoardRows;

class BoardTest : public GuestTest {
protected:
    static constexpr u32 kPeriphRecords = 0x8c134c6c, kPeriphSize = 52;

    void SetUp() override;

    // A coin table row: column 0, 1, 2.
    void coin_row(u32 v, u8 price0, u8 units, u8 price1);
    u32 slot(u32 s) const { return io::state::slot(s); }
    u32 periph(u32 n) const { return kPeriphRecords + kPeriphSize * n; }
    // The peripheral words of record n: held, its complement, newly down, newly up.
    void periph_words(u32 n, u32 held, u32 pressed = 0, u32 released = 0);
    u32 counter(u32 offset) const { return mem.get32(io::bookkeeping::kBase + offset); }

    BoardRegisters io_regs;
    SoftResetRegister sfres;
    BoardFlash flash;
};

}  // namespace orvex::gen::test
