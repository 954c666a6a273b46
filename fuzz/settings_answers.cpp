// Fuzz target of the answer readers of the scanner's settings records. The input is one answer
// line; its field 0 names the record. Property: an answer that applies builds a line that applies
// to the same values, so the line built a second time is the same line. The controls of a fresh
// window are made once and copied for each answer.
#include "scanner/config/config_controls.h"
#include "scanner/config/config_values.h"
#include "scanner/config/send_tidy.h"
#include "scanner/config/settings_codecs.h"
#include "support/fresh_config_controls.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace scanner::config;

namespace {

// The answer a scanner holding the line's settings gives: "CSP", "SGP" and "BBS" answers repeat
// no index.
QString answer_of(const QString &record, const QString &line)
{
    if (record != QLatin1String("CSP") && record != QLatin1String("SGP")
        && record != QLatin1String("BBS"))
        return line;
    QStringList fields = line.split(QLatin1Char(','));
    fields.removeAt(1);
    return fields.join(QLatin1Char(','));
}

// Applies the answer to fresh controls, tidies them as a send does and builds the line.
QString line_after(const SettingsRecord &record, int row, const QString &answer)
{
    static ConfigValues values;
    values.copy_controls(fuzz::fresh_config_controls());
    record.apply(values, row, answer);
    check_before_send(values, {});
    return record.line(values, row);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString answer =
        QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    const SettingsRecord *record = settings_record(answer.section(QLatin1Char(','), 0, 0));
    if (!record || !record->line)
        return 0;
    const int row =
        record->first_row + int(size % size_t(record->last_row - record->first_row + 1));
    const QString first = line_after(*record, row, answer);
    if (first.isEmpty())
        return 0; // the row is not sent
    const QString second = line_after(*record, row, answer_of(record->name, first));
    if (second != first) {
        std::fprintf(stderr, "first:  %s\nsecond: %s\n", qPrintable(first), qPrintable(second));
        std::abort();
    }
    return 0;
}
