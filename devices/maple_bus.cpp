#include "devices/maple_bus.h"


namespace orvex::maple {
namespace {

constexpr u32 kAddressMask = 0x1FFFFFE0;
constexpr u32 kLastDescriptor = 1u << 31;
constexpr u8 kMainDevice = 0x20;

u32 swap_bytes(u32 v) { return __builtin_bswap32(v); }

}  // namespace

u64 transfer_cycles(u64 command_units, u64 answer_bits) {
    const u64 cycles = 100 * command_units + 200'000'000 * answer_bits / 740'000;
    return cycles == 0 ? 1 : cycles;
}

Bus::Bus(sched::Scheduler& scheduler, holly::Intc& intc, mem::DcMemory& memory)
    : scheduler_(scheduler), intc_(intc), memory_(memory) {
    dma_event = scheduler_.add("maple-dma", [this](u64, u64) { complete(); });
    reset();
}

void Bus::reset() {
    state.mdstar = 0;
    state.mdtsel = 0;
    state.mden = 0;
    state.mdst = 0;
    state.msys = 0x3A980000;
    state.mshtcl = 0;
    state.mdapro = 0x00007F00;
    state.mmsel = 1;
    pending.clear();
    vblank_latched = false;
    scheduler_.request(dma_event, sched::Scheduler::kNever);
}

void Bus::attach(u32 port, std::unique_ptr<Device> device) { ports_[port & 3] = std::move(device); }

void Bus::attach_expansion(u32 port, u32 slot, std::unique_ptr<Device> device) {
    if (slot >= kSlots) return;
    expansion_[port & 3][slot] = std::move(device);
}

Device* Bus::device_for(u32 port, u8 address) const {
    if (address & kMainDevice) return port_device(port);
    for (u32 slot = 0; slot < kSlots; ++slot) {
        if (address & (1u << slot)) return slot_device(port, slot);
    }
    return nullptr;
}

// A header or data word of a frame, as the devices read it.
u32 Bus::frame_word(u32 addr) {
    const u32 v = memory_.read32(addr);
    return state.mmsel ? v : swap_bytes(v);
}

void Bus::start_dma() {
    if (!state.mdst || !state.mden) return;
    ++state.transfers;
    pending.clear();
    u64 command_units = 0;
    u64 answer_bits = 0;
    u32 addr = state.mdstar & kAddressMask;
    bool last = false;
    for (u32 i = 0; i < kMaxDescriptors && !last; ++i) {
        addr = run_descriptor(addr, last, command_units, answer_bits);
    }
    scheduler_.request(dma_event, transfer_cycles(command_units, answer_bits));
}

u32 Bus::run_descriptor(u32 addr, bool& last, u64& command_units, u64& answer_bits) {
    const u32 instruction = memory_.read32(addr);
    last = (instruction & kLastDescriptor) != 0;
    if (instruction & 0x700) {  // a pattern: nothing is sent
        command_units += 8;
        return addr + 4;
    }
    const u32 port = (instruction >> 16) & 3;
    const u32 count = instruction & 0xFF;
    const u32 receive = memory_.read32(addr + 4) & kAddressMask;
    const u32 header = frame_word(addr + 8);
    std::vector<u32> data(count);
    for (u32 k = 0; k < count; ++k) data[k] = frame_word(addr + 12 + 4 * k);
    command_units += 32 * u64(count) + 56;

    const u8 command = static_cast<u8>(header);
    const u8 recipient = static_cast<u8>(header >> 8);
    const u8 sender = static_cast<u8>(header >> 16);
    ++state.frames;
    ++by_recipient[recipient];
    ++by_command[command];

    Pending answer{receive, {}};
    Device* device = device_for(port, recipient);
    if (!device) {
        ++state.empty_frames;
        answer.words.push_back(kNoAnswer);
    } else {
        Payload payload;
        const u8 code = device->handle(command, data.data(), count, payload);
        const u32 words = static_cast<u32>(payload.bytes.size() / 4);
        u8 from = recipient;
        if (recipient & kMainDevice) {
            for (u32 slot = 0; slot < kSlots; ++slot) {
                if (slot_device(port, slot)) from |= static_cast<u8>(1u << slot);
            }
        }
        answer.words.push_back(code | u32(sender) << 8 | u32(from) << 16 | (words & 0xFF) << 24);
        for (u32 w = 0; w < words; ++w) {
            const u8* b = payload.bytes.data() + 4 * w;
            answer.words.push_back(b[0] | u32(b[1]) << 8 | u32(b[2]) << 16 | u32(b[3]) << 24);
        }
        answer_bits += 8 * (4 + 4 * u64(words)) + 24;
    }
    if (!state.mmsel) {
        for (u32& w : answer.words) w = swap_bytes(w);
    }
    pending.push_back(std::move(answer));
    return addr + 12 + 4 * count;
}

void Bus::complete() {
    if (state.mden) {
        for (const Pending& answer : pending) {
            if (answer.address == 0) continue;
            for (size_t k = 0; k < answer.words.size(); ++k) {
                memory_.write32(answer.address + 4 * static_cast<u32>(k), answer.words[k]);
            }
        }
        intc_.raise(holly::Irq::MapleDmaEnd);
    }
    pending.clear();
    state.mdst = 0;
}

void Bus::vblank() {
    if (!state.mden) return;
    if (state.mdtsel != 1) {
        vblank_latched = false;
        return;
    }
    if (vblank_latched) return;
    state.mdst = 1;
    start_dma();
    if (state.msys & (1u << 12)) vblank_latched = true;
}

u32 Bus::read(u32 address, u32) {
    switch (address) {
    case kMdstar: return state.mdstar;
    case kMdtsel: return state.mdtsel;
    case kMden: return state.mden;
    case kMdst: return state.mdst;
    case kMsys: return state.msys;
    case kMshtcl: return state.mshtcl;
    case kMdapro: return state.mdapro;
    case kMmsel: return state.mmsel;
    default: return 0;
    }
}

void Bus::write(u32 address, u32 value, u32) {
    switch (address) {
    case kMdstar:
        state.mdstar = value & kAddressMask;
        break;
    case kMdtsel:
        state.mdtsel = value & 1;
        break;
    case kMden:
        state.mden = value & 1;
        if (!state.mden) state.mdst = 0;
        break;
    case kMdst:
        if ((value & 1) && state.mden && !state.mdst) {
            state.mdst = 1;
            start_dma();
        }
        break;
    case kMsys:
        state.msys = value;
        break;
    case kMshtcl:
        if (value & 1) vblank_latched = false;
        break;
    case kMdapro:
        // Writes need the key in the upper half.
        if ((value >> 16) == 0x6155) state.mdapro = value & 0x7F7F;
        break;
    case kMmsel:
        state.mmsel = value & 1;
        break;
    default:
        break;
    }
}

}  // namespace orvex::maple
