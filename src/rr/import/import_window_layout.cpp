// The import window's shell: the option tabs, the hidden record lists with their columns, the
// import options below the tabs, the status bar with the filter indicators, the hidden menus'
// shortcuts, the reset of every control, the background and dragging by it, and the small timers.
#include "rr/client/name_tables.h"
#include "rr/import/import_window.h"
#include "rr/import/tree_widgets.h"
#include "ui/close_action.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <vector>

namespace rr::import {
namespace {

// The width of the list a column width is a share of, in twips, as the window first shows it.
constexpr double reference_width = 11195;

// A column: its title and its share of the reference width; a negative share is a fixed 0.
struct Column
{
    const char *title;
    double share;
};

struct ListColumns
{
    // Becomes the object name of the tree, and in build_record_lists_tab also decides which tab
    // the list goes to.
    const char *name;
    std::vector<Column> columns;
};

// The record lists; the import reads their columns by position.
const std::vector<ListColumns> &record_list_columns()
{
    // Built once, on the first call, and shared afterwards. The untitled columns with share -1
    // keep their place in the numbering, so removing one would shift every column after it. The
    // order of the lists is also their order from top to bottom in the tab.
    static const std::vector<ListColumns> lists = {
        {"ListView1",
            {{"#", .05}, {"Talkgroup:", .05}, {"Description:", .05}, {"Display:", .05},
                {"Group:", .05}, {"Subfleet:", .05}, {"tag:", .05}, {"mode:", .05}, {"", -1},
                {"gps:", .05}, {"slot:", .2}, {"date:", .2}}},
        {"ListView2",
            {{"#", .08}, {"Site:", .15}, {"Freq:", .15}, {"LCN:", .1}, {"USe", .2}, {"key", .1},
                {"id", .1}, {"colorcode", .1}, {"ch_id", .1}, {"RAN", .1}, {"freq count", .1},
                {"NAC", .1}}},
        {"ListView4",
            {{"#", .1}, {"Site:", .05}, {"ID:", .05}, {"key:", .05}, {"reband:", .05},
                {"splinter:", .1}, {"lat:", .1}, {"lon:", .1}, {"range", .1}, {"county", .1},
                {"upd", .1}, {"qkey:", .1}, {"tdma:", .1}}},
        {"ListView5", {{"Groups:", .7}, {"# TGid's:", .25}, {"", -1}}},
        {"ListView3",
            {{"Frequencies:", .1}, {"Description:", .1}, {"Display:", .1}, {"Subtone:", .1},
                {"SubCategory/Category:", .1}, {"Callsign:", .1}, {"SubCategory:", .1},
                {"Mode:", .1}, {"GPS:", .1}, {"Service:", .1}, {"CC", .1}, {"slut", .1},
                {"upd", .1}, {"enc", .1}, {"tg", .1}}},
        {"ListView7",
            {{"Frequencies:", .1}, {"Description:", .05}, {"Display:", .05}, {"Category:", .1},
                {"SubCategory:", .05}, {"Service:", .08}, {"CC", .1}, {"slut", .1}, {"enc", .1},
                {"tg", .1}, {"id", .1}, {"dmr id", .1}, {"sort", .1}}},
    };
    return lists;
}

// The tree is returned without a parent; the caller has to put it into a layout, which then gives
// it one.
QTreeWidget *column_list(const ListColumns &list_columns)
{
    auto *list = new QTreeWidget;
    list->setObjectName(QLatin1String(list_columns.name));
    list->setRootIsDecorated(false);
    QStringList titles;
    for (const Column &c : list_columns.columns)
        titles << QLatin1String(c.title);
    list->setColumnCount(int(titles.size()));
    list->setHeaderLabels(titles);
    for (int i = 0; i < int(list_columns.columns.size()); ++i) {
        const double share = list_columns.columns[size_t(i)].share;
        // Dividing by 15 turns twips into pixels, and the fraction is cut off: a share of .05
        // gives 559.75 twips, so 37 pixels, and .7 gives 522. A share of -1 gives width 0, not a
        // negative width.
        list->setColumnWidth(i, share < 0 ? 0 : int(share * reference_width / 15));
    }
    return list;
}

// The box gets its parent from the layout. For a layout not yet attached to a page, that happens
// when it is added to one that is.
QCheckBox *option_box(QLayout *layout, const QString &name, const char *caption)
{
    auto *box = new QCheckBox(QLatin1String(caption));
    box->setObjectName(name);
    layout->addWidget(box);
    return box;
}

// A tab page that scrolls, so the tabs ask no more height than the data trees.
QWidget *scrolled(QWidget *page)
{
    // The scroll area takes ownership of the page, and the caller must place the scroll area. Name
    // lookups still reach the controls inside, because findChild searches all levels.
    auto *scroll = new QScrollArea;
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

// Passes a window's mouse events on controls that have no signal of their own.
class ClickWatcher : public QObject
{
public:
    using Handler = std::function<bool(QObject *, QEvent *)>;
    // The parent owns the watcher. A handler that captures the parent is therefore not called
    // after the parent's children have been deleted.
    ClickWatcher(QObject *parent, Handler handler)
        : QObject(parent)
        , handler_(std::move(handler))
    { }
    // The handler's result goes straight to Qt: true stops the event before the watched control
    // sees it, false lets it through.
    bool eventFilter(QObject *watched, QEvent *event) override { return handler_(watched, event); }

private:
    Handler handler_;
};

} // namespace

// The object names are what ties these boxes to the import: read_options looks up Check3, Check5,
// Check7, Check9 and Check22, and show_import_outcome writes Check2. The captions can change
// freely, the names cannot.
QWidget *ImportWindow::build_tag_options_tab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Picture6(0)"));
    auto *columns = new QHBoxLayout(page);
    auto *tags = new QVBoxLayout;
    option_box(tags, QStringLiteral("Check2"), "Use Tag filters");
    option_box(tags, QStringLiteral("Check3"), "Remove spaces from tags");
    option_box(tags, QStringLiteral("Check6"), "Leave tags shorter than 16 characters unchanged");
    option_box(tags, QStringLiteral("Check5"), "Use short alpha tag when available");
    option_box(tags, QStringLiteral("Check7"), "Convert tags to upper case");
    option_box(tags, QStringLiteral("Check9"), "Convert EDACS ids to AFS");
    option_box(tags, QStringLiteral("Check21"), "Lock out encrypted conventional frequencies");
    auto *untagged = new QFormLayout;
    for (int i : {0, 1}) {
        auto *combo = new QComboBox;
        combo->setObjectName(control_name("Combo2", i));
        // The combos get no entries here, but being editable they accept typed text even while
        // their lists are empty.
        combo->setEditable(true);
        untagged->addRow(i == 0 ? QStringLiteral("Untagged conventional:")
                                : QStringLiteral("Untagged talkgroups:"),
            combo);
    }
    tags->addLayout(untagged);
    tags->addStretch();
    auto *misc = new QVBoxLayout;
    skip_encrypted_box_ = option_box(
        misc, QStringLiteral("Check15"), "Do NOT import encrypted conventional frequencies");
    skip_telemetry_box_ = option_box(
        misc, QStringLiteral("Check16"), "Do NOT import Telemetry conventional frequencies");
    expand_frequencies_box_ =
        option_box(misc, QStringLiteral("Check17"), "Auto Expand Frequency list");
    expand_talkgroups_box_ =
        option_box(misc, QStringLiteral("Check18"), "Auto Expand Trunk ID list");
    expand_sites_box_ = option_box(misc, QStringLiteral("Check19"), "Auto Expand Trunk Sites");
    dmr_one_freq_box_ = option_box(
        misc, QStringLiteral("Check22"), "Create One Freq Trunk System for DMR channel(s)");
    // Hiding does not untick the box: read_options reads Check22 whether it is visible or not.
    dmr_one_freq_box_->hide();
    static const char *const quick_keys[] = {"Quick key per conventional department",
        "Quick key per site", "Quick key per trunk department"};
    for (int i = 0; i < 3; ++i)
        option_box(misc, control_name("Check20", i), quick_keys[i]);
    misc->addStretch();
    columns->addLayout(tags);
    columns->addLayout(misc);
    return scrolled(page);
}

QWidget *ImportWindow::build_trunk_options_tab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Picture6(1)"));
    auto *layout = new QVBoxLayout(page);
    static const char *const captions[] = {"Import primary control channels",
        "Import alternate control channels", "Pro-96 site format", "Import all control channels",
        "Rename scan lists", "Import GPS data (if available)", "Ignore D-Star and NXDN mode",
        "Ignore NXDN mode", "Ignore NXDN mode (2)", "Ignore NXDN mode (3)"};
    // The position of a caption is the index in the box's name. read_options uses 0, 1, 3 and 5,
    // and show_import_outcome sets 3, so a caption inserted in the middle would tie those options
    // to the wrong boxes. New ones belong at the end, with the loop bound raised to match.
    for (int i = 0; i < 10; ++i)
        option_box(layout, control_name("check8", i), captions[i]);
    layout->addStretch();
    return scrolled(page);
}

// Called with true it builds ListView1, ListView2, ListView4 and ListView5; called with false,
// ListView3 and ListView7.
QWidget *ImportWindow::build_record_lists_tab(bool trunked)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    for (const ListColumns &list_columns : record_list_columns()) {
        const QString name = QLatin1String(list_columns.name);
        const bool conv = name == QLatin1String("ListView3") || name == QLatin1String("ListView7");
        // Skips the lists of the other tab. For ListView3 conv is true, so it is skipped when
        // trunked is true and built when trunked is false.
        if (conv == trunked)
            continue;
        QTreeWidget *list = column_list(list_columns);
        // Lists are appended as they are built, so positions in record_lists_ depend on which of
        // the two tabs is built first.
        record_lists_ << list;
        layout->addWidget(list);
    }
    return scrolled(page);
}

QWidget *ImportWindow::build_scan_lists_tab()
{
    auto *page = new QWidget;
    // The panel is a direct child of the page, with no layout between them, so the page stays when
    // the panel is hidden.
    auto *panel = new QWidget(page);
    panel->setObjectName(QStringLiteral("Picture9"));
    auto *grid = new QGridLayout(panel);
    for (int i = 0; i < 20; ++i) {
        auto *box = new QCheckBox(QString::number(i + 1));
        box->setObjectName(control_name("Check1", i));
        box->setChecked(i == 0);
        // Two columns of ten, filled downwards: i = 13 has the caption 14 and goes to row 3,
        // column 1.
        grid->addWidget(box, i % 10, i / 10);
    }
    // An explicit hide outlasts the showing of the page: Qt does not show the panel along with its
    // parent until show is called on it.
    panel->hide();
    return scrolled(page);
}

// One index ties together the box Check12(i), its counter Label12(i) and the slots in the two
// member arrays. read_options copies the same boxes into tg_types in that order, so the type names
// must not be reordered alone.
QWidget *ImportWindow::build_type_filter_tab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Picture6(4)"));
    auto *layout = new QVBoxLayout(page);
    auto *frame = new QGroupBox(QStringLiteral("Import only the following talkgroups:"));
    frame->setObjectName(QStringLiteral("p"));
    auto *types = new QGridLayout(frame);
    static const char *const type_names[] = {"Analog Talkgroups", "Digital Talkgroups",
        "Mixed Analog/Digital", "TDMA capable talkgroups", "Fully Encrypted talkgroups",
        "Partial Encrypted talkgroups"};
    for (int i = 0; i < 6; ++i) {
        auto *box = new QCheckBox(QLatin1String(type_names[i]));
        box->setObjectName(control_name("Check12", i));
        type_filter_boxes_[size_t(i)] = box;
        // make_counter also files the label in labels_ under its name, so it can be found there as
        // well as through type_counters_.
        QLabel *count = make_counter(control_name("Label12", i), QColor(0, 255, 255));
        type_counters_[size_t(i)] = count;
        types->addWidget(box, i, 0);
        types->addWidget(count, i, 1);
        // toggled also fires when code changes a box, so the indicators follow a programmed change
        // as well as a click.
        connect(box, &QCheckBox::toggled, this, &ImportWindow::set_type_indicators);
    }
    // The empty third column takes the spare width and keeps each counter next to its box.
    types->setColumnStretch(2, 1);
    layout->addWidget(frame);
    auto *row = new QHBoxLayout;
    auto *all_on = new QPushButton(QStringLiteral("All On"));
    all_on->setObjectName(QStringLiteral("Command15(0)"));
    // The lambda passes a fixed 0. Connected directly, the slot could be handed the checked state
    // from the clicked signal as its argument.
    connect(all_on, &QPushButton::clicked, this, [this] { all_on_off(0); });
    auto *apply = new QPushButton(QStringLiteral("Apply Filter"));
    apply->setObjectName(QStringLiteral("Command16(0)"));
    connect(apply, &QPushButton::clicked, this, &ImportWindow::apply_type_filter);
    row->addWidget(all_on);
    row->addWidget(apply);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    return scrolled(page);
}

QWidget *ImportWindow::build_led_tab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    QStringList tags;
    // The names are copied into the combos once, so tag_names_ must be filled before this tab is
    // built. Empty names are skipped, and an entry's index is then no guide to its tag number:
    // with tag 2 empty, tag 3 stands at index 1.
    for (int n = 1; n <= 37; ++n) {
        if (!tag_names_.value(n).isEmpty())
            tags << tag_names_.value(n);
    }
    const QStringList colours {QStringLiteral("None"), QStringLiteral("Off"),
        QStringLiteral("Blue"), QStringLiteral("Red"), QStringLiteral("Magenta"),
        QStringLiteral("Green"), QStringLiteral("Cyan"), QStringLiteral("Yellow"),
        QStringLiteral("White")};
    const QStringList patterns {QStringLiteral("None"), QStringLiteral("On"),
        QStringLiteral("Slow"), QStringLiteral("Fast")};
    for (int i = 0; i < 20; ++i) {
        auto *box = new QCheckBox;
        box->setObjectName(control_name("Check13", i));
        // Each block of ten rows takes four grid columns, one for the box and three for its
        // combos. For i = 12 the box goes to row 2, column 4, and the combos to columns 5, 6 and
        // 7.
        grid->addWidget(box, i % 10, (i / 10) * 4);
        const auto combo = [&](const char *name, const QStringList &entries, int column) {
            auto *c = new QComboBox;
            c->setObjectName(control_name(name, i));
            c->setEditable(true);
            c->addItems(entries);
            // Must follow addItems, which would otherwise leave the first entry selected. The
            // boxes start blank, which is not the same as the entry "None".
            c->setCurrentIndex(-1);
            grid->addWidget(c, i % 10, (i / 10) * 4 + column);
        };
        combo("Combo3", tags, 1);
        combo("Combo4", colours, 2);
        combo("Combo5", patterns, 3);
    }
    return scrolled(page);
}

QWidget *ImportWindow::build_import_frame()
{
    // One low band: the name choice, the quick key, the Import button and the age legend.
    auto *frame = new QFrame;
    // height_below_upper_panel finds the frame by this name; without it the upper panel is no
    // longer fitted to the window.
    frame->setObjectName(QStringLiteral("Frame3"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(6, 3, 6, 3);

    auto *names = new QGroupBox(QStringLiteral("System Name:"));
    names->setObjectName(QStringLiteral("Frame5"));
    auto *names_layout = new QGridLayout(names);
    names_layout->setContentsMargins(4, 2, 4, 2);
    names_layout->setVerticalSpacing(0);
    static const char *const options[] = {
        "Don't change/Default", "Use Agency/County name", "Custom name:"};
    // One choice a line, the custom name's box beside its choice: no caption is cut.
    for (int i = 0; i < 3; ++i) {
        auto *option = new QRadioButton(QLatin1String(options[i]));
        option->setObjectName(control_name("option1", i));
        // The group box is the common parent of the three radio buttons, so Qt keeps just one of
        // them ticked. The first is ticked at the start, which read_options takes as no change to
        // the default.
        option->setChecked(i == 0);
        option->setMinimumWidth(option->sizeHint().width());
        // The first two choices span both columns; the third leaves column 1 free for the text
        // box.
        names_layout->addWidget(option, i, 0, 1, i == 2 ? 1 : 2);
    }
    bank_name_ = new QLineEdit;
    bank_name_->setObjectName(QStringLiteral("Text1"));
    bank_name_->setMinimumWidth(bank_name_->fontMetrics().averageCharWidth() * 12);
    names_layout->addWidget(bank_name_, 2, 1);
    row->addWidget(names, 1);

    auto *keys = new QGridLayout;
    keys->setVerticalSpacing(2);
    auto *qk = new QLabel(QStringLiteral("QuickKey:"));
    qk->setObjectName(QStringLiteral("Label9(0)"));
    quick_key_box_ = new QComboBox;
    quick_key_box_->setObjectName(QStringLiteral("Combo8"));
    quick_key_box_->addItem(QStringLiteral("None"));
    // "None" is at index 0, so key k stands at index k + 1: key 0 at 1 and key 99 at 100.
    // read_options takes the text and not the index, which spares it this shift.
    for (int k = 0; k <= 99; ++k)
        quick_key_box_->addItem(QString::number(k));
    quick_key_box_->setCurrentIndex(0);
    auto *find_key = new QPushButton(QStringLiteral("Find Free Qkey"));
    find_key->setObjectName(QStringLiteral("Command24"));
    connect(find_key, &QPushButton::clicked, this, &ImportWindow::find_free_qkey);
    keys->addWidget(qk, 0, 0);
    keys->addWidget(quick_key_box_, 0, 1);
    keys->addWidget(find_key, 0, 2);
    auto *groups = new QCheckBox(QStringLiteral("Create Conv Groups (Max 20)"));
    groups->setObjectName(QStringLiteral("Check4(1)"));
    keys->addWidget(groups, 1, 0, 1, 3);
    debug_box_ = new QCheckBox(QStringLiteral("debug"));
    debug_box_->setObjectName(QStringLiteral("Check10"));
    // Hidden until a right click on one of the acting captions shows it; see watch_clicks.
    debug_box_->hide();
    connect(debug_box_, &QCheckBox::clicked, this, &ImportWindow::debug_clicked);
    keys->addWidget(debug_box_, 1, 3);
    row->addLayout(keys);
    // The bank and channel choices of other families.
    for (const char *name : {"Label9(2)", "Label9(5)"}) {
        auto *l = new QLabel(frame);
        l->setObjectName(QLatin1String(name));
        l->hide();
    }
    // These three start at "0" and are also entered in labels_, unlike the two above, which can be
    // found only by object name.
    for (const char *name : {"FrqChanLbl", "SiteChnLbl", "GrpIdLbl"}) {
        auto *l = new QLabel(QStringLiteral("0"), frame);
        l->setObjectName(QLatin1String(name));
        labels_.insert(l->objectName(), l);
        l->hide();
    }

    import_button_ = new QPushButton(QStringLiteral("Import"));
    import_button_->setObjectName(QStringLiteral("Command2"));
    // Disabled from the start; other code has to enable it before a click can reach import_ticked.
    import_button_->setEnabled(false);
    import_button_->setMinimumSize(70, 36);
    row->addWidget(import_button_);

    auto *legend = new QWidget;
    legend->setObjectName(QStringLiteral("Frame9"));
    auto *legend_layout = new QGridLayout(legend);
    legend_layout->setContentsMargins(0, 0, 0, 0);
    legend_layout->setSpacing(1);
    static const struct
    {
        const char *caption;
        QRgb colour;
    } ages[] = {{"1 day", 0xFF8080}, {"7 days", 0xFFC080}, {"30 days", 0xFFFF80},
        {"90 days", 0x80FF80}, {"Encrypted", 0xFFC0C0}, {"Data/Enc.", 0x80FFFF}};
    for (int i = 0; i < 6; ++i) {
        auto *l = new QLabel(QLatin1String(ages[i].caption));
        l->setAutoFillBackground(true);
        l->setAlignment(Qt::AlignCenter);
        l->setContentsMargins(3, 0, 3, 0);
        QPalette p = l->palette();
        // The palette's Window colour is painted only because the label fills its own background.
        // The colours are written without an alpha byte, which this QColor constructor ignores, so
        // they come out opaque.
        p.setColor(QPalette::Window, QColor(ages[i].colour));
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
        // Filled downwards in three rows: i = 4 goes to row 1, column 1.
        legend_layout->addWidget(l, i % 3, i / 3);
    }
    legend->setToolTip(QStringLiteral("Updated within"));
    row->addWidget(legend);
    return frame;
}

QWidget *ImportWindow::build_status_bar()
{
    auto *bar = new QFrame;
    // height_below_upper_panel looks the bar up by this name.
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);

    auto *progress_panel = new QWidget;
    progress_panel->setObjectName(QStringLiteral("Picture7(1)"));
    auto *progress_row = new QHBoxLayout(progress_panel);
    progress_row->setContentsMargins(0, 0, 0, 0);
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("ProgressBar2"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setMaximumWidth(160);
    cancel_button_ = new QPushButton(QStringLiteral("Cancel"));
    cancel_button_->setObjectName(QStringLiteral("cmd_cancel"));
    cancel_button_->setEnabled(false);
    connect(cancel_button_, &QPushButton::clicked, this, &ImportWindow::cancel_job);
    progress_row->addWidget(progress_);
    progress_row->addWidget(cancel_button_);

    auto *status_panel = new QWidget;
    status_panel->setObjectName(QStringLiteral("Picture7(2)"));
    auto *status_row = new QHBoxLayout(status_panel);
    status_row->setContentsMargins(0, 0, 0, 0);
    busy_mark_ = new QFrame;
    busy_mark_->setObjectName(QStringLiteral("Shape1"));
    busy_mark_->setFixedSize(14, 14);
    busy_mark_->setStyleSheet(QStringLiteral("background: red; border-radius: 7px;"));
    // The mark's visibility doubles as a state: reshow_tick does nothing while it is visible.
    busy_mark_->hide();
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("lbl_status"));
    status_->setAutoFillBackground(true);
    status_->setMinimumWidth(200);
    // A long message (why nothing was sent) wraps rather than being cut.
    status_->setWordWrap(true);
    status_row->addWidget(busy_mark_);
    status_row->addWidget(status_, 1);

    auto *filters = new QWidget;
    filters->setObjectName(QStringLiteral("Picture7(0)"));
    filters->setToolTip(QStringLiteral("Active Filters"));
    filters->setAutoFillBackground(true);
    QPalette black = filters->palette();
    black.setColor(QPalette::Window, Qt::black);
    filters->setPalette(black);
    auto *indicator_row = new QHBoxLayout(filters);
    indicator_row->setContentsMargins(6, 1, 6, 1);
    static const char *const captions[] = {"A", "D", "M", "T", "FE", "PE", "ST"};
    static const char *const tips[] = {"Analog", "Digital", "Mixed", "TDMA", "full encrypted",
        "Partially Encrypted", "Service Tag Filter Status"};
    // The first six indicators stand in the order of the Check12 type boxes. The seventh,
    // Label13(6), is the service tag filter, and read_options reads its text colour.
    for (int i = 0; i < 7; ++i) {
        auto *l = new QLabel(QLatin1String(captions[i]));
        l->setObjectName(control_name("Label13", i));
        l->setToolTip(QLatin1String(tips[i]));
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        // Stored before set_indicator is called, as that call names the indicator only by its
        // index.
        filter_indicators_[size_t(i)] = l;
        set_indicator(i, Indicator::Off);
        indicator_row->addWidget(l);
    }
    row->addWidget(progress_panel);
    row->addWidget(status_panel, 1);
    row->addWidget(filters);
    return bar;
}

void ImportWindow::build_menus()
{
    // The "File" and "Settings" menus are not shown; their commands act by their keys.
    const auto action = [this](const char *name, const char *caption, QKeySequence key,
                            std::function<void()> run) {
        // The window owns the action. An empty key sequence gives it no shortcut, but it can still
        // be triggered from code.
        auto *a = new QAction(QLatin1String(caption), this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, std::move(run));
        // The shortcut works only once the action is added to a widget, and no visible menu does
        // that here.
        addAction(a);
        return a;
    };
    action("LoadMenuItem", "&Load XML File", QKeySequence(Qt::CTRL | Qt::Key_L),
        [this] { load_xml_file(); });
    action("SaveMenuItem", "&Save XML File", QKeySequence(Qt::CTRL | Qt::Key_S),
        [this] { save_xml_file(); });
    view_xml_ = action("ViewMenuItem", "Vie&w XML File", QKeySequence(Qt::CTRL | Qt::Key_W),
        [] {}); // the mark toggles itself
    // A checkable action flips its mark when triggered, so the empty handler is enough and the
    // state is read from view_xml_.
    view_xml_->setCheckable(true);
    // Ctrl+X stays Cut in the text boxes.
    action("ExitMenuItem", "E&xit", QKeySequence(), [this] { close(); });
    // Where no window manager gives the window a close button, Escape closes it.
    ui::add_close_action(this);
    action("DBaseAddrMenuItem", "Database Address", QKeySequence(), [this] { database_address(); });
}

// Run this after the other build steps: the timers, the filter indicators, the debug box and the
// kind panel are used without a null test.
void ImportWindow::watch_clicks()
{
    connect(uncheck_timer_, &QTimer::timeout, this, [this] {
        bool ok = false;
        const int index = uncheck_timer_->property("Tag").toInt(&ok);
        // The index is taken out as it is used. If the timer fires again without a new request,
        // the empty text does not convert to a number and nothing is unticked.
        uncheck_timer_->setProperty("Tag", QString());
        // The tree may have been filled again meanwhile.
        if (ok && index >= 0 && index < frequency_tree_order_.size()) {
            // setCheckState emits the tree's change signal at once, so the flag has to be set
            // before the call and cleared after it to mark the change as the window's own.
            setting_ticks_ = true;
            frequency_tree_order_[index]->setCheckState(0, Qt::Unchecked);
            setting_ticks_ = false;
        }
    });
    connect(reshow_timer_, &QTimer::timeout, this, &ImportWindow::reshow_tick);
    connect(blink_timer_, &QTimer::timeout, this, &ImportWindow::blink_tick);
    // Only the blink timer starts here. The uncheck timer waits for delayed_uncheck, and the
    // reshow timer is merely connected.
    blink_timer_->start();

    auto *watcher = new ClickWatcher(this, [this](QObject *watched, QEvent *event) {
        const QEvent::Type type = event->type();
        // Other events pass through untouched. The test must stay ahead of the cast below, which
        // is valid only for mouse events.
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        for (int i = 0; i < int(acting_captions_.size()); ++i) {
            // Entries of acting_captions_ may be null, as the loop that installs the filter also
            // allows for.
            if (watched != acting_captions_[size_t(i)] || !watched)
                continue;
            if (type == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton)
                debug_box_->show();
            else if (type == QEvent::MouseButtonDblClick)
                caption_double_click(i);
            // Ends the search but lets the label handle the event too, unlike the indicators and
            // the debug box below, whose handled clicks stop here.
            return false;
        }
        for (int i = 0; i < 7; ++i) {
            // A double click reaches the filter as a press first and then as the double click; the
            // press falls through and does nothing to the indicator.
            if (watched == filter_indicators_[size_t(i)] && type == QEvent::MouseButtonDblClick) {
                indicator_double_click(i);
                return true;
            }
        }
        // Only the right button is taken over. A left press passes on, so the box can still be
        // ticked and debug_clicked runs.
        if (watched == debug_box_ && type == QEvent::MouseButtonPress
            && mouse->button() == Qt::RightButton) {
            delete_cached_description();
            return true;
        }
        // A press with any mouse button on the panel enables the NationWide choice. It is not
        // selected by this, and the press continues to the panel.
        if (watched == kind_panel_ && type == QEvent::MouseButtonPress)
            kinds_[size_t(Kind::NationWide)]->setEnabled(true);
        return false;
    });
    for (QLabel *l : acting_captions_) {
        if (l)
            l->installEventFilter(watcher);
    }
    for (QLabel *l : filter_indicators_)
        l->installEventFilter(watcher);
    debug_box_->installEventFilter(watcher);
    kind_panel_->installEventFilter(watcher);
    // At least 11600 by 6000 twips; below that height nothing would be laid out.
    setMinimumSize(11600 / 15, 6000 / 15);
}

// The label starts at "0" and has no parent until the caller adds it to a layout. It is entered in
// labels_ under the same text as its object name, so both ways of finding it agree.
QLabel *ImportWindow::make_counter(const QString &name, const QColor &text)
{
    auto *count = new QLabel(QStringLiteral("0"));
    count->setObjectName(name);
    count->setAutoFillBackground(true);
    count->setMinimumWidth(36);
    count->setAlignment(Qt::AlignCenter);
    QPalette p = count->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, text);
    count->setPalette(p);
    labels_.insert(name, count);
    return count;
}

void ImportWindow::reset_controls()
{
    for (int k = 0; k < 3; ++k)
        clear_kind(Kind(k), false);
    // The boxes are emptied and disabled together, so none can be opened without entries; whatever
    // fills one again must also enable it.
    for (QComboBox *box : {state_box_, county_box_, system_box_}) {
        box->clear();
        box->setEnabled(false);
        box->setToolTip(QString());
    }
    // The bound is inclusive: Label2(0) to Label2(15), sixteen labels. Indexes without a label are
    // skipped.
    for (int i = 0; i <= 15; ++i) {
        if (QLabel *l = label(control_name("Label2", i)))
            l->clear();
    }
    band_plan_list_->clear();
    empty_display();
    session_.county.reset();
    // -1 marks that no county is chosen, since 0 could be taken for a number.
    session_.county_number = -1;
    session_.county_freqs.clear();
    session_.conv_freqs_fetched = false;
}

// Keeps an index and not an item pointer, because the tree may be refilled before the timeout and
// its items deleted. There is room for one request: a second call before the timeout replaces the
// index and restarts the timer, and the first item keeps its tick.
void ImportWindow::delayed_uncheck(int index)
{
    uncheck_timer_->setProperty("Tag", QString::number(index));
    uncheck_timer_->start();
}

void ImportWindow::reshow_tick()
{
    // While a job runs or the busy mark shows, this tick is simply dropped; nothing is remembered
    // for later.
    if (busy_mark_->isVisible() || job_running())
        return;
    // An unset kind compares unequal, so nothing is reshown before a kind has been chosen.
    if (session_.kind == Kind::TrunkSystems)
        system_click();
}

void ImportWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // align relies on the finished controls, so resizes during construction are ignored, as are
    // those while the window is minimised.
    if (is_loaded_ && !isMinimized())
        align();
}

// Adds up what the window needs apart from the upper panel: the tabs at their minimum height, the
// import frame, the status bar, three gaps and the margins. With 200, 90 and 30, a spacing of 6
// and margins of 9 the result is 356. It is -1 if a part is not built, which both callers test
// for.
int ImportWindow::height_below_upper_panel() const
{
    const QWidget *import_frame = findChild<QWidget *>(QStringLiteral("Frame3"));
    const QWidget *bar = findChild<QWidget *>(QStringLiteral("StatusBar1"));
    if (!import_frame || !bar || !layout())
        return -1;
    const QMargins m = layout()->contentsMargins();
    // A wrapped status message makes the bar taller than its one-line hint. The bar's layout
    // learns of a new message only when its own turn comes: it forgets the height it kept first.
    if (bar->layout())
        bar->layout()->invalidate();
    // heightForWidth is asked for the window's width less the side margins, the width the bar can
    // really have. The larger of it and the plain hint is taken.
    const int bar_height = bar->hasHeightForWidth()
        ? std::max(bar->sizeHint().height(), bar->heightForWidth(width() - m.left() - m.right()))
        : bar->sizeHint().height();
    return tabs_->minimumHeight() + import_frame->sizeHint().height() + bar_height
        + 3 * layout()->spacing() + m.top() + m.bottom();
}

void ImportWindow::align()
{
    // The status line is as tall as its wrapped message at the width it has; the bar's own
    // layout reckons with a narrower or wider line than the one it gives.
    if (status_ && status_->wordWrap() && status_->width() > 0)
        status_->setMinimumHeight(std::max(0, status_->heightForWidth(status_->width())));
    auto *upper = findChild<QScrollArea *>(QStringLiteral("Picture1"));
    // Measured after the status line got its new minimum height, since that height is part of the
    // bar's.
    const int below = height_below_upper_panel();
    if (!upper || !upper->widget() || below < 0)
        return;
    const int wanted = upper->widget()->sizeHint().height();
    // The upper panel gets what it wants as far as the rest leaves room, but at least 60. With 420
    // wanted and 356 below, a height of 700 gives 344 and a height of 400 gives 60. Beyond that
    // its scroll area has to scroll, and any spare height goes to the rows below.
    upper->setFixedHeight(std::max(60, std::min(wanted, height() - below)));
}

// The size at which the upper panel shows whole, with the tabs at their minimum height. Before the
// parts exist it returns the present size, so resizing to the result changes nothing.
QSize ImportWindow::contents_size() const
{
    auto *upper = findChild<QScrollArea *>(QStringLiteral("Picture1"));
    const int below = height_below_upper_panel();
    if (!upper || !upper->widget() || below < 0)
        return size();
    const QMargins m = layout()->contentsMargins();
    const QSize upper_wanted = upper->widget()->sizeHint();
    // The scroll area's frame lies outside the page it holds, so it is added on both sides, in
    // width and in height.
    const int frames = 2 * upper->frameWidth();
    return {std::max(layout()->minimumSize().width(),
                upper_wanted.width() + frames + m.left() + m.right()),
        upper_wanted.height() + frames + below};
}

void ImportWindow::paintEvent(QPaintEvent *event)
{
    // A pale cyan at the top edge fading to white at 30 % of the height.
    QPainter painter(this);
    // Multiplied before dividing to keep the integer result close: a height of 605 gives 181.
    const int fade = height() * 3 / 10;
    painter.fillRect(rect(), Qt::white);
    QLinearGradient shade(0, 0, 0, fade);
    shade.setColorAt(0, QColor(217, 255, 255));
    shade.setColorAt(1, Qt::white);
    painter.fillRect(0, 0, width(), fade, shade);
    QWidget::paintEvent(event);
}

void ImportWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        // The offset is measured from the outer frame because move() also positions the frame;
        // using the client area would make the window jump by its title bar. Pressing at (500,
        // 300) with the window at (400, 250) stores (100, 50), and moving to (520, 310) puts the
        // window at (420, 260).
        drag_offset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void ImportWindow::mouseMoveEvent(QMouseEvent *event)
{
    // The button state is tested as well as the flag. If a release never arrives, a move without
    // the left button does not drag the window along.
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - drag_offset_);
    QWidget::mouseMoveEvent(event);
}

void ImportWindow::mouseReleaseEvent(QMouseEvent *event)
{
    // The release of any button ends the drag, even if the left one is still down; a new left
    // press is needed to go on.
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

} // namespace rr::import
