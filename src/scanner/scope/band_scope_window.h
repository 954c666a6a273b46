// frm_bandscope, "ZOR BandScope - XT": sweeps a range with the scanner's custom search and shows
// the levels as spectrum and waterfall, keeps the per-step statistics, the hit list and the
// report. The window owns the controls and forwards to the sweep model, the graphs and the link.
#pragma once

#include "core/port.h"
#include "scanner/scope/line_graph.h"
#include "scanner/scope/scope_link.h"
#include "scanner/scope/scope_settings.h"
#include "scanner/scope/sweep_model.h"
#include "scanner/scope/waterfall.h"

#include <QDateTime>
#include <QHash>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace scanner::scope {

class GraphPicture;
class WaterfallPicture;

// The heights (pixels) the graph page gives its panels: the graph panel fills the page below
// and above a margin, and past 500 pixels all its extra height goes to the waterfall frame, which
// then reaches the panel's foot; a smaller panel leaves the frame as it is.
struct ScopeLayout
{
    int panel = 0, frame = 0, scroll = 0;
};
ScopeLayout scope_layout(int page_height, int waterfall_frame_height);

class BandScopeWindow : public QWidget
{
    Q_OBJECT
public:
    // The port the main window passes and the guard the window holds it through (neither owned).
    BandScopeWindow(
        const core::PortSettings &port, core::PortGuard *guard, QWidget *parent = nullptr);
    ~BandScopeWindow() override;

    // Injected for tests: the gaps of the link, the reception interval, the clock.
    void set_pacer(std::function<int(int documented_ms)> pacer);
    void set_interval_scale(std::function<int(int documented_ms)> scale);
    void set_clock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

    SweepModel &model() { return model_; }
    ScopeView &view() { return view_; }
    ScopeLink &scope_link() { return *link_; }
    LineGraph &spectrum_graph() { return spectrum_graph_; }
    Waterfall &waterfall_graph() { return waterfall_graph_; }
    const Palette &waterfall_palette() const { return palette_; }
    bool range_changed() const { return range_changed_; }
    bool sweeping() const;
    double marker_frequency() const { return marker_frequency_; }

    // Command1 "Start/Update" and Command4 "Stop".
    void start_sweep();
    void stop_sweep();
    // One tick of Timer1.
    void sweep_reception();
    // The graph panel's buttons.
    void gain_up_click();
    void gain_reset_click();
    void gain_down_click();
    void shift_up_click();
    void shift_down_click();
    void reset_shift();
    void resume_click();
    // Mouse over the spectrum / the waterfall at x; double-click of the spectrum.
    void spectrum_mouse_move(int x);
    void waterfall_mouse_move(int x);
    void tune_to_marker();
    // The log threshold (HScroll1).
    void set_threshold(int value);
    // The hit list's actions: Save Report, Clear List, Select All / UnSelect All, Copy, the
    // column sort.
    void save_report();
    void clear_list();
    void select_all(bool selected);
    void copy_selected();
    void sort_by_column(int column);
    // "Max"; and the hidden "/2" and "-" buttons.
    void max_range();
    void half_range();
    void widen_range();
    // Option1(index) Click: the mode's layout.
    void apply_range_mode(int index);
    // The waterfall saved to both folders ("waterfall.bmp").
    void save_waterfall();
    // scalie: the level scale captions.
    void show_level_scale();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *build_settings_page();
    QWidget *build_graph_page();
    QWidget *build_statistics_page();
    void start_up();
    void load_settings();
    BandScopeSettings current_settings() const;
    void derive_steps();
    RangeBoxes range_boxes() const;
    void write_range_labels();
    void redraw_spectrum();
    void draw_waterfall_row();
    void show_rows();
    void update_read_outs(const ScopeClock &clock);
    ScopeClock clock_now() const;
    void lay_out_panels();
    void lay_out_graph_page();
    QTreeWidgetItem *item_for_row(int row);
    void sweep_started();

    // The controls; their object names are the documented ones.
    QTabWidget *tabs_ = nullptr; // SSTab1
    QRadioButton *range_mode_options_[2] = {}; // Option1: "Start/Stop", "Center/Span"
    QLabel *range_labels_[2] = {}; // Label1: "Start:"/"Stop:" or "Center:"/"Span:"
    // Text1: 0, 1 the swept range (hidden), 2, 3 start and stop, 4, 5 center and span.
    QLineEdit *frequency_boxes_[6] = {};
    QComboBox *mode_list_ = nullptr; // Combo1
    QComboBox *step_list_ = nullptr; // Combo2
    QComboBox *custom_search_list_ = nullptr; // Combo3
    QCheckBox *attenuator_box_ = nullptr; // Check1 "Att On"
    QCheckBox *data_skip_box_ = nullptr; // Check2, hidden
    QCheckBox *save_waterfall_box_ = nullptr; // Check3
    QCheckBox *ignore_below_squelch_box_ = nullptr; // Check4
    QCheckBox *min_level_box_ = nullptr; // Check5
    QCheckBox *squelch_flag_box_ = nullptr; // Check6, hidden
    QPushButton *start_button_ = nullptr; // Command1 "Start/Update"
    QPushButton *stop_button_ = nullptr; // Command4 "Stop"
    QPushButton *max_button_ = nullptr; // Command10 "Max"
    QScrollBar *threshold_slider_ = nullptr; // HScroll1, the log threshold
    QScrollBar *waterfall_scroll_ = nullptr; // VScroll1
    QWidget *waterfall_frame_ = nullptr; // Picture3
    QWidget *graph_page_ = nullptr; // the page "BandScope" of the tabs
    QWidget *graph_panel_ = nullptr; // Picture4
    QWidget *threshold_panel_ = nullptr; // Picture5, hidden
    GraphPicture *spectrum_picture_ = nullptr; // Picture1
    GraphPicture *colour_key_picture_ = nullptr; // Picture2
    WaterfallPicture *waterfall_picture_ = nullptr; // picwaterfall
    QPushButton *graph_buttons_[9] = {}; // chameleonButton1..8 above the spectrum
    QLabel *level_scale_labels_[3] = {}; // Label4: bottom, top, middle of the level scale
    QLabel *statistics_labels_[11] = {}; // Label5: the statistics page's read-outs
    QLabel *range_scale_labels_[3] = {}; // Label6: low, high and middle frequency
    QLabel *graph_labels_[5] = {}; // Label10: 2 the gain, 4 the active frequency
    QLabel *marker_label_ = nullptr; // Label7
    QLabel *attenuator_label_ = nullptr; // Label8 "ATT ON"
    QLabel *status_label_ = nullptr; // Label9
    QLabel *spare_label_ = nullptr; // Label12, hidden
    QTreeWidget *hit_list_ = nullptr; // ListView1

    const core::PortSettings &port_; // the main window's, read at every Start/Update
    core::PortGuard *guard_ = nullptr;
    ScopeLink *link_ = nullptr;
    QTimer *reception_timer_ = nullptr; // Timer1
    std::function<int(int)> interval_scale_;
    std::function<QDateTime()> clock_;

    SweepModel model_;
    ScopeView view_;
    Palette palette_ {};
    LineGraph spectrum_graph_;
    Waterfall waterfall_graph_;
    bool range_changed_ = false;
    bool starting_up_ = true;
    double marker_frequency_ = 0;
    QHash<QString, QTreeWidgetItem *> items_;
    bool sort_ascending_ = true;
};

} // namespace scanner::scope
