/*
 * Builds the modal editor dialog and keeps its widgets and values_ in step, with the control name
 * as the only link between them. A user's edit goes from the widget's signal into values_; a
 * change from a file, the scanner or a rule comes back through value_changed to refresh_control.
 * The event filter refuses keys and corrects a text as its box is left, by the rules that box_rule
 * gives for the name. ConfigTransfer works on the same values_, so closing and the command buttons
 * are held while it runs. The values must be filled before a page is built, and the pages built
 * before the Tab chains and model entries are set.
 */
#include "scanner/config/config_window.h"

#include "core/dialogs.h"
#include "core/file_dialogs.h"
#include "core/settings.h"
#include "core/text_files.h"
#include "scanner/config/cgf_file.h"
#include "scanner/config/config_controls.h"
#include "scanner/config/config_transfer.h"
#include "scanner/config/input_rules.h"
#include "scanner/config/settings_codecs.h"
#include "ui/scrolled_page.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>

namespace scanner::config {

namespace {

// showEvent reads and reject writes the tick of Check5 under this key and section, so both must go
// on using the same pair.
const QString p2_setting = QStringLiteral("bcd325p2");
const QString config_section = QStringLiteral("config");

// The character code a key brings to a box: the Latin-1 code of its character, or the control
// code of Enter, Backspace, Tab and Ctrl+letter; none for keys that bring no character.
std::optional<int> key_code(const QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape)
        return std::nullopt; // the window's Close, never a character of the box
    // Both Enter keys, main block and keypad, give 13. key_kept does not count 13 among the
    // control codes, so a box with a digit, number or text rule swallows Enter and it never
    // reaches the dialog.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return 13;
    if (key == Qt::Key_Backspace)
        return 8;
    if (key == Qt::Key_Tab)
        return 9;
    // Worked out from the key itself, A being 1: Ctrl+C gives 3 and Ctrl+V gives 22. key_kept lets
    // such codes through, which keeps copy and paste working in boxes that take digits only.
    if ((event->modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;
    const QString text = event->text();
    if (text.isEmpty())
        return std::nullopt;
    // Only the first UTF-16 unit counts. A character beyond Latin-1 gives a code above 255, which
    // the digit, number and text rules all refuse.
    return int(text.at(0).unicode());
}

// How many of the settings a file could not give the box itself names.
constexpr int refused_named = 5;

// Expects at least one name; open_config_file returns before calling it with none. Up to five
// names are listed in full; with eight, the first five are named and "3 more" follows.
QString refused_values_text(const QString &path, const QStringList &refused)
{
    const QString file = core::shown_path(path);
    if (refused.size() == 1)
        return QStringLiteral("1 setting of %1 holds a value that does not fit and was left as it "
                              "was: %2")
            .arg(file, refused.constFirst());
    const QString text = QStringLiteral("%1 settings of %2 hold values that do not fit and were "
                                        "left as they were: ")
                             .arg(refused.size())
                             .arg(file);
    if (refused.size() <= refused_named)
        return text + refused.join(QStringLiteral(", "));
    // This tail is formatted by itself and then appended. Running arg() over the joined text would
    // take a "%1" inside the file's path for a place marker.
    return text
        + QStringLiteral("%1 and %2 more, all named in the details.")
              .arg(refused.mid(0, refused_named).join(QStringLiteral(", ")))
              .arg(refused.size() - refused_named);
}

} // namespace

// options_ is a reference, so the options must outlive the window. The controls are made without a
// parent and come to belong to the window as their pages are put into the tabs.
ConfigWindow::ConfigWindow(const core::ProgramOptions &options, QWidget *parent)
    : QDialog(parent)
    , options_(options)
{
    setObjectName(QStringLiteral("frm_config"));
    setWindowTitle(QStringLiteral("Config Editor"));
    setModal(true);
    // Building the thousand controls takes a moment.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Has to come before any page is built: make_list, make_check and make_text read entries,
    // position, state, text and length limit from values_ as they create their widgets.
    add_config_controls(values_);
    connect(&values_, &ConfigValues::value_changed, this, &ConfigWindow::refresh_control);
    transfer_ = new ConfigTransfer(values_, this);
    connect(transfer_, &ConfigTransfer::running_changed, this, &ConfigWindow::transfer_running);
    connect(transfer_, &ConfigTransfer::progress, this, &ConfigWindow::show_progress);
    connect(transfer_, &ConfigTransfer::value_refused, this, &ConfigWindow::show_refused_box);
    // A second receiver of the same signal, for the two values that change other controls. Qt
    // calls slots in the order they were connected, so refresh_control has already updated the
    // control itself when this runs.
    connect(&values_, &ConfigValues::value_changed, this, [this](const QString &name) {
        if (name == QLatin1String("Label4"))
            show_backlight_event();
        else if (name == QLatin1String("Check5"))
            offer_model_entries();
    });

    smart_tab_ = new QTabWidget(this);
    add_control(QStringLiteral("SmartTab1"), smart_tab_);
    // A page larger than the screen scrolls; so do the tabs of a window narrower than all ten.
    const auto add_page = [this](QWidget *page, const QString &caption) {
        smart_tab_->addTab(ui::scrolled_page(page), caption);
    };
    add_page(close_call_page(), QStringLiteral("Close Call"));
    add_page(custom_search_page(), QStringLiteral("Custom Search"));
    add_page(weather_page(), QStringLiteral("Weather/Fips"));
    add_page(general_page(), QStringLiteral("General Settings"));
    add_page(tone_out_page(), QStringLiteral("Tone Out"));
    add_page(search_settings_page(), QStringLiteral("Search/CloseCall Settings"));
    add_page(broadcast_screen_page(), QStringLiteral("Broadcast Screen"));
    add_page(service_search_page(), QStringLiteral("Service Search"));
    add_page(bear_tracker_page(), QStringLiteral("BearTracker (BC15X)"));
    add_page(band_scope_page(), QStringLiteral("BandScope/GPS"));
    // Index 1 is Custom Search, the second page added above; moving the add_page calls changes
    // which page opens first.
    smart_tab_->setCurrentIndex(1);
    smart_tab_->tabBar()->setUsesScrollButtons(true);
    smart_tab_->tabBar()->setElideMode(Qt::ElideNone);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(smart_tab_, 1);
    layout->addWidget(button_bar());
    progress_row_ = progress_row();
    layout->addWidget(progress_row_);

    // These three find their widgets by name in controls_ and pass over a name that is not there,
    // so running them before the pages are built would silently do nothing.
    set_search_tab_order();
    set_weather_tab_order();
    offer_model_entries();
    // As large as the pages want: the screen bounds it as it shows, and the pages scroll.
    resize(sizeHint());
    QGuiApplication::restoreOverrideCursor();
}

// The name is stored twice for two uses: eventFilter starts from a widget and reads its object
// name, while refresh_control starts from a name and looks in the map. Names must be unique, since
// a second insert replaces the first widget in the map. The map does not own the widgets.
void ConfigWindow::add_control(const QString &name, QWidget *widget)
{
    widget->setObjectName(name);
    controls_.insert(name, widget);
}

// The box's index and the value's position are the same number, so the entries must stay in the
// order values_ gives them.
QComboBox *ConfigWindow::make_list(const QString &name)
{
    auto *box = new QComboBox;
    add_control(name, box);
    box->addItems(values_.entries(name));
    box->setCurrentIndex(values_.position(name));
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated comes only from the user's own choice, not from setCurrentIndex, so a refresh from
    // values_ is not written back.
    connect(box, &QComboBox::activated, this,
        [this, name](int position) { values_.set_position(name, position); });
    return box;
}

// The initial state comes through refresh_control, which finds the box by name; add_control must
// therefore run first.
QCheckBox *ConfigWindow::make_check(const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption);
    add_control(name, box);
    refresh_control(name);
    connect(box, &QCheckBox::clicked, this, [this, name, box] {
        values_.set_check_state(name, box->checkState() == Qt::Unchecked ? 0 : 1);
    });
    return box;
}

// A width of 0 leaves the size to the layout, and a max_length of 0 leaves Qt's own limit in
// place.
QLineEdit *ConfigWindow::make_text(const QString &name, int width)
{
    auto *box = new QLineEdit;
    add_control(name, box);
    if (values_.max_length(name) > 0)
        box->setMaxLength(values_.max_length(name));
    box->setText(values_.text(name));
    if (width > 0)
        box->setFixedWidth(width);
    // textEdited, unlike textChanged, is not sent for setText, so a refresh from values_ does not
    // come back here as an edit.
    connect(box, &QLineEdit::textEdited, this,
        [this, name](const QString &text) { values_.set_text(name, text); });
    // Only boxes with a rule are watched. The filter looks the rule up again by object name, which
    // add_control has set above.
    if (box_rule(name))
        box->installEventFilter(this);
    return box;
}

// A label without a name stays out of controls_, so its caption is fixed; a named one shows the
// text of the value of that name, if there is one.
QLabel *ConfigWindow::make_label(const QString &caption, const QString &name)
{
    auto *label = new QLabel(caption);
    if (!name.isEmpty())
        add_control(name, label);
    return label;
}

// The event filter turns a double click on the label into tick() with the label's name, so the
// name has to be one that ticked_boxes knows for anything to happen.
QLabel *ConfigWindow::make_heading(const QString &caption, const QString &name)
{
    QLabel *label = make_label(caption, name);
    label->installEventFilter(this);
    return label;
}

QGroupBox *ConfigWindow::make_frame(const QString &name, const QString &caption)
{
    auto *frame = new QGroupBox(caption);
    add_control(name, frame);
    return frame;
}

QPushButton *ConfigWindow::make_button(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption);
    add_control(name, button);
    // Enter in a box must never press a button of the window.
    button->setAutoDefault(false);
    return button;
}

// Brings one widget up to its value. Names that have a value but no widget, or a widget but no
// value such as a frame, are passed over. State 2 shows as greyed, 1 as ticked and anything else
// as clear.
void ConfigWindow::refresh_control(const QString &name)
{
    QWidget *widget = controls_.value(name);
    const ConfigValue *value = values_.find(name);
    if (!widget || !value)
        return;
    // Keeps the widget's own change signals quiet while it is set from the value, so the update
    // cannot run back into values_.
    const QSignalBlocker blocker(widget);
    if (auto *box = qobject_cast<QComboBox *>(widget)) {
        box->setCurrentIndex(value->position);
    } else if (auto *check = qobject_cast<QCheckBox *>(widget)) {
        // Greyed comes only from a file or the scanner; a click gives ticked or clear.
        check->setTristate(value->state == 2);
        check->setCheckState(value->state == 2 ? Qt::PartiallyChecked
                : value->state == 1            ? Qt::Checked
                                               : Qt::Unchecked);
    } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        // While the user types, the edit itself can lead back here with the text the box already
        // holds. Setting it again would throw the cursor to the end in the middle of a word, so an
        // equal text is left alone.
        if (edit->text() != value->text)
            edit->setText(value->text);
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        label->setText(value->text);
    }
}

// Only ever ticks: a second double click does not clear the boxes. A source that ticked_boxes does
// not know gives an empty list and changes nothing.
void ConfigWindow::tick(const QString &source)
{
    for (const QString &box : ticked_boxes(source))
        values_.set_check_state(box, 1);
}

// Returning true swallows the event; everything else goes on to QDialog and then to the widget.
// Handles double clicks on headings, and for boxes with a rule the key presses and the loss of
// focus.
bool ConfigWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QString name = watched->objectName();
    if (event->type() == QEvent::MouseButtonDblClick && qobject_cast<QLabel *>(watched)) {
        tick(name);
        return true;
    }
    auto *box = qobject_cast<QLineEdit *>(watched);
    const std::optional<BoxRule> rule = box ? box_rule(name) : std::nullopt;
    if (!rule)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        // For "holt(1)", which takes digits, the letter a gives 97 and is swallowed, while 7 gives
        // 55 and passes. A key without a character, such as an arrow, has no code and is never
        // refused.
        const std::optional<int> code = key_code(static_cast<QKeyEvent *>(event));
        if (code && !key_kept(rule->key, *code))
            return true;
    } else if (event->type() == QEvent::FocusOut && rule->leave != LeaveRule::None) {
        // The rule works on the text in values_, which textEdited has kept current, and the result
        // returns to the box through value_changed: "300" in "holt(1)" becomes "255" when Tab
        // leaves it. The event is still passed on below, so the box completes its own focus
        // handling.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Leaving the box, not switching to another window or opening a menu.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            values_.set_text(name, apply_leave_rule(rule->leave, values_.text(name)));
    }
    return QDialog::eventFilter(watched, event);
}

// Links each widget to the last one found rather than to its neighbour in the list: with A, a
// missing B and C, the order becomes A to C and the chain does not break.
void ConfigWindow::chain_tab_order(const QStringList &sequence)
{
    QWidget *previous = nullptr;
    for (const QString &name : sequence) {
        QWidget *widget = controls_.value(name);
        if (!widget)
            continue; // never shown: Tab passes over it
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void ConfigWindow::set_search_tab_order()
{
    chain_tab_order(custom_search_tab_sequence());
}

void ConfigWindow::set_weather_tab_order()
{
    chain_tab_order(same_tab_sequence());
}

// Runs before the base class, so the tick is set by the time the dialog handles its showing. Any
// stored value other than "1" clears the box, including the "2" that reject writes for a greyed
// one.
void ConfigWindow::showEvent(QShowEvent *event)
{
    // Every opening takes "P2 models" from the settings anew; coming back to the open window (a
    // message box closed, another program left) keeps what the user ticked.
    if (!event->spontaneous())
        values_.set_check_state(QStringLiteral("Check5"),
            core::get_setting(p2_setting, QString(), config_section) == QLatin1String("1") ? 1 : 0);
    QDialog::showEvent(event);
}

void ConfigWindow::set_scanner_port(
    const core::PortSettings *settings, const core::PortGuard *guard)
{
    transfer_->set_port(settings, guard);
}

QString ConfigWindow::send_close_call()
{
    return transfer_->send_close_call();
}

// Disabling the buttons does not cover Esc or the title bar, which is why closeEvent and reject
// ask transfer_->running() themselves.
void ConfigWindow::transfer_running(bool running)
{
    // While the scanner is being read or written nothing may change the values or end the window.
    for (const char *name :
        {"Command7", "Command3", "Command10", "Command2", "Command9", "Command6"}) {
        if (QWidget *button = controls_.value(QLatin1String(name)))
            button->setEnabled(!running);
    }
    if (running)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

// A value below 0 means that no transfer is running: bar and Cancel are hidden, and the row stays
// only if step_ still has a text to show.
void ConfigWindow::show_progress(int value)
{
    // The bar and Cancel while a transfer runs; after it, the row stays for what it did.
    progress_->setVisible(value >= 0);
    cancel_->setVisible(value >= 0);
    // With the default minimum of 0, QProgressBar ignores a negative value and would keep its last
    // reading; 0 empties the bar for the next transfer.
    progress_->setValue(std::max(value, 0));
    progress_row_->setVisible(value >= 0 || !step_->text().isEmpty());
}

void ConfigWindow::show_step(const QString &text)
{
    step_->setText(text);
    // isVisibleTo asks whether the bar would show if its row did. isVisible would be false
    // whenever the row or the window is hidden, and would lose the fact that a transfer is in
    // progress.
    progress_row_->setVisible(progress_->isVisibleTo(progress_row_) || !text.isEmpty());
}

// Compares only the beginning of the model text, so variants with a suffix are covered. An empty
// text matches neither prefix and leaves the two controls shown.
void ConfigWindow::show_backlight_event()
{
    // The BCD996 and BCT15 models have no backlight event.
    const QString model = values_.text(QStringLiteral("Label4"));
    const bool shown =
        !model.startsWith(QLatin1String("BCD996")) && !model.startsWith(QLatin1String("BCT15"));
    for (const char *name : {"Label2(2)", "blcombo(0)"}) {
        if (QWidget *widget = controls_.value(QLatin1String(name)))
            widget->setVisible(shown);
    }
}

void ConfigWindow::show_refused_box(const QString &name)
{
    // The page of the box the send refused, with the box's text chosen for the correction.
    QWidget *box = controls_.value(name);
    if (!box)
        return;
    // The box lies several levels down inside a scrolled page, so the page is found by ancestry.
    // It must be made current before the focus is set, because a box on a hidden page cannot take
    // it yet.
    for (int page = 0; page < smart_tab_->count(); ++page) {
        if (smart_tab_->widget(page)->isAncestorOf(box))
            smart_tab_->setCurrentIndex(page);
    }
    // The reason given is neither a window switch nor a menu, so a box that loses the focus here
    // still has its leave rule applied by eventFilter.
    box->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->selectAll();
}

// Runs at construction and whenever Check5 changes. Only state 1 counts as P2; a greyed box is
// treated as clear.
void ConfigWindow::offer_model_entries()
{
    const bool p2 = values_.check_state(QStringLiteral("Check5")) == 1;
    for (const QString &name : model_dependent_lists()) {
        auto *box = qobject_cast<QComboBox *>(controls_.value(name));
        // A QComboBox has a QStandardItemModel unless given another, and only that kind has items
        // that can be disabled one by one. Lists that are not shown are passed over here too.
        auto *model = box ? qobject_cast<QStandardItemModel *>(box->model()) : nullptr;
        if (!model)
            continue;
        for (int i = 0; i < model->rowCount(); ++i)
            model->item(i)->setEnabled(entry_offered(name, model->item(i)->text(), p2));
    }
    // Disabling an entry does not move a box that already stands on it, so the values are handled
    // in a step of their own, for the same model.
    fit_lists_to_model(values_, p2);
}

// For a visible dialog the base class calls reject(), so the title bar stores the setting and
// resets the progress row just as the Close button does.
void ConfigWindow::closeEvent(QCloseEvent *event)
{
    if (transfer_->running()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Esc reaches this directly, without closeEvent, so the running transfer is checked here again.
void ConfigWindow::reject()
{
    if (transfer_->running())
        return;
    unsetCursor();
    // Emptying the bar and the step text lets the row hide, so the next opening does not show the
    // outcome of an old transfer.
    progress_->setValue(0);
    show_step(QString());
    core::save_setting(
        p2_setting, QString::number(values_.check_state(QStringLiteral("Check5"))), config_section);
    QDialog::reject();
}

// An empty path means the dialog was cancelled. Saving leaves config_file_path_ alone, so
// config_file_value goes on reading the file last opened, not the one just written.
void ConfigWindow::save_config_file()
{
    const QString path =
        core::file_dialog(core::FileDialogMode::Save, core::FileKind::ConfigFile, options_);
    if (path.isEmpty())
        return;
    const core::TextFileWrite written = core::write_text_file(path, cgf_bytes(values_));
    if (!written.ok)
        core::dialogs().message(QStringLiteral("The configuration file %1 could not be written "
                                               "(%2). A file of that name keeps its content.")
                                    .arg(core::shown_path(path), written.error),
            core::Buttons::Ok, core::Icon::Critical);
}

// Every check that can refuse the file comes before apply_cgf, which makes the "No setting was
// changed" of the message true. Past that point single values may still be refused, and these are
// listed in a warning while the rest are kept.
void ConfigWindow::open_config_file()
{
    const QString path =
        core::file_dialog(core::FileDialogMode::Open, core::FileKind::ConfigFile, options_);
    if (path.isEmpty())
        return;
    const core::TextFileRead read = core::read_text_file(path, cgf_size_limit);
    const auto refuse = [&path](const QString &why) {
        core::dialogs().message(
            QStringLiteral("The configuration file %1 could not be opened: %2. No setting was "
                           "changed.")
                .arg(core::shown_path(path), why),
            core::Buttons::Ok, core::Icon::Critical);
    };
    if (read.status == core::TextFileRead::NotFound) {
        refuse(QStringLiteral("the file does not exist"));
        return;
    }
    if (read.status != core::TextFileRead::Ok) {
        refuse(read.error.isEmpty() ? QStringLiteral("it cannot be read") : read.error);
        return;
    }
    const CgfSection section = read_cgf(read.bytes);
    if (!section.found) {
        refuse(QStringLiteral("it has no [test] section"));
        return;
    }
    // Catches a file that has the right section name but belongs to something else; applying it
    // would change nothing and look like a success.
    if (section.keys_found == 0) {
        refuse(QStringLiteral("its [test] section holds none of the settings of a configuration "
                              "file"));
        return;
    }
    // Remembered only once the file is accepted, so a refused file leaves config_file_value on the
    // earlier one.
    config_file_path_ = path;
    const QStringList refused = apply_cgf(values_, section);
    values_.keep_texts_as_filled();
    if (refused.isEmpty())
        return;
    // A file of another kind may refuse hundreds: the box names a few, its details all.
    core::dialogs().detailed_message(refused_values_text(path, refused),
        refused.size() <= refused_named ? QString() : refused.join(QLatin1Char('\n')),
        core::Buttons::Ok, core::Icon::Warning);
}

// Reads the file again on each call: it sees what is on disk now, not edits made in the window
// since Open. Any failed read gives the default without a message.
QString ConfigWindow::config_file_value(const QString &key, const QString &default_value) const
{
    const core::TextFileRead read = core::read_text_file(config_file_path_, cgf_size_limit);
    if (read.status != core::TextFileRead::Ok)
        return default_value;
    return cgf_get(read_cgf(read.bytes), key, default_value);
}

} // namespace scanner::config
