#pragma once

// The one desktop window: a window with a Vulkan surface, the swapchain with its render pass,
// depth buffer and two frames in flight, fullscreen switching with timing statistics, a copy of
// the presented image for screenshots, and the input state of the keyboard and gamepads (desktop
// controls, the two players' pad controls through the bindings, typed text, binding capture, the
// escape quit prompt, the gamepad coin button and menu combination). Main thread only.
//
// The swapchain half lives in window_swapchain.cpp and window_frame.cpp, the input half in
// window_input.cpp.

#include <vulkan/vulkan.h>

#include <array>
#include <string>
#include <vector>

#include "platform/sdl_types.h"
#include "render/bindings.h"
#include "render/vk/context.h"

namespace orvex::render::vk {

// Desktop controls: menu navigation and hotkeys.
enum class Control : int {
    Up = 0,
    Down,
    Left,
    Right,
    A,
    B,
    X,
    Y,
    Start,
    TriggerL,
    TriggerR,
    Screenshot,
    Capture,
    Fps,
    Spare,
    Escape,
    Menu,
    Mute,
    Overlay,
    Fullscreen,
    Names,
};
inline constexpr int kControlCount = 21;

// Put in front of pasted text: the text field it lands in is emptied first.
inline constexpr char kReplaceMarker = 22;

struct PadState {
    std::array<bool, kPadControlCount> held{};
    std::array<bool, kPadControlCount> pressed{};
    std::array<float, kPadControlCount> value{};
};

// A binding turned into a platform code: kind as Binding::Kind, code a scancode, gamepad button
// or gamepad axis, direction +1 or -1 (axes only).
struct ResolvedBinding {
    int kind = 0;
    int code = 0;
    int direction = 1;
};

// Gamepad coin taps (Back) and the menu combination (Back + right shoulder), per gamepad.
struct PadCombo {
    bool back_held = false;
    bool shoulder_held = false;
    bool start_held = false;
    bool combo = false;
    bool shoulder_suppressed = false;
    bool start_suppressed = false;
    bool back_armed = false;
    int taps = 0;
    int pulse = 0;
    int gap = 0;
};

// Timing of fullscreen switches and the rebuilds they cause.
struct ModeChangeStats {
    int countdown = 0;          // frames after a switch in which a rebuild counts for it
    int watch_frames = 0;       // frames still watched after a rebuild
    int fast_frames = 0;        // consecutive fast frames while watching
    u64 last_frame_ns = 0;
    double worst_interval_ms = 0;
    u64 slow_frames = 0;
    u64 switch_start_ns = 0;
    u64 switches = 0;
    double sdl_worst_ms = 0;
    double sdl_total_ms = 0;
    double rebuild_worst_ms = 0;
    double rebuild_total_ms = 0;
    double pause_worst_ms = 0;
    double pause_total_ms = 0;
    u64 rebuilds_after_switch = 0;
};

// The bindings file in the per-user preference folder; empty when there is none.
std::string default_bindings_path();

// The swapchain extent for these capabilities: the surface's current extent, or, when the surface
// leaves it to the window (width 0xFFFFFFFF), the window's pixel size clamped to the surface's
// limits. A side of 0 means the window is minimised.
VkExtent2D swapchain_extent(const VkSurfaceCapabilitiesKHR& caps, int window_width,
                            int window_height);
// One image more than the minimum, within the maximum when the surface has one.
u32 swapchain_image_count(const VkSurfaceCapabilitiesKHR& caps);

// Turns a copied swapchain image (4 bytes per pixel, tightly packed) into top-first 24-bit RGB.
// False for formats it does not know.
bool presented_to_rgb(VkFormat format, const u8* pixels, u32 width, u32 height,
                      std::vector<u8>& rgb);

// What one input pass noticed (defined with the input code).
struct PollFlags;

class Window {
public:
    enum class CaptureFilter : int { Any = 0, Keyboard = 1, Gamepad = 2 };

    platform::PlatformWindow* sdl_window = nullptr;
    Context ctx;
    VkSurfaceKHR surface = VK_NULL_HANDLE;
    VkSwapchainKHR swapchain = VK_NULL_HANDLE;
    VkSwapchainKHR old_swapchain = VK_NULL_HANDLE;
    bool reuse_swapchain = true;
    VkFormat format = VK_FORMAT_UNDEFINED;
    VkExtent2D extent{};
    std::vector<VkImage> images;
    std::vector<VkImageView> views;
    std::vector<VkFramebuffer> framebuffers;
    VkRenderPass render_pass = VK_NULL_HANDLE;
    AttachmentImage depth;
    VkFormat depth_format = VK_FORMAT_UNDEFINED;
    VkCommandPool command_pool = VK_NULL_HANDLE;
    std::array<VkCommandBuffer, 2> command_buffers{};
    std::array<VkFence, 2> fences{};
    std::array<VkSemaphore, 2> acquire_semaphores{};
    std::vector<VkSemaphore> present_semaphores;
    u32 frame = 0;
    HostBuffer capture;
    VkFence capture_fence = VK_NULL_HANDLE;
    VkExtent2D capture_extent{};
    VkFormat capture_format = VK_FORMAT_UNDEFINED;
    bool capture_ready = false;
    bool capture_supported = false;  // the surface allows copying from its images
    bool resize_pending = false;
    u64 recreations = 0;
    u64 acquire_out_of_date = 0;
    u64 present_out_of_date = 0;
    u64 suboptimal_ignored = 0;
    u64 suboptimal_resized = 0;

    std::array<bool, kControlCount> desk_held{};
    std::array<bool, kControlCount> desk_pressed{};
    std::string text;
    bool running = true;
    std::string error;
    Bindings bindings;
    std::array<std::array<ResolvedBinding, kPadControlCount>, 4> resolved{};
    std::array<PadState, 2> pads{};
    std::array<std::array<float, kPadControlCount>, 2> ramps{};
    u64 last_poll = 0;
    std::vector<platform::PlatformGamepad*> gamepads;
    std::vector<std::string> device_names;
    bool capturing = false;
    bool captured = false;
    bool capture_cancelled = false;
    CaptureFilter capture_filter = CaptureFilter::Any;

    ModeChangeStats mode;
    bool is_fullscreen = false;
    bool sync_window = false;
    bool escape_enabled = true;
    u64 escape_time = 0;
    bool start_fullscreen = false;
    bool return_suppressed = false;
    std::array<PadCombo, 2> combos{};
    int present_mode = 0;  // 0 vsync, 1 mailbox, other immediate
    Binding captured_binding;

    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() { destroy(); }

    // Window and swapchain.
    bool create(const char* title, int width, int height, bool validation);
    void destroy();
    bool create_swapchain();
    void destroy_swapchain(bool keep_swapchain);
    bool recreate_swapchain();
    VkPresentModeKHR choose_present_mode();
    bool surface_changed();
    bool fullscreen();
    bool set_fullscreen(bool on);
    bool begin_frame(u32& image_index, VkCommandBuffer& command_buffer);
    bool end_frame(u32 image_index);
    bool capture_pixels(VkCommandBuffer command_buffer, u32 image_index);
    bool read_pixels(std::vector<u8>& rgb, u32& width, u32& height);
    bool set_clipboard(const std::string& clip);

    // Input.
    bool poll();
    bool held(Control control) const;
    bool pressed(Control control) const;
    bool pad_held(PadControl control, int player) const;
    bool pad_pressed(PadControl control, int player) const;
    float pad_value(PadControl control, int player) const;
    void set_bindings(const Bindings& next);
    void refresh_devices();
    void begin_capture(CaptureFilter filter);
    void cancel_capture();
    bool take_capture(Binding& binding, bool& cancelled);
    bool desktop_key(const u8* keyboard_state, int scancode) const;
    bool desktop_button(size_t gamepad, int button);
    bool quit_prompt();

private:
    // The surface's current extent, or the window's pixel size when the surface leaves it to
    // the window. False when the capabilities cannot be read.
    bool current_surface_extent(VkExtent2D& out, VkSurfaceCapabilitiesKHR* caps = nullptr);
    bool create_render_pass();
    void print_statistics();
    void watch_frame();

    // Input helpers.
    void handle_event(const platform::Event& event, PollFlags& flags);
    void append_typed(const platform::Event& event, PollFlags& flags);
    void paste();
    void update_combo(size_t pad, int button, bool down, PollFlags& flags);
    void capture_key(const platform::Event& event, PollFlags& flags);
    void end_capture(const Binding& binding, bool cancelled, PollFlags& flags);
    int pad_index(platform::GamepadId id);
    bool step_coin(size_t pad);
    void sample_pads(const u8* keys, const std::array<bool, 2>& coins, double ramp_step);
    void clear_pad_state();
};

}  // namespace orvex::render::vk
