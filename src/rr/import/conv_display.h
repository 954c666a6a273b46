// The display of a county's conventional frequencies (ShowConv) or of an agency's (ShowAgency):
// categories, subcategories and frequencies in TV1 through the service-tag, encryption and
// telemetry filters, the frequency lists keyed like the nodes, and the service-tag counters.
#pragma once

#include "rr/client/records.h"
#include "rr/import/display_nodes.h"

#include <QDate>
#include <QStringList>
#include <array>

namespace rr::import {

enum class ConvSource { County, Agency };

struct FrequencyFilters
{
    bool tag_filter = false; // "Enable Service Tags Filter:"
    std::array<bool, 40> tags {};
    bool no_encrypted = false; // "Do NOT import encrypted conventional frequencies"
    bool no_telemetry = false; // "Do NOT import Telemetry conventional frequencies"
};

struct ConvDisplay
{
    QList<Node> frequency_tree; // TV1
    // ListView3, 6 and 7: every frequency, the recent shown ones, DMR (mode 6).
    Rows frequency_rows, recent_rows, dmr_rows;
    std::array<int, 40> tag_counts {};
};

// The frequencies of each subcategory, by category and subcategory position.
using SubcatFreqs = QList<QList<QList<FreqItem>>>;

// Builds the display; the stored descriptions and alpha tags are cleaned in place.
ConvDisplay show_conv(ConvSource source, const QList<Category> &cats, SubcatFreqs &freqs,
    const QList<ModeItem> &modes, const QStringList &service_tag_names,
    const FrequencyFilters &filters, const QDate &today);

// The text of a frequency node.
QString frequency_line(
    const FreqItem &f, const QString &mode_name, const QString &tag_name, const QString &date_text);

// Numbers the DMR rows (sorted on their "sort" column) that share frequency, id and colour code:
// column 11 of such neighbours gets their group number; an empty id falls back to the
// subcategory name.
void number_dmr_pairs(Rows &dmr_rows);

} // namespace rr::import
