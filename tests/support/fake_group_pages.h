// Group pages as the group editor keeps them, for the windows that work on the editor's grids:
// grids laid out with the column sets, the page on show, the loaded system and the page kind.
#pragma once

#include "core/grid_columns.h"
#include "core/group_pages.h"
#include "core/model_constants.h"

#include <array>

namespace test {

class FakeGroupPages : public core::GroupPages
{
public:
    explicit FakeGroupPages(const core::ModelConstants &constants)
    {
        for (int page = 0; page < page_count; ++page) {
            core::setup_grid(&channels_[size_t(page)], constants, 0);
            core::setup_talkgroup_grid(&talkgroups_[size_t(page)], constants);
        }
    }
    bool page_visible(int page) const override { return visible_.at(size_t(page)); }
    void set_page_visible(int page, bool visible) override { visible_.at(size_t(page)) = visible; }
    QString page_caption(int) const override { return {}; }
    core::GroupPanel panel(int) const override { return {}; }
    void set_panel(int, const core::GroupPanel &) override { }
    core::TextGrid *channel_grid(int page) override
    {
        return page >= 0 && page < page_count ? &channels_[size_t(page)] : nullptr;
    }
    core::TextGrid *talkgroup_grid(int page) override
    {
        return page >= 0 && page < page_count ? &talkgroups_[size_t(page)] : nullptr;
    }
    int shown_page() const override { return shown; }
    void show_page(int page) override { shown = page; }
    int loaded_system() const override { return system; }
    bool talkgroup_pages() const override { return talkgroups; }

    int shown = 0;
    int system = 0;
    bool talkgroups = false;

private:
    std::array<core::TextGrid, page_count> channels_;
    std::array<core::TextGrid, page_count> talkgroups_;
    std::array<bool, page_count> visible_ {};
};

} // namespace test
