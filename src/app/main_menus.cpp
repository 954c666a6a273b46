// The menus, the toolbar and the status bar of the main window, the Help menu and the update
// check. Items are named as the window's controls are (`mnu_system(0)`, `CandyButton1(17)`);
// an item without work attached stays disabled.
#include "app/browser_pane.h"
#include "app/help_texts.h"
#include "app/main_window.h"
#include "app/software_setup_dialog.h"
#include "app/startup_pictures.h"
#include "app/startup_settings.h"
#include "app/toolbar_icons.h"
#include "app/update_check.h"
#include "browser/browser.h"
#include "browser/browser_menus.h"
#include "core/dialogs.h"
#include "core/folders.h"
#include "core/settings.h"
#include "scanner/config/config_window.h"
#include "ui/column_tool_bar.h"
#include "ui/split_row.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace app {
namespace {

// Builds the key that ties items, buttons and work together: `indexed("mnu_edit", 8)` gives
// `mnu_edit(8)`. The lookups compare the whole string, so a name spelled differently, say with a
// space, finds nothing.
QString indexed(const QString &array, int index)
{
    return array + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// One entry of the lists that build_menus hands to add_array. For a separator just the index is
// read; the empty caption beside it fills the place.
struct Item
{
    int index; // -1 for a separator
    const char *caption;
    // Text that QKeySequence parses, such as "Ctrl+S"; null leaves the item without a shortcut.
    const char *shortcut = nullptr;
};

// The toolbar, left to right: button index, caption, tooltip, the item it runs, its icon.
struct ToolbarButton
{
    // Becomes part of the button's name, as in `CandyButton1(17)`. It says nothing about the
    // position: 32 and 33 stand before 30.
    int index;
    const char *caption;
    // Null where the caption serves as the tooltip too.
    const char *tooltip;
    // A key of commands_. It need not be a menu item: build_menus adds none named `valideer`, so
    // that work is attached by name alone.
    const char *runs;
    ToolbarIcon icon;
};
// The order of the rows is the order on the strip. attach_command searches the same table to find
// the buttons that a command enables.
const ToolbarButton toolbar_buttons[] = {
    {17, "Open", nullptr, "mnu_system(0)", ToolbarIcon::Open},
    {18, "Save", nullptr, "mnu_system(1)", ToolbarIcon::Save},
    {19, "Cut", nullptr, "mnu_edit(2)", ToolbarIcon::Cut},
    {20, "Copy", nullptr, "mnu_edit(3)", ToolbarIcon::Copy},
    {21, "Paste", nullptr, "mnu_edit(4)", ToolbarIcon::Paste},
    {22, "Cut Line", nullptr, "mnu_edit(10)", ToolbarIcon::CutLine},
    {23, "CopyLine", nullptr, "mnu_edit(11)", ToolbarIcon::CopyLine},
    {24, "PasteLine", nullptr, "mnu_edit(12)", ToolbarIcon::PasteLine},
    {25, "Delete", nullptr, "mnu_edit(8)", ToolbarIcon::Delete},
    {26, "Fill", "Fill Down", "mnu_options1(13)", ToolbarIcon::Fill},
    {29, "Check", nullptr, "valideer", ToolbarIcon::Check},
    {32, "Down", "Shift Line Down", "mnu_edit(23)", ToolbarIcon::Down},
    {33, "Up", "Shift Line Up", "mnu_edit(22)", ToolbarIcon::Up},
    {30, "RR", "RadioReference Import", "mnu_rrc", ToolbarIcon::Web},
    {27, "Read", nullptr, "mnu_scan_down", ToolbarIcon::Read},
    {28, "Send", nullptr, "mnu_scan_upload", ToolbarIcon::Send},
    {0, "Virtual C.", nullptr, "mnu_scanner_misc(5)", ToolbarIcon::VirtualControl},
};

} // namespace

// The name serves three times: as object name, as key in actions_ and as the command looked up on
// a click. The connection captures the name and not the work, so work can be attached or replaced
// later without connecting again. Names must be unique, because a lookup in actions_ gives back a
// single action.
QAction *MainWindow::add_item(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setEnabled(false);
    actions_.insert(name, action);
    connect(action, &QAction::triggered, this, [this, name] { run_command(name); });
    return action;
}

// Menu items and toolbar buttons both end here, so a command behaves the same from either. A name
// without work does nothing and gives false.
bool MainWindow::run_command(const QString &name)
{
    const auto work = commands_.constFind(name);
    if (work == commands_.constEnd())
        return false;
    (*work)();
    return true;
}

namespace {
// A submenu is open to the user only while one of its items can be chosen.
bool enable_submenus(QMenu *menu)
{
    bool any = false;
    for (QAction *action : menu->actions()) {
        // The recursive call stands before `|| any` on purpose: the other way round, once one item
        // was found enabled, the submenus after it would be skipped and keep an outdated state.
        if (QMenu *sub = action->menu())
            any = enable_submenus(sub) || any;
        else if (!action->isSeparator())
            any = action->isEnabled() || any;
    }
    // A menu that is empty or holds nothing but separators ends up disabled.
    menu->menuAction()->setEnabled(any);
    return any;
}
} // namespace

// Starts one level below the menu bar: File, Edit and the other top menus keep their own state and
// can be opened even when their items are disabled, while the submenus inside them follow their
// items.
void MainWindow::refresh_submenus()
{
    for (QAction *top : menuBar()->actions()) {
        if (QMenu *menu = top->menu()) {
            for (QAction *action : menu->actions()) {
                if (QMenu *sub = action->menu())
                    enable_submenus(sub);
            }
        }
    }
}

// The refresh has to come second, since the newly enabled item may be the first usable one in its
// submenu. attach_command alone leaves the submenus as they were, so after a series of such calls
// one refresh_submenus is enough.
void MainWindow::set_command(const QString &name, std::function<void()> work)
{
    attach_command(name, std::move(work));
    refresh_submenus();
}

// Stores the work, replacing earlier work of that name, and enables what runs it. The menus must
// be built before: add_item disables an item without looking into commands_. The toolbar may come
// before or after, because build_toolbar does look there.
void MainWindow::attach_command(const QString &name, std::function<void()> work)
{
    commands_.insert(name, std::move(work));
    // The Delete item additionally depends on delete_allowed_; its work is stored either way. A
    // name that has no menu item, such as `valideer`, gives a null action and is passed over.
    if (QAction *action = actions_.value(name))
        action->setEnabled(name != QLatin1String("mnu_edit(8)") || delete_allowed_);
    // Goes through the whole table, so several buttons could run one command. For `mnu_edit(10)`
    // it finds row 22 and enables `CandyButton1(22)`; before the toolbar exists the lookup gives
    // null and nothing happens.
    for (const ToolbarButton &button : toolbar_buttons) {
        if (name == QLatin1String(button.runs)) {
            if (QAction *action =
                    actions_.value(indexed(QStringLiteral("CandyButton1"), button.index)))
                action->setEnabled(true);
        }
    }
}

// Creates the items disabled; attach_command enables them as work arrives. Items are told apart by
// name, since captions repeat: "Current System" stands under both Export CSV and Print. browser_
// and browser_pane_ must exist beforehand, because the last steps dereference them.
void MainWindow::build_menus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menu_bar"));
    // Adds the items of one control array to a menu; separators get no name.
    const auto add_array = [this](QMenu *menu, const QString &array,
                               std::initializer_list<Item> items) {
        for (const Item &item : items) {
            if (item.index < 0) {
                menu->addSeparator();
                continue;
            }
            QAction *action =
                add_item(menu, indexed(array, item.index), QString::fromLatin1(item.caption));
            if (item.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
        }
    };
    // Serves for top menus and submenus alike: a parent that is not a menu bar is taken to be a
    // QMenu without a check, so nothing else may be passed. The parent owns the new menu. Menus
    // get an object name but no entry in actions_, so they cannot be looked up there.
    const auto add_menu = [](QWidget *parent_menu, const QString &name, const QString &title) {
        auto *menu = new QMenu(title, parent_menu);
        menu->setObjectName(name);
        if (auto *bar = qobject_cast<QMenuBar *>(parent_menu))
            bar->addMenu(menu);
        else
            static_cast<QMenu *>(parent_menu)->addMenu(menu);
        return menu;
    };

    QMenu *file = add_menu(bar, QStringLiteral("mnu_file"), QStringLiteral("File"));
    // Index 3 is left out. The number belongs to the name that work is attached to, so an item
    // keeps its number when others are added, moved or removed.
    add_array(file, QStringLiteral("mnu_system"),
        {{0, "Open System"}, {1, "Save System", "Ctrl+S"}, {2, "Save System As"}, {-1, ""},
            {4, "Close System"}, {5, "Quick Save All Systems"}});
    file->addSeparator();
    add_array(file, QStringLiteral("mnu_profile"),
        {{0, "Open Profile"}, {1, "Save Profile"}, {2, "Save Profile As"}, {3, "Profile Creator"}});
    file->addSeparator();
    add_array(file, QStringLiteral("mnu_close"), {{0, "Close All"}, {1, "Clear All Filenames"}});
    file->addSeparator();
    // This array is spread over the File menu: 0 and 5 are items, while 1 and 3 name the submenus
    // Export CSV and Batch Import.
    add_array(file, QStringLiteral("mnu_ex_csv"), {{0, "Import ZOR396/996 File"}});
    QMenu *export_csv =
        add_menu(file, QStringLiteral("mnu_ex_csv(1)"), QStringLiteral("Export CSV"));
    add_array(
        export_csv, QStringLiteral("mnu_ex_csv2"), {{0, "Current Group"}, {1, "Current System"}});
    QMenu *batch = add_menu(file, QStringLiteral("mnu_ex_csv(3)"), QStringLiteral("Batch Import"));
    add_array(batch, QStringLiteral("mnu_imp1"), {{0, "ZOR XT Files"}, {1, "ZOR 396 996 files"}});
    file->addSeparator();
    add_array(file, QStringLiteral("mnu_ex_csv"), {{5, "Create HTML of Group"}});
    file->addSeparator();
    QMenu *print = add_menu(file, QStringLiteral("mnu_print(0)"), QStringLiteral("Print"));
    add_array(print, QStringLiteral("mnu_print1"),
        {{0, "Current Grid"}, {1, "Current System"}, {2, "All Systems"}});
    file->addSeparator();
    add_item(file, QStringLiteral("mnu_exit"), QStringLiteral("Exit"));

    QMenu *edit = add_menu(bar, QStringLiteral("mnu_edit"), QStringLiteral("Edit"));
    // The shortcuts belong to the actions, so while an item is disabled its key does not trigger
    // it.
    add_array(edit, QStringLiteral("mnu_edit"),
        {{2, "Cut", "Ctrl+X"}, {3, "Copy", "Ctrl+C"}, {4, "Paste", "Ctrl+V"}, {-1, ""},
            {6, "Paste Frequencies"}, {-1, ""}, {8, "Delete", "Del"}, {-1, ""}, {10, "Cut Line"},
            {11, "Copy Line"}, {12, "Paste Line"}, {-1, ""}, {14, "Select All", "Ctrl+A"}, {-1, ""},
            {19, "Find", "Ctrl+F"}, {20, "Replace"}, {-1, ""}, {22, "Shift Up"}, {23, "Shift Down"},
            {-1, ""}, {25, "Copy ID/Freq to Alpha Tag"}, {-1, ""}, {30, "Clear Current Grid"}});
    // The bank tools, hidden: the channels' entry has no work, the banks' opens the memory manager.
    add_array(edit, QStringLiteral("mnu_edit"),
        {{16, "Copy/Move/Swap Channels"}, {17, "Copy/Move/Swap Banks"}});
    // Hidden actions stay in actions_, so attach_command can still enable them; that does not make
    // them visible.
    for (int i : {16, 17})
        actions_.value(indexed(QStringLiteral("mnu_edit"), i))->setVisible(false);

    QMenu *options = add_menu(bar, QStringLiteral("mnu_options"), QStringLiteral("Options"));
    const QString options1 = QStringLiteral("mnu_options1");
    add_array(options, options1,
        {{0, "Clear Selected Line(s)"}, {1, "Insert Empty Line"}, {2, "Remove Empty Line(s)"},
            {-1, ""}});
    // Used for both the Find and the Remove submenu. The entries live just as long as this
    // variable, so the list must not be kept beyond this function.
    const std::initializer_list<Item> duplicate_items = {{0, "In Current System"},
        {1, "In All Systems (Frequencies)"}, {2, "In All Systems (TGid)"}};
    QMenu *find_duplicates =
        add_menu(options, indexed(options1, 4), QStringLiteral("Find Duplicates"));
    add_array(find_duplicates, QStringLiteral("mnu_options2"), duplicate_items);
    // The numbering runs on from the shared items 0 to 2; with_subtone_items in find_windows.cpp
    // counts on these two starting at 3.
    add_array(find_duplicates, QStringLiteral("mnu_options2"),
        {{3, "In Current System With Subtone"}, {4, "In All Systems With Subtone"}});
    QMenu *remove_duplicates =
        add_menu(options, indexed(options1, 5), QStringLiteral("Remove Duplicates"));
    add_array(remove_duplicates, QStringLiteral("mnu_options3"), duplicate_items);
    add_array(remove_duplicates, QStringLiteral("mnu_options3"),
        {{3, "In Current System With Subtone"}, {4, "In All Systems with Subtone"}});
    options->addSeparator();
    add_array(options, options1, {{7, "Review LockOut Channels"}});
    add_array(add_menu(options, indexed(options1, 8), QStringLiteral("Unlock")),
        QStringLiteral("mnu_unlock1"),
        {{0, "All Systems"}, {1, "All Channels In Active System"}, {-1, ""},
            {3, "All Conv. Channels (All Systems)"}, {4, "All Talkgroups (All Systems)"}});
    options->addSeparator();
    add_array(options, options1,
        {{10, "Easy Fill Channels"}, {11, "Easy Fill Trunk"}, {-1, ""}, {13, "Fill Down", "Ctrl+D"},
            {14, "Fill Series"}, {-1, ""}});
    // Kept hidden: the trunk fill has no work, the rebanding calculator none for this family.
    actions_.value(indexed(options1, 11))->setVisible(false);
    QMenu *justify = add_menu(options, indexed(options1, 16), QStringLiteral("Justify Alpha Tags"));
    // Shared by the two submenus below; the array name tells the choices apart, so Left is
    // `mnu_align_center(1)` for the current group and `mnu_align_center2(1)` for the whole system.
    const std::initializer_list<Item> alignments = {{0, "Center"}, {1, "Left"}, {2, "Right"}};
    add_array(add_menu(justify, QStringLiteral("mnu_al_cur(0)"), QStringLiteral("Current Group")),
        QStringLiteral("mnu_align_center"), alignments);
    add_array(
        add_menu(justify, QStringLiteral("mnu_al_cur(1)"), QStringLiteral("All Groups in System")),
        QStringLiteral("mnu_align_center2"), alignments);
    // Takes index 2 because 0 and 1 of this array name the two submenus above.
    add_array(justify, QStringLiteral("mnu_al_cur"), {{2, "Advanced >"}});
    options->addSeparator();
    add_array(options, options1, {{18, "Cleanup Grid"}, {-1, ""}});
    add_array(add_menu(options, indexed(options1, 20), QStringLiteral("Alpha Tags")),
        QStringLiteral("mnu_al_cur1"),
        {{0, "All Lower Case"}, {1, "All Upper Case"}, {2, "Advanced>"}});
    add_item(options, QStringLiteral("mnu_rband"), QStringLiteral("Rebanding Calculator"))
        ->setVisible(false);

    QMenu *setup = add_menu(bar, QStringLiteral("mnu_setup"), QStringLiteral("Setup"));
    // The bank names set-up, hidden.
    add_array(setup, QStringLiteral("mnu_setup1"), {{0, "Bank Names"}});
    actions_.value(QStringLiteral("mnu_setup1(0)"))->setVisible(false);
    add_array(setup, QStringLiteral("mnu_setup1"),
        {{10, "Software Options"}, {-1, ""}, {14, "GPS Defaults"}, {-1, ""}, {16, "Groups"},
            {-1, ""}, {18, "Multi Site Editor"}, {19, "GPS Bulk Edit"}});
    // Kept from the menus of other models, hidden: the search ranges and the DV1 priority.
    add_array(setup, QStringLiteral("mnu_setup1"), {{20, "Search Range(s)"}, {21, "Priority"}});
    for (int i : {20, 21})
        actions_.value(indexed(QStringLiteral("mnu_setup1"), i))->setVisible(false);

    QMenu *quick_keys = add_menu(bar, QStringLiteral("mnu_qkey"), QStringLiteral("QuickKeys"));
    add_array(quick_keys, QStringLiteral("mnu_qkey0"),
        {{0, "Quick Key Overview"}, {1, "Quick Key Status"}, {-1, ""}, {3, "Clear All Quickkeys"}});

    QMenu *internet = add_menu(bar, QStringLiteral("mnu_internet"), QStringLiteral("Internet"));
    add_item(internet, QStringLiteral("mnu_rrc"), QStringLiteral("RadioReference.com Import"));

    QMenu *scanner = add_menu(bar, QStringLiteral("mnu_scanner"), QStringLiteral("Scanner"));
    add_item(scanner, QStringLiteral("mnu_scan_down"), QStringLiteral("Download from Scanner"))
        ->setShortcut(QKeySequence(Qt::Key_F5));
    add_item(scanner, QStringLiteral("mnu_scan_upload"), QStringLiteral("Upload to Scanner"))
        ->setShortcut(QKeySequence(Qt::Key_F6));
    scanner->addSeparator();
    add_item(scanner, QStringLiteral("mnu_comset"), QStringLiteral("Communication Setup"));
    scanner->addSeparator();
    add_array(scanner, QStringLiteral("mnu_cfedit"),
        {{0, "Bandplan Editor"}, {1, "Configuration Editor"}});
    // The leading -1 sets these items off from the editors above, which come from another array.
    add_array(scanner, QStringLiteral("mnu_scanner_misc"),
        {{-1, ""}, {5, "Virtual Control"}, {-1, ""}, {7, "BandScope"}, {8, "Freq LockOut Editor"}});

    QMenu *tools = add_menu(bar, QStringLiteral("mnu_tools"), QStringLiteral("Tools"));
    add_array(tools, QStringLiteral("mnu_tools1"),
        {{0, "Open Calculator"}, {1, "Open NotePad"}, {2, "DEC HEX Converter"}, {-1, ""},
            {4, "GPS Location Search"}, {5, "RadioReference Frequency Search"}});

    QMenu *help = add_menu(bar, QStringLiteral("mnu_help"), QStringLiteral("Help"));
    add_array(help, QStringLiteral("mnu_about"),
        {{0, "Open Software Manual"}, {-1, ""}, {2, "Check for Updates"},
            {3, "AutoCheck for Updates"}, {4, "Shortcuts Overview"}, {-1, ""}, {6, "Facebook"},
            {-1, ""}, {8, "About"}});
    // Qt flips the tick of a checkable item itself when it is chosen; run_help_menu then sets it
    // from auto_check_updates_.
    actions_.value(QStringLiteral("mnu_about(3)"))->setCheckable(true);

    // No item is enabled yet, so this closes the submenus until work is attached. The browser's
    // Add menu joins File further down and is first reached by a later refresh.
    refresh_submenus();

    // The browser's pop-up menu, shown only as a pop-up, and the File menu's Add items.
    browser_popup_ = new QMenu(QStringLiteral("popup_tree"), this);
    browser_popup_->setObjectName(QStringLiteral("mnu_pop_tree"));
    browser_menus_ = new browser::BrowserMenus(*browser_, browser_popup_, this);
    // sort_actions() must hold at least tree_sort_items entries, since the index is not checked
    // here.
    for (int i = 0; i < tree_sort_items; ++i)
        tree_sort_.insert(i, browser_menus_->sort_actions()[size_t(i)]);
    // Putting the Add menu before the first entry moves Open System to position 1, and the
    // separator then goes in front of that: Add, separator, Open System. Swapping the two lines
    // would put the separator elsewhere.
    file->insertMenu(file->actions().constFirst(), browser_menus_->add_menu());
    file->insertSeparator(file->actions().at(1));
    browser::attach_view(*browser_, *browser_pane_->tree(), browser_popup_);
}

// Makes one button for each table row, with its icon from pictures_, which must exist by now.
// Clicks go through run_command and not through the menu item, so a button works without a menu
// counterpart.
void MainWindow::build_toolbar()
{
    // The toolbar panel holds the button strip and, on its right, the status label. Only a window
    // too narrow for the strip alone moves its last buttons into the strip's overflow menu.
    auto *panel = new ui::ColumnToolBar(QStringLiteral("Toolbar"), this);
    panel->setObjectName(QStringLiteral("Picture1"));
    panel->setMovable(false);
    panel->setFloatable(false);
    // Otherwise a right click would bring up the main window's own menu, where toolbars can be
    // switched off. The strip inside gets the same setting.
    panel->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, panel);
    toolbar_panel_ = panel;

    auto *toolbar = new QToolBar;
    toolbar->setObjectName(QStringLiteral("Picture5"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setIconSize(QSize(24, 24));
    for (const ToolbarButton &button : toolbar_buttons) {
        const QString name = indexed(QStringLiteral("CandyButton1"), button.index);
        auto *action = new QAction(
            pictures_->toolbar_icon(button.icon), QString::fromLatin1(button.caption), this);
        action->setObjectName(name);
        action->setToolTip(QString::fromLatin1(button.tooltip ? button.tooltip : button.caption));
        // Covers work attached before the toolbar was built; attach_command enables the button for
        // work that comes later.
        action->setEnabled(commands_.contains(QString::fromLatin1(button.runs)));
        actions_.insert(name, action);
        const QString runs = QString::fromLatin1(button.runs);
        connect(action, &QAction::triggered, this, [this, runs] { run_command(runs); });
        toolbar->addAction(action);
        // The widget gets the same name as its action, so either can be found by it. The cast
        // passes over an action that the toolbar shows with some other widget.
        if (auto *tool = qobject_cast<QToolButton *>(toolbar->widgetForAction(action)))
            tool->setObjectName(name);
    }

    status_label_ = new QLabel;
    // MainFileHost finds this label by its name to repaint it during a long load or save, so the
    // name must match the one there.
    status_label_->setObjectName(QStringLiteral("lbl_sys"));
    // The longest texts wrap onto a second and third line rather than run out of sight at
    // 1024 pixels.
    status_label_->setMinimumWidth(200);
    status_label_->setWordWrap(true);
    status_label_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    status_label_->setContentsMargins(8, 0, 8, 0);
    QFont bold = status_label_->font();
    bold.setBold(true);
    status_label_->setFont(bold);
    auto *status = new QWidget;
    auto *row = new QHBoxLayout(status);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The stretch gives the spare width to the status text; the group and site labels added below
    // have none and keep to the width of their texts.
    row->addWidget(status_label_, 1);
    group_name_label_ = new QLabel(status);
    group_name_label_->setObjectName(QStringLiteral("lbl_grp"));
    site_name_label_ = new QLabel(status);
    site_name_label_->setObjectName(QStringLiteral("lbl_site"));
    for (QLabel *label : {group_name_label_, site_name_label_}) {
        label->setContentsMargins(8, 0, 8, 0);
        row->addWidget(label);
    }
    // The status labels stand beside the buttons, or under them where the window is too narrow
    // for all the buttons and the labels in one row.
    auto *holder = new ui::SplitRow(ui::SplitRow::Spare::Second, panel);
    holder->set_first(toolbar);
    holder->set_second(status);
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    panel->addWidget(holder);
}

void MainWindow::build_status_bar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    // Panel 1 carries progress texts, panel 5 the help of the grid column under the cursor. The
    // longest help (the talkgroup column's, with its formats) takes two lines at 1024 pixels: the
    // panel wraps it and keeps room for two lines, so that the bar keeps its height from one cell
    // to the next; its tooltip holds the whole text where a narrower window cuts even that.
    for (int panel : {1, 5}) {
        auto *label = new QLabel(bar);
        // `StatusBar1_panel1` is looked up by this name in MainFileHost and in find_duplicates,
        // which show their progress there.
        label->setObjectName(QStringLiteral("StatusBar1_panel") + QString::number(panel));
        label->setMinimumWidth(120);
        if (panel == 5) {
            label->setWordWrap(true);
            label->setMinimumHeight(2 * label->fontMetrics().lineSpacing());
        }
        // Stretch 1 to 3: on a bar 1000 pixels wide, panel 1 gets about 250 and panel 5 about 750.
        bar->addWidget(label, panel == 1 ? 1 : 3);
    }
}

// Unlike the tool windows, which are opened and return at once, this dialog lives on the stack and
// exec() blocks in an event loop of its own until it closes.
void MainWindow::show_software_setup()
{
    SoftwareSetupDialog dialog(ws_.options, this);
    dialog.exec();
}

scanner::config::ConfigWindow *MainWindow::show_config_editor()
{
    // One window for the program's run: Close hides it with everything it holds.
    if (!config_editor_) {
        // The port is handed over once, on creation; later calls show the same window again with
        // what it holds.
        config_editor_ = new scanner::config::ConfigWindow(ws_.options, this);
        config_editor_->set_scanner_port(&port_settings(), &port_guard());
    }
    // Has to come before show(): a window that is already visible takes on a new modality only
    // after being hidden and shown again.
    config_editor_->setWindowModality(Qt::ApplicationModal);
    config_editor_->show();
    return config_editor_;
}

// Chooses by caption and not by item name, so the strings here must match those in build_menus
// letter for letter. Rewording a caption in one place alone sends the item to the last branch.
void MainWindow::run_help_menu(const QString &caption)
{
    // Starts the timer and returns without fetching anything itself. Both users of it set the
    // manual flag, so switching the automatic check on also reports when the release is up to
    // date.
    const auto check_now = [this] {
        manual_update_check_ = true;
        update_check_timer_->start();
    };
    if (caption == QLatin1String("Open Software Manual")) {
        core::open_manual();
    } else if (caption == QLatin1String("Check for Updates")) {
        // Asked for by hand, a check that cannot be made says why, as the other web items do.
        if (core::get_setting(QStringLiteral("update_url"), QStringLiteral("x"), QString())
                .trimmed()
                .isEmpty())
            core::dialogs().message(QStringLiteral("No web address is set for this page."));
        else
            check_now();
    } else if (caption == QLatin1String("AutoCheck for Updates")) {
        auto_check_updates_ = !auto_check_updates_;
        // The tick is set from the flag, so the two agree whatever state the click left it in.
        actions_.value(QStringLiteral("mnu_about(3)"))->setChecked(auto_check_updates_);
        // Switching the automatic check off starts nothing.
        if (auto_check_updates_)
            check_now();
    } else if (caption == QLatin1String("Shortcuts Overview")) {
        core::dialogs().message(shortcuts_overview_text());
    } else if (caption == QLatin1String("Facebook")) {
        const QString page =
            core::get_setting(QStringLiteral("facebook_url"), QStringLiteral("x"), {});
        if (page.isEmpty())
            core::dialogs().message(QStringLiteral("No web address is set for this page."));
        else
            core::dialogs().open_url(page);
    } else if (caption == QLatin1String("About")) {
        core::dialogs().message(about_text(ws_.constants()));
    } else {
        core::dialogs().message(QStringLiteral("Menu item not defined"));
    }
}

// Clears away the previous check before a new one: the timer is stopped, the stored answer dropped
// and the running fetch cancelled. This happens even when no address is set.
void MainWindow::check_for_updates()
{
    update_check_timer_->stop();
    status_page_answer_.clear();
    fetcher_->cancel();
    // Without an address no check is made.
    const QString address =
        core::get_setting(QStringLiteral("update_url"), QStringLiteral("x"), QString());
    // An address of nothing but spaces counts as none.
    if (!address.trimmed().isEmpty())
        fetcher_->fetch(QUrl(address.trimmed()));
}

// Turns the fetched status page into what the user is told. The manual flag matters for the
// up-to-date case alone: a newer release is announced whoever asked for the check.
void MainWindow::evaluate_update_answer(const QString &page)
{
    switch (evaluate_status_page(page)) {
    case ReleaseStatus::UpToDate:
        if (manual_update_check_)
            core::dialogs().message(QStringLiteral("You are running the latest release."));
        // Stands outside the condition, so an automatic check that finds nothing new beeps without
        // a message.
        core::dialogs().beep();
        break;
    case ReleaseStatus::Newer: {
        const QString download =
            core::get_setting(QStringLiteral("download_url"), QStringLiteral("x"), QString())
                .trimmed();
        if (download.isEmpty()) {
            // Without a download page there is nothing to go to: tell, and keep working.
            core::dialogs().message(QStringLiteral("A new version is now available!"));
            break;
        }
        // Any answer but OK leaves the program running and opens no page.
        const core::Answer answer =
            core::dialogs().message(QStringLiteral("A new version is now available!\n"
                                                   "Click OK to exit and open the download page."),
                core::Buttons::OkCancel);
        if (answer != core::Answer::Ok)
            break;
        // The page is opened before the close is tried, so it appears even if the user then
        // refuses to close.
        core::dialogs().open_url(download);
        // The usual close, with its question about unsaved changes; a refused close keeps the
        // program running with its data.
        close();
        break;
    }
    // Says nothing, not even after a check asked for by hand.
    case ReleaseStatus::Unknown:
        break;
    }
}

} // namespace app
