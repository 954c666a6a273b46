// The settings records family by family: the halves the record table puts together. Only the
// settings-record files include it.
#pragma once

#include "scanner/config/sent_boxes.h"
#include "scanner/config/settings_codecs.h"
#include "scanner/config/settings_fields.h"

namespace scanner::config::records {

// The band scope, broadcast screen, display, GPS format and model records (BSP, BBS, SCN, GDO,
// MDL, VER).
void apply_bsp(V &v, int, const QString &a);
QString bsp_line(const V &v, int);
void apply_bbs(V &v, int row, const QString &a);
QString bbs_line(const V &v, int row);
void apply_scn(V &v, int, const QString &a);
QString scn_line(const V &v, int);
void apply_gdo(V &v, int, const QString &a);
QString gdo_line(const V &v, int);
void apply_label(V &v, const char *label, const QString &a);

// The SAME group, weather, custom search and service search records (SGP, WXS, CSP, SSP).
void apply_sgp(V &v, int group, const QString &a);
QString sgp_line(const V &v, int group);
void apply_wxs(V &v, int, const QString &a);
QString wxs_line(const V &v, int);
void apply_csp(V &v, int row, const QString &a);
QString csp_line(const V &v, int row);
void apply_ssp(V &v, int row, const QString &a);
QString ssp_line(const V &v, int row);

// The close call, search key and search option records (CLC, SHK, SCO).
void apply_clc(V &v, int, const QString &a);
QString clc_line(const V &v, int);
void apply_shk(V &v, int, const QString &a);
QString shk_line(const V &v, int);
void apply_sco(V &v, int, const QString &a);
QString sco_line(const V &v, int);

// The display, key, power, priority and AGC records (CNT, BKL, BLT, OMS, KBP, BSV, PRI, AGV).
void apply_cnt(V &v, int, const QString &a);
QString cnt_line(const V &v, int);
void apply_bkl(V &v, int, const QString &a);
QString bkl_line(const V &v, int);
void apply_blt(V &v, int, const QString &a);
QString blt_line(const V &v, int);
void apply_oms(V &v, int, const QString &a);
QString oms_line(const V &v, int);
void apply_kbp(V &v, int, const QString &a);
QString kbp_line(const V &v, int);
void apply_bsv(V &v, int, const QString &a);
QString bsv_line(const V &v, int);
void apply_pri(V &v, int, const QString &a);
QString pri_line(const V &v, int);
void apply_agv(V &v, int, const QString &a);
QString agv_line(const V &v, int);

// The tone-out records (TON).
void apply_ton(V &v, int row, const QString &a);
QString ton_line(const V &v, int row);

} // namespace scanner::config::records
