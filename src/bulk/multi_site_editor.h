// The Super Site Editor `frm_superedit`: a system chooser, a frame of settings to set and a tick
// list of sites (multi-site editing) or of sites and groups (GPS bulk edit); Apply writes the
// ticked settings into the ticked records through the workspace's edit path.
#pragma once

#include "bulk/bulk_apply.h"
#include "bulk/bulk_rows.h"
#include "core/position_target.h"
#include "core/shared_settings.h"
#include "gps/location_list.h"
#include "model/workspace.h"

#include <QDialog>
#include <QMap>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace bulk {

class WindowDrag;

// What the window reads of the program when it opens.
struct SuperEditContext
{
    model::Workspace *ws = nullptr;
    const core::GpsDefaults *defaults = nullptr;
    const core::GpsClipboard *clipboard = nullptr;
    int current_system_index = 0; // the browser's system, 0 when none
    QString location_list_path = gps::location_list_path();
};

class MultiSiteEditor : public QDialog
{
    Q_OBJECT
public:
    MultiSiteEditor(const SuperEditContext &context, BulkMode mode, QWidget *parent = nullptr);

    BulkMode mode() const { return mode_; }
    // The boxes and tick boxes as they stand, and showing such values.
    BulkSettings settings() const;
    void show_settings(const BulkSettings &settings);

    // Chooses the item of `Combo1` with the number and lists its rows (Click of Combo1).
    void choose(int code);
    void select(Selection selection); // Command2(0..3)
    void apply(); // command3
    void use_home(); // Command7(0), Command7(3)
    void use_default(); // Command7(1), Command7(2)
    void set_county_centre(); // Command7(4)
    void paste_gps(); // Command6

    // The rows of the site list and the GPS list as listed.
    const std::vector<BulkRow> &site_rows() const { return site_rows_; }
    const std::vector<BulkRow> &gps_rows() const { return gps_rows_; }
    QTreeWidget *site_list() const { return site_list_; }
    QTreeWidget *gps_list() const { return gps_list_; }
    WindowDrag *drag() const { return drag_; }

private:
    QGroupBox *build_site_frame();
    QGroupBox *build_gps_frame();
    QCheckBox *add_check(QWidget *parent, int index, const QString &caption);
    QComboBox *add_list(QWidget *parent, int index);
    QLineEdit *add_box(QWidget *parent, const char *name, int index, bool digits_only);
    void fill_list(QTreeWidget *list, const std::vector<BulkRow> &rows);
    std::vector<bool> ticks(QTreeWidget *list) const;
    void set_ticks(QTreeWidget *list, const std::vector<bool> &ticked);
    // The rows of the chosen system listed again from the records, each keeping its tick.
    void refresh_rows();

    SuperEditContext context_;
    BulkMode mode_;
    gps::LocationList locations_;
    std::vector<BulkRow> site_rows_;
    std::vector<BulkRow> gps_rows_;

    // The documented control names are their object names.
    QComboBox *system_choice_ = nullptr; // Combo1
    QGroupBox *site_frame_ = nullptr; // Frame1(0)
    QGroupBox *gps_frame_ = nullptr; // Frame1(2)
    QTreeWidget *site_list_ = nullptr; // ListView1, multi-site editing
    QTreeWidget *gps_list_ = nullptr; // ListView3, GPS bulk edit
    QPushButton *apply_button_ = nullptr; // command3
    QLabel *apply_status_ = nullptr; // what the last Apply did
    QComboBox *county_choice_ = nullptr; // Combo2, the county centres
    QComboBox *county_line_choice_ = nullptr; // Combo3, hidden: the county list's lines
    // check1(i), cmb_s(i) and the text boxes beside them, by the index of the tick box.
    QMap<int, QCheckBox *> tick_boxes_;
    QMap<int, QComboBox *> value_choices_;
    QMap<int, QLineEdit *> boxes_;
    WindowDrag *drag_ = nullptr;
};

} // namespace bulk
