#include "tests/gen/kit/differential.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "runtime/guest_calls.h"

namespace orvex::gen::test {

namespace {

constexpr u32 kStackTop = 0x8c7f0000;
constexpr u32 kCallerPr = 0x8c7ff00c;
constexpr u32 kCallerPc = 0x8c7ff008;

std::string hex(u32 v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", v);
    return text;
}

u32 bits(float f) {
    u32 v;
    std::memcpy(&v, &f, sizeof v);
    return v;
}

void compare_word(std::vector<std::string>& out, const std::string& what, u64 twin, u64 native) {
    if (twin == native) return;
    char text[160];
    std::snprintf(text, sizeof text, "%s: twin 0x%llx, native 0x%llx", what.c_str(),
                  static_cast<unsigned long long>(twin), static_cast<unsigned long long>(native));
    out.push_back(text);
}

std::string describe(const StoreRecord& s) {
    return hex(s.address) + "/" + std::to_string(s.size) + " = " + hex(u32(s.value)) + " pc " +
           hex(s.pc);
}

std::string describe(const StubCall& c) {
    std::string text = "call " + hex(c.target) + " pc " + hex(c.pc) + " pr " + hex(c.pr) + " r4-r7";
    for (u32 r : c.r) text += " " + hex(r);
    text += " stack";
    for (u32 w : c.stack) text += " " + hex(w);
    return text;
}

bool same_call(const StubCall& a, const StubCall& b) {
    return a.target == b.target && a.pc == b.pc && a.pr == b.pr &&
           std::memcmp(a.r, b.r, sizeof a.r) == 0 && std::memcmp(a.stack, b.stack, sizeof a.stack) == 0;
}

template <class T, class Same, class Describe>
void compare_lists(std::vector<std::string>& out, const std::string& what, const std::vector<T>& twin,
                   const std::vector<T>& native, Same same, Describe describe_one) {
    const std::size_t n = std::max(twin.size(), native.size());
    for (std::size_t i = 0; i < n; ++i) {
        const bool in_twin = i < twin.size(), in_native = i < native.size();
        if (in_twin && in_native && same(twin[i], native[i])) continue;
        out.push_back(what + " " + std::to_string(i) + ": twin " +
                      (in_twin ? describe_one(twin[i]) : "none") + ", native " +
                      (in_native ? describe_one(native[i]) : "none"));
        return;  // the first difference of a list says enough
    }
}

}  // namespace

DifferentialRun run_differential(const DifferentialCase& c, bool native, FastWrite fast_write) {
    FixtureMemory mem;
    HooksDouble hooks;
    CalleeStubs stubs;
    DifferentialRun run;
    sh4::Ctx& ctx = run.ctx;
    ctx.r[15] = kStackTop;
    ctx.pr = kCallerPr;
    ctx.pc = kCallerPc;
    ctx.deadline = c.poll_every_check ? 0 : sh4::kNoDeadline;
    hooks.poll_every_check = c.poll_every_check;
    if (c.state) c.state(mem, ctx, stubs);
    stubs.allow(c.address);
    hooks.install();
    stubs.install();
    if (native) {
        auto table = sh4::function_overrides();
        table.emplace_back(c.address, c.native);
        table.insert(table.end(), c.chain.begin(), c.chain.end());
        sh4::set_function_overrides(table);
    }
    if (fast_write == FastWrite::set) mem.write_base = mem.read_base;
    mem.clear_logs();
    const std::vector<u8> before = mem.snapshot();
    try {
        sh4::call_guest_direct(ctx, mem, c.address, c.twin);
        run.exit = "return";
    } catch (const sh4::NonLocalReturn& nonlocal) {
        run.exit = "non-local return to " + hex(ctx.pc);
    } catch (const std::exception& e) {
        run.exit = std::string("exception: ") + e.what();
    }
    run.stores = mem.stores;
    run.ram = mem.diff(before);
    run.calls = stubs.calls;
    run.polls = hooks.polls;
    stubs.uninstall();
    hooks.uninstall();
    return run;
}

std::vector<std::string> differences(const DifferentialRun& twin, const DifferentialRun& native) {
    std::vector<std::string> out;
    const sh4::Ctx& a = twin.ctx;
    const sh4::Ctx& b = native.ctx;
    if (twin.exit != native.exit) out.push_back("exit: twin " + twin.exit + ", native " + native.exit);
    for (int i = 0; i < 16; ++i) compare_word(out, "r" + std::to_string(i), a.r[i], b.r[i]);
    for (int i = 0; i < 8; ++i) compare_word(out, "r" + std::to_string(i) + "_bank", a.r_bank[i], b.r_bank[i]);
    compare_word(out, "pr", a.pr, b.pr);
    compare_word(out, "sr", a.architectural_sr(), b.architectural_sr());
    compare_word(out, "gbr", a.gbr, b.gbr);
    compare_word(out, "mach", a.mach, b.mach);
    compare_word(out, "macl", a.macl, b.macl);
    compare_word(out, "fpul", a.fpul, b.fpul);
    compare_word(out, "fpscr", a.fpscr, b.fpscr);
    for (int i = 0; i < 16; ++i) {
        compare_word(out, "fr" + std::to_string(i), bits(a.fr[i]), bits(b.fr[i]));
        compare_word(out, "xf" + std::to_string(i), bits(a.xf[i]), bits(b.xf[i]));
    }
    compare_word(out, "cycles", a.cycles, b.cycles);
    compare_word(out, "deadline", a.deadline, b.deadline);
    compare_lists(out, "store", twin.stores, native.stores,
                  [](const StoreRecord& x, const StoreRecord& y) { return x == y; },
                  [](const StoreRecord& s) { return describe(s); });
    compare_lists(out, "RAM byte", twin.ram, native.ram,
                  [](const ByteChange& x, const ByteChange& y) { return x == y; },
                  [](const ByteChange& d) { return hex(d.address) + " -> " + std::to_string(d.after); });
    compare_lists(out, "call", twin.calls, native.calls, same_call,
                  [](const StubCall& s) { return describe(s); });
    compare_lists(out, "poll", twin.polls, native.polls,
                  [](const PollRecord& x, const PollRecord& y) { return x == y; },
                  [](const PollRecord& p) { return hex(p.pc) + " at cycle " + std::to_string(p.cycles); });
    return out;
}

bool expect_same_as_twin(const DifferentialCase& c) {
    if (!c.twin) return false;
    for (FastWrite fast_write : {FastWrite::null, FastWrite::set}) {
        const DifferentialRun twin = run_differential(c, false, fast_write);
        const DifferentialRun native = run_differential(c, true, fast_write);
        const char* setting = fast_write == FastWrite::set ? "fast-write base set" : "fast-write base null";
        for (const std::string& d : differences(twin, native))
            ADD_FAILURE() << c.name << " (" << hex(c.address) << ", " << setting << "): " << d;
    }
    return true;
}

}  // namespace orvex::gen::test
