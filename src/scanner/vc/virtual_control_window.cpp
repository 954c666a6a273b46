/*
 * Runs the virtual control's window: it restores the saved state, shows what the controller
 * reports, sends keys and jump commands to it, and saves everything at the close. The constructor
 * builds the controls, connects the signals and then calls load(), which starts the polling as one
 * of its last steps. From then on data flows from the controller's signals through show_status()
 * and the other show methods into labels, bars and the mini view, while key faces, keyboard and
 * sliders act in the other direction. Stored sizes are in twips, 15 to a pixel, so values are
 * multiplied or divided by 15 wherever they meet Qt geometry. shut_down() does its work once,
 * whether the close or the destructor comes first.
 */
#include "scanner/vc/virtual_control_window.h"

#include "core/code_tables.h"
#include "core/folders.h"
#include "core/number_text.h"
#include "core/settings.h"
#include "scanner/vc/vc_settings.h"
#include "ui/tab_pages.h"
#include "ui/wait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <iterator>
#include <tuple>

namespace scanner::vc {

namespace {

// The defaults passed in end in an x, the filler that get_setting strips, so "50x" reads as 50
// when nothing is stored.
QString read(const QString &name, const QString &default_text)
{
    return core::get_setting(name, default_text, vc_section);
}

// Falls back to the primary screen, then to 1024 x 768 pixels, which gives 15360 x 11520 twips.
QSize screen_twips(const QWidget *w)
{
    const QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return (screen ? screen->geometry().size() : QSize(1024, 768)) * 15;
}

// The Windows key code of a key press: digits, letters, the arrows and the few marks the
// keyboard table knows. Shift+digit gives the digit's code whatever character the layout makes.
int windows_key_code(const QKeyEvent *event)
{
    const int key = event->key();
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    // The keypad digits have codes of their own: 5 on the keypad gives 96 + 5 = 101, 5 in the main
    // row gives 53.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? 96 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    static const QString shifted_digits = QStringLiteral(")!@#$%^&*(");
    // The position in the string is the digit: @ stands at index 2 and gives 50, the code of 2.
    // The limit of 128 keeps Qt's large codes for special keys from being cut down to a character.
    if (key < 128 && shifted_digits.contains(QChar(key)))
        return 48 + int(shifted_digits.indexOf(QChar(key)));
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Colon:
        return 58;
    case Qt::Key_Semicolon:
        return 59;
    case Qt::Key_Period:
        return keypad ? 110 : 190;
    default:
        // 0 means that the key has no code here; handle_key() decides whether it still counts.
        return 0;
    }
}

int shift_state_of(const QKeyEvent *event)
{
    int state = 0;
    if (event->modifiers() & Qt::ShiftModifier)
        state |= Shift;
    if (event->modifiers() & Qt::ControlModifier)
        state |= Ctrl;
    if (event->modifiers() & Qt::AltModifier)
        state |= Alt;
    return state;
}

} // namespace

// The order is needed: the scheduler and the guard must be in place before load() opens the port,
// the controls must exist before the handlers are connected, and load() comes last because it uses
// all of them.
VirtualControlWindow::VirtualControlWindow(const VcWindowSetup &setup, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , setup_(setup)
{
    setObjectName(QStringLiteral("frm_lcd"));
    // Closing only hides the window; the object lives on until its owner destroys it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    vc_.set_scheduler(setup.scheduler);
    vc_.set_port_guard(setup.guard);
    focus_timer_.setObjectName(QStringLiteral("Timer9"));
    focus_timer_.setSingleShot(true);
    focus_timer_.setInterval(setup.focus_ms);
    connect(&focus_timer_, &QTimer::timeout, this, [this] {
        activateWindow();
        setFocus();
    });
    build();
    build_log_controls();
    connect_option_handlers();
    connect_controller();
    connect_logging();
    load();
}

VirtualControlWindow::~VirtualControlWindow()
{
    shut_down();
}

void VirtualControlWindow::connect_controller()
{
    connect(&vc_, &VcController::display_changed, this, &VirtualControlWindow::show_status);
    connect(&vc_, &VcController::link_state_changed, this, &VirtualControlWindow::show_link_state);
    connect(&vc_, &VcController::model_changed, this, &VirtualControlWindow::adapt_side_keys);
    connect(&vc_, &VcController::frequency_changed, this, [this](const QString &mhz) {
        // The frequency goes to two labels; update_caption() reads it back from lbl_freq for the
        // window title.
        text_lines_[6]->setText(mhz);
        control<QLabel>(QStringLiteral("lbl_freq"))->setText(mhz);
    });
    connect(&vc_, &VcController::mute_changed, this, [this](bool on) {
        keypad_key_faces_[16]->set_caption_color(on ? QColor(255, 0, 0) : QColor(0, 0, 128));
    });
    connect(&vc_, &VcController::monitor_changed, this, [this](bool on) {
        keypad_key_faces_[17]->set_caption_color(on ? QColor(255, 0, 0) : QColor(0, 0, 128));
    });
    ReceptionState &r = vc_.reception();
    connect(
        &r, &ReceptionState::volume_level_changed, this, &VirtualControlWindow::show_volume_level);
    connect(&r, &ReceptionState::squelch_level_changed, this,
        &VirtualControlWindow::show_squelch_level);
    connect(&r, &ReceptionState::call_field_changed, this, &VirtualControlWindow::show_call_field);
    connect(&r, &ReceptionState::busy_changed, this, [this](bool on) {
        control(QStringLiteral("busyind1"))->setVisible(on);
        control(QStringLiteral("pic_busy"))->setVisible(on);
        // The record flag is never shown.
        control(QStringLiteral("Label17"))->hide();
        control(QStringLiteral("pic_recb"))->hide();
    });
}

// --- start-up ---

void VirtualControlWindow::load()
{
    // The restore works in twips until setGeometry(). The steps build on each other: lists are
    // filled before an index is selected in them, and the mini view is made before polling starts.
    const QSize screen = screen_twips(this);
    setWindowTitle(setup_.product_name + QStringLiteral(" - Virtual Control PRO"));
    vc_.reception().clear();
    QRect place(100, 100, 10890, 8955);
    const double left = core::leading_number(read(QStringLiteral("vc396left"), "100x"));
    // A position off the screen is refused and the default of 100 stays; the far edge itself
    // already counts as off.
    if (left > 0 && left < screen.width())
        place.moveLeft(int(left));
    const double top = core::leading_number(read(QStringLiteral("vc396top"), "100x"));
    if (top > 0 && top < screen.height())
        place.moveTop(int(top));
    // Starts from the caller's timings and replaces only the poll interval, which is limited to
    // 5..500.
    VcTimings timings = setup_.timings;
    timings.poll_ms = poll_interval_from(read(QStringLiteral("interval"), "50x"));
    vc_.set_timings(timings);
    define_jump_list();
    // Only remembers the step from which change_size() goes on; the size itself comes from
    // vc_height and vc_width below.
    size_mode_ = setting_number(read(QStringLiteral("vc_wstat"), "0x"));
    place.setHeight(
        int(window_measure_from(read(QStringLiteral("vc_height"), "8955x"), screen.height())));
    place.setWidth(
        int(window_measure_from(read(QStringLiteral("vc_width"), "10890x"), screen.width())));
    // The defaults of 10890 x 8955 twips become 726 x 597 pixels. Set before maximising, this is
    // the size the window returns to.
    setGeometry(place.x() / 15, place.y() / 15, place.width() / 15, place.height() / 15);
    const bool maximise = setting_number(read(QStringLiteral("vc_state"), "0x")) == 2;
    if (maximise)
        setWindowState(windowState() | Qt::WindowMaximized);

    auto *sample_format_list = control<QComboBox>(QStringLiteral("Combo3"));
    for (const QString &format : sample_formats())
        sample_format_list->addItem(format);
    const int rate_index = setting_number(read(QStringLiteral("audiosamplerate"), "1x"));
    // An index outside the list leaves the selection as it is.
    if (rate_index >= 0 && rate_index < sample_format_list->count())
        sample_format_list->setCurrentIndex(rate_index);
    capture_channels_ = audio_channels_from(read(QStringLiteral("audiochannels"), "1x"));
    sync_capture_format();
    show_volume_level();
    show_squelch_level();

    if (setup_.open_port)
        vc_.init_comms(setup_.port);
    init_grid();
    open_grid();
    // Must run before init_settings(): an index restored into a list that is still empty would
    // select nothing.
    fill_choice_lists();
    reset_key_faces();
    init_settings();
    load_logging();
    hide_indicators();
    // VC396option20 is not part of restored_options(), so its index is applied here, after the
    // list was filled.
    auto *resume_delay_list = control<QComboBox>(QStringLiteral("Combo5"));
    const int resume = setting_number(read(QStringLiteral("VC396option20"), "0x"));
    if (resume >= 0 && resume < resume_delay_list->count())
        resume_delay_list->setCurrentIndex(resume);
    on_top_action_->setChecked(false);
    const bool on_top = read(QStringLiteral("vc_ontop"), "1x") == QLatin1String("1");
    on_top_action_->setChecked(on_top);
    // setChecked() does not emit triggered(), so the window state has to be set by hand here;
    // later clicks go through the connection below.
    ui::set_topmost(this, on_top);
    connect(
        on_top_action_, &QAction::triggered, this, [this](bool on) { ui::set_topmost(this, on); });
    if (read(QStringLiteral("vc_bold"), "1x") == QLatin1String("1")) {
        bold_font_action_->setChecked(true);
        set_bold_display_font();
    } else {
        bold_font_action_->setChecked(false);
        set_normal_display_font();
    }
    // Only the user name: the password is not needed here.
    control(QStringLiteral("Command16"))
        ->setVisible(!core::get_rr_setting(QStringLiteral("user"), QString()).isEmpty());

    // show_status() and show_call_field() use mini_ without a null check, so it has to exist
    // before polling brings the first answer. The hooks are set before mini_->load() so that they
    // are ready when it runs.
    mini_ = new MiniView(this);
    mini_->set_intervals(setup_.mini_fold_ms, setup_.mini_first_tick_ms, setup_.mini_tick_ms);
    mini_->owner_minimised = [this] { return isMinimized(); };
    mini_->show_when_minimised = [this] {
        return control<QCheckBox>(QStringLiteral("Check15"))->isChecked();
    };
    mini_->press_panel_key = [this](int index) { press_panel_key(index); };
    // Only the minimised flag is removed, so a window that was maximised comes back maximised.
    mini_->restore_owner = [this] { setWindowState(windowState() & ~Qt::WindowMinimized); };
    mini_->load();

    for (int tab : {3, 4, 6, 7})
        ui::show_tab_page(option_tabs_, tab, false);
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>()) {
        // Child windows such as the mini view are left out. Widgets created after this point get
        // no filter and so take no part in the key preview.
        if (w->window() == this)
            w->installEventFilter(this);
    }
    vc_.start_polling();
    focus_timer_.start();
    // Shows the present state once, whatever signals came during the start.
    show_link_state(vc_.link_state());
}

// --- shut-down ---

void VirtualControlWindow::closeEvent(QCloseEvent *event)
{
    shut_down();
    event->accept();
}

// Called from both closeEvent() and the destructor; closed_ lets the first call do the work. The
// mini view and the link stop before the settings and the grid are saved, so no further poll
// changes them meanwhile.
void VirtualControlWindow::shut_down()
{
    if (closed_)
        return;
    closed_ = true;
    if (mini_)
        mini_->unload();
    vc_.close();
    focus_timer_.stop();
    shut_down_logging();
    QFile::remove(core::app_data_folder() + QStringLiteral("/tempaudio.wav"));
    write_settings();
    save_grid();
    // The log file closes with its box; its state is already written.
    control<QCheckBox>(QStringLiteral("Check2"))->setChecked(false);
}

// --- the display ---

void VirtualControlWindow::set_display_colors(const QColor &text, const QColor &background)
{
    // Only stores the colours; show_status() compares them with each line's palette and applies
    // them with the next status.
    text_color_ = text;
    back_color_ = background;
}

void VirtualControlWindow::find_display_controls()
{
    // Looks the controls up by name once, so show_status() need not search for them at each poll.
    // It must have run before the first status or caption update.
    DisplayControls &c = display_controls_;
    const auto named = [this](const char *name) { return control(QLatin1String(name)); };
    // The order is that of the flags array in show_status(); a new indicator goes to the same
    // place in both.
    c.flags = {named("Label1"), named("pic_f"), named("Image1"), named("Pic_up"), named("Pic_down"),
        named("pic_hold"), named("pic_dskp"), named("pic_lo"), named("pic_att"), named("pic_pri"),
        named("pic_p25"), named("pic_lnk"), named("pic_enc"), named("pic_dat"), named("pic_wx"),
        named("Picture22"), named("Picture24"), named("opt1"), named("opt2")};
    c.mode_label = control<QLabel>(QStringLiteral("lbl_mode"));
    c.id_label = control<QLabel>(QStringLiteral("lbl_id"));
    c.frequency_label = control<QLabel>(QStringLiteral("lbl_freq"));
    c.subtone_label = control<QLabel>(QStringLiteral("lbl_sub"));
    c.custom_caption = control<QRadioButton>(QStringLiteral("Option3(1)"));
    for (int i = 0; i < 6; ++i)
        c.caption_boxes[size_t(i)] = control<QCheckBox>(QStringLiteral("Check18(%1)").arg(i));
}

void VirtualControlWindow::show_status(const StatusDisplay &d)
{
    // Every poll brings a status answer, mostly the same as the last: what did not change is
    // left alone, so nothing is laid out or drawn again for it.
    const DisplayControls &c = display_controls_;
    text_view_->setVisible(d.text_view);
    graphic_view_->setVisible(!d.text_view);
    signal_panel_->setVisible(!d.text_view);
    text_lines_[6]->setVisible(!d.text_view);
    text_lines_[7]->setVisible(!d.text_view);

    const Indicators &ind = d.indicators;
    // The mini view counts as busy during a hold, or with open squelch while it shows a call; open
    // squelch alone is not enough.
    mini_->set_busy_shown(ind.hold || (d.squelch_open && mini_->call_shown()));
    // show_signal_meter() counts from 0, and 99 stands for an empty meter: 3 segments are passed
    // as 2 and light 3, 0 segments are passed as 99 and light none.
    show_signal_meter(ind.smeter_segments > 0 ? ind.smeter_segments - 1 : 99);
    const bool flags[] = {ind.function, ind.function, ind.image, ind.scroll_up, ind.scroll_down,
        ind.hold, ind.data_skip, ind.lockout, ind.attenuator, ind.priority, ind.p25, ind.link,
        ind.encrypted, ind.data, ind.weather, d.group_line, d.group_line, d.broadcast_screen,
        d.repeater_find};
    // Catches a different number of entries, not a different order.
    static_assert(std::size(flags) == std::tuple_size_v<decltype(c.flags)>);
    for (size_t i = 0; i < std::size(flags); ++i)
        c.flags[i]->setVisible(flags[i]);
    // These four keypad keys can be seen during a hold only.
    for (int i = 19; i <= 22; ++i)
        keypad_key_faces_[size_t(i)]->setVisible(ind.hold);
    c.mode_label->setText(ind.modulation);

    for (int i = 0; i < 6; ++i) {
        const DisplayLine &line = d.lines[size_t(i)];
        QLabel *label = text_lines_[size_t(i)];
        label->setVisible(line.visible);
        if (label->font().underline() != line.underline) {
            QFont f = label->font();
            f.setUnderline(line.underline);
            label->setFont(f);
        }
        // An inverted line swaps the two stored colours, so set_display_colors() serves both kinds
        // of line.
        const QColor &text = line.inverted ? back_color_ : text_color_;
        const QColor &back = line.inverted ? text_color_ : back_color_;
        const QPalette &shown = label->palette();
        if (shown.color(QPalette::WindowText) != text || shown.color(QPalette::Window) != back) {
            QPalette palette = shown;
            palette.setColor(QPalette::WindowText, text);
            palette.setColor(QPalette::Window, back);
            label->setPalette(palette);
        }
        label->setText(line.filtered);
        mini_->set_line(i, line.filtered);
        graphic_lines_[size_t(i)]->setText(d.graphic[size_t(i)]);
    }
    text_lines_[7]->setText(d.last_four);
    // Without a unit id in the status the label keeps its text, which show_call_field() may have
    // set.
    if (d.unit_id)
        c.id_label->setText(*d.unit_id);
    // Comes last because the caption is put together from the label texts set above.
    update_caption();
}

void VirtualControlWindow::update_caption()
{
    const DisplayControls &c = display_controls_;
    if (!c.custom_caption->isChecked()) {
        setWindowTitle(setup_.product_name + QStringLiteral(" - Virtual Control PRO"));
        return;
    }
    // The ticks are numbered like the boxes Check18(0) to Check18(5); custom_caption() takes them
    // in that order.
    std::array<bool, 6> ticked {};
    for (size_t i = 0; i < ticked.size(); ++i)
        ticked[i] = c.caption_boxes[i]->isChecked();
    setWindowTitle(custom_caption(ticked, graphic_lines_[1]->text(), graphic_lines_[2]->text(),
        c.frequency_label->text(), vc_.reception().call_field(CallField::Talkgroup),
        c.subtone_label->text()));
}

void VirtualControlWindow::show_call_field(int index, const QString &text)
{
    const ReceptionState &r = vc_.reception();
    // The unit id takes precedence over the talkgroup. While a unit id is there, a new talkgroup
    // leaves the label alone; once the unit id becomes empty, the label falls back to the
    // talkgroup.
    if (index == int(CallField::UnitId) || index == int(CallField::Talkgroup)) {
        if (r.call_field(CallField::UnitId).isEmpty())
            control<QLabel>(QStringLiteral("lbl_id"))->setText(r.call_field(CallField::Talkgroup));
        else if (index == int(CallField::UnitId))
            control<QLabel>(QStringLiteral("lbl_id"))->setText(text);
    }
    // The field holds a code that is turned into a tone name; "0" means none and empties the
    // label.
    if (index == int(CallField::Subtone))
        control<QLabel>(QStringLiteral("lbl_sub"))
            ->setText(
                text == QLatin1String("0") ? QString() : core::tone_name(core::leading_int(text)));
    // An empty mode is ignored, so the last one stays on view.
    if (index == int(CallField::Mode) && !text.isEmpty())
        control<QLabel>(QStringLiteral("lbl_mode"))->setText(text);
    // The mini view shows the call while a system name is there.
    if (index >= int(CallField::Talkgroup) && index <= int(CallField::ChannelName)) {
        // The range check above relies on the enum order from Talkgroup to ChannelName. Without a
        // system name the lines are not cleared here; show_status() writes them with the next
        // status.
        const bool call = !r.call_field(CallField::SystemName).isEmpty();
        mini_->set_call_shown(call);
        if (call) {
            // Without a talkgroup, the frequency takes the first line.
            mini_->set_line(0,
                r.call_field(CallField::Talkgroup).isEmpty() ? r.call_field(CallField::Frequency)
                                                             : r.call_field(CallField::Talkgroup));
            mini_->set_line(1, r.call_field(CallField::SystemName));
            mini_->set_line(2, r.call_field(CallField::GroupName));
            mini_->set_line(3, r.call_field(CallField::ChannelName));
        }
    }
}

void VirtualControlWindow::show_link_state(LinkState state)
{
    switch (state) {
    case LinkState::Polling:
    case LinkState::Closed:
        link_state_label_->clear();
        break;
    case LinkState::NotAnswering:
        link_state_label_->setText(QStringLiteral("The scanner does not answer."));
        break;
    case LinkState::PortFailed:
    case LinkState::PortInUse:
        // The way to try again is in key_pressed(): a press on the caption of keypad key 11
        // restarts the polling.
        link_state_label_->setText(vc_.link_error() + QStringLiteral(" Click ENTER to try again."));
        break;
    }
}

// Adds the side keys 26 to 29 for the models that have them; with other models nothing changes.
// The captions are fitted again after their text is set, as a new text has another width.
void VirtualControlWindow::adapt_side_keys(const QString &model)
{
    const bool bcd996 =
        model.startsWith(QLatin1String("BCD996XT")) || model.startsWith(QLatin1String("BCD996P2"));
    const bool bct15 = model.startsWith(QLatin1String("BCT15X"));
    if (bcd996)
        panel_key_faces_[24]->caption()->setText(QStringLiteral("PRI"));
    if (bct15) {
        panel_key_faces_[26]->caption()->setText(QStringLiteral("HP/BT"));
        panel_key_faces_[24]->caption()->setText(QStringLiteral("PL/DT"));
    }
    if (bcd996 || bct15) {
        for (int i = 26; i <= 29; ++i)
            panel_key_faces_[size_t(i)]->show();
        panel_key_faces_[24]->fit_caption();
        panel_key_faces_[26]->fit_caption();
    }
}

void VirtualControlWindow::show_signal_meter(int level)
{
    // Level 0 lights one segment, and 5 or more lights all six. 99 is tested first, as the clamp
    // would turn it into a full meter.
    signal_meter_->set_lit(level == 99 ? 0 : std::clamp(level + 1, 0, 6));
}

void VirtualControlWindow::hide_indicators()
{
    // Sets the start state; from the first status on, show_status() decides about these
    // indicators.
    for (const char *name :
        {"pic_dskp", "pic_lo", "pic_pri", "Pic_up", "pic_hold", "pic_att", "pic_wx"})
        control(QLatin1String(name))->hide();
    for (int i = 19; i <= 22; ++i)
        keypad_key_faces_[size_t(i)]->hide();
}

// The slider follows the level too, without sending it back: the next step the user takes starts
// from the scanner's level, not from where the slider was last left.
void VirtualControlWindow::show_volume_level()
{
    const int level = vc_.reception().volume_level();
    volume_bar_->set_lit(volume_segments(level));
    // Slider 0 is the volume, slider 1 the squelch. Level 8 lights 16 segments and puts the slider
    // at 8.
    place_slider(0, level);
}

void VirtualControlWindow::show_squelch_level()
{
    const int level = vc_.reception().squelch_level();
    squelch_bar_->set_lit(squelch_segments(level));
    place_slider(1, level);
}

void VirtualControlWindow::place_slider(int index, int level)
{
    QScrollBar *slider = level_sliders_[size_t(index)];
    if (slider->isSliderDown())
        return; // the user's drag decides
    // setValue() would otherwise emit valueChanged as if the user had moved the slider, and the
    // level would go back to the scanner.
    const QSignalBlocker quiet(slider);
    slider->setValue(level);
}

// --- keys ---

void VirtualControlWindow::key_pressed(KeyFace *face, Qt::MouseButton button, bool on_caption)
{
    // Both sets of keys use overlapping indices, so comparing the pointer tells a panel key from a
    // keypad key. This needs each keypad index to be valid in panel_key_faces_ too.
    const int i = face->index();
    if (face == panel_key_faces_[size_t(i)]) {
        if (button == Qt::LeftButton) {
            face->set_pressed_look(true);
            press_panel_key(i);
        } else if (button == Qt::RightButton && (i == 1 || i >= 11)) {
            face->set_pressed_look(true);
            hold_panel_key(i);
        }
        return;
    }
    // Applies to any mouse button, and only on the caption: a press on the face beside it is sent
    // as a key without restarting the link.
    if (i == 11 && on_caption)
        vc_.restart_polling(); // the ENTER caption starts a stopped link again
    if (button == Qt::LeftButton) {
        face->set_pressed_look(true);
        // The look is set before the key is sent, so the face is already marked as pressed while
        // the controller works.
        press_keypad_key(i);
    } else if (button == Qt::RightButton && i == 11) {
        face->set_pressed_look(true);
        hold_keypad_key(11);
    }
}

void VirtualControlWindow::set_bold_display_font()
{
    set_captions_bold(true);
}

void VirtualControlWindow::set_normal_display_font()
{
    set_captions_bold(false);
}

void VirtualControlWindow::set_captions_bold(bool bold)
{
    // The two arrays may differ in size, so they are walked as plain pointers, and the count is
    // chosen by comparing the start address. Empty places are skipped.
    for (auto *faces : {panel_key_faces_.data(), keypad_key_faces_.data()}) {
        const size_t count =
            faces == panel_key_faces_.data() ? panel_key_faces_.size() : keypad_key_faces_.size();
        for (size_t i = 0; i < count; ++i) {
            if (KeyFace *face = faces[i]) {
                QFont f = face->caption()->font();
                f.setBold(bold);
                face->caption()->setFont(f);
            }
        }
    }
    // Bold text is wider, so each caption has to be fitted again.
    reset_key_faces();
}

void VirtualControlWindow::reset_key_faces()
{
    for (KeyFace *face : panel_key_faces_) {
        if (face) {
            // Brings panel keys to 25 pixels in height and keeps their width; keypad keys keep
            // both.
            face->resize(face->width(), 375 / 15);
            face->set_pressed_look(false);
            face->fit_caption();
        }
    }
    for (KeyFace *face : keypad_key_faces_) {
        if (face) {
            face->set_pressed_look(false);
            face->fit_caption();
        }
    }
}

// Only appends, so a second call would double the entries. Stored values are positions, not the
// numbers shown: the default 1 of VC396option4 selects the entry "2" in Combo1.
void VirtualControlWindow::fill_choice_lists()
{
    auto *alert_volume_list = control<QComboBox>(QStringLiteral("Combo1"));
    for (int i = 1; i <= 15; ++i)
        alert_volume_list->addItem(QString::number(i));
    auto *volume_increase_list = control<QComboBox>(QStringLiteral("Combo2"));
    for (int i = 1; i <= 10; ++i)
        volume_increase_list->addItem(QString::number(i));
    auto *resume_delay_list = control<QComboBox>(QStringLiteral("Combo5"));
    for (const char *entry : {"Disabled", "1", "2", "3", "4", "5", "10", "30", "60", "120", "600"})
        resume_delay_list->addItem(QLatin1String(entry));
}

void VirtualControlWindow::define_jump_list()
{
    jump_list_->clear();
    for (const JumpEntry &entry : jump_entries())
        jump_list_->addItem(entry.text, entry.code);
    // Adding the first item to an empty list selects it; -1 undoes that, so jump_code() reports
    // that nothing is chosen.
    jump_list_->setCurrentIndex(-1);
}

int VirtualControlWindow::jump_code() const
{
    // The code travels as item data, so it does not depend on the order of the entries.
    return jump_list_->currentIndex() < 0 ? -1 : jump_list_->currentData().toInt();
}

void VirtualControlWindow::select_jump_entry()
{
    // Everything is hidden first, so an entry that needs no number leaves no box of the previous
    // one behind. One box also shows the Go button, two boxes show both fields.
    for (QWidget *w : std::initializer_list<QWidget *> {jump_boxes_[0], jump_boxes_[1], go_button_})
        w->hide();
    const int boxes = vc_.select_jump(jump_code());
    if (boxes >= 1) {
        jump_boxes_[0]->show();
        go_button_->show();
    }
    if (boxes == 2)
        jump_boxes_[1]->show();
}

void VirtualControlWindow::go_to_jump_entry()
{
    QString box0 = jump_boxes_[0]->text();
    QString box1 = jump_boxes_[1]->text();
    // The texts are handed over as local strings and put back afterwards, so the boxes show them
    // as they stand after go().
    vc_.go(jump_code(), box0, box1);
    jump_boxes_[0]->setText(box0);
    jump_boxes_[1]->setText(box1);
}

bool VirtualControlWindow::handle_key(QKeyEvent *event)
{
    const int code = windows_key_code(event);
    const int shift = shift_state_of(event);
    // A key without a code is dropped unless Shift is the only modifier held; then it still goes
    // to the controller with code 0.
    if (code == 0 && shift != Shift)
        return false;
    vc_.keyboard_key(code, shift, jump_code());
    // false lets the key travel on to the control with the focus.
    return false;
}

// --- sizes ---

QRect VirtualControlWindow::geometry_twips() const
{
    // While minimised or maximised, the normal size is the one worth saving. If Qt has no valid
    // one, the present geometry is taken.
    const QRect normal = isMinimized() || isMaximized() ? normalGeometry() : geometry();
    const QRect r = normal.isValid() ? normal : geometry();
    return {r.x() * 15, r.y() * 15, r.width() * 15, r.height() * 15};
}

// Steps from Normal to Medium to Small and back. size_mode_ comes from the settings, so a stored 1
// makes the first step go to Small; a value other than 0 or 1 leads back to Normal.
void VirtualControlWindow::change_size()
{
    if (size_mode_ == 0) {
        size_mode_ = 1;
        apply_size(SizeMode::Medium);
    } else if (size_mode_ == 1) {
        size_mode_ = 2;
        apply_size(SizeMode::Small);
    } else {
        apply_size(SizeMode::Normal);
        const QSize screen = screen_twips(this) / 15;
        // Centres with the new size, so it has to follow apply_size().
        move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
        size_mode_ = 0;
    }
}

void VirtualControlWindow::show_small()
{
    // The direct choices leave size_mode_ alone; change_size() goes on from its own last step.
    apply_size(SizeMode::Small);
}

void VirtualControlWindow::show_medium()
{
    apply_size(SizeMode::Medium);
}

void VirtualControlWindow::show_normal()
{
    apply_size(SizeMode::Normal);
}

void VirtualControlWindow::apply_size(SizeMode mode)
{
    if (on_top_action_->isChecked())
        ui::set_topmost(this, true);
    if (mode != SizeMode::Small)
        control(QStringLiteral("Picture4"))->show();
    // The option tabs belong to the Normal size only. The sizes below come to 721 x 587 pixels for
    // Normal, 718 x 331 for Medium, and the display panel's width plus 6 by 257 for Small.
    option_tabs_->setVisible(mode == SizeMode::Normal);
    switch (mode) {
    case SizeMode::Normal:
        resize(10815 / 15, 8810 / 15);
        break;
    case SizeMode::Medium:
        resize(10770 / 15, 4965 / 15);
        break;
    case SizeMode::Small:
        resize((display_panel_->width() * 15 + 100) / 15, 3855 / 15);
        break;
    }
}

void VirtualControlWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layout_rule();
}

void VirtualControlWindow::layout_rule()
{
    // A minimised window saves nothing, so the last real size stays stored for the next start.
    if (!isMinimized()) {
        core::save_setting(QStringLiteral("vc_height"), QString::number(height() * 15), vc_section);
        core::save_setting(QStringLiteral("vc_width"), QString::number(width() * 15), vc_section);
        if (QWidget *divider = control(QStringLiteral("Line1")))
            divider->resize(width() + 2000 / 15, divider->height());
        const int tab_width = width() - 300 / 15;
        int tab_height = option_tabs_->height();
        // Up to 5200 twips the tabs keep their height. Above that they take the rest: a window of
        // 597 pixels is 8955 twips high and leaves 597 - 346 = 251 pixels.
        if (height() * 15 > 5200)
            tab_height = height() - 5200 / 15;
        option_tabs_->resize(tab_width, tab_height);
        // The lower limits keep the grid from getting a negative size in a small window. A width
        // of 726 gives tabs of 706 and a grid of 533 pixels.
        history_grid_->resize(
            std::max(tab_width - 200 / 15 - 160, 100), std::max(tab_height - 60, 40));
    }
    show_mini_view_if_asked();
}

void VirtualControlWindow::show_mini_view_if_asked()
{
    // Resize events can arrive before load() has made the mini view, hence the null test.
    if (mini_ && isMinimized() && control<QCheckBox>(QStringLiteral("Check15"))->isChecked())
        mini_->show_if_wanted();
}

void VirtualControlWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Minimising need not bring a resize event, so the mini view is also checked when the window
    // state changes.
    if (event->type() == QEvent::WindowStateChange)
        show_mini_view_if_asked();
}

void VirtualControlWindow::mouseDoubleClickEvent(QMouseEvent *)
{
    // Reached by double clicks on the window itself; eventFilter() handles those on the panels and
    // tabs.
    change_size();
}

void VirtualControlWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        display_menu_->popup(event->globalPosition().toPoint());
}

bool VirtualControlWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Sees the events of the window and its children before they do. Returning true ends an event
    // here, false lets it reach its receiver.
    const auto type = event->type();
    if (type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The entry boxes: Enter runs "Go", other keys pass their filter.
        for (QLineEdit *box : jump_boxes_) {
            if (watched == box) {
                if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                    go_to_jump_entry();
                    return true;
                }
                const QString typed = key->text();
                // A refused character ends here. An accepted one, or a key without text such as an
                // arrow, goes on to the key preview below.
                if (!typed.isEmpty() && !jump_box_accepts(jump_code(), typed.at(0)))
                    return true;
            }
        }
        // Key preview: the window sees the key first; the control with the focus still gets it.
        QWidget *focus = QApplication::focusWidget();
        // A key the focused control ignores is offered to its parents, and each of them has this
        // filter. Counting only the first receiver keeps one press from being sent several times;
        // the window itself counts when the focus is not inside it.
        const bool first_receiver = watched == focus || (watched == this && !isAncestorOf(focus));
        if (first_receiver)
            handle_key(key);
        return false;
    }
    if (type == QEvent::MouseButtonDblClick
        && (watched == display_panel_ || watched == jump_bar_ || watched == keypad_panel_
            || watched == option_tabs_->tabBar() || watched == option_tabs_)) {
        change_size();
        // Ending the event matters: handed on to the window, it would reach
        // mouseDoubleClickEvent() and change the size by a second step.
        return true;
    }
    if (type == QEvent::MouseButtonPress) {
        auto *me = static_cast<QMouseEvent *>(event);
        const bool menu_place = watched == display_panel_
            || watched == control(QStringLiteral("Picture4"))
            || watched == control(QStringLiteral("Picture9"))
            || watched == control(QStringLiteral("Picture10"))
            || std::find(text_lines_.begin(), text_lines_.end(), watched) != text_lines_.end();
        if (menu_place && me->button() == Qt::RightButton) {
            display_menu_->popup(me->globalPosition().toPoint());
            // Keeps the click from reaching mousePressEvent() as well, which would open the same
            // menu again.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace scanner::vc
