// The record-field functions and the character filters on any line. The first byte picks the
// field number, the rest is the line. A field read and written back leaves the line as it was, a
// field written reads back, and every filter leaves its own result unchanged.
#include "core/fields.h"
#include "core/name_filter.h"
#include "core/text_filters.h"
#include "support/fuzz_support.h"

#include <functional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setup();
    if (size < 1)
        return 0;
    const int n = int(data[0] % 40) - 2;
    const QString raw = fuzz::latin1_text(data + 1, size - 1);

    QString line = raw;
    const QString field = core::get_field(line, n);
    fuzz::require(line == core::strip_line_ends(raw), "get_field strips the caller's line");
    fuzz::require(core::field_of(raw, n) == field, "field_of reads what get_field reads");
    QString unquoted_line = raw;
    core::get_field_unquoted(unquoted_line, n, int(data[0] % 7));

    if (const auto same = core::set_field(line, field, n))
        fuzz::require(*same == line, "a field written back leaves the line", line);
    const QString value = QStringLiteral("v\"1");
    if (const auto changed = core::set_field(line, value, n))
        fuzz::require(core::field_of(*changed, n) == value, "a written field reads back", line);

    using Filter = std::function<QString(const QString &)>;
    const Filter filters[] = {
        core::filter_tag_text,
        core::filter_name_text,
        core::filter_file_name,
        core::filter_code_text,
        [](const QString &text) {
            QString copy = text;
            return core::filter_hex_text(copy);
        },
        core::filter_pasted_text,
        core::filter_decimal_text,
        core::filter_talkgroup_text,
        core::filter_integer_text,
        core::trim_blanks,
    };
    for (const Filter &filter : filters) {
        const QString once = filter(raw);
        fuzz::require(filter(once) == once, "a filter leaves its result unchanged", raw);
    }
    return 0;
}
