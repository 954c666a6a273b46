/*
 * Sets the same values on many sites or groups at once. The mode decides which frame and list are
 * visible, but both are built, and choose() fills both lists for the chosen system. Tick boxes,
 * lists and text boxes register under box:: indexes, by which settings() and show_settings() move
 * their values to and from a BulkSettings. The helper buttons change only the controls; apply()
 * changes the records and then refills the lists. Ticks are matched to site_rows_ and gps_rows_ by
 * position, so those vectors and the lists must be replaced together.
 */
#include "bulk/multi_site_editor.h"

#include "bulk/bulk_controls.h"
#include "core/dialogs.h"
#include "gps/gps_controls.h"
#include "grid/value_lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace bulk {

namespace {

// At 15 twips a pixel, 8835 twips make 589, and the frames' 8895 by 3615 make 593 by 241.
constexpr int list_width_px = 589; // 8835 twips
constexpr int list_height_px = 253;
constexpr int frame_width_px = 593; // 8895 x 3615 twips
constexpr int frame_height_px = 241;

// The site editor's range and hold-time boxes take whole numbers only.
bool digit_key_accepted(int code)
{
    // Codes below 25 other than Enter (13) pass so that backspace (8) still works; the minus sign
    // and the decimal point are refused.
    return (code >= '0' && code <= '9') || (code < 25 && code != 13);
}

bool coordinate_key_accepted(int code)
{
    return !gps::number_key_dropped(code);
}

// The widths are shares of the list's width, and there may not be more of them than titles, as
// titles.at() is called with the same index. A share of 0 hides the column but keeps it, so cell
// positions do not shift.
QTreeWidget *make_list(
    QWidget *parent, const char *name, const std::vector<double> &widths, const QStringList &titles)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setColumnCount(int(titles.size()));
    list->setHeaderLabels(titles);
    // Otherwise the last column would fill the remaining space and ignore its width.
    list->header()->setStretchLastSection(false);
    list->setFixedSize(list_width_px, list_height_px);
    // The tick box shares the first column, and positions show six decimals: those columns
    // are never narrower than what they hold.
    const QFontMetrics metrics = list->fontMetrics();
    const int first = metrics.horizontalAdvance(QStringLiteral("SITE")) + 44;
    const int position = metrics.horizontalAdvance(QStringLiteral("-000.000000")) + 12;
    for (size_t c = 0; c < widths.size(); ++c) {
        // For example 0.35 of 589 is 206.15, cut to 206; the minimums are then applied to the tick
        // and position columns.
        int width = int(widths[c] * list_width_px);
        if (c == 0)
            width = std::max(width, first);
        else if (titles.at(qsizetype(c)) == QLatin1String("Lat:")
            || titles.at(qsizetype(c)) == QLatin1String("Long:"))
            width = std::max(width, position);
        list->setColumnWidth(int(c), width);
        if (widths[c] == 0)
            list->header()->hideSection(int(c));
    }
    return list;
}

} // namespace

// The order of the steps counts: drag_ and locations_ have to be ready before the frames are
// built, the site frame before the GPS frame, which fills some of its lists, and both lists before
// choose() is called at the end.
MultiSiteEditor::MultiSiteEditor(const SuperEditContext &context, BulkMode mode, QWidget *parent)
    : QDialog(parent)
    , context_(context)
    , mode_(mode)
{
    setObjectName(QStringLiteral("frm_superedit"));
    setWindowTitle(mode == BulkMode::MultiSite ? QStringLiteral("Super Site Editor:")
                                               : QStringLiteral("GPS Bulk Edit"));
    drag_ = new WindowDrag(this);

    auto *layout = new QVBoxLayout(this);
    auto *chooser = new QHBoxLayout;
    chooser->addWidget(new QLabel(QStringLiteral("Select System:"), this));
    system_choice_ = new QComboBox(this);
    system_choice_->setObjectName(QStringLiteral("Combo1"));
    chooser->addWidget(system_choice_, 1);
    layout->addLayout(chooser);

    // Load: the county list, the lists' columns, the systems, the value lists, the mode's frame.
    locations_ = gps::read_location_list(context_.location_list_path);
    site_frame_ = build_site_frame();
    gps_frame_ = build_gps_frame();
    layout->addWidget(site_frame_);
    layout->addWidget(gps_frame_);
    site_frame_->setVisible(mode == BulkMode::MultiSite);
    gps_frame_->setVisible(mode == BulkMode::GpsBulk);

    auto *label = new QLabel(mode == BulkMode::MultiSite ? QStringLiteral("Select Sites:")
                                                         : QStringLiteral("Select Sites/Groups:"),
        this);
    label->setObjectName(QStringLiteral("label2(1)"));
    layout->addWidget(label);
    site_list_ = make_list(this, "ListView1", {0.1, 0.35, 0.35, 0.2},
        {QStringLiteral("#"), QStringLiteral("System:"), QStringLiteral("Site:"),
            QStringLiteral("QK:")});
    gps_list_ = make_list(this, "ListView3", {0.08, 0.2, 0.15, 0.15, 0, 0.12, 0.12, 0.08, 0.08},
        {QStringLiteral("#"), QStringLiteral("System:"), QStringLiteral("Site:"),
            QStringLiteral("Group:"), QStringLiteral("QK:"), QStringLiteral("Lat:"),
            QStringLiteral("Long:"), QStringLiteral("Range:"), QStringLiteral("Ena:")});
    layout->addWidget(site_list_);
    layout->addWidget(gps_list_);
    site_list_->setVisible(mode == BulkMode::MultiSite);
    gps_list_->setVisible(mode == BulkMode::GpsBulk);

    auto *buttons = new QHBoxLayout;
    const auto button = [this, buttons](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    connect(button(QStringLiteral("Command2(0)"), QStringLiteral("Select All")),
        &QPushButton::clicked, this, [this] { select(Selection::All); });
    connect(button(QStringLiteral("Command2(1)"), QStringLiteral("UnSelect All")),
        &QPushButton::clicked, this, [this] { select(Selection::None); });
    QPushButton *groups =
        button(QStringLiteral("Command2(3)"), QStringLiteral("Select All Groups"));
    QPushButton *sites = button(QStringLiteral("Command2(2)"), QStringLiteral("Select All Sites"));
    connect(groups, &QPushButton::clicked, this, [this] { select(Selection::Groups); });
    connect(sites, &QPushButton::clicked, this, [this] { select(Selection::Sites); });
    // Ticking by kind has a meaning only where the list mixes sites and groups.
    groups->setVisible(mode == BulkMode::GpsBulk);
    sites->setVisible(mode == BulkMode::GpsBulk);
    apply_button_ = button(QStringLiteral("command3"),
        mode == BulkMode::MultiSite ? QStringLiteral("Apply Settings To Selected Sites")
                                    : QStringLiteral("Apply To Selected Groups and Sites"));
    connect(apply_button_, &QPushButton::clicked, this, &MultiSiteEditor::apply);
    connect(button(QStringLiteral("Command4"), QStringLiteral("Close")), &QPushButton::clicked,
        this, &QDialog::reject);
    layout->addLayout(buttons);
    apply_status_ = new QLabel(this);
    apply_status_->setObjectName(QStringLiteral("apply_status"));
    // What Apply held within its limits follows the count: the line wraps within the window.
    apply_status_->setWordWrap(true);
    layout->addWidget(apply_status_);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The chooser keeps its items sorted; a blank leads a system's text, four the all-records'.
    std::vector<SystemChoice> choices = system_choices(context_.ws->tv_data);
    for (const SystemChoice &c : all_records_choices(mode))
        choices.push_back(c);
    // The comparison goes character by character and a blank sorts ahead of letters, so entries
    // with more leading blanks come first. Entries that differ only in case keep the order they
    // were added in.
    std::stable_sort(
        choices.begin(), choices.end(), [](const SystemChoice &a, const SystemChoice &b) {
            return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
        });
    // The code travels as item data because the sorted position says nothing about the system.
    for (const SystemChoice &c : choices)
        system_choice_->addItem(c.text, c.code);
    system_choice_->setCurrentIndex(-1);
    // The activated signal is sent for a choice by the user, not for setCurrentIndex(), so
    // choose() can move the chooser without calling itself again.
    connect(system_choice_, &QComboBox::activated, this,
        [this](int index) { choose(system_choice_->itemData(index).toInt()); });
    // With an index below 1 the first entry is taken. A current system that is not in the chooser
    // leaves it without a choice and the lists empty.
    if (context_.current_system_index < 1) {
        if (system_choice_->count() > 0)
            choose(system_choice_->itemData(0).toInt());
    } else if (system_choice_->findData(context_.current_system_index) >= 0) {
        choose(context_.current_system_index);
    }
}

// A second control under the same index would replace the first in the map, and settings() would
// no longer see it; the same holds for add_list() and add_box().
QCheckBox *MultiSiteEditor::add_check(QWidget *parent, int index, const QString &caption)
{
    auto *check = new QCheckBox(caption, parent);
    check->setObjectName(gps::indexed("check1", index));
    tick_boxes_.insert(index, check);
    return check;
}

QComboBox *MultiSiteEditor::add_list(QWidget *parent, int index)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(gps::indexed("cmb_s", index));
    value_choices_.insert(index, list);
    return list;
}

// An index belongs either to a list or to a text box, since settings() writes both into the same
// slots of BulkSettings::value.
QLineEdit *MultiSiteEditor::add_box(QWidget *parent, const char *name, int index, bool digits_only)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    KeyCodeFilter::install(edit, digits_only ? digit_key_accepted : coordinate_key_accepted);
    boxes_.insert(index, edit);
    return edit;
}

QGroupBox *MultiSiteEditor::build_site_frame()
{
    auto *frame = new QGroupBox(QStringLiteral("Select Site Settings:"), this);
    frame->setObjectName(QStringLiteral("Frame1(0)"));
    frame->setFixedSize(frame_width_px, frame_height_px);
    drag_->watch(frame);
    auto *grid = new QGridLayout(frame);
    grid->setVerticalSpacing(2);
    struct Cell
    {
        int index;
        const char *caption;
    };
    // define_combos: the lists of the site editor, and On/Off with 1/0 as item data.
    const auto value_control = [this, frame](int index) -> QWidget * {
        switch (index) {
        case box::hold: {
            QLineEdit *hold = add_box(frame, "txt_hold", index, true);
            hold->setText(QStringLiteral("2"));
            return hold;
        }
        case box::latitude:
            return add_box(frame, "Text1", index, false);
        case box::longitude:
            return add_box(frame, "Text2", index, false);
        case box::range:
            return add_box(frame, "Text3", index, true);
        default:
            return add_list(frame, index);
        }
    };
    // Each line of the table gives two settings side by side: the left pair goes into columns 0
    // and 1, the right pair, with side = 1, into columns 2 and 3.
    const Cell rows[][2] = {{{box::quick_key, "QuickKey"}, {box::modulation, "Modulation"}},
        {{box::startup_key, "StartKey"}, {box::control_only, "Control Channel Only:"}},
        {{box::hold, "Hold Time"}, {box::band_plan, "Mot Bandplan"}},
        {{box::p25_wait, "P25 Wait"}, {box::edacs_type, "Edacs Site"}},
        {{box::attenuator, "Attenuator:"}, {box::lockout, "Lockout:"}},
        {{box::latitude, "Latitude:"}, {box::range, "Range:"}},
        {{box::longitude, "Longitude:"}, {box::gps_enable, "GPS enabled:"}}};
    int r = 0;
    for (const auto &row : rows) {
        for (int side = 0; side < 2; ++side) {
            grid->addWidget(
                add_check(frame, row[side].index, QString::fromLatin1(row[side].caption)), r,
                side * 2);
            grid->addWidget(value_control(row[side].index), r, side * 2 + 1);
        }
        ++r;
    }
    // Must follow the loop: operator[] on an index not yet registered would insert a null pointer.
    grid::define_combo(value_choices_[box::quick_key], QStringLiteral("range99"), 1, 100);
    grid::define_combo(value_choices_[box::startup_key], QStringLiteral("Startkey"), 0, 110);
    grid::define_combo(value_choices_[box::p25_wait], QStringLiteral("p25wait"), 0, 104);
    grid::define_combo(value_choices_[box::modulation], QStringLiteral("modext"), 0, 100);
    grid::define_combo(value_choices_[box::band_plan], QStringLiteral("sitetype_m"), 0, 100);
    grid::define_combo(value_choices_[box::edacs_type], QStringLiteral("sitetype_e"), 0, 100);

    auto *position_buttons = new QHBoxLayout;
    const auto button = [this, frame, position_buttons](
                            const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, frame);
        b->setObjectName(name);
        b->setAutoDefault(false);
        position_buttons->addWidget(b);
        return b;
    };
    connect(button(QStringLiteral("Command7(1)"), QStringLiteral("Use Default")),
        &QPushButton::clicked, this, &MultiSiteEditor::use_default);
    connect(button(QStringLiteral("Command7(0)"), QStringLiteral("Use Home")),
        &QPushButton::clicked, this, &MultiSiteEditor::use_home);
    connect(button(QStringLiteral("Command6"), QStringLiteral("Paste GPS")), &QPushButton::clicked,
        this, &MultiSiteEditor::paste_gps);
    position_buttons->addStretch();
    // Here r is 7, the grid row after the table's seven lines; the buttons span all four columns.
    grid->addLayout(position_buttons, r, 0, 1, 4);
    return frame;
}

QGroupBox *MultiSiteEditor::build_gps_frame()
{
    auto *frame = new QGroupBox(QStringLiteral("GPS Settings:"), this);
    frame->setObjectName(QStringLiteral("Frame1(2)"));
    frame->setFixedSize(frame_width_px, frame_height_px);
    drag_->watch(frame);
    auto *grid = new QGridLayout(frame);
    grid->addWidget(add_check(frame, box::gps_frame_latitude, QStringLiteral("Latitude:")), 0, 0);
    grid->addWidget(add_box(frame, "Text7", box::gps_frame_latitude, false), 0, 1);
    grid->addWidget(add_check(frame, box::gps_frame_longitude, QStringLiteral("Longitude:")), 1, 0);
    grid->addWidget(add_box(frame, "Text6", box::gps_frame_longitude, false), 1, 1);
    grid->addWidget(add_check(frame, box::gps_frame_range, QStringLiteral("Range:")), 2, 0);
    grid->addWidget(add_box(frame, "Text5", box::gps_frame_range, false), 2, 1);
    grid->addWidget(
        add_check(frame, box::gps_frame_gps_enable, QStringLiteral("GPS enabled")), 3, 0);
    grid->addWidget(add_list(frame, box::gps_frame_gps_enable), 3, 1);
    // Four of these lists belong to the site frame, so build_site_frame() must have run. The
    // entries carry 1 and 0 as data, which settings() takes instead of the caption; On is chosen
    // at first.
    for (int on_off : {box::attenuator, box::lockout, box::control_only, box::gps_enable,
             box::gps_frame_gps_enable}) {
        QComboBox *list = value_choices_[on_off];
        list->addItem(QStringLiteral("On"), 1);
        list->addItem(QStringLiteral("Off"), 0);
        list->setCurrentIndex(0);
    }

    auto *defaults = new QHBoxLayout;
    for (const auto &[name, caption, work] :
        {std::tuple {"Command7(2)", "Use Default", &MultiSiteEditor::use_default},
            std::tuple {"Command7(3)", "Use Home", &MultiSiteEditor::use_home}}) {
        auto *b = new QPushButton(QString::fromLatin1(caption), frame);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, work);
        defaults->addWidget(b);
    }
    defaults->addStretch();
    grid->addLayout(defaults, 4, 0, 1, 2);

    auto *county = new QHBoxLayout;
    county->addWidget(new QLabel(QStringLiteral("County Centre GPS data:"), frame));
    county_choice_ = new QComboBox(frame);
    county_choice_->setObjectName(QStringLiteral("Combo2"));
    // This hidden list holds the lines of locations_, and its current index is the chosen line.
    // Each county entry carries its line index as data, so the chooser's own order can differ.
    county_line_choice_ = new QComboBox(frame);
    county_line_choice_->setObjectName(QStringLiteral("Combo3"));
    county_line_choice_->hide();
    for (const gps::LocationEntry &entry : locations_.entries)
        county_choice_->addItem(entry.text, entry.line);
    county_line_choice_->addItems(locations_.lines);
    // Adding to an empty list selects its first entry; with -1 nothing counts as chosen until the
    // user picks a county.
    county_choice_->setCurrentIndex(-1);
    county_line_choice_->setCurrentIndex(-1);
    connect(county_choice_, &QComboBox::activated, this, [this](int index) {
        county_line_choice_->setCurrentIndex(county_choice_->itemData(index).toInt());
    });
    county->addWidget(county_choice_, 1);
    auto *set = new QPushButton(QStringLiteral("Set"), frame);
    set->setObjectName(QStringLiteral("Command7(4)"));
    set->setAutoDefault(false);
    connect(set, &QPushButton::clicked, this, &MultiSiteEditor::set_county_centre);
    county->addWidget(set);
    grid->addLayout(county, 5, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return frame;
}

// Reads the controls of both frames, the hidden one's as well. Slots without a control keep the
// defaults of BulkSettings.
BulkSettings MultiSiteEditor::settings() const
{
    BulkSettings s;
    for (auto it = tick_boxes_.cbegin(); it != tick_boxes_.cend(); ++it)
        s.ticked[size_t(it.key())] = it.value()->isChecked();
    for (auto it = value_choices_.cbegin(); it != value_choices_.cend(); ++it) {
        // An On/Off list thus gives "1" or "0"; entries without data give their caption.
        const QVariant data = it.value()->currentData();
        s.value[size_t(it.key())] = data.isValid() ? data.toString() : it.value()->currentText();
    }
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it)
        s.value[size_t(it.key())] = it.value()->text();
    return s;
}

void MultiSiteEditor::show_settings(const BulkSettings &s)
{
    for (auto it = tick_boxes_.cbegin(); it != tick_boxes_.cend(); ++it)
        it.value()->setChecked(s.ticked[size_t(it.key())]);
    for (auto it = value_choices_.cbegin(); it != value_choices_.cend(); ++it) {
        QComboBox *list = it.value();
        const QString &value = s.value[size_t(it.key())];
        // The first entry shows which way the list works. With data, the text goes back to a
        // number: "1" finds the entry On. Without, the caption is matched. A value that is not
        // found keeps the present choice.
        int index =
            list->itemData(0).isValid() ? list->findData(value.toInt()) : list->findText(value);
        if (index >= 0)
            list->setCurrentIndex(index);
    }
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it)
        it.value()->setText(s.value[size_t(it.key())]);
}

namespace {

// A list row that shows the texts of its record row as they are: a list of 20000 rows is
// filled without copying every text into the item's own per-column values.
class RecordRowItem final : public QTreeWidgetItem
{
public:
    explicit RecordRowItem(const QStringList &cells)
        : QTreeWidgetItem(UserType)
        , cells_(cells)
    { }

    // Only the texts come from cells_. Tick state, key and columns beyond the record's cells are
    // answered by the base class.
    QVariant data(int column, int role) const override
    {
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && column >= 0
            && column < cells_.size())
            return cells_[column];
        return QTreeWidgetItem::data(column, role);
    }

    // Without the change to cells_, data() would go on giving the old text. The base class is
    // called as well, since it stores the other roles and tells the view about the change.
    void setData(int column, int role, const QVariant &value) override
    {
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && column >= 0
            && column < cells_.size())
            cells_[column] = value.toString();
        QTreeWidgetItem::setData(column, role, value);
    }

    // The inherited clone() would make a plain item without cells_. The key and the tick live in
    // the base class, so they are copied by hand.
    QTreeWidgetItem *clone() const override
    {
        auto *copy = new RecordRowItem(cells_);
        copy->setData(0, Qt::UserRole, data(0, Qt::UserRole));
        copy->setCheckState(0, checkState(0));
        return copy;
    }

private:
    QStringList cells_;
};

} // namespace

void MultiSiteEditor::fill_list(QTreeWidget *list, const std::vector<BulkRow> &rows)
{
    // Deletes the old items and their ticks; a caller that wants to keep ticks reads them first,
    // as refresh_rows() does.
    list->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(qsizetype(rows.size()));
    for (const BulkRow &row : rows) {
        auto *item = new RecordRowItem(row.cells);
        // The row's key is the only link to its record.
        item->setData(0, Qt::UserRole, row.key);
        // A tick box appears only once a check state has been set, even an unticked one.
        item->setCheckState(0, Qt::Unchecked);
        items.append(item);
    }
    // One insertion for the whole batch; the list then owns the items. They stand in the order of
    // rows, on which ticks() and select() rely.
    list->addTopLevelItems(items);
}

std::vector<bool> MultiSiteEditor::ticks(QTreeWidget *list) const
{
    std::vector<bool> out;
    out.reserve(size_t(list->topLevelItemCount()));
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out.push_back(list->topLevelItem(i)->checkState(0) == Qt::Checked);
    return out;
}

void MultiSiteEditor::set_ticks(QTreeWidget *list, const std::vector<bool> &ticked)
{
    // Stops at the shorter of the two, so rows beyond the flags keep their ticks.
    for (int i = 0; i < list->topLevelItemCount() && size_t(i) < ticked.size(); ++i)
        list->topLevelItem(i)->setCheckState(0, ticked[size_t(i)] ? Qt::Checked : Qt::Unchecked);
}

// The code is looked up as item data; an unknown one changes nothing.
void MultiSiteEditor::choose(int code)
{
    const int index = system_choice_->findData(code);
    if (index < 0)
        return;
    system_choice_->setCurrentIndex(index);
    std::optional<ChoiceRows> rows = rows_for_choice(context_.ws->tv_data, code, mode_);
    if (!rows)
        return;
    apply_button_->setEnabled(rows->apply_enabled);
    // An unset value leaves the frame as it was.
    if (rows->frame_enabled)
        site_frame_->setEnabled(*rows->frame_enabled);
    // The vectors are replaced first and the lists filled from them, so position i means the same
    // row in both. All ticks are gone afterwards.
    site_rows_ = std::move(rows->site_rows);
    gps_rows_ = std::move(rows->gps_rows);
    fill_list(site_list_, site_rows_);
    fill_list(gps_list_, gps_rows_);
}

void MultiSiteEditor::select(Selection selection)
{
    for (auto [list, rows] :
        {std::pair {site_list_, &site_rows_}, std::pair {gps_list_, &gps_rows_}}) {
        // Ticking by kind concerns the GPS list only.
        if (list == site_list_ && (selection == Selection::Sites || selection == Selection::Groups))
            continue;
        std::vector<bool> ticked = ticks(list);
        select_rows(*rows, ticked, selection);
        set_ticks(list, ticked);
    }
}

void MultiSiteEditor::apply()
{
    BulkSettings s = settings();
    const bool sites = mode_ == BulkMode::MultiSite;
    const std::vector<BulkRow> &rows = sites ? site_rows_ : gps_rows_;
    const std::vector<bool> ticked = ticks(sites ? site_list_ : gps_list_);
    ApplyResult result;
    // The function fills result, which is read after the call, so it must have run by the time
    // apply() returns. Returning nullopt reports that no system changed.
    context_.ws->apply(
        [&]() -> std::optional<model::Edit> {
            result = apply_bulk_settings(context_.ws->tv_data, mode_, s, rows, ticked);
            if (result.changed_systems.empty())
                return std::nullopt;
            // The opener rebuilds the browser once the window has closed.
            return model::Edit {result.changed_systems, model::EditRefresh::None};
        },
        model::EditCommit::None);
    // apply_bulk_settings() may change s, so the controls show the values as it left them, also
    // after a refusal.
    show_settings(s);
    // A message means a refusal: the line of an earlier Apply is cleared so that it does not look
    // like the answer to this one, and the lists are not refreshed. value() gives null for an
    // index without a text box, and then no box is focused.
    if (!result.message.isEmpty()) {
        apply_status_->clear();
        core::dialogs().message(result.message);
        // The refused box keeps the focus, its text selected for typing over.
        if (QLineEdit *refused = boxes_.value(result.refused_box)) {
            refused->setFocus();
            refused->selectAll();
        }
        return;
    }
    // The lists show what the records now hold, their ticks kept, and a line says what was done.
    refresh_rows();
    apply_status_->setText(applied_text(result));
}

// Rows may come back in another number or order, so ticks are carried over by key. With A, B, C on
// show and B ticked, fresh rows C, B get the flags false, true. A key not seen before starts
// unticked.
void MultiSiteEditor::refresh_rows()
{
    std::optional<ChoiceRows> rows =
        rows_for_choice(context_.ws->tv_data, system_choice_->currentData().toInt(), mode_);
    if (!rows)
        return;
    for (auto [list, shown, fresh] : {std::tuple {site_list_, &site_rows_, &rows->site_rows},
             std::tuple {gps_list_, &gps_rows_, &rows->gps_rows}}) {
        // The ticks and their keys are collected before the next steps, because *shown is
        // overwritten and fill_list() deletes the items.
        const std::vector<bool> before = ticks(list);
        QSet<QString> ticked;
        for (size_t i = 0; i < shown->size() && i < before.size(); ++i) {
            if (before[i])
                ticked.insert((*shown)[i].key);
        }
        *shown = std::move(*fresh);
        fill_list(list, *shown);
        std::vector<bool> after;
        for (const BulkRow &row : *shown)
            after.push_back(ticked.contains(row.key));
        set_ticks(list, after);
    }
}

void MultiSiteEditor::use_home()
{
    // Like the three helpers below, a round trip through the controls; no record changes until
    // Apply. The prefix bulk:: reaches the free function that the member hides.
    BulkSettings s = settings();
    bulk::use_home(s);
    show_settings(s);
}

void MultiSiteEditor::use_default()
{
    // Without defaults in the context the button does nothing.
    if (!context_.defaults)
        return;
    BulkSettings s = settings();
    bulk::use_default(s, *context_.defaults);
    show_settings(s);
}

void MultiSiteEditor::set_county_centre()
{
    BulkSettings s = settings();
    // The hidden list gives the line index, or -1 while no county has been picked.
    use_county_centre(s, locations_, county_line_choice_->currentIndex());
    show_settings(s);
}

void MultiSiteEditor::paste_gps()
{
    // Without a clipboard in the context the controls stay as they are.
    if (!context_.clipboard)
        return;
    BulkSettings s = settings();
    bulk::paste_gps(s, *context_.clipboard);
    show_settings(s);
}

} // namespace bulk
