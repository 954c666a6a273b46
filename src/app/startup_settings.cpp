/*
 * Reads the main window's settings from the store at start and writes them back at shut-down. Both
 * directions build their key names with the same helpers and section constants, so a name changed
 * for one changes for the other. Reading repairs what it finds: missing texts get defaults, and
 * numbers out of bounds are replaced. Writing stores the values nearly as they come and leaves the
 * bounds to the next read.
 */
#include "app/startup_settings.h"

#include "core/number_text.h"
#include "core/settings.h"

#include <QVariant>
#include <cmath>

namespace app {
namespace {

const QString no_section;
const QString com_section = QStringLiteral("com");
const QString options_section = QStringLiteral("options");
const QString gps_section = QStringLiteral("gps");
const QString filler = QStringLiteral("x");

// Each default goes to the reader with the filler character appended. Callers compare the result
// with plain texts, as the size check in read_window_placement does, so they rely on getting the
// default back without the filler.
QString setting(const core::SettingsReader &store, const QString &name, const QString &default_text,
    const QString &section)
{
    return store.get(name, default_text + filler, section);
}

QString option_name(int index)
{
    return QStringLiteral("optie") + QString::number(index);
}

QString tree_sort_name(int index)
{
    return QStringLiteral("treesort") + QString::number(index);
}

// The index follows the order of the flag lists in the reading and writing functions: 0 is GPS
// itself, 1 the latitude, 2 the longitude, 3 the range. Both lists must keep that order, or stored
// flags change their meaning.
QString gps_flag_name(int index)
{
    return QStringLiteral("def_ena") + QString::number(index);
}

// "1" when the text's numeric value is 1.
int flag_of(const QString &text)
{
    return core::leading_number(text) == 1 ? 1 : 0;
}

// The value of a text that holds nothing but a number.
std::optional<double> number_of(const QString &text)
{
    bool ok = false;
    // The whole text must be a number: " 120 " gives 120, while "120x" and an empty text give
    // none. The conversion also takes "inf" and "nan", which the finite check below turns away.
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

StartupSettings read_startup_settings()
{
    const core::SettingsReader store;
    StartupSettings s;
    s.link.com_port = core::com_port_from_text(
        setting(store, QStringLiteral("comport"), QStringLiteral("1"), com_section));
    s.link.baud_rate = core::baud_rate_from_text(
        setting(store, QStringLiteral("baudrate"), QStringLiteral("57600"), com_section));
    s.link.port_path = setting(store, QStringLiteral("port_path"), QString(), com_section);

    // Option 0 has a default text of its own, so it is read apart and the loop starts at 1.
    s.options[core::Option::Test] =
        setting(store, option_name(0), QStringLiteral("test"), options_section);
    for (int i = 1; i < core::ProgramOptions::count; ++i)
        s.options.stored(i) = setting(store, option_name(i), QString(), options_section);

    // Only the exact text "True" switches the check on; a stored "true" or "1" switches it off. A
    // missing entry counts as "True".
    s.check_updates =
        setting(store, QStringLiteral("checkupdates"), QStringLiteral("True"), no_section)
        == QLatin1String("True");
    // A missing or unknown mark leaves the item without a value, which is different from false:
    // the menu then keeps its own setting.
    for (int i = 0; i < tree_sort_items; ++i) {
        const QString mark = setting(store, tree_sort_name(i), QString(), no_section);
        if (mark == QLatin1String("True"))
            s.tree_sort[size_t(i)] = true;
        else if (mark == QLatin1String("False"))
            s.tree_sort[size_t(i)] = false;
    }

    s.gps.latitude = setting(store, QStringLiteral("def_lat"), QString(), gps_section);
    s.gps.longitude = setting(store, QStringLiteral("def_long"), QString(), gps_section);
    s.gps.range = setting(store, QStringLiteral("def_range"), QStringLiteral("10"), gps_section);
    int *flags[] = {
        &s.gps.gps_enabled, &s.gps.apply_latitude, &s.gps.apply_longitude, &s.gps.apply_range};
    for (int i = 0; i < 4; ++i)
        *flags[i] = flag_of(setting(store, gps_flag_name(i), QStringLiteral("1"), gps_section));

    // The sense is reversed: the entry tells whether the warning has been seen. Without an entry
    // the default "False" makes it show; write_shutdown_settings stores "True", so later starts
    // keep quiet.
    s.show_x2_warning =
        setting(store, QStringLiteral("showwarning1"), QStringLiteral("False"), no_section)
        == QLatin1String("False");

    QString width =
        setting(store, QStringLiteral("browser_left"), QStringLiteral("3200"), no_section);
    // The text is brought within 250 to 6000 before it is rounded, so a huge stored number never
    // reaches the conversion to int.
    s.browser_width =
        int(std::lround(core::leading_number(core::clamp_number_text(width, 250, 6000, 3200))));

    // The filler alone is an empty default in the same convention that setting() uses.
    s.rr_user = core::get_rr_setting(QStringLiteral("user"), filler);
    return s;
}

// Every value runs through a table of rules: a name, a default for a missing entry, a test, and a
// replacement for a number that fails it. On a screen 28800 twips wide, a stored left of 27800
// fails the test (it must be below 27800) and becomes 100, and a width of 31000 exceeds 30300 and
// becomes 28300.
WindowPlacement read_window_placement(int screen_width, int screen_height)
{
    const core::SettingsReader store;
    WindowPlacement placement;
    struct Rule
    {
        const char *name;
        int default_value;
        std::function<bool(double)> accepted;
        int otherwise;
        std::optional<int> WindowPlacement::*target;
    };
    // The order of the rows matters, because the loop below stops at the first text that is not a
    // number. The tests hold references to the screen sizes and are used only within this call.
    const Rule rules[] = {
        {"wleft", 100, [&](double v) { return v > -1000 && v < screen_width - 1000; }, 100,
            &WindowPlacement::left},
        {"wtop", 100, [&](double v) { return v > -1000 && v < screen_height - 1000; }, 100,
            &WindowPlacement::top},
        {"wwidth", screen_width, [&](double v) { return v > 0 && v <= screen_width + 1500; },
            screen_width - 500, &WindowPlacement::width},
        {"wheight", screen_height, [&](double v) { return v > 0 && v <= screen_height + 1500; },
            screen_height - 500, &WindowPlacement::height},
    };
    // A text no value can end with tells a stored value from the default.
    const QString unset = QStringLiteral("\x01");
    // The size is looked up separately because the rules cannot tell a missing width from a stored
    // one equal to the screen's width. One of the two entries is enough.
    for (const char *name : {"wwidth", "wheight"}) {
        if (setting(store, QString::fromLatin1(name), unset, no_section) != unset)
            placement.size_stored = true;
    }
    for (const Rule &rule : rules) {
        const std::optional<double> value = number_of(setting(store, QString::fromLatin1(rule.name),
            QString::number(rule.default_value), no_section));
        // With "200" for the left and "abc" for the top, only the left is set. The maximized state
        // is not read either and stays false, while size_stored keeps what was found above.
        if (!value)
            return placement; // the restoring ends at a value that is no number
        placement.*rule.target = rule.accepted(*value) ? int(std::lround(*value)) : rule.otherwise;
    }
    // "2" is the number of WindowState::Maximized, as the shut-down writes it; a window closed
    // while minimized does not come back minimized.
    placement.maximized = setting(store, QStringLiteral("wstate"), QStringLiteral("0"), no_section)
        == QLatin1String("2");
    return placement;
}

void write_link_settings(const core::PortSettings &link)
{
    core::SettingsWriter store;
    store.save(QStringLiteral("comport"), QString::number(link.com_port), com_section);
    store.save(QStringLiteral("baudrate"), QString::number(link.baud_rate), com_section);
    store.save(QStringLiteral("port_path"), link.port_path, com_section);
}

void write_shutdown_settings(const ShutdownSettings &s)
{
    // The spelling must stay exactly this, since the reading side compares the texts letter by
    // letter.
    const auto true_false = [](bool on) {
        return on ? QStringLiteral("True") : QStringLiteral("False");
    };
    // One write of the store for all of them.
    core::SettingsWriter store;
    store.save(QStringLiteral("checkupdates"), true_false(s.check_updates), no_section);
    store.save(QStringLiteral("wleft"), QString::number(s.left), no_section);
    store.save(QStringLiteral("wtop"), QString::number(s.top), no_section);
    store.save(QStringLiteral("wwidth"), QString::number(s.width), no_section);
    store.save(QStringLiteral("wheight"), QString::number(s.height), no_section);
    store.save(QStringLiteral("wstate"), QString::number(int(s.state)), no_section);
    // Written whatever the user did in this run: it marks the warning as seen for the next start.
    store.save(QStringLiteral("showwarning1"), QStringLiteral("True"), no_section);

    store.save(QStringLiteral("def_lat"), s.gps.latitude, gps_section);
    store.save(QStringLiteral("def_long"), s.gps.longitude, gps_section);
    store.save(QStringLiteral("def_range"), s.gps.range, gps_section);
    const int flags[] = {
        s.gps.gps_enabled, s.gps.apply_latitude, s.gps.apply_longitude, s.gps.apply_range};
    // Any flag value other than 1 is stored as "0", the same rule flag_of applies when reading.
    for (int i = 0; i < 4; ++i)
        store.save(gps_flag_name(i), flags[i] == 1 ? QStringLiteral("1") : QStringLiteral("0"),
            gps_section);

    for (int i = 0; i < tree_sort_items; ++i)
        store.save(tree_sort_name(i), true_false(s.tree_sort[size_t(i)]), no_section);
    // Starting at 1 leaves a stored text for option 0 untouched.
    for (int i = 1; i < core::ProgramOptions::count; ++i)
        store.save(option_name(i), s.options.stored(i), options_section);
    store.save(QStringLiteral("browser_left"), QString::number(s.browser_width), no_section);
}

} // namespace app
