// The register-argument string copy and its word-aligned copy against the same instruction
// sequences run by the interpreter: registers, T, the saved stack words and every store.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "gen/tavun_part_15/libc_string.h"
#include "runtime/interpreter.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kCode = 0x8c7d0000;
constexpr u32 kReturn = 0x8c7cff00;
constexpr u32 kSrc = 0x8c200000;
constexpr u32 kDst = 0x8c240000;

class StringCopyAgainstInterpreter : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.set_strict(false);
        std::ifstream in(GEN_FIXTURE_DIR "/strcopy.bin", std::ios::binary);
        ASSERT_TRUE(in) << "missing assembled fixture";
        const std::vector<u8> image{std::istreambuf_iterator<char>(in), {}};
        mem.put_bytes(kCode, image);
    }

    struct Outcome {
        sh4::Ctx ctx;
        std::vector<u32> stack;
        std::vector<StoreRecord> stores;
    };

    void start(u32 dst, u32 src, const std::string& text) {
        for (u32 i = 0; i < 64; ++i) mem.put8(dst + i, 0xcc);
        mem.put_string(src, text);
        mem.put8(src + u32(text.size()) + 1, 'Z');
        for (u32 i = 1; i <= 4; ++i) mem.put32(kStackTop - 4 * i, 0);
        mem.clear_logs();
        fill_registers();
        ctx.r[15] = kStackTop;
        ctx.r[0] = dst;
        ctx.r[1] = src;
        ctx.t = 1;
    }
    Outcome outcome() const {
        std::vector<StoreRecord> stores = mem.stores;
        for (StoreRecord& s : stores) s.pc = 0;  // the two runs name different pcs
        return {ctx, words_below_stack(4), stores};
    }
};

TEST_F(StringCopyAgainstInterpreter, RegistersAndStoresAgree) {
    struct Entry {
        const char* name;
        sh4::GuestFn translated;
        u32 offset;
        bool aligned_only;
    };
    const Entry entries[] = {{"copy", fn_8c1055dc, 0x000, false},
                             {"word copy", fn_8c106b20, 0x100, true}};
    const std::string texts[] = {"", "a", "ab", "abc", "abcd", "abcde", "abcdefg", "abcdefgh",
                                 "abcdefghijklmnop", "abcdefghijklmnopq", std::string(45, 'x')};
    for (const Entry& e : entries) {
        for (u32 misalign : {0u, 1u, 2u, 3u}) {
            if (e.aligned_only && misalign) continue;
            for (const std::string& text : texts) {
                SCOPED_TRACE(::testing::Message() << e.name << " misalign " << misalign << " \""
                                                  << text << "\"");
                start(kDst + misalign, kSrc, text);
                ASSERT_TRUE(run(e.translated));
                const Outcome translated = outcome();
                const u32 pr = ctx.pr;

                start(kDst + misalign, kSrc, text);
                ctx.pc = kCode + e.offset;
                ctx.pr = kReturn;
                ASSERT_EQ(devinterp::run(ctx, mem, kReturn, devinterp::Options{}),
                          devinterp::kReachedStop);
                ctx.pr = pr;
                const Outcome interpreted = outcome();

                for (int r = 0; r < 16; ++r)
                    EXPECT_EQ(translated.ctx.r[r], interpreted.ctx.r[r]) << "r" << r;
                EXPECT_EQ(translated.ctx.t, interpreted.ctx.t) << "T";
                EXPECT_EQ(translated.stack, interpreted.stack);
                EXPECT_EQ(translated.stores, interpreted.stores);
                EXPECT_EQ(mem.get_string(kDst + misalign), text);
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
