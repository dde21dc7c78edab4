// The null handler: no effect, nothing written but its own frame.
#include "gen/tavun_part_11/null_handler.h"

#include "tests/gen/a029/a029_fixture.h"

namespace orvex::gen::test {
namespace {

class NullHandler : public SpawnerTest {};

TEST_F(NullHandler, CreatesNothing) {
    for (u32 index : {0u, 0x1ffu, 0xffffffffu}) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(handle(fn_8c0c0acc, index, {1, 2}));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_TRUE(stubs.calls.empty());
        const std::vector<StoreRecord> expected = {
            {kStackTop - 1, 1, index & 0xff, 0x8c0c0acc},
            {kStackTop - 8, 4, kOwnerTask, 0x8c0c0acc},
            {kStackTop - 12, 4, kSlots, 0x8c0c0acc},
        };
        EXPECT_EQ(mem.stores, expected);
        expect_kept(before_, {0});
    }
}

}  // namespace
}  // namespace orvex::gen::test
