/*
 * Puts the two halves of each settings record into one table and finds a record in it by name. The
 * table is built on the first call and shared afterwards, so pointers from settings_record stay
 * valid while the program runs normally.
 */
#include "scanner/config/settings_codecs.h"
#include "scanner/config/settings_record_codecs.h"

namespace scanner::config {

using namespace records;

namespace {

SettingsRecord record(const char *name, decltype(SettingsRecord::apply) apply,
    decltype(SettingsRecord::line) line, int first = 0, int last = 0)
{
    // A record counts as indexed when its row range spans more than one row: TON with 0..9 is, BSP
    // with the default 0..0 is not. query_line adds the index on this flag alone.
    return {latin1(name), first, last, first != last, std::move(apply), std::move(line)};
}

} // namespace

const std::vector<SettingsRecord> &settings_records()
{
    // MDL and VER have an empty line function; calling one throws std::bad_function_call, so test
    // it before use.
    static const std::vector<SettingsRecord> records = {
        record("BSP", apply_bsp, bsp_line),
        record("GDO", apply_gdo, gdo_line),
        record("SCN", apply_scn, scn_line),
        record("CNT", apply_cnt, cnt_line),
        record("MDL", [](V &v, int, const QString &a) { apply_label(v, "Label4", a); }, {}),
        record("VER", [](V &v, int, const QString &a) { apply_label(v, "Label5", a); }, {}),
        record("TON", apply_ton, ton_line, 0, 9),
        record("SGP", apply_sgp, sgp_line, 1, 5),
        record("WXS", apply_wxs, wxs_line),
        record("CSP", apply_csp, csp_line, 1, 10),
        record("SSP", apply_ssp, ssp_line, 0, 14),
        record("CLC", apply_clc, clc_line),
        record("SHK", apply_shk, shk_line),
        record("BBS", apply_bbs, bbs_line, 0, 9),
        record("SCO", apply_sco, sco_line),
        record("AGV", apply_agv, agv_line),
        record("PRI", apply_pri, pri_line),
        record("OMS", apply_oms, oms_line),
        record("KBP", apply_kbp, kbp_line),
        record("BSV", apply_bsv, bsv_line),
        record("BKL", apply_bkl, bkl_line),
        record("BLT", apply_blt, blt_line),
    };
    return records;
}

const SettingsRecord *settings_record(const QString &name)
{
    // The name must match exactly, including case; an unknown one gives a null pointer, which
    // callers have to check.
    for (const SettingsRecord &r : settings_records()) {
        if (r.name == name)
            return &r;
    }
    return nullptr;
}

} // namespace scanner::config
