// Paste Frequencies and the frequency normalisation on any clipboard text: every listed
// frequency is normalised, above 25 MHz and listed once, and a normalised frequency normalises
// to itself.
#include "core/frequency.h"
#include "core/number_text.h"
#include "support/fuzz_support.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// A plain decimal number with a point: appending a zero leaves its value.
bool plain_decimal(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+\\.\\d*|\\.\\d+)$"));
    return pattern.match(text).hasMatch();
}

void require_idempotent(const QString &input)
{
    QString value = input;
    const QString first = core::check_frequency(value);
    if (first.isEmpty())
        return;
    // The usual short form and the general way agree: one more decimal takes the latter.
    if (plain_decimal(value)) {
        QString longer = value + QLatin1Char('0');
        fuzz::require(core::check_frequency(longer) == first,
            "a trailing zero leaves the normalised frequency",
            value + QStringLiteral(" -> ") + first);
    }
    QString again = first;
    fuzz::require(core::check_frequency(again) == first, "check_frequency is idempotent",
        input + QStringLiteral(" -> ") + first);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setup();
    const QString text = fuzz::utf16_text(data, size);
    require_idempotent(text);
    require_idempotent(fuzz::latin1_text(data, size));

    QStringList list {QStringLiteral("old entry")};
    core::paste_frequencies_to_list(list, text);
    QSet<double> values;
    for (const QString &entry : list) {
        QString copy = entry;
        fuzz::require(
            core::check_frequency(copy) == entry, "a listed frequency is normalised", entry);
        const double value = core::leading_number(entry);
        fuzz::require(value > 25, "a listed frequency lies above 25 MHz", entry);
        fuzz::require(!values.contains(value), "a frequency is listed once", entry);
        values.insert(value);
    }
    return 0;
}
