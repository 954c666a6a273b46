#include "gps/gps_editor_window.h"

#include "core/dialogs.h"
#include "core/number_text.h"
#include "core/positions.h"
#include "core/settings.h"
#include "gps/gps_controls.h"
#include "gps/gps_lookup_window.h"
#include "gps/map_page.h"
#include "model/node_ops.h"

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
#include <QTabWidget>
#include <QVBoxLayout>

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

QComboBox *range_box(QWidget *parent, const QString &name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(range_items);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    return box;
}

// The colour check: the window colour, or light red outside the limits.
void colour_check(QLineEdit *box, double lower, double upper)
{
    const double value = core::leading_number(box->text());
    QPalette palette;
    if (value > upper || value < lower)
        palette.setColor(QPalette::Base, GpsEditorWindow::out_of_range_color());
    box->setPalette(palette);
}

// A box's leading number held within limits: the text becomes the limit beyond them.
void limit_box(QLineEdit *box, double lower, double upper)
{
    const double value = core::leading_number(box->text());
    if (value > upper)
        box->setText(QString::number(upper));
    else if (value < lower)
        box->setText(QString::number(lower));
}

// Range boxes: not above 0 gives "0", 150 or more gives "150".
QString limited_range(const QString &text)
{
    const double value = core::leading_number(text);
    if (value <= 0)
        return QStringLiteral("0");
    if (value >= 150)
        return QStringLiteral("150");
    return text;
}

QString number_text(const QString &text)
{
    return core::shortest_number_text(core::leading_number(text));
}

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

GpsEditorWindow::GpsEditorWindow(const GpsEditorContext &context, GpsEditorUse use, QWidget *parent)
    : QDialog(parent)
    , ctx_(context)
    , use_(use)
{
    setObjectName(QStringLiteral("frm_gps"));
    setWindowTitle(QStringLiteral("GPS Location Data Editor:"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    sstab1_ = new QTabWidget(this);
    sstab1_->setObjectName(QStringLiteral("SSTab1"));
    sstab1_->addTab(build_gps_tab(), QStringLiteral("GPS:"));
    // An older form of the address lookup sits between "GPS:" and "Home:"; loading hides it.
    find_tab_ = new QWidget(this);
    find_state_ = new QComboBox(find_tab_);
    find_state_->setObjectName(QStringLiteral("Combo1s"));
    (new QVBoxLayout(find_tab_))->addWidget(find_state_);
    sstab1_->addTab(find_tab_, QStringLiteral("Find Lat/Long:"));
    sstab1_->addTab(build_home_tab(), QStringLiteral("Home:"));
    default_tab_ = build_default_tab();
    sstab1_->addTab(default_tab_, QStringLiteral("Default:"));
    sstab1_->addTab(build_county_tab(), QStringLiteral("County:"));
    layout->addWidget(sstab1_);

    auto *buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char *name, const char *caption,
                            void (GpsEditorWindow::*action)()) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        if (action)
            connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
        return b;
    };
    command14_ = button("Command14", "GPS search", nullptr);
    command14_->setEnabled(false);
    connect(command14_, &QPushButton::clicked, this, [this] {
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
    text7_ = line_edit(page, QStringLiteral("Text7"));
    text8_ = line_edit(page, QStringLiteral("Text8"));
    text12_ = line_edit(page, QStringLiteral("Text12"));
    text11_ = line_edit(page, QStringLiteral("Text11"));
    combo1_ = range_box(page, QStringLiteral("Combo1"));
    deg_ = new QRadioButton(QStringLiteral("DEG:"), page);
    deg_->setObjectName(indexed("Option1", 0));
    deg_->setChecked(true);
    dms_ = new QRadioButton(QStringLiteral("DMS:"), page);
    dms_->setObjectName(indexed("Option1", 1));
    check1_ = new QCheckBox(QStringLiteral("Enable GPS based Scanning:"), page);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setLayoutDirection(Qt::RightToLeft);

    grid->addWidget(deg_, 0, 1);
    grid->addWidget(dms_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Latitude:"), page), 1, 0);
    grid->addWidget(text7_, 1, 1);
    grid->addWidget(text12_, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("DDMMSS.ss"), page), 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Longitude:"), page), 2, 0);
    grid->addWidget(text8_, 2, 1);
    grid->addWidget(text11_, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("DDDMMSS.ss"), page), 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Range:"), page), 3, 0);
    grid->addWidget(combo1_, 3, 1);
    grid->addWidget(check1_, 4, 0, 1, 2, Qt::AlignLeft);

    auto *row = new QGridLayout;
    const auto button = [this, page](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromLatin1(caption), page);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *map = button("Command22", "Show Map");
    connect(map, &QPushButton::clicked, this, [this] { show_map(text7_->text(), text8_->text()); });
    QPushButton *clear = button("Command27", "Clear");
    connect(clear, &QPushButton::clicked, this, &GpsEditorWindow::clear_position);
    QPushButton *copy = button("Command3", "Copy GPS");
    connect(copy, &QPushButton::clicked, this, &GpsEditorWindow::copy_gps);
    QPushButton *paste = button("Command4", "Paste GPS");
    connect(paste, &QPushButton::clicked, this, &GpsEditorWindow::paste_gps);
    QPushButton *home = button("Command6", "Use Home");
    connect(home, &QPushButton::clicked, this, &GpsEditorWindow::use_home);
    command8_ = button("Command8", "Apply to All Groups in System");
    connect(command8_, &QPushButton::clicked, this, &GpsEditorWindow::apply_to_all_groups);
    command9_ = button("Command9", "Apply to All Sites in System");
    connect(command9_, &QPushButton::clicked, this, &GpsEditorWindow::apply_to_all_sites);
    command8_->hide();
    command9_->hide();
    row->addWidget(map, 0, 0);
    row->addWidget(clear, 0, 1);
    row->addWidget(copy, 1, 0);
    row->addWidget(paste, 1, 1);
    row->addWidget(home, 2, 0);
    // Only one of the two shows, in the same place.
    row->addWidget(command8_, 3, 0, 1, 2);
    row->addWidget(command9_, 3, 0, 1, 2);
    grid->addLayout(row, 5, 0, 1, 4);
    grid->setRowStretch(6, 1);

    connect(text7_, &QLineEdit::textChanged, this, &GpsEditorWindow::latitude_changed);
    connect(text8_, &QLineEdit::textChanged, this, &GpsEditorWindow::longitude_changed);
    connect(text12_, &QLineEdit::textChanged, this, &GpsEditorWindow::latitude_display_changed);
    connect(text11_, &QLineEdit::textChanged, this, &GpsEditorWindow::longitude_display_changed);
    auto *filter = new NumberKeyFilter(this);
    for (QWidget *box : {static_cast<QWidget *>(text7_), static_cast<QWidget *>(text8_),
             static_cast<QWidget *>(text12_), static_cast<QWidget *>(text11_)})
        box->installEventFilter(filter);
    combo1_->lineEdit()->installEventFilter(filter);
    return page;
}

QWidget *GpsEditorWindow::build_home_tab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tab_home"));
    auto *form = new QFormLayout(page);
    auto *deg = new QRadioButton(QStringLiteral("DEG:"), page);
    deg->setObjectName(indexed("Option1", 2));
    deg->setChecked(true);
    form->addRow(deg);
    text1_ = line_edit(page, QStringLiteral("Text1"));
    text2_ = line_edit(page, QStringLiteral("Text2"));
    combo2_ = range_box(page, QStringLiteral("Combo2"));
    form->addRow(QStringLiteral("Latitude:"), text1_);
    form->addRow(QStringLiteral("Longitude:"), text2_);
    form->addRow(QStringLiteral("Range:"), combo2_);
    auto *map = new QPushButton(QStringLiteral("Show Map"), page);
    map->setObjectName(QStringLiteral("Command7"));
    map->setAutoDefault(false);
    connect(map, &QPushButton::clicked, this, [this] { show_map(text1_->text(), text2_->text()); });
    form->addRow(map);
    auto *filter = new NumberKeyFilter(this);
    for (QWidget *box : {static_cast<QWidget *>(text1_), static_cast<QWidget *>(text2_),
             static_cast<QWidget *>(combo2_->lineEdit())})
        box->installEventFilter(filter);
    return page;
}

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
        check2_[i] = new QCheckBox(QString::fromLatin1(captions[i]), page);
        check2_[i]->setObjectName(indexed("Check2", i));
    }
    for (int i = 0; i < 3; ++i)
        text3_[i] = line_edit(page, indexed("Text3", i));
    grid->addWidget(check2_[0], 1, 0, 1, 2);
    grid->addWidget(check2_[1], 2, 0);
    grid->addWidget(text3_[1], 2, 1);
    grid->addWidget(check2_[2], 3, 0);
    grid->addWidget(text3_[2], 3, 1);
    grid->addWidget(check2_[3], 4, 0);
    grid->addWidget(text3_[0], 4, 1);
    grid->setRowStretch(5, 1);
    return page;
}

QWidget *GpsEditorWindow::build_county_tab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tab_county"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("County Centre GPS data:"), page));
    combo3_ = new QComboBox(page);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    layout->addWidget(combo3_);
    connect(combo3_, &QComboBox::currentIndexChanged, this,
        [this](int index) { county_line_ = index < 0 ? -1 : combo3_->itemData(index).toInt(); });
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

void GpsEditorWindow::load()
{
    cancelled_ = false;
    locations_ = read_location_list();
    {
        const QSignalBlocker block(combo3_);
        for (const LocationEntry &entry : locations_.entries)
            combo3_->addItem(entry.text, entry.line);
        combo3_->setCurrentIndex(-1);
    }
    const core::Position position = ctx_.target ? ctx_.target->position() : core::Position {};
    if (ctx_.target) {
        text7_->setText(core::dms_to_degrees(position.latitude, core::Axis::Latitude));
        text8_->setText(core::dms_to_degrees(position.longitude, core::Axis::Longitude));
    }
    if (ctx_.defaults) {
        const core::GpsDefaults &d = *ctx_.defaults;
        text3_[1]->setText(core::dms_to_degrees(d.latitude, core::Axis::Latitude));
        text3_[2]->setText(core::dms_to_degrees(d.longitude, core::Axis::Longitude));
        text3_[0]->setText(d.range);
        check2_[0]->setChecked(d.gps_enabled == 1);
        check2_[1]->setChecked(d.apply_latitude == 1);
        check2_[2]->setChecked(d.apply_longitude == 1);
        check2_[3]->setChecked(d.apply_range == 1);
    }
    if (ctx_.target) {
        combo1_->setEditText(position.range);
        check1_->setChecked(position.enabled);
    }
    text1_->setText(core::get_setting(QStringLiteral("home_lat"), QString(), gps_section));
    text2_->setText(core::get_setting(QStringLiteral("home_long"), QString(), gps_section));
    combo2_->setEditText(core::get_setting(QStringLiteral("home_range"), QString(), gps_section));
    const bool group = ctx_.target && ctx_.target->position_kind() == core::PositionKind::Group;
    const bool site = ctx_.target && ctx_.target->position_kind() == core::PositionKind::Site;
    command8_->setVisible(group && ctx_.group_pages);
    command9_->setVisible(site && ctx_.ws);
    fill_state_choice();
    sstab1_->setTabVisible(sstab1_->indexOf(find_tab_), false);
    if (use_ == GpsEditorUse::Defaults) {
        sstab1_->setTabVisible(0, false);
        sstab1_->setCurrentIndex(sstab1_->indexOf(default_tab_));
    }
}

void GpsEditorWindow::fill_state_choice()
{
    find_state_->clear();
    GpsLookupWindow::fill_state_list(find_state_);
}

void GpsEditorWindow::set_gps_search(std::function<void()> open_lookup)
{
    gps_search_ = std::move(open_lookup);
    command14_->setEnabled(bool(gps_search_));
}

void GpsEditorWindow::latitude_changed()
{
    if (!deg_->isChecked() || text7_->text().isEmpty())
        return;
    // Double precision: a single-precision value shows 40.1 as 40 05 59.99.
    text12_->setText(
        core::degrees_to_dms(core::leading_number(text7_->text()), core::DmsKind::LatitudeDisplay));
    colour_check(text7_, -90, 90);
}

void GpsEditorWindow::longitude_changed()
{
    if (!deg_->isChecked())
        return;
    text11_->setText(core::degrees_to_dms(
        core::leading_number(text8_->text()), core::DmsKind::LongitudeDisplay));
    colour_check(text8_, -180, 180);
}

void GpsEditorWindow::latitude_display_changed()
{
    if (!dms_->isChecked())
        return;
    text7_->setText(core::format_degrees(text12_->text()));
    colour_check(text12_, -900000, 900000);
}

void GpsEditorWindow::longitude_display_changed()
{
    if (!dms_->isChecked())
        return;
    text8_->setText(core::format_degrees(text11_->text()));
    colour_check(text11_, -1800000, 1800000);
}

void GpsEditorWindow::apply_limits()
{
    limit_box(text7_, -90, 90);
    limit_box(text8_, -180, 180);
    combo1_->setEditText(limited_range(combo1_->currentText()));
    text7_->setText(with_points(text7_->text()));
    text8_->setText(with_points(text8_->text()));
}

core::Position GpsEditorWindow::edited_position() const
{
    return {core::record_position_text(text7_->text(), core::Axis::Latitude),
        core::record_position_text(text8_->text(), core::Axis::Longitude),
        number_text(combo1_->currentText()), check1_->isChecked()};
}

bool GpsEditorWindow::defaults_hold_positions()
{
    const std::pair<QLineEdit *, core::Axis> boxes[] = {
        {text3_[1], core::Axis::Latitude}, {text3_[2], core::Axis::Longitude}};
    for (const auto &[box, axis] : boxes) {
        const QString text = box->text();
        if (text.trimmed().isEmpty())
            continue;
        const core::NumberReading<double> degrees = core::read_degrees(text, axis);
        if (degrees)
            continue;
        core::dialogs().message(core::number_fault_message(axis == core::Axis::Latitude
                                        ? QStringLiteral("the default latitude")
                                        : QStringLiteral("the default longitude"),
                                    text, degrees.fault, core::degrees_limits(axis)),
            core::Buttons::Ok, core::Icon::Warning);
        sstab1_->setCurrentWidget(default_tab_);
        box->setFocus();
        box->selectAll();
        return false;
    }
    return true;
}

void GpsEditorWindow::ok()
{
    if (ctx_.defaults && !defaults_hold_positions())
        return;
    apply_limits();
    combo2_->setEditText(limited_range(combo2_->currentText()));
    text3_[0]->setText(limited_range(text3_[0]->text()));
    if (use_ == GpsEditorUse::Editor && ctx_.target) {
        ctx_.target->set_position(edited_position());
        if (ctx_.ws)
            ctx_.ws->mark_edited(ctx_.current_system_index);
    }
    if (ctx_.defaults) {
        core::GpsDefaults &d = *ctx_.defaults;
        d.latitude =
            core::record_position_text(with_points(text3_[1]->text()), core::Axis::Latitude);
        d.longitude =
            core::record_position_text(with_points(text3_[2]->text()), core::Axis::Longitude);
        d.range = number_text(text3_[0]->text());
        d.gps_enabled = check2_[0]->isChecked() ? 1 : 0;
        d.apply_latitude = check2_[1]->isChecked() ? 1 : 0;
        d.apply_longitude = check2_[2]->isChecked() ? 1 : 0;
        d.apply_range = check2_[3]->isChecked() ? 1 : 0;
        if (ctx_.ws)
            ctx_.ws->gps_settings_text = core::build_gps_settings_text(d);
    }
    accept();
}

void GpsEditorWindow::cancel()
{
    cancelled_ = true;
    reject();
}

void GpsEditorWindow::done(int result)
{
    save_home();
    QDialog::done(result);
}

void GpsEditorWindow::save_home()
{
    QString latitude = text1_->text();
    QString longitude = text2_->text();
    latitude = core::clamp_number_text(latitude, -90, 90, 0);
    longitude = core::clamp_number_text(longitude, -180, 180, 0);
    QString range = combo2_->currentText();
    if (!range.isEmpty())
        range = core::clamp_number_text(range, 0, 150, 1);
    text1_->setText(with_points(latitude));
    text2_->setText(with_points(longitude));
    combo2_->setEditText(range);
    core::save_setting(QStringLiteral("home_lat"), text1_->text(), gps_section);
    core::save_setting(QStringLiteral("home_long"), text2_->text(), gps_section);
    core::save_setting(QStringLiteral("home_range"), range, gps_section);
}

void GpsEditorWindow::copy_gps()
{
    if (ctx_.clipboard)
        *ctx_.clipboard = {
            text7_->text(), text8_->text(), combo1_->currentText(), check1_->isChecked()};
}

void GpsEditorWindow::paste_gps()
{
    if (!ctx_.clipboard)
        return;
    const core::GpsClipboard &clip = *ctx_.clipboard;
    if (!clip.latitude.isEmpty())
        text7_->setText(clip.latitude);
    if (!clip.longitude.isEmpty())
        text8_->setText(clip.longitude);
    if (!clip.range.isEmpty())
        combo1_->setEditText(clip.range);
    check1_->setChecked(clip.enabled);
}

void GpsEditorWindow::use_home()
{
    if (!text1_->text().isEmpty())
        text7_->setText(text1_->text());
    if (!text2_->text().isEmpty())
        text8_->setText(text2_->text());
    if (!combo2_->currentText().isEmpty())
        combo1_->setEditText(combo2_->currentText());
    check1_->setChecked(true);
}

void GpsEditorWindow::clear_position()
{
    text7_->clear();
    text8_->clear();
    text11_->clear();
    text12_->clear();
}

void GpsEditorWindow::show_map(const QString &latitude, const QString &longitude)
{
    // Only a position goes into the link; any other text opens nothing.
    if (core::is_decimal_degrees(latitude) && core::is_decimal_degrees(longitude))
        core::dialogs().open_url(map_link(latitude, longitude));
}

void GpsEditorWindow::apply_to_all_groups()
{
    if (!ctx_.group_pages || !confirm_overwrite())
        return;
    apply_limits();
    const core::Position position = edited_position();
    for (int i = 0; i < core::GroupPages::page_count; ++i) {
        core::GroupPanel panel = ctx_.group_pages->panel(i);
        panel.latitude = position.latitude;
        panel.longitude = position.longitude;
        panel.range = position.range;
        panel.gps = position.enabled ? 1 : 0;
        ctx_.group_pages->set_panel(i, panel);
    }
}

void GpsEditorWindow::apply_to_all_sites()
{
    if (!ctx_.ws || !confirm_overwrite())
        return;
    apply_limits();
    const core::Position position = edited_position();
    const int system = ctx_.current_system_index;
    const QString prefix = QStringLiteral("SIT-%1").arg(system, 3, 10, QLatin1Char('0'));
    model::Workspace &ws = *ctx_.ws;
    ws.apply(
        [&]() -> std::optional<model::Edit> {
            QStringList keys;
            for (const model::DataNode *node : ws.tv_data.nodes())
                if (node->key().left(7) == prefix)
                    keys << node->key();
            for (const QString &key : keys) {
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

void GpsEditorWindow::set_as_default()
{
    LinePosition position;
    if (!location_of_line(locations_, county_line_, position))
        return;
    text3_[1]->setText(position.latitude);
    text3_[2]->setText(position.longitude);
    text3_[0]->setText(QStringLiteral("25"));
    for (QCheckBox *box : check2_)
        box->setChecked(true);
}

void GpsEditorWindow::apply_county()
{
    LinePosition position;
    if (!location_of_line(locations_, county_line_, position))
        return;
    text7_->setText(position.latitude);
    text8_->setText(position.longitude);
    combo1_->setEditText(QStringLiteral("25"));
    check1_->setChecked(true);
}

} // namespace gps
