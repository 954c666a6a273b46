// A power user's profile, written by the program's own writers: 40 system files of trunked and
// conventional systems by turns, some 29,000 records and 3.7 MB in all. System 2 (trunked) holds
// a group of 2,000 talkgroups; every other group a few dozen rows.
#pragma once

#include "quiet_dialogs.h"

#include "core/dialogs.h"
#include "core/locations.h"
#include "model/data_tree.h"
#include "model/node_keys.h"
#include "model/profiles.h"
#include "model/system_save.h"
#include "model/workspace.h"

#include <QFileInfo>

namespace bench {

// Systems are numbered from 1 and the even ones are trunked, so 40 gives 20 of each kind.
inline constexpr int power_systems = 40;
// Has to be an even number from 1 to power_systems, or the large group would hold conventional
// channels or not be built at all.
inline constexpr int big_group_system = 2;
inline constexpr int big_group_rows = 2000;
// Below 100, the step between groups in the number scrambled() is fed, so that two ordinary groups
// of a system never feed it the same number.
inline constexpr int power_group_rows = 31; // the rows of every other group

// Describes what was written to disk; the workspace it came from is gone once write_power_profile
// returns.
struct PowerProfile
{
    QString path; // the profile
    QStringList files; // the profile and its system files
    // Nodes of the data tree, not lines of the files: 20 x 643 conventional, 20 x 703 trunked and
    // 1,969 extra rows of the big group make 28,889.
    int records = 0;
    qint64 bytes = 0;
};

namespace power_detail {

// The browser's order of the systems, which the profile lists.
class BrowserOrder : public model::FileHost
{
public:
    // Copies the top-level nodes as they are now, so the workspace has to be filled first; systems
    // added later would not be listed.
    explicit BrowserOrder(const model::Workspace &ws)
    {
        for (const model::DataNode *node : ws.tv_data.top_level())
            browser_.add_top(node->key(), node->text());
    }
    const model::DataTree *browser_tree() const override { return &browser_; }

private:
    model::DataTree browser_;
};

// Talkgroup ids and names that do not come in order, so that a sort has work to do.
inline int scrambled(int n)
{
    // The unsigned product wraps at 32 bits and its upper 16 bits are kept, giving 100 to 60099: 1
    // becomes 40603, 2 becomes 15570. The result depends on n alone, so each run writes the same
    // data. Different n may share a result.
    return int((quint32(n) * 2654435761u) >> 16) % 60000 + 100;
}

inline void build(model::Workspace &ws, const QString &folder)
{
    using model::KeyKind;
    using model::make_key;
    model::DataTree &tree = ws.tv_data;
    for (int s = 1; s <= power_systems; ++s) {
        const bool trunked = s % 2 == 0;
        const QString system = model::system_key(s);
        tree.add_top(system,
            QStringLiteral("SIN,%1,%2 County %3,.,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400")
                .arg(trunked ? QStringLiteral("Motorola") : QStringLiteral("Conventional"),
                    trunked ? QStringLiteral("Trunk") : QStringLiteral("Fire"))
                .arg(s));
        tree.add_child(system, make_key(KeyKind::Trunk, s),
            QStringLiteral("TRN,type,False,0,Ignore,False,RSV1,RSV2,Off,Auto,Custom,00000000,1,2,"
                           "3,4,5,6,7,8,9,10,False,Off,On,,0"));
        tree.add_child(
            system, make_key(KeyKind::QuickGroup, s), QStringLiteral("QGL,type,1111111111"));
        // The test of trunked sits in the loop condition, so a conventional system gets no sites.
        for (int site = 1; trunked && site <= 5; ++site) {
            const QString site_key = model::site_key(s, site);
            tree.add_child(system, site_key,
                QStringLiteral("SIF,type,Site %1,.,0,0,AUTO,0,1,rsv,rsv,None,00000000N,"
                               "000000000W,1,0,rsv,800/900 Standard,Wide(standard),400,")
                    .arg(site));
            // The band plan hangs under the system beside its site, while the frequencies below go
            // under the site itself.
            tree.add_child(system, make_key(KeyKind::BandPlan, s, site),
                QStringLiteral("MCP,type,851.0250,854.0000,25.0,440,851.0125,868.9875,25.0,0,,,"
                               ",,,,,,,,,,,,,,"));
            // Padded to four digits, the steps run from 851.0125 to 851.1250.
            for (int f = 1; f <= 10; ++f)
                tree.add_child(site_key, make_key(KeyKind::SiteFrequency, s, site, f),
                    QStringLiteral("TFQ,type,851.%1,,Off,Off,,,,").arg(f * 125, 4, 10, QChar('0')));
        }
        for (int g = 0; g < 20; ++g) {
            const QString group = model::group_key(s, g);
            tree.add_child(system, group,
                QStringLiteral("GIN,type,Group %1,.,0,00000000N,000000000W,1,0").arg(g));
            const int rows = s == big_group_system && g == 0 ? big_group_rows : power_group_rows;
            for (int row = 1; row <= rows; ++row) {
                // Rows past 100 of the big group feed the same numbers as later groups of its
                // system: row 101 of group 0 and row 1 of group 1 both give 20101, hence the same
                // talkgroup id.
                const int n = scrambled(s * 10000 + g * 100 + row);
                if (trunked)
                    tree.add_child(group, make_key(KeyKind::Talkgroup, s, g, row),
                        QStringLiteral("TID:%1,%2,Dispatch %3,Off,Off,Off,On,Off,Auto,All,,,Off,")
                            .arg(row)
                            .arg(n)
                            .arg(n % 997));
                else
                    tree.add_child(group, make_key(KeyKind::Channel, s, g, row),
                        QStringLiteral("FRQ:%1,15%2.%3,Engine %4,Off,156.7,Off,Off,FM,Off,Off,On,"
                                       "Off,Auto,All,,,,Off")
                            .arg(row)
                            .arg(n % 8)
                            .arg(n % 9999, 4, 10, QChar('0'))
                            .arg(n % 997));
            }
        }
        ws.system_file_paths[size_t(s)] = folder + QStringLiteral("/county%1.rsf").arg(s);
    }
}

} // namespace power_detail

// Writes the profile and its system files into the folder, as Save Profile does.
inline PowerProfile write_power_profile(const QString &folder)
{
    // Any message while saving ends the run, so a profile that raised one is never measured.
    QuietDialogs dialogs(QuietDialogs::OnMessage::Fail);
    core::Dialogs *before = &core::dialogs();
    core::set_dialogs(&dialogs);
    // Handed over by address, so it must outlive both saves and be unset before this function
    // returns.
    const core::LocationOverrides overrides {folder, folder, QString()};
    core::set_location_overrides(&overrides);

    PowerProfile profile;
    model::Workspace ws;
    model::FileSession session;
    session.grids.setup(ws.constants(), ws.first_channel_number);
    power_detail::build(ws, folder);
    profile.records = ws.tv_data.count();
    power_detail::BrowserOrder host(ws);
    profile.path = folder + QStringLiteral("/power.pfl");
    // The profile is saved only if quick_save succeeded, as || stops at the first failure.
    if (!model::quick_save(ws, session, host)
        || !model::save_profile(ws, session, profile.path, host))
        qFatal("the power user's profile could not be written");
    // The profile comes first in the list; the session's files are read only after both saves have
    // had the session.
    profile.files << profile.path << session.profile_files;
    // as_const keeps the loop from detaching the shared list. A file that does not exist would add
    // 0 bytes.
    for (const QString &file : std::as_const(profile.files))
        profile.bytes += QFileInfo(file).size();

    // Set to none rather than to an earlier value, so a caller with overrides of its own sets them
    // after this call.
    core::set_location_overrides(nullptr);
    core::set_dialogs(before);
    return profile;
}

} // namespace bench
