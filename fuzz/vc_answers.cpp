// The virtual control's readers of the status answer "STS" and the reception answer "GLG". The
// first byte picks the answer's name (and whether the scanner receives), the rest follows it.
// Property: no answer gives the display more lines or fields than the scanner's forms allow, the
// lines past the form stay empty, and no text holds a line end.
#include "scanner/vc/poll_answers.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const bool reception = data[0] & 1;
    const bool busy = data[0] & 2;
    const QString line =
        QLatin1String(reception ? "GLG," : "STS,") + fuzz::latin1_text(data + 1, size - 1);
    if (reception) {
        const auto r = scanner::vc::read_reception(line);
        fuzz::require(r.has_value(), "a GLG line is read", line);
        fuzz::require(
            !r->frequency.contains(QLatin1Char(',')) && !r->talkgroup.contains(QLatin1Char(',')),
            "a field holds no comma", line);
        return 0;
    }
    const auto d = scanner::vc::read_status(line, busy);
    fuzz::require(d.has_value(), "an STS line is read", line);
    fuzz::require(d->line_count >= 0 && d->line_count <= scanner::vc::max_display_lines,
        "at most six display lines", line);
    fuzz::require(d->field_count <= scanner::vc::max_status_fields, "at most 31 fields", line);
    fuzz::require(d->indicators.smeter_segments >= 0 && d->indicators.smeter_segments <= 6,
        "the S-meter has six segments", line);
    for (int i = 0; i < scanner::vc::max_display_lines; ++i) {
        const auto &l = d->lines[size_t(i)];
        if (i >= d->line_count)
            fuzz::require(!l.visible && l.text.isEmpty(), "no line past the form", line);
        for (QChar c : l.filtered)
            fuzz::require(c.unicode() <= 122, "the text view holds no glyph", line);
        fuzz::require(l.text.size() <= line.size() * 4, "a line grows at most by its words", line);
    }
    if (d->volume)
        fuzz::require(*d->volume >= 0 && *d->volume <= 15, "a volume level of 0..15", line);
    if (d->squelch)
        fuzz::require(*d->squelch >= 0 && *d->squelch <= 15, "a squelch level of 0..15", line);
    return 0;
}
