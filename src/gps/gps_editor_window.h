// The GPS editor `frm_gps`: the position of one site or group (decimal degrees beside the
// display form), the home position, the defaults of new sites and groups, the county centres,
// and the way to the lookup window. It edits the target window's position, never the record,
// except "Apply to All Sites in System", which writes the sites of the system.
#pragma once

#include "core/grid_look.h"
#include "core/group_pages.h"
#include "core/position_target.h"
#include "core/shared_settings.h"
#include "gps/location_list.h"
#include "model/workspace.h"

#include <QColor>
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace gps {

// Opened from an editor with its position, or from the Setup menu for the defaults alone.
enum class GpsEditorUse { Editor, Defaults };

struct GpsEditorContext
{
    model::Workspace *ws = nullptr;
    core::GpsDefaults *defaults = nullptr;
    core::GpsClipboard *clipboard = nullptr;
    core::PositionTarget *target = nullptr; // the editor's position; none for the defaults
    core::GroupPages *group_pages = nullptr; // "Apply to All Groups in System"
    int current_system_index = 0;
};

class GpsEditorWindow : public QDialog
{
    Q_OBJECT
public:
    GpsEditorWindow(const GpsEditorContext &context, GpsEditorUse use, QWidget *parent = nullptr);

    // "GPS search" opens the lookup window (it stays disabled without).
    void set_gps_search(std::function<void()> open_lookup);

    // gps_dialog_cancelled: true after "Cancel"; Ok and the close box leave it false.
    bool cancelled() const { return cancelled_; }

    // The buttons' work.
    void ok(); // Command1
    void cancel(); // Command2
    void copy_gps(); // Command3
    void paste_gps(); // Command4
    void use_home(); // Command6
    void clear_position(); // Command27
    void apply_to_all_groups(); // Command8
    void apply_to_all_sites(); // Command9
    void set_as_default(); // Command11
    void apply_county(); // Command12
    // The chosen county's line (Combo4's selection); -1 before a choice.
    int county_line() const { return county_line_; }

    // The light red of a value out of range, the colour the grids mark a wrong value in.
    static QColor out_of_range_color() { return core::wrong_value_color; }

    // Fills the state list of the hidden "Find Lat/Long:" tab from the setting "gpsstate".
    void fill_state_choice();

    void done(int result) override;

private:
    QWidget *build_gps_tab();
    QWidget *build_home_tab();
    QWidget *build_default_tab();
    QWidget *build_county_tab();
    void load();
    void latitude_changed();
    void longitude_changed();
    void latitude_display_changed();
    void longitude_display_changed();
    void apply_limits();
    // The position boxes hold numbers or nothing (and, with the defaults, the default latitude
    // and longitude are positions within their limits): the first box that does not is told
    // with its limits, shown and given the focus, and false comes back.
    bool boxes_hold_numbers(bool with_defaults);
    core::Position edited_position() const;
    void show_map(const QString &latitude, const QString &longitude);
    void save_home();

    GpsEditorContext ctx_;
    std::function<void()> gps_search_;
    QPushButton *gps_search_button_ = nullptr; // Command14
    GpsEditorUse use_;
    bool cancelled_ = false;
    LocationList locations_;
    int county_line_ = -1;

    // The documented control names are their object names.
    QTabWidget *tabs_ = nullptr; // SSTab1
    QWidget *find_tab_ = nullptr; // "Find Lat/Long:", never shown
    QWidget *default_tab_ = nullptr;
    QComboBox *find_state_ = nullptr; // its state list
    QLineEdit *latitude_box_ = nullptr; // Text7
    QLineEdit *longitude_box_ = nullptr; // Text8
    QLineEdit *latitude_dms_box_ = nullptr; // Text12, DDMMSS.ss
    QLineEdit *longitude_dms_box_ = nullptr; // Text11, DDDMMSS.ss
    QComboBox *range_box_ = nullptr; // Combo1
    QRadioButton *degrees_option_ = nullptr; // Option1(0) "DEG:"
    QRadioButton *dms_option_ = nullptr; // Option1(1) "DMS:"
    QCheckBox *gps_scanning_check_ = nullptr; // Check1 "Enable GPS based Scanning:"
    QPushButton *all_groups_button_ = nullptr; // Command8
    QPushButton *all_sites_button_ = nullptr; // Command9
    QLineEdit *home_latitude_box_ = nullptr; // Text1
    QLineEdit *home_longitude_box_ = nullptr; // Text2
    QComboBox *home_range_box_ = nullptr; // Combo2
    // Check2(0..3): enable, latitude, longitude, range of the defaults.
    QCheckBox *default_checks_[4] = {};
    // Text3(0..2): the default range, latitude, longitude.
    QLineEdit *default_boxes_[3] = {};
    QComboBox *county_choice_ = nullptr; // Combo3, the county centres
};

} // namespace gps
