#include "port/native/actor_init/actor_init.h"

#include <initializer_list>

#include "port/native/animation/decoder.h"
#include "port/native/animation/sec10_records.h"
#include "port/native/ram_view.h"

namespace view = tavun::view;
using std::uint32_t;

namespace {

// Stores of one routine, with its address as store pc.
struct Stores {
    uint32_t pc;
    uint32_t base;
    void b(uint32_t off, uint32_t v) const { view::st8(pc, base + off, v); }
    void h(uint32_t off, uint32_t v) const { view::st16(pc, base + off, v); }
    void w(uint32_t off, uint32_t v) const { view::st32(pc, base + off, v); }
    void bytes(uint32_t from, uint32_t to, uint32_t v) const {  // [from, to]
        for (uint32_t off = from; off <= to; ++off) b(off, v);
    }
    void halves(uint32_t from, uint32_t count, uint32_t v) const {
        for (uint32_t i = 0; i < count; ++i) h(from + 2 * i, v);
    }
    void words(uint32_t from, uint32_t count, uint32_t v) const {
        for (uint32_t i = 0; i < count; ++i) w(from + 4 * i, v);
    }
};

constexpr uint32_t kBlockSize = 40;
constexpr uint32_t kCommandRecords[] = {0x3b0, 0x3cc};

}  // namespace

extern "C" {

void uni_8c07961e(uint32_t descriptor, uint32_t selector, uint32_t a) {
    const Stores s{0x8c07961e, a};
    s.w(0xdc, descriptor);
    s.h(0xea, selector);
    s.h(0xec, 0);
    s.halves(0xf0, 3, 0xffff);
    s.b(0xf6, 0xff);
    s.b(0xf7, 0);
    s.h(0x5e2, 0);
    s.words(0x48c, 6, 0);
    s.b(0x4f0, 0);
    uni_8c07f328(a);
    uni_8c0cf110(a + 0x28c, uni_8c0cf0d8(view::ld32(a + 0xdc)));
    uni_8c08d9c8(a + 0x29c, 3);
    uni_8c0823c0(a + 0x268);
    uni_8c08408c(a);
    uni_8c0aaeac(a);
    uni_8c0c5fe0(a);
    uni_8c095b80(a);
    uni_8c0dc5dc(a);
    uni_8c0e23bc(a);
    uni_8c079108(a);
    uni_8c0b18f4(a);
    uni_8c079474(a);
    s.halves(0x5f8, 3, 0);
    s.w(0x600, 0);
    s.w(0x604, 0);
}

void uni_8c07f328(uint32_t a) {
    for (uint32_t record : kCommandRecords) {
        const Stores s{0x8c07f328, a + record};
        s.w(0x00, 0);
        s.w(0x04, 0);
        s.h(0x08, 0xffff);
        s.h(0x0a, 0xffff);
        s.h(0x0c, 0);
        s.h(0x0e, 0);
        s.bytes(0x10, 0x14, 0);
        s.h(0x16, 0);
        s.b(0x18, 0);
    }
    const Stores s{0x8c07f328, a};
    s.b(0x3e8, 0);
    s.b(0x3e9, 0);
}

uint32_t uni_8c08da18(uint32_t block) {
    const Stores s{0x8c08da18, block};
    s.w(0x00, 0);
    s.h(0x08, 0xffff);
    s.halves(0x0a, 3, 0);
    s.b(0x10, 1);
    s.bytes(0x11, 0x15, 0);
    s.bytes(0x18, 0x1b, 0);
    s.b(0x1c, 0xff);
    s.h(0x26, 0);
    return 0;
}

uint32_t uni_8c08d9c8(uint32_t first, uint32_t count) {
    for (uint32_t k = 0; k < count; ++k) {
        uni_8c08da18(first + kBlockSize * k);
        uni_8c0854e0(first + kBlockSize * k + 0x18);
    }
    return 0;
}

uint32_t uni_8c08daae(uint32_t dst, uint32_t src) {
    const Stores s{0x8c08daae, dst};
    for (uint32_t off = 0x11; off <= 0x15; ++off) s.b(off, view::ld8u(src + off));
    for (uint32_t off : {0x08u, 0x0au, 0x0cu, 0x0eu}) s.h(off, view::ld16u(src + off));
    s.w(0x00, view::ld32(src));
    for (uint32_t off = 0x18; off <= 0x1c; ++off) s.b(off, view::ld8u(src + off));
    s.h(0x26, view::ld16u(src + 0x26));
    return 0;
}

uint32_t uni_8c0cf0d8(uint32_t descriptor) {
    const uint32_t side = (descriptor >> 2) & 3, slot = (descriptor >> 4) & 3;
    return (side * 3 + slot) * 6 + 2;
}

uint32_t uni_8c0cf110(uint32_t record, uint32_t cell) {
    const Stores s{0x8c0cf110, record};
    s.b(0x0c, cell);
    s.halves(0x00, 6, 0);
    s.b(0x0d, 0);
    s.b(0x0e, 0);
    return 1;
}

void uni_8c0dc5dc(uint32_t a) {
    const Stores s{0x8c0dc5dc, a};
    s.w(0xf8, 0);
    s.b(0xfc, 0);
    s.halves(0x100, 32 * 4, 0);
}

void uni_8c0c5fe0(uint32_t a) {
    const Stores s{0x8c0c5fe0, a};
    s.b(0x59c, view::ld8u(a + 0x59c) & 0x18);
    s.b(0x5a8, 0);
    for (uint32_t slot : {0x5acu, 0x5b8u, 0x5c4u, 0x5d0u}) s.h(slot, 0x00ff);
    s.w(0x5a0, 0xffffffff);
    s.b(0x59c, view::ld8u(a + 0x59c) & 0xfd);
    s.w(0x5a4, 0);
}

void uni_8c079108(uint32_t a) {
    const Stores s{0x8c079108, a};
    s.h(0x4f8, 0);
    s.h(0x4fa, 0);
    s.h(0x4f6, 0);
}

void uni_8c0aae3e(uint32_t a) {
    const Stores s{0x8c0aae3e, a};
    s.b(0x540, 0);
    s.b(0x55c, 0);
    s.words(0x544, 6, 0);
    s.words(0x560, 6, 0);
}

void uni_8c0aaeac(uint32_t a) {
    const Stores s{0x8c0aaeac, a};
    s.h(0x50c, 0);
    s.w(0x510, 0);
    s.w(0x518, 0);
    s.w(0x51c, 0);
    s.bytes(0x520, 0x52f, 0);
    s.w(0x530, 0);
    s.h(0x534, 0);
    s.w(0x538, 0);
    s.h(0x53c, 0);
    s.b(0x57c, 0xff);
    s.b(0x57f, 0);
    uni_8c0aae3e(a);
}

void uni_8c079474(uint32_t a) {
    const Stores s{0x8c079474, a};
    s.halves(0x4a6, 32, 0);
    s.bytes(0x4e6, 0x4eb, 0);
    s.h(0x4ec, 0);
    s.h(0x4ee, 0);
}

void uni_8c0e23bc(uint32_t a) {
    const Stores s{0x8c0e23bc, a};
    s.w(0x208, 0);
    s.h(0x20c, 0);
    s.h(0x20e, 0);
    s.b(0x210, 0);
    s.b(0x211, 0);
    s.w(0x214, 1);
    s.w(0x218, 1);
    s.b(0x21c, 0xff);
    s.w(0x220, 0);
    s.h(0x224, 0);
    s.h(0x226, 0);
    s.w(0x230, 0);
    s.h(0x234, 0);
    s.w(0x238, 0);
    s.w(0x23c, 0);
    // In the twin's order: the halves of +0x228 to +0x22c come among the later ones.
    for (uint32_t off : {0x240u, 0x242u, 0x244u, 0x228u, 0x22au, 0x248u, 0x24au, 0x22cu}) s.h(off, 0);
    s.b(0x254, 0);
    s.h(0x24c, 0);
    s.bytes(0x25e, 0x260, 0);
}

void uni_8c0b18f4(uint32_t a) {
    const Stores s{0x8c0b18f4, a};
    for (uint32_t off : {0x35cu, 0x35du, 0x35fu, 0x36cu, 0x36du, 0x36fu}) s.b(off, 0);
    s.h(0x37c, 0);
    s.h(0x37e, 0);
    s.b(0x380, 0);
    s.b(0x381, 0);
    s.h(0x382, 0);
    s.h(0x384, 0);
    for (uint32_t i = 0; i < 4; ++i) s.halves(0x386 + 6 * i, 3, 0);
    s.bytes(0x39e, 0x3a2, 0);
    s.h(0x3a4, 0x0020);
    s.b(0x3a6, 0);
}

void uni_8c095b80(uint32_t a) {
    const Stores s{0x8c095b80, a};
    s.h(0xf2, 0xffff);
    s.b(0x438, 3);
    for (uint32_t off : {0x3f0u, 0x3f4u, 0x3f8u, 0x3fcu, 0x410u}) s.w(off, 0);
    s.halves(0x400, 7, 0);
    s.halves(0x414, 13, 0);
    for (uint32_t off : {0x42eu, 0x430u, 0x432u, 0x434u, 0x436u, 0x43au}) s.h(off, 0);
    s.halves(0x43c, 24, 0);
    s.h(0x46c, 0);
    s.words(0x470, 4, 0);
}

void uni_8c095d36(uint32_t a) {
    const Stores s{0x8c095d36, a};
    s.h(0xf2, 0xffff);
    s.b(0x438, 3);
    for (uint32_t off : {0x3f8u, 0x3fcu, 0x410u}) s.w(off, 0);
    s.halves(0x42e, 5, 0);
    s.halves(0x414, 13, 0);
    s.h(0x46c, 0);
    s.halves(0x43c, 24, 0);
}

uint32_t uni_actor_init_read8(uint32_t address) { return view::ld8u(address); }
uint32_t uni_actor_init_read16(uint32_t address) { return view::ld16u(address); }
uint32_t uni_actor_init_read32(uint32_t address) { return view::ld32(address); }
void uni_actor_init_write8(uint32_t address, uint32_t value) { view::st8(0, address, value); }
void uni_actor_init_write16(uint32_t address, uint32_t value) { view::st16(0, address, value); }
void uni_actor_init_write32(uint32_t address, uint32_t value) { view::st32(0, address, value); }

}  // extern "C"
