#include "port/native/animation/decoder.h"

#include <stdexcept>

#include "port/native/animation/extra_channel.h"
#include "port/native/animation/sec10_records.h"
#include "port/native/ram_view.h"

namespace view = tavun::view;
using std::int32_t;
using std::int8_t;
using std::uint32_t;

namespace {

constexpr uint32_t kDecoder = 0x8c082d78;  // store pc of the decoder's stores

// AnimationRecord.
constexpr uint32_t kFrameOffset = 0x00;
constexpr uint32_t kLoopOffset = 0x04;
constexpr uint32_t kFlags = 0x08;
constexpr uint32_t kFlow = 0x0e;
constexpr uint32_t kControl = 0x10;
constexpr uint32_t kHeaderCopy = 0x14;  // + header byte n for n = 2..11; byte 0 at +0x15
constexpr uint32_t kMuteSec10 = 0x180;
constexpr uint32_t kMuteChannels = 0x4800;

// Sec10Block (three, 0x28 apart).
constexpr uint32_t kBlockSize = 0x28;
constexpr uint32_t kBlockFrameWord = 0x08;
constexpr uint32_t kBlockX = 0x0c;
constexpr uint32_t kBlockY = 0x0e;
constexpr uint32_t kBlockPresent = 0x11;
constexpr uint32_t kBlockDrawBits = 0x12;
constexpr uint32_t kBlockFlipBits = 0x15;
constexpr uint32_t kBlockRecord = 0x18;  // its Sec10Record; the operation code at +0

// Boxes (10 bytes each) and the box state after them.
constexpr uint32_t kBoxSize = 10;
constexpr uint32_t kBodyBox = 6 * kBoxSize;
constexpr uint32_t kActiveBoxMask = 0x8a;
constexpr uint32_t kBoxState = 0x8c;
constexpr uint32_t kBoxBits8d = 0x8d;
constexpr uint32_t kBoxBits8e = 0x8e;
constexpr uint32_t kBoxFlags = 0x90;

// ActorRecord.
constexpr uint32_t kCharId = 0xea;
constexpr uint32_t kFacing = 0x8c;
constexpr uint32_t kActionFlags498 = 0x498;
constexpr uint32_t kActionFlags49c = 0x49c;
constexpr uint32_t kDeferredBits = 0x59c;
constexpr uint32_t kDeferredHead = 0x5a0;
constexpr uint32_t kDeferredTail = 0x5a4;
constexpr uint32_t kDeferredCount = 0x5a8;
constexpr uint32_t kDeferredSlots[] = {0x5ac, 0x5b8, 0x5c4, 0x5d0};

// Guest tables and routines.
constexpr uint32_t kSec10Operations = 0x8c12a850;
constexpr uint32_t kChannelOperations = 0x8c12a7e0;
constexpr uint32_t kDefaultBodyRecord = 0x8c12a7c0;
constexpr uint32_t kQueuePosition = 0x8c082408;
constexpr uint32_t kQueueValue = 0x8c082528;
constexpr uint32_t kDeferredReset = 0x8c0c5fcc;
constexpr uint32_t kBodyRecord = 0x8c0bd30e;

// Event queues.
constexpr uint32_t kPositionCount = 0x8c217924;
constexpr uint32_t kPositionEntries = 0x8c217928;
constexpr uint32_t kValueCount = 0x8c217958;
constexpr uint32_t kValueEntries = 0x8c21795c;
constexpr uint32_t kQueueCapacity = 4;

// Character data.
constexpr uint32_t kDataRowIndex = 0x8c35b058;
constexpr uint32_t kCharDataBodies = 0x8c35b21c;  // CharDataRecord +0x44 of row 0
constexpr uint32_t kCharDataSize = 152;

uint32_t signed_byte(uint32_t v) { return uint32_t(int32_t(int8_t(v))); }
uint32_t signed10(uint32_t w) { return (w & 0x200) ? (w & 0x3ff) | 0xfffffc00 : w & 0x3ff; }

// The data position of the frame being decoded.
struct Reader {
    uint32_t at;
    uint32_t word() {
        const uint32_t w = view::ld16u(at);
        at += 2;
        return w;
    }
};

struct Decoder {
    uint32_t state, section10, descriptors, channels, boxes, extras, object;
    const UniAnimationCalls* calls;
    Reader in;

    uint32_t header(uint32_t n) const { return view::ld8u(state + kHeaderCopy + n); }
    uint32_t invoke(uint32_t target, uint32_t count, uint32_t x1, uint32_t x2 = 0, uint32_t x3 = 0,
                    uint32_t x4 = 0) const {
        return calls->invoke(calls->user, target, count, x1, x2, x3, x4);
    }
    void st8(uint32_t a, uint32_t v) const { view::st8(kDecoder, a, v); }
    void st16(uint32_t a, uint32_t v) const { view::st16(kDecoder, a, v); }
    void st32(uint32_t a, uint32_t v) const { view::st32(kDecoder, a, v); }

    void read_header() {
        st16(state + kFlow, 0);
        st16(state + kControl, 0);
        const uint32_t frame = in.at;
        st8(state + 0x15, view::ld8u(frame));
        st16(state + kFlow, (view::ld8u(frame + 1) << 8) & 0xe000);
        if (view::ld16u(state + kFlow) & 0x2000) st32(state + kLoopOffset, view::ld32(state + kFrameOffset));
        for (uint32_t n = 2; n < 12; ++n) st8(state + kHeaderCopy + n, view::ld8u(frame + n));
        in.at = frame + 12;
    }

    void read_blocks() {
        for (uint32_t k = 0; k < 3; ++k) {
            const uint32_t block = descriptors + kBlockSize * k;
            const bool present = k == 0 || (header(10) & (0x10u << (k - 1)));
            st8(block + kBlockPresent, present ? 1 : 0);
            if (!present) continue;
            const uint32_t w1 = in.word(), w2 = in.word(), w3 = in.word();
            st8(block + kBlockDrawBits, ((w1 >> 8) & 0xf0) | ((w1 >> 10) & 3));
            st16(block + kBlockX, signed10(w1));
            st16(block + kBlockY, 0u - signed10(w2));
            st8(block + kBlockFlipBits, (w3 >> 10) & 3);
            st8(block + kBlockRecord, (w3 >> 12) & 15);
            st16(block + kBlockFrameWord, w3 & 0x3ff);
        }
    }

    // Offsets (doubled signed bytes of `offsets`) and the size bytes of `sizes`; byte 9 = 255
    // unless `body`.
    void box_tail(uint32_t box, uint32_t offsets, uint32_t sizes) const {
        st16(box, 2 * signed_byte(offsets >> 8));
        st16(box + 2, 2 * signed_byte(offsets));
        st8(box + 7, sizes >> 8);
        st8(box + 8, sizes);
    }

    void read_boxes() {
        for (uint32_t i = 0; i < 6; ++i) {
            if ((header(8) & (1u << i)) == 0) continue;
            const uint32_t box = boxes + kBoxSize * i;
            const uint32_t h1 = in.word(), h2 = in.word(), h3 = in.word();
            if (i < 4) {
                st8(box + 4, (h1 >> 8) & 0x7f);
                st8(box + 5, ((h1 >> 13) & 4) | ((h1 >> 6) & 3));
                st8(box + 6, h1 & 0x3f);
            } else {
                st8(box + 4, h1 >> 8);
                st8(box + 6, h1 & 0xff);
                st8(box + 5, 0);
            }
            box_tail(box, h2, h3);
            st8(box + 9, 0xff);
        }
    }

    void run_operations() {
        const uint32_t sec10_flag = (view::ld32(state + kFlags) & kMuteSec10) ? 0 : 1;
        for (uint32_t k = 0; k < 3; ++k) {
            const uint32_t record = descriptors + kBlockSize * k + kBlockRecord;
            if (view::ld8u(descriptors + kBlockSize * k + kBlockPresent) == 0) continue;
            const uint32_t op = view::ld32(kSec10Operations + 4 * view::ld8u(record));
            in.at += invoke(op, 3, in.at, record, sec10_flag);
        }
        const uint32_t m = (view::ld32(state + kFlags) & kMuteChannels) ? 0 : 1;
        const uint32_t control = view::ld16u(state + kControl);
        const uint32_t first = view::ld32(kChannelOperations + 4 * ((control >> 4) & 15));
        in.at += invoke(first, 3, in.at, channels, m);
        const uint32_t second = view::ld32(kChannelOperations + 4 * (control & 15));
        in.at += invoke(second, 3, in.at, channels, 2 * m);
    }

    void queue_events() {
        const uint32_t control = view::ld16u(state + kControl);
        if (control & 0x4000) {
            uint32_t l;
            do {
                const uint32_t s = in.word();
                l = in.word();
                const uint32_t x = 4 * signed_byte(s >> 8) + 2 * (l >> 15);
                const uint32_t y = 4 * signed_byte(s) + 2 * ((l >> 14) & 1);
                invoke(kQueuePosition, 4, extras, l, x, y);
            } while (l & 0x2000);
        }
        if (control & 0x8000) {
            uint32_t l;
            do {
                const uint32_t s = in.word();
                l = in.word();
                invoke(kQueueValue, 2, extras, (l << 16) | s);
            } while (l & 0x8000);
        }
    }

    void set_body_box() {
        invoke(kDeferredReset, 1, object);
        uint32_t entry = invoke(kBodyRecord, 3, view::ld16s(object + kCharId), 0, header(2) & 7);
        if (entry == 0) entry = kDefaultBodyRecord;
        const uint32_t box = boxes + kBodyBox;
        st8(box + 4, view::ld8u(entry + 1));
        st8(box + 6, 0);
        box_tail(box, view::ld16u(entry + 2), view::ld16u(entry + 4));
    }

    void set_actor_state() const {
        const uint32_t b2 = header(2), b5 = header(5), b7 = header(7);
        st8(boxes + kActiveBoxMask, (header(9) & 0x3f) | (b7 & 0xc0));
        st8(boxes + kBoxBits8d, (b7 >> 6) | ((header(10) >> 4) & 0x0c));
        st8(boxes + kBoxState, header(4));
        st8(boxes + kBoxBits8e, b7 & 0x0f);
        uint32_t flags = view::ld16u(boxes + kBoxFlags) & ~0x48u;
        if (b7 & 0x10) flags |= 0x08;
        if (header(11) & 0x10) flags |= 0x40;
        st16(boxes + kBoxFlags, flags);

        const uint32_t f498 = view::ld32(object + kActionFlags498);
        uint32_t f49c = view::ld32(object + kActionFlags49c) & ~0x20000u;
        if ((f498 & 0x4000) && !(b5 & 2)) f49c |= 0x20000;
        st32(object + kActionFlags49c, f49c);
        st32(object + kActionFlags498, (f498 & ~0x4000u) | ((b5 & 2) << 13));
        f49c &= ~0xc00u;
        if (b2 & 0x80) f49c |= 0x400;
        if (b2 & 0x08) f49c |= 0x800;
        st32(object + kActionFlags49c, f49c);

        for (uint32_t k = 0; k < 6; ++k) {
            const uint32_t flag_byte = boxes + kBoxSize * k + 5;
            const uint32_t v = view::ld8u(flag_byte);
            st8(flag_byte, (b5 & 0x40) ? v | 0x20 : v & ~0x20u);
        }
        if (b5 & 1) st8(object + kFacing, view::ld8u(object + kFacing) ^ 2);
    }

    void next_frame() const {
        const uint32_t flow = view::ld16u(state + kFlow);
        if (flow < 0x4000) {
            st32(state + kFrameOffset, in.at - section10);
        } else if ((flow & 0xc000) == 0x8000) {
            st32(state + kLoopOffset, view::ld32(state + kFrameOffset));  // the frame repeats
        } else {
            st32(state + kFrameOffset, view::ld32(state + kLoopOffset));
        }
    }
};

}  // namespace

extern "C" {

uint32_t uni_decode_animation(uint32_t state, uint32_t section10, uint32_t descriptors,
                              uint32_t channels, uint32_t boxes, uint32_t extras, uint32_t object,
                              const UniAnimationCalls* calls) {
    if (!calls || !calls->invoke)
        throw std::logic_error("animation decoder 0x8c082d78: no guest-call interface");
    Decoder d{state, section10, descriptors, channels, boxes, extras, object, calls,
              Reader{section10 + view::ld32(state + kFrameOffset)}};
    d.read_header();
    d.read_blocks();
    view::st16(kDecoder, state + kControl, d.in.word());
    d.read_boxes();
    d.run_operations();
    d.queue_events();
    d.set_body_box();
    d.next_frame();
    d.set_actor_state();
    return 0;
}

int uni_animation_invoke_known(uint32_t target, uint32_t r4, uint32_t r5, uint32_t r6,
                               uint32_t r7, uint32_t* result) {
    using Sec10Op = uint32_t (*)(uint32_t, uint32_t, uint32_t);
    struct Known {
        uint32_t address;
        Sec10Op op;
    };
    static constexpr Known kSec10[] = {
        {0x8c084e96, uni_sec10_record_type0_w0}, {0x8c084ef0, uni_sec10_record_type1_w0},
        {0x8c084f4a, uni_sec10_record_type2_w0}, {0x8c084fa4, uni_sec10_record_type3_w0},
        {0x8c085000, uni_sec10_record_type1_w2}, {0x8c08506c, uni_sec10_record_type2_w2},
        {0x8c0850d0, uni_sec10_record_type3_w4}, {0x8c085160, uni_sec10_record_type1_w4},
        {0x8c085234, uni_sec10_record_type2_w4}, {0x8c0852a2, uni_sec10_record_type1_w6},
        {0x8c0853d6, uni_sec10_record_type2_w6}, {0x8c08544c, uni_sec10_record_type3_w6},
    };
    for (const Known& k : kSec10) {
        if (k.address != target) continue;
        *result = k.op(r4, r5, r6);
        return 1;
    }
    switch (target) {
    case kQueuePosition: *result = uni_queue_extended_position(r4, r5, r6, r7); return 1;
    case kQueueValue: *result = uni_queue_extended_value(r4, r5); return 1;
    case 0x8c08394c:
    case 0x8c084e7c: *result = 0; return 1;
    case 0x8c083966: uni_extra_reset_channel(r4, r5, r6); *result = 0; return 1;
    case kBodyRecord: *result = uni_resolve_body_record(r4, r5, r6); return 1;
    case kDeferredReset: *result = uni_reset_collision_work(r4); return 1;
    default: return 0;
    }
}

uint32_t uni_queue_extended_position(uint32_t r4, uint32_t r5, uint32_t r6, uint32_t r7) {
    const uint32_t count = view::ld8u(kPositionCount);
    if (count >= kQueueCapacity) return 0;
    const uint32_t entry = kPositionEntries + 12 * count;
    view::st32(kQueuePosition, entry, r4);
    view::st32(kQueuePosition, entry + 4, r5);
    view::st16(kQueuePosition, entry + 8, r6);
    view::st16(kQueuePosition, entry + 10, r7);
    view::st8(kQueuePosition, kPositionCount, count + 1);
    return 0;
}

uint32_t uni_queue_extended_value(uint32_t r4, uint32_t r5) {
    const uint32_t count = view::ld8u(kValueCount);
    if (count >= kQueueCapacity) return 0;
    const uint32_t entry = kValueEntries + 8 * count;
    view::st32(kQueueValue, entry, r4);
    view::st32(kQueueValue, entry + 4, r5);
    view::st8(kQueueValue, kValueCount, count + 1);
    return 0;
}

uint32_t uni_reset_collision_work(uint32_t actor) {
    constexpr uint32_t pc = 0x8c0c5fe0;
    view::st8(pc, actor + kDeferredBits, view::ld8u(actor + kDeferredBits) & 0x18);
    view::st8(pc, actor + kDeferredCount, 0);
    for (uint32_t slot : kDeferredSlots) view::st16(pc, actor + slot, 255);
    view::st32(pc, actor + kDeferredHead, 0xffffffff);
    view::st32(pc, actor + kDeferredTail, 0);
    return kDeferredTail;  // the guest leaves the offset 0x5a4 in r0
}

uint32_t uni_prepare_collision_work(uint32_t actor) { return uni_reset_collision_work(actor); }

uint32_t uni_resolve_body_record(uint32_t selector, uint32_t table, uint32_t index) {
    if (table != 0 && table != 1) return 0;
    const uint32_t row = view::ld8u(kDataRowIndex + (selector & 0xff));
    const uint32_t data = view::ld32(kCharDataBodies + kCharDataSize * row);
    if (data == 0) return 0;
    const uint32_t offset = view::ld16u(data + (table == 1 ? 8 : 6));
    if (offset == 0xffff || data + offset == 0) return 0;
    return data + offset + 6 * (index & 0xff);
}

uint32_t uni_8c0849a0(uint32_t record) {
    constexpr uint32_t pc = 0x8c0849a0;
    view::st16(pc, record, 0);
    view::st16(pc, record + 2, 0);
    view::st16(pc, record + 4, 0);
    view::st32(pc, record + 8, 0);
    view::st32(pc, record + 12, 0);
    return 0;
}

uint32_t uni_8c084a34(uint32_t record) {
    constexpr uint32_t pc = 0x8c084a34;
    const uint32_t count = view::ld16s(record);
    const bool odd = count != 0 && (count & 1);
    view::st32(pc, record + 8, odd ? view::ld16s(record + 2) : 0);
    view::st32(pc, record + 12, odd ? view::ld16s(record + 4) : 0);
    if (count != 0) view::st16(pc, record, count - 1);
    return view::ld32(record + 12);
}

uint32_t uni_8c082330(uint32_t record) {
    constexpr uint32_t pc = 0x8c082330;
    for (uint32_t off = 0x12; off < 0x20; ++off) view::st8(pc, record + off, 0);
    view::st16(pc, record + kFlow, 0);
    view::st16(pc, record + kControl, 0);
    return 0;
}

uint32_t uni_8c0823c0(uint32_t record) {
    constexpr uint32_t pc = 0x8c0823c0;
    view::st32(pc, record + kFrameOffset, 0);
    view::st32(pc, record + kLoopOffset, 0);
    view::st32(pc, record + kFlags, 0);
    view::st16(pc, record + 0x0c, 0);
    view::st8(pc, record + 0x22, 0);
    view::st16(pc, record + 0x20, 0xffff);
    return uni_8c082330(record);
}

uint32_t uni_8c08408c(uint32_t address) {
    constexpr uint32_t pc = 0x8c08408c;
    for (uint32_t i = 0; i < 140; ++i) view::st8(pc, address + i, 0);
    return 0;
}

}  // extern "C"
