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
    QTreeWidget *site_list() const { return list_view1_; }
    QTreeWidget *gps_list() const { return list_view3_; }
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

    QComboBox *combo1_ = nullptr;
    QGroupBox *site_frame_ = nullptr;
    QGroupBox *gps_frame_ = nullptr;
    QTreeWidget *list_view1_ = nullptr;
    QTreeWidget *list_view3_ = nullptr;
    QPushButton *command3_ = nullptr;
    QLabel *apply_status_ = nullptr; // what the last Apply did
    QComboBox *combo2_ = nullptr;
    QComboBox *combo3_ = nullptr;
    QMap<int, QCheckBox *> check1_;
    QMap<int, QComboBox *> cmb_s_;
    QMap<int, QLineEdit *> boxes_; // by the index of their tick box
    WindowDrag *drag_ = nullptr;
};

} // namespace bulk
