#include "editors/group_editor.h"

#include "core/column_help.h"
#include "core/dialogs.h"
#include "core/grid_columns.h"
#include "core/grid_look.h"
#include "core/model_constants.h"
#include "editors/cell_editing.h"
#include "editors/group_records.h"
#include "grid/cell_rules.h"
#include "grid/clipboard.h"
#include "grid/column_widths.h"
#include "grid/cursor.h"
#include "grid/fill_tools.h"
#include "grid/grid_access.h"
#include "grid/grid_view.h"
#include "grid/row_ops.h"
#include "grid/value_lists.h"
#include "model/node_keys.h"
#include "model/node_ops.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace editors {

namespace {

// Check boxes keep 0 (off), 1 (ticked) and 2 (greyed).
Qt::CheckState check_state(int value)
{
    return value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

int check_value(const QCheckBox *box)
{
    const Qt::CheckState state = box->checkState();
    return state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
}

QString indexed(const char *name, int i)
{
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
}

// The grid commands share the grid that last had the focus with the rest of the program.
void use_grid(grid::GridContext &ctx, core::TextGrid *grid)
{
    ctx.current_grid = grid;
}

constexpr int option_buttons = 10;

} // namespace

struct GroupEditorWindow::Page
{
    QWidget *widget = nullptr;
    QWidget *panel = nullptr; // group_set(i)
    QHBoxLayout *panel_layout = nullptr;
    QLineEdit *name = nullptr;
    QComboBox *quick_key = nullptr;
    QCheckBox *lockout = nullptr;
    // Not shown: the position the GPS button edits, and the type box.
    QLineEdit *latitude = nullptr;
    QLineEdit *longitude = nullptr;
    QLineEdit *range = nullptr;
    QCheckBox *gps = nullptr;
    QComboBox *type = nullptr;
    core::TextGrid channels;
    core::TextGrid talkgroups;
    grid::GridView *conv_view = nullptr;
    grid::GridView *trunk_view = nullptr;
};

GroupEditorWindow::GroupEditorWindow(model::Workspace &ws, core::EditingState &state,
    grid::GridContext &grid_context, QWidget *parent)
    : QWidget(parent)
    , ws_(ws)
    , state_(state)
    , grid_ctx_(&grid_context)
{
    setObjectName(QStringLiteral("frm_mdi_editor"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("editpic(0)"));
    layout->addWidget(bar);
    build_edit_bar(bar);
    banktab2_ = new QTabWidget(this);
    banktab2_->setObjectName(QStringLiteral("banktab2"));
    layout->addWidget(banktab2_, 1);
    build_pages();
    build_popup();

    txt_conv_ = new QLineEdit(this);
    txt_conv_->setObjectName(QStringLiteral("txt_conv"));
    txt_conv_->setFrame(false);
    cmb_conv_ = new QComboBox(this);
    cmb_conv_->setObjectName(QStringLiteral("cmb_conv"));
    ctc_ = new QComboBox(this);
    ctc_->setObjectName(QStringLiteral("ctc"));
    ctc_->setEditable(true);
    ctc_->setInsertPolicy(QComboBox::NoInsert);
    ctc_->setCompleter(nullptr);
    for (QWidget *editor : {static_cast<QWidget *>(txt_conv_), static_cast<QWidget *>(cmb_conv_),
             static_cast<QWidget *>(ctc_), static_cast<QWidget *>(ctc_->lineEdit())}) {
        editor->hide();
        editor->installEventFilter(this);
    }
    ctc_->lineEdit()->show();
    connect(txt_conv_, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!current_ || !txt_conv_->isVisible())
            return;
        commit_value(current_, text, grid::CellFill::Current, true);
    });
    connect(txt_conv_, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (hooks_.status)
            hooks_.status(1, QStringLiteral("#:") + QString::number(text.size()));
        edit_text_->setText(text);
    });
    connect(cmb_conv_, &QComboBox::activated, this,
        [this](int index) { write_list_value(cmb_conv_->itemText(index)); });
    connect(ctc_, &QComboBox::activated, this,
        [this](int index) { write_list_value(ctc_->itemText(index)); });

    set_page_kind(browser::PageKind::Channel);
    banktab2_->setCurrentIndex(0);
    page_switch(0);
}

GroupEditorWindow::~GroupEditorWindow()
{
    if (grid_ctx_ && grid_ctx_->current_grid == current_)
        use_grid(*grid_ctx_, nullptr);
}

void GroupEditorWindow::build_edit_bar(QWidget *bar)
{
    editpic_[0] = bar;
    auto *bar_layout = new QHBoxLayout(bar);
    bar_layout->setContentsMargins(0, 0, 0, 0);
    editpic_[4] = new QWidget(bar);
    bar_layout->addWidget(editpic_[4]);
    bar_layout->addStretch(1);
    auto *inner = new QHBoxLayout(editpic_[4]);
    inner->setContentsMargins(0, 0, 0, 0);
    for (int i = 1; i <= 3; ++i) {
        editpic_[size_t(i)] = new QWidget(editpic_[4]);
        inner->addWidget(editpic_[size_t(i)]);
        editpic_[size_t(i)]->hide();
    }
    for (int i = 0; i <= 4; ++i)
        editpic_[size_t(i)]->setObjectName(indexed("editpic", i));
    inner->addStretch(1);

    auto *options = new QHBoxLayout(editpic_[1]);
    options->setContentsMargins(core::twips_to_pixels(760), 0, 0, 0);
    options->setSpacing(0);
    auto *group = new QButtonGroup(editpic_[1]);
    for (int k = 0; k < option_buttons; ++k) {
        auto *button = new QRadioButton(editpic_[1]);
        button->setObjectName(indexed("opt_setbar", k));
        button->setFixedWidth(core::twips_to_pixels(1000));
        button->hide();
        group->addButton(button);
        options->addWidget(button);
        opt_setbar_.push_back(button);
        connect(
            button, &QRadioButton::pressed, this, [this, button] { bar_write(button->text()); });
    }
    options->addStretch(1);

    auto *list = new QHBoxLayout(editpic_[2]);
    list->setContentsMargins(0, 0, 0, 0);
    cmb_setbar_ = new QComboBox(editpic_[2]);
    cmb_setbar_->setObjectName(QStringLiteral("cmb_setbar"));
    list->addWidget(cmb_setbar_, 1);
    connect(cmb_setbar_, &QComboBox::activated, this, [this](int index) {
        if (!current_)
            return;
        if (grid::GridView *view = view_of(current_))
            view->setFocus();
        bar_write(cmb_setbar_->itemText(index));
    });

    auto *text = new QHBoxLayout(editpic_[3]);
    text->setContentsMargins(0, 0, 0, 0);
    edit_text_ = new QLineEdit(editpic_[3]);
    edit_text_->setObjectName(QStringLiteral("edit_text"));
    edit_text_->setFixedWidth(core::twips_to_pixels(1935));
    edit_text_->setMaxLength(20);
    edit_text_->installEventFilter(this);
    label3_ = new QLabel(QStringLiteral("-"), editpic_[3]);
    label3_->setObjectName(QStringLiteral("Label3"));
    text->addWidget(edit_text_);
    text->addSpacing(core::twips_to_pixels(100));
    text->addWidget(label3_);
    connect(edit_text_, &QLineEdit::textChanged, this, [this](const QString &t) {
        label3_->setText(t.isEmpty() ? QString() : QString::number(t.size()));
    });
    bar->setMinimumHeight(core::twips_to_pixels(400));
}

void GroupEditorWindow::build_pages()
{
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2(1)"));
    const auto button = [this](const char *name, const char *caption, int width_twips) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumWidth(core::twips_to_pixels(width_twips));
        return b;
    };
    sonic4_ = button("SonicClick4", "Edit GPS Data", 1275);
    sonic1_ = button("SonicClick1", "+ Add Channel", 1275);
    sonic6_ = button("SonicClick6", "Edit Groups", 1035);
    sonic5_ = button("SonicClick5", "Delete Grp", 1275);
    connect(sonic1_, &QPushButton::clicked, this, &GroupEditorWindow::add_channel_row);
    connect(sonic4_, &QPushButton::clicked, this, &GroupEditorWindow::edit_gps);
    connect(sonic6_, &QPushButton::clicked, this, &GroupEditorWindow::edit_group_names);
    connect(sonic5_, &QPushButton::clicked, this, &GroupEditorWindow::delete_current_group);

    for (int i = 0; i < page_count; ++i) {
        auto p = std::make_unique<Page>();
        p->widget = new QWidget;
        auto *v = new QVBoxLayout(p->widget);
        v->setContentsMargins(2, 2, 2, 2);
        v->setSpacing(2);
        p->panel = new QWidget(p->widget);
        p->panel->setObjectName(indexed("group_set", i));
        p->panel_layout = new QHBoxLayout(p->panel);
        p->panel_layout->setContentsMargins(0, 0, 0, 0);
        auto *name_label = new QLabel(QStringLiteral("Group Name:"), p->panel);
        name_label->setObjectName(indexed("grp_label", i));
        p->name = new QLineEdit(p->panel);
        p->name->setObjectName(indexed("grp_text", i));
        p->name->setMaxLength(16);
        p->name->setMinimumWidth(core::twips_to_pixels(2400));
        p->name->installEventFilter(this);
        auto *qk_label = new QLabel(QStringLiteral("Qkey:"), p->panel);
        qk_label->setObjectName(indexed("grp_label1", i));
        p->quick_key = new QComboBox(p->panel);
        p->quick_key->setObjectName(indexed("cmb_grp_qk", i));
        grid::define_combo(p->quick_key, QStringLiteral("Startkey"), 0, 110);
        p->lockout = new QCheckBox(QStringLiteral("LockOut"), p->panel);
        p->lockout->setObjectName(indexed("chk_grp_lo", i));
        p->latitude = new QLineEdit(p->panel);
        p->latitude->setObjectName(indexed("txt_lat", i));
        p->longitude = new QLineEdit(p->panel);
        p->longitude->setObjectName(indexed("txt_long", i));
        p->range = new QLineEdit(p->panel);
        p->range->setObjectName(indexed("txt_range", i));
        p->gps = new QCheckBox(QStringLiteral("GPS:"), p->panel);
        p->gps->setObjectName(indexed("chk_gps", i));
        p->type = new QComboBox(p->panel);
        p->type->setObjectName(indexed("cmb_type", i));
        for (QWidget *hidden : {static_cast<QWidget *>(p->latitude),
                 static_cast<QWidget *>(p->longitude), static_cast<QWidget *>(p->range),
                 static_cast<QWidget *>(p->gps), static_cast<QWidget *>(p->type)})
            hidden->hide();
        p->panel_layout->addWidget(name_label);
        p->panel_layout->addWidget(p->name);
        p->panel_layout->addSpacing(8);
        p->panel_layout->addWidget(qk_label);
        p->panel_layout->addWidget(p->quick_key);
        p->panel_layout->addSpacing(8);
        p->panel_layout->addWidget(p->lockout);
        p->panel_layout->addStretch(1);
        v->addWidget(p->panel);

        p->conv_view = new grid::GridView(p->widget);
        p->conv_view->setObjectName(indexed("convgrid", i));
        p->trunk_view = new grid::GridView(p->widget);
        p->trunk_view->setObjectName(indexed("trunkgrid", i));
        for (auto [view, g] :
            {std::pair {p->conv_view, &p->channels}, std::pair {p->trunk_view, &p->talkgroups}}) {
            view->set_grid(g);
            view->setTabKeyNavigation(false);
            view->installEventFilter(this);
            view->viewport()->installEventFilter(this);
            v->addWidget(view, 1);
            core::TextGrid *grid = g;
            connect(view->grid_model(), &grid::TextGridModel::grid_state_changed, this,
                [this, grid] { grid_state_changed(grid); });
            connect(view->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
                [this, grid](int section) {
                    grid->set_cursor(std::max(1, grid->row()), section + 1);
                    cycle_cell_value(grid, true);
                });
        }
        const int index = banktab2_->addTab(p->widget, QString());
        banktab2_->setTabVisible(index, false);

        const int g = i;
        connect(p->name, &QLineEdit::textChanged, this, [this, g] { group_changed(g); });
        connect(p->name, &QLineEdit::textEdited, this, &GroupEditorWindow::mark_changed);
        connect(p->quick_key, &QComboBox::activated, this, [this, g] {
            mark_changed();
            group_changed(g);
        });
        connect(p->lockout, &QCheckBox::clicked, this, [this, g] {
            mark_changed();
            group_changed(g);
        });
        pages_[size_t(i)] = std::move(p);
    }
    connect(banktab2_, &QTabWidget::currentChanged, this, &GroupEditorWindow::page_switch);
}

void GroupEditorWindow::build_popup()
{
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("ppop(0)"));
    const auto on_grid = [this](auto op) {
        return [this, op] {
            if (current_)
                op(*grid_ctx_, current_, mark());
        };
    };
    const std::vector<std::pair<const char *, std::function<void()>>> items = {
        {"Edit  (F2)", [this] { edit_current_cell(); }},
        {"-", {}},
        {"Cut", on_grid(grid::cut_selection)},
        {"Copy", [this] { grid::copy_selection(*grid_ctx_, current_); }},
        {"Paste", on_grid(grid::paste_selection)},
        {"-", {}},
        {"Paste Frequencies", {}},
        {"-", {}},
        {"Fill Down", on_grid(grid::fill_down)},
        {"Fill Series", on_grid(grid::fill_series)},
        {"-", {}},
        {"Cut Line", on_grid(grid::cut_line)},
        {"Copy Line", [this] { grid::copy_line(*grid_ctx_, current_); }},
        {"Paste Line", on_grid(grid::paste_line)},
        {"-", {}},
        {"Insert Line", on_grid(grid::insert_empty_line)},
        {"-", {}},
        {"Lower Case", [this] { grid::change_alpha_case(*grid_ctx_, current_, 0, mark()); }},
        {"Upper Case", [this] { grid::change_alpha_case(*grid_ctx_, current_, 1, mark()); }},
        {"Special Case (Sample Text)",
            [this] { grid::change_alpha_case(*grid_ctx_, current_, 2, mark()); }},
        {"-", {}},
        {"Copy To", on_grid(grid::g_copy_alpha)},
        {"-", {}},
        {"Move To", {}},
        {"Convert Decimal", {}},
        {"Convert AFS", {}},
        {"Split Comments", {}},
        {"Search RR", {}},
    };
    int n = 0;
    for (const auto &[caption, run] : items) {
        QAction *action = nullptr;
        if (QLatin1String(caption) == QLatin1String("-")) {
            action = popup_->addSeparator();
        } else {
            action = popup_->addAction(QString::fromLatin1(caption));
            if (run)
                connect(action, &QAction::triggered, this, run);
            else
                action->setEnabled(false);
        }
        action->setObjectName(indexed("mnu_pop", n++));
    }
}

void GroupEditorWindow::setup_grids()
{
    for (int i = 0; i < page_count; ++i) {
        Page &p = page(i);
        core::setup_grid(&p.channels, ws_.constants(), ws_.first_channel_number);
        core::setup_tgrid(&p.talkgroups, ws_.constants());
        p.channels.set_name(indexed("convgrid", i));
        p.talkgroups.set_name(indexed("trunkgrid", i));
    }
}

// --- state shared with the editing cycle ---

int GroupEditorWindow::system() const
{
    return state_.loaded_system_index;
}

grid::ChangeMark GroupEditorWindow::mark() const
{
    return grid::mark_system_changed(ws_, system());
}

void GroupEditorWindow::mark_changed()
{
    mark()();
}

// Esc in a cell editor gives back the changed state the system had before the editor opened.
void GroupEditorWindow::begin_edit()
{
    const int s = system();
    was_marked_ = s > 0 && s < model::Workspace::system_slots && ws_.system_changed(s);
    was_data_changed_ = ws_.data_changed();
}

void GroupEditorWindow::restore_marks()
{
    const int s = system();
    if (s > 0 && s < model::Workspace::system_slots) {
        if (!was_marked_)
            ws_.clear_changed(s);
    } else if (!was_data_changed_) {
        ws_.clear_other_changes();
    }
}

core::TextGrid &GroupEditorWindow::shown_grid_of(Page &p)
{
    return talkgroups_ ? p.talkgroups : p.channels;
}

grid::GridView *GroupEditorWindow::view_of(const core::TextGrid *grid) const
{
    for (const auto &p : pages_) {
        if (&p->channels == grid)
            return p->conv_view;
        if (&p->talkgroups == grid)
            return p->trunk_view;
    }
    return nullptr;
}

// Writes a typed value by the column's rules into the cursor cell or the selection. A value the
// rules refuse (one that comes out empty) leaves the cells as they were, with a beep; the cursor
// cell alone goes back to its text at cell entry when `to_tag` is set.
void GroupEditorWindow::commit_value(
    core::TextGrid *grid, const QString &typed, grid::CellFill fill, bool to_tag)
{
    const bool selection = fill == grid::CellFill::Selection;
    const int top = selection ? grid->sel_top() : grid->row();
    const int bottom = selection ? grid->sel_bottom() : grid->row();
    const int left = selection ? grid->sel_left() : grid->col();
    const int right = selection ? grid->sel_right() : grid->col();
    std::vector<QString> before;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c)
            before.push_back(grid->text(r, c));
    }
    QString value = typed;
    grid::commit_cell_value(grid, value, ws_, system(), fill);
    if (typed.trimmed().isEmpty() || !grid->text(grid->row(), grid->col()).isEmpty())
        return;
    size_t i = 0;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c)
            grid->set_text(r, c, before[i++]);
    }
    if (to_tag)
        grid->set_text(grid->row(), grid->col(), grid->tag());
    core::dialogs().beep();
}

// --- pages ---

void GroupEditorWindow::set_page_kind(browser::PageKind kind)
{
    talkgroups_ = kind == browser::PageKind::Talkgroup;
    label2_->setText(talkgroups_ ? QStringLiteral("TG") : QStringLiteral("FREQ"));
    for (auto &p : pages_) {
        p->conv_view->setVisible(!talkgroups_);
        p->trunk_view->setVisible(talkgroups_);
    }
}

void GroupEditorWindow::page_switch(int t)
{
    if (t < 0 || t >= page_count)
        return;
    tab_klik(t);
    Page &p = page(t);
    for (QWidget *w : {static_cast<QWidget *>(label2_), static_cast<QWidget *>(sonic4_),
             static_cast<QWidget *>(sonic1_), static_cast<QWidget *>(sonic6_),
             static_cast<QWidget *>(sonic5_)}) {
        w->setParent(p.panel);
        p.panel_layout->addWidget(w);
        w->show();
    }
    update_tabcaption();
}

void GroupEditorWindow::tab_klik(int t)
{
    spread_column_widths();
    hide_editboxes();
    state_.freq_grid_index = -1;
    state_.tg_grid_index = -1;
    state_.site_grid_index = -1;
    for (int i = 1; i <= 3; ++i)
        editpic_[size_t(i)]->hide();
    state_.current_group_tab = t;
    (talkgroups_ ? state_.tg_grid_index : state_.freq_grid_index) = t;
}

void GroupEditorWindow::update_tabcaption()
{
    for (int i = 0; i < page_count; ++i)
        banktab2_->setTabText(i, page(i).name->text());
}

void GroupEditorWindow::vul_group(int system, int g)
{
    set_panel(g, core::GroupPanel {});
    banktab2_->setTabText(g, QString());
    const std::optional<core::GroupPanel> panel = group_panel(ws_.tv_data, system, g);
    if (!panel)
        return;
    set_panel(g, *panel);
    banktab2_->setTabText(g, panel->name);
    banktab2_->setTabVisible(g, true);
}

void GroupEditorWindow::group_changed(int g)
{
    Page &p = page(g);
    const QString label = group_label(
        p.name->text(), p.quick_key->currentText(), p.lockout->checkState() != Qt::Unchecked);
    if (state_.current_system_index > 0 && hooks_.set_browser_label)
        hooks_.set_browser_label(model::group_key(state_.current_system_index, g), label);
    const QString name = p.name->text();
    p.name->setToolTip(
        name.isEmpty() ? QString() : QStringLiteral("# chars: ") + QString::number(name.size()));
    if (!name.isEmpty() && hooks_.status)
        hooks_.status(1, QStringLiteral("#:") + QString::number(name.size()));
}

// --- browser::GroupEditor ---

void GroupEditorWindow::commit_groups(int system)
{
    if (system <= 0)
        return;
    for (int i = 0; i < page_count; ++i) {
        if (page(i).range->text().isEmpty())
            page(i).range->setText(QStringLiteral("0"));
        write_group_record(ws_.tv_data, system, i, panel(i), page_visible(i));
    }
}

void GroupEditorWindow::commit_rows(int system)
{
    if (system <= 0)
        return;
    for (int i = 0; i < page_count; ++i) {
        Page &p = page(i);
        write_group_rows(
            ws_.tv_data, system, i, shown_grid_of(p), talkgroups_ ? talkgroup_tag : channel_tag);
    }
}

void GroupEditorWindow::fill(int system, browser::PageKind kind)
{
    hide_editboxes();
    set_page_kind(kind);
    const QString &tag = talkgroups_ ? talkgroup_tag : channel_tag;
    for (int g = 0; g < page_count; ++g)
        fill_group_grid(ws_.tv_data, system, g, shown_grid_of(page(g)), tag);
    for (int g = 0; g < page_count; ++g)
        banktab2_->setTabVisible(g, false);
    fill_panels(system);
}

void GroupEditorWindow::fill_panels(int system)
{
    for (int g = 0; g < page_count; ++g)
        vul_group(system, g);
}

void GroupEditorWindow::show_page(int group)
{
    if (group < 0 || group >= page_count)
        return;
    if (banktab2_->currentIndex() == group)
        page_switch(group);
    else
        banktab2_->setCurrentIndex(group);
}

void GroupEditorWindow::set_group_name(int group, const QString &name)
{
    if (group >= 0 && group < page_count)
        page(group).name->setText(name);
}

int GroupEditorWindow::shown_page(browser::PageKind kind) const
{
    return kind == browser::PageKind::Channel ? state_.freq_grid_index : state_.tg_grid_index;
}

void GroupEditorWindow::append_row(browser::PageKind kind, int page_index)
{
    if (page_index < 0 || page_index >= page_count)
        return;
    Page &p = page(page_index);
    core::TextGrid &g = kind == browser::PageKind::Channel ? p.channels : p.talkgroups;
    g.set_rows(g.rows() + 1);
    core::apply_grid_colors(&g, true, false);
}

void GroupEditorWindow::add_channel_row()
{
    if (state_.freq_grid_index >= 0)
        append_row(browser::PageKind::Channel, state_.freq_grid_index);
    if (state_.tg_grid_index >= 0)
        append_row(browser::PageKind::Talkgroup, state_.tg_grid_index);
}

void GroupEditorWindow::edit_group_names()
{
    if (state_.current_system_index <= 0) {
        core::dialogs().message(QStringLiteral("Please select a system"));
        return;
    }
    if (!hooks_.group_setup || !hooks_.group_setup(*this))
        return;
    if (state_.loaded_system_index == 0)
        state_.loaded_system_index = state_.current_system_index;
    commit_groups(state_.loaded_system_index);
    if (hooks_.create_browser_tree)
        hooks_.create_browser_tree();
    ws_.mark_changed(state_.current_system_index);
}

void GroupEditorWindow::delete_current_group()
{
    if (hooks_.delete_group)
        hooks_.delete_group();
}

void GroupEditorWindow::set_hooks(GroupEditorHooks hooks)
{
    hooks_ = std::move(hooks);
    sonic4_->setEnabled(bool(hooks_.gps_dialog));
    sonic6_->setEnabled(bool(hooks_.group_setup));
}

void GroupEditorWindow::edit_gps()
{
    if (hooks_.gps_dialog)
        hooks_.gps_dialog();
}

core::Position GroupEditorWindow::position() const
{
    const Page &p = page(banktab2_->currentIndex());
    return {p.latitude->text(), p.longitude->text(), p.range->text(), check_value(p.gps) == 1};
}

void GroupEditorWindow::set_position(const core::Position &position)
{
    Page &p = page(banktab2_->currentIndex());
    if (!position.latitude.isEmpty())
        p.latitude->setText(position.latitude);
    if (!position.longitude.isEmpty())
        p.longitude->setText(position.longitude);
    if (!position.range.isEmpty())
        p.range->setText(position.range);
    p.gps->setCheckState(position.enabled ? Qt::Checked : Qt::Unchecked);
    mark_changed();
}

// --- core::GroupPages ---

bool GroupEditorWindow::page_visible(int p) const
{
    return p >= 0 && p < page_count && banktab2_->isTabVisible(p);
}

void GroupEditorWindow::set_page_visible(int p, bool visible)
{
    if (p >= 0 && p < page_count)
        banktab2_->setTabVisible(p, visible);
}

QString GroupEditorWindow::page_caption(int p) const
{
    return p >= 0 && p < page_count ? banktab2_->tabText(p) : QString();
}

core::GroupPanel GroupEditorWindow::panel(int i) const
{
    if (i < 0 || i >= page_count)
        return {};
    const Page &p = page(i);
    return {p.name->text(), p.quick_key->currentText(), check_value(p.lockout), p.latitude->text(),
        p.longitude->text(), p.range->text(), check_value(p.gps)};
}

void GroupEditorWindow::set_panel(int i, const core::GroupPanel &panel)
{
    if (i < 0 || i >= page_count)
        return;
    Page &p = page(i);
    p.latitude->setText(panel.latitude);
    p.longitude->setText(panel.longitude);
    p.range->setText(panel.range);
    // Only a record's 2 shows the greyed state; a click switches between off and ticked.
    p.gps->setTristate(panel.gps == 2);
    p.gps->setCheckState(check_state(panel.gps));
    const int key = p.quick_key->findText(panel.quick_key);
    p.quick_key->setCurrentIndex(key >= 0 ? key : p.quick_key->findText(QStringLiteral("None")));
    p.lockout->setTristate(panel.lockout == 2);
    p.lockout->setCheckState(check_state(panel.lockout));
    p.name->setText(panel.name);
    group_changed(i);
}

core::TextGrid *GroupEditorWindow::channel_grid(int p)
{
    return p >= 0 && p < page_count ? &page(p).channels : nullptr;
}

core::TextGrid *GroupEditorWindow::talkgroup_grid(int p)
{
    return p >= 0 && p < page_count ? &page(p).talkgroups : nullptr;
}

int GroupEditorWindow::shown_page() const
{
    return banktab2_->currentIndex();
}

int GroupEditorWindow::loaded_system() const
{
    return std::max(0, state_.loaded_system_index);
}

// --- column widths ---

void GroupEditorWindow::spread_column_widths()
{
    const auto spread = [this](int shown, core::TextGrid Page::*which) {
        if (shown < 0 || shown >= page_count)
            return;
        grid::save_column_widths(*grid_ctx_, &(page(shown).*which), 0);
        for (int i = 0; i < page_count; ++i) {
            if (i != shown)
                grid::restore_column_widths(*grid_ctx_, &(page(i).*which), 0);
        }
    };
    spread(state_.freq_grid_index, &Page::channels);
    spread(state_.tg_grid_index, &Page::talkgroups);
}

void GroupEditorWindow::save_column_widths()
{
    spread_column_widths();
    grid::save_column_width_settings(page(0).channels, core::channel_width_prefix);
    grid::save_column_width_settings(page(0).talkgroups, core::talkgroup_width_prefix);
}

void GroupEditorWindow::closeEvent(QCloseEvent *event)
{
    save_column_widths();
    QWidget::closeEvent(event);
}

// --- grid events ---

void GroupEditorWindow::grid_got_focus(core::TextGrid *grid)
{
    current_ = grid;
    use_grid(*grid_ctx_, grid);
    int &index = talkgroups_ ? state_.tg_grid_index : state_.freq_grid_index;
    if (index == -1)
        index = state_.current_group_tab;
    cell_edit_done_ = false;
}

void GroupEditorWindow::grid_state_changed(core::TextGrid *grid)
{
    const grid::GridView *view = view_of(grid);
    if (!view)
        return;
    const QPoint cell(grid->col(), grid->row());
    const QPoint last = view->property("entered_cell").toPoint();
    if (grid == current_)
        editpic_[4]->setVisible(grid->col() == grid->col_sel());
    if (cell == last && view->property("entered").toBool())
        return;
    const_cast<grid::GridView *>(view)->setProperty("entered_cell", cell);
    const_cast<grid::GridView *>(view)->setProperty("entered", true);
    hide_editboxes();
    if (core::suppress_cell_events == 1 || grid->col() < 1 || grid->row() < 1)
        return;
    show_cell_info(grid);
}

void GroupEditorWindow::show_cell_info(core::TextGrid *grid)
{
    const QString value = grid->text(grid->row(), grid->col());
    grid->set_tag(value);
    const QString title = grid->title(grid->col());
    if (title.isEmpty())
        return;
    load_column_choices(title, value);
    if (hooks_.status)
        hooks_.status(5, core::column_help_text(title));
    edit_text_->setText(value);
}

void GroupEditorWindow::load_column_choices(const QString &title, const QString &value)
{
    grid::define_combo(cmb_conv_, title);
    for (int i = 1; i <= 3; ++i)
        editpic_[size_t(i)]->hide();
    for (QRadioButton *b : opt_setbar_) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
        b->hide();
    }
    cmb_setbar_->clear();
    const int entries = cmb_conv_->count();
    for (QAction *a : popup_->actions()) {
        const QString name = a->objectName();
        const int n = name.mid(8, name.size() - 9).toInt();
        if (n >= 16 && n <= 21)
            a->setEnabled(title == core::alpha_tag_header || title == QLatin1String("Alpha Tag"));
        if (n >= 23 && n <= 25)
            a->setVisible(false);
    }
    if (entries > 0 && entries <= 10) {
        int k = -1;
        for (int i = 0; i < entries; ++i) {
            const QString entry = cmb_conv_->itemText(i);
            if (entry.isEmpty() || k + 1 >= int(opt_setbar_.size()))
                continue;
            QRadioButton *b = opt_setbar_[size_t(++k)];
            b->setText(entry);
            b->show();
            if (!value.isEmpty() && value == entry)
                b->setChecked(true);
        }
    }
    for (int i = 0; i < entries; ++i)
        cmb_setbar_->addItem(cmb_conv_->itemText(i));
    if (entries > 10) {
        editpic_[2]->setFixedWidth(
            core::twips_to_pixels(title == QLatin1String("Alert Tone") ? 9000 : 2500));
        editpic_[2]->show();
    } else if (entries > 0) {
        editpic_[1]->show();
    } else {
        editpic_[3]->show();
    }
}

bool GroupEditorWindow::grid_key(core::TextGrid *grid, QKeyEvent *event)
{
    const int key = virtual_key(*event);
    if (key == vk::tab) {
        move_next_cell(
            grid, !(event->modifiers() & Qt::ShiftModifier) && event->key() != Qt::Key_Backtab);
        return true;
    }
    if (key == vk::f2) {
        cycle_cell_value(grid, false);
        return true;
    }
    // The value keys first, then the first character of a new value.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (key != 0)
        grid_keydown(*grid_ctx_, grid, key, ctrl, alt, mark());
    if (ctrl || alt)
        return key != 0;
    const int ch = character_code(*event);
    if (ch == 0)
        return key == vk::space;
    const GridKeyResult result = grid_keypress(*grid, ch);
    switch (result.action) {
    case GridKeyAction::MoveDown:
        grid::incr_celld(*grid_ctx_, grid);
        return true;
    case GridKeyAction::Cancel:
        return true;
    case GridKeyAction::OpenEditor: {
        begin_edit();
        commit_value(grid, result.editor_text, grid::CellFill::Current, true);
        open_cell_editor(grid);
        txt_conv_->setText(result.editor_text);
        txt_conv_->end(false);
        return true;
    }
    case GridKeyAction::Pass:
        break;
    }
    // Keys of the navigation stay with the view; characters never edit the grid itself.
    return !event->text().isEmpty();
}

void GroupEditorWindow::cycle_cell_value(core::TextGrid *grid, bool on_title)
{
    if (!grid)
        return;
    begin_edit();
    mark_changed();
    const QString title = grid->title(grid->col());
    if (on_title) {
        const grid::ChangeMark m = mark();
        grid::mark_sort_column(
            *grid_ctx_, grid, grid->col(), grid->col(), grid::is_text_sort_column(title), m);
        grid::compact_rows(*grid_ctx_, grid, &work_grid_, false, m);
        grid::g_first_gol(*grid_ctx_, grid, ws_.first_channel_number);
        return;
    }
    switch (cell_editor(title)) {
    case CellEditor::OnOff:
        grid->set_text(
            grid->row(), grid->col(), cycled_on_off(grid->text(grid->row(), grid->col())));
        break;
    case CellEditor::Text:
    case CellEditor::List:
    case CellEditor::Tone:
        open_cell_editor(grid);
        break;
    case CellEditor::None:
        core::dialogs().message(QStringLiteral("not defined:") + title);
        break;
    }
}

void GroupEditorWindow::place_over_cell(QWidget *editor, core::TextGrid *grid, int min_width)
{
    grid::GridView *view = view_of(grid);
    if (!view)
        return;
    const QModelIndex index = view->grid_model()->index(grid->row() - 1, grid->col() - 1);
    view->scrollTo(index);
    const QRect cell = view->visualRect(index);
    editor->setParent(view->viewport());
    editor->setGeometry(cell.x(), cell.y(), std::max(cell.width(), min_width), cell.height());
    editor->show();
    editor->raise();
    editor->setFocus();
}

void GroupEditorWindow::open_cell_editor(core::TextGrid *grid)
{
    const QString title = grid->title(grid->col());
    const QString text = grid->text(grid->row(), grid->col());
    switch (cell_editor(title)) {
    case CellEditor::Text:
        if (hooks_.status)
            hooks_.status(1, QStringLiteral("# ") + QString::number(txt_conv_->text().size()));
        if (hooks_.set_delete_enabled)
            hooks_.set_delete_enabled(false);
        txt_conv_->setMaxLength(text_editor_limit(title));
        txt_conv_->setToolTip(QString());
        txt_conv_->setText(text);
        place_over_cell(txt_conv_, grid, 0);
        txt_conv_->end(false);
        break;
    case CellEditor::List:
        grid::define_combo(cmb_conv_, title);
        cmb_conv_->setCurrentIndex(cmb_conv_->findText(text));
        place_over_cell(cmb_conv_, grid, core::twips_to_pixels(1000));
        break;
    case CellEditor::Tone:
        ctc_->clear();
        ctc_->addItems(tone_list_items());
        ctc_->setEditText(text);
        place_over_cell(ctc_, grid, 0);
        ctc_->lineEdit()->end(false);
        break;
    default:
        break;
    }
}

void GroupEditorWindow::hide_editboxes()
{
    for (QWidget *w : {static_cast<QWidget *>(txt_conv_), static_cast<QWidget *>(cmb_conv_),
             static_cast<QWidget *>(ctc_)}) {
        if (w)
            w->hide();
    }
    if (cmb_conv_)
        cmb_conv_->setCurrentIndex(-1);
    if (ctc_)
        ctc_->setCurrentIndex(-1);
    if (hooks_.status)
        hooks_.status(1, QString());
    if (hooks_.set_delete_enabled)
        hooks_.set_delete_enabled(true);
}

void GroupEditorWindow::edit_current_cell()
{
    if (state_.freq_grid_index != -1 || state_.tg_grid_index != -1)
        cycle_cell_value(current_, false);
}

void GroupEditorWindow::return_to_grid()
{
    cell_edit_done_ = true;
    hide_editboxes();
    if (grid::GridView *view = view_of(current_)) {
        if (view->isEnabled())
            view->setFocus();
    }
}

bool GroupEditorWindow::text_editor_key(QKeyEvent *event)
{
    core::TextGrid *grid = current_;
    if (!grid)
        return true;
    const int key = virtual_key(*event);
    QString text = txt_conv_->text();
    if (key == vk::escape) {
        QString restored = grid->tag();
        if (grid->col() == 2)
            restored = restored.left(16);
        grid->set_text(grid->row(), grid->col(), restored);
        txt_conv_->setText(restored);
        restore_marks();
        return_to_grid();
        return true;
    }
    if (key == vk::up || key == vk::down) {
        commit_value(grid, text, grid::CellFill::Current, true);
        return_to_grid();
        if (key == vk::up)
            grid::move_cursor_up(*grid_ctx_, grid);
        else
            grid::incr_celld(*grid_ctx_, grid);
        return true;
    }
    if (key == vk::tab || key == vk::enter) {
        commit_value(grid, text, grid::CellFill::Current, true);
        grid::apply_row_defaults(grid, 0, grid->row());
        return_to_grid();
        use_grid(*grid_ctx_, grid);
        if (key == vk::tab)
            grid::move_cursor_right(*grid_ctx_);
        else
            grid::move_cursor_next_cell(*grid_ctx_);
        mark_changed();
        return true;
    }
    const int ch = character_code(*event);
    if (ch != 0 && !key_filter_by_column(grid->title(grid->col()), ch))
        return true;
    return false;
}

void GroupEditorWindow::write_list_value(const QString &text)
{
    if (!current_)
        return;
    current_->set_text(current_->row(), current_->col(), text);
    mark_changed();
}

bool GroupEditorWindow::list_editor_key(QComboBox *box, QKeyEvent *event)
{
    core::TextGrid *grid = current_;
    const int key = virtual_key(*event);
    if (!grid)
        return false;
    if (key == vk::del) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
        return true;
    }
    if (key == vk::enter || key == vk::tab) {
        write_list_value(box->currentText());
        return_to_grid();
        return true;
    }
    if (key == vk::escape) {
        grid->set_text(grid->row(), grid->col(), grid->tag());
        restore_marks();
        return_to_grid();
        return true;
    }
    if (box != ctc_)
        return false;
    const int ch = character_code(*event);
    if (ch == 0)
        return false;
    QLineEdit *line = ctc_->lineEdit();
    ComboText state {line->text(),
        line->hasSelectedText() ? line->selectionStart() : line->cursorPosition(),
        int(line->selectedText().size())};
    QStringList items;
    for (int i = 0; i < ctc_->count(); ++i)
        items << ctc_->itemText(i);
    combo_type_ahead(state, items, ch);
    line->setText(state.text);
    line->setSelection(state.caret + state.selection, -state.selection);
    if (state.selection == 0)
        line->setCursorPosition(state.caret);
    write_list_value(state.text);
    return true;
}

bool GroupEditorWindow::edit_text_key(QKeyEvent *event)
{
    if (!current_)
        return false;
    const int ch = character_code(*event);
    if (ch == vk::enter) {
        commit_value(current_, edit_text_->text(), grid::CellFill::Selection, false);
        edit_text_->clear();
        return true;
    }
    return ch != 0 && !key_filter_by_column(current_->title(current_->col()), ch);
}

void GroupEditorWindow::bar_write(const QString &text)
{
    if (!current_)
        return;
    current_->fill_selection(text);
    mark_changed();
}

void GroupEditorWindow::move_next_cell(core::TextGrid *grid, bool forward)
{
    if (!grid || cell_edit_done_)
        return;
    const int last_col = grid->cols() - 1;
    int row = grid->row();
    int col = grid->col();
    if (forward) {
        if (col == last_col && row < grid->rows() - 1) {
            grid->set_cursor(row + 1, 1);
            return;
        }
        while (col < last_col) {
            ++col;
            if (!grid->col_hidden(col))
                break;
        }
    } else {
        if (col == 1 && row > 1) {
            grid->set_cursor(row - 1, last_col);
            return;
        }
        while (col > 1) {
            --col;
            if (!grid->col_hidden(col))
                break;
        }
    }
    if (!grid->col_hidden(col))
        grid->set_cursor(row, col);
}

bool GroupEditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!ctc_) // still building
        return QWidget::eventFilter(watched, event);
    if (watched == txt_conv_) {
        if (type == QEvent::KeyPress)
            return text_editor_key(static_cast<QKeyEvent *>(event));
        if (type == QEvent::FocusOut && txt_conv_->isVisible()) {
            cell_edit_done_ = true;
            txt_conv_->hide();
            if (hooks_.set_delete_enabled)
                hooks_.set_delete_enabled(true);
        }
        return false;
    }
    if (watched == cmb_conv_ || watched == ctc_ || watched == ctc_->lineEdit()) {
        QComboBox *box = watched == cmb_conv_ ? cmb_conv_ : ctc_;
        if (type == QEvent::KeyPress)
            return list_editor_key(box, static_cast<QKeyEvent *>(event));
        if (type == QEvent::FocusOut && box->isVisible() && !box->view()->isVisible()
            && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            cell_edit_done_ = true;
            hide_editboxes();
        }
        return false;
    }
    if (watched == edit_text_ && type == QEvent::KeyPress)
        return edit_text_key(static_cast<QKeyEvent *>(event));
    for (int i = 0; i < page_count; ++i) {
        Page &p = page(i);
        if (watched == p.name && type == QEvent::KeyPress) {
            const int ch = character_code(*static_cast<QKeyEvent *>(event));
            return ch != 0 && !key_filter_name(ch);
        }
        for (auto [view, g] :
            {std::pair {p.conv_view, &p.channels}, std::pair {p.trunk_view, &p.talkgroups}}) {
            if (watched == view) {
                if (type == QEvent::FocusIn)
                    grid_got_focus(g);
                if (type == QEvent::KeyPress) {
                    grid_got_focus(g);
                    return grid_key(g, static_cast<QKeyEvent *>(event));
                }
                return false;
            }
            if (watched == view->viewport()) {
                if (type == QEvent::MouseButtonDblClick) {
                    grid_got_focus(g);
                    cycle_cell_value(g, false);
                    return true;
                }
                if (type == QEvent::MouseButtonPress
                    && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
                    grid_got_focus(g);
                    popup_->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
                    return true;
                }
                return false;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace editors
