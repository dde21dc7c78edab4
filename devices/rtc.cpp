#include "devices/rtc.h"

#include <ctime>

namespace orvex::aica {

Rtc::Rtc(sched::Scheduler& scheduler, u64 unix_seconds) : scheduler_(scheduler) {
    state.seconds = static_cast<u32>(unix_seconds + kUnixToGuestEpoch);
    state.write_enable = 0;
    event_ = scheduler_.add("rtc", [this](u64, u64) {
        tick();
        scheduler_.request(event_, kCyclesPerSecond);
    });
    scheduler_.request(event_, kCyclesPerSecond);
}

Rtc::~Rtc() { scheduler_.request(event_, sched::Scheduler::kNever); }

u64 Rtc::seed_seconds(u64 option) {
    return option ? option : static_cast<u64>(std::time(nullptr));
}

void Rtc::tick() { ++state.seconds; }

u32 Rtc::read(u32 address, u32) {
    switch (address & 0xff) {
    case 0x00: return state.seconds >> 16;
    case 0x04: return state.seconds & 0xffff;
    case 0x08: return state.write_enable;
    default: return 0;
    }
}

void Rtc::write(u32 address, u32 value, u32) {
    switch (address & 0xff) {
    case 0x00:
        if (state.write_enable) {
            state.seconds = (state.seconds & 0xffff) | ((value & 0xffff) << 16);
            state.write_enable = 0;  // the high half completes the setting and locks again
        }
        break;
    case 0x04:
        if (state.write_enable) state.seconds = (state.seconds & 0xffff0000u) | (value & 0xffff);
        break;
    case 0x08:
        state.write_enable = value & 1;
        break;
    default:
        break;
    }
}

}  // namespace orvex::aica
