// The import window's Import (Command2) and Add DMR One Freq (Command20): the snapshot of what is
// shown, ticked and optioned, handed to the import command, and what the command leaves in the
// window's boxes afterwards.
#include "rr/import/import_window.h"

#include "model/workspace.h"
#include "rr/import/import_command.h"
#include "rr/import/tree_widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace rr::import {

namespace {

// The option boxes are found by name: a box the window lacks keeps the option's default.
bool ticked(const QWidget &window, const QString &name, bool fallback)
{
    // Check boxes and radio buttons are both QAbstractButtons, so option1(n) and check8(n) go
    // through the same lookup.
    const auto *box = window.findChild<QAbstractButton *>(name);
    return box ? box->isChecked() : fallback;
}

// A missing box is passed over in silence. setChecked emits toggled when the state really changes
// but does not emit clicked, so slots tied to clicked do not run from here.
void set_ticked(QWidget &window, const QString &name, bool on)
{
    if (auto *box = window.findChild<QAbstractButton *>(name))
        box->setChecked(on);
}

// Line edits are tried before combo boxes, so an edit wins if both carry the name. An edit that
// exists but is empty gives empty text, not the fallback.
QString box_text(const QWidget &window, const QString &name, const QString &fallback = {})
{
    if (const auto *edit = window.findChild<QLineEdit *>(name))
        return edit->text();
    if (const auto *combo = window.findChild<QComboBox *>(name))
        return combo->currentText();
    return fallback;
}

// Only line edits are written. A combo box of this name, which box_text would read, is left as it
// is.
void set_box_text(QWidget &window, const QString &name, const QString &text)
{
    if (auto *edit = window.findChild<QLineEdit *>(name))
        edit->setText(text);
}

// Each flag passes its own current value as the fallback, so the defaults of ImportOptions hold
// for any box the window lacks. Renaming a box therefore does not fail: its option quietly stays
// at the default.
ImportOptions read_options(const QWidget &w)
{
    ImportOptions o;
    // With neither option1(1) nor option1(2) ticked, name_option keeps the value ImportOptions
    // starts with; option1(0) itself is not read.
    if (ticked(w, QStringLiteral("option1(1)"), false))
        o.name_option = SystemNameOption::AgencyOrCounty;
    else if (ticked(w, QStringLiteral("option1(2)"), false))
        o.name_option = SystemNameOption::Custom;
    o.source_name = box_text(w, QStringLiteral("Text1"));
    o.custom_name = box_text(w, QStringLiteral("Text10"));
    o.quick_key = box_text(w, QStringLiteral("Combo8"), QStringLiteral("None"));
    o.primary_cc = ticked(w, QStringLiteral("check8(0)"), o.primary_cc);
    o.alternate_cc = ticked(w, QStringLiteral("check8(1)"), o.alternate_cc);
    o.all_cc = ticked(w, QStringLiteral("check8(3)"), o.all_cc);
    o.import_gps = ticked(w, QStringLiteral("check8(5)"), o.import_gps);
    o.remove_spaces = ticked(w, QStringLiteral("Check3"), o.remove_spaces);
    o.short_alpha = ticked(w, QStringLiteral("Check5"), o.short_alpha);
    o.upper_case = ticked(w, QStringLiteral("Check7"), o.upper_case);
    o.edacs_afs = ticked(w, QStringLiteral("Check9"), o.edacs_afs);
    o.conv_groups = ticked(w, QStringLiteral("Check4(1)"), o.conv_groups);
    o.dmr_one_freq = ticked(w, QStringLiteral("Check22"), o.dmr_one_freq);
    // A missing type box counts as ticked, while a missing Check11 below counts as not ticked.
    for (int i = 0; i < 6; ++i)
        o.tg_types[size_t(i)] = ticked(w, control_name("Check12", i), true);
    o.tag_filter = ticked(w, QStringLiteral("Check11"), false);
    // The text colour of the indicator is itself the state read here. The comparison is exact, so
    // another shade of red would leave tag_filter_blocks_all at its default or make it false; a
    // change of the indicator's colours must be matched here.
    if (const auto *indicator = w.findChild<QLabel *>(QStringLiteral("Label13(6)")))
        o.tag_filter_blocks_all =
            indicator->palette().color(QPalette::WindowText) == QColor(255, 0, 0);
    return o;
}

} // namespace

// import_button_ must already exist, so build_import_frame has to run before this.
void ImportWindow::build_import_hook()
{
    connect(import_button_, &QPushButton::clicked, this, &ImportWindow::import_ticked);
    // The button is a child of the window but sits in no layout. It stays hidden until other code
    // shows it.
    auto *dmr = new QPushButton(QStringLiteral("Add DMR One Freq"), this);
    dmr->setObjectName(QStringLiteral("Command20"));
    dmr->hide();
    connect(dmr, &QPushButton::clicked, this, &ImportWindow::add_dmr_one_freq);
}

// The ticks are applied to a copy of the lists. The method is const, and the session gets the
// changed lists only when show_import_outcome stores them after the command.
ImportSelection ImportWindow::import_selection() const
{
    ImportSelection s;
    s.kind = session_.kind.value_or(Kind::TrunkSystems);
    // trunk_view comes from the first kind button and not from session_.kind, so the two are
    // separate inputs to the import.
    s.trunk_view = kinds_[0]->isChecked();
    s.system_box_text = system_box_->currentText();
    s.county_box_text = county_box_->currentText();
    // The options must be read before the lists are synchronised, because the call below needs
    // dmr_one_freq.
    s.options = read_options(*this);
    s.lists = session_.lists;
    sync_lists_with_tree(s.lists, ticked_keys(*frequency_tree_), ticked_keys(*talkgroup_tree_),
        s.trunk_view, s.options.dmr_one_freq);
    s.trunk = shown_trunk(session_);
    // The three Label10 labels are used without a null test, so they must be built before an
    // import can start.
    for (int i = 0; i < 3; ++i)
        s.county_location[size_t(i)] = label(control_name("Label10", i))->text();
    return s;
}

// The wait cursor covers only the taking of the snapshot; it is restored before the command runs.
// Qt stacks override cursors, so a return added between the two calls would leave the wait cursor
// on.
void ImportWindow::import_ticked()
{
    if (!workspace_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    set_status(QStringLiteral("Wait processing data"));
    ImportSelection selection = import_selection();
    set_status(QStringLiteral("Done"));
    QApplication::restoreOverrideCursor();
    import_snapshot(std::move(selection));
}

// Tests workspace_ itself, since it is dereferenced below and a caller need not have come through
// import_ticked.
void ImportWindow::import_snapshot(ImportSelection selection)
{
    if (!workspace_)
        return;
    // The controls are read only for another family's road, which reads them.
    if (!other_road_ || !other_road_->takes(workspace_->constants().model_code)) {
        show_import_outcome(run_import(std::move(selection), *workspace_));
        return;
    }
    WindowControls controls = window_controls();
    const ImportOutcome outcome =
        run_import(std::move(selection), *workspace_, other_road_.get(), &controls);
    // The controls are shown first and the outcome second. Both can write Text1 and Text10, and
    // unless nothing was chosen the values in the outcome's options are the ones that remain.
    show_window_controls(controls);
    show_import_outcome(outcome);
}

// The window takes ownership and destroys the road it held before. A null road sends every import
// down the plain path in import_snapshot.
void ImportWindow::set_other_family_road(std::unique_ptr<OtherFamilyRoad> road)
{
    other_road_ = std::move(road);
}

// Collects by object name through the whole child tree, hidden controls and nested pages included.
// Controls without a name are left out, as nothing could find them again.
WindowControls ImportWindow::window_controls() const
{
    WindowControls c;
    for (const QAbstractButton *box : findChildren<QAbstractButton *>()) {
        if (box->isCheckable() && !box->objectName().isEmpty())
            c.ticked.insert(box->objectName(), box->isChecked());
    }
    for (const QLineEdit *edit : findChildren<QLineEdit *>()) {
        if (!edit->objectName().isEmpty())
            c.texts.insert(edit->objectName(), edit->text());
    }
    // Labels, line edits and combo boxes share the texts map, so a name has to be unique across
    // all three kinds.
    for (const QLabel *l : findChildren<QLabel *>()) {
        if (!l->objectName().isEmpty())
            c.texts.insert(l->objectName(), l->text());
    }
    for (const QComboBox *combo : findChildren<QComboBox *>()) {
        const QString name = combo->objectName();
        if (name.isEmpty())
            continue;
        c.texts.insert(name, combo->currentText());
        c.indexes.insert(name, combo->currentIndex());
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        c.entries.insert(name, entries);
        // The number goes in only if the conversion succeeds. A combo without numeric data has no
        // entry in item_data, which keeps it distinct from one whose data is 0.
        bool number = false;
        const int data = combo->currentData().toInt(&number);
        if (number)
            c.item_data.insert(name, data);
    }
    for (const QListWidget *list : findChildren<QListWidget *>()) {
        const QString name = list->objectName();
        if (name.isEmpty())
            continue;
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->item(i)->text();
        c.entries.insert(name, entries);
        // The row is -1 when the list has no current item. Lists share entries and indexes with
        // the combo boxes.
        c.indexes.insert(name, list->currentRow());
    }
    c.service_tag_names = tag_names_;
    c.rr_system_id = session_.system ? session_.system->sid : 0;
    return c;
}

// Writes back line edits and combo boxes only. Ticks, label texts, item data and list widgets in
// the controls are not applied to the window here.
void ImportWindow::show_window_controls(const WindowControls &controls)
{
    for (auto it = controls.texts.cbegin(); it != controls.texts.cend(); ++it) {
        auto *edit = findChild<QLineEdit *>(it.key());
        // setText moves the cursor to the end and clears the undo history, so an unchanged edit is
        // left untouched.
        if (edit && edit->text() != it.value())
            edit->setText(it.value());
    }
    for (auto it = controls.entries.cbegin(); it != controls.entries.cend(); ++it) {
        auto *combo = findChild<QComboBox *>(it.key());
        if (!combo)
            continue;
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        // Rebuilding from texts alone drops the data attached to the items, so a combo whose
        // entries are unchanged is not cleared.
        if (shown != it.value()) {
            combo->clear();
            combo->addItems(it.value());
        }
        // The index is set after the entries because adding items to an empty combo selects the
        // first one. Without a stored index the combo ends with no selection, -1.
        const int index = controls.indexes.value(it.key(), -1);
        if (combo->currentIndex() != index)
            combo->setCurrentIndex(index);
    }
}

void ImportWindow::add_dmr_one_freq()
{
    if (!workspace_ || session_.lists.list_view[7].isEmpty())
        return;
    // The snapshot supplies options and box texts, but its lists, already matched to the ticks in
    // the trees, are replaced by the session's own. Ticks not yet stored there have no effect on
    // this import.
    ImportSelection selection = import_selection();
    selection.lists = session_.lists;
    show_import_outcome(run_dmr_import(std::move(selection), *workspace_));
}

void ImportWindow::show_import_outcome(const ImportOutcome &outcome)
{
    // The lists are stored even when nothing was chosen; the return below spares only the boxes.
    session_.lists = outcome.selection.lists;
    if (outcome.result == ImportResult::NothingChosen)
        return;
    const ImportOptions &o = outcome.selection.options;
    set_box_text(*this, QStringLiteral("Text1"), o.source_name);
    set_box_text(*this, QStringLiteral("Text10"), o.custom_name);
    set_ticked(*this, QStringLiteral("check8(3)"), o.all_cc);
    tag_filter_box_->setChecked(o.tag_filter);
    // tag_filters holds a value only if the import decided one; otherwise Check2 keeps its state.
    if (outcome.trunk_effects.tag_filters)
        set_ticked(*this, QStringLiteral("Check2"), *outcome.trunk_effects.tag_filters);
    if (outcome.trunk_effects.fleet_map_zeros) {
        for (int k = 0; k < 8; ++k) {
            QLabel *l = label(control_name("Label24", k));
            // Only empty labels are filled: a blank one becomes "0", while one that shows "5"
            // keeps it.
            if (l->text().isEmpty())
                l->setText(QStringLiteral("0"));
        }
    }
}

} // namespace rr::import
