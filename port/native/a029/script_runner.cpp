#include "port/native/a029/script_runner.h"

#include <iterator>
#include <stdexcept>

#include "gen/records/actor.h"
#include "gen/records/task.h"
#include "port/native/a029/object_step.h"
#include "port/native/creation/creation.h"
#include "port/native/ram_view.h"
#include "port/native/script_ops/script_values.h"

using namespace orvex::gen::actor;
namespace view = tavun::view;
using std::uint32_t;

namespace {

constexpr uint32_t kHandlerTable = 0x8c12b0b0;
constexpr uint32_t kLastOpcode = 0x09c;
constexpr uint32_t kEndWord = 0xffff;
constexpr uint32_t kStopCode = 0x10, kEndCode = 0x20;
constexpr uint32_t kSuppressingStates = 0x49200;
constexpr uint32_t kScriptHeld494 = 0x8000000;
constexpr uint32_t kScriptAllowed498 = 0x20;

constexpr uint32_t kTurnCheck = 0x8c0a4a78;
constexpr uint32_t kScriptStep = 0x8c09df02;
constexpr uint32_t kEffectActionSwitch = 0x8c06eddc;
constexpr uint32_t kAnimate = 0x8c082712;
constexpr uint32_t kScriptPreStep = 0x8c09e974;
constexpr uint32_t kStopLoop = 0x8c0950ee;
constexpr uint32_t kEndProjectile = 0x8c0b162c;
constexpr uint32_t kEndEffect = 0x8c0b1788;
constexpr uint32_t kA029Step = 0x8c0991be;
constexpr uint32_t kCreateEffect = 0x8c0967f0, kCreateProjectile = 0x8c096ab0;

using Handler = uint32_t (*)(uint32_t operands, uint32_t actor, uint32_t task);
struct NativeHandler {
    uint32_t opcode;
    Handler run;
};
constexpr NativeHandler kNative[] = {
    {0x000, uni_script_a000}, {0x001, uni_script_a001}, {0x006, uni_script_a006},
    {0x007, uni_script_a007}, {0x009, uni_script_a009}, {0x00a, uni_script_a00a},
    {0x00d, uni_script_a00d}, {0x010, uni_script_a010}, {0x011, uni_script_a011},
    {0x015, uni_script_a015}, {0x01a, uni_script_a01a}, {0x01b, uni_script_a01b},
    {0x01c, uni_script_a01c}, {0x01e, uni_script_a01e}, {0x021, uni_script_a021},
    {0x022, uni_script_a022}, {0x024, uni_script_a024}, {0x028, uni_script_a028},
    {0x02c, uni_script_a02c}, {0x02f, uni_script_a02f}, {0x031, uni_script_a031},
    {0x033, uni_script_a033}, {0x034, uni_script_a034}, {0x035, uni_script_a035},
    {0x03a, uni_script_a03a}, {0x03f, uni_script_a03f}, {0x042, uni_script_a042},
    {0x04d, uni_script_a04d}, {0x05c, uni_script_a05c}, {0x060, uni_script_a060},
    {0x061, uni_script_a061}, {0x06a, uni_script_a06a}, {0x06b, uni_script_a06b},
    {0x075, uni_script_a075}, {0x078, uni_script_a078}, {0x080, uni_script_a080},
    {0x093, uni_script_a093},
};

uint32_t invoke(const UniSec4Calls* calls, uint32_t target, uint32_t count, uint32_t a0 = 0,
                uint32_t a1 = 0, uint32_t a2 = 0) {
    return calls->invoke(calls->user, target, count, a0, a1, a2);
}

bool is_minus_one(uint32_t v) { return (v & 0xffff) == 0xffff; }

// One opcode with its operands at `operands`: natively when it has a value-level form.
uint32_t run_handler(uint32_t opcode, uint32_t operands, uint32_t o, uint32_t task, const UniSec4Calls* calls) {
    for (const NativeHandler& h : kNative)
        if (h.opcode == opcode) return h.run(operands, o, task);
    if (opcode == 0x029 && uint32_t(calls->a029_frame) != 0) return uni_script_a029(operands, o, task, calls);
    if ((opcode == 0x002 || opcode == 0x003) && calls->invoke_many)
        return opcode == 0x002 ? uni_script_creation(operands, o, calls, 5, kCreateEffect)
                               : uni_script_creation(operands, o, calls, 6, kCreateProjectile);
    return invoke(calls, view::ld32(kHandlerTable + 4 * opcode), 3, operands, o, task);
}

// The action step of an effect: the script step's action, else a pending signal.
void effect_action(uint32_t o, const UniSec4Calls* calls) {
    invoke(calls, kTurnCheck, 1, o);
    const uint32_t action = invoke(calls, kScriptStep, 1, o);
    if (!is_minus_one(action)) {
        view::st16(0x8c096074, o + kRequestedActionF0, action);
        invoke(calls, kEffectActionSwitch, 1, o);
        return;
    }
    const uint32_t signal = view::ld16u(o + kSignalF2);
    if (is_minus_one(signal)) return;
    view::st16(0x8c096074, o + kRequestedActionF0, signal);
    view::st16(0x8c096074, o + kSignalF2, 0xffff);
    invoke(calls, kEffectActionSwitch, 1, o);
}

// A restart request: the script of the current action from its entry.
void restart(uint32_t o) {
    const uint32_t descriptor = view::ld32(o + kDescriptor);
    const uint32_t char_id = view::ld16s(o + kCharId);
    const uint32_t map = uni_select_table_entry(descriptor, char_id, view::ld8u(o + kScriptByteF7));
    const uint32_t action = view::ld16u(o + kActionId);
    if (action < view::ld16u(map)) view::st16(0x8c096074, o + kScriptNumber482, view::ld16u(map + 6 + 4 * action));
    const uint32_t start = uni_resolve_script_entry(char_id, descriptor, view::ld16u(o + kScriptNumber482));
    view::st32(0x8c096074, o + kCursor3f8, start);
    view::st32(0x8c096074, o + kCursor3fc, start);
    view::st8(0x8c096074, o + kScriptFlags438, view::ld8u(o + kScriptFlags438) & 0xfe);
    view::st16(0x8c096074, o + kScriptStops404, 0);
}

// The relay byte: cleared for the 0x300 classes, passed up to a related object that exists.
// Answers what the guest leaves in r0: the related object, else the descriptor.
uint32_t relay(uint32_t o) {
    const uint32_t descriptor = view::ld32(o + kDescriptor);
    if (descriptor & kRelayClearClasses) {
        view::st8(0x8c096074, o + kRelay3e9, 0);
        return descriptor;
    }
    if (!(descriptor & kRelayClasses)) return descriptor;
    const uint32_t related = uni_interp_resolve_slot(o);
    if (related != 0)
        view::st8(0x8c096074, related + kRelay3e9, view::ld8u(related + kRelay3e9) | view::ld8u(o + kRelay3e9));
    return related;
}

// The frame's opcodes from the block start; false when the object ended (its result in `result`).
bool run_script(uint32_t o, uint32_t task, const UniSec4Calls* calls, uint32_t& result) {
    uint32_t cursor = view::ld32(o + kCursor3f8);
    for (;;) {
        const uint32_t word = view::ld16u(cursor);
        cursor += 2;
        if (word == kEndWord) break;
        if ((word >> 12) != 0xa || (word & 0xfff) > kLastOpcode) {
            invoke(calls, kStopLoop, 0);
            return true;  // the guest goes on to the relay without counting a stop
        }
        const uint32_t r = run_handler(word & 0xfff, cursor, o, task, calls);
        cursor += 2 * (r & 0xf);
        if ((r & 0xf0) == kEndCode) {
            const uint32_t descriptor = view::ld32(o + kDescriptor);
            result = descriptor & kProjectileClasses ? invoke(calls, kEndProjectile, 1, task)
                     : descriptor & kEffectClasses   ? invoke(calls, kEndEffect, 1, task)
                                                     : descriptor;
            return false;
        }
        if ((r & 0xf0) == kStopCode) break;
    }
    view::st16(0x8c096074, o + kScriptStops404, view::ld16u(o + kScriptStops404) + 1);
    return true;
}

}  // namespace

extern "C" uint32_t uni_interpret_sec4(uint32_t task, const UniSec4Calls* calls) {
    if (!calls || !calls->invoke) throw std::logic_error("script runner at guest 0x8c096074: no guest call slot");
    const uint32_t o = view::ld32(task + orvex::gen::task::kData);
    if (view::ld32(o + kDescriptor) & kEffectClasses) effect_action(o, calls);
    if ((view::ld32(o + kDescriptor) & kCreatedClasses) && view::ld16u(task + orvex::gen::task::kAge) == 0)
        uni_place_object_from_source(o, view::ld32(o + kAnchor5f4));
    invoke(calls, kAnimate, 2, o, task);
    view::st8(0x8c096074, o + kScriptFlags438, view::ld8u(o + kScriptFlags438) & 0x1f);
    if ((view::ld32(o + kStateFlags270) & kSuppressingStates) ||
        ((view::ld32(o + kActionFlags494) & kScriptHeld494) && !(view::ld32(o + kActionFlags498) & kScriptAllowed498))) {
        if (uint32_t(calls->a029_frame) != 0) uni_script_a029(0, o, task, calls);
        else invoke(calls, kA029Step, 3, 0, o, task);
        return relay(o);
    }
    view::st8(0x8c096074, o + kScriptFlags438, view::ld8u(o + kScriptFlags438) | 0x20);
    view::st16(0x8c096074, o + kSignalF2, 0xffff);
    invoke(calls, kScriptPreStep, 1, o);
    if (view::ld8u(o + kScriptFlags438) & 1) restart(o);
    view::st16(0x8c096074, o + kScriptFrames400, view::ld16u(o + kScriptFrames400) + 1);
    view::st32(0x8c096074, o + kScriptRequests410, 0);
    view::st16(0x8c096074, o + kFrameFlags46c, 0);
    view::st32(0x8c096074, o + kDeferredChecks470, 0);
    view::st32(0x8c096074, o + kFrameWord474, 0);
    uint32_t result = 0;
    if (!run_script(o, task, calls, result)) return result;
    return relay(o);
}
