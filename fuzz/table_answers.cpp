// The lockout list file and the answers of the small scanner tables. The first byte picks the
// reader. A ".lls" text that reads writes back lines that read as the same list; a "QSL", "GLF"
// or "DBC" answer either reads into values the program can send again or is refused.
#include "scanner/tables/band_plan.h"
#include "scanner/tables/lockout_list.h"
#include "scanner/tables/quick_key_table.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setup();
    if (size < 1)
        return 0;
    using namespace scanner::tables;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const QString text = fuzz::latin1_text(data + 1, size - 1);
    switch (data[0] % 4) {
    case 0: {
        const LockoutFileRead read = parse_lockout_file(bytes);
        const QByteArray written = lockout_file_bytes(read.rows);
        const LockoutFileRead again = parse_lockout_file(written);
        fuzz::require(again.skipped.isEmpty(), "a written list reads without a skipped line",
            QString::fromLatin1(written));
        fuzz::require(lockout_file_bytes(again.rows) == written,
            "a list that reads writes back the same lines", QString::fromLatin1(written));
        break;
    }
    case 1:
        if (const auto flags = parse_qsl_answer(QStringLiteral("QSL,") + text)) {
            fuzz::require(flags->size() == quick_key_count, "100 flags", *flags);
            fuzz::require(parse_qsl_answer(qsl_command(*flags)) == flags,
                "the flags read send back as the same line", *flags);
        }
        break;
    case 2:
        if (const auto entry = parse_glf_answer(QStringLiteral("GLF,") + text)) {
            if (!entry->end) {
                LockoutList list;
                list.add(entry->code, false);
                fuzz::require(parse_lockout_file(lockout_file_bytes(list.rows())).rows.size() == 1,
                    "a read entry keeps in a file", entry->code);
            }
        }
        break;
    case 3:
        if (const auto band = parse_dbc_answer(QStringLiteral("DBC,") + text)) {
            fuzz::require(band->step >= -1 && band->step < band_step_codes().size()
                    && band->mode >= -1 && band->mode < band_mode_texts().size(),
                "a band reads into the lists or blank", text);
            const QString line = dbc_command(1, *band);
            fuzz::require(line.count(QLatin1Char(',')) == 3, "a band sends as four fields", line);
        }
        break;
    }
    return 0;
}
