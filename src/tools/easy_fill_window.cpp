/*
 * Shows the fill dialog and carries its texts and ticks to easy_fill_page and back. The
 * constructor builds three groups of widgets, hides the choices the channel grid has no column
 * for, and last connects the signals that enable Apply again. Apply copies the widgets into an
 * EasyFill, runs the fill on it and writes the normalised values back into the boxes. The field
 * ticks and their lists sit in two maps under a shared field index, so the builders have to run
 * before anything that looks a field up.
 */
#include "tools/easy_fill_window.h"

#include "bulk/bulk_controls.h"
#include "core/control_names.h"
#include "core/dialogs.h"
#include "core/grid_columns.h"
#include "editors/cell_editing.h"
#include "grid/value_lists.h"
#include "tools/dialog_colours.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace tools {

namespace {

// The parent owns the widget made here and deletes it, as with box() and tick(), so a caller may
// drop the pointer.
QLabel *label(QWidget *parent, const QString &name, const QString &caption)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

// The text goes in before the limit is set, and setMaxLength cuts what is already there, so an
// opening text has to fit max_length.
QLineEdit *box(QWidget *parent, const QString &name, const QString &text, int max_length)
{
    auto *b = new QLineEdit(text, parent);
    b->setObjectName(name);
    b->setMaxLength(max_length);
    return b;
}

QCheckBox *tick(QWidget *parent, const QString &name, const QString &caption)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

// The step list takes digits, "-" and "." for its type-ahead.
bool step_key_accepted(int code)
{
    // Codes up to 9 pass as well, which lets backspace (8) and tab (9) through the filter.
    return code <= 9 || code == '-' || code == '.' || (code >= '0' && code <= '9');
}

// "On" stands at index 0, so a list built with 0 as its choice opens on "On".
const QStringList on_off {QStringLiteral("On"), QStringLiteral("Off")};

} // namespace

// The pages and the workspace are held by reference and have to outlive the window; the room is
// moved into it.
EasyFillWindow::EasyFillWindow(
    core::GroupPages &pages, model::Workspace &ws, grid::RecordRoom room, QWidget *parent)
    : QDialog(parent)
    , pages_(pages)
    , ws_(ws)
    , room_(std::move(room))
{
    setObjectName(QStringLiteral("frm_efill"));
    setWindowTitle(QStringLiteral("Easy Fill Current Bank:"));
    // CustomizeWindowHint drops the default title bar controls, so the title and the close button
    // have to be asked for by name.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    setFont(tahoma);
    whiten(this);
    // The rows are numbered from 1 from now on, in the grids and in the system files.
    ws_.first_channel_number = 1;

    // Constructing the layout on the window installs it; the builders reach it through layout()
    // and add their frames from top to bottom in the order they are called.
    auto *layout = new QVBoxLayout(this);
    build_range();
    build_fill();
    build_buttons();
    // The window keeps to the size its layout asks for, so it shrinks by itself when
    // show_by_columns() hides fields.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    show_by_columns();

    // Esc is the dialog's own key: it reaches "All Channels" before any box's key filter.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &EasyFillWindow::all_channels);

    // What changes the range or a fill choice makes Apply worth pressing again.
    const auto enable_apply = [this] { apply_button_->setEnabled(true); };
    // Connected after the widgets have their opening values, so building them sets nothing off.
    // Writing a changed range from code also emits textChanged, which apply() has to allow for.
    connect(from_box_, &QLineEdit::textChanged, this, enable_apply);
    connect(to_box_, &QLineEdit::textChanged, this, enable_apply);
    // The maps have to be complete by now: a field registered later would not be connected.
    for (const auto &[index, check] : field_checks_)
        connect(check, &QCheckBox::toggled, this, enable_apply);
    for (const auto &[index, list] : field_lists_)
        connect(list, &QComboBox::currentIndexChanged, this, enable_apply);
}

void EasyFillWindow::build_range()
{
    auto *frame = new QGroupBox(QStringLiteral("Select Channel Range:"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);
    // Four characters are enough for the highest row a range may reach, 9000.
    from_box_ = box(frame, QStringLiteral("Text1"), QStringLiteral("1"), 4);
    to_box_ = box(frame, QStringLiteral("Text2"), QStringLiteral("100"), 4);
    for (QLineEdit *b : {from_box_, to_box_})
        bulk::KeyCodeFilter::install(b, editors::key_filter_digits);
    auto *all = new QPushButton(QStringLiteral("All Channels"), frame);
    all->setObjectName(QStringLiteral("Command7"));
    auto *defaults = new QPushButton(QStringLiteral("Default"), frame);
    defaults->setObjectName(QStringLiteral("Command2"));
    // Push buttons in a dialog are auto-default, so without this Enter in a range box could press
    // one of these and overwrite the range just typed.
    for (QPushButton *b : {all, defaults})
        b->setAutoDefault(false);
    grid->addWidget(label(frame, QStringLiteral("Label1"), QStringLiteral("From channel:")), 0, 0);
    grid->addWidget(from_box_, 0, 1);
    grid->addWidget(all, 0, 2);
    grid->addWidget(label(frame, QStringLiteral("Label2"), QStringLiteral("To channel:")), 1, 0);
    grid->addWidget(to_box_, 1, 1);
    grid->addWidget(defaults, 1, 2);
    layout()->addWidget(frame);
    connect(all, &QPushButton::clicked, this, &EasyFillWindow::all_channels);
    connect(defaults, &QPushButton::clicked, this, &EasyFillWindow::default_range);
}

void EasyFillWindow::build_fill()
{
    auto *frame = new QGroupBox(QStringLiteral("Fill Range With:"), this);
    frame->setObjectName(QStringLiteral("Frame2"));
    auto *grid = new QGridLayout(frame);
    // Makes the tick of a field and registers it under its index. The same index has to be given
    // to field_list() for the value that belongs to it, since show_by_columns() shows and hides
    // the two as a pair.
    const auto field_check = [&](int index, const char *caption) {
        QCheckBox *c = tick(frame, core::indexed("ef", index), QString::fromLatin1(caption));
        field_checks_[index] = c;
        return c;
    };
    // A chosen index of -1 leaves the list without a selection, and its current text is then
    // empty.
    const auto field_list = [&](int index, const QStringList &items, int chosen) {
        auto *list = new QComboBox(frame);
        list->setObjectName(core::indexed("ec", index));
        list->addItems(items);
        list->setCurrentIndex(chosen);
        field_lists_[index] = list;
        return list;
    };

    // The row counter moves on with the last widget of each line, so in a line of several widgets
    // the earlier ones use row and the last one row++.
    int row = 0;
    grid->addWidget(field_check(1, "Frequency:"), row++, 0, 1, 2);
    auto *frequency = new QFrame(frame);
    frequency->setObjectName(QStringLiteral("Frame3"));
    frequency->setFrameShape(QFrame::StyledPanel);
    auto *f = new QGridLayout(frequency);
    start_box_ = box(frequency, QStringLiteral("Text6"), QStringLiteral("406.0000"), 10);
    // The window watches this box itself, so that eventFilter() can reformat the frequency when
    // the focus leaves it.
    start_box_->installEventFilter(this);
    step_list_ = new QComboBox(frequency);
    step_list_->setObjectName(QStringLiteral("Combo3"));
    step_list_->addItems(easy_fill_steps());
    // The default is an index into easy_fill_steps(), so a step added before "10.0" in that list
    // means changing the constant too.
    step_list_->setCurrentIndex(easy_fill_default_step);
    bulk::KeyCodeFilter::install(step_list_, step_key_accepted);
    stop_check_ = tick(frequency, QStringLiteral("Check3"), QStringLiteral("Stop:"));
    // 32767 is the usual limit of a QLineEdit, so in practice the stop is not limited in length,
    // unlike the start with its 10 characters.
    stop_box_ = box(frequency, QStringLiteral("Text4"), QString(), 32767);
    for (QLineEdit *b : {start_box_, stop_box_})
        bulk::KeyCodeFilter::install(b, editors::key_filter_number);
    f->addWidget(label(frequency, QStringLiteral("Label4"), QStringLiteral("Start:")), 0, 0);
    f->addWidget(start_box_, 0, 1);
    f->addWidget(label(frequency, core::indexed("Label3", 0), QStringLiteral("MHz")), 0, 2);
    f->addWidget(label(frequency, core::indexed("Label5", 0), QStringLiteral("Step:")), 1, 0);
    f->addWidget(step_list_, 1, 1);
    f->addWidget(label(frequency, core::indexed("Label6", 0), QStringLiteral("kHz")), 1, 2);
    f->addWidget(stop_check_, 2, 0);
    f->addWidget(stop_box_, 2, 1);
    f->addWidget(label(frequency, core::indexed("Label3", 1), QStringLiteral("MHz")), 2, 2);
    grid->addWidget(frequency, row++, 0, 1, 3);

    frequency_as_tag_check_ =
        tick(frame, QStringLiteral("Check2"), QStringLiteral("Use Frequency As Tag"));
    QCheckBox *subtone_tag_check =
        tick(frame, QStringLiteral("Check4"), QStringLiteral("Use Subtone as Tag"));
    subtone_tag_check->setToolTip(QStringLiteral("Auto Increase Tone Setting"));
    subtone_tag_check->hide();
    grid->addWidget(frequency_as_tag_check_, row, 0, 1, 2);
    grid->addWidget(subtone_tag_check, row++, 2);

    // The box takes one character more than alpha_tag_length: with a length of 16 it would accept
    // 17, and the counter beside it would show 17.
    tag_box_ = box(frame, QStringLiteral("Text3"), QString(), ws_.constants().alpha_tag_length + 1);
    // A tag pasted into the box is held to the characters typing gives it, as every name box is.
    bulk::KeyCodeFilter::install_on_name_box(
        tag_box_, editors::key_filter_name, QStringLiteral("The alpha tag"));
    tag_length_label_ = label(frame, QStringLiteral("Label7"), QStringLiteral("0"));
    tag_length_label_->setToolTip(QStringLiteral("number of characters"));
    QFont bold = tag_length_label_->font();
    bold.setBold(true);
    tag_length_label_->setFont(bold);
    tag_length_label_->setStyleSheet(QStringLiteral("color: #008080;"));
    grid->addWidget(field_check(2, "Alpha Tag:"), row, 0);
    grid->addWidget(tag_box_, row, 1);
    grid->addWidget(tag_length_label_, row++, 2);
    series_check_ = tick(frame, QStringLiteral("check3d1"), QStringLiteral("Fill Series"));
    grid->addWidget(series_check_, row++, 1);

    auto *rule = new QFrame(frame);
    rule->setFrameShape(QFrame::HLine);
    grid->addWidget(rule, row++, 0, 1, 3);

    // The list starts without items or a selection and is then handed to define_combo. Index 0 is
    // chosen afterwards because it has no effect on a list that is still empty.
    QComboBox *mode = field_list(11, {}, -1);
    grid::define_combo(mode, QStringLiteral("Mode"));
    mode->setCurrentIndex(0);
    grid->addWidget(field_check(11, "Mode:"), row, 0);
    grid->addWidget(mode, row++, 1);
    grid->addWidget(field_check(6, "Delay Time"), row, 0);
    grid->addWidget(field_list(6, {"-10", "-5", "0", "1", "2", "3", "4", "5"}, -1), row++, 1);
    tone_list_ = new QComboBox(frame);
    tone_list_->setObjectName(QStringLiteral("ctc"));
    // choices() hands over these items together with the chosen index, so the index always counts
    // in the list the user saw.
    tone_list_->addItems(easy_fill_tones());
    tone_list_->setCurrentIndex(0);
    tone_auto_check_ = tick(frame, QStringLiteral("Check1"), QStringLiteral("Auto Increase"));
    tone_auto_check_->setToolTip(QStringLiteral("Auto Increase Tone Setting"));
    grid->addWidget(field_check(8, "PL/DPL:"), row, 0);
    grid->addWidget(tone_list_, row, 1);
    grid->addWidget(tone_auto_check_, row++, 2);
    // These fields share the On/Off list and open on "On". The first number is the field index,
    // not a position: the lines appear in the order written here. The caption of field 4 may be
    // replaced in show_by_columns().
    const std::pair<int, const char *> on_off_fields[] = {
        {3, "Delay On"}, {0, "Attenuator"}, {4, "LockOut"}, {5, "RF Amplifier"}};
    for (const auto &[index, caption] : on_off_fields) {
        grid->addWidget(field_check(index, caption), row, 0);
        grid->addWidget(field_list(index, on_off, 0), row++, 1);
    }
    layout()->addWidget(frame);

    // Only the tag box follows this tick; the "Alpha Tag:" tick is left alone here and is set from
    // the fill's result in apply().
    connect(frequency_as_tag_check_, &QCheckBox::toggled, this,
        [this](bool on) { tag_box_->setEnabled(!on); });
    // Counts the characters as they change. The label starts at "0" to agree with the empty box,
    // as no signal comes before the first edit.
    connect(tag_box_, &QLineEdit::textChanged, this,
        [this](const QString &text) { tag_length_label_->setText(QString::number(text.size())); });
}

void EasyFillWindow::build_buttons()
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame4"));
    auto *row = new QHBoxLayout(frame);
    auto *select_all = new QPushButton(QStringLiteral("Select All"), frame);
    select_all->setObjectName(QStringLiteral("Command6"));
    // Takes this button out of the running for Enter, as in the range frame.
    select_all->setAutoDefault(false);
    select_all->hide();
    apply_button_ = new QPushButton(QStringLiteral("Apply"), frame);
    apply_button_->setObjectName(QStringLiteral("Command5"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), frame);
    cancel->setObjectName(QStringLiteral("Command3"));
    auto *ok_button = new QPushButton(QStringLiteral("Ok"), frame);
    ok_button->setObjectName(QStringLiteral("Command4"));
    colour_dialog_buttons(apply_button_, cancel, ok_button, true);
    for (QPushButton *b : {select_all, apply_button_, cancel, ok_button})
        row->addWidget(b);
    layout()->addWidget(frame);
    connect(apply_button_, &QPushButton::clicked, this, &EasyFillWindow::apply);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok_button, &QPushButton::clicked, this, &EasyFillWindow::ok);

    auto *info = new QGroupBox(QStringLiteral("Info:"), this);
    info->setObjectName(QStringLiteral("Frame5"));
    auto *lines = new QVBoxLayout(info);
    const char *texts[] = {"Example: Start = 88.00 and step = 100 kHz will fill the bank with "
                           "88.00 - 88.10 - 88.20 - 88.30 etc.",
        " With Easy Fill you can setup a bank with ascending frequencies. Enter a start "
        "frequency and a step and ZOR will calculate all remaining frequencies."};
    // The second text is the introduction and goes above the example, while the object names keep
    // the index of the text: Label8 with 1 stands over Label8 with 0.
    for (int i : {1, 0}) {
        QLabel *text = label(info, core::indexed("Label8", i), QString::fromLatin1(texts[i]));
        text->setWordWrap(true);
        text->setStyleSheet(QStringLiteral("color: blue;"));
        lines->addWidget(text);
    }
    // Wrapped text has no natural width, so one is fixed here from the button row: a row that asks
    // for 200 pixels gives an info box of 400. The buttons therefore have to be in the frame
    // already.
    info->setFixedWidth(frame->sizeHint().width() * 2);
    layout()->addWidget(info);
}

// Runs once, from the constructor, after the builders. It looks at the first page's grid and takes
// it to stand for the other pages.
void EasyFillWindow::show_by_columns()
{
    // The choices follow the columns the channel grids have.
    const core::TextGrid *grid = pages_.channel_grid(0);
    // Column 0 counts as missing, as does a title that is not found. Without a grid for page 0 the
    // answer is false for all titles, and the optional fields are hidden.
    const auto has = [grid](const QString &title) { return grid && grid->column_of(title) > 0; };
    // The index has to be registered in both maps, because operator[] would add a null pointer for
    // an unknown one and the next call would go through it. A hidden tick starts off and cannot be
    // clicked, so it stays off.
    const auto show_pair = [this](int index, bool on) {
        field_checks_[index]->setVisible(on);
        field_lists_[index]->setVisible(on);
    };
    show_pair(3, has(QStringLiteral("Delay")));
    show_pair(6, has(QStringLiteral("Delay Time")));
    show_pair(11, has(QStringLiteral("Mode")));
    show_pair(5, has(QStringLiteral("RF Amplifier")));
    show_pair(0, has(QStringLiteral("Attenuator")));
    const bool tone = has(core::tone_header);
    // The tone has a tick, a list and "Auto Increase"; its list is not in field_lists_, so
    // show_pair() cannot be used for it.
    for (QWidget *w : {static_cast<QWidget *>(field_checks_[8]), static_cast<QWidget *>(tone_list_),
             static_cast<QWidget *>(tone_auto_check_)})
        w->setVisible(tone);
    // Field 4 stays visible whatever the columns are, and only its caption adapts. "Skip" is
    // tested last, so it wins if a grid has both titles.
    if (has(QStringLiteral("Select")))
        field_checks_[4]->setText(QStringLiteral("Select"));
    if (has(QStringLiteral("Skip")))
        field_checks_[4]->setText(QStringLiteral("Skip"));
}

// Reads the widgets without changing them. Fields are looked up with at(), since operator[] may
// insert and is not available in a const method.
EasyFill EasyFillWindow::choices() const
{
    EasyFill f;
    f.from = from_box_->text();
    f.to = to_box_->text();
    f.start = start_box_->text();
    f.step = step_list_->currentText();
    f.stop_on = stop_check_->isChecked();
    f.stop = stop_box_->text();
    f.frequency = field_checks_.at(1)->isChecked();
    f.frequency_as_tag = frequency_as_tag_check_->isChecked();
    f.alpha_tag = field_checks_.at(2)->isChecked();
    f.tag = tag_box_->text();
    f.series = series_check_->isChecked();
    f.tone = field_checks_.at(8)->isChecked();
    for (int i = 0; i < tone_list_->count(); ++i)
        f.tones << tone_list_->itemText(i);
    f.tone_index = tone_list_->currentIndex();
    f.tone_auto = tone_auto_check_->isChecked();
    f.mode = field_checks_.at(11)->isChecked();
    f.mode_value = field_lists_.at(11)->currentText();
    f.attenuator = field_checks_.at(0)->isChecked();
    f.attenuator_value = field_lists_.at(0)->currentText();
    f.lockout = field_checks_.at(4)->isChecked();
    f.lockout_value = field_lists_.at(4)->currentText();
    return f;
}

// The fill works on a local copy and changes it in place; the lines after the call bring those
// changes back to the widgets. The write-back also happens when the frequency pass was refused, so
// the boxes show what the fill made of the input.
void EasyFillWindow::apply()
{
    EasyFill f = choices();
    const FrequencyPass pass = easy_fill_page(f, pages_, ws_, room_);
    from_box_->setText(f.from);
    to_box_->setText(f.to);
    start_box_->setText(f.start);
    stop_box_->setText(f.stop);
    stop_check_->setChecked(f.stop_on);
    // Has to come after the range is written back, because a changed From or To emits textChanged,
    // which enables the button again.
    apply_button_->setEnabled(false);
    field_checks_.at(2)->setChecked(f.alpha_tag);
    // Shown last, when the boxes already hold the values the message speaks of.
    if (pass == FrequencyPass::Refused)
        core::dialogs().message(QStringLiteral("The start frequency is empty or outside the "
                                               "scanner's bands: no frequencies were filled."));
}

void EasyFillWindow::ok()
{
    // The result of the fill is not looked at: the window closes after a refused start frequency
    // too, once the message has been answered.
    apply();
    accept();
}

void EasyFillWindow::default_range()
{
    // With a first number of 1 and 100 channels in a group the range becomes 1 to 100.
    const int first = ws_.first_channel_number;
    from_box_->setText(QString::number(first));
    to_box_->setText(QString::number(first + ws_.constants().channels_per_group - 1));
}

void EasyFillWindow::all_channels()
{
    const core::ModelConstants &m = ws_.constants();
    const int first = ws_.first_channel_number;
    from_box_->setText(QString::number(first));
    // The last row is counted from the first number: 100 channels in 10 groups, numbered from 1,
    // give 100 * 10 + 1 - 1 = 1000.
    to_box_->setText(QString::number(m.channels_per_group * m.group_count + first - 1));
}

void EasyFillWindow::keyPressEvent(QKeyEvent *event)
{
    // QDialog would close the window on Esc. The shortcut normally takes the key first; this
    // covers an Esc that arrives as a plain key press, and returning here keeps it from the base
    // class.
    if (event->key() == Qt::Key_Escape) {
        all_channels();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool EasyFillWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The start shows the form of the grid's frequency cells once the box is left.
    if (watched == start_box_ && event->type() == QEvent::FocusOut)
        start_box_->setText(easy_fill_start_text(start_box_->text()));
    // The event goes on to the base class after the text is set, so the box still gets its own
    // focus handling.
    return QDialog::eventFilter(watched, event);
}

} // namespace tools
