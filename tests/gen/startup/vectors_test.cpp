// The relocated vector code: its signature rows, the exception and interrupt entries and the
// hooked entries.
#include <gtest/gtest.h>

#include <algorithm>

#include "gen/records/startup.h"
#include "gen/tavun_part_02/kernel_exceptions.h"
#include "gen/tavun_reloc_8c00f400/vector_return.h"
#include "gen/tavun_reloc_8c00f500/exception_entry.h"
#include "gen/tavun_reloc_8c00f800/tlb_miss_entry.h"
#include "gen/tavun_reloc_8c00fa00/interrupt_entry.h"
#include "gen/units.h"
#include "runtime/guest_calls.h"
#include "runtime/sh4_decode.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace startup;

constexpr u32 kHandler = 0x8c039900;
constexpr u32 kHook = 0xac004000;
constexpr u32 kCodeWord = 0x8c039cc8;

struct SignatureRow {
    const char* unit;
    u32 address, end;
    std::vector<u16> halfwords;
};

const std::vector<u16> kGeneral = {0x0009, 0x0009, 0x0009, 0x0009, 0x0009, 0x2f16, 0x6103,
                                   0xc707, 0x2012, 0xe1ff, 0x4128, 0x4118, 0x7124, 0x6112,
                                   0xd002, 0x2012, 0xd104, 0xd002, 0x412b, 0x0009};
const std::vector<u16> kHooked = {0x4f22, 0x2f06, 0x2f46, 0x2f56, 0xd40b, 0xd00f, 0xd50b,
                                  0x400b, 0x0009, 0x65f6, 0x64f6, 0x60f6, 0x4f26, 0x2f16,
                                  0x6103, 0xc709, 0x2012, 0xe1ff, 0x4128, 0x4118, 0x7128,
                                  0x6112, 0xd004, 0x2012, 0xd106, 0xd004, 0x412b, 0x0009};

std::vector<u16> interrupt_signature() {
    std::vector<u16> s = {0x0009, 0x0009, 0x0009, 0x0009, 0xa00d, 0x0009};
    s.insert(s.end(), kHooked.begin(), kHooked.begin() + 26);
    return s;
}

const std::vector<SignatureRow>& signature_rows() {
    static const std::vector<SignatureRow> rows = {
        {"tavun_reloc_8c00f400", 0x8c00f400, 0x8c00f404, {0x002b, 0x0009}},
        {"tavun_reloc_8c00f400", 0x8c00f404, 0x8c00f422,
         {0x4f22, 0x2f06, 0x2f46, 0x2f56, 0xd405, 0xd007, 0xd505, 0x400b, 0x0009, 0x65f6,
          0x64f6, 0x60f6, 0x4f26, 0x002b, 0x0009}},
        {"tavun_reloc_8c00f500", 0x8c00f500, 0x8c00f528, kGeneral},
        {"tavun_reloc_8c00f800", 0x8c00f800, 0x8c00f828, kGeneral},
        {"tavun_reloc_8c00fa00", 0x8c00fa00, 0x8c00fa44, interrupt_signature()},
        {"tavun_reloc_8c00fa00", 0x8c00fa0c, 0x8c00fa44, kHooked},
    };
    return rows;
}

class Vectors : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.add_device(0xff000000, 0xff000100);
        StubResult record;
        record.action = [this](sh4::Ctx& c, Memory& m) {
            at_handler = c;
            top_of_stack = m.read32(c.r[15]);
        };
        stubs.stub(kHandler, record);
        stubs.stub(kHook);
        // The literal words the kernel's exception set-up fills in.
        for (u32 base : {0x8c00f500u, 0x8c00f800u}) {
            mem.put32(base + 0x28, kCodeWord);
            mem.put32(base + 0x34, kHandler);
        }
        mem.put32(kVectorBase + kVecHookArg1, 0x200);
        mem.put32(kVectorBase + kVecHookArg2, 3);
        mem.put32(kVectorBase + kVecHookRoutine, kHook);
        mem.put32(kVectorBase + kVecIrqHookArg1, 0x200);
        mem.put32(kVectorBase + kVecIrqHookArg2, 2);
        mem.put32(kVectorBase + kVecIrqHookRoutine, kHook);
        mem.put32(kVectorBase + kVecIrqCodeWord, kCodeWord);
        mem.put32(kVectorBase + kVecIrqHandler, kHandler);
        fill_registers();
    }
    // The kernel copies the vector code into place before any exception can reach it; a
    // resumed entry is found only while memory holds the code.
    void load_vector_code() {
        for (const SignatureRow& row : signature_rows())
            for (std::size_t i = 0; i < row.halfwords.size(); ++i)
                mem.put16(row.address + 2 * u32(i), row.halfwords[i]);
    }
    sh4::Ctx at_handler{};
    u32 top_of_stack = 0;
};

TEST_F(Vectors, SixSignatureRowsMatchTheirHalfwords) {
    for (const SignatureRow& want : signature_rows()) {
        SCOPED_TRACE(want.address);
        const auto& list = units();
        auto unit = std::find_if(list.begin(), list.end(),
                                 [&](const UnitTable& u) { return u.name == want.unit; });
        ASSERT_NE(unit, list.end());
        auto row = std::find_if(unit->rows.begin(), unit->rows.end(), [&](const Row& r) {
            return r.entry.address == want.address;
        });
        ASSERT_NE(row, unit->rows.end());
        EXPECT_EQ(row->entry.end_address, want.end);
        ASSERT_NE(row->entry.signature, nullptr);
        EXPECT_EQ(std::vector<u16>(row->entry.signature,
                                   row->entry.signature + row->entry.signature_length),
                  want.halfwords);

        // Found only while guest memory holds the code.
        EXPECT_EQ(sh4::find_function(want.address, &mem), nullptr);
        for (std::size_t i = 0; i < want.halfwords.size(); ++i)
            mem.put16(want.address + 2 * u32(i), want.halfwords[i]);
        EXPECT_EQ(sh4::find_function(want.address, &mem), row->entry.entry);
    }
}

TEST_F(Vectors, ExceptionEntriesStoreTheEventCodeAndReachTheHandler) {
    struct Case {
        const char* what;
        sh4::GuestFn entry;
        u32 event_register, code, scratch;
    };
    const Case cases[] = {
        {"general", fn_8c00f500_8c00f500, kExpevt, 0x160, 0x8c00f52c},
        {"tlb miss", fn_8c00f800_8c00f800, kExpevt, 0x160, 0x8c00f82c},
        {"interrupt", fn_8c00fa00_8c00fa00, kIntevt, 0x320, 0x8c00fa50},
    };
    load_vector_code();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        mem.queue_reads(c.event_register, {c.code});
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.entry));
        ASSERT_EQ(stubs.calls_to(kHandler).size(), 1u);
        EXPECT_TRUE(stubs.calls_to(kHook).empty()) << "the hook sequence is skipped";
        EXPECT_EQ(mem.get32(kCodeWord), c.code);
        EXPECT_EQ(at_handler.r[0], before.r[0]) << "r0 as interrupted";
        EXPECT_EQ(at_handler.r[1], kHandler);
        EXPECT_EQ(at_handler.r[15], before.r[15] - 4);
        EXPECT_EQ(top_of_stack, before.r[1]) << "the interrupted r1 on the stack";
        EXPECT_EQ(mem.get32(c.scratch), before.r[0]);
        EXPECT_EQ(at_handler.pr, before.pr) << "a jump, not a call";
    }
}

TEST_F(Vectors, HookedInterruptEntryCallsTheHookThenEnters) {
    load_vector_code();
    mem.queue_reads(kIntevt, {0x360});
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c00fa0c_8c00fa00));
    const auto hook_calls = stubs.calls_to(kHook);
    ASSERT_EQ(hook_calls.size(), 1u);
    EXPECT_EQ(hook_calls[0].r[0], 0x200u);
    EXPECT_EQ(hook_calls[0].r[1], 2u);
    EXPECT_EQ(hook_calls[0].pr, 0x8c00fa1eu);
    ASSERT_EQ(stubs.calls_to(kHandler).size(), 1u);
    EXPECT_EQ(mem.get32(kCodeWord), 0x360u);
    EXPECT_EQ(at_handler.r[0], before.r[0]);
    EXPECT_EQ(at_handler.r[4], before.r[4]);
    EXPECT_EQ(at_handler.r[5], before.r[5]);
    EXPECT_EQ(at_handler.pr, before.pr);
    EXPECT_EQ(at_handler.r[15], before.r[15] - 4);
}

TEST_F(Vectors, HookedReturnCallsTheHookThenReturnsFromTheException) {
    load_vector_code();
    const sh4::Ctx before = regs();
    try {
        run_checked([&] { fn_8c00f404_8c00f400(ctx, mem); });
    } catch (const sh4::NonLocalReturn&) {
        // The exception return goes to SPC, which no call frame here knows.
    }
    const auto hook_calls = stubs.calls_to(kHook);
    ASSERT_EQ(hook_calls.size(), 1u);
    EXPECT_EQ(hook_calls[0].r[0], 0x200u);
    EXPECT_EQ(hook_calls[0].r[1], 3u);
    EXPECT_EQ(hooks.rtes, 1u);
    EXPECT_EQ(ctx.r[15], before.r[15]);
    EXPECT_EQ(ctx.r[4], before.r[4]);
    EXPECT_EQ(ctx.r[5], before.r[5]);
}


// Whether an instruction writes memory.
bool is_store(sh4::Op op) {
    using sh4::Op;
    const auto in = [op](Op lo, Op hi) { return op >= lo && op <= hi; };
    return in(Op::MOVBS, Op::MOVLS) || in(Op::MOVBM, Op::MOVLM) || op == Op::MOVLS4 ||
           in(Op::MOVBS4, Op::MOVWS4) || in(Op::MOVBS0, Op::MOVLS0) ||
           in(Op::MOVBSG, Op::MOVLSG) || in(Op::STCMSR, Op::STCMRBANK) ||
           in(Op::STSMMACH, Op::STSMPR) || op == Op::FMOVST || op == Op::FMOVSTM ||
           op == Op::FMOVST0 || op == Op::MOVCAL || op == Op::ANDM || op == Op::ORM ||
           op == Op::XORM || op == Op::TAS || op == Op::STSMFPUL || op == Op::STSMFPSCR;
}

// The hooks double with the pc of each exception return.
class RteSites : public HooksDouble {
public:
    std::vector<u32> sites;
    void on_rte(sh4::Ctx& ctx, Memory& mem) override {
        sites.push_back(ctx.pc);
        HooksDouble::on_rte(ctx, mem);
    }
};

// The image copies of the vector code run exactly as their relocated copies: every store pc,
// the call's return address, the jump site and the return site lie at the same offset from the
// piece's start.
TEST_F(Vectors, ImageCopiesRunAsTheirRelocatedCopies) {
    struct Piece {
        const char* what;
        u32 relocated, image, size;
        sh4::GuestFn relocated_entry, image_entry;
        u32 event_register, code;
    };
    const Piece pieces[] = {
        {"exception entry", 0x8c00f500, 0x8c039958, 0x38, fn_8c00f500_8c00f500, fn_8c039962,
         kExpevt, 0x160},
        {"hooked interrupt entry", 0x8c00fa00, 0x8c039990, 0x5c, fn_8c00fa0c_8c00fa00,
         fn_8c03999c, kIntevt, 0x320},
        {"hooked return", 0x8c00f400, 0x8c0399ec, 0x30, fn_8c00f404_8c00f400, fn_8c0399f0, 0, 0},
    };
    struct Trace {
        std::vector<u32> store_pcs, calls, rtes;
    };
    load_vector_code();
    hooks.uninstall();
    RteSites sites;
    sites.install();
    auto trace = [&](sh4::GuestFn entry, u32 base) {
        mem.clear_logs();
        stubs.calls.clear();
        sites.sites.clear();
        ctx.r[15] = kStackTop;
        try {
            entry(ctx, mem);
        } catch (const sh4::NonLocalReturn&) {
            // The return from exception goes to SPC, which no frame here knows.
        }
        Trace t;
        for (const StoreRecord& st : mem.stores) t.store_pcs.push_back(st.pc - base);
        for (const StubCall& c : stubs.calls) {
            t.calls.push_back(c.pc - base);
            t.calls.push_back(c.pr == kCallerPr ? 0 : c.pr - base);
        }
        for (u32 site : sites.sites) t.rtes.push_back(site - base);
        return t;
    };
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.what);
        // The image holds the literal words the relocated copy was given.
        for (u32 k = 0; k < p.size; k += 4) mem.put32(p.image + k, mem.get32(p.relocated + k));
        if (p.event_register != 0) mem.queue_reads(p.event_register, {p.code, p.code});
        const Trace relocated = trace(p.relocated_entry, p.relocated);
        // Every store pc names a store instruction of the copied code, and every return site
        // an RTE, so a pc off by one instruction shows.
        for (u32 offset : relocated.store_pcs)
            EXPECT_TRUE(is_store(sh4::decode(mem.get16(p.relocated + offset)).op))
                << "store pc 0x" << std::hex << p.relocated + offset;
        for (u32 offset : relocated.rtes)
            EXPECT_EQ(sh4::decode(mem.get16(p.relocated + offset)).op, sh4::Op::RTE)
                << "return site 0x" << std::hex << p.relocated + offset;
        const Trace image = trace(p.image_entry, p.image);
        EXPECT_FALSE(relocated.store_pcs.empty());
        EXPECT_EQ(image.store_pcs, relocated.store_pcs);
        EXPECT_EQ(image.calls, relocated.calls) << "call and jump sites, return addresses";
        EXPECT_EQ(image.rtes, relocated.rtes);
    }
    sites.uninstall();
    hooks.install();
}

}  // namespace
}  // namespace orvex::gen::test
