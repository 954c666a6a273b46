// The group pages of the group editor as other windows see them: per page whether the group
// exists, its caption, its panel values and its channel and talkgroup grids, plus the page on
// show and the system the pages hold. The group editor implements it.
#pragma once

#include "core/text_grid.h"

#include <QString>

namespace core {

// The panel of one group page, as the group record keeps it.
struct GroupPanel
{
    QString name;
    QString quick_key = QStringLiteral("None"); // "0".."9" or "None"
    int lockout = 0; // 0 off, 1 locked out (2 shows the box greyed)
    QString latitude;
    QString longitude;
    QString range = QStringLiteral("0");
    int gps = 1; // GPS enable: 0 or 1 (2 greyed)

    bool operator==(const GroupPanel &) const = default;
};

class GroupPages
{
public:
    static constexpr int page_count = 20;

    virtual ~GroupPages() = default;

    // The group exists exactly while its page is visible.
    virtual bool page_visible(int page) const = 0;
    virtual void set_page_visible(int page, bool visible) = 0;
    virtual QString page_caption(int page) const = 0;
    // Sets the tab text; pages without a tab of their own ignore it.
    virtual void set_page_caption(int page, const QString &caption)
    {
        (void)page;
        (void)caption;
    }
    virtual GroupPanel panel(int page) const = 0;
    virtual void set_panel(int page, const GroupPanel &panel) = 0;
    // The grids of the page (nullptr outside 0..19).
    virtual TextGrid *channel_grid(int page) = 0;
    virtual TextGrid *talkgroup_grid(int page) = 0;
    // The page on show, and the system whose records the pages hold (0 when none).
    virtual int shown_page() const = 0;
    // Turns to the page, as a click on its tab does; pages without tabs ignore it.
    virtual void show_page(int page) { (void)page; }
    virtual int loaded_system() const = 0;
    // True while the pages show talkgroups (a trunked system).
    virtual bool talkgroup_pages() const = 0;
};

} // namespace core
