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

// The heights (twips) the window's resize gives its panels.
struct ScopeLayout
{
    int tab = 0, panel = 0, frame = 0, scroll = 0, list = -1; // list -1: unchanged
};
ScopeLayout scope_layout(int window_height_twips, int picture3_height_twips);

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
    QTreeWidgetItem *item_for_row(int row);
    void sweep_started();

    // Controls by their names.
    QTabWidget *SSTab1 = nullptr;
    QRadioButton *Option1[2] = {};
    QLabel *Label1[2] = {};
    QLineEdit *Text1[6] = {};
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr, *Check4 = nullptr,
              *Check5 = nullptr, *Check6 = nullptr;
    QPushButton *Command1 = nullptr, *Command4 = nullptr, *Command10 = nullptr;
    QScrollBar *HScroll1 = nullptr, *VScroll1 = nullptr;
    QWidget *Picture3 = nullptr, *Picture4 = nullptr, *Picture5 = nullptr;
    GraphPicture *Picture1 = nullptr, *Picture2 = nullptr;
    WaterfallPicture *picwaterfall = nullptr;
    QPushButton *chameleonButton[9] = {};
    QLabel *Label4[3] = {}, *Label5[11] = {}, *Label6[3] = {}, *Label10[5] = {};
    QLabel *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label12 = nullptr;
    QTreeWidget *ListView1 = nullptr;

    const core::PortSettings &port_; // the main window's, read at every Start/Update
    core::PortGuard *guard_ = nullptr;
    ScopeLink *link_ = nullptr;
    QTimer *Timer1 = nullptr;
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
