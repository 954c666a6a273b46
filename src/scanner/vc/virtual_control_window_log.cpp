// The logging and recording half of the virtual control window: its controls, the timers that
// drive the activity log, recorder, feed and countdown, the emergency alerts, and the history file
// at start and close. The work itself lies in the plain classes; this file wires and shows.
#include "core/control_names.h"
#include "core/dialogs.h"
#include "core/folders.h"
#include "core/settings.h"
#include "core/text_files.h"
#include "grid/text_grid_model.h"
#include "scanner/scope/strip_chart.h"
#include "scanner/vc/activity_feed.h"
#include "scanner/vc/activity_log.h"
#include "scanner/vc/emergency_alerts.h"
#include "scanner/vc/log_files.h"
#include "scanner/vc/vc_settings.h"
#include "scanner/vc/virtual_control_window.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QProcess>
#include <climits>

namespace scanner::vc {

namespace {

using core::indexed;

// Paints the activity graph into its picture.
class GraphPicture : public QObject
{
public:
    // Holds the list by reference, so new values show at the next paint without being handed over.
    // The list has to live as long as the watched widget can still be painted.
    GraphPicture(QList<double> &values, QObject *parent)
        : QObject(parent)
        , values_(values)
    {
        graph.background = QColor(0, 0, 0);
        graph.foreground = QColor(0, 255, 0);
        graph.border_color = QColor(255, 0, 0);
        graph.border_size = 0;
        graph.resolution = 720;
        graph.grid_color = QColor(0, 128, 128);
        graph.grid_visible = true;
    }

    // Takes over painting of the watched widget. Returning true for a paint event keeps the
    // widget's own paintEvent from running and drawing over the graph; every other event returns
    // false and goes on as usual. The cast relies on the filter being installed on a QWidget only.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto *picture = static_cast<QWidget *>(watched);
        QPainter painter(picture);
        graph.draw(painter, picture->size(), values_);
        return true;
    }

    scope::StripChart graph;

private:
    QList<double> &values_;
};

// open_grid and save_grid both ask here, so the history is read back from the same path it was
// written to.
QString log_grid_path()
{
    return core::app_data_folder() + QStringLiteral("/loggrid.ini");
}

// The object name matters as much as the caption: connect_logging and the handlers find these
// buttons again by that name, so renaming one here means renaming it there too. The parent owns
// the button.
QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QRect &at)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(at);
    return b;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text, const QRect &at)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(at);
    return l;
}

QString default_mixer()
{
#ifdef Q_OS_WIN
    return QStringLiteral("sndvol32.exe -r");
#else
    return QStringLiteral("pavucontrol -t 4");
#endif
}

} // namespace

// Everything the logging half owns.
struct VcLogging
{
    // Members are initialised in the order they are declared, not in the order of this list, and
    // the order counts: log, recorder and feed take *clock, and the recorder takes *own_audio. A
    // default capture is made only when the setup brings none. A clock or capture from the setup
    // is merely pointed to, so it has to outlive this object.
    VcLogging(ReceptionState &reception, const VcWindowSetup &setup)
        : clock(setup.clock ? setup.clock : &own_clock)
        , own_audio(setup.audio ? nullptr : make_default_audio_capture())
        , log(reception, *clock)
        , recorder(reception, setup.audio ? *setup.audio : *own_audio, *clock)
        , feed(*clock)
    {
        // The model works on the log's own rows, not on a copy, so the table view and the log
        // share one grid. The model is declared after the log and is therefore destroyed before
        // the rows go.
        model.set_grid(&log.rows());
    }

    Clock own_clock;
    // May point at own_clock inside this same object, so a VcLogging must stay where it was
    // created.
    const Clock *clock;
    // Null when the setup supplied the capture. Declared before the recorder so that it is
    // destroyed after the recorder that refers to it.
    std::unique_ptr<AudioCapture> own_audio;
    ActivityLog log;
    Recorder recorder;
    EmergencyAlerts emergency;
    ActivityFeed feed;
    LogFileWriter writer;
    grid::TextGridModel model;
    QTimer log_tick_timer;
    QTimer quick_log_timer;
    QTimer feed_timer;
    QTimer countdown_timer;
    // Owned by the window, which is its parent; this is only a pointer to it.
    QMenu *log_menu = nullptr;
};

// The delete stands here because VcLogging is a complete type only in this source file; elsewhere
// its destructor could not be called properly.
void VcLoggingDeleter::operator()(VcLogging *logging) const
{
    delete logging;
}

// This and the three accessors below hand out references into log_, so they may be called only
// after build_log_controls has created it, and the references end with it.
ActivityLog &VirtualControlWindow::activity_log()
{
    return log_->log;
}

Recorder &VirtualControlWindow::recorder()
{
    return log_->recorder;
}

EmergencyAlerts &VirtualControlWindow::emergency()
{
    return log_->emergency;
}

ActivityFeed &VirtualControlWindow::activity_feed()
{
    return log_->feed;
}

// The recorder and the file writer get this as their report callback, so their failures reach the
// user the same way as the window's own.
void VirtualControlWindow::show_message(const QString &text)
{
    core::dialogs().message(text);
}

// --- controls ---

void VirtualControlWindow::build_log_controls()
{
    // Has to come first: the table model, the menu pointer and the graph's values used below all
    // live in this object. The pages Picture2 0 to 5 and controls such as Label10, List2 and
    // pic_bar are only looked up here, so they must already exist.
    log_.reset(new VcLogging(vc_.reception(), setup_));

    QWidget *history = control(indexed("Picture2", 0));
    history_grid_ = new QTableView(history);
    history_grid_->setObjectName(QStringLiteral("loggrid"));
    history_grid_->setGeometry(2, 2, 560, 180);
    history_grid_->setModel(&log_->model);
    history_grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    history_grid_->verticalHeader()->setDefaultSectionSize(core::TextGrid::default_row_height + 2);
    history_grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    history_grid_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    history_grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    history_grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    log_->log_menu = new QMenu(QStringLiteral("popie"), this);
    log_->log_menu->setObjectName(QStringLiteral("popie"));
    log_->log_menu->addAction(QStringLiteral("Copy To Clipboard"))
        ->setObjectName(QStringLiteral("mnu_copy"));
    auto *spare_list = new QListWidget(history);
    spare_list->setObjectName(QStringLiteral("List4"));
    spare_list->setGeometry(566, 2, 130, 80);
    button(history, QStringLiteral("Command1"), QStringLiteral("Clear Log"), {566, 86, 130, 22});
    button(history, QStringLiteral("Command3"), QStringLiteral("Save Log"), {566, 110, 130, 22});
    button(history, QStringLiteral("Command15"), QStringLiteral("Pause Log"), {566, 134, 130, 22});
    auto *search = button(
        history, QStringLiteral("Command16"), QStringLiteral("Freq Search"), {566, 158, 130, 22});
    search->setToolTip(
        QStringLiteral("Click on a frequency and then press this button to search RR database"));
    // While this button is hidden, search_log_frequency returns without doing anything.
    search->hide();

    QWidget *recorder_page = control(indexed("Picture2", 1));
    button(recorder_page, QStringLiteral("Command12"), QStringLiteral("Start Recorder"),
        {290, 8, 160, 24});
    button(recorder_page, QStringLiteral("Command2"), QStringLiteral("Set Recording Volume"),
        {290, 40, 160, 24});

    QWidget *misc = control(indexed("Picture2", 2));
    control(QStringLiteral("Label10"))->setGeometry(86, 50, 310, 18);
    button(misc, QStringLiteral("Command8"), QStringLiteral("..."), {400, 48, 30, 22});
    label(misc, QStringLiteral("Label6"), QStringLiteral("0"), {370, 122, 40, 18});

    QWidget *emergency_page = control(indexed("Picture2", 3));
    auto *tgids = new QGroupBox(QStringLiteral("Emergency TGID's:"), emergency_page);
    tgids->setObjectName(QStringLiteral("Frame_emergency"));
    tgids->setGeometry(244, 0, 200, 204);
    // Setting a new parent hides a widget in Qt, so the show() below is needed even if the list
    // was visible before.
    control(QStringLiteral("List2"))->setParent(tgids);
    control(QStringLiteral("List2"))->setGeometry(6, 18, 120, 150);
    control(QStringLiteral("List2"))->show();
    control(QStringLiteral("List3"))->hide(); // kept, never shown
    auto *entry = new QLineEdit(tgids);
    entry->setObjectName(QStringLiteral("Text10"));
    entry->setGeometry(6, 174, 120, 22);
    button(tgids, QStringLiteral("Command4"), QStringLiteral("Add"), {132, 174, 60, 22});
    button(tgids, QStringLiteral("Command5"), QStringLiteral("Remove"), {132, 18, 60, 22});

    QWidget *occupancy = control(indexed("Picture2", 4));
    control(QStringLiteral("pic_bar"))->setGeometry(4, 4, 690, 160);
    // The filter reads the feed's values directly; feed_tick only has to call update() on pic_bar
    // to get a fresh graph.
    control(QStringLiteral("pic_bar"))
        ->installEventFilter(new GraphPicture(log_->feed.values(), this));
    const int label_x[] = {600, 4, 300}; // now, 720 and 360 minutes ago
    for (int i = 0; i < 3; ++i)
        label(occupancy, indexed("Label5", i), QStringLiteral("---"), {label_x[i], 168, 90, 18});

    QWidget *files = control(indexed("Picture2", 5));
    control(QStringLiteral("Label12"))->setGeometry(48, 122, 600, 18);
    button(files, QStringLiteral("Command9"), QStringLiteral("..."), {652, 120, 30, 22});
    button(files, QStringLiteral("Command10"), QStringLiteral("All On"), {158, 94, 80, 22});
}

void VirtualControlWindow::set_history_column_width(int col, int twips)
{
    // Column 0 of the grid is the view's vertical header, so grid column n is view column n - 1.
    // Widths come in twips, 15 to a pixel, and the division drops the remainder: 1000 twips become
    // 66 pixels.
    if (col == 0)
        history_grid_->verticalHeader()->setFixedWidth(twips / 15);
    else
        history_grid_->setColumnWidth(col - 1, twips / 15);
}

int VirtualControlWindow::history_column_twips(int col) const
{
    // Reverse of set_history_column_width, with the same shift by one column. Because of the
    // rounding there, a width set as 1000 twips comes back as 990 (66 * 15); multiples of 15 come
    // back unchanged.
    return (col == 0 ? history_grid_->verticalHeader()->width()
                     : history_grid_->columnWidth(col - 1))
        * 15;
}

// --- wiring ---

void VirtualControlWindow::connect_logging()
{
    // Needs build_log_controls to have run, since it uses log_ and looks up the buttons made
    // there. No timer is started here; load_logging starts the log tick and the feed, while the
    // other two wait for the log's callbacks.
    VcLogging &l = *log_;
    ReceptionState &r = vc_.reception();
    l.log_tick_timer.setObjectName(QStringLiteral("Timer3"));
    l.log_tick_timer.setInterval(setup_.log_tick_ms);
    l.quick_log_timer.setObjectName(QStringLiteral("Timer14"));
    l.quick_log_timer.setInterval(setup_.quick_log_delay_ms);
    // One shot, so each arming by the log leads to at most one quick_log_action.
    l.quick_log_timer.setSingleShot(true);
    l.feed_timer.setObjectName(QStringLiteral("Timer15"));
    l.feed_timer.setInterval(setup_.feed_ms);
    l.countdown_timer.setObjectName(QStringLiteral("Timer16"));
    l.countdown_timer.setInterval(setup_.countdown_ms);
    l.recorder.set_intervals(setup_.recorder);
    l.recorder.temp_folder = core::app_data_folder();
    l.recorder.report = [this](const QString &m) { show_message(m); };
    l.writer.report = [this](const QString &m) { show_message(m); };
    // The boxes and the folder label are read at the moment the recorder calls this, so a change
    // on the page needs no signal of its own and counts from the next call on.
    l.recorder.refresh_names = [this](RecordingNameOptions &o) {
        o.recordings_folder = core::recordings_folder();
        o.custom_path = control<QCheckBox>(QStringLiteral("Check5"))->isChecked();
        o.custom_base = control<QLabel>(QStringLiteral("Label12"))->text();
        o.per_system = control<QCheckBox>(QStringLiteral("Check4"))->isChecked();
        o.per_day = control<QCheckBox>(QStringLiteral("Check7"))->isChecked();
        o.per_hour = control<QCheckBox>(QStringLiteral("check8"))->isChecked();
        o.per_channel = control<QCheckBox>(QStringLiteral("Check11"))->isChecked();
        // The part flags follow the index of the Check17 boxes, 0 to 8. tick_all_name_parts uses
        // the same nine, so both loops must change together.
        for (int i = 0; i < 9; ++i)
            o.parts[size_t(i)] = control<QCheckBox>(indexed("Check17", i))->isChecked();
    };

    ActivityLog &log = l.log;
    // The path is looked up for each line, so after choose_event_log_file the next line already
    // goes to the new file.
    log.append_line = [this](
                          const QString &line) { log_->writer.append_line(event_log_path_, line); };
    log.press_panel_key = [this](int index) { press_panel_key(index); };
    log.hide_busy = [this] { control(QStringLiteral("pic_busy"))->hide(); };
    // The only place that starts the countdown timer. It repeats from then on, until the next
    // restart or shut_down_logging.
    log.restart_countdown = [this] {
        log_->countdown_timer.stop();
        log_->countdown_timer.start();
    };
    // Starting a timer that is already running begins its delay anew, so only the last arming
    // counts.
    log.arm_quick_log_delay = [this] { log_->quick_log_timer.start(); };
    log.subtone_detected = [this](const QString &s) { log_->recorder.set_snapshot_field(2, s); };

    // The log is fed from the widgets here: display and options are copied in first, and only then
    // does tick() run, so that it works on what the window shows now.
    connect(&l.log_tick_timer, &QTimer::timeout, this, [this] {
        ActivityLog &log = log_->log;
        // isHidden() tells whether the icon itself was hidden, whereas isVisible() would also be
        // false when just its page or the window is not showing.
        log.display.p25 = !control(QStringLiteral("pic_p25"))->isHidden();
        log.display.frequency_line = text_lines_[6]->text();
        log.display.mode_label = graphic_lines_[1]->text();
        log.options.every_event = control<QCheckBox>(QStringLiteral("Check1"))->isChecked();
        log.options.to_file = control<QCheckBox>(QStringLiteral("Check2"))->isChecked();
        log.options.subtones = control<QCheckBox>(QStringLiteral("Check6"))->isChecked();
        log.options.subtone_delay = control<QCheckBox>(QStringLiteral("Check12"))->isChecked();
        // Off is the value when no radio button is checked. Otherwise the button's index picks the
        // action: Option2 0 is Resume, 1 is TempLockout and 2 is Lockout.
        log.options.quick_log = QuickLog::Off;
        const QuickLog choices[] = {QuickLog::Resume, QuickLog::TempLockout, QuickLog::Lockout};
        for (int i = 0; i < 3; ++i) {
            if (control<QRadioButton>(indexed("Option2", i))->isChecked())
                log.options.quick_log = choices[i];
        }
        log.tick();
    });
    connect(&l.quick_log_timer, &QTimer::timeout, this, [this] { log_->log.quick_log_action(); });
    connect(&l.feed_timer, &QTimer::timeout, this, &VirtualControlWindow::feed_tick);
    connect(&l.countdown_timer, &QTimer::timeout, this, &VirtualControlWindow::countdown_tick);
    // The label's text is the countdown's only stored count, so writing "0" here resets what
    // countdown_tick will read next.
    connect(&r, &ReceptionState::transmission_ended, this, [this] {
        log_->log.transmission_ended();
        control<QLabel>(QStringLiteral("Label6"))->setText(QStringLiteral("0"));
    });
    connect(
        &r, &ReceptionState::call_field_changed, this, &VirtualControlWindow::logger_field_changed);
    connect(&vc_, &VcController::display_changed, this, &VirtualControlWindow::after_status_answer);
    connect(
        &l.recorder, &Recorder::status_changed, this, &VirtualControlWindow::show_recorder_status);
    // The caption follows the recorder's signal rather than the click, so it is also right when
    // the recorder is armed or disarmed from somewhere else.
    connect(&l.recorder, &Recorder::armed_changed, this, [this](bool armed) {
        control<QPushButton>(QStringLiteral("Command12"))
            ->setText(armed ? QStringLiteral("Stop Recorder") : QStringLiteral("Start Recorder"));
        show_recorder_status();
    });

    // The controls.
    auto clicked = [this](const char *name, void (VirtualControlWindow::*slot)()) {
        connect(control<QPushButton>(QLatin1String(name)), &QPushButton::clicked, this, slot);
    };
    clicked("Command1", &VirtualControlWindow::clear_log);
    clicked("Command3", &VirtualControlWindow::save_log);
    clicked("Command15", &VirtualControlWindow::toggle_log_pause);
    clicked("Command16", &VirtualControlWindow::search_log_frequency);
    clicked("Command8", &VirtualControlWindow::choose_event_log_file);
    clicked("Command4", &VirtualControlWindow::add_alert_entry);
    clicked("Command5", &VirtualControlWindow::remove_alert_entry);
    clicked("Command12", &VirtualControlWindow::toggle_recorder);
    clicked("Command2", &VirtualControlWindow::open_recording_mixer);
    clicked("Command9", &VirtualControlWindow::choose_recording_folder);
    clicked("Command10", &VirtualControlWindow::tick_all_name_parts);
    connect(history_grid_, &QTableView::doubleClicked, this,
        &VirtualControlWindow::history_row_double_clicked);
    // For a scrolling view the requested position is relative to the viewport, not to the whole
    // widget with its headers, hence the mapping through viewport().
    connect(history_grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        log_->log_menu->popup(history_grid_->viewport()->mapToGlobal(at));
    });
    // Relies on the copy entry being the first action in the menu; an entry added before it would
    // take over this connection.
    connect(log_->log_menu->actions().first(), &QAction::triggered, this,
        &VirtualControlWindow::copy_log_selection);
    connect(control<QListWidget>(QStringLiteral("List4")), &QListWidget::itemDoubleClicked, this,
        [this] { control<QListWidget>(QStringLiteral("List4"))->clear(); });
    auto *entry = control<QLineEdit>(QStringLiteral("Text10"));
    // Filters whole texts and not single keys, so pasted characters are checked too. textEdited is
    // sent for the user's edits only, so the setText below does not call this again. The text is
    // set only when something was dropped, because setText moves the cursor to the end.
    connect(entry, &QLineEdit::textEdited, this, [entry](const QString &typed) {
        QString kept;
        for (const QChar c : typed) {
            if (emergency_key_accepted(c))
                kept += c;
        }
        if (kept != typed)
            entry->setText(kept);
    });
    connect(entry, &QLineEdit::returnPressed, this, &VirtualControlWindow::add_alert_entry);
    // toggled also fires when code changes the box, and choose_event_log_file depends on that.
    // Each switch to on appends the title and the header, so a file can hold them several times.
    connect(
        control<QCheckBox>(QStringLiteral("Check2")), &QCheckBox::toggled, this, [this](bool on) {
            if (on) {
                log_->writer.append_line(event_log_path_, log_file_title);
                log_->writer.append_line(event_log_path_, log_header);
            }
        });
}

void VirtualControlWindow::sync_capture_format()
{
    // Copies the window's capture settings into the capture object the recorder uses. A later
    // change to those window fields has no effect there until this is called again.
    CaptureFormat &f = recorder().capture().format;
    f.sample_rate = capture_sample_rate_;
    f.bits = capture_bits_;
    f.channels = capture_channels_;
}

// --- start and close ---

void VirtualControlWindow::load_logging()
{
    band_log_rows();
    EmergencyAlerts &e = log_->emergency;
    // Must come before the lists are filled from it. List2 keeps the same order as e.talkgroups,
    // because remove_alert_entry removes from both by row number.
    e.init_emergency(core::app_data_folder());
    control<QListWidget>(QStringLiteral("List2"))->addItems(e.talkgroups);
    control<QListWidget>(QStringLiteral("List3"))->addItems(e.frequencies);
    // Without a search service the button stays disabled; the search handlers check for the
    // missing service as well.
    control(QStringLiteral("Command16"))->setEnabled(setup_.frequency_search != nullptr);
    log_->log.locale = QLocale();
    // Started last, when the alerts and the lists are in place. The quick log and countdown timers
    // stay idle until the log asks for them.
    log_->log_tick_timer.start();
    log_->feed_timer.start();
}

void VirtualControlWindow::shut_down_logging()
{
    // The timers stop first, so that no tick uses the log or presses a panel key while the
    // recorder is being closed.
    for (QTimer *t :
        {&log_->log_tick_timer, &log_->quick_log_timer, &log_->feed_timer, &log_->countdown_timer})
        t->stop();
    log_->recorder.close();
    core::make_folder_path(core::app_data_folder()); // the program's own folder, made at start

    // store() returns a text only when it failed, and that text is shown; closing goes on either
    // way.
    if (const auto failed = log_->emergency.store(core::app_data_folder()))
        show_message(*failed);
}

void VirtualControlWindow::open_grid()
{
    const core::TextFileRead read = core::read_text_file(log_grid_path(), 16 << 20);
    // No history file is a normal case, as before the first save, so the log keeps its rows and
    // nothing is said. Other failures are reported below and leave the rows alone as well.
    if (read.status == core::TextFileRead::NotFound)
        return;
    if (read.status != core::TextFileRead::Ok) {
        show_message(QStringLiteral("The history file %1 could not be read (%2).")
                         .arg(core::shown_path(log_grid_path()), read.error));
        return;
    }
    // The bytes are read straight into the log's rows without passing through ActivityLog, so
    // reindex() has to follow for the log to catch up with them.
    read_history_bytes(read.bytes, log_->log.rows());
    log_->log.reindex();
}

void VirtualControlWindow::save_grid()
{
    // Writes what open_grid reads back, so the two byte formats have to stay in step.
    log_->writer.write_file(log_grid_path(), history_file_bytes(log_->log.rows()));
}

void VirtualControlWindow::band_log_rows()
{
    core::TextGrid &rows = log_->log.rows();
    // The redraw state is remembered and put back rather than just switched on, so a caller that
    // had already turned redrawing off keeps it off.
    const bool redraw = rows.redraw();
    rows.set_redraw(false);
    // Row 0 and column 0 hold the headings and keep their colour. Rows run up to and including
    // log_row_count: row 1 is white, row 2 pale blue, and so on.
    for (int r = 1; r <= log_row_count; ++r) {
        const QColor back = r % 2 ? QColor(255, 255, 255) : QColor(206, 228, 255);
        for (int c = 1; c < log_field_count; ++c)
            rows.set_cell_back_color(r, c, back);
    }
    rows.set_redraw(redraw);
}

// --- the status answers ---

void VirtualControlWindow::after_status_answer()
{
    // Runs after each display change. The check gives a line only when an alert calls for one;
    // then the volume is marked as held and the line is sent. The hold is released in
    // logger_field_changed once the talkgroup is empty.
    const QString level = control<QComboBox>(QStringLiteral("Combo1"))->currentText();
    if (const auto line =
            log_->emergency.check(vc_.reception().call_field(CallField::Talkgroup), level)) {
        vc_.reception().set_volume_held(true);
        vc_.write_line(*line);
    }
}

void VirtualControlWindow::logger_field_changed(int index, const QString &text)
{
    ReceptionState &r = vc_.reception();
    // Tests the talkgroup as it stands now, whichever field changed. When it is empty the call is
    // over: a line returned by the alerts ends the volume hold and is sent, and the unit is
    // forgotten both in the log and in the call fields.
    if (r.call_field(CallField::Talkgroup).isEmpty()) {
        if (const auto line = log_->emergency.talkgroup_changed(QString(), r.volume_level())) {
            r.set_volume_held(false);
            vc_.write_line(*line);
        }
        log_->log.forget_unit();
        r.set_call_field(CallField::UnitId, QString());
    }
    // An empty unit is not passed on, so clearing the field above does not wipe the unit already
    // noted in the recorder's snapshot.
    if (index == int(CallField::UnitId) && !text.isEmpty())
        log_->recorder.set_snapshot_field(9, text);
}

// --- the history page ---

void VirtualControlWindow::toggle_log_pause()
{
    // The button's caption is what tells the present state, so its texts must match the one given
    // in build_log_controls exactly.
    auto *b = control<QPushButton>(QStringLiteral("Command15"));
    const bool pause = b->text() == QLatin1String("Pause Log");
    b->setText(pause ? QStringLiteral("Resume Log") : QStringLiteral("Pause Log"));
    log_->log.paused = pause;
    // Takes the keyboard focus off the button, which would otherwise react to the next press of
    // the space bar.
    setFocus();
}

void VirtualControlWindow::clear_log()
{
    log_->log.clear_log_rows();
}

void VirtualControlWindow::save_log()
{
    QString path =
        core::dialogs().save_file_name(QString(), QString(), QStringLiteral("CSV Files (*.csv)"));
    if (path.isEmpty())
        return;
    // Looks at the file name alone, so a dot in a folder name does not count: "monday" becomes
    // "monday.csv", while "log.txt" stays as typed.
    if (!QFileInfo(path).fileName().contains(QLatin1Char('.')))
        path += QStringLiteral(".csv");
    log_->writer.write_file(path, saved_log_bytes(log_->log.rows()));
}

void VirtualControlWindow::copy_log_selection()
{
    // Copies the smallest rectangle around the selection, including cells inside it that were not
    // selected. View indexes start at 0 and the grid's data at 1, hence the + 1: view cells (0, 0)
    // and (2, 1) give grid rows 1 to 3 and columns 1 to 2, that is three lines of two cells.
    const QModelIndexList selected = history_grid_->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    int top = INT_MAX, left = INT_MAX, bottom = 0, right = 0;
    for (const QModelIndex &i : selected) {
        top = std::min(top, i.row() + 1);
        bottom = std::max(bottom, i.row() + 1);
        left = std::min(left, i.column() + 1);
        right = std::max(right, i.column() + 1);
    }
    QStringList lines;
    const core::TextGrid &rows = log_->log.rows();
    for (int r = top; r <= bottom; ++r) {
        QStringList cells;
        for (int c = left; c <= right; ++c)
            cells << rows.text(r, c);
        lines << cells.join(QLatin1Char('\t'));
    }
    // Tabs between cells and CR LF between rows is the form in which spreadsheets take pasted
    // cells.
    QGuiApplication::clipboard()->setText(lines.join(QLatin1String("\r\n")));
}

void VirtualControlWindow::search_log_frequency()
{
    // The user name as the window's start read it.
    if (control(QStringLiteral("Command16"))->isHidden() || !setup_.frequency_search)
        return;
    // With no current row the frequency is empty and so has no dot, which leads to the search
    // window. A text such as "155.25" is searched for directly.
    const QModelIndex at = history_grid_->currentIndex();
    const QString frequency =
        at.isValid() ? log_->log.rows().text(at.row() + 1, LogFrequency) : QString();
    if (frequency.contains(QLatin1Char('.')))
        setup_.frequency_search->search_frequency(frequency);
    else
        setup_.frequency_search->show_search_window();
}

void VirtualControlWindow::history_row_double_clicked()
{
    // Stricter than the button: the user name is read from the settings at each double click, and
    // without a name, a row or a frequency with a dot nothing happens, not even the search window
    // opens.
    if (core::get_rr_setting(QStringLiteral("user"), QString()).isEmpty()
        || !setup_.frequency_search)
        return;
    const QModelIndex at = history_grid_->currentIndex();
    if (!at.isValid())
        return;
    const QString frequency = log_->log.rows().text(at.row() + 1, LogFrequency);
    if (frequency.contains(QLatin1Char('.')))
        setup_.frequency_search->search_frequency(frequency);
}

void VirtualControlWindow::choose_event_log_file()
{
    const QString chosen =
        core::dialogs().save_file_name(QString(), QString(), QStringLiteral("CSV Files (*.csv)"));
    // An empty answer means the dialog was cancelled, and the earlier path stays in use.
    if (!chosen.isEmpty())
        event_log_path_ = chosen;
    auto *name = control<QLabel>(QStringLiteral("Label10"));
    name->setText(event_log_path_);
    name->setToolTip(event_log_path_);
    auto *box = control<QCheckBox>(QStringLiteral("Check2"));
    if (box->isChecked()) {
        // Off and on again a moment later: the head lines go into the (new) file.
        box->setChecked(false);
        // Ticking the box again sends toggled, which writes the head lines. With the window as
        // context, the pending call is dropped if the window is destroyed first.
        QTimer::singleShot(setup_.relog_ms, this, [box] { box->setChecked(true); });
    }
}

// --- the emergency page ---

void VirtualControlWindow::add_alert_entry()
{
    auto *entry = control<QLineEdit>(QStringLiteral("Text10"));
    // The list gets the entry only if the alerts accepted it, which keeps both in the same order.
    // A refused text stays in the field for correction.
    if (log_->emergency.add(entry->text())) {
        control<QListWidget>(QStringLiteral("List2"))->addItem(entry->text());
        entry->clear();
    }
}

void VirtualControlWindow::remove_alert_entry()
{
    auto *list = control<QListWidget>(QStringLiteral("List2"));
    const int row = list->currentRow();
    // currentRow() is -1 when nothing is chosen.
    if (row < 0)
        return;
    log_->emergency.remove(row);
    // takeItem() hands the item over to the caller, so it has to be deleted here.
    delete list->takeItem(row);
}

// --- the recorder ---

void VirtualControlWindow::toggle_recorder()
{
    // Nothing on the window is changed here; the caption and the icons follow from the recorder's
    // armed_changed signal.
    if (recorder().armed())
        recorder().disarm();
    else
        recorder().arm();
}

void VirtualControlWindow::show_recorder_status()
{
    // At most one of the two icons is shown: pic_rec while recording, pic_recena while armed but
    // not recording, and neither when disarmed and idle.
    const RecorderStatus status = recorder().status();
    control(QStringLiteral("pic_rec"))->setVisible(status == RecorderStatus::Recording);
    control(QStringLiteral("pic_recena"))
        ->setVisible(recorder().armed() && status != RecorderStatus::Recording);
}

void VirtualControlWindow::open_recording_mixer()
{
    const QString command = core::get_setting(
        QStringLiteral("recmixer"), default_mixer() + QLatin1Char('x'), vc_section);
    // Splits the setting into program and arguments. A program path with spaces must stand in
    // double quotes in the setting, or only its first word is taken as the program.
    QStringList args = QProcess::splitCommand(command);
    const QString program = args.isEmpty() ? QString() : args.takeFirst();
    // Started detached, so the mixer keeps running after this program closes.
    if (program.isEmpty() || !QProcess::startDetached(program, args))
        show_message(
            QStringLiteral("The recording mixer \"%1\" could not be started.").arg(command));
}

void VirtualControlWindow::choose_recording_folder()
{
    auto *path = control<QLabel>(QStringLiteral("Label12"));
    const QString chosen =
        core::dialogs().browse_folder(QStringLiteral("Choose a folder:"), path->text());
    if (chosen.isEmpty())
        return;
    // The label is where the folder is kept: refresh_names reads its text as the custom base
    // folder.
    path->setText(chosen);
    path->setToolTip(chosen);
}

void VirtualControlWindow::tick_all_name_parts()
{
    for (int i = 0; i < 9; ++i)
        control<QCheckBox>(indexed("Check17", i))->setChecked(true);
}

// --- the feed and the countdown ---

void VirtualControlWindow::feed_tick()
{
    ActivityFeed &feed = log_->feed;
    // A false answer means there is nothing new to show, so the graph and its labels are left
    // alone.
    if (!feed.tick(vc_.reception().busy()))
        return;
    control(QStringLiteral("pic_bar"))->update();
    // The label numbers do not run from left to right: 0 is the present at the right end, 1 the
    // left end and 2 the middle, as placed in build_log_controls.
    control<QLabel>(indexed("Label5", 0))->setText(feed.label_now);
    control<QLabel>(indexed("Label5", 1))->setText(feed.label_left);
    control<QLabel>(indexed("Label5", 2))->setText(feed.label_middle);
}

void VirtualControlWindow::countdown_tick()
{
    // The count lives in the label's text: each tick reads it, lets resume_countdown_tick work out
    // the next one from the present state of the window, and writes it back.
    auto *count = control<QLabel>(QStringLiteral("Label6"));
    auto *choice = control<QComboBox>(QStringLiteral("Combo5"));
    CountdownInputs in;
    in.hold = vc_.reception().hold_active();
    in.menu_display = vc_.reception().menu_display();
    in.busy_icon = !control(QStringLiteral("pic_busy"))->isHidden();
    in.choice_index = choice->currentIndex();
    in.choice_text = choice->currentText();
    in.fifth_line = text_lines_[4]->text();
    const CountdownStep step = resume_countdown_tick(count->text(), in);
    // Written before the key press, so that whatever the press sets off already finds the new
    // count.
    count->setText(step.count);
    if (step.press)
        press_panel_key(6);
}

} // namespace scanner::vc
