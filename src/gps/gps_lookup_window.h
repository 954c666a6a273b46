// The GPS lookup window `frm_gpslookup`: finds a position by street address, US ZIP code, county
// centre, place or airport code, puts it on the GPS clipboard and, on request, on the system
// clipboard and a map page. It remembers its inputs between runs.
#pragma once

#include "core/position_target.h"
#include "gps/geocode.h"
#include "gps/location_list.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace gps {

class GpsLookupWindow : public QDialog
{
    Q_OBJECT
public:
    // The GPS clipboard is the main window's, kept for the whole run.
    explicit GpsLookupWindow(core::GpsClipboard &clipboard, QWidget *parent = nullptr);
    ~GpsLookupWindow() override;

    // The 56 state codes, and the stored choice among them.
    void fill_state_choice();

    // The chosen kind of lookup, and choosing one (Click of `option1`).
    LookupKind kind() const { return kind_; }
    void choose_kind(LookupKind kind);
    // "Find GPS data" (Command3s(0)).
    void find_gps_data();
    // "Copy GPS" (Command19).
    void copy_gps();
    // "Show Map" (Command26).
    void show_map();
    // "Clear" (Command24).
    void clear_address();

    GeocodeFetch &fetch() { return fetch_; }

    // The country list's entries and their codes.
    static const QStringList &countries();
    static const QStringList &state_codes();
    // Adds the state codes to a list and chooses the one stored under "gpsstate".
    static void fill_state_list(QComboBox *box);

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load();
    void save();
    void country_chosen(int index);
    void answered(const GeocodeFetch::Result &result);
    void found(const QString &latitude, const QString &longitude);
    void set_status(const QString &text);
    GeocodeQuery query() const;

    core::GpsClipboard &clipboard_;
    GeocodeFetch fetch_;
    LocationList locations_;
    LookupKind kind_ = LookupKind::Street;

    // The documented control names are their object names.
    QRadioButton *kind_options_[5] = {}; // option1(0..4)
    QWidget *kind_panels_[5] = {}; // Picture3(0..4), the inputs of each kind
    QComboBox *street_box_ = nullptr; // text1s
    QLineEdit *city_box_ = nullptr; // Text2s
    QComboBox *country_choice_ = nullptr; // Combo1
    QCheckBox *state_check_ = nullptr; // Check1 "State:"
    QComboBox *state_choice_ = nullptr; // Combo1s
    QLineEdit *zip_box_ = nullptr; // Text3s
    QComboBox *county_choice_ = nullptr; // Combo3, the county centres
    QLineEdit *place_box_ = nullptr; // Text2
    QLineEdit *airport_box_ = nullptr; // Text3
    QPushButton *find_button_ = nullptr; // Command3s(0)
    QLineEdit *latitude_box_ = nullptr; // Text7s
    QLineEdit *longitude_box_ = nullptr; // Text8s
    QLineEdit *found_zip_box_ = nullptr; // Text4 "Zip code:"
    QLineEdit *range_box_ = nullptr; // Text5
    QCheckBox *show_map_check_ = nullptr; // Check2 "Show Map"
    QLabel *status_label_ = nullptr; // Label1
    QLabel *hidden_status_label_ = nullptr; // Label2, never shown
};

} // namespace gps
