/*
 * Lets the user edit the position, range and scanning flag of one group or site, the home
 * position, and the defaults for new sites and groups. load() fills the boxes from the context and
 * the settings. The change handlers keep degree and DMS boxes in step, with the chosen option
 * deciding which side is the source. Ok checks the boxes, holds their numbers within limits and
 * writes them to the target and the defaults. Ok and Cancel both pass through done(), which saves
 * the home tab. The two apply-to-all actions write at once, so a later Cancel does not take them
 * back.
 */
#include "gps/gps_editor_window.h"

#include "core/dialogs.h"
#include "core/number_kinds.h"
#include "core/number_text.h"
#include "core/positions.h"
#include "core/settings.h"
#include "gps/gps_controls.h"
#include "gps/gps_lookup_window.h"
#include "gps/map_page.h"
#include "model/node_ops.h"
#include "ui/tab_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>
#include <vector>

namespace gps {

namespace {

const QString gps_section = QStringLiteral("gps");
const QStringList range_items = {QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("10"),
    QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("75"), QStringLiteral("100")};

QLineEdit *line_edit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QComboBox *make_range_box(QWidget *parent, const QString &name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(range_items);
    // Adding items to an empty combo box selects the first, so the selection and the text are
    // cleared; otherwise an untouched box would read as "1".
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    return box;
}

// The colour check: the window colour, or light red outside the limits.
void colour_check(QLineEdit *box, double lower, double upper)
{
    const double value = core::leading_number(box->text());
    // A fresh palette has no colours of its own, so setting it takes away the red left by an
    // earlier value once the number is back within the limits.
    QPalette palette;
    if (value > upper || value < lower)
        palette.setColor(QPalette::Base, GpsEditorWindow::out_of_range_color());
    box->setPalette(palette);
}

// A latitude or longitude box as Ok leaves it: its number, held within its limits and written
// with ".", by the reading GPS Bulk Edit shares. Only a number reaches here (boxes_hold_numbers
// has refused the rest); an empty box stays empty.
void show_box_number(QLineEdit *box, core::PositionBox kind)
{
    const core::NumberReading<double> value = core::read_position_box(box->text(), kind);
    if (value)
        box->setText(core::shortest_number_text(*value));
}

// What Ok says of a box whose number it holds within the box's limits: the number typed and the
// one stored; "" when the box holds no number or one within the limits.
QString held_note(const char *what, const QString &text, core::PositionBox kind)
{
    const core::NumberReading<double> number = core::read_decimal(text);
    if (!number)
        return {};
    // A range of 200 is held at 150, so the two differ and the note names both; a range of 40
    // comes back unchanged and gives no note.
    const double held = core::within_position_box(*number, kind);
    if (held == *number)
        return {};
    const core::NumberLimits limits = core::position_box_limits(kind);
    return QStringLiteral("The %1 %2 is outside %3 to %4: %5 was stored.")
        .arg(QLatin1String(what), core::quoted_for_message(text), limits.low, limits.high,
            core::shortest_number_text(held));
}

// A range box's text as Ok leaves it, by the same reading: its number within 0..150, "0" for an
// empty box.
QString range_text(const QString &text)
{
    const core::NumberReading<double> value =
        core::read_position_box(text, core::PositionBox::Range);
    return core::shortest_number_text(value ? *value : 0);
}

// The home tab's range, which is kept whatever it holds: not above 0 gives "0", 150 or more gives
// "150", by the number the text begins with (one beyond a double counts as beyond the limit).
QString limited_range(const QString &text)
{
    const core::NumberReading<double> value = core::read_leading_number(text);
    // The fault is tested as well as the value, since a number too large for a double has no value
    // and would otherwise fall through to "0" below.
    if (value.fault == core::NumberFault::TooHigh || (value && *value >= 150))
        return QStringLiteral("150");
    if (!value || *value <= 0)
        return QStringLiteral("0");
    // Within the limits the text goes back as typed, not rewritten: "200" becomes "150" and "-5"
    // becomes "0", but "12.50" stays "12.50".
    return text;
}

QString number_text(const QString &text)
{
    return core::shortest_number_text(core::leading_number(text));
}

// Takes its text by value because replace() changes the string in place; "40,5" becomes "40.5" and
// the caller's string is untouched.
QString with_points(QString text)
{
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

bool confirm_overwrite()
{
    return core::dialogs().message(
               QStringLiteral("This may overwrite existing GPS data. Continue?"),
               core::Buttons::YesNo)
        == core::Answer::Yes;
}

} // namespace

// Builds the tabs first and calls load() last, because load() fills widgets on them. The GPS page
// has to stay first: load() and boxes_hold_numbers() reach it as tab 0.
GpsEditorWindow::GpsEditorWindow(const GpsEditorContext &context, GpsEditorUse use, QWidget *parent)
    : QDialog(parent)
    , ctx_(context)
    , use_(use)
{
    setObjectName(QStringLiteral("frm_gps"));
    setWindowTitle(QStringLiteral("GPS Location Data Editor:"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    tabs_->addTab(build_gps_tab(), QStringLiteral("GPS:"));
    // An older form of the address lookup sits between "GPS:" and "Home:"; loading hides it.
    find_tab_ = new QWidget(this);
    find_state_ = new QComboBox(find_tab_);
    find_state_->setObjectName(QStringLiteral("Combo1s"));
    (new QVBoxLayout(find_tab_))->addWidget(find_state_);
    tabs_->addTab(find_tab_, QStringLiteral("Find Lat/Long:"));
    tabs_->addTab(build_home_tab(), QStringLiteral("Home:"));
    default_tab_ = build_default_tab();
    tabs_->addTab(default_tab_, QStringLiteral("Default:"));
    tabs_->addTab(build_county_tab(), QStringLiteral("County:"));
    layout->addWidget(tabs_);

    auto *buttons = new QHBoxLayout;
    // A null action leaves the button without a connection, so the caller can attach its own
    // handler, as the GPS search button does.
    const auto button = [this, buttons](const char *name, const char *caption,
                            void (GpsEditorWindow::*action)()) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // Buttons in a dialog are auto-default unless told otherwise, and Enter in a box could
        // then press one of them.
        b->setAutoDefault(false);
        if (action)
            connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
        return b;
    };
    gps_search_button_ = button("Command14", "GPS search", nullptr);
    gps_search_button_->setEnabled(false);
    connect(gps_search_button_, &QPushButton::clicked, this, [this] {
        if (gps_search_)
            gps_search_();
    });
    buttons->addStretch(1);
    button("Command1", "Ok", &GpsEditorWindow::ok);
    button("Command2", "Cancel", &GpsEditorWindow::cancel);
    layout->addLayout(buttons);

    load();
}

QWidget *GpsEditorWindow::build_gps_tab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tab_gps"));
    auto *grid = new QGridLayout(page);
    latitude_box_ = line_edit(page, QStringLiteral("Text7"));
    longitude_box_ = line_edit(page, QStringLiteral("Text8"));
    latitude_dms_box_ = line_edit(page, QStringLiteral("Text12"));
    longitude_dms_box_ = line_edit(page, QStringLiteral("Text11"));
    range_box_ = make_range_box(page, QStringLiteral("Combo1"));
    degrees_option_ = new QRadioButton(QStringLiteral("DEG:"), page);
    degrees_option_->setObjectName(indexed("Option1", 0));
    // Set before load() writes the degree boxes: latitude_changed() and longitude_changed() fill
    // the DMS boxes only while this option is chosen.
    degrees_option_->setChecked(true);
    dms_option_ = new QRadioButton(QStringLiteral("DMS:"), page);
    dms_option_->setObjectName(indexed("Option1", 1));
    gps_scanning_check_ = new QCheckBox(QStringLiteral("Enable GPS based Scanning:"), page);
    gps_scanning_check_->setObjectName(QStringLiteral("Check1"));
    gps_scanning_check_->setLayoutDirection(Qt::RightToLeft);

    grid->addWidget(degrees_option_, 0, 1);
    grid->addWidget(dms_option_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Latitude:"), page), 1, 0);
    grid->addWidget(latitude_box_, 1, 1);
    grid->addWidget(latitude_dms_box_, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("DDMMSS.ss"), page), 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Longitude:"), page), 2, 0);
    grid->addWidget(longitude_box_, 2, 1);
    grid->addWidget(longitude_dms_box_, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("DDDMMSS.ss"), page), 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Range:"), page), 3, 0);
    grid->addWidget(range_box_, 3, 1);
    grid->addWidget(gps_scanning_check_, 4, 0, 1, 2, Qt::AlignLeft);

    auto *row = new QGridLayout;
    const auto button = [this, page](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromLatin1(caption), page);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *map = button("Command22", "Show Map");
    connect(map, &QPushButton::clicked, this,
        [this] { show_map(latitude_box_->text(), longitude_box_->text()); });
    QPushButton *clear = button("Command27", "Clear");
    connect(clear, &QPushButton::clicked, this, &GpsEditorWindow::clear_position);
    QPushButton *copy = button("Command3", "Copy GPS");
    connect(copy, &QPushButton::clicked, this, &GpsEditorWindow::copy_gps);
    QPushButton *paste = button("Command4", "Paste GPS");
    connect(paste, &QPushButton::clicked, this, &GpsEditorWindow::paste_gps);
    QPushButton *home = button("Command6", "Use Home");
    connect(home, &QPushButton::clicked, this, &GpsEditorWindow::use_home);
    all_groups_button_ = button("Command8", "Apply to All Groups in System");
    connect(all_groups_button_, &QPushButton::clicked, this, &GpsEditorWindow::apply_to_all_groups);
    all_sites_button_ = button("Command9", "Apply to All Sites in System");
    connect(all_sites_button_, &QPushButton::clicked, this, &GpsEditorWindow::apply_to_all_sites);
    all_groups_button_->hide();
    all_sites_button_->hide();
    row->addWidget(map, 0, 0);
    row->addWidget(clear, 0, 1);
    row->addWidget(copy, 1, 0);
    row->addWidget(paste, 1, 1);
    row->addWidget(home, 2, 0);
    // Only one of the two shows, in the same place.
    row->addWidget(all_groups_button_, 3, 0, 1, 2);
    row->addWidget(all_sites_button_, 3, 0, 1, 2);
    grid->addLayout(row, 5, 0, 1, 4);
    grid->setRowStretch(6, 1);

    // Writing one box fires the handler of its partner as well. That does not loop, because the
    // degree handlers need DEG chosen and the DMS handlers need DMS, and the two options exclude
    // each other.
    connect(latitude_box_, &QLineEdit::textChanged, this, &GpsEditorWindow::latitude_changed);
    connect(longitude_box_, &QLineEdit::textChanged, this, &GpsEditorWindow::longitude_changed);
    connect(latitude_dms_box_, &QLineEdit::textChanged, this,
        &GpsEditorWindow::latitude_display_changed);
    connect(longitude_dms_box_, &QLineEdit::textChanged, this,
        &GpsEditorWindow::longitude_display_changed);
    auto *filter = new NumberKeyFilter(this);
    for (QWidget *box :
        {static_cast<QWidget *>(latitude_box_), static_cast<QWidget *>(longitude_box_),
            static_cast<QWidget *>(latitude_dms_box_), static_cast<QWidget *>(longitude_dms_box_)})
        box->installEventFilter(filter);
    range_box_->lineEdit()->installEventFilter(filter);
    return page;
}

QWidget *GpsEditorWindow::build_home_tab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tab_home"));
    auto *form = new QFormLayout(page);
    auto *home_degrees_option = new QRadioButton(QStringLiteral("DEG:"), page);
    home_degrees_option->setObjectName(indexed("Option1", 2));
    home_degrees_option->setChecked(true);
    form->addRow(home_degrees_option);
    home_latitude_box_ = line_edit(page, QStringLiteral("Text1"));
    home_longitude_box_ = line_edit(page, QStringLiteral("Text2"));
    home_range_box_ = make_range_box(page, QStringLiteral("Combo2"));
    form->addRow(QStringLiteral("Latitude:"), home_latitude_box_);
    form->addRow(QStringLiteral("Longitude:"), home_longitude_box_);
    form->addRow(QStringLiteral("Range:"), home_range_box_);
    auto *map = new QPushButton(QStringLiteral("Show Map"), page);
    map->setObjectName(QStringLiteral("Command7"));
    map->setAutoDefault(false);
    connect(map, &QPushButton::clicked, this,
        [this] { show_map(home_latitude_box_->text(), home_longitude_box_->text()); });
    form->addRow(map);
    auto *filter = new NumberKeyFilter(this);
    for (QWidget *box :
        {static_cast<QWidget *>(home_latitude_box_), static_cast<QWidget *>(home_longitude_box_),
            static_cast<QWidget *>(home_range_box_->lineEdit())})
        box->installEventFilter(filter);
    return page;
}

// The two arrays are numbered differently: check 1 goes with latitude box 1 and check 2 with
// longitude box 2, but check 3 goes with range box 0. Check 0, for scanning, has no box. load(),
// ok() and set_as_default() depend on this numbering.
QWidget *GpsEditorWindow::build_default_tab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tab_default"));
    auto *grid = new QGridLayout(page);
    grid->addWidget(
        new QLabel(QStringLiteral("Apply these settings to all new sites/groups:"), page), 0, 0, 1,
        2);
    const char *captions[] = {"Enable GPS Scanning", "Latitude:", "Longitude:", "Range:"};
    for (int i = 0; i < 4; ++i) {
        default_checks_[i] = new QCheckBox(QString::fromLatin1(captions[i]), page);
        default_checks_[i]->setObjectName(indexed("Check2", i));
    }
    for (int i = 0; i < 3; ++i)
        default_boxes_[i] = line_edit(page, indexed("Text3", i));
    grid->addWidget(default_checks_[0], 1, 0, 1, 2);
    grid->addWidget(default_checks_[1], 2, 0);
    grid->addWidget(default_boxes_[1], 2, 1);
    grid->addWidget(default_checks_[2], 3, 0);
    grid->addWidget(default_boxes_[2], 3, 1);
    grid->addWidget(default_checks_[3], 4, 0);
    grid->addWidget(default_boxes_[0], 4, 1);
    grid->setRowStretch(5, 1);
    return page;
}

QWidget *GpsEditorWindow::build_county_tab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tab_county"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("County Centre GPS data:"), page));
    county_choice_ = new QComboBox(page);
    county_choice_->setObjectName(QStringLiteral("Combo3"));
    layout->addWidget(county_choice_);
    // An item carries its line number in the location list as its data, which need not equal its
    // index in the box; -1 means nothing is chosen.
    connect(county_choice_, &QComboBox::currentIndexChanged, this, [this](int index) {
        county_line_ = index < 0 ? -1 : county_choice_->itemData(index).toInt();
    });
    auto *row = new QHBoxLayout;
    const auto button = [this, page, row](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromLatin1(caption), page);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    connect(button("Command11", "Set As Default"), &QPushButton::clicked, this,
        &GpsEditorWindow::set_as_default);
    connect(button("Command12", "Apply To Grp/Site"), &QPushButton::clicked, this,
        &GpsEditorWindow::apply_county);
    connect(button("Command13", "Show Map"), &QPushButton::clicked, this, [this] {
        LinePosition position;
        if (location_of_line(locations_, county_line_, position))
            show_map(position.latitude, position.longitude);
    });
    layout->addLayout(row);
    layout->addStretch(1);
    return page;
}

// Fills the widgets from the context, the location list and the settings. The context's pointers
// may be null: the boxes concerned then stay blank, or the button stays hidden.
void GpsEditorWindow::load()
{
    cancelled_ = false;
    locations_ = read_location_list();
    {
        // The first item added becomes current, which would set county_line_ although the user
        // chose nothing. Signals stay blocked until the index is back at -1.
        const QSignalBlocker block(county_choice_);
        for (const LocationEntry &entry : locations_.entries)
            county_choice_->addItem(entry.text, entry.line);
        county_choice_->setCurrentIndex(-1);
    }
    const core::Position position = ctx_.target ? ctx_.target->position() : core::Position {};
    if (ctx_.target) {
        latitude_box_->setText(core::dms_to_degrees(position.latitude, core::Axis::Latitude));
        longitude_box_->setText(core::dms_to_degrees(position.longitude, core::Axis::Longitude));
    }
    if (ctx_.defaults) {
        const core::GpsDefaults &d = *ctx_.defaults;
        default_boxes_[1]->setText(core::dms_to_degrees(d.latitude, core::Axis::Latitude));
        default_boxes_[2]->setText(core::dms_to_degrees(d.longitude, core::Axis::Longitude));
        default_boxes_[0]->setText(d.range);
        default_checks_[0]->setChecked(d.gps_enabled == 1);
        default_checks_[1]->setChecked(d.apply_latitude == 1);
        default_checks_[2]->setChecked(d.apply_longitude == 1);
        default_checks_[3]->setChecked(d.apply_range == 1);
    }
    if (ctx_.target) {
        range_box_->setEditText(position.range);
        gps_scanning_check_->setChecked(position.enabled);
    }
    home_latitude_box_->setText(
        core::get_setting(QStringLiteral("home_lat"), QString(), gps_section));
    home_longitude_box_->setText(
        core::get_setting(QStringLiteral("home_long"), QString(), gps_section));
    home_range_box_->setEditText(
        core::get_setting(QStringLiteral("home_range"), QString(), gps_section));
    // Each button needs both the matching kind of target and the object its action writes to: the
    // group pages for groups, the workspace for sites.
    const bool group = ctx_.target && ctx_.target->position_kind() == core::PositionKind::Group;
    const bool site = ctx_.target && ctx_.target->position_kind() == core::PositionKind::Site;
    all_groups_button_->setVisible(group && ctx_.group_pages);
    all_sites_button_->setVisible(site && ctx_.ws);
    fill_state_choice();
    ui::show_tab_page(tabs_, tabs_->indexOf(find_tab_), false);
    if (use_ == GpsEditorUse::Defaults) {
        ui::show_tab_page(tabs_, 0, false);
        tabs_->setCurrentIndex(tabs_->indexOf(default_tab_));
    }
}

void GpsEditorWindow::fill_state_choice()
{
    find_state_->clear();
    GpsLookupWindow::fill_state_list(find_state_);
}

// Takes over the callback behind the GPS search button. An empty function is allowed and disables
// the button.
void GpsEditorWindow::set_gps_search(std::function<void()> open_lookup)
{
    gps_search_ = std::move(open_lookup);
    gps_search_button_->setEnabled(bool(gps_search_));
}

// Carries a typed latitude over to the DMS box while DEG is chosen. An emptied box returns early,
// so the DMS text and the colour stay as they were.
void GpsEditorWindow::latitude_changed()
{
    if (!degrees_option_->isChecked() || latitude_box_->text().isEmpty())
        return;
    // Double precision: a single-precision value shows 40.1 as 40 05 59.99.
    latitude_dms_box_->setText(core::degrees_to_dms(
        core::leading_number(latitude_box_->text()), core::DmsKind::LatitudeDisplay));
    colour_check(latitude_box_, -90, 90);
}

// Works as latitude_changed() does, except that an emptied box is converted too and so writes into
// the DMS box. clear_position() has to allow for that.
void GpsEditorWindow::longitude_changed()
{
    if (!degrees_option_->isChecked())
        return;
    longitude_dms_box_->setText(core::degrees_to_dms(
        core::leading_number(longitude_box_->text()), core::DmsKind::LongitudeDisplay));
    colour_check(longitude_box_, -180, 180);
}

// The other direction: while DMS is chosen, the typed DMS text is converted into the degree box,
// which the map, copying and storing read. The degree handler this fires returns at once, since
// DEG is not chosen.
void GpsEditorWindow::latitude_display_changed()
{
    if (!dms_option_->isChecked())
        return;
    latitude_box_->setText(core::format_degrees(latitude_dms_box_->text()));
    // The limits are in the packed DDMMSS form: 90 degrees, 00 minutes, 00 seconds reads as
    // 900000, so 900001, one second more, is coloured.
    colour_check(latitude_dms_box_, -900000, 900000);
}

void GpsEditorWindow::longitude_display_changed()
{
    if (!dms_option_->isChecked())
        return;
    longitude_box_->setText(core::format_degrees(longitude_dms_box_->text()));
    colour_check(longitude_dms_box_, -1800000, 1800000);
}

// Rewrites the three boxes as held numbers, so that edited_position() reads what is to be stored.
// Callers run boxes_hold_numbers() first, because a latitude or longitude that is not a number
// would be left as typed.
void GpsEditorWindow::apply_limits()
{
    show_box_number(latitude_box_, core::PositionBox::Latitude);
    show_box_number(longitude_box_, core::PositionBox::Longitude);
    range_box_->setEditText(range_text(range_box_->currentText()));
}

// Reads the degree boxes whichever option is chosen, since DMS input has already been converted
// into them. Callers run apply_limits() first, so the boxes hold limited numbers.
core::Position GpsEditorWindow::edited_position() const
{
    return {core::record_position_text(latitude_box_->text(), core::Axis::Latitude),
        core::record_position_text(longitude_box_->text(), core::Axis::Longitude),
        number_text(range_box_->currentText()), gps_scanning_check_->isChecked()};
}

// Checks the boxes about to be stored and stops at the first that cannot be read, so the user gets
// one message at a time. The GPS boxes count only with a target in editor use; with_defaults is
// false for the apply-to-all actions, which do not store the default page.
bool GpsEditorWindow::boxes_hold_numbers(bool with_defaults)
{
    struct Check
    {
        QLineEdit *box;
        QWidget *tab;
        const char *what;
        core::PositionBox kind;
        // The default position takes degrees within the limits only; the other boxes take any
        // number, which Ok holds within them, as GPS Bulk Edit does.
        std::optional<core::Axis> within;
    };
    std::vector<Check> checks;
    if (use_ == GpsEditorUse::Editor && ctx_.target) {
        QWidget *gps_tab = tabs_->widget(0);
        checks.push_back(
            {latitude_box_, gps_tab, "the latitude", core::PositionBox::Latitude, std::nullopt});
        checks.push_back(
            {longitude_box_, gps_tab, "the longitude", core::PositionBox::Longitude, std::nullopt});
        checks.push_back(
            {range_box_->lineEdit(), gps_tab, "the range", core::PositionBox::Range, std::nullopt});
    }
    if (with_defaults && ctx_.defaults) {
        checks.push_back({default_boxes_[1], default_tab_, "the default latitude",
            core::PositionBox::Latitude, core::Axis::Latitude});
        checks.push_back({default_boxes_[2], default_tab_, "the default longitude",
            core::PositionBox::Longitude, core::Axis::Longitude});
        checks.push_back({default_boxes_[0], default_tab_, "the default range",
            core::PositionBox::Range, std::nullopt});
    }
    for (const Check &check : checks) {
        const QString text = check.box->text();
        if (text.trimmed().isEmpty())
            continue;
        // A default latitude of 95 is refused here, while 95 in the GPS page's latitude box passes
        // and is later held at its limit.
        const core::NumberFault fault = check.within
            ? core::read_degrees(text, *check.within).fault
            : core::read_position_box(text, check.kind).fault;
        if (fault == core::NumberFault::None)
            continue;
        core::dialogs().message(core::number_fault_message(QLatin1String(check.what), text, fault,
                                    core::position_box_limits(check.kind)),
            core::Buttons::Ok, core::Icon::Warning);
        // The box may be on a page behind the current one, so its tab comes to the front before
        // the box takes the focus; typing then replaces the selected text.
        tabs_->setCurrentWidget(check.tab);
        check.box->setFocus();
        check.box->selectAll();
        return false;
    }
    return true;
}

// Checks, collects the notes, limits the boxes, stores and then reports, in that order. If the
// check fails nothing has been stored and the window stays open.
void GpsEditorWindow::ok()
{
    if (!boxes_hold_numbers(true))
        return;
    // A number beyond its box's limits is stored as the limit, and the user is told.
    QStringList held;
    // The notes are made before apply_limits(), which overwrites the typed numbers; afterwards
    // there would be nothing left to compare.
    if (use_ == GpsEditorUse::Editor && ctx_.target)
        held << held_note("latitude", latitude_box_->text(), core::PositionBox::Latitude)
             << held_note("longitude", longitude_box_->text(), core::PositionBox::Longitude)
             << held_note("range", range_box_->currentText(), core::PositionBox::Range);
    if (ctx_.defaults)
        held << held_note("default range", default_boxes_[0]->text(), core::PositionBox::Range);
    // held_note() gives "" for a box within its limits; without this the message would show blank
    // lines, or appear with no text at all.
    held.removeAll(QString());
    apply_limits();
    home_range_box_->setEditText(limited_range(home_range_box_->currentText()));
    default_boxes_[0]->setText(range_text(default_boxes_[0]->text()));
    if (use_ == GpsEditorUse::Editor && ctx_.target) {
        ctx_.target->set_position(edited_position());
        if (ctx_.ws)
            ctx_.ws->mark_edited(ctx_.current_system_index);
    }
    if (ctx_.defaults) {
        core::GpsDefaults &d = *ctx_.defaults;
        d.latitude = core::record_position_text(
            with_points(default_boxes_[1]->text()), core::Axis::Latitude);
        d.longitude = core::record_position_text(
            with_points(default_boxes_[2]->text()), core::Axis::Longitude);
        d.range = number_text(default_boxes_[0]->text());
        d.gps_enabled = default_checks_[0]->isChecked() ? 1 : 0;
        d.apply_latitude = default_checks_[1]->isChecked() ? 1 : 0;
        d.apply_longitude = default_checks_[2]->isChecked() ? 1 : 0;
        d.apply_range = default_checks_[3]->isChecked() ? 1 : 0;
        if (ctx_.ws)
            ctx_.ws->gps_settings_text = core::build_gps_settings_text(d);
    }
    // Shown after the storing, as the notes say the limit "was stored", and before accept() closes
    // the window.
    if (!held.isEmpty())
        core::dialogs().message(
            held.join(QLatin1Char('\n')), core::Buttons::Ok, core::Icon::Information);
    accept();
}

// Drops the edits on the GPS and default pages by not storing them. The home page is still saved,
// because reject() ends in done().
void GpsEditorWindow::cancel()
{
    cancelled_ = true;
    reject();
}

// accept() and reject() both end here, which makes it the one place that has to save the home
// position. The boxes are read before the base class closes the window.
void GpsEditorWindow::done(int result)
{
    save_home();
    QDialog::done(result);
}

void GpsEditorWindow::save_home()
{
    QString latitude = home_latitude_box_->text();
    QString longitude = home_longitude_box_->text();
    latitude = core::clamp_number_text(latitude, -90, 90, 0);
    longitude = core::clamp_number_text(longitude, -180, 180, 0);
    QString range = home_range_box_->currentText();
    // An empty range is kept empty and not turned into a number, so use_home() goes on leaving the
    // target's range alone.
    if (!range.isEmpty())
        range = core::clamp_number_text(range, 0, 150, 1);
    home_latitude_box_->setText(with_points(latitude));
    home_longitude_box_->setText(with_points(longitude));
    home_range_box_->setEditText(range);
    core::save_setting(QStringLiteral("home_lat"), home_latitude_box_->text(), gps_section);
    core::save_setting(QStringLiteral("home_long"), home_longitude_box_->text(), gps_section);
    core::save_setting(QStringLiteral("home_range"), range, gps_section);
}

// Copies the texts as they stand, unchecked and not limited; ok() or an apply action checks them
// after they are pasted.
void GpsEditorWindow::copy_gps()
{
    if (ctx_.clipboard)
        *ctx_.clipboard = {latitude_box_->text(), longitude_box_->text(), range_box_->currentText(),
            gps_scanning_check_->isChecked()};
}

// Empty parts of the clipboard leave their boxes alone, so pasting a position copied without a
// range keeps the range already here. The scanning flag has no empty state and is always taken
// over.
void GpsEditorWindow::paste_gps()
{
    if (!ctx_.clipboard)
        return;
    const core::GpsClipboard &clip = *ctx_.clipboard;
    if (!clip.latitude.isEmpty())
        latitude_box_->setText(clip.latitude);
    if (!clip.longitude.isEmpty())
        longitude_box_->setText(clip.longitude);
    if (!clip.range.isEmpty())
        range_box_->setEditText(clip.range);
    gps_scanning_check_->setChecked(clip.enabled);
}

// Fills the GPS page from the home page as it stands now, including edits not yet saved. Empty
// home boxes are skipped, but scanning is switched on in any case.
void GpsEditorWindow::use_home()
{
    if (!home_latitude_box_->text().isEmpty())
        latitude_box_->setText(home_latitude_box_->text());
    if (!home_longitude_box_->text().isEmpty())
        longitude_box_->setText(home_longitude_box_->text());
    if (!home_range_box_->currentText().isEmpty())
        range_box_->setEditText(home_range_box_->currentText());
    gps_scanning_check_->setChecked(true);
}

// The DMS boxes are cleared last: with DEG chosen, emptying the longitude box makes
// longitude_changed() write into its DMS box, and emptying the latitude box leaves the old DMS
// text. The range and the scanning flag are kept.
void GpsEditorWindow::clear_position()
{
    latitude_box_->clear();
    longitude_box_->clear();
    longitude_dms_box_->clear();
    latitude_dms_box_->clear();
}

void GpsEditorWindow::show_map(const QString &latitude, const QString &longitude)
{
    // Only a position goes into the link; any other text opens nothing.
    if (core::is_decimal_degrees(latitude) && core::is_decimal_degrees(longitude))
        core::dialogs().open_url(map_link(latitude, longitude));
}

// Writes the position to the group pages at once, without waiting for Ok. The numbers are checked
// before the question is asked, so the user does not confirm values that are then refused.
void GpsEditorWindow::apply_to_all_groups()
{
    if (!ctx_.group_pages || !boxes_hold_numbers(false) || !confirm_overwrite())
        return;
    apply_limits();
    const core::Position position = edited_position();
    for (int i = 0; i < core::GroupPages::page_count; ++i) {
        // The panel is read, changed in four fields and written back whole, so its other fields
        // keep their values.
        core::GroupPanel panel = ctx_.group_pages->panel(i);
        panel.latitude = position.latitude;
        panel.longitude = position.longitude;
        panel.range = position.range;
        panel.gps = position.enabled ? 1 : 0;
        ctx_.group_pages->set_panel(i, panel);
    }
}

// Writes the position into the site nodes of the current system at once, and into the open target
// too, so the two agree even if the window is then cancelled.
void GpsEditorWindow::apply_to_all_sites()
{
    if (!ctx_.ws || !boxes_hold_numbers(false) || !confirm_overwrite())
        return;
    apply_limits();
    const core::Position position = edited_position();
    const int system = ctx_.current_system_index;
    // The index is padded to three digits: system 7 gives "SIT-007", seven characters, the length
    // that left(7) cuts from each key below.
    const QString prefix = QStringLiteral("SIT-%1").arg(system, 3, 10, QLatin1Char('0'));
    model::Workspace &ws = *ctx_.ws;
    ws.apply(
        [&]() -> std::optional<model::Edit> {
            // The keys are gathered first, so set_node_field() does not change nodes while the
            // list is being walked.
            QStringList keys;
            for (const model::DataNode *node : ws.tv_data.nodes())
                if (node->key().left(7) == prefix)
                    keys << node->key();
            for (const QString &key : keys) {
                // In a site node, field 12 is the latitude, 13 the longitude, 14 the range and 15
                // the scanning flag as "1" or "0".
                model::set_node_field(ws, key, position.latitude, 12);
                model::set_node_field(ws, key, position.longitude, 13);
                model::set_node_field(ws, key, position.range, 14);
                model::set_node_field(
                    ws, key, position.enabled ? QStringLiteral("1") : QStringLiteral("0"), 15);
            }
            return model::Edit {{system}, model::EditRefresh::Browser};
        },
        model::EditCommit::None);
    ws.mark_edited(system);
    if (ctx_.target)
        ctx_.target->set_position(position);
}

// Copies the chosen county centre into the default page; ok() stores it. With no position for the
// line the page stays as it is.
void GpsEditorWindow::set_as_default()
{
    LinePosition position;
    if (!location_of_line(locations_, county_line_, position))
        return;
    default_boxes_[1]->setText(position.latitude);
    default_boxes_[2]->setText(position.longitude);
    // Box 0 is the range, not a coordinate; it gets 25, which the user can still change before Ok.
    default_boxes_[0]->setText(QStringLiteral("25"));
    for (QCheckBox *box : default_checks_)
        box->setChecked(true);
}

// Does for the GPS page what set_as_default() does for the default page: it fills boxes and leaves
// storing to ok() or the apply actions.
void GpsEditorWindow::apply_county()
{
    LinePosition position;
    if (!location_of_line(locations_, county_line_, position))
        return;
    latitude_box_->setText(position.latitude);
    longitude_box_->setText(position.longitude);
    range_box_->setEditText(QStringLiteral("25"));
    gps_scanning_check_->setChecked(true);
}

} // namespace gps
