// The constants and capability flags of each scanner model family, fixed data chosen once at
// start-up by model code. What changes while the program runs lives with its owner (the
// workspace, the main window), never here.
#pragma once

#include <QString>

namespace core {

struct ModelConstants
{
    int model_code = 396;
    QString product_name = QStringLiteral("ZOR-XT");
    QString supported_models_text =
        QStringLiteral("Dizizu BCD396XT / BC346XT / BCT15X / BCD996XT / BCD996P2 / BCD325P2");
    QString version_text = QStringLiteral("2.4 build 4");
    int max_system_index = 500;
    int max_site_index = 1000;
    int max_group_index = 20;
    int group_count = 20;
    int channels_per_group = 10;
    int trunk_frequency_rows = 256;
    int talkgroup_rows = 10;
    int talkgroup_lists = 1;
    int channel_numbering_mode = 1;
    int bank_number_offset = 0;
    int alpha_tag_length = 16;
    int software_code = 2;
    int model_variant = 0;
    // Capability flags.
    bool trunking_available = true;
    bool p25_available = true;
    bool ctcss_available = true;
    bool dcs_available = true;
    bool ctcss_type_available = true;
    bool dcs_type_available = true;
    bool group_tabs_shown = true;
    bool edit_picture_shown = true;
    bool xt_format_flag = true;
    bool xt_tree_built = false;
    bool extra_bank = false;
    bool unused_file_flag = false;
    bool ltr_available = false;
    bool dynamic_memory = true;
    bool am_mode_available = true;
    bool fm_mode_available = true;
    bool auto_mode_available = true;
    bool wfm_mode_available = true;
    bool nfm_mode_available = true;
    bool fmb_mode_available = true;
    bool sfm_mode_available = false;
    bool tone_search_available = true;
    bool channel_tags_available = true;
    bool lockout_fill_available = true;
    bool xt_reband_mode = true;

    int talkgroup_grid_rows() const { return talkgroup_rows * talkgroup_lists; }
    int group_tab_count() const { return group_count; }
    int last_group_index() const { return group_count - 1; }
    bool subtone_available() const { return ctcss_available || dcs_available; }
};

// The model family this program edits.
inline constexpr int xt_model_code = 396;

// The constants of the family with the model code; nullptr for a code no family has.
const ModelConstants *find_model_constants(int model_code);
// The constants of the XT family (`set_scanner`'s values).
const ModelConstants &xt_constants();

} // namespace core
