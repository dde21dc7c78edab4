#include "port/input/lag_watch.h"

std::uint16_t g_tavun_lag_watch = 0;
bool g_tavun_lag_seen = false;
