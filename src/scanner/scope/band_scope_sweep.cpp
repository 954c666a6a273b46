// The band scope window's sweep: the range from the boxes, Start/Update and Stop, the reception
// of each tick with its read-outs, the hit list with its commands and the report, and the range
// buttons.
#include "core/dialogs.h"
#include "core/folders.h"
#include "core/frequency.h"
#include "core/number_text.h"
#include "core/text_files.h"
#include "scanner/scope/band_scope_window.h"
#include "scanner/scope/scope_pictures.h"
#include "scanner/scope/scope_report.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace scanner::scope {

// Carries a sweep from the range boxes to the hit list. start_sweep() turns the boxes into a range
// and a plan, resets the model and the graphs and hands the search commands to the link;
// sweep_started() then starts the timer, and sweep_reception() feeds the link's stream to the
// model and refreshes the pictures, read-outs and list from it. The model is the shared state:
// show_rows() copies the rows it marks as changed, and the report is built from it, not from the
// list widget. The model holds the ends of the range in units of 100 Hz, so 118.5 MHz is 1185000.
RangeBoxes BandScopeWindow::range_boxes() const
{
    RangeBoxes boxes;
    boxes.mode = range_mode_options_[0]->isChecked() ? RangeMode::StartStop
        : range_mode_options_[1]->isChecked()        ? RangeMode::CenterSpan
                                                     : RangeMode::None;
    boxes.start = frequency_boxes_[2]->text();
    boxes.stop = frequency_boxes_[3]->text();
    boxes.center = frequency_boxes_[4]->text();
    boxes.span = frequency_boxes_[5]->text();
    return boxes;
}

// The order matters: the step count is worked out from both ends and the step code, so these must
// be fresh before step_count_of() runs.
void BandScopeWindow::derive_steps()
{
    compute_sweep_range(range_boxes(), model_.sweep_low, model_.sweep_high);
    const QString step = step_list_->currentText();
    model_.step_size = step_size_of(step);
    model_.step_code = step_code_of(step);
    model_.step_count = step_count_of(model_.sweep_low, model_.sweep_high, model_.step_code);
}

void BandScopeWindow::write_range_labels()
{
    range_scale_labels_[0]->setText(mhz_text(model_.sweep_low));
    range_scale_labels_[1]->setText(mhz_text(model_.sweep_high));
    // The middle is taken in double, so an odd width keeps its half until round_even() makes a
    // whole number of it. Ends of 1180000 and 1190000 give 1185000.
    range_scale_labels_[2]->setText(
        mhz_text(round_even(double(model_.sweep_high - model_.sweep_low) / 2 + model_.sweep_low)));
}

// The range is judged before the statistics are touched. A refused one returns with the timer
// stopped and the last sweep's tables, graphs and list still there, though the boxes and the
// model's two ends have already changed. Without a link the window is prepared all the same, but
// no command goes out.
void BandScopeWindow::start_sweep()
{
    reception_timer_->stop();
    // What the user typed, for a message on a box that normalising leaves without a frequency.
    const RangeBoxes typed = range_boxes();
    // Start, stop and centre are normalised; the span in box 5 stays as typed. A box is written
    // only when its text differs, since setText() would also reset the cursor and the undo
    // history.
    for (int i = 2; i <= 4; ++i) {
        QString value = frequency_boxes_[i]->text();
        const QString normal = core::check_frequency(value);
        if (normal != frequency_boxes_[i]->text())
            frequency_boxes_[i]->setText(normal);
    }
    spectrum_graph_.show_background = !ignore_below_squelch_box_->isChecked();
    spectrum_graph_.show_min_level = min_level_box_->isChecked();
    compute_sweep_range(range_boxes(), model_.sweep_low, model_.sweep_high);
    frequency_boxes_[0]->setText(QString::number(model_.sweep_low));
    frequency_boxes_[1]->setText(QString::number(model_.sweep_high));

    HistoryEntry entry;
    entry.low_text = frequency_boxes_[0]->text();
    entry.high_text = frequency_boxes_[1]->text();
    entry.start = frequency_boxes_[2]->text();
    entry.stop = frequency_boxes_[3]->text();
    entry.center = frequency_boxes_[4]->text();
    entry.span = frequency_boxes_[5]->text();
    entry.sweep_low = model_.sweep_low;
    entry.sweep_high = model_.sweep_high;
    entry.step_text = step_list_->currentText();
    entry.start_stop = range_mode_options_[0]->isChecked();
    entry.center_span = range_mode_options_[1]->isChecked();
    // The entry is written before the plan is judged, so a range that plan_sweep() refuses enters
    // the history too.
    core::make_folder_path(core::data_folder());
    append_history(core::data_folder() + QStringLiteral("/bandscope.txt"), entry);

    const SweepPlan plan =
        plan_sweep(model_.sweep_low, model_.sweep_high, step_list_->currentText());
    if (!plan.error.isEmpty()) {
        // The message names the values the boxes hold: a box without a number feeds no end.
        const QString note =
            kept_range_note(typed, range_boxes(), model_.sweep_low, model_.sweep_high);
        core::dialogs().message(note.isEmpty() ? plan.error : plan.error + QLatin1Char(' ') + note);
        return;
    }
    write_range_labels();
    model_.reset(plan, step_list_->currentText());
    status_label_->setText(model_.status_line(false));
    attenuator_label_->setText(attenuator_box_->isChecked() ? QStringLiteral("ATT ON") : QString());
    // Only the interval is set here; the timer waits for sweep_started(). interval_scale_ may be
    // empty, and then the plan's own interval holds.
    reception_timer_->setInterval(
        interval_scale_ ? interval_scale_(plan.interval_ms) : plan.interval_ms);

    spectrum_graph_.item_count = model_.step_count;
    redraw_spectrum();
    spectrum_graph_.clear_all(model_.statistics);
    waterfall_graph_.steps = model_.step_count;
    draw_waterfall_row();
    // When the range has not changed, the waterfall and the hit list carry over into the new
    // sweep. show_rows() has to follow the model's clear_list(), or the widget would keep its old
    // rows.
    if (range_changed_) {
        waterfall_graph_.clear();
        model_.clear_list();
        show_rows();
        range_changed_ = false;
    }
    waterfall_picture_->update();
    tabs_->setCurrentIndex(1);

    if (!link_)
        return;
    SearchSettings search;
    search.sweep_low = model_.sweep_low;
    search.sweep_high = model_.sweep_high;
    search.step_index = step_list_->currentIndex();
    search.mode_index = mode_list_->currentIndex();
    search.custom_search_index = custom_search_list_->currentIndex();
    search.attenuator = attenuator_box_->isChecked();
    link_->start(port_, custom_search_line(search),
        custom_search_group_line(custom_search_list_->currentIndex()));
}

void BandScopeWindow::sweep_started()
{
    reception_timer_->start();
}

void BandScopeWindow::stop_sweep()
{
    // The timer goes first, so no later tick asks for data from a link that was told to stop.
    reception_timer_->stop();
    if (link_)
        link_->stop();
    if (save_waterfall_box_->isChecked())
        save_waterfall();
}

ScopeClock BandScopeWindow::clock_now() const
{
    // All fields come from this one reading, so the date and the time cannot fall on different
    // sides of midnight. clock_, when set, replaces the system clock.
    const QDateTime now = clock_ ? clock_() : QDateTime::currentDateTime();
    ScopeClock clock;
    clock.hour = now.time().hour();
    // Qt counts Monday as 1 and Sunday as 7; here Sunday is 1 and Saturday 7. Sunday: 7 % 7 + 1 =
    // 1; Monday: 1 % 7 + 1 = 2.
    clock.weekday = now.date().dayOfWeek() % 7 + 1;
    clock.date = now.date().toString(QStringLiteral("MM-dd-yyyy"));
    clock.time = now.time().toString(QStringLiteral("HH:mm:ss"));
    return clock;
}

void BandScopeWindow::sweep_reception()
{
    if (!link_)
        return;
    // The model and the read-outs share this reading, so the hour and day counts shown belong to
    // the same hour and weekday the model was given.
    const ScopeClock clock = clock_now();
    // The squelch box and the threshold slider are read again on each tick, so a change takes
    // effect in the middle of a sweep.
    model_.use_squelch_flag = squelch_flag_box_->isChecked();
    model_.log_threshold = threshold_slider_->value();
    const std::int64_t sweeps_before = model_.sweep_count;
    model_.receive(link_->take_stream(), clock);
    // The marker must be placed before redraw_spectrum(), which copies its position to the
    // picture.
    if (model_.marker_step >= 0)
        spectrum_graph_.place_marker(model_.marker_step, spectrum_picture_->size());
    redraw_spectrum();
    draw_waterfall_row();
    waterfall_picture_->update();
    if (model_.sweep_count != sweeps_before)
        status_label_->setText(model_.status_line(true));
    update_read_outs(clock);
    show_rows();
}

// Labels 7 and 8 are left out because set_threshold() writes them. The weekday, 1 to 7, is used
// directly as an index, so day_sweep_counts needs eight elements.
void BandScopeWindow::update_read_outs(const ScopeClock &clock)
{
    // Frequencies in MHz, as the other windows show them.
    statistics_labels_[0]->setText(frequency_read_out(model_.last_hit));
    statistics_labels_[1]->setText(model_.last_level);
    statistics_labels_[2]->setText(QString::number(model_.sweep_count));
    statistics_labels_[3]->setText(QString::number(model_.hit_frequency_count));
    statistics_labels_[4]->setText(QString::number(model_.hour_sweeps(clock.hour, clock.weekday)));
    statistics_labels_[5]->setText(QString::number(model_.day_sweep_counts[size_t(clock.weekday)]));
    statistics_labels_[6]->setText(QString::number(model_.total_hits));
    statistics_labels_[9]->setText(frequency_read_out(model_.active_frequency));
    statistics_labels_[10]->setText(model_.sweep_speed);
    graph_labels_[4]->setText(frequency_read_out(model_.active_frequency));
}

// Items are found by the row's key and not by position, because sorting moves them about in the
// widget. A key seen for the first time gets a new item at the end of the list.
QTreeWidgetItem *BandScopeWindow::item_for_row(int row)
{
    const HitRow &r = model_.hit_rows[size_t(row)];
    QTreeWidgetItem *item = items_.value(r.key);
    if (!item) {
        item = new QTreeWidgetItem(hit_list_);
        items_.insert(r.key, item);
    }
    return item;
}

void BandScopeWindow::show_rows()
{
    if (model_.rows_reset) {
        // clear() deletes the items, so the key map must be emptied with it or it would hold
        // dangling pointers. This comes before the test for changed rows, so a list that was just
        // emptied is cleared on screen too.
        hit_list_->clear();
        items_.clear();
        model_.rows_reset = false;
    }
    if (model_.changed_rows.empty())
        return;
    hit_list_->setUpdatesEnabled(false);
    for (int row : model_.changed_rows) {
        // The test comes before the cast to size_t, which would turn a negative row into a huge
        // index.
        if (row < 0 || row >= int(model_.hit_rows.size()))
            continue;
        QTreeWidgetItem *item = item_for_row(row);
        const HitRow &r = model_.hit_rows[size_t(row)];
        // Columns 0 to 8 mirror the model. Column 9 is left alone, as sort_by_column() keeps its
        // sort key there.
        for (int c = 0; c < 9; ++c)
            if (item->text(c) != r.columns[size_t(c)])
                item->setText(c, r.columns[size_t(c)]);
    }
    model_.changed_rows.clear();
    hit_list_->setUpdatesEnabled(true);
}

void BandScopeWindow::clear_list()
{
    model_.clear_list();
    show_rows();
}

void BandScopeWindow::select_all(bool selected)
{
    for (int i = 0; i < hit_list_->topLevelItemCount(); ++i)
        hit_list_->topLevelItem(i)->setSelected(selected);
}

void BandScopeWindow::copy_selected()
{
    QString text;
    for (int i = 0; i < hit_list_->topLevelItemCount(); ++i) {
        const QString frequency = hit_list_->topLevelItem(i)->text(0);
        // Column 0 is read back as a number and converted to MHz text, in the order the list now
        // shows. Each frequency ends with a CR, the last one too.
        text += mhz_text(std::int64_t(core::leading_number(frequency))) + QLatin1Char('\r');
    }
    QGuiApplication::clipboard()->setText(text);
}

// The widget compares cells as text, which would put "12" before "5". For the numeric columns a
// key padded to eight digits goes into column 9 and is sorted instead: "00000005" comes before
// "00000012". A cell that is no number is its own key.
void BandScopeWindow::sort_by_column(int column)
{
    const QString title = hit_list_titles().value(column);
    int key = column;
    if (title == QLatin1String("Hits:") || title == QLatin1String("Low:")
        || title == QLatin1String("High:") || title == QLatin1String("Occupancy (%):")) {
        for (int i = 0; i < hit_list_->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = hit_list_->topLevelItem(i);
            const QString value = item->text(column);
            bool ok = false;
            const double number = value.trimmed().toDouble(&ok);
            item->setText(9,
                ok ? QStringLiteral("%1").arg(round_even(number), 8, 10, QLatin1Char('0')) : value);
        }
        key = 9;
    }
    // One direction serves all columns, so a click on another column flips it as well.
    sort_ascending_ = !sort_ascending_;
    hit_list_->sortItems(key, sort_ascending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void BandScopeWindow::save_report()
{
    if (!model_.tables_made || model_.step_count == 0)
        return; // no statistics exist before the first Start/Update
    const QDateTime now = clock_ ? clock_() : QDateTime::currentDateTime();
    QString time_format = QLocale().timeFormat(QLocale::LongFormat);
    // The long format can name the time zone, as in "h:mm:ss AP t". Removing the "t" leaves a
    // space at the end, which trimmed() takes off below.
    time_format.remove(QLatin1Char('t'));
    const QByteArray report = band_scope_report(model_, model_.hit_rows,
        QLocale().toString(now.time(), time_format.trimmed()),
        QLocale().toString(now.date(), QLocale::ShortFormat));
    // The report is already built from the model's rows, so this sort changes only the list on
    // screen. With the flag set to match, the next column click sorts descending.
    hit_list_->sortItems(0, Qt::AscendingOrder);
    sort_ascending_ = true;
    core::make_folder_path(core::data_folder());
    // The file name is made from the whole seconds since midnight: 01:02:03 gives 3723.
    const QString path = core::data_folder() + QLatin1Char('/')
        + report_file_name(now.time().msecsSinceStartOfDay() / 1000);
    const core::TextFileWrite written = core::write_text_file(path, report);
    if (written.ok)
        core::dialogs().message(
            QStringLiteral("The statistical results of this search are saved in ")
            + QDir::toNativeSeparators(path));
    else
        core::dialogs().message(QStringLiteral("The report could not be saved in ")
            + QDir::toNativeSeparators(path) + QStringLiteral(": ") + written.error);
}

// Keeps the start and moves the stop as far as max_stop_text() allows for the step. The low end
// must be set first, because the stop is derived from it; if the start box holds no number, the
// model's earlier low end is used.
void BandScopeWindow::max_range()
{
    const QString step = step_list_->currentText();
    model_.step_size = step_size_of(step);
    for (int i = 2; i <= 4; ++i) {
        QString value = frequency_boxes_[i]->text();
        const QString normal = core::check_frequency(value);
        if (normal != frequency_boxes_[i]->text())
            frequency_boxes_[i]->setText(normal);
    }
    if (const auto start = box_number(frequency_boxes_[2]->text()))
        model_.sweep_low = std::int32_t(round_even(*start * 10000));
    frequency_boxes_[3]->setText(max_stop_text(model_.sweep_low, step));
    // The high end is read back from the box, so the model agrees with the text shown.
    if (const auto stop = box_number(frequency_boxes_[3]->text()))
        model_.sweep_high = std::int32_t(round_even(*stop * 10000));
}

// Halves the width around the same middle: 1200000 to 1300000 becomes 1225000 to 1275000. Nothing
// changes unless both boxes hold numbers.
void BandScopeWindow::half_range()
{
    const auto low = box_number(frequency_boxes_[0]->text());
    const auto high = box_number(frequency_boxes_[1]->text());
    if (!low || !high)
        return;
    const double middle = *low + (*high - *low) / 2;
    model_.sweep_low = std::int32_t(round_even(middle - (*high - *low) / 4));
    model_.sweep_high = std::int32_t(round_even(middle + (*high - *low) / 4));
    frequency_boxes_[0]->setText(QString::number(model_.sweep_low));
    frequency_boxes_[1]->setText(QString::number(model_.sweep_high));
}

// Makes the range four times as wide around the same middle: 1200000 to 1300000 becomes 1050000 to
// 1450000. Two calls of half_range() undo one of these, apart from rounding.
void BandScopeWindow::widen_range()
{
    const auto low = box_number(frequency_boxes_[0]->text());
    const auto high = box_number(frequency_boxes_[1]->text());
    if (!low || !high)
        return;
    const double middle = *low + (*high - *low) / 2;
    model_.sweep_low = std::int32_t(round_even(middle - 2 * (*high - *low)));
    model_.sweep_high = std::int32_t(round_even(middle + 2 * (*high - *low)));
    frequency_boxes_[0]->setText(QString::number(model_.sweep_low));
    frequency_boxes_[1]->setText(QString::number(model_.sweep_high));
}

} // namespace scanner::scope
