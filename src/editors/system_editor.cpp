/*
 * Builds the two-page form for a system's settings and moves those settings between the browser's
 * panel, the controls and the data tree. values_ sits in the middle: fill() loads it, the controls
 * write into it, show_values() copies it back to them, and the commits hand it to commit_system().
 * The commits compare the system they are to write with filled_system_, so one system's values do
 * not land in another. The pages may be made late by build_pages(); until then tabs_ is null and
 * loading, clearing and committing work on the values alone. Type changes go through
 * switch_type().
 */
#include "editors/system_editor.h"

#include "model/field_rules.h"

#include "core/alpha_tag_text.h"
#include "editors/editor_controls.h"
#include "editors/quick_key_picker.h"
#include "model/node_keys.h"
#include "model/records.h"
#include "model/table_rebuild.h"
#include "ui/scrolled_page.h"
#include "ui/tab_pages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace editors {

SystemEditorWindow::SystemEditorWindow(model::Workspace &ws, core::EditingState &editing,
    EditorHooks hooks, QWidget *parent, Pages pages)
    : PanelEditor(ws, editing, std::move(hooks), &values_.quick_key, 100, parent)
{
    setObjectName(QStringLiteral("frm_mdi_systemedit"));
    setWindowTitle(QStringLiteral("System Editor"));
    // The binder must exist before build(), which asks it for lists and check boxes tied to fields
    // of values_. Its callback marks the panel as changed by the user.
    binder_ = std::make_unique<ControlBinder<SystemValues>>(
        this, values_, [this] { mark_user_change(); }, &shown_item);
    if (pages == Pages::Now)
        build();
    // Works with or without pages: with none, clear() sets the default values and type 0, and
    // build_pages() shows them later.
    clear();
    timer_.start();
}

// Makes the pages on first need and catches up on what happened before them; a second call returns
// at once, so the controls are made once.
void SystemEditorWindow::build_pages()
{
    if (tabs_)
        return;
    build();
    // Putting in the values is no rename: the browser's label and the status keep their texts.
    const QScopedValueRollback quiet(resetting_, true);
    // Without pages, show_values() clears this flag and switch_type() sets it. After fill() with a
    // known type it is true, and the switched type is put in the list again below; after fill()
    // with an unknown type it is false, and the list keeps what show_values() left there.
    const bool switched_since_shown = switched_since_shown_;
    // The lists start from the defaults, as at every later show.
    binder_->show_defaults(default_system_values());
    // The list shows what came last: the type switched to, the values' type where the list has
    // it, or a switch made after the values.
    system_type_list_->setCurrentIndex(switched_type_);
    tabs_->setCurrentIndex(0);
    show_values();
    if (switched_since_shown)
        system_type_list_->setCurrentIndex(switched_type_);
    // switch_type() leaves the layout alone while there are no pages, so the trunk tab, the
    // conventional-only controls and the warning are brought in line with the type here.
    show_type_layout(type_layout(switched_type_));
    show_quick_key_counts();
}

QSize SystemEditorWindow::sizeHint() const
{
    // The frame takes its size when it first shows, whatever the type then: a trunked system
    // shown in it later has its Fleetmap whole rather than scrolled out of sight.
    const QSize hint = PanelEditor::sizeHint();
    // Without tabs there are no pages to measure, so the plain hint stands.
    if (!tabs_)
        return hint;
    QSize shown;
    QSize every;
    for (int i = 0; i < tabs_->count(); ++i) {
        const QSize page = tabs_->widget(i)->sizeHint();
        // Width and height grow separately: pages of 600 x 500 and 700 x 400 give 700 x 500.
        every = every.expandedTo(page);
        if (tabs_->isTabVisible(i))
            shown = shown.expandedTo(page);
    }
    // The base hint already allows for the visible pages, so just the difference is added. With a
    // visible page of 600 x 400 and a hidden one of 700 x 500, the hint grows by 100 x 100; when
    // the visible page is the larger both ways, it grows by nothing.
    return hint + (every - shown).expandedTo(QSize(0, 0));
}

// Ties a text box to a model rule twice over: the validator limits what can be typed, and
// hold_to_rule() gets the function that turns typed text into the text to keep in *value. The
// value must live as long as the box, which is why callers pass fields of values_.
void SystemEditorWindow::hold_to_field_rule(
    QLineEdit *box, QString *value, const QString &place, const model::FieldRule &rule)
{
    box->setValidator(field_validator(rule, box));
    // The rule is captured by value, because the function can be called long after the caller's
    // reference has gone.
    hold_to_rule(
        box, value, place, [rule](const QString &text) { return model::kept_text(rule, text); },
        model::rule_takes_text(rule));
}

QWidget *SystemEditorWindow::build_general()
{
    // The page starts without a parent and gets one when build() puts it in the tabs. Controls
    // made here with the window as parent move to the page, or to their group box, once its layout
    // takes them.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Picture1_0"));
    auto *grid = new QGridLayout(page);

    auto *top = new QFormLayout;
    auto *name_row = new QHBoxLayout;
    add_name_box(name_row, &values_.name);
    top->addRow(QStringLiteral("System Name:"), name_row);
    system_type_list_ = binder_->list(QStringLiteral("cmb_systype"),
        system_list_items(QStringLiteral("cmb_systype")), &SystemValues::type);
    // QComboBox emits activated for a choice by the user and not for setCurrentIndex(), so
    // show_values() and switch_type() can set the list without coming back into choose_type().
    connect(system_type_list_, &QComboBox::activated, this, &SystemEditorWindow::choose_type);
    top->addRow(QStringLiteral("System Type:"), system_type_list_);
    number_tag_box_ = new QLineEdit(this);
    number_tag_box_->setObjectName(QStringLiteral("txt_numtag"));
    number_tag_box_->setMaxLength(16);
    hold_to_field_rule(number_tag_box_, &values_.number_tag, QStringLiteral("The number tag"),
        model::field_rule(model::KeyKind::System, model::system_field::number_tag));
    top->addRow(QStringLiteral("Number Tag:"), number_tag_box_);
    quick_key_list_ = binder_->list(QStringLiteral("cmb_qkey"),
        system_list_items(QStringLiteral("cmb_qkey")), &SystemValues::quick_key);
    bind_quick_key(quick_key_list_);
    auto *qkey_label = new QLabel(QStringLiteral("Quick Key:"), this);
    top->addRow(qkey_label, quick_key_list_);
    // show_type_layout() hides what is in this list when the type has a trunk page. A label has to
    // be added along with its control, or it would stay behind alone.
    conventional_only_ << qkey_label << quick_key_list_;
    top->addRow(QStringLiteral("Start Up Key:"),
        binder_->list(QStringLiteral("cmb_startkey"),
            system_list_items(QStringLiteral("cmb_startkey")), &SystemValues::startup_key));
    grid->addLayout(top, 0, 0);

    auto *settings = new QGroupBox(QStringLiteral("System Settings:"), this);
    auto *form = new QFormLayout(settings);
    QCheckBox *lockout =
        binder_->check(QStringLiteral("chk_lo"), QStringLiteral("Lockout"), &SystemValues::lockout);
    // The browser label is made from the lockout as well as the name, so a click here has to renew
    // it.
    connect(lockout, &QCheckBox::clicked, this, &SystemEditorWindow::name_changed);
    conventional_only_ << lockout;
    form->addRow(lockout);
    form->addRow(binder_->check(
        QStringLiteral("chk_protect"), QStringLiteral("Protect"), &SystemValues::protect));
    form->addRow(binder_->check(QStringLiteral("chk_agc_dig"), QStringLiteral("Digital AGC On"),
        &SystemValues::digital_agc));
    form->addRow(binder_->check(
        QStringLiteral("chk_agc_ana"), QStringLiteral("Analog AGC On"), &SystemValues::analog_agc));
    form->addRow(QStringLiteral("Delay Time:"),
        binder_->list(QStringLiteral("cmb_delay"), system_list_items(QStringLiteral("cmb_delay")),
            &SystemValues::delay));
    make_hold_box(&values_.hold);
    hold_time_box_->setToolTip(QStringLiteral("System Hold Time 0 - 255 Sec."));
    auto *hold_label = new QLabel(QStringLiteral("Hold Time:"), this);
    form->addRow(hold_label, hold_time_box_);
    conventional_only_ << hold_label << hold_time_box_;
    form->addRow(QStringLiteral("Record Output (996XT):"),
        binder_->list(QStringLiteral("cmb_record"), system_list_items(QStringLiteral("cmb_record")),
            &SystemValues::record));
    form->addRow(QStringLiteral("P25 Wait Time:"),
        binder_->list(QStringLiteral("cmb_wait"), system_list_items(QStringLiteral("cmb_wait")),
            &SystemValues::p25_wait));
    grid->addWidget(settings, 1, 0);

    auto *groups = new QGroupBox(QStringLiteral("Enable Group Quickkeys:"), this);
    auto *group_row = new QGridLayout(groups);
    for (int i = 0; i < 10; ++i) {
        // The captions run 1 to 9 and then 0: index 0 shows "1" and index 9 shows "0". The index,
        // not the caption, is the place in group_quick_keys.
        auto *box = new QCheckBox(QString::number((i + 1) % 10), this);
        box->setObjectName(QStringLiteral("chk_grp_%1").arg(i));
        // The clicked signal does not come from setChecked(), so show_values() can set these boxes
        // without marking a user change.
        connect(box, &QCheckBox::clicked, this, [this, i](bool on) {
            values_.group_quick_keys[size_t(i)] = on;
            mark_user_change();
        });
        group_quick_key_checks_[size_t(i)] = box;
        group_row->addWidget(box, 0, i);
    }
    for (int b = 0; b < 2; ++b) {
        auto *button =
            new QPushButton(b == 0 ? QStringLiteral("All On") : QStringLiteral("All Off"), this);
        button->setObjectName(QStringLiteral("Command2_%1").arg(b));
        connect(button, &QPushButton::clicked, this, [this, b] {
            // Button 0 turns the ten keys on and button 1 turns them off. The values change first
            // and show_values() then sets the boxes from them, since setting the boxes would not
            // reach the values.
            values_.group_quick_keys.fill(b == 0);
            show_values();
            mark_user_change();
        });
        // Each button spans five of the ten check box columns: 0 to 4 and 5 to 9.
        group_row->addWidget(button, 1, b * 5, 1, 5);
    }
    grid->addWidget(groups, 2, 0);

    auto *path = new QGroupBox(QStringLiteral("Path + Filename:"), this);
    auto *path_row = new QHBoxLayout(path);
    file_name_label_ = new QLabel(this);
    file_name_label_->setObjectName(QStringLiteral("lbl_filename"));
    file_name_label_->setMinimumWidth(200);
    path_row->addWidget(file_name_label_);
    grid->addWidget(path, 3, 0);

    auto *buttons = new QHBoxLayout;
    auto *refresh = new QPushButton(QStringLiteral("Refresh"), this);
    refresh->setObjectName(QStringLiteral("Command1"));
    connect(refresh, &QPushButton::clicked, this, &SystemEditorWindow::refresh_browser);
    auto *next_free = new QPushButton(QStringLiteral("Find Next Free Qkey"), this);
    next_free->setObjectName(QStringLiteral("command3_0"));
    connect(next_free, &QPushButton::clicked, this, &SystemEditorWindow::find_next_free_quick_key);
    auto *status = new QPushButton(QStringLiteral("Qkey Status"), this);
    status->setObjectName(QStringLiteral("command3_1"));
    // Decided once, when the page is built: a hook set after that would not enable the button.
    status->setEnabled(bool(hooks_.show_quick_key_status));
    connect(status, &QPushButton::clicked, this, &SystemEditorWindow::show_quick_key_status);
    conventional_only_ << next_free << status;
    buttons->addWidget(refresh);
    buttons->addWidget(next_free);
    buttons->addWidget(status);
    buttons->addStretch();
    grid->addLayout(buttons, 4, 0, 1, 2);

    make_picker(page, {this, page});
    conventional_only_ << picker_;
    grid->addWidget(picker_, 0, 1, 4, 1, Qt::AlignTop);

    upgrade_warning_label_ = new QLabel(
        QStringLiteral("Mototrbo + DMR systems are only available on upgraded P2 models! "), this);
    upgrade_warning_label_->setObjectName(QStringLiteral("Label5"));
    QPalette red = upgrade_warning_label_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    upgrade_warning_label_->setPalette(red);
    // Hidden until show_type_layout() meets a type whose layout asks for the warning.
    upgrade_warning_label_->hide();
    grid->addWidget(upgrade_warning_label_, 5, 0, 1, 2);
    grid->setRowStretch(6, 1);
    return page;
}

QWidget *SystemEditorWindow::build_trunk()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Picture1_1"));
    auto *grid = new QGridLayout(page);

    auto *settings = new QGroupBox(QStringLiteral("Settings:"), this);
    auto *form = new QFormLayout(settings);
    struct OptionPair
    {
        const char *name;
        const char *label;
        const char *first;
        const char *second;
        // A pointer to the bool in SystemValues lets one loop serve the three pairs. False stands
        // for the first option and true for the second.
        bool SystemValues::*field;
    };
    // The order is shared with the pairs array in show_values(): pair p has its buttons at
    // options_[p * 2] and options_[p * 2 + 1], so the AFS button of pair 1 is options_[3].
    // Reordering one array without the other would show values on the wrong buttons.
    const OptionPair pairs[] = {
        {"Option1", "ID Mode:", "Scan", "Search", &SystemValues::id_search},
        {"Option4", "Edacs:", "Decimal", "AFS", &SystemValues::afs_format},
        {"Option5", "P25 ID Format:", "Decimal", "HEX", &SystemValues::p25_hex_format},
    };
    int p = 0;
    for (const OptionPair &pair : pairs) {
        auto *row = new QHBoxLayout;
        // Radio buttons under one parent exclude one another by default. A group for each pair
        // keeps a choice in one pair from clearing the choice in another.
        auto *group = new QButtonGroup(this);
        for (int i = 0; i < 2; ++i) {
            auto *option = new QRadioButton(QLatin1String(i ? pair.second : pair.first), this);
            option->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(pair.name)).arg(i));
            group->addButton(option, i);
            row->addWidget(option);
            options_[size_t(p * 2 + i)] = option;
            // Copied so that the click handler holds the member pointer itself; pair refers into
            // an array that ends with this function.
            const auto field = pair.field;
            connect(option, &QRadioButton::clicked, this, [this, field, i] {
                values_.*field = i == 1;
                mark_user_change();
            });
        }
        form->addRow(QLatin1String(pair.label), row);
        // These two rows are added inside the loop so that they stand right under the ID Mode
        // pair.
        if (p == 0) {
            form->addRow(binder_->check(QStringLiteral("Check2"), QStringLiteral("Status Bit On"),
                &SystemValues::status_bit));
            form->addRow(QStringLiteral("Mot EndCode:"),
                binder_->list(QStringLiteral("cmb_endcode"),
                    system_list_items(QStringLiteral("cmb_endcode")), &SystemValues::end_code));
        }
        ++p;
    }
    form->addRow(binder_->check(QStringLiteral("Check3"), QStringLiteral("Priority ID Scan"),
        &SystemValues::priority_id_scan));
    p25_nac_box_ = new QLineEdit(this);
    p25_nac_box_->setObjectName(QStringLiteral("Text1"));
    p25_nac_box_->setToolTip(QStringLiteral("0-4095 or None"));
    // The box takes the NAC as the trunk settings keep it and the scanner takes it: up to three
    // hexadecimal digits, or SRCH.
    hold_to_field_rule(p25_nac_box_, &values_.p25_nac, QStringLiteral("The P25 NAC option"),
        model::field_rule(model::KeyKind::Trunk, model::trunk_field::p25_nac));
    form->addRow(QStringLiteral("P25 NAC option:"), p25_nac_box_);
    form->addRow(new QLabel(QStringLiteral("(for P25 single freq. systems only)"), this));
    grid->addWidget(settings, 0, 0, 2, 1);

    auto *alert = new QGroupBox(QStringLiteral("Alert:"), this);
    auto *alert_form = new QFormLayout(alert);
    alert_form->addRow(QStringLiteral("Tone:"),
        binder_->list(QStringLiteral("cmb_tone"), system_list_items(QStringLiteral("cmb_tone")),
            &SystemValues::alert_tone));
    alert_form->addRow(QStringLiteral("Level:"),
        binder_->list(QStringLiteral("cmb_level"), system_list_items(QStringLiteral("cmb_level")),
            &SystemValues::alert_level));
    alert_form->addRow(QStringLiteral("Color:"),
        binder_->list(QStringLiteral("cmb_color"), system_list_items(QStringLiteral("cmb_color")),
            &SystemValues::alert_color));
    alert_form->addRow(QStringLiteral("Pattern:"),
        binder_->list(QStringLiteral("cmb_patern"), system_list_items(QStringLiteral("cmb_patern")),
            &SystemValues::alert_pattern));
    grid->addWidget(alert, 0, 1);

    auto *fleet = new QGroupBox(QStringLiteral("Fleetmap (Type 1/Type2 Hybrid):"), this);
    auto *fleet_form = new QFormLayout(fleet);
    fleet_form->addRow(QStringLiteral("Fleetmap:"),
        binder_->list(QStringLiteral("cmb_fleet"), system_list_items(QStringLiteral("cmb_fleet")),
            &SystemValues::fleet_map));
    auto *blocks = new QHBoxLayout;
    for (int i = 0; i < 8; ++i) {
        auto *box = new QComboBox(this);
        box->setObjectName(QStringLiteral("cmb_fl_%1").arg(i));
        box->addItems(system_list_items(QStringLiteral("cmb_fl")));
        // The block is stored as the index in the list, not as its text, so the order of the
        // "cmb_fl" items is part of the value's meaning.
        connect(box, &QComboBox::activated, this, [this, i](int index) {
            values_.fleet_blocks[size_t(i)] = index;
            mark_user_change();
        });
        fleet_block_lists_[size_t(i)] = box;
        blocks->addWidget(box);
    }
    fleet_form->addRow(QStringLiteral("Custom:"), blocks);
    grid->addWidget(fleet, 1, 1);
    grid->setRowStretch(2, 1);
    return page;
}

void SystemEditorWindow::build()
{
    auto *layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("systab1"));
    // Pages taller than the work area scroll, and "Load Defaults" stays in sight under them.
    add_page_unlaid(tabs_, ui::scrolled_page(build_general()), QStringLiteral("General"));
    add_page_unlaid(
        tabs_, ui::scrolled_page(build_trunk()), QStringLiteral("Trunk System Parameters"));
    // Nothing brings a tab taken away to the front: "General" stays there instead.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // The test for an index above 0 also ends the recursion: setCurrentIndex(0) emits
        // currentChanged again, this time with 0, and nothing more happens.
        if (index > 0 && !tabs_->isTabVisible(index))
            tabs_->setCurrentIndex(0);
    });
    layout->addWidget(tabs_);
    auto *defaults = new QPushButton(QStringLiteral("Load Defaults"), this);
    defaults->setObjectName(QStringLiteral("cmd_default"));
    // load_defaults() does not mark a change itself, so the button does it afterwards.
    connect(defaults, &QPushButton::clicked, this, [this] {
        load_defaults();
        mark_user_change();
    });
    layout->addWidget(defaults, 0, Qt::AlignLeft);
}

// Copies values_ into the controls and then renews the label and status through name_changed(). It
// does not lay out the pages for the type: callers follow it with switch_type() or
// show_type_layout() where that is needed.
void SystemEditorWindow::show_values()
{
    forget_typed_values();
    // Remembered as the text choose_type() puts back when a new type is refused.
    switched_type_text_ = values_.type;
    if (!tabs_) {
        // Nothing to show them in yet: build_pages() does when it makes the pages.
        switched_since_shown_ = false;
        name_changed();
        return;
    }
    // While this is set, name_changed() leaves the status text and the browser label alone, so
    // filling the boxes one by one does not publish a half-shown system. The call after the flag
    // is cleared does it once.
    showing_ = true;
    binder_->show();
    name_box_->setText(values_.name);
    hold_time_box_->setText(values_.hold);
    number_tag_box_->setText(values_.number_tag);
    p25_nac_box_->setText(values_.p25_nac);
    file_name_label_->setText(values_.file_path);
    file_name_label_->setToolTip(values_.file_path);
    // The clamp keeps the shown index within 0 to 14: a stored 20 shows as 14 and a stored -1 as
    // 0. The stored value itself is not altered.
    for (size_t i = 0; i < 8; ++i)
        fleet_block_lists_[i]->setCurrentIndex(std::clamp(values_.fleet_blocks[i], 0, 14));
    for (size_t i = 0; i < 10; ++i)
        group_quick_key_checks_[i]->setChecked(values_.group_quick_keys[i]);
    // Checking one button of a pair is enough, as its group clears the other. With afs_format
    // true, p is 1 and options_[3] is checked.
    const bool pairs[] = {values_.id_search, values_.afs_format, values_.p25_hex_format};
    for (size_t p = 0; p < 3; ++p)
        options_[p * 2 + (pairs[p] ? 1 : 0)]->setChecked(true);
    showing_ = false;
    name_changed();
}

void SystemEditorWindow::clear()
{
    // Holds back the status text and the browser label in name_changed() until the function
    // returns; the rollback then restores the former value, so nested use works.
    const QScopedValueRollback quiet(resetting_, true);
    values_ = default_system_values();
    if (tabs_)
        tabs_->setCurrentIndex(0);
    show_values();
    switch_type(0);
}

// Puts the settings back to their defaults, the name included, but keeps the type and the file
// path. The result is shown but not written to the data tree here.
void SystemEditorWindow::load_defaults()
{
    // The file the system came from is no setting: the system is still that file's, and the next
    // save writes there.
    SystemValues defaults = default_system_values();
    defaults.type = values_.type;
    defaults.file_path = values_.file_path;
    values_ = std::move(defaults);
    if (tabs_)
        tabs_->setCurrentIndex(0);
    show_values();
    // A type text with no code gives a negative number, which becomes type 0 here. fill() differs:
    // it leaves the type as it was.
    switch_type(std::max(model::system_type_code(values_.type), 0));
}

// Takes over a system read by the browser. filled_system_ is set along with the values, because
// the commits write only when it matches. show_values() comes before switch_type(): without pages
// it clears switched_since_shown_, which the switch must then set.
void SystemEditorWindow::fill(const browser::SystemPanel &panel)
{
    values_ = system_values_from(panel);
    filled_system_ = panel.system;
    show_values();
    // An unknown type keeps the list's choice, and the pages stay as they are.
    const int code = model::system_type_code(values_.type);
    if (code >= 0)
        switch_type(code);
}

// Renews the path of the system in the panel; a call for another system, or for an index of 0 or
// less, is ignored. The value is kept even when there is no label yet, so a commit and
// build_pages() both find the new path.
void SystemEditorWindow::show_file_path(int system, const QString &path)
{
    if (system <= 0 || system != filled_system_)
        return;
    values_.file_path = path;
    if (!file_name_label_)
        return;
    file_name_label_->setText(path);
    file_name_label_->setToolTip(path);
}

int SystemEditorWindow::uncommitted_records() const
{
    return records_added_by_commit(ws_.tv_data, filled_system_);
}

// Writes the panel when it holds the system asked for. With system 3 in the panel, commit(4) does
// nothing, and neither does commit(0).
void SystemEditorWindow::commit(int system)
{
    if (system <= 0 || system != filled_system_)
        return;
    write_records([&] { commit_system(ws_, system, values_, CommitTarget::Loaded); },
        model::EditRefresh::None);
}

void SystemEditorWindow::commit_loaded(model::EditRefresh refresh)
{
    const int system = editing_.loaded_system_index;
    write_records(
        [&] {
            // The test is made inside the edit and not before it, so write_records() still gets
            // the requested refresh when there is nothing to write. refresh_browser() relies on
            // this.
            if (system > 0 && system == filled_system_)
                commit_system(ws_, system, values_, CommitTarget::Loaded);
        },
        refresh);
}

void SystemEditorWindow::commit_current()
{
    // A hidden editor holds no panel of the selection: after a reset or a new data tree it
    // would write stale values.
    const int system = editing_.current_system_index;
    if (!isVisible() || system != filled_system_)
        return;
    // Goes by the current selection and CommitTarget::Current, where the other commits go by the
    // loaded or given system and CommitTarget::Loaded.
    write_records([&] { commit_system(ws_, system, values_, CommitTarget::Current); },
        model::EditRefresh::None);
}

void SystemEditorWindow::refresh_later()
{
    timer_.start();
}

void SystemEditorWindow::choose_type(int code)
{
    const TypeLayout &layout = type_layout(code);
    // Without a hook the choice goes through unasked. With one, a refusal leaves the system table,
    // the tag and the layout untouched, since switch_type() has not run yet: if the list stood at
    // 0 and the user picks 3, it returns to 0.
    if (hooks_.type_chosen
        && !hooks_.type_chosen(editing_.current_system_index, values_.name, layout)) {
        // The list and the panel keep the type the system had.
        values_.type = switched_type_text_;
        system_type_list_->setCurrentIndex(switched_type_);
        return;
    }
    switch_type(code);
}

// Makes a type the current one without asking anybody; choose_type() asks first. It also serves
// clear(), load_defaults() and fill(), so it must work with no pages built.
void SystemEditorWindow::switch_type(int code)
{
    const TypeLayout &layout = type_layout(code);
    switched_type_ = code;
    switched_type_text_ = values_.type;
    if (tabs_) {
        if (system_type_list_->currentIndex() != code)
            system_type_list_->setCurrentIndex(code);
        show_type_layout(layout);
    } else {
        // Tells build_pages() that the switch came after the last show_values(), so it outranks
        // the type text in the values.
        switched_since_shown_ = true;
    }
    const int system = editing_.current_system_index;
    // The table holds the code as text, so type 3 is stored as "3". A negative index means there
    // is no row to write.
    if (system >= 0)
        ws_.system_table.set(system, model::SystemTable::type_col, QString::number(code));
    // Kept for name_changed(), which passes it to system_label(). The hook comes last, so it finds
    // the table, the tag and the layout already switched.
    type_tag_ = layout.tag;
    if (hooks_.type_switched)
        hooks_.type_switched(layout);
}

void SystemEditorWindow::show_type_layout(const TypeLayout &layout)
{
    // A tab taken away is out of every road to it: the tab bar's keys and wheel pass over a tab
    // that is hidden only to the next one enabled, hidden or not.
    ui::show_tab_page(tabs_, 1, layout.trunk_page);
    if (!layout.trunk_page && tabs_->currentIndex() == 1)
        tabs_->setCurrentIndex(0);
    // A trunked system keeps its quick key, hold time and lockout in each site.
    for (QWidget *w : conventional_only_)
        w->setVisible(!layout.trunk_page);
    upgrade_warning_label_->setVisible(layout.warning);
}

// Follows a change of the name, or of the lockout, out to the status text and the browser. The
// length display is renewed even during a reset or while values are being shown; the rest waits.
void SystemEditorWindow::name_changed()
{
    const QString name = shown_name(values_.name);
    show_name_length();
    if (showing_ || resetting_)
        return;
    if (core::MainServices *main = hooks_.main)
        main->set_status_text(name);
    const int system = editing_.current_system_index;
    if (system > 0 && hooks_.set_browser_label) {
        // With no sort_by_type hook the label is made as for a list not sorted by type.
        const bool by_type = hooks_.sort_by_type && hooks_.sort_by_type();
        hooks_.set_browser_label(model::system_key(system),
            system_label(name, values_.quick_key, values_.lockout, type_tag_, by_type));
    }
}

void SystemEditorWindow::refresh_browser()
{
    // The commit and the rebuild of the browser as one edit.
    commit_loaded(model::EditRefresh::Browser);
}

void SystemEditorWindow::find_next_free_quick_key()
{
    // The panel is written first, so that the free key is chosen with the loaded system's latest
    // values in the data tree.
    commit_loaded(model::EditRefresh::None);
    choose_free_quick_key();
}

void SystemEditorWindow::show_quick_key_status()
{
    // Written first for the same reason: the status should count the quick key now in the panel.
    // The refresh is started after the hook returns.
    commit_loaded(model::EditRefresh::None);
    if (hooks_.show_quick_key_status)
        hooks_.show_quick_key_status();
    refresh_later();
}

} // namespace editors
