/*
 * Holds the constants of the model family with code 396 to literal values. It checks the lookup by
 * code first, then the texts, and last a table that sets each number or flag beside the value it
 * must have. A deliberate change to one of these constants has to be made here too, or the test
 * fails.
 */
#include "core/model_constants.h"

#include <gtest/gtest.h>

TEST(ModelConstants, FamilyConstantsAndFlags)
{
    // Compares addresses: the lookup must give the very object that xt_constants() gives, not an
    // equal copy.
    ASSERT_EQ(core::find_model_constants(396), &core::xt_constants());
    // 996 has no constants of its own and gives null, although the BCD996XT is named in the list
    // of supported models below.
    EXPECT_EQ(core::find_model_constants(996), nullptr);
    const core::ModelConstants &m = core::xt_constants();
    EXPECT_EQ(m.product_name, QStringLiteral("ZOR-XT"));
    EXPECT_EQ(m.supported_models_text,
        QStringLiteral("Dizizu BCD396XT / BC346XT / BCT15X / BCD996XT / BCD996P2 / BCD325P2"));
    EXPECT_EQ(m.version_text, QStringLiteral("2.4 build 4"));
    // Flags turn into 1 or 0 as the array is filled, so one loop can compare them with the counts.
    // Entries with brackets are worked out by methods, such as last_group_index(), 19 beside a
    // group_count of 20.
    const struct
    {
        const char *name;
        int value; // flags as 1 (on) or 0
        int expected;
    } numbers[] = {
        {"model_code", m.model_code, 396},
        {"max_system_index", m.max_system_index, 500},
        {"max_site_index", m.max_site_index, 1000},
        {"max_group_index", m.max_group_index, 20},
        {"group_count", m.group_count, 20},
        {"channels_per_group", m.channels_per_group, 10},
        {"trunk_frequency_rows", m.trunk_frequency_rows, 256},
        {"talkgroup_rows", m.talkgroup_rows, 10},
        {"talkgroup_lists", m.talkgroup_lists, 1},
        {"talkgroup_grid_rows", m.talkgroup_grid_rows(), 10},
        {"channel_numbering_mode", m.channel_numbering_mode, 1},
        {"bank_number_offset", m.bank_number_offset, 0},
        {"alpha_tag_length", m.alpha_tag_length, 16},
        {"software_code", m.software_code, 2},
        {"group_tab_count", m.group_tab_count(), 20},
        {"last_group_index", m.last_group_index(), 19},
        {"trunking_available", m.trunking_available, 1},
        {"p25_available", m.p25_available, 1},
        {"ctcss_available", m.ctcss_available, 1},
        {"dcs_available", m.dcs_available, 1},
        {"ctcss_type_available", m.ctcss_type_available, 1},
        {"dcs_type_available", m.dcs_type_available, 1},
        {"subtone_available", m.subtone_available(), 1},
        {"group_tabs_shown", m.group_tabs_shown, 1},
        {"edit_picture_shown", m.edit_picture_shown, 1},
        {"xt_format_flag", m.xt_format_flag, 1},
        {"xt_tree_built", m.xt_tree_built, 0},
        {"extra_bank", m.extra_bank, 0},
        {"hasflag_eleven", m.unused_file_flag, 0},
        {"ltr_available", m.ltr_available, 0},
        {"dynamic_memory", m.dynamic_memory, 1},
        {"am_mode_available", m.am_mode_available, 1},
        {"fm_mode_available", m.fm_mode_available, 1},
        {"auto_mode_available", m.auto_mode_available, 1},
        {"wfm_mode_available", m.wfm_mode_available, 1},
        {"nfm_mode_available", m.nfm_mode_available, 1},
        {"fmb_mode_available", m.fmb_mode_available, 1},
        {"sfm_mode_available", m.sfm_mode_available, 0},
        {"tone_search_available", m.tone_search_available, 1},
        {"channel_tags_available", m.channel_tags_available, 1},
        {"lockout_fill_available", m.lockout_fill_available, 1},
        {"xt_reband_mode", m.xt_reband_mode, 1},
        {"model_variant", m.model_variant, 0},
    };
    // Goes on after a mismatch, so one run reports all the wrong constants by name.
    for (const auto &n : numbers)
        EXPECT_EQ(n.value, n.expected) << n.name;
}
