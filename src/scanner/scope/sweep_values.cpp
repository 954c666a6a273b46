/*
 * Turns the texts and list choices of the band scope into sweep numbers, and those numbers into
 * command lines and captions. Frequencies travel as integers in 100 Hz units (MHz times 10000) and
 * step codes in 10 Hz units, which is why a span is multiplied by 10 before it is divided by a
 * step code. compute_sweep_range turns boxes into the two ends, plan_sweep checks those ends
 * against a step, and custom_search_line writes them out. Apart from constant lists built on first
 * use nothing is kept between calls, so the caller owns the ends.
 */
#include "scanner/scope/sweep_values.h"

#include "core/number_text.h"
#include "scanner/config/settings_codecs.h"

#include <QLocale>
#include <cmath>

namespace scanner::scope {

std::int64_t round_even(double value)
{
    return std::int64_t(std::nearbyint(value)); // the default rounding mode: halves to even
}

const QStringList &step_texts()
{
    // The order is shared with the codes in step_field and with the step number in
    // custom_search_line, so an entry added or moved here must be added or moved there too. Index
    // 5, "12.50", is the fallback in both.
    static const QStringList texts {QStringLiteral("5.0"), QStringLiteral("6.25"),
        QStringLiteral("7.50"), QStringLiteral("8.33"), QStringLiteral("10.00"),
        QStringLiteral("12.50"), QStringLiteral("15.00"), QStringLiteral("20.00"),
        QStringLiteral("25.00"), QStringLiteral("50.00"), QStringLiteral("100.00")};
    return texts;
}

const QStringList &mode_texts()
{
    static const QStringList texts {QStringLiteral("AUTO"), QStringLiteral("AM"),
        QStringLiteral("FM"), QStringLiteral("NFM"), QStringLiteral("WFM")};
    return texts;
}

const QStringList &custom_search_texts()
{
    static const QStringList texts = [] {
        QStringList list;
        for (int i = 1; i <= 10; ++i)
            list << QString::number(i);
        return list;
    }();
    return texts;
}

int step_size_of(const QString &step_text)
{
    // A step with two decimals loses its last digit here: 6.25 gives 62.5, which rounds to the
    // even 62. Step counts are therefore worked out from the step code, not from this value.
    return int(round_even(core::leading_number(step_text) * 10));
}

int step_code_of(const QString &step_text)
{
    // Rounding rather than truncating matters because a text such as "8.33" has no exact binary
    // value, and a product just under 833 would be cut to 832.
    return int(round_even(core::leading_number(step_text) * 100));
}

QString step_field(int step_index)
{
    static const QStringList codes {QStringLiteral("500"), QStringLiteral("625"),
        QStringLiteral("750"), QStringLiteral("833"), QStringLiteral("1000"),
        QStringLiteral("1250"), QStringLiteral("1500"), QStringLiteral("2000"),
        QStringLiteral("2500"), QStringLiteral("5000"), QStringLiteral("10000")};
    return step_index >= 0 && step_index < codes.size() ? codes[step_index]
                                                        : QStringLiteral("1250");
}

QString modulation_field(int mode_index)
{
    return mode_index >= 0 && mode_index < mode_texts().size() ? mode_texts()[mode_index]
                                                               : QString();
}

int custom_search_slot(int list_index)
{
    // The tenth entry, index 9, wraps to slot 0; indexes 0 to 8 give slots 1 to 9.
    return list_index == 9 ? 0 : list_index + 1;
}

std::optional<double> box_number(const QString &text)
{
    return core::leading_number_if_any(text);
}

// The ends are both input and output. Start and Stop are taken independently, so one unreadable
// box leaves just its own end unchanged, while Center and Span need each other and change both
// ends or neither. The order of the ends is not checked here; plan_sweep refuses a reversed range.
void compute_sweep_range(const RangeBoxes &boxes, std::int32_t &sweep_low, std::int32_t &sweep_high)
{
    if (boxes.mode == RangeMode::StartStop) {
        if (const auto start = box_number(boxes.start))
            sweep_low = std::int32_t(round_even(*start * 10000));
        if (const auto stop = box_number(boxes.stop))
            sweep_high = std::int32_t(round_even(*stop * 10000));
    } else if (boxes.mode == RangeMode::CenterSpan) {
        const auto center = box_number(boxes.center);
        const auto span = box_number(boxes.span);
        if (!center || !span)
            return;
        const double c = *center * 10000;
        const double w = *span * 10000;
        // With center 146 and span 2, c is 1460000 and w is 20000, giving 1450000 and 1470000.
        // Rounding comes last, so that half a span is not rounded on its own.
        sweep_low = std::int32_t(round_even(c - w / 2));
        sweep_high = std::int32_t(round_even(c + w / 2));
    }
}

int step_count_of(std::int32_t sweep_low, std::int32_t sweep_high, int step_code)
{
    if (step_code <= 0)
        return 0;
    // A span of 20000 at step code 1250 gives 200000 / 1250 = 160 steps.
    return int(round_even(double(sweep_high - sweep_low) * 10 / step_code));
}

double step_index_of(double frequency, std::int32_t sweep_low, int step_code)
{
    if (step_code <= 0)
        return 0;
    // 146.26 MHz in a sweep from 145 MHz at 12.5 kHz gives 12600 * 10 / 1250 = 100.8. There is no
    // upper limit, so a frequency past the end gives an index past the last step.
    const double x = (frequency - sweep_low) * 10 / step_code;
    return x < 0 ? 0 : x;
}

QString locale_number(double value)
{
    QString text = core::shortest_number_text(value);
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        text.replace(QLatin1Char('.'), point);
    return text;
}

// The checks run in a fixed order and the first failure returns at once, leaving the later fields
// at their defaults. The caller must look at error before using the counts. The step check has to
// precede the division by step_code.
SweepPlan plan_sweep(std::int32_t sweep_low, std::int32_t sweep_high, const QString &step_text)
{
    SweepPlan plan;
    plan.sweep_low = sweep_low;
    plan.sweep_high = sweep_high;
    const auto mhz = [](std::int32_t units) -> QString {
        return locale_number(double(units) / 10000) + QStringLiteral(" MHz");
    };
    if (sweep_high < sweep_low) {
        plan.error = QStringLiteral("Error, check frequency range: its end, %1, lies below its "
                                    "start, %2.")
                         .arg(mhz(sweep_high), mhz(sweep_low));
        return plan;
    }
    plan.step_size = step_size_of(step_text);
    plan.step_code = step_code_of(step_text);
    if (plan.step_code <= 0) {
        plan.error = QStringLiteral("Error, check frequency range. The step \"%1\" is not a "
                                    "number of kHz above 0.")
                         .arg(step_text);
        return plan;
    }
    // The count stays a double until it is known to be small enough, so a huge range with a tiny
    // step cannot overflow the int it is stored in.
    const double count = std::nearbyint(double(sweep_high - sweep_low) * 10 / plan.step_code);
    // Two messages cover too many steps. At 5 kHz, 200 MHz makes 40000 steps and stops here, while
    // 100 MHz makes 20000 and reaches the 3200 check below, which can suggest a highest frequency.
    if (count > 32767) {
        plan.error =
            QStringLiteral("Error, check frequency range. %1 to %2 in steps of %3 kHz "
                           "makes %4 steps, outside 10 to 3200.")
                .arg(mhz(sweep_low), mhz(sweep_high), step_text, QString::number(count, 'f', 0));
        return plan;
    }
    plan.step_count = int(count);
    // Whole MHz, halves to even: 160 steps of 1250 give 2, but 40 steps of 1250 are 0.5 MHz and
    // give 0.
    plan.span_mhz = std::int32_t(round_even(double(plan.step_count) * plan.step_code / 100000));
    if (plan.step_count <= 9) {
        plan.error = QStringLiteral("Search range is too small (")
            + QString::number(plan.step_count)
            + QStringLiteral("), please increase range or select smaller step.");
        return plan;
    }
    if (plan.step_count > 3200) {
        // 3200 steps in 10 Hz units are step_code * 320 in 100 Hz units. From 1450000 at 1250 that
        // is 1850000, or 185 MHz.
        const double max_freq = (double(plan.step_code) * 320 + sweep_low) / 10000;
        plan.error = QStringLiteral("Search range is limited to 3200 steps, please select "
                                    "different range or increase steps. Max freq is: ")
            + locale_number(max_freq);
        return plan;
    }
    // Under 100 steps gives 250 ms, 100 to 1000 gives 500, and more than 1000 gives 750.
    plan.interval_ms = plan.step_count < 100 ? 250 : plan.step_count > 1000 ? 750 : 500;
    return plan;
}

// Pass the ends as they stand after compute_sweep_range, since they are quoted as the values that
// were kept. Whether a box counts as unused is decided by boxes; typed just supplies the wording
// for a box that has become empty.
QString kept_range_note(const RangeBoxes &typed, const RangeBoxes &boxes, std::int32_t sweep_low,
    std::int32_t sweep_high)
{
    const auto mhz = [](std::int32_t units) -> QString {
        return locale_number(double(units) / 10000) + QStringLiteral(" MHz");
    };
    // How a box that holds no number is named; "" for one that holds a number.
    const auto unused = [](const char *name, const QString &was, const QString &is) -> QString {
        if (box_number(is))
            return {};
        const QString box = QStringLiteral("the %1 box").arg(QLatin1String(name));
        if (!is.trimmed().isEmpty())
            return box + QStringLiteral(" holds \"%1\", which is no number").arg(is);
        if (was.trimmed().isEmpty())
            return box + QStringLiteral(" is empty");
        return box + QStringLiteral(" is empty (\"%1\" is no frequency)").arg(was.trimmed());
    };
    const auto sentence = [](QString text) -> QString {
        // Indexing the first character needs a text that is not empty, which holds because the
        // texts passed in begin with "the". The leading space separates two sentences and is
        // trimmed from the final note.
        text[0] = text[0].toUpper();
        return QLatin1Char(' ') + text + QLatin1Char('.');
    };
    QString note;
    if (boxes.mode == RangeMode::StartStop) {
        if (const QString start = unused("Start", typed.start, boxes.start); !start.isEmpty())
            note += sentence(
                start + QStringLiteral(", so the sweep keeps the start it had: ") + mhz(sweep_low));
        if (const QString stop = unused("Stop", typed.stop, boxes.stop); !stop.isEmpty())
            note += sentence(
                stop + QStringLiteral(", so the sweep keeps the end it had: ") + mhz(sweep_high));
    } else if (boxes.mode == RangeMode::CenterSpan) {
        // One sentence serves both boxes, because either one missing keeps the whole range.
        QStringList parts;
        for (const QString &part :
            {unused("Center", typed.center, boxes.center), unused("Span", typed.span, boxes.span)})
            if (!part.isEmpty())
                parts << part;
        if (!parts.isEmpty())
            note += sentence(parts.join(QStringLiteral(" and "))
                + QStringLiteral(", so the sweep keeps the range it had: %1 to %2")
                      .arg(mhz(sweep_low), mhz(sweep_high)));
    }
    return note.trimmed();
}

namespace {

QString with_point(std::int64_t value, int decimals)
{
    const QString digits = QString::number(value);
    const int whole = int(digits.size()) - decimals;
    // With four decimals 1460000 has seven digits, so three stand before the point. Fewer than two
    // or more than four there gives an empty text, which callers treat as "not a frequency".
    if (whole < 2 || whole > 4)
        return {};
    return digits.left(whole) + QLatin1Char('.') + digits.mid(whole);
}

} // namespace

QString mhz_text(std::int64_t value)
{
    return with_point(value, 4);
}

QString fine_mhz_text(std::int64_t value)
{
    return with_point(value, 5);
}

QString frequency_read_out(const QString &field)
{
    bool number = false;
    const qlonglong value = field.toLongLong(&number);
    // Going through a number drops leading zeros, so "01462600" shows three digits before the
    // point and not four.
    const QString mhz = number && value > 0 ? mhz_text(value) : QString();
    return mhz.isEmpty() ? field : mhz;
}

QString custom_search_line(const SearchSettings &s)
{
    config::CustomSearch search;
    search.index = custom_search_slot(s.custom_search_index);
    search.name = QStringLiteral("BANDSCOPE");
    search.lower = QString::number(s.sweep_low / 10000.0, 'f', 4);
    search.upper = QString::number(s.sweep_high / 10000.0, 'f', 4);
    // The builder counts steps from 1 (0 is automatic); an unselected step is sent as 12.5 kHz.
    const int step = s.step_index >= 0 && s.step_index < step_texts().size() ? s.step_index : 5;
    search.step = step + 1;
    search.modulation = s.mode_index >= 0 && s.mode_index < mode_texts().size() ? s.mode_index : -1;
    search.attenuator = s.attenuator;
    search.delay = QStringLiteral("0");
    search.hold = QStringLiteral("0");
    search.p25_wait = QStringLiteral("0");
    return config::custom_search_line(search);
}

QString custom_search_group_line(int list_index)
{
    QString digits(10, QLatin1Char('1'));
    // The position follows the list index, not the slot: index 0 gives "0111111111" and index 9
    // gives "1111111110". An index outside the list leaves ten ones.
    if (list_index >= 0 && list_index < 10)
        digits[list_index] = QLatin1Char('0');
    return QStringLiteral("CSG,") + digits;
}

QString tune_line(double marker_mhz)
{
    return QStringLiteral("QSC,") + QString::number(round_even(marker_mhz * 10000))
        + QStringLiteral(",,,,,,,,,,,,");
}

const QStringList &scope_models()
{
    static const QStringList names {QStringLiteral("BCD260DN"), QStringLiteral("BCD160DN"),
        QStringLiteral("BCD396XT"), QStringLiteral("BCD996XT"), QStringLiteral("BC346XT"),
        QStringLiteral("BCT15XT"), QStringLiteral("BCT15X"), QStringLiteral("BCD996P2"),
        QStringLiteral("BCD325P2")};
    return names;
}

bool names_scope_model(const QString &text)
{
    for (const QString &name : scope_models())
        if (text.contains(name))
            return true;
    return false;
}

double clamp_gain(double gain)
{
    // The lower limit also keeps the gain from reaching 0, which show_level_scale divides by.
    return gain > 10 ? 10 : gain < 0.5 ? 0.5 : gain;
}

double gain_up(double gain)
{
    return std::min(gain + 0.5, 10.0);
}

double gain_down(double gain)
{
    return std::max(gain - 0.5, 0.5);
}

int shift_up(int shift)
{
    return std::min(shift + 10, 10);
}

int shift_down(int shift)
{
    return std::max(shift - 10, -200);
}

ScaleCaptions show_level_scale(double gain, int shift)
{
    const auto level = [&](double top) {
        // Gives the level that lies at a given height of the scale. At gain 2 and shift -10 the
        // captions are 522, 266 and 10.
        return QString::number(std::int64_t(std::floor(top / gain - shift)));
    };
    return {level(1024), level(512), level(0), locale_number(gain) + QStringLiteral(" X")};
}

QString max_stop_text(std::int32_t sweep_low, const QString &step_text)
{
    // The same sum as the highest frequency in plan_sweep, but written with a point whatever the
    // locale, because the Stop box is read back with a point. A step that is no number has code 0
    // and gives the start itself.
    return core::shortest_number_text((double(step_code_of(step_text)) * 320 + sweep_low) / 10000);
}

} // namespace scanner::scope
