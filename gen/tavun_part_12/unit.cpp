// The translated unit tavun_part_12: one table of the rows every file of this folder contributes.
#include "gen/units.h"

TAVUN_UNIT(tavun_part_12)
