// The import window's panels: the login with its name, ZIP-code and address finders, the choice
// of country, state, county, kind and system or agency, the "Trunking Information" frame, the data
// trees with their buttons, and the service-tag filter page.
#include "rr/import/import_window.h"

#include "core/dialogs.h"
#include "gps/geocode.h"
#include "rr/import/lookup.h"
#include "rr/import/tree_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace rr::import {
namespace {

// One row of the country box: the text shown and the number stored as that item's data.
struct Country
{
    const char *name;
    int id;
};
// The rows appear in the box in this order, so "Select" must stay first to be the prompt.
// fill_countries walks the whole table, so a new country needs just a row.
const Country countries[] = {{"Select", 0}, {"USA", 1}, {"Canada", 2}, {"Australia", 16},
    {"United Kingdom", 223}, {"Belgium", 22}, {"Denmark", 57}, {"Finland", 68}, {"France", 73},
    {"Germany", 55}, {"Italy", 106}, {"Ireland", 99}, {"Japan", 109}, {"The Netherlands", 159},
    {"New Zealand", 165}, {"Norway", 160}};

// A scroll area that asks for the whole height of what it holds.
class FittingScroll : public QScrollArea
{
public:
    // QScrollArea limits its own size hint, which would make the panel scroll even where there is
    // room. Passing on the content's hint avoids that; without a widget the base class answers.
    QSize sizeHint() const override
    {
        return widget() ? widget()->sizeHint() : QScrollArea::sizeHint();
    }
};

// The list has no parent yet; the layout it is added to gives it one. The column count follows the
// titles, so a caller that hides or sizes a column by number must match their order.
QTreeWidget *make_list(const QString &name, const QStringList &titles)
{
    auto *list = new QTreeWidget;
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setColumnCount(int(titles.size()));
    list->setHeaderLabels(titles);
    list->setUniformRowHeights(true);
    return list;
}

} // namespace

// Builds each panel and joins them in one column. tag_names_ must be filled before this runs,
// because build_filter_tab places boxes only for numbers that have a name. The menus and
// watch_clicks come last, when the widgets made here exist.
void ImportWindow::build()
{
    // The login beside the choice and the system's details; the trees take the rest.
    auto *top = new QVBoxLayout(this);
    auto *upper = new QHBoxLayout;
    upper->addWidget(build_login_panel(), 0, Qt::AlignTop);
    // This column takes the choice panel now and the row with the two detail frames further down,
    // so both stand beside the login and scroll with it.
    auto *right = new QVBoxLayout;
    right->addWidget(build_choice_panel());
    upper->addLayout(right, 1);
    // At the smallest window height the login and the choice scroll instead of being squeezed.
    auto *upper_panel = new QWidget;
    upper_panel->setLayout(upper);
    upper->setContentsMargins(0, 0, 0, 0);
    auto *upper_scroll = new FittingScroll;
    upper_scroll->setObjectName(QStringLiteral("Picture1"));
    upper_scroll->setWidget(upper_panel);
    // Lets the panel grow with the viewport; otherwise it would keep its own size and leave the
    // extra width unused.
    upper_scroll->setWidgetResizable(true);
    upper_scroll->setFrameShape(QFrame::NoFrame);
    upper_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    upper_scroll->viewport()->setAutoFillBackground(false);
    // Must follow setWidget, which turns the widget's background filling on. Set earlier, it would
    // be undone.
    upper_panel->setAutoFillBackground(false);
    top->addWidget(upper_scroll);

    auto *middle = new QHBoxLayout;
    // build_trunk_frame returns a QWidget pointer but creates a QGroupBox, which is what makes
    // this cast valid. Changing the type made there would break it.
    trunk_frame_ = static_cast<QGroupBox *>(build_trunk_frame());
    conventional_frame_ = new QGroupBox(QStringLiteral("Conventional / Agency Frequencies"));
    conventional_frame_->setObjectName(QStringLiteral("Frame2"));
    auto *conventional_form = new QFormLayout(conventional_frame_);
    for (int i = 0; i < 3; ++i) {
        auto *l = new QLabel;
        l->setObjectName(control_name("Label10", i));
        // Filed under its object name, so that code can reach the label by name instead of through
        // a field. The same is done for the other labels whose text changes.
        labels_.insert(l->objectName(), l);
        conventional_form->addRow(QStringList {QStringLiteral("Latitude:"),
                                      QStringLiteral("Longitude:"), QStringLiteral("Range:")}[i],
            l);
    }
    auto *updated_label = new QLabel;
    updated_label->setObjectName(QStringLiteral("Label17"));
    labels_.insert(updated_label->objectName(), updated_label);
    conventional_form->addRow(QStringLiteral("Updated:"), updated_label);
    auto *unsupported_label = new QLabel(QStringLiteral(">> Unsupported Mode"));
    unsupported_label->setObjectName(QStringLiteral("Label19"));
    unsupported_label->hide();
    labels_.insert(unsupported_label->objectName(), unsupported_label);
    conventional_form->addRow(unsupported_label);
    // The window starts with the trunk frame in view. Both frames share the row, so hiding one
    // gives its space to the other.
    conventional_frame_->hide();
    middle->addWidget(trunk_frame_);
    middle->addWidget(conventional_frame_);
    right->addLayout(middle);

    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    auto *tree_page = new QWidget;
    auto *tree_layout = new QVBoxLayout(tree_page);
    auto *trees = new QHBoxLayout;
    frequency_tree_ = new QTreeWidget;
    frequency_tree_->setObjectName(QStringLiteral("TV1"));
    talkgroup_tree_ = new QTreeWidget;
    talkgroup_tree_->setObjectName(QStringLiteral("tv2"));
    for (QTreeWidget *tree : {frequency_tree_, talkgroup_tree_}) {
        // The node texts line their fields up in fixed widths.
        tree->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        tree->setHeaderHidden(true);
        // With sorting on, items move as they are added or their text changes, so a row number in
        // the tree is no lasting handle to a node. search_name works from frequency_tree_order_
        // for its indexes.
        tree->setSortingEnabled(true);
        tree->sortByColumn(0, Qt::AscendingOrder);
        tree->setUniformRowHeights(true);
    }
    talkgroup_tree_->hide();
    // itemChanged comes for changes of text as well as of check marks, and for changes made by
    // code as well as by the user. The flag tells node_checked which tree it came from: false
    // here, true for the talkgroup tree.
    connect(frequency_tree_, &QTreeWidget::itemChanged, this,
        [this](QTreeWidgetItem *item, int column) {
            if (column == 0)
                node_checked(item, false);
        });
    connect(talkgroup_tree_, &QTreeWidget::itemChanged, this,
        [this](QTreeWidgetItem *item, int column) {
            if (column == 0)
                node_checked(item, true);
        });
    trees->addWidget(frequency_tree_);
    trees->addWidget(talkgroup_tree_);
    tree_layout->addLayout(trees, 1);
    auto *buttons = new QHBoxLayout;
    talkgroup_tree_buttons_ = new QWidget;
    talkgroup_tree_buttons_->setObjectName(QStringLiteral("Picture5(1)"));
    auto *talkgroup_button_row = new QHBoxLayout(talkgroup_tree_buttons_);
    talkgroup_button_row->setContentsMargins(0, 0, 0, 0);
    // The position in this table is the number passed to tree_command, so the order matters. The
    // repeated captions belong to different trees: 0 and 1 stand in the general row, 2 and 3 in
    // the talkgroup row.
    static const char *const captions[] = {"Select All", "Unselect All", "Select All",
        "Unselect All", "Expand", "Collapse", "Exp.", "Coll.", "Reset", "Sel. All Sup."};
    for (int i = 0; i < 10; ++i) {
        auto *b = new QPushButton(QLatin1String(captions[i]));
        b->setObjectName(control_name("Command1", i));
        tree_buttons_[size_t(i)] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { tree_command(i); });
        // These five go into the talkgroup tree's own row; 0, 1, 4, 5 and 9 go directly into the
        // button row.
        if (i == 2 || i == 3 || i == 6 || i == 7 || i == 8)
            talkgroup_button_row->addWidget(b);
        else
            buttons->addWidget(b);
    }
    // The buttons are hidden one by one while their container is not, so showing them again means
    // showing each button.
    for (int i : {2, 3, 6, 7, 8})
        tree_buttons_[size_t(i)]->hide();
    buttons->addWidget(talkgroup_tree_buttons_);
    buttons->addStretch();
    auto *counter = new QLabel(QStringLiteral("0 / 0"));
    counter->setObjectName(QStringLiteral("Label3"));
    labels_.insert(counter->objectName(), counter);
    buttons->addWidget(counter);
    tree_layout->addLayout(buttons);
    // The order of the addTab calls fixes each page's index, so inserting a page in the middle
    // shifts the numbers of those after it.
    tabs_->addTab(tree_page, QStringLiteral("Data"));
    tabs_->addTab(build_tag_options_tab(), QStringLiteral(" Tag Options/Misc"));
    tabs_->addTab(build_trunk_options_tab(), QStringLiteral("Trunk Options"));
    // One builder makes both record pages; the flag is true for "trunk" and false for "conv".
    tabs_->addTab(build_record_lists_tab(true), QStringLiteral("trunk"));
    tabs_->addTab(build_record_lists_tab(false), QStringLiteral("conv"));
    auto *info = new QWidget;
    auto *info_layout = new QHBoxLayout(info);
    // No field keeps these two lists, so the object name is the handle by which they can be found.
    for (const char *name : {"List1", "List2"}) {
        auto *list = new QListWidget;
        list->setObjectName(QLatin1String(name));
        info_layout->addWidget(list);
    }
    tabs_->addTab(info, QStringLiteral("Trunk Info"));
    tabs_->addTab(build_scan_lists_tab(), QStringLiteral("ScanLists"));
    tabs_->addTab(build_filter_tab(), QStringLiteral("Service Tags"));
    tabs_->addTab(build_type_filter_tab(), QStringLiteral("TG Filters"));
    tabs_->addTab(build_led_tab(), QStringLiteral("Led Colors"));

    recent_updates_list_ = make_list(QStringLiteral("ListView6"),
        {QStringLiteral("Frequency/TGid:"), QStringLiteral("Alpha Tag:"),
            QStringLiteral("Description:"), QStringLiteral("Subtone:"),
            QStringLiteral("ServiceTag:"), QStringLiteral("Last Updated:"),
            QStringLiteral("sort")});
    // The seventh column, "sort", holds the keys for ordering by date. It stays hidden, and the
    // header handler below sorts by it.
    recent_updates_list_->setColumnHidden(6, true);
    // Recognises the date column by its title, with or without the colon, and ignores clicks on
    // the others. Sorting uses hidden column 6 rather than the text shown.
    connect(recent_updates_list_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        const QString title = recent_updates_list_->headerItem()->text(column);
        if (title != QLatin1String("Last Updated:") && title != QLatin1String("Last Updated"))
            return;
        // Descending is chosen only if the indicator already stands on column 6 in ascending
        // order; any other state gives ascending.
        const Qt::SortOrder order =
            recent_updates_list_->header()->sortIndicatorOrder() == Qt::AscendingOrder
                && recent_updates_list_->header()->sortIndicatorSection() == 6
            ? Qt::DescendingOrder
            : Qt::AscendingOrder;
        recent_updates_list_->sortItems(6, order);
        recent_updates_list_->header()->setSortIndicator(6, order);
        core::dialogs().beep();
    });
    auto *updates = new QWidget;
    updates->setObjectName(QStringLiteral("Picture6(5)"));
    auto *updates_layout = new QVBoxLayout(updates);
    updates_layout->addWidget(
        new QLabel(QStringLiteral("Frequencies/Talkgroups updated in the last 90 days:")));
    updates_layout->addWidget(recent_updates_list_);
    tabs_->addTab(updates, QStringLiteral("Update Info"));
    // Two rows of tabs are not drawn by this tab bar: the tabs scroll instead.
    tabs_->setUsesScrollButtons(true);
    // The tabs take what the rows above and below leave.
    tabs_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    // The Ignored policy disregards the height the pages ask for, so this minimum is what keeps
    // the tabs from being squeezed flat.
    tabs_->setMinimumHeight(150);
    top->addWidget(tabs_, 1);
    top->addWidget(build_import_frame());
    top->addWidget(build_status_bar());
    build_menus();
    watch_clicks();
}

// Besides the login this panel holds the three finders, and it connects the geocoder's answer to
// the ZIP box and address_answered. Signals are connected here, but no request is started.
QWidget *ImportWindow::build_login_panel()
{
    auto *panel = new QGroupBox(QStringLiteral("Login"));
    auto *form = new QFormLayout(panel);
    user_box_ = new QLineEdit;
    user_box_->setObjectName(QStringLiteral("UNameTxt"));
    password_box_ = new QLineEdit;
    password_box_->setObjectName(QStringLiteral("UPassTxt"));
    password_box_->setEchoMode(QLineEdit::Password);
    // Room to read a user name as it is typed.
    for (QLineEdit *box : {user_box_, password_box_})
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 14);
    login_button_ = new QPushButton(QStringLiteral("Connect"));
    login_button_->setObjectName(QStringLiteral("LogInBtn"));
    connect(login_button_, &QPushButton::clicked, this, &ImportWindow::log_in);
    for (int i : {1, 2}) {
        auto *caption =
            new QLabel(i == 1 ? QStringLiteral("UserName:") : QStringLiteral("PassWord:"));
        caption->setObjectName(control_name("Label1", i));
        // Stored under the same number that caption_double_click tests, 1 for the user name and 2
        // for the password.
        acting_captions_[size_t(i)] = caption;
        form->addRow(caption, i == 1 ? user_box_ : password_box_);
    }
    connect(user_box_, &QLineEdit::textChanged, user_box_,
        [this](const QString &text) { user_box_->setToolTip(user_name_tooltip(text)); });
    form->addRow(login_button_);
    auto *expiry = new QLabel;
    // Label2 numbers are shared between panels: 12 is used here, 13, 14, 15, 17 and 18 for the ZIP
    // results below, and 0 to 11 and 16 in build_trunk_frame. A repeated number would give two
    // labels the same name.
    expiry->setObjectName(QStringLiteral("Label2(12)"));
    labels_.insert(expiry->objectName(), expiry);
    form->addRow(QStringLiteral("Subscription expires on:"), expiry);

    // "search" is real text and not a placeholder, so pressing the button without typing looks for
    // that word.
    search_box_ = new QLineEdit(QStringLiteral("search"));
    search_box_->setObjectName(QStringLiteral("txtSearch"));
    auto *go = new QPushButton(QStringLiteral("go search"));
    go->setObjectName(QStringLiteral("Command21"));
    connect(go, &QPushButton::clicked, this, &ImportWindow::search_name);
    auto *search_row = new QHBoxLayout;
    search_row->addWidget(search_box_);
    search_row->addWidget(go);
    form->addRow(search_row);

    zip_caption_ = new QLabel(QStringLiteral("Zipcode Search:"));
    zip_caption_->setObjectName(QStringLiteral("Label1(28)"));
    zip_box_ = new QLineEdit;
    zip_box_->setObjectName(QStringLiteral("ZipCodeTxt"));
    zip_box_->setMaxLength(5);
    zip_box_->setToolTip(QStringLiteral("Enter US zip code + enter"));
    // The pattern allows zero digits, so the user can empty the box. A validator limits typing,
    // not setText, so texts set by code do not pass through it.
    zip_box_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,5}")), zip_box_));
    // Sends the box's key presses and double clicks through eventFilter, which starts the lookup
    // on the key zip_key names for it.
    zip_box_->installEventFilter(this);
    form->addRow(zip_caption_, zip_box_);
    // The ZIP caption and its box start hidden together; showing one without the other would leave
    // half a row.
    zip_caption_->hide();
    zip_box_->hide();
    address_box_ = new QLineEdit;
    address_box_->setObjectName(QStringLiteral("Text2"));
    address_box_->setToolTip(QStringLiteral("Enter Address Search"));
    address_box_->installEventFilter(this);
    auto *lookup = new QPushButton(QStringLiteral("Find Address"));
    lookup->setToolTip(QStringLiteral("Looks up the ZIP code and the county of the address"));
    lookup->setObjectName(QStringLiteral("Command19"));
    // The button goes straight to address_lookup and does not ask for a ZIP search, so an answer
    // just fills the ZIP box. Enter in the address box goes through address_enter, which does ask
    // for one.
    connect(lookup, &QPushButton::clicked, this, &ImportWindow::address_lookup);
    auto *address_row = new QHBoxLayout;
    address_row->addWidget(address_box_);
    address_row->addWidget(lookup);
    form->addRow(address_row);
    // These are the labels zip_search fills from the record. The city, 15, is written later than
    // the others and only when the country's states are loaded.
    static const struct
    {
        int index;
        const char *caption;
    } zip_labels[] = {{13, "Latitude:"}, {14, "Longitude:"}, {15, "City:"}, {17, "County id:"},
        {18, "State id:"}};
    for (const auto &z : zip_labels) {
        auto *l = new QLabel;
        l->setObjectName(control_name("Label2", z.index));
        labels_.insert(l->objectName(), l);
        form->addRow(QLatin1String(z.caption), l);
    }
    // Never shown, it belongs to the window all the same and goes with it.
    geocode_text_box_ = new QTextEdit(this);
    geocode_text_box_->setObjectName(QStringLiteral("gpsdata"));
    geocode_text_box_->setReadOnly(true);
    geocode_text_box_->hide();
    geocode_ = new gps::GeocodeFetch(this);
    // The window is the receiver, so the connection ends with it and the lambda cannot run on a
    // destroyed window.
    connect(geocode_, &gps::GeocodeFetch::finished, this,
        [this](const gps::GeocodeFetch::Result &result) {
            if (result.status == gps::GeocodeFetch::Result::Answered) {
                geocode_text_box_->setPlainText(clean_geocode_text(result.body));
                const QString zip = gps::parse_geocode_answer(result.body).postal_code;
                // An answer without a postal code leaves the box as it is. A longer code is cut to
                // the five characters the box holds: "12345-6789" becomes "12345".
                if (!zip.isEmpty())
                    zip_box_->setText(zip.left(5));
            } else {
                set_status(QStringLiteral("Address lookup failed: ")
                    + gps::lookup_failure_text(result, gps::GeocodeAnswer {}));
            }
            // Runs after success and failure alike, so geocode_then_zip_ is cleared each time.
            // After a failure the ZIP box emptied by address_enter makes zip_search stop at its
            // number test, unless a code was typed meanwhile.
            address_answered(geocode_then_zip_);
        });
    return panel;
}

// The choice runs from country through state and county to the kind and the system. Everything
// below the country starts disabled, since there is nothing to choose from yet.
QWidget *ImportWindow::build_choice_panel()
{
    choice_panel_ = new QGroupBox(QStringLiteral("Choice"));
    auto *grid = new QGridLayout(choice_panel_);
    const auto box = [this](const char *name) {
        auto *b = new QComboBox;
        b->setObjectName(QLatin1String(name));
        b->setEnabled(false);
        // Fixes the width by a count of 24 characters instead of the longest entry, so filling a
        // box with long names does not widen the window.
        b->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        b->setMinimumContentsLength(24);
        return b;
    };
    country_box_ = box("cmb_country");
    country_box_->setEnabled(true);
    state_box_ = box("CboState");
    county_box_ = box("CboCounty");
    system_box_ = box("CboSystem");
    grid->addWidget(new QLabel(QStringLiteral("Country:")), 0, 0);
    grid->addWidget(country_box_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("State:")), 1, 0);
    grid->addWidget(state_box_, 1, 1);
    auto *county_caption = new QLabel(QStringLiteral("County:"));
    county_caption->setObjectName(QStringLiteral("Label1(3)"));
    acting_captions_[3] = county_caption;
    grid->addWidget(county_caption, 2, 0);
    grid->addWidget(county_box_, 2, 1);
    // The index serves both as part of the object name and as the argument of page_command, so the
    // two cannot drift apart.
    const auto page_button = [this](int index, const char *caption) {
        auto *b = new QPushButton(QLatin1String(caption));
        b->setObjectName(control_name("Command7", index));
        connect(b, &QPushButton::clicked, this, [this, index] { page_command(index); });
        return b;
    };
    grid->addWidget(page_button(3, "View"), 2, 2);
    grid->addWidget(page_button(0, "View County Updates"), 2, 3);
    grid->addWidget(page_button(6, "View"), 4, 2);
    grid->addWidget(page_button(1, "View Updates"), 4, 3);
    auto *system_caption = new QLabel(QStringLiteral("Trunk Systems:"));
    system_caption->setObjectName(QStringLiteral("Label1(6)"));
    acting_captions_[6] = system_caption;
    // This caption is filed twice: in acting_captions_ for double clicks and in labels_ so that
    // its text can be reached by name.
    labels_.insert(system_caption->objectName(), system_caption);
    grid->addWidget(system_caption, 4, 0);
    grid->addWidget(system_box_, 4, 1);

    kind_panel_ = new QWidget;
    kind_panel_->setObjectName(QStringLiteral("Picture4"));
    auto *kinds = new QHBoxLayout(kind_panel_);
    kinds->setContentsMargins(0, 0, 0, 0);
    // Each position is cast to Kind below, so the names must keep the order of that enum, and
    // kind_count must not exceed their number.
    static const char *const kind_names[] = {
        "Trunk Systems", "Conventional Frequencies", "Agencies", "NationWide", "StateWide"};
    for (int k = 0; k < kind_count; ++k) {
        auto *option = new QRadioButton(QLatin1String(kind_names[k]));
        option->setObjectName(control_name("TypeOpt", k));
        option->setEnabled(false);
        kinds_[size_t(k)] = option;
        // clicked comes from the user's action and not from setChecked, so code that checks an
        // option does not start kind_click by it.
        connect(option, &QRadioButton::clicked, this, [this, k] { kind_click(Kind(k)); });
        kinds->addWidget(option);
    }
    // StateWide stands beside the panel, shown for the USA only.
    kinds->removeWidget(kinds_[4]);
    auto *kind_row = new QHBoxLayout;
    kind_row->addWidget(kind_panel_);
    // In this row StateWide becomes a child of the choice box, while the other four stay in
    // kind_panel_. Qt makes radio buttons exclusive by itself only among siblings, so its check
    // mark is not tied to theirs by that mechanism.
    kind_row->addWidget(kinds_[4]);
    kinds_[4]->hide();
    // Row 3 lies between the county and the system rows and spans all four columns, since the
    // options are wider than one.
    grid->addLayout(kind_row, 3, 0, 1, 4);
    grid->setColumnStretch(1, 1);

    // activated comes only from a choice by the user, even when the same entry is chosen again.
    // Code that sets an index, as zip_search does, has to call the click method itself.
    connect(country_box_, &QComboBox::activated, this, &ImportWindow::country_click);
    connect(state_box_, &QComboBox::activated, this, &ImportWindow::state_click);
    connect(county_box_, &QComboBox::activated, this, &ImportWindow::county_click);
    connect(system_box_, &QComboBox::activated, this, &ImportWindow::system_click);
    // The boxes do not widen for long names, so the tooltip shows the whole text of the current
    // entry.
    for (QComboBox *b : {state_box_, county_box_, system_box_})
        connect(b, &QComboBox::currentTextChanged, b,
            [b](const QString &text) { b->setToolTip(text); });
    return choice_panel_;
}

// Puts the captions, the value labels and the band plan into one grid. The values start empty and
// are filed in labels_ by name, so whoever fills them needs no field for each.
QWidget *ImportWindow::build_trunk_frame()
{
    auto *frame = new QGroupBox(QStringLiteral("Trunking Information"));
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);
    // Its eleven rows of labels stand close, as a table does: the whole panel then fits below
    // the choice on a screen 800 pixels high.
    grid->setVerticalSpacing(0);
    // Makes an empty value label and files it; the caller decides where it stands. The minimum
    // width keeps the column from collapsing while the text is empty.
    const auto value = [this](int index) {
        auto *l = new QLabel;
        l->setObjectName(control_name("Label2", index));
        l->setMinimumWidth(60);
        labels_.insert(l->objectName(), l);
        return l;
    };
    static const char *const left[] = {"Type:", "Flavor:", "Voice:", "FleetMap:", "Updated:"};
    static const char *const mid[] = {"System ID:", "Sites:", "Groups:", "CT:", "Wacn:"};
    // Each row holds two pairs: the left value is Label2(i) and the right one Label2(5 + i). Row 3
    // thus has the fleet map in Label2(3) and CT in Label2(8). Reordering captions without the
    // numbers would put values beside the wrong names.
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(new QLabel(QLatin1String(left[i])), i, 0);
        grid->addWidget(value(i), i, 1);
        grid->addWidget(new QLabel(QLatin1String(mid[i])), i, 2);
        grid->addWidget(value(5 + i), i, 3);
    }
    grid->addWidget(new QLabel(QStringLiteral("Latitude:")), 0, 4);
    grid->addWidget(value(10), 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Longitude:")), 1, 4);
    grid->addWidget(value(11), 1, 5);
    // Stands alone in row 5 below the "Updated:" value, without a caption of its own.
    grid->addWidget(value(16), 5, 1);
    auto *blocks = new QHBoxLayout;
    // The eight labels sit in a layout of their own, so their widths do not affect the grid's
    // columns one by one.
    for (int k = 0; k < 8; ++k) {
        auto *l = new QLabel;
        l->setObjectName(control_name("Label24", k));
        labels_.insert(l->objectName(), l);
        blocks->addWidget(l);
    }
    grid->addLayout(blocks, 6, 0, 1, 4);
    for (int i = 0; i < 3; ++i) {
        int column = 0;
        // Each pass fills one of the rows 7 to 9, with the three label families side by side in
        // columns 0 to 2. A number i therefore names one line across all three.
        for (const char *name : {"Label21", "Label22", "Label23"}) {
            auto *l = new QLabel;
            l->setObjectName(control_name(name, i));
            labels_.insert(l->objectName(), l);
            grid->addWidget(l, 7 + i, column++);
        }
    }
    auto *band = new QLabel;
    band->setObjectName(QStringLiteral("Label20"));
    labels_.insert(band->objectName(), band);
    // Column 3 is the first one the three label families leave free in this row.
    grid->addWidget(band, 7, 3);
    for (int i = 0; i < 3; ++i) {
        auto *l = new QLabel(QStringLiteral("---"));
        l->setObjectName(control_name("Label18", i));
        labels_.insert(l->objectName(), l);
        grid->addWidget(l, 10, i);
    }
    auto *plan = new QGroupBox(QStringLiteral("Band Plan:"));
    auto *plan_layout = new QVBoxLayout(plan);
    band_plan_list_ = make_list(QStringLiteral("LV1"),
        {QStringLiteral("Base"), QStringLiteral("OffSet"), QStringLiteral("Step")});
    band_plan_list_->setMaximumHeight(90);
    // The base frequency takes its whole width and the other two columns share the rest of the
    // box, so none lies behind a scroll bar.
    band_plan_list_->header()->setSectionResizeMode(QHeaderView::Stretch);
    // Must come after the call without a column number, which sets the mode of every column and
    // would overwrite this one.
    band_plan_list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    plan->setMaximumWidth(300);
    plan_layout->addWidget(band_plan_list_);
    // Spans rows 0 to 10, the full height of the labels, in a column of its own at the right.
    grid->addWidget(plan, 0, 6, 11, 1);
    return frame;
}

// Creates forty boxes and forty counters, numbered 0 to 39, but lays out only the named tags. The
// rest still exist so that loops over tag_boxes_ and tag_counters_ find a widget at every number.
QWidget *ImportWindow::build_filter_tab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Picture6(3)"));
    auto *layout = new QVBoxLayout(page);
    tag_filter_box_ = new QCheckBox(QStringLiteral("Enable Service Tags Filter:"));
    tag_filter_box_->setObjectName(QStringLiteral("Check11"));
    layout->addWidget(tag_filter_box_);
    // Three columns of the named tags, each in the order of the names.
    QList<int> shown;
    for (int n = 1; n <= 37; ++n) {
        // Numbers 35 and 36 are left out because only their counters are shown, in the row under
        // the grid.
        if (!tag_names_.value(n).isEmpty() && n != 35 && n != 36)
            shown << n;
    }
    std::sort(shown.begin(), shown.end(),
        [this](int a, int b) { return tag_names_.value(a) < tag_names_.value(b); });
    // Rounds up so that three columns are enough: 34 tags give (34 + 2) / 3 = 12 rows, filled 12,
    // 12 and 10. With no named tag this is 0, but then every number takes the hidden branch and
    // nothing is divided by it.
    const int rows = int((shown.size() + 2) / 3);
    auto *tags = new QGridLayout;
    tags->setHorizontalSpacing(12);
    tags->setVerticalSpacing(2);
    for (int n = 0; n < 40; ++n) {
        // The caption is a filler; clear_tags replaces it for tags that have a name.
        auto *box = new QCheckBox(QStringLiteral("ser_check"));
        box->setObjectName(control_name("ser_check", n));
        tag_boxes_[size_t(n)] = box;
        QLabel *count = make_counter(control_name("svc_count", n), QColor(192, 192, 192));
        tag_counters_[size_t(n)] = count;
        // The place in the sorted list decides the cell, while the object name and the array slot
        // keep the tag's own number.
        const int at = int(shown.indexOf(n));
        if (at < 0) {
            // Numbers without a box on the tab exist for the loops.
            box->hide();
            count->hide();
            // These two are in no layout that would adopt them, so the page is made their parent
            // here and deletes them with itself.
            box->setParent(page);
            count->setParent(page);
            continue;
        }
        // Fills column by column, with each box taking two grid columns, one for itself and one
        // for its counter. With 12 rows, place 13 goes to row 1, columns 2 and 3.
        tags->addWidget(box, at % rows, (at / rows) * 2);
        tags->addWidget(count, at % rows, (at / rows) * 2 + 1);
    }
    layout->addLayout(tags);
    auto *special = new QHBoxLayout;
    for (int i : {0, 1}) {
        auto *caption =
            new QLabel(i == 0 ? QStringLiteral("Data:") : QStringLiteral("Depreciated:"));
        caption->setObjectName(control_name("Label16", i));
        special->addWidget(caption);
        QLabel *count = tag_counters_[size_t(35 + i)];
        // The loop above hid this counter along with the other unplaced ones, so it has to be
        // shown explicitly.
        count->show();
        special->addWidget(count);
    }
    special->addStretch();
    layout->addLayout(special);
    auto *row = new QHBoxLayout;
    auto *total = new QLabel(QStringLiteral("0"));
    total->setObjectName(QStringLiteral("Label11"));
    labels_.insert(total->objectName(), total);
    total->hide();
    apply_button_ = new QPushButton(QStringLiteral("Apply"));
    apply_button_->setObjectName(QStringLiteral("command10"));
    // Nothing in this window shows the older "Apply"; "Apply Filter" is the way.
    apply_button_->hide();
    apply_filter_button_ = new QPushButton(QStringLiteral("Apply Filter"));
    apply_filter_button_->setObjectName(QStringLiteral("Command16(1)"));
    connect(apply_button_, &QPushButton::clicked, this, &ImportWindow::apply_tags);
    connect(apply_filter_button_, &QPushButton::clicked, this, &ImportWindow::apply_filter);
    auto *all_on = new QPushButton(QStringLiteral("All On"));
    all_on->setObjectName(QStringLiteral("Command15(1)"));
    // The argument matches the number in the button's object name: 1 for on, 2 for off.
    connect(all_on, &QPushButton::clicked, this, [this] { all_on_off(1); });
    auto *all_off = new QPushButton(QStringLiteral("All Off"));
    all_off->setObjectName(QStringLiteral("Command15(2)"));
    connect(all_off, &QPushButton::clicked, this, [this] { all_on_off(2); });
    auto *reset = new QPushButton(QStringLiteral("Reset All Filters"));
    reset->setObjectName(QStringLiteral("Re(0)"));
    connect(reset, &QPushButton::clicked, this, &ImportWindow::reset_all_filters);
    row->addWidget(total);
    row->addWidget(all_on);
    row->addWidget(all_off);
    row->addWidget(reset);
    row->addStretch();
    row->addWidget(apply_button_);
    row->addWidget(apply_filter_button_);
    layout->addLayout(row);
    layout->addStretch();
    // toggled also comes when code changes a box, so a change of many boxes calls
    // check_service_filter once for each one that really changes. The hidden boxes are connected
    // too.
    connect(tag_filter_box_, &QCheckBox::toggled, this, &ImportWindow::check_service_filter);
    for (QCheckBox *box : tag_boxes_)
        connect(box, &QCheckBox::toggled, this, &ImportWindow::check_service_filter);
    auto *scroll = new QScrollArea;
    scroll->setWidget(page);
    // Makes the page follow the width of the tab and scroll only when it does not fit. The scroll
    // area owns the page from setWidget on.
    scroll->setWidgetResizable(true);
    return scroll;
}

// Clearing first makes a repeated call give the same list instead of doubling it. Filling the box
// does not emit activated, so country_click does not run.
void ImportWindow::fill_countries()
{
    country_box_->clear();
    for (const Country &c : countries)
        country_box_->addItem(QLatin1String(c.name), c.id);
}

// Despite the name, this writes the tag names onto the boxes and leaves their check marks alone.
// It needs the boxes of build_filter_tab. A number without a name keeps the caption it had, and 35
// and 36 are included although their boxes are hidden.
void ImportWindow::clear_tags()
{
    for (int n = 1; n <= 37; ++n) {
        const QString name = tag_names_.value(n);
        if (!name.isEmpty())
            tag_boxes_[size_t(n)]->setText(name);
    }
}

} // namespace rr::import
