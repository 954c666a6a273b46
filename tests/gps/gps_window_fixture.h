// What the GPS window tests share: a target editor, group pages, and a workspace with two
// systems of sites and groups.
#pragma once

#include "core/group_pages.h"
#include "core/position_target.h"
#include "core/scrambler.h"
#include "model/workspace.h"
#include "support/test_environment.h"

#include <QFile>
#include <QStringList>
#include <array>

namespace gpstest {

// Holds one position in memory in place of a real editor, so a test can read back what the window
// applied.
class FakeTarget : public core::PositionTarget
{
public:
    FakeTarget(core::PositionKind kind, core::Position position)
        : kind_(kind)
        , position_(std::move(position))
    { }
    core::PositionKind position_kind() const override { return kind_; }
    core::Position position() const override { return position_; }
    void set_position(const core::Position &position) override
    {
        position_ = position;
        // Counts each call, even when the position is unchanged, so a test can notice a repeated
        // or unwanted write.
        ++writes;
    }
    int writes = 0;

private:
    core::PositionKind kind_;
    core::Position position_;
};

// Twenty pages, all visible unless a test says otherwise.
class FakePages : public core::GroupPages
{
public:
    // The array starts out all false, so the pages have to be switched on here.
    FakePages() { visible.fill(true); }
    // Pages count from 0 and are not range-checked: the caller must stay below page_count, here
    // and in the other accessors.
    bool page_visible(int page) const override { return visible[size_t(page)]; }
    void set_page_visible(int page, bool v) override { visible[size_t(page)] = v; }
    QString page_caption(int page) const override { return captions[size_t(page)]; }
    void set_page_caption(int page, const QString &caption) override
    {
        captions[size_t(page)] = caption;
    }
    core::GroupPanel panel(int page) const override { return panels[size_t(page)]; }
    void set_panel(int page, const core::GroupPanel &panel) override
    {
        panels[size_t(page)] = panel;
    }
    // There are no grids behind these pages, so code that runs against this class must not use the
    // pointer.
    core::TextGrid *channel_grid(int) override { return nullptr; }
    core::TextGrid *talkgroup_grid(int) override { return nullptr; }
    int shown_page() const override { return 0; }
    int loaded_system() const override { return 1; }
    bool talkgroup_pages() const override { return false; }

    std::array<core::GroupPanel, page_count> panels;
    std::array<bool, page_count> visible {};
    std::array<QString, page_count> captions;
};

// Systems 1 and 2, each with two sites and a group.
inline void add_systems(model::Workspace &ws)
{
    // The system number is part of each key, so both systems can have a site 001: SIT-001-001 and
    // SIT-002-001 do not clash.
    for (const char *system : {"001", "002"}) {
        const QString s = QString::fromLatin1(system);
        // The top entry goes in first, because the sites and the group below name it as their
        // parent.
        ws.tv_data.add_top("SYS-" + s, "CNV,type,System " + s);
        for (const char *site : {"001", "002"})
            ws.tv_data.add_child("SYS-" + s, "SIT-" + s + "-" + QLatin1String(site),
                "SIF,type,Site " + QLatin1String(site)
                    + ",None,0,0,AUTO,0,0,rsv,rsv,None,00000000N,000000000W,1,0,rsv,"
                      "800/900 Standard,Wide(standard),400");
        // Like the sites, the group starts with zero coordinates, so a position set by a test
        // stands out.
        ws.tv_data.add_child(
            "SYS-" + s, "GRP-" + s + "-00", "GIN,type,Group,None,0,00000000N,000000000W,1,0");
    }
}

// The list file beside the program, each line scrambled.
inline void write_location_list(const test::TempEnvironment &env)
{
    QFile file(env.program() + QStringLiteral("/editor.dll"));
    // Fails silently; a test would then see an empty county list.
    if (!file.open(QIODevice::WriteOnly))
        return;
    // The first line is the title and is not offered as a county. The others are deliberately
    // unsorted: after sorting, "A / B" has index 0, "NY / Kings" 1 and "TX / Travis" 2. The line
    // end is added after scrambling and so stays plain.
    for (const char *line : {"County Centre GPS data,ZOR-XT,,", "TX,Travis,30.267200,-97.743100",
             "A,B,40.1,-75.2", "NY,Kings,40.678200,-73.944200"})
        file.write(core::scramble_text(QString::fromLatin1(line))->toLatin1() + "\r\n");
}

} // namespace gpstest
