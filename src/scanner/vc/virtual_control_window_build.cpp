// The controls of the virtual control window, placed as designed (twips / 15).
#include "core/control_names.h"
#include "scanner/vc/virtual_control_window.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QTabBar>

namespace scanner::vc {

namespace {

using core::indexed;

// The object name is the key by which control() and findChild() get a control back later, so it
// has to match the string used there exactly. The parent owns the label; the pointer is returned
// so that a caller can chain one more call, such as setAlignment() or hide().
QLabel *make_label(QWidget *parent, const QString &name, const QString &text, const QRect &px)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(px);
    return label;
}

// Starts from the system's fixed-width font, so characters in successive display lines stay in the
// same columns whatever their text.
QFont display_font(double points, bool bold)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// A bare container. Children are placed relative to its top left corner, so moving a panel moves
// its whole group with it.
QWidget *panel(QWidget *parent, const QString &name, const QRect &px)
{
    auto *w = new QWidget(parent);
    w->setObjectName(name);
    w->setGeometry(px);
    return w;
}

} // namespace

// No layout manages these boxes, so adjustSize() has to fit each one to its caption; without it a
// long caption could be cut off. The box is returned unconnected and unchecked, and callers chain
// hide() or setVisible() on it.
QCheckBox *VirtualControlWindow::check(
    QWidget *parent, const QString &name, const QString &caption, int x, int y)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->move(x, y);
    box->adjustSize();
    return box;
}

// Builds the tree from the outside in: each panel must exist before the method that fills it. The
// display, keypad, jump bar and tabs are plain children at fixed pixel positions, so a change in
// one size means shifting its neighbours by hand.
void VirtualControlWindow::build()
{
    display_panel_ = panel(this, QStringLiteral("Picture1"), {0, 0, 429, 229});
    // A plain child widget does not paint its palette's Window colour unless this is on; the dark
    // colour set below would stay invisible.
    display_panel_->setAutoFillBackground(true);
    QPalette dark = display_panel_->palette();
    dark.setColor(QPalette::Window, QColor(38, 40, 48));
    display_panel_->setPalette(dark);
    build_display(display_panel_);
    keypad_panel_ = panel(this, QStringLiteral("Picture29"), {436, 0, 281, 229});
    build_keys(keypad_panel_);
    QWidget *lower_panel = panel(this, QStringLiteral("Picture30"), {0, 232, 713, 69});
    jump_bar_ = panel(lower_panel, QStringLiteral("Picture26"), {0, 0, 713, 69});
    jump_bar_->setAutoFillBackground(true);
    // palette() gives a copy, so the change takes effect at setPalette(). The Button colour is
    // copied into the Window role to give the bar the look of a button face in the current style.
    QPalette face = jump_bar_->palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    jump_bar_->setPalette(face);
    build_lower_panel(jump_bar_);
    auto *divider = new QFrame(this);
    divider->setObjectName(QStringLiteral("Line1"));
    divider->setFrameShape(QFrame::HLine);
    divider->setGeometry(-4, 304, 730, 2);
    build_tabs();
    // Has to follow build_display() and build_tabs(): the cached pointers include the display's
    // labels and also Option3(1) and Check18, which stand on a tab page.
    find_display_controls();

    display_menu_ = new QMenu(QStringLiteral("tabmenu"), this);
    display_menu_->setObjectName(QStringLiteral("tb_menu"));
    // The order counts: the actions are fetched by position below, 2 for "set_font" and 3 for
    // "vc_otop". A new entry belongs after these four, or the positions must change too.
    const std::pair<const char *, const char *> items[] = {{"set_col", "Set Display BackColor"},
        {"set_txtcol", "Set Display TextColor"}, {"set_font", "Font Bold"},
        {"vc_otop", "Window On Top"}};
    for (const auto &[name, caption] : items) {
        QAction *action = display_menu_->addAction(QLatin1String(caption));
        action->setObjectName(QLatin1String(name));
        // Of these four entries "vc_otop" alone starts visible; the colour and font entries exist
        // but stay hidden until something shows them.
        action->setVisible(QLatin1String(name) == QLatin1String("vc_otop"));
    }
    // addAction() makes the menu the action's parent, so findChild() can reach it by name;
    // position 2 is the fallback.
    bold_font_action_ = display_menu_->findChild<QAction *>(QStringLiteral("set_font"));
    if (!bold_font_action_)
        bold_font_action_ = display_menu_->actions().at(2);
    bold_font_action_->setCheckable(true);
    // "Close" is appended afterwards, so it does not shift this position.
    on_top_action_ = display_menu_->actions().at(3);
    on_top_action_->setCheckable(true);
    on_top_action_->setChecked(true);
    // Escape is a scanner key here: the pop-up closes the window where no window manager gives
    // it a close button.
    QAction *close_action = display_menu_->addAction(QStringLiteral("Close"));
    close_action->setObjectName(QStringLiteral("vc_close"));
    // Going through QWidget::close() means the window's closeEvent() runs, the same as for a close
    // button.
    connect(close_action, &QAction::triggered, this, &QWidget::close);
}

// Everything inside display_face inherits its palette, so the display's text and background
// colours are set once there. The controls placed directly on p, below the display, lie outside it
// and carry their own style sheets.
void VirtualControlWindow::build_display(QWidget *p)
{
    QWidget *display_face = panel(p, QStringLiteral("Shape3"), {6, 6, 417, 156});
    display_face->setAutoFillBackground(true);
    // The display's colours: its text on its background (Label8(0), Label8(1)).
    QPalette lcd = display_face->palette();
    lcd.setColor(QPalette::Window, back_color_);
    lcd.setColor(QPalette::WindowText, text_color_);
    display_face->setPalette(lcd);
    // Both views lie on top of each other; only one shows.
    graphic_view_ = panel(display_face, QStringLiteral("Picture18"), {2, 2, 413, 152});
    text_view_ = panel(display_face, QStringLiteral("Picture28"), {2, 2, 413, 152});
    // The text view was created later and so is stacked above the graphic view; left visible, it
    // would cover it from the start.
    text_view_->hide();

    // Graphic view: six lines, the indicator row, the frequency column.
    const QFont line_font = display_font(10, true);
    // Lines are 20 pixels apart from y = 20, below the indicator row: the last, i = 5, starts at
    // 120 and ends at 139, inside the view's 152. The second line carries the waiting text until
    // data replaces it.
    for (int i = 0; i < 6; ++i) {
        auto *line = new DisplayText(
            i == 1 ? QStringLiteral("Waiting for data") : QStringLiteral("----------------"),
            graphic_view_);
        line->setObjectName(indexed("dis9", i));
        line->setGeometry(6, 20 + 20 * i, 250, 19);
        line->setFont(line_font);
        graphic_lines_[size_t(i)] = line;
    }
    // Runs along the row: each badge starts 3 pixels after the end of the one before, so a longer
    // caption pushes all later ones to the right.
    int x = 6;
    const char *const badges[][2] = {{"pic_f", "F"}, {"pic_hold", "HOLD"}, {"pic_dskp", "DSKP"},
        {"pic_lo", "L/O"}, {"pic_att", "ATT"}, {"pic_pri", "PRI"}, {"pic_p25", "P25"},
        {"pic_wx", "WX"}, {"Image1", "IMG"}, {"Pic_up", "\u25b2"}, {"Pic_down", "\u25bc"}};
    QWidget *p25 = nullptr;
    for (const auto &b : badges) {
        // The last two captions are triangles outside Latin-1, hence fromUtf8() here where other
        // tables use QLatin1String.
        auto *badge = new Badge(QString::fromUtf8(b[1]), graphic_view_);
        badge->setObjectName(QLatin1String(b[0]));
        badge->move(x, 3);
        x += badge->width() + 3;
        if (QLatin1String(b[0]) == QLatin1String("pic_p25"))
            p25 = badge;
    }
    // The digital-mode flags share the place of "P25".
    const std::pair<const char *, const char *> digital[] = {
        {"pic_lnk", "LNK"}, {"pic_enc", "ENC"}, {"pic_dat", "DAT"}};
    // Needs p25's final position, so this loop must come after the row is laid out. The three lie
    // on one spot and start hidden; showing two at once would draw one over the other.
    for (const auto &[name, text] : digital) {
        auto *badge = new Badge(QLatin1String(text), graphic_view_);
        badge->setObjectName(QLatin1String(name));
        badge->move(p25->pos());
        badge->hide();
    }
    // Hiding it leaves its place free in the row, since no layout closes the gap.
    p25->hide();
    auto *freq =
        make_label(graphic_view_, QStringLiteral("lbl_freq"), QString(), {262, 22, 148, 24});
    // The column starts at x = 262, 6 pixels right of the graphic lines, which end at 256. Right
    // alignment keeps the last digit in place when the frequency's length changes.
    freq->setFont(display_font(14, true));
    freq->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    make_label(graphic_view_, QStringLiteral("lbl_mode"), QString(), {262, 50, 148, 18})
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    make_label(graphic_view_, QStringLiteral("lbl_id"), QString(), {262, 70, 148, 18})
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    make_label(graphic_view_, QStringLiteral("lbl_sub"), QString(), {262, 90, 148, 18})
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Both names share one loop body; `first` picks the caption and the x position for
    // "Picture22", the other branch those for "Picture24".
    for (const char *name : {"Picture22", "Picture24"}) {
        const bool first = QLatin1String(name) == QLatin1String("Picture22");
        auto *badge =
            new Badge(first ? QStringLiteral("GRP") : QStringLiteral("\u25b8"), graphic_view_);
        badge->setObjectName(QLatin1String(name));
        badge->move(first ? 210 : 240, 122);
        badge->hide();
    }
    signal_panel_ = panel(graphic_view_, QStringLiteral("Picture3"), {262, 112, 148, 38});
    auto *busy_pic = new Badge(QStringLiteral("BUSY"), signal_panel_);
    busy_pic->setObjectName(QStringLiteral("pic_busy"));
    busy_pic->set_color(QColor(0, 255, 0));
    busy_pic->move(0, 4);
    busy_pic->hide();
    // Six segments fit the rule of show_signal_meter(), which lights level + 1: level 0 gives one
    // segment and level 5 gives all six.
    signal_meter_ = new SegmentBar(6, signal_panel_);
    signal_meter_->setObjectName(QStringLiteral("Line2"));
    signal_meter_->setGeometry(44, 2, 60, 22);
    signal_meter_->set_rising(true);
    // The second colour has alpha 0, so it is fully transparent and lets the panel behind show
    // through.
    signal_meter_->set_colors(QColor(0, 255, 0), QColor(0, 0, 0, 0));
    // Three indicators with the same look on the same spot, told apart by name alone. All start
    // hidden.
    for (const char *name : {"pic_recb", "pic_rec", "pic_recena"}) {
        auto *rec = new Badge(QStringLiteral("REC"), signal_panel_);
        rec->setObjectName(QLatin1String(name));
        rec->set_color(QColor(255, 0, 0));
        rec->move(110, 4);
        rec->hide();
    }

    // Text view: the six lines, the "F" indicator, the option labels.
    const QFont text_font = display_font(11, true);
    for (int i = 0; i < 8; ++i) {
        text_lines_[size_t(i)] = make_label(text_view_, indexed("disline1", i), QString(),
            i < 6 ? QRect(8, 4 + 24 * i, 300, 22) : QRect(316, 100 + 24 * (i - 6), 90, 22));
        text_lines_[size_t(i)]->setFont(text_font);
        // A label is transparent by default; with this on, each line can show a background colour
        // of its own from its palette.
        text_lines_[size_t(i)]->setAutoFillBackground(true);
        // QLabel has no click signal, so the window's eventFilter() is given the line's events
        // before the label handles them.
        text_lines_[size_t(i)]->installEventFilter(this);
    }
    make_label(text_view_, QStringLiteral("Label1"), QStringLiteral("F"), {316, 4, 16, 22})
        ->setFont(text_font);
    make_label(
        text_view_, QStringLiteral("opt1"), QStringLiteral("B.cast Screen On"), {316, 30, 96, 16})
        ->hide();
    make_label(text_view_, QStringLiteral("opt2"), QStringLiteral("Rep.Find On"), {316, 50, 96, 16})
        ->hide();

    // Below the display: busy, the volume and squelch bars, the link's state.
    auto *busy =
        make_label(p, QStringLiteral("busyind1"), QStringLiteral("BUSY"), {8, 168, 40, 16});
    // The style sheet sets the colour on this label itself, so changing the display's text colour
    // leaves it alone.
    busy->setStyleSheet(QStringLiteral("color: #00ff00; font-weight: bold;"));
    busy->hide();
    auto *rec = make_label(p, QStringLiteral("Label17"), QStringLiteral("REC"), {50, 168, 30, 16});
    rec->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    rec->hide();
    auto *icon =
        make_label(p, QStringLiteral("Picture4"), QStringLiteral("\u266b"), {8, 190, 16, 16});
    icon->setStyleSheet(QStringLiteral("color: #cee4ff;"));
    make_label(p, QStringLiteral("lbl_volcap"), QStringLiteral("VOL"), {26, 190, 30, 16})
        ->setStyleSheet(QStringLiteral("color: #cee4ff;"));
    // Both bars get 3 pixels per segment: 90 / 30 here and 60 / 20 for squelch. Changing a segment
    // count calls for a new width to keep them alike.
    volume_bar_ = new SegmentBar(30, p);
    volume_bar_->setObjectName(QStringLiteral("Line3"));
    volume_bar_->setGeometry(58, 190, 90, 14);
    volume_bar_->set_red_from(21);
    make_label(p, QStringLiteral("lbl_sqcap"), QStringLiteral("SQ"), {26, 208, 30, 16})
        ->setStyleSheet(QStringLiteral("color: #cee4ff;"));
    squelch_bar_ = new SegmentBar(20, p);
    squelch_bar_->setObjectName(QStringLiteral("Line4"));
    squelch_bar_->setGeometry(58, 208, 60, 14);
    // Word wrap and a height of 56 leave room for a message of several lines beside the bars,
    // ending at y = 224 within the panel's 229.
    link_state_label_ = make_label(p, QStringLiteral("lbl_link"), QString(), {160, 168, 262, 56});
    link_state_label_->setWordWrap(true);
    link_state_label_->setStyleSheet(QStringLiteral("color: #ffb040;"));
}

// In the tables the number is the key's index, which is both its place in the face array and what
// KeyFace is given; the position on screen comes from the order of the entries. Entries can
// therefore be reordered freely, but not renumbered.
void VirtualControlWindow::build_keys(QWidget *p)
{
    QWidget *side = panel(p, QStringLiteral("Picture9"), {0, 0, 118, 229});
    const std::pair<int, const char *> functions[] = {{0, "MENU"}, {1, "F"}, {6, "\u25b2"},
        {7, "\u25bc"}, {18, "SCAN/SRC"}, {19, "HOLD/RES"}, {21, "Hold"}, {22, "Scan"}, {23, "L/O"},
        {24, "Light"}, {26, "WX"}, {27, "GPS"}, {28, "SQ push"}, {29, "VOL push"}};
    int slot = 0;
    for (const auto &[index, caption] : functions) {
        auto *face = new KeyFace(KeyFace::Kind::Function, index, QString::fromUtf8(caption), side);
        // Two columns, filled row by row. "GPS" is slot 11: column 1, row 5, so x = 60 and y =
        // 159.
        face->move(2 + (slot % 2) * 58, 4 + (slot / 2) * 31);
        // The array has 30 places and the table 14 keys, so the other places stay null. Code that
        // walks the array has to test for that.
        panel_key_faces_[size_t(index)] = face;
        ++slot;
    }
    panel_key_faces_[1]->caption()->setToolTip(
        QStringLiteral("Use right mouse click to toggle on/off"));
    // These four are the last entries of the table, so hiding them leaves no hole among the
    // others. Each must stay in the table, as the pointers are used here without a test.
    for (int i = 26; i <= 29; ++i)
        panel_key_faces_[size_t(i)]->hide();

    QWidget *pad = panel(p, QStringLiteral("Picture10"), {120, 0, 161, 229});
    // Listed as they appear on the pad: the bottom row is ".", "0", "ENTER", with the indexes 10,
    // 0 and 11.
    const std::pair<int, const char *> keys[] = {{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
        {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"}, {10, "."}, {0, "0"}, {11, "ENTER"}};
    slot = 0;
    for (const auto &[index, caption] : keys) {
        auto *face = new KeyFace(KeyFace::Kind::Keypad, index, QLatin1String(caption), pad);
        // "ENTER" is in the last column, where there is room for 6 more pixels: it runs from x =
        // 108 to 158 on a pad 161 wide.
        face->resize(index == 11 ? 50 : 44, 26);
        face->move(4 + (slot % 3) * 52, 4 + (slot / 3) * 30);
        keypad_key_faces_[size_t(index)] = face;
        ++slot;
    }
    // The bottom key row ends at y = 120, so "No" stands just under "." and "Yes" just under
    // "ENTER".
    make_label(pad, QStringLiteral("lbl_no"), QStringLiteral("No"), {10, 122, 40, 12});
    make_label(pad, QStringLiteral("lbl_yes"), QStringLiteral("Yes"), {116, 122, 40, 12});
    const std::pair<int, const char *> audio[] = {{16, "MUTE"}, {17, "MONI"}};
    slot = 0;
    for (const auto &[index, caption] : audio) {
        auto *face = new KeyFace(KeyFace::Kind::Keypad, index, QLatin1String(caption), pad);
        face->resize(74, 26);
        face->move(4 + slot * 78, 138);
        keypad_key_faces_[size_t(index)] = face;
        ++slot;
    }
    keypad_key_faces_[17]->caption()->setToolTip(
        QStringLiteral("Monitor (Conventional System Only)"));
    // Four narrower keys share one row: 39 pixels apart from x = 2, the last ends at 157.
    const std::pair<int, const char *> hold_keys[] = {
        {19, "MODE"}, {20, "IFX"}, {21, "ATT"}, {22, "DIS"}};
    slot = 0;
    for (const auto &[index, caption] : hold_keys) {
        auto *face = new KeyFace(KeyFace::Kind::Keypad, index, QLatin1String(caption), pad);
        face->resize(38, 24);
        face->move(2 + slot * 39, 170);
        keypad_key_faces_[size_t(index)] = face;
        ++slot;
    }
    keypad_key_faces_[19]->caption()->setToolTip(QStringLiteral("Toggle Mode"));
    keypad_key_faces_[20]->setToolTip(QStringLiteral("IF exchange On/Off"));
    keypad_key_faces_[20]->caption()->setToolTip(QStringLiteral("IF exchange On/Off"));
    keypad_key_faces_[21]->caption()->setToolTip(QStringLiteral("ATT on/Off"));
    keypad_key_faces_[22]->caption()->setToolTip(QStringLiteral("Toggle Display Mode"));

    // Wired after all faces are made, so one loop covers every table above. The lambda holds the
    // face so that key_pressed() knows its source; it also gets the mouse button and whether the
    // caption was hit, since one face can act differently for each.
    for (KeyFace *face : panel_key_faces_) {
        if (face)
            connect(face, &KeyFace::pressed, this,
                [this, face](Qt::MouseButton b, bool c) { key_pressed(face, b, c); });
    }
    for (KeyFace *face : keypad_key_faces_) {
        if (face)
            connect(face, &KeyFace::pressed, this,
                [this, face](Qt::MouseButton b, bool c) { key_pressed(face, b, c); });
    }
    // Releasing a key just restores its look and sends nothing to the controller. With the face as
    // its own context object, the connection ends when the face is destroyed.
    for (KeyFace *face : panel_key_faces_) {
        if (face)
            connect(face, &KeyFace::released, face, [face] { face->set_pressed_look(false); });
    }
    for (KeyFace *face : keypad_key_faces_) {
        if (face)
            connect(face, &KeyFace::released, face, [face] { face->set_pressed_look(false); });
    }
}

void VirtualControlWindow::build_lower_panel(QWidget *p)
{
    make_label(p, QStringLiteral("Label22"), QStringLiteral("Jump To:"), {6, 8, 56, 18});
    jump_list_ = new QComboBox(p);
    jump_list_->setObjectName(QStringLiteral("Combo6"));
    jump_list_->setGeometry(62, 6, 214, 24);
    // Two boxes side by side: the first takes up to 9 characters, the second up to 4. They run
    // from x = 282 to 366 and from 370 to 418, which leaves "Go" its place at 424.
    for (int i = 0; i < 2; ++i) {
        auto *box = new QLineEdit(p);
        box->setObjectName(indexed("Text14", i));
        box->setGeometry(i == 0 ? 282 : 370, 6, i == 0 ? 84 : 48, 24);
        box->setMaxLength(i == 0 ? 9 : 4);
        box->setStyleSheet(QStringLiteral("background: #80ffff;"));
        box->setToolTip(QStringLiteral("Enter numbertag and press 'Go'"));
        // Lets the window's eventFilter() see the box's keys before the line edit uses them.
        box->installEventFilter(this);
        box->hide();
        jump_boxes_[size_t(i)] = box;
    }
    go_button_ = new QPushButton(QStringLiteral("Go"), p);
    go_button_->setObjectName(QStringLiteral("Command14"));
    go_button_->setGeometry(424, 6, 40, 24);
    go_button_->hide();
    const char *const captions[] = {"VOL:", "SQ:"};
    for (int i = 0; i < 2; ++i) {
        make_label(p, QStringLiteral("lbl_slider%1").arg(i), QLatin1String(captions[i]),
            {6 + 240 * i, 40, 34, 18});
        auto *slider = new QScrollBar(Qt::Horizontal, p);
        slider->setObjectName(indexed("HScroll1", i));
        slider->setGeometry(40 + 240 * i, 40, 190, 18);
        // Set before the valueChanged handlers are connected at the end of this method, so setting
        // up the slider cannot send a level to the scanner.
        slider->setRange(0, max_level);
        slider->setSingleStep(1);
        // The default page step is 10; with 1, a click beside the handle moves the level by a
        // single step.
        slider->setPageStep(1);
        level_sliders_[size_t(i)] = slider;
    }
    // activated() comes from the user's choice, also when the same entry is picked again, and not
    // from filling the list or setting its index in code.
    connect(
        jump_list_, qOverload<int>(&QComboBox::activated), this, [this] { select_jump_entry(); });
    connect(go_button_, &QPushButton::clicked, this, &VirtualControlWindow::go_to_jump_entry);
    // valueChanged also fires when code moves the slider, and then the level goes to the
    // controller as if the user had set it. Showing a reported level has to go through
    // place_slider(), which does not send it.
    connect(level_sliders_[0], &QScrollBar::valueChanged, this,
        [this](int v) { vc_.volume_slider(v); });
    connect(level_sliders_[1], &QScrollBar::valueChanged, this,
        [this](int v) { vc_.squelch_slider(v); });
}

// `index` goes into the object name and nowhere else; the tab's position follows from the order of
// the calls. build_tabs() therefore has to call this for 0, 1, 2 and so on in turn. The page is
// made without a parent, as addTab() takes ownership.
QWidget *VirtualControlWindow::tab_page(int index, const QString &caption)
{
    auto *page = new QWidget;
    page->setObjectName(indexed("Picture2", index));
    option_tabs_->addTab(page, caption);
    return page;
}

// Makes the controls in their starting state without connecting their signals. The combo boxes and
// lists are left empty here, and several controls are hidden yet still exist, so a lookup by name
// finds them.
void VirtualControlWindow::build_tabs()
{
    option_tabs_ = new QTabWidget(this);
    option_tabs_->setObjectName(QStringLiteral("SSTab1"));
    option_tabs_->setGeometry(0, 308, 709, 240);
    // The tab bar is a widget of its own inside the tab widget, so its events reach eventFilter()
    // through a filter on the bar itself.
    option_tabs_->tabBar()->installEventFilter(this);

    tab_page(0, QStringLiteral("History Logging:")); // its controls: build_log_controls

    QWidget *recorder = tab_page(1, QStringLiteral("Recorder:"));
    make_label(recorder, QStringLiteral("lbl_rate"), QStringLiteral("Sample Frequency:"),
        {8, 10, 120, 20});
    auto *sample_format_list = new QComboBox(recorder);
    sample_format_list->setObjectName(QStringLiteral("Combo3"));
    sample_format_list->setGeometry(130, 8, 130, 24);
    check(recorder, QStringLiteral("Check3"), QStringLiteral("Auto Start Recording"), 8, 40);
    check(recorder, QStringLiteral("Check13"), QStringLiteral("Use Record Flag"), 8, 64)->hide();
    make_label(recorder, QStringLiteral("lbl_delay"), QStringLiteral("Save Delay (Sec.):"),
        {8, 92, 120, 20});
    auto *save_delay_list = new QComboBox(recorder);
    save_delay_list->setObjectName(QStringLiteral("Combo4"));
    save_delay_list->setGeometry(130, 90, 130, 24);

    QWidget *misc = tab_page(2, QStringLiteral("Log Settings/Misc:"));
    auto *header = new QGroupBox(QStringLiteral("VC Window Header:"), misc);
    header->setObjectName(QStringLiteral("Frame_header"));
    header->setGeometry(440, 4, 258, 180);
    // The group manages which button is checked but does not own the buttons; the window is its
    // parent and deletes it. Neither of the two options is checked here.
    auto *header_group = new QButtonGroup(this);
    const char *const header_options[] = {"Default", "Custom:"};
    for (int i = 0; i < 2; ++i) {
        auto *option = new QRadioButton(QLatin1String(header_options[i]), header);
        option->setObjectName(indexed("Option3", i));
        option->move(8, 20 + 22 * i);
        header_group->addButton(option);
    }
    const char *const tags[] = {
        "Tagline 1", "Tagline 2", "Channel", "Frequency", "Talkgroup", "Subtone"};
    // "Channel" (i = 2) is hidden, and the boxes after it move up one row to close the gap:
    // "Frequency" (i = 3) uses row 2 and lands on the same y = 62.
    for (int i = 0; i < 6; ++i)
        check(header, indexed("Check18", i), QLatin1String(tags[i]), 120,
            18 + 22 * (i > 2 ? i - 1 : i))
            ->setVisible(i != 2);
    check(misc, QStringLiteral("Check1"), QStringLiteral("Log Every Event in History Grid"), 8, 6);
    check(misc, QStringLiteral("Check2"), QStringLiteral("Log To File:"), 8, 28);
    make_label(misc, QStringLiteral("lbl_filename"), QStringLiteral("Filename:"), {24, 50, 60, 18});
    make_label(misc, QStringLiteral("Label10"), QString(), {86, 50, 340, 18});
    check(misc, QStringLiteral("Check6"), QStringLiteral("Log Detected Subtones"), 8, 72);
    check(misc, QStringLiteral("Check12"), QStringLiteral("Subtone Delay"), 200, 72);
    // Three hidden boxes on one spot, with captions close to those of the "Quick Log" options
    // below. Nothing in this method links the two sets.
    check(misc, QStringLiteral("Check9"), QStringLiteral("Log and Resume "), 8, 200)->hide();
    check(misc, QStringLiteral("Check10"), QStringLiteral("Log and Temp. Lockout"), 8, 200)->hide();
    check(misc, QStringLiteral("Check14"), QStringLiteral("Log and Lockout"), 8, 200)->hide();
    auto *quick = new QGroupBox(QStringLiteral("Quick Log:"), misc);
    quick->setObjectName(QStringLiteral("Frame_quick"));
    quick->setGeometry(8, 96, 200, 108);
    auto *quick_group = new QButtonGroup(this);
    const char *const quick_options[] = {
        "Log And Resume", "Log And Temp Lockout", "Log And Lockout", "Off"};
    for (int i = 0; i < 4; ++i) {
        auto *option = new QRadioButton(QLatin1String(quick_options[i]), quick);
        option->setObjectName(indexed("Option2", i));
        option->move(8, 18 + 21 * i);
        quick_group->addButton(option);
    }
    // The lookup starts at the window and succeeds because tab_page() has already put the page
    // into the tab widget. "Off" is the start value, so no quick log action is selected by
    // default.
    findChild<QRadioButton *>(indexed("Option2", 3))->setChecked(true);
    make_label(misc, QStringLiteral("lbl_resume"), QStringLiteral("Resume Scanning After:"),
        {216, 100, 140, 18});
    auto *resume_delay_list = new QComboBox(misc);
    resume_delay_list->setObjectName(QStringLiteral("Combo5"));
    resume_delay_list->setGeometry(216, 120, 90, 24);
    make_label(misc, QStringLiteral("lbl_seconds"), QStringLiteral("Seconds."), {310, 122, 60, 18});
    check(
        misc, QStringLiteral("Check15"), QStringLiteral("Show Mini View when minimized"), 216, 152);

    QWidget *emergency = tab_page(3, QStringLiteral("Emergency:"));
    auto *volume_group = new QButtonGroup(this);
    const char *const emergency_options[] = {"Set Volume To:", "Increase Volume with:"};
    for (int i = 0; i < 2; ++i) {
        auto *option = new QRadioButton(QLatin1String(emergency_options[i]), emergency);
        option->setObjectName(indexed("Option1", i));
        option->move(8, 10 + 26 * i);
        volume_group->addButton(option);
    }
    // The volume starts as a fixed setting; the "Increase" option is hidden together with its
    // list, Combo2.
    findChild<QRadioButton *>(indexed("Option1", 0))->setChecked(true);
    findChild<QRadioButton *>(indexed("Option1", 1))->hide();
    auto *alert_volume_list = new QComboBox(emergency);
    alert_volume_list->setObjectName(QStringLiteral("Combo1"));
    alert_volume_list->setGeometry(170, 8, 60, 24);
    auto *volume_increase_list = new QComboBox(emergency);
    volume_increase_list->setObjectName(QStringLiteral("Combo2"));
    volume_increase_list->setGeometry(170, 34, 60, 24);
    volume_increase_list->hide();
    for (const char *name : {"List2", "List3"}) {
        auto *list = new QListWidget(emergency);
        list->setObjectName(QLatin1String(name));
        // Same size, side by side: "List2" runs from x = 250 to 390 and "List3" from 400 to 540.
        list->setGeometry(QLatin1String(name) == QLatin1String("List2") ? 250 : 400, 8, 140, 160);
    }

    QWidget *occupancy = tab_page(4, QStringLiteral("Occupancy:"));
    auto *bar = new QWidget(occupancy);
    bar->setObjectName(QStringLiteral("pic_bar"));
    bar->setGeometry(4, 4, 690, 180);

    QWidget *files = tab_page(5, QStringLiteral("File/Folder Options:"));
    const char *const parts[] = {"Subtone", "NAC Code", "System/Site Name", "Group Name",
        "Channel Name", "Signal Level", "Start Time", "End Time", "UID id"};
    // Five boxes to a column: i = 4 is the last of the first column at y = 94, and i = 5 starts
    // the second at x = 158, y = 6.
    for (int i = 0; i < 9; ++i)
        check(files, indexed("Check17", i), QLatin1String(parts[i]), 8 + 150 * (i / 5),
            6 + 22 * (i % 5));
    // findChild() compares names case-sensitively, so "check8" must be looked up with its small c,
    // unlike its neighbours.
    const char *const folder_boxes[][2] = {{"Check4", "Auto Create Folders per System/Group"},
        {"Check7", "Auto Create Folders per day"}, {"check8", "Auto Create Folders per hour"},
        {"Check11", "Auto Create Folders per Frequency/TGid"}, {"Check5", "Use Custom Path:"}};
    // The count is written out and has to follow the table's length: a larger one would read past
    // its end, a smaller one would leave boxes out.
    for (int i = 0; i < 5; ++i)
        check(files, QLatin1String(folder_boxes[i][0]), QLatin1String(folder_boxes[i][1]), 320,
            6 + 22 * i);
    make_label(files, QStringLiteral("lbl_path"), QStringLiteral("Path:"), {8, 122, 40, 18});
    make_label(files, QStringLiteral("Label12"), QString(), {48, 122, 640, 18});
    check(files, QStringLiteral("Check16"), QStringLiteral("Short File Names"), 8, 150)->hide();

    // These two pages get no controls in this method; they fill the tab positions 6 and 7.
    tab_page(6, QStringLiteral("Tab 6"));
    tab_page(7, QStringLiteral("Tab 7"));
}

} // namespace scanner::vc
