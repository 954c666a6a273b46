// The service-tag and talkgroup-type filters of the import window: the boxes' handlers, the
// indicators with the blinking error, the filter buttons and the emptying of the record lists.
#include "core/dialogs.h"
#include "rr/import/import_window.h"
#include "rr/import/tree_widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

namespace rr::import {

FilterState ImportWindow::filter_state() const
{
    FilterState f;
    f.tag_filter = tag_filter_box_->isChecked();
    for (size_t n = 0; n < f.tags.size(); ++n)
        f.tags[n] = tag_boxes_[n]->isChecked();
    for (size_t i = 0; i < f.types.size(); ++i)
        f.types[i] = type_filter_boxes_[i]->isChecked();
    return f;
}

// The state is also kept as a property of the label, because blink_tick and indicator_double_click
// read it back from there.
void ImportWindow::set_indicator(int index, Indicator state)
{
    QLabel *l = filter_indicators_[size_t(index)];
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, indicator_colour(state));
    l->setPalette(p);
    l->setProperty("indicator", int(state));
}

void ImportWindow::set_type_indicators()
{
    const std::array<Indicator, 6> states = filter_state().type_indicators();
    for (int i = 0; i < 6; ++i)
        set_indicator(i, states[size_t(i)]);
}

// Indicator 6 belongs to the service tags, 0 to 5 to the types. The status line is emptied first,
// so an earlier error text goes once the error is over.
void ImportWindow::check_service_filter()
{
    const FilterState f = filter_state();
    set_indicator(6, f.tag_filter ? Indicator::On : Indicator::Off);
    set_status(QString());
    if (f.tag_error()) {
        core::dialogs().beep();
        set_indicator(6, Indicator::Error);
        set_status(service_tag_error_text());
    }
}

void ImportWindow::all_on_off(int index)
{
    // Each box that changes runs its own handler on the way.
    FilterState f = filter_state();
    // 0 opens the types, 1 and 2 set or clear the tags, and other values change nothing. The goal
    // is worked out before a box is touched, so handlers running in between do not alter it.
    if (index == 0)
        f.all_types_on();
    else if (index == 1)
        f.all_tags_on();
    else if (index == 2)
        f.all_tags_off();
    else
        return;
    for (size_t i = 0; i < f.types.size(); ++i)
        type_filter_boxes_[i]->setChecked(f.types[i]);
    for (size_t n = 0; n < f.tags.size(); ++n)
        tag_boxes_[n]->setChecked(f.tags[n]);
    check_service_filter();
}

void ImportWindow::apply_type_filter()
{
    if (job_running())
        return;
    // Types apply to the talkgroups of a trunked system, so the other kinds are not loaded again.
    if (session_.kind == Kind::TrunkSystems)
        system_click();
    check_service_filter();
}

void ImportWindow::reset_all_filters()
{
    FilterState f = filter_state();
    f.reset_all();
    for (size_t i = 0; i < f.types.size(); ++i)
        type_filter_boxes_[i]->setChecked(true);
    tag_filter_box_->setChecked(false);
    for (size_t n = 0; n < f.tags.size(); ++n)
        tag_boxes_[n]->setChecked(f.tags[n]);
}

// Does one half of the blink per call: a label in error is hidden, and the next call shows it
// again. isHidden() looks at the label's own flag, so a hidden window does not disturb the
// alternation.
void ImportWindow::blink_tick()
{
    QLabel *st = filter_indicators_[6];
    if (Indicator(st->property("indicator").toInt()) == Indicator::Error && !st->isHidden()) {
        st->hide();
        set_status(service_tag_error_text());
        st->setToolTip(QStringLiteral("ERROR: all service tags disabled!"));
        return;
    }
    st->show();
}

void ImportWindow::indicator_double_click(int index)
{
    // In the error state a double click turns the tag filter off; the check below then sets the
    // indicator anew.
    if (index == 6
        && Indicator(filter_indicators_[6]->property("indicator").toInt()) == Indicator::Error)
        tag_filter_box_->setChecked(false);
    check_service_filter();
}

void ImportWindow::clear_lists()
{
    session_.lists.clear();
    for (QTreeWidget *list : record_lists_)
        list->clear();
    recent_updates_list_->clear();
    for (const char *name : {"List1", "List2"}) {
        // Found by object name, and passed over when the window has no such list.
        if (auto *list = findChild<QListWidget *>(QLatin1String(name)))
            list->clear();
    }
    clear_tags();
}

} // namespace rr::import
