// The conversions of the scanner's answers during a read. The first byte picks the query the
// answer is taken for and the scanner's traits, the rest follows the query's name. Every answer
// either converts into one line of its record type's number of fields, without line ends, or is
// refused.
#include "scanner/transfer/scanner_answers.h"
#include "support/fuzz_support.h"

namespace {

void require_line(const QString &line, int fields, const char *what)
{
    fuzz::require(line.count(QLatin1Char(',')) + 1 == fields, what, line);
    fuzz::require(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')),
        "a record line has no line ends", line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setup();
    if (size < 1)
        return 0;
    static const char *const names[] = {
        "", "SIN,", "TRN,", "QGL,", "SIF,", "TFQ,", "MCP,", "GIN,", "CIN,", "TIN,"};
    const int pick = data[0] % 10;
    const scanner::AnswerTraits traits = scanner::answer_traits(
        QLatin1String((data[0] & 0x80) ? "BC346XT" : "BCD325P2"), data[0] & 0x40);
    const QString answer = QLatin1String(names[pick]) + fuzz::latin1_text(data + 1, size - 1);

    if (const auto a = scanner::read_system_answer(answer))
        require_line(a->line, 23, "a system line has 23 fields");
    if (const auto a = scanner::read_trunk_answer(answer))
        require_line(a->line, 27, "a trunk line has 27 fields");
    if (const auto a = scanner::read_quick_group_answer(answer))
        require_line(*a, 3, "a quick-group line has 3 fields");
    if (const auto a = scanner::read_site_answer(answer, QStringLiteral("P25S")))
        require_line(a->line, 21, "a site line has 21 fields");
    if (const auto a = scanner::read_site_frequency_answer(answer, traits))
        require_line(a->line, 10, "a site-frequency line has 10 fields");
    if (const auto a = scanner::read_band_plan_answer(answer))
        require_line(*a, 26, "a band-plan line has 26 fields");
    if (const auto a = scanner::read_group_answer(answer))
        require_line(a->line, 9, "a group line has 9 fields");
    if (const auto a = scanner::read_channel_answer(answer, traits))
        require_line(a->line, 17, "a channel line has 17 fields");
    if (const auto a = scanner::read_talkgroup_answer(answer, traits))
        require_line(a->line, traits.p2_model() ? 14 : 13, "a talkgroup line has its fields");
    return 0;
}
