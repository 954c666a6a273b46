#include "scanner/config/send_tidy.h"

#include "core/fields.h"
#include "core/number_kinds.h"
#include "core/number_text.h"
#include "scanner/config/config_values.h"
#include "scanner/config/decimal_digits.h"
#include "scanner/config/input_rules.h"
#include "scanner/config/sent_boxes.h"
#include "scanner/config/settings_codecs.h"
#include "scanner/config/settings_fields.h"

#include <cmath>
#include <optional>
#include <utility>

namespace scanner::config {

using namespace records;

namespace {

// The text the tidying before a send gives a box of the form; a frequency that is none becomes
// empty, with a beep.
QString tidied_text(SentForm form, const ConfigValues &v, const QString &box, int index,
    const std::function<void()> &beep)
{
    const QString text = v.text(box);
    switch (form) {
    case SentForm::Frequency:
    case SentForm::SearchLimit: {
        if (text.isEmpty())
            return text;
        const QString checked = settings_frequency(text);
        if (checked.isEmpty() && beep)
            beep();
        return checked;
    }
    case SentForm::Tone:
        return tone_for_send(text);
    case SentForm::Name:
        return name_for_send(text);
    case SentForm::OpeningLine:
        return opening_line_emptied(v, index) ? latin1("_") : opening_line_for_send(text);
    case SentForm::FipsCode:
        return fips_code_for_send(text);
    case SentForm::NumberTag:
        return number_tag_for_send(text);
    case SentForm::HoldTime:
        return hold_for_send(text);
    case SentForm::Count: {
        // The numbers the scanner takes only within the ranges their boxes keep.
        const std::optional<BoxRule> rule = box_rule(box);
        return rule ? apply_leave_rule(rule->leave, text) : text;
    }
    }
    return text;
}

// The limits whose lower and upper boxes are put in order: the stems of the lower and the upper.
constexpr std::pair<const char *, const char *> ordered_limits[] = {
    {"Text1", "Text2"}, {"bs_low", "bs_high"}};

// Boxes the send does not write that the tidying still gives their numbers: the custom searches'
// thresholds and the tone-outs' two further numbers.
constexpr std::pair<const char *, std::pair<int, int>> numbers_kept[] = {
    {"athres", {1, 10}}, {"Text12", {0, 9}}, {"Text13", {0, 9}}};

} // namespace

void check_before_send(ConfigValues &v, const std::function<void()> &beep)
{
    // Every box the send writes, as the table of sent boxes says.
    for (const SentBox &entry : sent_boxes()) {
        if (entry.tidy == SentTidy::Kept)
            continue;
        for (int i = entry.first; i <= entry.last; ++i) {
            const QString box = entry.first < 0 ? latin1(entry.stem) : array_item(entry.stem, i);
            if (entry.tidy == SentTidy::Positive
                && (v.text(box).isEmpty() || value_of(v.text(box)) <= 0))
                continue;
            v.set_text(box, tidied_text(entry.form, v, box, i, beep));
        }
    }
    for (const auto &[low_stem, high_stem] : ordered_limits) {
        const SentBox *entry = sent_box(array_item(low_stem, 1));
        for (int i = entry ? entry->first : 0; entry && i <= entry->last; ++i) {
            const QString low = array_item(low_stem, i);
            const QString high = array_item(high_stem, i);
            if (value_of(v.text(high)) < value_of(v.text(low))) {
                const QString swap = v.text(low);
                v.set_text(low, v.text(high));
                v.set_text(high, swap);
            }
        }
    }
    for (const auto &[stem, rows] : numbers_kept) {
        for (int i = rows.first; i <= rows.second; ++i) {
            const QString box = array_item(stem, i);
            v.set_text(box, number_of(v.text(box)));
        }
    }
}

} // namespace scanner::config
