// The pages of the group editor: what each of its twenty pages holds, and the small rules its
// controls share. Only the group editor's own files include it.
#pragma once

#include "core/text_grid.h"
#include "editors/group_editor.h"
#include "grid/grid_view.h"
#include "grid/value_lists.h"
#include "ui/split_row.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QString>
#include <QStringList>

namespace editors {

// Check boxes keep 0 (off), 1 (ticked) and 2 (greyed).
inline Qt::CheckState check_state(int value)
{
    return value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

inline int check_value(const QCheckBox *box)
{
    const Qt::CheckState state = box->checkState();
    return state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
}

inline constexpr int group_name_length = 16;
inline constexpr int time_slot_width_twips = 1200;

// The quick keys a group takes, as its list shows them.
inline const QStringList &quick_key_items()
{
    static const QStringList items = grid::value_list(QStringLiteral("Startkey"));
    return items;
}

// The tool tip of a group name box: the name's length.
inline QString name_tip(const QString &name)
{
    return name.isEmpty() ? QString() : QStringLiteral("# chars: ") + QString::number(name.size());
}

struct GroupEditorWindow::Page
{
    QWidget *widget = nullptr;
    // The panel's controls (group_set(i)) are made when the page first shows; until then the
    // values below stand for them.
    ui::SplitRow *panel = nullptr;
    QHBoxLayout *panel_layout = nullptr; // the group's own controls, the panel's first part
    QLineEdit *name_box = nullptr;
    QComboBox *quick_key_box = nullptr;
    QCheckBox *lockout_box = nullptr;
    // Not shown: the GPS switch and the type box.
    QCheckBox *gps_box = nullptr;
    QComboBox *type = nullptr;
    QString name;
    QString quick_key = QStringLiteral("None");
    int lockout = 0;
    int gps = 0;
    // Not shown: the position the GPS button edits (the hidden boxes `txt_lat`, `txt_long`,
    // `txt_range`, held as texts).
    QString latitude;
    QString longitude;
    QString range;
    // A page's grids are copied from the laid-out ones when first used: most pages are never
    // filled.
    bool grids_ready = false;
    core::TextGrid channels;
    core::TextGrid talkgroups;
    grid::GridView *conv_view = nullptr;
    grid::GridView *trunk_view = nullptr;
};

} // namespace editors
