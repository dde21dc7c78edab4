#pragma once

// The stage data: the list lookups of the stage description and script index, the stage
// globals writer and the list readers (counts, items, tables, background, floor test, picks).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0871d4);  // address of description list r4 (low byte); 0 with no stage
TAVUN_DECLARE(fn_8c087a96);  // address of script index list r4 (low byte); 0 with no stage
TAVUN_DECLARE(fn_8c08721c);  // stage size, centre, extents, box and inner box from list 2
TAVUN_DECLARE(fn_8c08733c);  // background fill in the three colours of list 3
TAVUN_DECLARE(fn_8c087390);  // shade mode, factor and level from list 3
TAVUN_DECLARE(fn_8c087404);  // stage_layers and stage_layer_count from list 7
TAVUN_DECLARE(fn_8c08750c);  // count of list 11 (stage objects)
TAVUN_DECLARE(fn_8c087530);  // count of list 10 (stage pieces)
TAVUN_DECLARE(fn_8c087550);  // count of list 4 (stage textures)
TAVUN_DECLARE(fn_8c087570);  // address of list-4 item r4 (item 0 above the count)
TAVUN_DECLARE(fn_8c0875b4);  // address of list-5 item r4 (item 0 above the count)
TAVUN_DECLARE(fn_8c0875f8);  // list-10 item r5 into the StagePieceItem r4; -1 above the count
TAVUN_DECLARE(fn_8c087710);  // list-11 item r5 into the StageObjectItem r4; -1 above the count
TAVUN_DECLARE(fn_8c087800);  // list-9 item r5 into the ColourRect r4; -1 above the count
TAVUN_DECLARE(fn_8c0878b0);  // list-8 item r5 into the TexturePiece r4; -1 above the count
TAVUN_DECLARE(fn_8c08796c);  // list-6 item r5 into the TextureSize r4; -1 above the count
TAVUN_DECLARE(fn_8c0879d6);  // 1 when point r5 is on or below a floor level r4 less margin r6
TAVUN_DECLARE(fn_8c087adc);  // a random filled alternative of script group r4
TAVUN_DECLARE(fn_8c087b98);  // script number of entry r4; -1 above the count

}  // namespace orvex::gen
