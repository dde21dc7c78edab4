// Requests 5 to 7: the bit, the parameter slot, and nothing else touched.
#include "gen/tavun_part_08/script_requests.h"

#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

class RequestOpcodes : public HandlerTest {};

struct Request {
    sh4::GuestFn fn;
    u16 opcode;
    u32 address;
    u32 bit;
};
const Request kRequests[] = {
    {fn_8c09b1ac, 0xa052, 0x8c09b1ac, 5},
    {fn_8c09b1e2, 0xa053, 0x8c09b1e2, 6},
    {fn_8c09b218, 0xa054, 0x8c09b218, 7},
};

TEST_F(RequestOpcodes, BitAndParameter) {
    for (const Request& q : kRequests) {
        for (u16 w0 : {u16(0x1234), u16(0xffff)}) {
            SCOPED_TRACE(q.opcode);
            SCOPED_TRACE(w0);
            mem.put32(kActor + kScriptRequests410, 0x80000001);
            mem.put8(kActor + kScriptFlags438, kFlagInterpreted);  // every pass
            ASSERT_TRUE(handle(q.fn, q.opcode, {w0}));
            EXPECT_EQ(ctx.r[0], 1u);
            EXPECT_EQ(effects(),
                      (std::vector{store(kActor + kScriptRequests410, 4, 0x80000001u | (1u << q.bit),
                                         q.address),
                                   store(kActor + kRequestParams414 + 2 * q.bit, 2, w0, q.address)}));
            expect_frame(false);
        }
    }
}

TEST_F(RequestOpcodes, TwoRequestsInOneFrame) {
    mem.put32(kActor + kScriptRequests410, 0);
    ASSERT_TRUE(handle(fn_8c09b1ac, 0xa052, {11}));
    ASSERT_TRUE(handle(fn_8c09b218, 0xa054, {22}));
    ASSERT_TRUE(handle(fn_8c09b218, 0xa054, {33}));  // the later parameter stays
    EXPECT_EQ(mem.get32(kActor + kScriptRequests410), 0xa0u);
    EXPECT_EQ(mem.get16(kActor + kRequestParams414 + 10), 11u);
    EXPECT_EQ(mem.get16(kActor + kRequestParams414 + 12), 0u);
    EXPECT_EQ(mem.get16(kActor + kRequestParams414 + 14), 33u);
}

}  // namespace
}  // namespace orvex::gen::test
