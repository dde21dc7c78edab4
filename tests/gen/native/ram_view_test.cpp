// The guest RAM view: aliases of main RAM, widths and signs, and the store paths that leave what
// the translated code leaves.

#include "port/native/ram_view.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace view = tavun::view;

constexpr u32 kVariable = 0x8c123450;

class RamViewTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        view::enter(mem);
    }
};

TEST_F(RamViewTest, EveryAliasOfMainRamReachesTheSameByte) {
    mem.put32(kVariable, 0xcafef00d);
    for (u32 alias : {0x8c123450u, 0xac123450u, 0x0c123450u, 0x0d123450u})
        EXPECT_EQ(view::ld32(alias), 0xcafef00du) << std::hex << alias;
    EXPECT_EQ(g_hal_mem_ram, mem.read_base);
}

TEST_F(RamViewTest, LoadsExtendAsTheGuestDoes) {
    mem.put16(kVariable, 0x8000);
    mem.put8(kVariable + 2, 0x80);
    EXPECT_EQ(view::ld16s(kVariable), 0xffff8000u);
    EXPECT_EQ(view::ld16u(kVariable), 0x8000u);
    EXPECT_EQ(view::ld8s(kVariable + 2), 0xffffff80u);
    EXPECT_EQ(view::ld8u(kVariable + 2), 0x80u);
}

TEST_F(RamViewTest, StoresTakeTheTranslatedCodesPaths) {
    struct Case {
        const char* name;
        bool fast_write;
        u32 address;
        u32 size;
        bool logged;
    };
    const Case cases[] = {
        {"word, fast-write base set: straight into RAM", true, kVariable, 4, false},
        {"word, fast-write base null: with its store pc", false, kVariable, 4, true},
        {"byte, fast-write base set: with its store pc", true, kVariable, 1, true},
        {"halfword through the uncached alias", true, 0xac123450, 2, true},
        {"word outside main RAM: through the memory", true, 0xa05f0000, 4, true},
    };
    mem.add_device(0x005f0000, 0x005f1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.clear_logs();
        mem.put32(kVariable, 0);
        mem.write_base = c.fast_write ? mem.read_base : nullptr;
        view::enter(mem);
        if (c.size == 1) view::st8(0x8c0a0010, c.address, 0x5a);
        if (c.size == 2) view::st16(0x8c0a0010, c.address, 0x5a);
        if (c.size == 4) view::st32(0x8c0a0010, c.address, 0x5a);
        if (Memory::is_direct_ram(c.address)) EXPECT_EQ(mem.get8(kVariable), 0x5a) << "visible at once";
        if (c.logged) {
            ASSERT_EQ(mem.stores.size(), 1u);
            EXPECT_EQ(mem.stores[0], (StoreRecord{c.address, c.size, 0x5a, 0x8c0a0010}));
        } else {
            EXPECT_TRUE(mem.stores.empty());
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
