#include "devices/ta_parser.h"

namespace orvex::pvr {

namespace {

// Parameter control word fields.
constexpr u32 param_type(u32 pcw) { return pcw >> 29; }
constexpr u32 list_type(u32 pcw) { return (pcw >> 24) & 7; }
constexpr bool volume(u32 pcw) { return pcw & 0x40; }
constexpr u32 colour_type(u32 pcw) { return (pcw >> 4) & 3; }
constexpr bool texture(u32 pcw) { return pcw & 0x08; }
constexpr bool offset(u32 pcw) { return pcw & 0x04; }

enum : u32 {
    kEndOfList = 0,
    kUserTileClip = 1,
    kObjectListSet = 2,
    kReserved3 = 3,
    kPolygonOrModifier = 4,
    kSprite = 5,
    kReserved6 = 6,
    kVertex = 7,
};

}  // namespace

bool Ta::header_is_64(u32 pcw) {
    if (volume(pcw)) return colour_type(pcw) == 2;
    return texture(pcw) && colour_type(pcw) == 2 && offset(pcw);
}

bool Ta::vertex_is_64(u32 pcw) { return texture(pcw) && (colour_type(pcw) == 1 || volume(pcw)); }

void Ta::reset() {
    state = kGlobal;
    list = kNoList;
    reserved = 0;
    for (ListStats& s : lists) s = {};
    stream.clear();  // keeps the storage for the next frame
}

void Ta::open_list(u32 pcw) {
    if (list == kNoList) list = list_type(pcw);
}

void Ta::end_of_list(u32 pcw) {
    const u32 ending = list == kNoList ? list_type(pcw) : list;
    if (ending < kListTypes) {
        ++lists[ending].ends;
        if (on_list_end) on_list_end(ending);
    }
    list = kNoList;
    state = kGlobal;
}

void Ta::feed(const u32* words) {
    ++blocks;
    stream.insert(stream.end(), words, words + 8);

    switch (state) {
    case kHeaderThen32: state = kPolygon32; return;
    case kHeaderThen64: state = kPolygon64; return;
    case kVertexSecondHalf: state = kPolygon64; return;
    case kModifierSecondHalf: state = kModifier; return;
    default: break;
    }

    const u32 pcw = words[0];
    switch (param_type(pcw)) {
    case kEndOfList:
        end_of_list(pcw);
        break;
    case kUserTileClip:
    case kObjectListSet:
        if (ListStats* s = open_stats()) ++s->params;
        break;
    case kReserved3:
    case kReserved6:
        ++unclassified;
        break;
    case kPolygonOrModifier: {
        open_list(pcw);
        ListStats* s = open_stats();
        if (s) ++s->params;
        if (list & 1) {
            if (s) ++s->modvols;  // lists 1 and 3
            state = kModifier;
        } else {
            if (s) ++s->polygons;
            const u32 wide_vertices = vertex_is_64(pcw) ? 1 : 0;
            state = (header_is_64(pcw) ? kHeaderThen32 : kPolygon32) + wide_vertices;
        }
        break;
    }
    case kSprite:
        open_list(pcw);
        if (ListStats* s = open_stats()) {
            ++s->sprites;
            ++s->params;
        }
        state = kPolygon64;
        break;
    case kVertex:
        if (ListStats* s = open_stats()) {
            ++s->vertices;
            ++s->params;
        }
        if (state == kPolygon64) state = kVertexSecondHalf;
        else if (state == kModifier) state = kModifierSecondHalf;
        else if (state == kGlobal) ++unclassified;
        break;
    }
}

}  // namespace orvex::pvr
