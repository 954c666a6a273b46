// The display of one trunked system (ShowCountyTrs): its sites and site frequencies in TV1, its
// talkgroups by category in tv2 through the type and service-tag filters, the import lists keyed
// like the nodes, and the counters.
#pragma once

#include "rr/client/records.h"
#include "rr/import/display_nodes.h"

#include <QDate>
#include <QStringList>
#include <array>

namespace rr::import {

// The filter boxes as they stand: `tag_filter` is "Enable Service Tags Filter:", `tags` the
// box of each service tag 0..39, `types` the six talkgroup-type boxes.
struct TalkgroupFilters
{
    bool tag_filter = false;
    std::array<bool, 40> tags {};
    std::array<bool, 6> types {true, true, true, true, true, true};
};

struct TrsDisplay
{
    QList<Node> frequency_tree; // TV1: sites, in the order added
    QList<Node> talkgroup_tree; // tv2: talkgroups
    // ListView1, 2, 4, 5 and 6.
    Rows talkgroup_rows, site_frequency_rows, site_rows, category_rows, recent_rows;
    QStringList site_lines; // one line per site
    std::array<int, 6> type_counts {}; // Label12: A, D, M, T, fully and partly encrypted
    std::array<int, 40> tag_counts {}; // by service tag, each at most 999
    int tag_total = 0; // Label11
    int site_count = 0; // beside "Sites:"
    int talkgroup_total = 0; // beside "Groups:"
};

// Project 25 systems (type 8) show no colour codes on their site frequencies.
constexpr int project25_type_id = 8;

// Builds the display. Commas and quotes of the records are cleaned in place (the import reads
// the cleaned texts). `talkgroups` holds each category's list, by category position.
TrsDisplay show_county_trs(QList<Site> &sites, const QList<TalkgroupCat> &cats,
    QList<QList<Talkgroup>> &talkgroups, int system_type, const QStringList &service_tag_names,
    const TalkgroupFilters &filters, const QDate &today);

// The text of a site node and of a site-frequency node.
QString site_text(const Site &site);
QString site_freq_text(const SiteFreq &freq, bool project25);

} // namespace rr::import
