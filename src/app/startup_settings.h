// The settings the main window reads when it starts and writes when it closes, with the rules that
// keep stored values within their bounds. Positions and sizes are in twips, as they are stored.
#pragma once

#include "core/program_options.h"
#include "core/shared_settings.h"

#include <QString>
#include <array>
#include <optional>

namespace app {

// The items of the browser's sort menu, in menu order.
inline constexpr int tree_sort_items = 4;

struct StartupSettings
{
    core::PortSettings link;
    core::ProgramOptions options; // option 0 "test" unless stored; 1..50 "" unless stored
    bool check_updates = true;
    // Per sort item: set, cleared, or (none) left as the menu has it.
    std::array<std::optional<bool>, tree_sort_items> tree_sort;
    core::GpsDefaults gps;
    bool show_x2_warning = true;
    int browser_width = 3200; // 250..6000
    QString rr_user; // the web service's saved user name
};
StartupSettings read_startup_settings();

// The placement that the store restores: the frame's left and top and the client's width and
// height. They are applied in this order up to the first stored value that is not a number; that
// one and those after it stay unset.
struct WindowPlacement
{
    std::optional<int> left;
    std::optional<int> top;
    std::optional<int> width;
    std::optional<int> height;
    bool maximized = false;
    // False on a first start: the store held neither a width nor a height.
    bool size_stored = false;
};
// The screen's size in twips decides what is accepted.
WindowPlacement read_window_placement(int screen_width, int screen_height);

// Window states as stored.
enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

struct ShutdownSettings
{
    bool check_updates = true;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    WindowState state = WindowState::Normal;
    core::GpsDefaults gps;
    std::array<bool, tree_sort_items> tree_sort {};
    core::ProgramOptions options;
    int browser_width = 3200;
};
// The serial port and speed, written first at shut-down.
void write_link_settings(const core::PortSettings &link);
// Everything else, in this order: update check, placement, the warning seen, GPS defaults, tree
// sort, options 1..50 (option 0 is not written), and the browser pane's width, so that the width
// the user gave the pane is the one the next start reads.
void write_shutdown_settings(const ShutdownSettings &settings);

} // namespace app
