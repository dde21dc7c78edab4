// The contact pairs the native contact-pair routine finds, logged while objects are sampled.

#include "port/dev/guest_image.h"
#include "port/dev/versus.h"
#include "port/dev/versus/driver.h"

void tavun_versus_record_manual_contact(const std::uint8_t* ram, std::uint32_t box1, std::uint32_t box2) {
    tavun::versus::Driver* d = tavun::versus::current();
    if (!d || !d->ready || !d->sample_objects) return;
    constexpr std::uint32_t kBoxBytes = 10;
    if (!tavun::guest::holds(box1, kBoxBytes) || !tavun::guest::holds(box2, kBoxBytes)) return;
    d->log(tavun::ndjson::Object("manual_c_contact_pair")
               .num("frame", d->frame)
               .num("fight_frame", d->fight_frame())
               .num("box1", box1)
               .num("box2", box2)
               .hex("box1_bytes", ram + (box1 - tavun::guest::kRamBase), kBoxBytes)
               .hex("box2_bytes", ram + (box2 - tavun::guest::kRamBase), kBoxBytes));
}
