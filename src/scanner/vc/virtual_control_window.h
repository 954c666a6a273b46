// The virtual control window: the scanner's display rebuilt on the PC (a graphic view and a text
// view), its indicators, S-meter and level bars, the key faces, the jump list, the sliders, the
// option tabs of the logger and recorder, three sizes and the mini view. It shows what its
// VcController reports and forwards the user's keys there.
#pragma once

#include "core/frequency_search.h"
#include "core/port.h"
#include "scanner/vc/mini_view.h"
#include "scanner/vc/recorder.h"
#include "scanner/vc/vc_controller.h"
#include "scanner/vc/vc_widgets.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

namespace scanner::vc {

struct VcWindowSetup
{
    core::PortSettings port;
    core::PortGuard *guard = nullptr;
    QString product_name = QStringLiteral("ZOR-XT");
    VcTimings timings; // the poll interval comes from the settings
    Scheduler *scheduler = nullptr;
    int focus_ms = 1000; // Timer9
    int mini_fold_ms = 2000;
    int mini_first_tick_ms = 2500;
    int mini_tick_ms = 250;
    bool open_port = true; // false: the window only (screenshots, layout tests)
    // The logger and recorder: the time of day, the sound input (none: the default input
    // device), the frequency search (none: "Freq Search" stays disabled) and the intervals.
    const Clock *clock = nullptr;
    AudioCapture *audio = nullptr;
    core::FrequencySearch *frequency_search = nullptr;
    RecorderIntervals recorder;
    int log_tick_ms = 250; // Timer3
    int quick_log_delay_ms = 1500; // Timer14
    int feed_ms = 1000; // Timer15
    int countdown_ms = 1000; // Timer16
    int relog_ms = 1000; // a new log file: the pause before its head lines
};

class ActivityLog;
class ActivityFeed;
class EmergencyAlerts;
struct VcLogging;
struct VcLoggingDeleter
{
    void operator()(VcLogging *logging) const;
};

// The size layouts.
enum class SizeMode { Normal = 0, Medium = 1, Small = 2 };

class VirtualControlWindow : public QWidget
{
    Q_OBJECT
public:
    explicit VirtualControlWindow(const VcWindowSetup &setup, QWidget *parent = nullptr);
    ~VirtualControlWindow() override;

    VcController &controller() { return vc_; }
    MiniView *mini_view() const { return mini_; }
    int size_mode() const { return size_mode_; }
    // The window's place and size in twips (the normal, restored geometry).
    QRect geometry_twips() const;

    // Keys (Part of the scanner's panel): the same as a click on the faces.
    void press_panel_key(int index) { vc_.press_panel_key(index); }
    void hold_panel_key(int index) { vc_.hold_panel_key(index); }
    void press_keypad_key(int index) { vc_.press_keypad_key(index); }
    void hold_keypad_key(int index) { vc_.hold_keypad_key(index); }
    void scroll_down() { press_panel_key(6); }
    void scroll_up() { press_panel_key(7); }
    void set_bold_display_font();
    void set_normal_display_font();
    void reset_key_faces();
    void fill_choice_lists();
    void define_jump_list();
    void show_signal_meter(int level); // 99 hides the S-meter; otherwise level + 1 segments
    void hide_indicators();
    void show_volume_level();
    void show_squelch_level();
    // The size cycle and the three sizes.
    void change_size();
    void show_small();
    void show_medium();
    void show_normal();
    // The mini view's rule, run by minimising and by its timer.
    void show_mini_view_if_asked();

    // Key faces and controls, for the mini view, the logger and tests: the panel keys (kbutton),
    // the keypad keys (keyb), the text view's lines (disline1), the graphic view's lines (dis9),
    // the jump list (Combo6), its entry boxes (Text14) and "Go" (Command14), the volume and
    // squelch sliders (HScroll1), the bars (Line3, Line4) and S-meter (Line2), the option tabs
    // (SSTab1), "Window On Top" (vc_otop) and the display's menu (tb_menu).
    KeyFace *panel_key_face(int i) const { return panel_key_faces_.at(size_t(i)); }
    KeyFace *keypad_key_face(int i) const { return keypad_key_faces_.at(size_t(i)); }
    QLabel *text_line(int i) const { return text_lines_.at(size_t(i)); }
    QLabel *graphic_line(int i) const { return graphic_lines_.at(size_t(i)); }
    QComboBox *jump_list() const { return jump_list_; }
    QLineEdit *jump_box(int i) const { return jump_boxes_.at(size_t(i)); }
    QPushButton *go_button() const { return go_button_; }
    QScrollBar *level_slider(int i) const { return level_sliders_.at(size_t(i)); }
    SegmentBar *volume_bar() const { return volume_bar_; }
    SegmentBar *squelch_bar() const { return squelch_bar_; }
    SegmentBar *signal_meter() const { return signal_meter_; }
    QTabWidget *option_tabs() const { return option_tabs_; }
    QAction *on_top_action() const { return on_top_action_; }
    QMenu *display_menu() const { return display_menu_; }
    // A named control of the window ("Check15", "pic_hold", "lbl_freq").
    template<typename T = QWidget>
    T *control(const QString &name) const
    {
        return findChild<T *>(name);
    }
    // The jump list's selected code, -1 for none.
    int jump_code() const;
    // Runs the selection of the jump list's entry (as a click on it).
    void select_jump_entry();
    void go_to_jump_entry();

    // The logger, recorder, emergency alerts and activity feed (virtual_control_window_log.cpp).
    ActivityLog &activity_log();
    Recorder &recorder();
    EmergencyAlerts &emergency();
    ActivityFeed &activity_feed();
    QTableView *history_grid() const { return history_grid_; } // loggrid
    // The history file: open_grid, save_grid, and Set_White (the banded rows).
    void open_grid();
    void save_grid();
    void band_log_rows();
    // The history page's commands: "Pause Log"/"Resume Log", "Clear Log", "Save Log", the copy of
    // the selected cells, "Freq Search" and a double click on a row.
    void toggle_log_pause();
    void clear_log();
    void save_log();
    void copy_log_selection();
    void search_log_frequency();
    void history_row_double_clicked();
    // "..." beside the log file's name.
    void choose_event_log_file();
    // The emergency page: "Add", "Remove".
    void add_alert_entry();
    void remove_alert_entry();
    // The recorder: "Start Recorder"/"Stop Recorder", "Set Recording Volume".
    void toggle_recorder();
    void open_recording_mixer();
    // The file-name page: "..." (custom path) and "All On".
    void choose_recording_folder();
    void tick_all_name_parts();
    // The one-second ticks: the activity feed (Timer15) and the resume countdown (Timer16).
    void feed_tick();
    void countdown_tick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Puts slider `index` (0 volume, 1 squelch) at the level without sending it.
    void place_slider(int index, int level);
    // Building the controls (virtual_control_window_build.cpp).
    void build();
    void build_display(QWidget *panel);
    void build_keys(QWidget *panel);
    void build_lower_panel(QWidget *panel);
    void build_tabs();
    QWidget *tab_page(int index, const QString &caption);
    QCheckBox *check(QWidget *parent, const QString &name, const QString &caption, int x, int y);
    // Start-up and shut-down (virtual_control_window.cpp) and the settings
    // (virtual_control_window_settings.cpp).
    void load();
    void shut_down();
    void init_settings();
    void write_settings();
    void init_grid();
    void connect_option_handlers();
    void connect_controller();
    // Showing what the controller reports.
    void show_status(const StatusDisplay &display);
    void show_link_state(LinkState state);
    void adapt_side_keys(const QString &model);
    void update_caption();
    void show_call_field(int index, const QString &text);
    void key_pressed(KeyFace *face, Qt::MouseButton button, bool on_caption);
    void apply_size(SizeMode mode);
    void set_captions_bold(bool bold);
    void layout_rule();
    bool handle_key(QKeyEvent *event);
    void set_display_colors(const QColor &text, const QColor &background);
    // The logger's and recorder's controls, wiring, start and close
    // (virtual_control_window_log.cpp).
    void build_log_controls();
    void connect_logging();
    void load_logging();
    void shut_down_logging();
    void sync_capture_format();
    void show_recorder_status();
    void after_status_answer();
    void logger_field_changed(int index, const QString &text);
    void set_history_column_width(int col, int twips);
    int history_column_twips(int col) const;
    void show_message(const QString &text);
    void find_display_controls();

    // The display's controls that every status answer sets, found once.
    struct DisplayControls
    {
        std::array<QWidget *, 19> flags {}; // the indicators, in show_status's order
        QLabel *mode_label = nullptr;
        QLabel *id_label = nullptr;
        QLabel *frequency_label = nullptr;
        QLabel *subtone_label = nullptr;
        QRadioButton *custom_caption = nullptr; // Option3(1)
        std::array<QCheckBox *, 6> caption_boxes {}; // Check18(0..5)
    };
    DisplayControls display_controls_;

    VcWindowSetup setup_;
    VcController vc_;
    std::unique_ptr<VcLogging, VcLoggingDeleter> log_;
    MiniView *mini_ = nullptr;
    int size_mode_ = 0;
    bool closed_ = false;
    int capture_channels_ = 1;
    int capture_sample_rate_ = 11025;
    int capture_bits_ = 16;
    QString event_log_path_;
    QColor text_color_ {206, 228, 255}; // Label8(0): &H00FFE4CE
    QColor back_color_ {0, 0, 0}; // Label8(1)

    // The display (Picture1), the keypad (Picture29), the jump bar (Picture26), the graphic and
    // text views (Picture18, Picture28) and the busy/S-meter/REC panel (Picture3).
    QWidget *display_panel_ = nullptr;
    QWidget *keypad_panel_ = nullptr;
    QWidget *jump_bar_ = nullptr;
    QWidget *graphic_view_ = nullptr;
    QWidget *text_view_ = nullptr;
    QWidget *signal_panel_ = nullptr;
    QLabel *link_state_label_ = nullptr;
    std::array<QLabel *, 8> text_lines_ {};
    std::array<QLabel *, 6> graphic_lines_ {};
    std::array<KeyFace *, 30> panel_key_faces_ {};
    std::array<KeyFace *, 23> keypad_key_faces_ {};
    SegmentBar *signal_meter_ = nullptr;
    SegmentBar *volume_bar_ = nullptr;
    SegmentBar *squelch_bar_ = nullptr;
    QComboBox *jump_list_ = nullptr;
    std::array<QLineEdit *, 2> jump_boxes_ {};
    QPushButton *go_button_ = nullptr;
    std::array<QScrollBar *, 2> level_sliders_ {};
    QTabWidget *option_tabs_ = nullptr;
    QTableView *history_grid_ = nullptr;
    QMenu *display_menu_ = nullptr;
    QAction *bold_font_action_ = nullptr;
    QAction *on_top_action_ = nullptr;
    QTimer focus_timer_;
};

} // namespace scanner::vc
