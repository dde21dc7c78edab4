// ORVEX_INTERP_FUNCS: which ranges take effect, and which items are refused with a line.

#include "app/interpret_functions.h"

#include <gtest/gtest.h>

#include "runtime/guest_calls.h"

namespace orvex::test {
namespace {

void body(sh4::Ctx&, Memory&) {}

// Rows of a made-up translated program; the table keeps them for the whole test process.
const sh4::FunctionEntry kRows[] = {
    {0x8CFE0000, body, nullptr, 0, 0x8CFE0040, nullptr},
    {0x8CFE0100, body, nullptr, 0, 0, nullptr},  // its end is not known
};
const bool kRegistered = (sh4::register_functions(kRows, std::size(kRows)), true);

TEST(InterpretFunctions, BareAddressesNameTheirRowAndTheRestAreRefused) {
    ASSERT_TRUE(kRegistered);
    using Ranges = std::vector<std::pair<u32, u32>>;
    struct Case {
        const char* what;
        const char* text;
        Ranges ranges;
        std::vector<std::string> refused;
    } cases[] = {
        {"bare start of a row", "0x8cfe0000", {{0x8CFE0000, 0x8CFE0040}}, {}},
        {"bare start in the uncached region", "0xacfe0000", {{0xACFE0000, 0xACFE0040}}, {}},
        {"explicit range", "0x8cfe0000:0x8cfe0010", {{0x8CFE0000, 0x8CFE0010}}, {}},
        {"inside a row, not its start", "0x8cfe0002", {},
         {"ORVEX_INTERP_FUNCS: no translated function starts at 0x8cfe0002"}},
        {"row without an end", "0x8cfe0100", {},
         {"ORVEX_INTERP_FUNCS: no translated function starts at 0x8cfe0100"}},
        {"reversed range", "0x8cfe0010:0x8cfe0000", {},
         {"ORVEX_INTERP_FUNCS: 0x8cfe0010:0x8cfe0000 is an empty range"}},
        {"reading stops at a word", "0x8cfe0000:0x8cfe0004,zz,0x8cfe0000",
         {{0x8CFE0000, 0x8CFE0004}}, {}},
        {"good and bad together", "0x8cf0ee00,0x8cfe0000,0x8cfe0000:0x8cfe0008",
         {{0x8CFE0000, 0x8CFE0040}, {0x8CFE0000, 0x8CFE0008}},
         {"ORVEX_INTERP_FUNCS: no translated function starts at 0x8cf0ee00"}},
    };
    for (const Case& c : cases) {
        const InterpretFunctions named = read_interpret_functions(c.text);
        EXPECT_EQ(named.ranges, c.ranges) << c.what;
        EXPECT_EQ(named.refused, c.refused) << c.what;
    }
}

}  // namespace
}  // namespace orvex::test
