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

    QRadioButton *option1_[5] = {};
    QWidget *picture3_[5] = {};
    QComboBox *text1s_ = nullptr; // street
    QLineEdit *text2s_ = nullptr; // city
    QComboBox *combo1_ = nullptr; // countries
    QCheckBox *check1_ = nullptr; // "State:"
    QComboBox *combo1s_ = nullptr; // states
    QLineEdit *text3s_ = nullptr; // ZIP
    QComboBox *combo3_ = nullptr; // county centres
    QLineEdit *text2_ = nullptr; // place
    QLineEdit *text3_ = nullptr; // airport
    QPushButton *find_ = nullptr;
    QLineEdit *text7s_ = nullptr;
    QLineEdit *text8s_ = nullptr;
    QLineEdit *text4_ = nullptr;
    QLineEdit *text5_ = nullptr;
    QCheckBox *check2_ = nullptr; // "Show Map"
    QLabel *label1_ = nullptr;
    QLabel *label2_ = nullptr;
};

} // namespace gps
