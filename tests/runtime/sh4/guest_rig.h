#pragma once

// A guest CPU and address map with a test program loaded, for running guest routines through the
// interpreter and reading their results.

#include <bit>
#include <cstring>
#include <vector>

#include "runtime/ctx.h"
#include "runtime/dc_memory.h"
#include "runtime/interpreter.h"
#include "runtime/sh4_ops.h"
#include "tests/runtime/sh4/fixture.h"

namespace orvex::test {

struct GuestRig {
    static constexpr u32 kReturn = 0x8C00FF00;   // return address the calls stop at
    static constexpr u32 kStack = 0x8C800000;
    static constexpr u32 kIn = 0x8C100000;
    static constexpr u32 kOut = 0x8C200000;

    mem::DcMemory mem;
    sh4::Ctx ctx{};
    Fixture fixture;
    devinterp::Options options;
    devinterp::Stats stats;

    explicit GuestRig(const std::string& program) : fixture(load_fixture(program)) {
        std::memcpy(ram(kFixtureBase), fixture.image.data(), fixture.image.size());
        ctx.sr = 0x40000000;
        sh4::write_fpscr(ctx, 0);
        ctx.deadline = sh4::kNoDeadline;
    }

    u8* ram(u32 addr) { return mem.ram.get() + (addr & 0x00FFFFFF); }

    // Runs routine `name` with r4-r7 = args until it returns to kReturn; answers run's result.
    int call(const std::string& name, std::initializer_list<u32> args = {}, u32 fpscr = 0) {
        sh4::write_fpscr(ctx, fpscr);
        int i = 4;
        for (u32 a : args) ctx.r[i++] = a;
        ctx.r[15] = kStack;
        ctx.pc = fixture.at(name);
        ctx.pr = kReturn;
        return devinterp::run(ctx, mem, kReturn, options, &stats);
    }

    void put_words(u32 addr, const std::vector<u32>& words) {
        std::memcpy(ram(addr), words.data(), 4 * words.size());
    }
    template <typename T>
    void put(u32 addr, const std::vector<T>& values) {
        std::memcpy(ram(addr), values.data(), sizeof(T) * values.size());
    }
    std::vector<u32> words(u32 addr, size_t count) {
        std::vector<u32> v(count);
        std::memcpy(v.data(), ram(addr), 4 * count);
        return v;
    }
    template <typename T>
    T get(u32 addr) {
        T v;
        std::memcpy(&v, ram(addr), sizeof v);
        return v;
    }
};

inline u32 fbits(float f) { return std::bit_cast<u32>(f); }

}  // namespace orvex::test
