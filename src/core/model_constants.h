// The model family's constants and capability flags, fixed once at start-up and read
// everywhere. Flags are -1 (on) or 0 (off), as they are recorded in the system file.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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
    int talkgroup_grid_rows = 10;
    int first_channel_number = 0;
    int channel_numbering_mode = 1;
    int bank_number_offset = 0;
    int alpha_tag_length = 16;
    int software_code = 2;
    int group_tab_count = 20;
    int last_group_index = 19;
    // Capability flags.
    int trunking_available = -1;
    int p25_available = -1;
    int ctcss_available = -1;
    int dcs_available = -1;
    int ctcss_type_available = -1;
    int dcs_type_available = -1;
    int subtone_available = -1;
    int group_tabs_shown = -1;
    int edit_picture_shown = -1;
    int xt_format_flag = -1;
    int tab_captions_busy = 0;
    int xt_tree_built = 0;
    int extra_bank = 0;
    int hasflag_eleven = 0;
    int ltr_available = 0;
    int dynamic_memory = -1;
    int am_mode_available = -1;
    int fm_mode_available = -1;
    int auto_mode_available = -1;
    int wfm_mode_available = -1;
    int nfm_mode_available = -1;
    int fmb_mode_available = -1;
    int sfm_mode_available = 0;
    int tone_search_available = -1;
    int channel_tags_available = -1;
    int lockout_fill_available = -1;
    int xt_reband_mode = -1;
    int model_variant = 0;
    int virtual_control_open = 0;
    int frequency_ok = 0;
};

// The constants of the running program. They hold the values after `set_scanner` from the
// start; the start-up sets them again in its documented order.
ModelConstants &model();
// Back to the values after start-up (for tests).
void reset_model_constants();

} // namespace core
