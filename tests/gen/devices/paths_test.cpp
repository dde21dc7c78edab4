// The path operations: the method each calls with the file part, the current device for a
// path without a device part, and the four failures with their texts and values.
#include "gen/tavun_part_03/device_paths.h"
#include "tests/gen/devices/device_test.h"

namespace orvex::gen::test {
namespace {

using namespace device_layer;

struct Op {
    sh4::GuestFn fn;
    u32 slot;
    u32 fail;
    u32 texts[4];  // null path or empty file part, no device part, no such device, no method
};
const Op kOps[] = {
    {fn_8c03d632, 8, 0, {0x8c10b45c, 0x8c10b484, 0x8c10b4ac, 0x8c10b4d0}},
    {fn_8c03d6ca, 92, 0, {0x8c10b45c, 0x8c10b484, 0x8c10b4ac, 0x8c10b4d0}},
    {fn_8c03d8e4, 60, u32(-1), {0x8c10b5e8, 0x8c10b610, 0x8c10b638, 0x8c10b65c}},
    {fn_8c03d962, 64, 0, {0x8c10b678, 0x8c10b6a0, 0x8c10b6c8, 0x8c10b6ec}},
    {fn_8c03dcf8, 80, u32(-1), {0x8c10b7e0, 0x8c10b808, 0x8c10b82c, 0x8c10b84c}},
    {fn_8c03dd78, 84, u32(-1), {0x8c10b868, 0x8c10b890, 0x8c10b8b8, 0x8c10b8dc}},
    {fn_8c03ddf8, 88, u32(-1), {0x8c10b8f8, 0x8c10b91c, 0x8c10b944, 0x8c10b968}},
};

class Paths : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        device(1, {8, 60, 64, 80, 84, 88, 92});
        device(2, {});
        record(0, table(1), "CART");
        record(1, table(2), "BARE");
    }
};

TEST_F(Paths, TheMethodGetsTheFilePart) {
    for (const Op& op : kOps) {
        SCOPED_TRACE(op.slot);
        for (const char* path : {"cart:Voice.bin", "CA:Voice.bin", "Voice.bin"}) {
            SCOPED_TRACE(path);
            mem.put_string(kCurrentName, "CART");
            fresh();
            EXPECT_EQ(go(op.fn, text(path), 0x5555), 0x1000u + op.slot + 1);
            const std::vector<StubCall> calls = stubs.calls_to(method(1, op.slot));
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(mem.get_string(calls[0].r[0]), "Voice.bin");
            if (op.slot == 92) EXPECT_EQ(calls[0].r[1], 0x5555u);
            EXPECT_TRUE(reports().empty());
            EXPECT_EQ(ctx.r[15], kStackTop);
        }
    }
}

TEST_F(Paths, Failures) {
    struct Case {
        const char* what;
        std::string path;
        bool null_path;
        std::string current;
        int text;
    };
    const Case cases[] = {
        {"null path", "", true, "CART", 0},
        {"empty file part", "cart:", false, "CART", 0},
        {"file part over 35 characters", "cart:" + std::string(36, 'x'), false, "CART", 0},
        {"no device part, no current device", "x", false, "", 1},
        {"no such device", "SND:x", false, "CART", 2},
        {"no method", "BARE:x", false, "CART", 3},
    };
    for (const Op& op : kOps) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            mem.put_string(kCurrentName, c.current);
            fresh();
            EXPECT_EQ(go(op.fn, c.null_path ? 0 : text(c.path)), op.fail);
            EXPECT_EQ(reports(), (std::vector<u32>{op.texts[c.text]}));
            EXPECT_TRUE(stubs.calls_to(method(1, op.slot)).empty());
            EXPECT_EQ(ctx.r[15], kStackTop);
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
