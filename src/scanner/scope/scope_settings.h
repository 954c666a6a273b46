// The band scope's stored settings, section "scope": range boxes, options, check boxes, list
// indexes, window place and display gain and shift.
#pragma once

#include <QString>
#include <optional>

namespace scanner::scope {

struct BandScopeSettings
{
    QString start_text = QStringLiteral("144.0000"); // Start
    QString stop_text = QStringLiteral("148.0000"); // Stop
    QString center_text = QStringLiteral("146.0000"); // Center
    QString span_text = QStringLiteral("4.0"); // Span
    std::optional<bool> start_stop; // none when the stored text is no boolean
    std::optional<bool> center_span;
    std::optional<int> attenuator_on, save_waterfall, ignore_below_squelch,
        min_level; // check states 0/1
    std::optional<int> mode, step, range; // list indexes
    std::optional<double> left, top; // twips
    double height = 10000;
    double gain = 1; // limited to 0.5..10
    int shift = 0;
};

// Reads the 18 values (a value that does not convert stays unset, or at its default for gain and
// shift).
BandScopeSettings read_scope_settings();
// Writes them in the order the window's close does.
void write_scope_settings(const BandScopeSettings &settings);

// A stored boolean text: "True"/"False" (any case), or a number (0 false); none otherwise.
std::optional<bool> boolean_text(const QString &text);
// The gain as written: decimal text with a point, shortest form ("1.5", "10").
QString gain_text(double gain);

} // namespace scanner::scope
