#pragma once

// Renderer switches taken from the environment. They are read once when a renderer is created
// (once per run), never per frame: a frame must not depend on the environment changing under it.

namespace orvex::render::vk {

struct RenderEnv {
    int translucent_split = 0;         // TAVUN_TRANSLUCENT_SPLIT: sub-quads per side, 0 to 16
    int translucent_peel = 0;          // TAVUN_TRANSLUCENT_PEEL: depth-peeling layers, at most 16
    bool translucent_overlap = false;  // TAVUN_TRANSLUCENT_OVERLAP: gather overlap statistics
    bool draw_debug = false;           // TAVUN_DRAW_DEBUG: per-frame draw summary
};

// The values read last; read on first use when nothing has read them yet.
const RenderEnv& render_env();

// Reads the variables again.
void reload_render_env();

}  // namespace orvex::render::vk
