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
    void scrolldown() { press_panel_key(6); }
    void ScrollUp() { press_panel_key(7); }
    void set_bold_display_font();
    void set_normal_display_font();
    void init_button();
    void init_combo();
    void define_jump_list();
    void smeter(int level); // 99 hides the S-meter; otherwise level + 1 segments
    void pic_invis();
    void set_vol();
    void set_qvol();
    // The size cycle and the three sizes.
    void change_size();
    void show_small();
    void show_medium();
    void show_normal();
    // The mini view's rule, run by minimising and by its timer.
    void show_mini_view_if_asked();

    // Key faces and controls by documented name, for the mini view, the logger and tests.
    KeyFace *kbutton(int i) const { return kbutton_.at(size_t(i)); }
    KeyFace *keyb(int i) const { return keyb_.at(size_t(i)); }
    QLabel *disline1(int i) const { return disline1_.at(size_t(i)); }
    QLabel *dis9(int i) const { return dis9_.at(size_t(i)); }
    QComboBox *Combo6() const { return combo6_; }
    QLineEdit *Text14(int i) const { return text14_.at(size_t(i)); }
    QPushButton *Command14() const { return command14_; }
    QScrollBar *HScroll1(int i) const { return hscroll1_.at(size_t(i)); }
    SegmentBar *Line3() const { return line3_; }
    SegmentBar *Line4() const { return line4_; }
    SegmentBar *Line2() const { return line2_; }
    QTabWidget *SSTab1() const { return sstab1_; }
    QAction *vc_otop() const { return vc_otop_; }
    QMenu *tb_menu() const { return tb_menu_; }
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

    // The logger, recorder, emergency alerts and activity feed (frm_lcd_log.cpp).
    ActivityLog &activity_log();
    Recorder &recorder();
    EmergencyAlerts &emergency();
    ActivityFeed &activity_feed();
    QTableView *loggrid() const { return loggrid_; }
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
    void loggrid_double_clicked();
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
    // Building the controls (frm_lcd_build.cpp).
    void build();
    void build_display(QWidget *panel);
    void build_keys(QWidget *panel);
    void build_lower_panel(QWidget *panel);
    void build_tabs();
    QWidget *tab_page(int index, const QString &caption);
    QCheckBox *check(QWidget *parent, const QString &name, const QString &caption, int x, int y);
    // Start-up and shut-down (frm_lcd.cpp) and the settings (frm_lcd_settings.cpp).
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
    void show_ldat(int index, const QString &text);
    void key_pressed(KeyFace *face, Qt::MouseButton button, bool on_caption);
    void apply_size(SizeMode mode);
    void set_captions_bold(bool bold);
    void layout_rule();
    bool handle_key(QKeyEvent *event);
    void set_display_colors(const QColor &text, const QColor &background);
    // The logger's and recorder's controls, wiring, start and close (frm_lcd_log.cpp).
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
        QLabel *lbl_mode = nullptr;
        QLabel *lbl_id = nullptr;
        QLabel *lbl_freq = nullptr;
        QLabel *lbl_sub = nullptr;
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

    QWidget *picture1_ = nullptr;
    QWidget *picture29_ = nullptr;
    QWidget *picture26_ = nullptr;
    QWidget *picture18_ = nullptr;
    QWidget *picture28_ = nullptr;
    QWidget *picture3_ = nullptr;
    QLabel *lbl_link_ = nullptr;
    std::array<QLabel *, 8> disline1_ {};
    std::array<QLabel *, 6> dis9_ {};
    std::array<KeyFace *, 30> kbutton_ {};
    std::array<KeyFace *, 23> keyb_ {};
    SegmentBar *line2_ = nullptr;
    SegmentBar *line3_ = nullptr;
    SegmentBar *line4_ = nullptr;
    QComboBox *combo6_ = nullptr;
    std::array<QLineEdit *, 2> text14_ {};
    QPushButton *command14_ = nullptr;
    std::array<QScrollBar *, 2> hscroll1_ {};
    QTabWidget *sstab1_ = nullptr;
    QTableView *loggrid_ = nullptr;
    QMenu *tb_menu_ = nullptr;
    QAction *set_font_ = nullptr;
    QAction *vc_otop_ = nullptr;
    QTimer timer9_;
};

} // namespace scanner::vc
