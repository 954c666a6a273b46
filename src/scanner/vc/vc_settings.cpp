/*
 * Builds the tables that tie stored options to controls, and turns stored text into numbers within
 * their limits. restored_options() lists the options in start-up order; written_options() takes
 * that list, adds two more and sorts it for the close, so name, control and form are stated once
 * for both directions. The number helpers parse the text first and limit the result afterwards.
 * The sound-format and save-delay lists work by position: an entry's index in the text list is
 * what the functions for rate, bits and milliseconds expect.
 */
#include "scanner/vc/vc_settings.h"
#include "core/control_names.h"
#include "core/folders.h"

#include "core/number_text.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace scanner::vc {

namespace {

// The three helpers pair a read rule with its matching write form, so the close writes a value in
// the shape the next start-up reads. The default keeps its trailing x, the filler that get_setting
// strips.
OptionSetting box(const char *value, const char *def, const QString &control)
{
    return {QLatin1String(value), QLatin1String(def), ReadRule::Box, control, WriteForm::Box};
}

OptionSetting choice(const char *value, const char *def, const QString &control)
{
    return {QLatin1String(value), QLatin1String(def), ReadRule::Choice, control, WriteForm::Choice};
}

OptionSetting index(const char *value, const char *def, const QString &control)
{
    return {QLatin1String(value), QLatin1String(def), ReadRule::Index, control, WriteForm::Index};
}

using core::indexed;

} // namespace

std::vector<OptionSetting> restored_options(const QString &recordings_folder)
{
    // Order matters: file_name_boxes_first is 9, the number of entries in this first list, so it
    // points at the first entry the loop below adds. Adding or removing an entry here means
    // changing that constant too.
    std::vector<OptionSetting> out {
        box("VC396option1", "0x", QStringLiteral("Check1")),
        box("VC396option3", "0x", QStringLiteral("Check3")),
        index("VC396option4", "1x", QStringLiteral("Combo1")),
        index("VC396option5", "1x", QStringLiteral("Combo2")),
        {QStringLiteral("VC396option6"), QStringLiteral("1x"), ReadRule::ChoiceIfOne,
            indexed("Option1", 0), WriteForm::Choice},
        choice("VC396option22", "0x", indexed("Option2", 0)),
        choice("VC396option23", "0x", indexed("Option2", 1)),
        choice("VC396option24", "0x", indexed("Option2", 2)),
        choice("VC396option25", "Truex", indexed("Option2", 3)),
    };
    for (int i = 0; i < 9; ++i)
        out.push_back({QStringLiteral("VC396option%1").arg(27 + i), QStringLiteral("1x"),
            ReadRule::Box, indexed("Check17", i), WriteForm::Box});
    // The log file lies in the data folder by default: a drive's root is no place to write.
    out.push_back(
        {QStringLiteral("VC396option7"), core::data_folder() + QStringLiteral("/log.csvx"),
            ReadRule::Caption, QStringLiteral("Label10"), WriteForm::Text});
    out.push_back({QStringLiteral("VC396option8"), recordings_folder + QLatin1Char('x'),
        ReadRule::Caption, QStringLiteral("Label12"), WriteForm::Text});
    const std::pair<const char *, const char *> boxes[] = {{"VC396option2", "0x"},
        {"VC800option1", "0x"}, {"VC396option9", "1x"}, {"VC396option10", "0x"},
        {"VC396option11", "0x"}, {"VC396option12", "1x"}, {"VC396option13", "1x"},
        {"VC396option14", "0x"}, {"VC396option15", "0x"}, {"VC396option16", "1x"}};
    // Matched with boxes by position: entry 1, VC800option1, belongs to Check13. The loop counts
    // boxes only, so both lists need the same length.
    const char *const box_controls[] = {"Check2", "Check13", "Check4", "Check5", "Check6", "Check7",
        "check8", "Check9", "Check10", "Check11"};
    for (size_t i = 0; i < std::size(boxes); ++i)
        out.push_back(box(boxes[i].first, boxes[i].second, QLatin1String(box_controls[i])));
    out.push_back(index("VC396option17", "1x", QStringLiteral("Combo4")));
    out.push_back(box("VC396option18", "0x", QStringLiteral("Check12")));
    out.push_back(box("VC396option19", "0x", QStringLiteral("Check14")));
    out.push_back(box("VC396option21", "0x", QStringLiteral("Check15")));
    return out;
}

std::vector<OptionSetting> written_options()
{
    // The empty folder only changes the default text of VC396option8.
    std::vector<OptionSetting> all = restored_options(QString());
    all.push_back(index("VC396option20", "0x", QStringLiteral("Combo5")));
    all.push_back(box("VC396option26", "0x", QStringLiteral("Check16")));
    // "VC800option1" first, then "VC396option1" .. "VC396option35" by number.
    std::stable_sort(all.begin(), all.end(), [](const OptionSetting &a, const OptionSetting &b) {
        const bool a_is_vc800 = a.value.startsWith(QLatin1String("VC800"));
        const bool b_is_vc800 = b.value.startsWith(QLatin1String("VC800"));
        if (a_is_vc800 != b_is_vc800)
            return a_is_vc800;
        // Both prefixes are 11 characters long, so mid(11) is the number: VC396option10 gives 10
        // and sorts after 9, which a text comparison would not do.
        return a.value.mid(11).toInt() < b.value.mid(11).toInt();
    });
    return all;
}

int setting_number(const QString &text)
{
    const double value = core::leading_number(text);
    // The clamp comes before the cast because converting a double outside the int range is
    // undefined. The cast drops the fraction, so 2.9 gives 2.
    return std::isfinite(value) ? int(std::clamp(value, -2.0e9, 2.0e9)) : 0;
}

int poll_interval_from(const QString &text)
{
    // Text without a number becomes 0 and so 5; 900 becomes 500.
    return std::clamp(setting_number(text), 5, 500);
}

double window_measure_from(const QString &text, double screen)
{
    const auto value = core::leading_number_if_any(text);
    double measure = value ? *value : 0;
    // The screen limit is applied last and wins: on a screen of 1500 the result is 1500, not 2000.
    if (measure < 2000)
        measure = 2000;
    if (measure > screen)
        measure = screen;
    return measure;
}

int audio_channels_from(const QString &text)
{
    const auto value = core::leading_number_if_any(text);
    // The comparison is made before the cast, so 1.5 does not pass as a truncated 1 but takes the
    // fallback.
    return value && (*value == 1 || *value == 2) ? int(*value) : 1;
}

QString padded_number(int value)
{
    return value >= 0 ? QLatin1Char(' ') + QString::number(value) : QString::number(value);
}

QString twips_text(double twips)
{
    return core::shortest_number_text(twips);
}

const std::vector<QString> &sample_formats()
{
    static const std::vector<QString> formats {QStringLiteral("8000 - 16 bit"),
        QStringLiteral("11025 - 16 bit"), QStringLiteral("22050 - 16 bit "),
        QStringLiteral("44100 - 16 bit"), QStringLiteral("8000 - 8 bit"),
        QStringLiteral("11025 - 8 bit"), QStringLiteral("22050 - 8 bit "),
        QStringLiteral("44100 - 8 bit")};
    return formats;
}

int sample_rate_of(int index)
{
    static const int rates[] = {8000, 11025, 22050, 44100};
    // The rates repeat after four entries: index 6 gives 6 % 4 = 2, so 22050, and
    // sample_bits_of(6) gives 8. A change to the order of sample_formats() must be made in both
    // functions.
    return index >= 0 && index < 8 ? rates[index % 4] : 0;
}

int sample_bits_of(int index)
{
    return index >= 0 && index < 8 ? (index < 4 ? 16 : 8) : 0;
}

const std::vector<QString> &save_delays()
{
    static const std::vector<QString> delays {QStringLiteral("0.2"),
        QStringLiteral("0.5 (default)"), QStringLiteral("1"), QStringLiteral("2")};
    return delays;
}

int save_delay_ms(int index)
{
    // Position i belongs to entry i of save_delays(); the displayed text is never parsed.
    static const int ms[] = {250, 500, 1000, 2000};
    return index >= 0 && index < 4 ? ms[index] : 0;
}

} // namespace scanner::vc
