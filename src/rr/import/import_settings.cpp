/*
 * Ties the stored options of the import window to their controls through one table, and turns
 * stored texts into usable numbers. The naming functions expand a row and an index into a value
 * name and a control name, and the list of written names walks the same table, so a new row
 * reaches them without further code. The placement and country rules answer a bad text with a
 * default instead of an error. Apart from the table, which is built once, nothing is kept between
 * calls.
 */
#include "rr/import/import_settings.h"
#include "rr/import/tree_widgets.h"

#include <algorithm>

namespace rr::import {

const std::vector<SettingRow> &import_setting_rows()
{
    using F = SettingForm;
    // Built on the first call and shared by later ones, so the returned reference stays valid. An
    // indexed row counts its controls from 0 but its names from name_offset: userscanlist has
    // count 20 and offset 1, so userscanlist1 belongs to Check1(0) and userscanlist20 to
    // Check1(19).
    static const std::vector<SettingRow> rows = {
        {"user", "", F::Text, "UNameTxt"},
        {"pass", "", F::Password, "UPassTxt", 0, 0, false},
        {"ignore_mode5", "", F::Scrambled, "UPassTxt", 0, 0, false},
        {"country", "1x", F::Number, "cmb_country"},
        {"window_left", "100x", F::Number, "FrmImportRR"},
        {"window_top", "100x", F::Number, "FrmImportRR"},
        {"window_height", "8000x", F::Number, "FrmImportRR"},
        {"window_width", "11600x", F::Number, "FrmImportRR"},
        {"service", "0x", F::Check, "ser_check", 40},
        {"servicefilter", "0x", F::Check, "Check11"},
        {"tfilter", "1x", F::TypeFilter, "Check12", 6},
        {"namelist_option", "0x", F::Option, "option1", 3},
        {"useroptc1", "0x", F::Check, "Check2"},
        {"useroptc2", "1x", F::Check, "Check3"},
        {"useroptc3", "1x", F::Check, "Check6"},
        {"useroptc4", "1x", F::Check, "Check5"},
        {"useroptc5", "0x", F::Check, "Check7"},
        {"useroptc6", "1x", F::Check, "Check9"},
        {"useroptc7", "1x", F::Check, "Check15"},
        {"useroptc8", "0x", F::Check, "Check16"},
        {"useroptc9", "0x", F::Check, "Check17"},
        {"useroptc10", "0x", F::Check, "Check18"},
        {"useroptc11", "0x", F::Check, "Check19"},
        {"useroptc12", "1x", F::Check, "Check21"},
        {"useroptc13", "1x", F::Check, "Check4(1)"},
        {"useroptc22", "0x", F::Check, "Check22"},
        {"user_opt_qk_", "0x", F::Check, "Check20", 3},
        {"ccpri", "1x", F::Check, "check8(0)"},
        {"ccalt", "1x", F::Check, "check8(1)"},
        {"ccall", "0x", F::Check, "check8(3)"},
        {"sppro96", "0x", F::Check, "check8(2)"},
        {"renslc", "0x", F::Check, "check8(4)"},
        {"imp_gps_site", "1x", F::Check, "check8(5)"},
        {"ignore_mode1", "1x", F::Check, "check8(6)"},
        // ignore_mode2 .. ignore_mode4 for check8(7) .. check8(9)
        {"ignore_mode", "1x", F::Check, "check8", 3, 2},
        {"debug", "0x", F::Check, "Check10"},
        {"untag_conv", " Leave Untaggedx", F::Text, "Combo2(0)"},
        {"untag_trunk", " Leave Untaggedx", F::Text, "Combo2(1)"},
        {"ledenabled", "0x", F::StateNumber, "Check13", 20},
        {"ledtag", "", F::Text, "Combo3", 20},
        {"ledcolor", "", F::Text, "Combo4", 20},
        {"ledpattern", "", F::Text, "Combo5", 20},
        {"userscanlist", "", F::Check, "Check1", 20, 1, false},
    };
    return rows;
}

QString setting_name(const SettingRow &row, int i)
{
    const QString name = QLatin1String(row.name);
    return row.count == 0 ? name : name + QString::number(i + row.name_offset);
}

// For ignore_mode the name and the control are shifted differently: i = 0 gives ignore_mode2 with
// check8(7), and i = 2 gives ignore_mode4 with check8(9). A change to that row's name_offset must
// be matched by the 7 used here.
QString setting_control(const SettingRow &row, int i)
{
    if (row.count == 0)
        return QLatin1String(row.control);
    // ignore_mode2.. names check8(7)..: the name's index less one plus five.
    const int index = QLatin1String(row.name) == QLatin1String("ignore_mode") ? i + 7 : i;
    return control_name(row.control, index);
}

QStringList written_setting_names()
{
    QStringList names;
    for (const SettingRow &row : import_setting_rows()) {
        if (row.form == SettingForm::Password || row.form == SettingForm::Scrambled)
            continue;
        // A count of 0 marks a single value, so the lower bound of 1 makes such a row yield its
        // one name.
        for (int i = 0; i < std::max(row.count, 1); ++i)
            names << setting_name(row, i);
    }
    return names;
}

QRect window_placement(const QString &left, const QString &top, const QString &width,
    const QString &height, int screen_width, int screen_height)
{
    // A text that is no number becomes -1, which fails each lower bound below and so leads to the
    // default.
    const auto number = [](const QString &text) {
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        return ok ? v : -1.0;
    };
    const double l = number(left);
    const double t = number(top);
    const double w = number(width);
    const double h = number(height);
    // Edges are set before sizes because setLeft() and setTop() hold the opposite edge and change
    // the size. With a screen width of 15360, a stored left of 15000 is not below 14860 and gives
    // 100.
    QRect r;
    r.setLeft(l > 0 && l < screen_width - 500 ? int(l) : 100);
    r.setTop(t > 0 && t < screen_height - 500 ? int(t) : 100);
    r.setWidth(w > 11600 && w < screen_width ? int(w) : 11600);
    r.setHeight(h > 8000 && h < screen_height ? int(h) : 8000);
    return r;
}

QRect grown_to_contents(const QRect &place, const QSize &needed, const QRect &available)
{
    // A side grows to what is needed but not past the available area, and it never shrinks: 800
    // wide with 1000 needed and 1920 available gives 1000.
    const QSize size(std::max(place.width(), std::min(needed.width(), available.width())),
        std::max(place.height(), std::min(needed.height(), available.height())));
    if (size == place.size())
        return place;
    // The lower bound wins when the bounds cross, so a window wider than the area starts at its
    // left edge. The + 1 is there because QRect::right() is left + width - 1; in an area from 0 to
    // 1920, a window 1000 wide at 1200 moves to 920.
    const auto within = [](int at, int low, int high) { return std::max(low, std::min(at, high)); };
    return {within(place.left(), available.left(), available.right() + 1 - size.width()),
        within(place.top(), available.top(), available.bottom() + 1 - size.height()), size.width(),
        size.height()};
}

int stored_country(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // A fraction is cut off, so "2.7" gives 2.
    return ok && v > 0 && v <= 223 ? int(v) : 1;
}

} // namespace rr::import
