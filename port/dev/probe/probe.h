#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

// The guest execution probe's configuration and state: one `Probe` per run, shared by the
// callables that observe the guest, read from TAVUN_UNI_* variables, "window.txt" and the section
// images of the output folder.
namespace tavun::probe {

enum class Mode {
    off,       // neither TAVUN_UNI_PROBE_DIR (non-empty) nor TAVUN_UNI_ACTION_SELECTOR_TRACE
    normal,    // TAVUN_UNI_PROBE_DIR
    selector,  // TAVUN_UNI_ACTION_SELECTOR_TRACE without a probe folder
};

// One section image and where the sampler last found full copies of it in main RAM.
struct Section {
    std::uint32_t number = 0;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint32_t> mappings;
    std::uint64_t anchor = 0;  // offset of the 16-byte needle that finds the section in RAM
};

// Sections of normal mode, in this order, read from "<out_dir>/sec<n>.bin".
inline constexpr std::uint32_t kSectionNumbers[] = {1, 2, 3, 4, 5, 10, 11, 19};
inline constexpr std::uint64_t kAllFrames = ~std::uint64_t{0};
inline constexpr std::uint32_t kNoOffset = ~std::uint32_t{0};
inline constexpr std::uint32_t kActorRecordBytes = 0x600;

struct Probe {
    std::FILE* file = nullptr;  // the event log; closed with the Probe
    std::vector<Section> sections;
    std::uint64_t first_frame = 0;
    std::uint64_t last_frame = 0;
    std::uint64_t last_sample_frame = kAllFrames;
    std::uint64_t read_seq = 0;
    std::uint64_t reads_logged = 0;
    bool relative = false;
    bool action_selector_trace = false;
    bool state_index_trace = false;
    bool team_resource_trace = false;
    std::vector<std::uint32_t> team_resource_offsets{0x34, 0x38, 0x3c};
    std::vector<std::uint32_t> watch_words;
    bool scene_dispatch_trace = false;
    bool clock_trace = false;
    bool sec4_trace = false;
    bool anim_trace = false;
    bool scene_selector_trace = false;
    bool index_trace = false;
    std::uint32_t object_trace_offset = kNoOffset;
    std::uint32_t read_range_begin = 0;
    std::uint32_t read_range_end = 0;
    std::uint64_t range_reads_logged = 0;
    std::uint32_t call_snapshot_limit = 0;
    std::map<std::uint32_t, std::uint32_t> call_snapshots;
    std::uint32_t return_snapshot_limit = 0;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> return_snapshots;
    bool snapshot_r5_nonzero = false;
    bool snapshot_r4_set = false;
    std::uint32_t snapshot_r4 = 0;
    bool snapshot_r4_target_set = false;
    std::uint32_t snapshot_r4_target = 0;
    std::vector<std::uint32_t> snapshot_callers;
    std::vector<std::uint32_t> return_callers;
    bool write_trace = false;
    std::uint64_t writes_logged = 0;
    std::uint64_t window_samples = 0;
    std::uint64_t object_every = 120;
    std::uint32_t object_bytes = 0x600;
    std::string out_dir;
    std::vector<std::uint32_t> entry_snapshot_pcs;
    std::map<std::uint32_t, std::uint32_t> entry_snapshots;
    std::uint32_t entry_snapshot_limit = 1;
    // The same pcs for the write tracer's look-up, whose cost must not grow with their number.
    std::unordered_set<std::uint32_t> entry_snapshot_lookup;
    std::vector<std::uint32_t> selector_actors;
    std::int32_t sample_event = -1;
    // Cleared when the window is over: the read and write observers go quiet even where another
    // tool has since layered itself over them and they cannot simply be removed.
    bool observing = true;

    Probe() = default;
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
    // Closes the log and clears every process-wide pointer that still leads here.
    ~Probe();
};

// What the installer decides beside the Probe's own fields.
struct Settings {
    Mode mode = Mode::off;
    bool calls_only = false;
    std::vector<std::uint32_t> call_targets;  // TAVUN_UNI_TRACE_CALLS
    bool return_only = false;                  // TAVUN_UNI_TRACE_CALL_RETURN_ONLY
    bool return_metadata_only = false;         // TAVUN_UNI_TRACE_CALL_RETURN_METADATA_ONLY
    bool slow_reads = false;                   // every main-RAM read must reach the read observer
};

// The mode the variables ask for.
Mode mode_from_environment();
// Reads and checks every TAVUN_UNI_* variable of `mode` into `probe` and the returned settings,
// in the order they are documented; throws std::runtime_error with the message of the first fault.
// `versus_active` says whether a versus scenario runs, which a relative window needs.
Settings read_settings(Mode mode, Probe& probe, bool versus_active);
// Normal mode: "window.txt" and the eight section images of probe.out_dir. Throws on a fault.
void read_window_and_sections(Probe& probe);
// Whether `frame` lies in the window of the read and write observers, and the window frame it
// counts as there: the frame counter, or with `relative` the frames since the versus harness's
// origin (nothing is in the window before the harness is ready, nor once the window is over).
bool in_window(const Probe& probe, std::uint64_t frame, std::uint64_t& window_frame);
// Offset of the first 16-byte window (at multiples of 16, inside the first 4096 bytes) whose
// bytes hold the most distinct values.
std::uint64_t section_anchor(const std::vector<std::uint8_t>& bytes);

}  // namespace tavun::probe
