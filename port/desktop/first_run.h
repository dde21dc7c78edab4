#pragma once

#include <memory>
#include <string>
#include <vector>

namespace orvex::platform {
class ProgressWindow;
}

namespace tavun::desktop {

// Finds or asks for the player's ROM set and prepares the game from it, with a progress window
// on screen; after a failure the player may name another file. True when the game is prepared;
// false when the player gave up. A ROM set named on the command line (".zip" or ".fmem1") is
// taken out of args.
bool first_time_preparation(std::vector<std::string>& args);

// The progress window of one preparation attempt. Without a display the progress goes to
// standard error instead.
class PrepareWindow {
public:
    PrepareWindow();
    ~PrepareWindow();
    PrepareWindow(const PrepareWindow&) = delete;
    PrepareWindow& operator=(const PrepareWindow&) = delete;

    // text may hold line feeds; fraction below 0 shows no bar.
    void set(const std::string& text, double fraction = -1.0);
    const std::string& text() const { return text_; }

private:
    std::unique_ptr<orvex::platform::ProgressWindow> window_;
    std::string text_;
};

// The window's text for a progress report: the label, a blank line, then "step de total".
std::string progress_text(int step, int total, const std::string& label);

}  // namespace tavun::desktop
