// The ten pages of the configuration editor and its button bar.
#include "scanner/config/config_window.h"

#include "scanner/config/config_transfer.h"
#include "scanner/config/sent_boxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <algorithm>

namespace scanner::config {

namespace {

// The result has the form "stem(index)": n("combobt", 0) gives "combobt(0)", the spelling that
// bear_tracker_page() writes out in full when it looks its lists up. The name is the key under
// which a control is found again in controls_, so a changed stem or index breaks the link to
// whatever uses the old name.
QString n(const char *stem, int index)
{
    return indexed(QLatin1String(stem), index);
}

// A page: its white container, named as the window has always named it.
QWidget *make_page(const QString &name)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    // A plain QWidget leaves its background to its parent unless auto-fill is on, so without this
    // line the white set below would not be painted. The palette is copied, changed in one role
    // and set back, which keeps the other colours of the current style.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Qt::white);
    page->setPalette(palette);
    return page;
}

// The width of a number tag box: the scanner's "NONE" for a search without a tag shows whole,
// as do the tags 0 to 999.
int number_tag_width()
{
    const QLineEdit probe;
    const QFontMetrics metrics = probe.fontMetrics();
    // In a proportional font four letters and three digits have no fixed order of width, so both
    // are measured. "999" stands for the other three-digit tags, as digits usually share one
    // width.
    const int text = std::max(metrics.horizontalAdvance(QStringLiteral("NONE")),
        metrics.horizontalAdvance(QStringLiteral("999")));
    QStyleOptionFrame option;
    option.initFrom(&probe);
    option.lineWidth = probe.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &probe);
    // The box keeps a margin of 2 on each side of its text, and room for the cursor.
    const QSize contents(text + 2 * 2 + 2, metrics.height());
    // The style turns the size of the contents into the size of the whole box, using the frame
    // width put into the option above. Only the width is kept; the height passed in merely
    // completes the size.
    return probe.style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, &probe).width();
}

// The row numbers shown on the "Service Search" page, top to bottom.
constexpr int service_rows_shown[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 14, 11};

} // namespace

// Builds three frames side by side, each aligned to the top so that a short frame is not pulled to
// the height of the tallest. The closing stretch takes the spare width, which keeps the frames
// together at the left.
QWidget *ConfigWindow::close_call_page()
{
    QWidget *page = make_page(n("picturetab", 0));
    auto *layout = new QHBoxLayout(page);

    QGroupBox *close_call = make_frame(QStringLiteral("Frame18"), QStringLiteral("Close Call:"));
    auto *form = new QFormLayout(close_call);
    form->addRow(QStringLiteral("CC Mode:"), make_list(QStringLiteral("ccmode")));
    form->addRow(QStringLiteral("Pause:"), make_list(QStringLiteral("Combo15")));
    // A row given as one widget spans both columns of the form. A check box carries its own
    // caption, so it needs no label in the left column.
    form->addRow(make_check(QStringLiteral("Check2"), QStringLiteral("Close Call Override")));
    form->addRow(QStringLiteral("Alert:"), make_list(n("Combo12", 0)));
    form->addRow(QStringLiteral("Alert LVL:"), make_list(n("Combo12", 1)));
    form->addRow(QStringLiteral("Color:"), make_list(n("Combo12", 2)));
    form->addRow(QStringLiteral("Pattern:"), make_list(n("Combo12", 3)));
    form->addRow(QStringLiteral("NumberTag:"), make_text(QStringLiteral("Text15"), 60));
    layout->addWidget(close_call, 0, Qt::AlignTop);

    QGroupBox *bands = make_frame(QStringLiteral("Frame17"), QStringLiteral("Bands:"));
    auto *band_layout = new QVBoxLayout(bands);
    const char *const band_captions[] = {"VHF Low 1 (25.0 - 54.0 MHz)",
        "Air Band (108.0 - 137.0 MHz)", "VHF High 1 (137.0 - 174.0 MHz)", "UHF (400.0 - 512.0 MHz)",
        "800/900 Band (806.0 - 956.0 MHz)", "VHF Low 2 (54.0 - 107.9 MHz)",
        "VHF High 2 (225.0 - 320.0 MHz)"};
    // The position in band_captions is also the index in the control's name, so the captions
    // cannot be sorted by frequency without moving every band to another control. For example, i =
    // 5 makes Check3(5) with the caption "VHF Low 2", although that band lies just above "VHF Low
    // 1", which is Check3(0). The bound 6 goes with the seven captions.
    for (int i = 0; i <= 6; ++i)
        band_layout->addWidget(make_check(n("Check3", i), QLatin1String(band_captions[i])));
    QPushButton *all_on = make_button(QStringLiteral("Command1"), QStringLiteral("All On"));
    // The button passes its own control name to tick(), so the name here must stay equal to the
    // one given to make_button() above. With this window as the context object, the connection
    // ends when the window is destroyed.
    connect(all_on, &QPushButton::clicked, this, [this] { tick(QStringLiteral("Command1")); });
    band_layout->addWidget(all_on, 0, Qt::AlignLeft);
    layout->addWidget(bands, 0, Qt::AlignTop);

    QGroupBox *hits = make_frame(QStringLiteral("Frame16"), QStringLiteral("CC Hits with Scan:"));
    auto *hits_form = new QFormLayout(hits);
    hits_form->addRow(make_check(QStringLiteral("cclout"), QStringLiteral("LockOut")));
    hits_form->addRow(make_heading(QStringLiteral("QuickKey:"), n("Label1", 20)),
        make_list(QStringLiteral("ccqkey")));
    hits_form->addRow(QStringLiteral("Hold Time:"), make_text(QStringLiteral("cchold"), 60));
    layout->addWidget(hits, 0, Qt::AlignTop);
    layout->addStretch(1);
    return page;
}

// Lays out one grid: headings in row 0, then one row for each of the ten search ranges. The loop
// number i is both the grid row and the index in the control names, so range 3 lies in grid row 3
// and uses Text1(3), Text2(3) and so on. These indices start at 1, unlike those on the tone-out
// page.
QWidget *ConfigWindow::custom_search_page()
{
    QWidget *page = make_page(n("picturetab", 1));
    auto *outer = new QVBoxLayout(page);
    QGroupBox *frame = make_frame(QStringLiteral("Frame2"), QString());
    auto *grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    struct Column
    {
        const char *heading;
        const char *label; // a heading with a rule of its own keeps its name
        int label_index;
    };
    // The 18 entries must match the 18 widgets of the row array below in number and order, because
    // heading and control meet only through their column number. A column added to one list needs
    // its partner at the same place in the other.
    const Column columns[] = {{"", nullptr, 0}, {"Start:", nullptr, 0}, {"End:", nullptr, 0},
        {"Alpha Tag (max. 16)", nullptr, 0}, {"Mode:", nullptr, 0}, {"Step:", nullptr, 0},
        {"Att", "Label1", 17}, {"Delay", nullptr, 0}, {"C/C", "Label1", 4}, {"Rec", nullptr, 0},
        {"Tag", nullptr, 0}, {"Ana", nullptr, 0}, {"Dig", nullptr, 0}, {"P25wait", nullptr, 0},
        {"L/O", "Label1", 3}, {"Hold", nullptr, 0}, {"QKey", nullptr, 0},
        {"StartKey", "Label1", 24}};
    int c = 0;
    for (const Column &column : columns) {
        QLabel *label = column.label
            ? make_heading(QLatin1String(column.heading), n(column.label, column.label_index))
            : make_label(QLatin1String(column.heading));
        grid->addWidget(label, 0, c++, Qt::AlignLeft | Qt::AlignBottom);
    }
    const int tag_width = number_tag_width();
    for (int i = 1; i <= 10; ++i) {
        // The caption shows the last digit of the number, so rows 1 to 9 read "1" to "9" and row
        // 10 reads "0". The control name keeps the full number: the last row is Check15(10), not
        // Check15(0).
        QCheckBox *enable = make_check(n("Check15", i), QString::number(i % 10));
        if (i == 1)
            enable->setToolTip(QStringLiteral("Enable search range"));
        // The make_ calls register the controls as well as create them, and a braced list is
        // evaluated from left to right, so they come into being in column order. The number after
        // a text box's name is its width in pixels; tag_width is passed in the same place.
        QWidget *row[] = {enable, make_text(n("Text1", i), 72), make_text(n("Text2", i), 72),
            make_text(n("Text3", i), 130), make_list(n("Combo1", i)), make_list(n("Combo2", i)),
            make_check(n("attcheck", i)), make_list(n("dlcombo", i)), make_check(n("cccheck", i)),
            make_check(n("csrec", i)), make_text(n("cstag", i), tag_width),
            make_check(n("csana", i)), make_check(n("csdig", i)), make_list(n("cswait", i)),
            make_check(n("locheck", i)), make_text(n("holt", i), 36), make_list(n("csqkey", i)),
            make_list(n("csstart", i))};
        // These lookups find controls by name, so they must come after the row array that creates
        // them. The pointer is used at once, which means that the name has to match the one in the
        // array exactly.
        controls_.value(n("cccheck", i))->setToolTip(QStringLiteral("Control Channel Only Mode"));
        controls_.value(n("holt", i))->setToolTip(QStringLiteral("0-255 Seconds"));
        for (int col = 0; col < int(std::size(row)); ++col)
            grid->addWidget(row[col], i, col);
    }
    auto *with_scan = new QLabel(QStringLiteral("Search with Scan"));
    with_scan->setObjectName(QStringLiteral("Picture2"));
    with_scan->setAlignment(Qt::AlignCenter);
    with_scan->setFrameShape(QFrame::StyledPanel);
    // The label sits below the tenth range, in row 11, and spans four columns from column 14. It
    // therefore brackets L/O, Hold, QKey and StartKey, columns 14 to 17. If a column is inserted
    // further left, the 14 has to move with it.
    grid->addWidget(with_scan, 11, 14, 1, 4);
    // Columns are counted from 0, so 18 is the first one without content. Giving the stretch to
    // that empty column sends spare width to the right of the table instead of spreading the
    // controls apart.
    grid->setColumnStretch(int(std::size(columns)), 1);
    outer->addWidget(frame);
    outer->addStretch(1);
    return page;
}

QWidget *ConfigWindow::weather_page()
{
    QWidget *page = make_page(n("picturetab", 2));
    auto *outer = new QVBoxLayout(page);
    QGroupBox *frame = make_frame(QStringLiteral("Frame3"), QString());
    auto *layout = new QVBoxLayout(frame);
    auto *groups = new QHBoxLayout;
    // The group number becomes part of the stem and the place within the group becomes the index.
    // Index 0 is the group's name and 1 to 8 are its codes, so the second code of group 3 is
    // samel3(2). The five groups make 45 text boxes in total. indexed() is called directly because
    // the stem is a QString here, while n() takes a literal.
    for (int g = 1; g <= 5; ++g) {
        const QString stem = QStringLiteral("samel") + QString::number(g);
        auto *column = new QVBoxLayout;
        column->addWidget(make_label(QStringLiteral("SAME%1 name:").arg(g)));
        column->addWidget(make_text(indexed(stem, 0), 120));
        column->addWidget(make_label(QStringLiteral("FIPS code:")));
        for (int i = 1; i <= 8; ++i)
            column->addWidget(make_text(indexed(stem, i), 70));
        column->addStretch(1);
        groups->addLayout(column);
    }
    auto *help = new QLabel(QStringLiteral(
        "FIPS code format:\nnSSCCC\nn = subcounty designator\nSS = State code\nCCC = county code"));
    groups->addWidget(help, 0, Qt::AlignTop);
    groups->addStretch(1);
    layout->addLayout(groups);

    auto *row = new QHBoxLayout;
    row->addWidget(make_check(QStringLiteral("wpcheck"), QStringLiteral("Weather Priority ON")));
    row->addWidget(make_check(QStringLiteral("wxatt"), QStringLiteral("ATT")));
    row->addWidget(make_label(QStringLiteral("Delay:")));
    row->addWidget(make_list(QStringLiteral("wxdelay")));
    row->addWidget(make_check(QStringLiteral("wxana"), QStringLiteral("AGC")));
    row->addWidget(make_check(QStringLiteral("wrcheck"), QStringLiteral("Record")));
    row->addStretch(1);
    layout->addLayout(row);
    outer->addWidget(frame);
    outer->addStretch(1);
    return page;
}

// Places six frames in a grid of four columns. Settings spans the first two rows, with Priority
// below it, and Display and AGC span three rows. The numbers in the Frame12 names are identities,
// not positions: 0, 1, 4, 8, 5 and 3 appear here in that order, and Frame12(6) is the GPS frame on
// the band scope page.
QWidget *ConfigWindow::general_page()
{
    QWidget *page = make_page(n("picturetab", 3));
    auto *outer = new QVBoxLayout(page);
    QGroupBox *frame = make_frame(QStringLiteral("Frame4"), QString());
    auto *grid = new QGridLayout(frame);

    QGroupBox *message = make_frame(n("Frame12", 0), QStringLiteral("Opening Message:"));
    auto *message_layout = new QVBoxLayout(message);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int i = 0; i <= 3; ++i) {
        QLineEdit *line = make_text(n("opentext", i));
        line->setFont(fixed);
        // The minimum width is measured with the same fixed font that the line has just been
        // given, so it follows the size of the system's font. In a font of fixed pitch, any letter
        // would give the same result as "M".
        line->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(18, QLatin1Char('M'))));
        message_layout->addWidget(line);
    }
    grid->addWidget(message, 0, 0);

    QGroupBox *scanner = make_frame(n("Frame12", 1), QStringLiteral("Scanner:"));
    auto *scanner_form = new QFormLayout(scanner);
    // The value labels for model and firmware start as "-" and get the names Label4 and Label5, so
    // they can be told apart from the plain captions, which are made without a name.
    scanner_form->addRow(
        QStringLiteral("Model:"), make_label(QStringLiteral("-"), QStringLiteral("Label4")));
    scanner_form->addRow(
        QStringLiteral("Firmware:"), make_label(QStringLiteral("-"), QStringLiteral("Label5")));
    grid->addWidget(scanner, 1, 0);

    QGroupBox *settings = make_frame(n("Frame12", 4), QStringLiteral("Settings:"));
    auto *settings_form = new QFormLayout(settings);
    settings_form->addRow(QStringLiteral("KeyBeep:"), make_list(QStringLiteral("Combo7")));
    settings_form->addRow(make_check(QStringLiteral("chk_klock"), QStringLiteral("Keylock")));
    settings_form->addRow(make_check(QStringLiteral("cmb_ksafe"), QStringLiteral("Keysafe")));
    settings_form->addRow(make_check(QStringLiteral("chk_bsv"), QStringLiteral("Battery Save On")));
    settings_form->addRow(QStringLiteral("Charge Time:"), make_list(QStringLiteral("cmb_bsv")));
    // The three chk_uid boxes are split over two frames: 1 and 2 belong to Settings, while 0 is in
    // the Display frame below. The index follows the control, not its place on the page.
    settings_form->addRow(make_check(n("chk_uid", 1), QStringLiteral("P25 Low Pass Filter")));
    settings_form->addRow(make_check(n("chk_uid", 2), QStringLiteral("Global  ATT")));
    grid->addWidget(settings, 0, 1, 2, 1);

    QGroupBox *priority = make_frame(n("Frame12", 8), QStringLiteral("Priority:"));
    auto *priority_form = new QFormLayout(priority);
    priority_form->addRow(QStringLiteral("Priority Mode:"), make_list(n("pricombo", 0)));
    priority_form->addRow(QStringLiteral("Max Channels"), make_text(QStringLiteral("Text6"), 50));
    priority_form->addRow(QStringLiteral("Interval:"), make_list(n("pricombo", 1)));
    grid->addWidget(priority, 2, 1);

    QGroupBox *display = make_frame(n("Frame12", 5), QStringLiteral("Display:"));
    auto *display_form = new QFormLayout(display);
    display_form->addRow(
        make_label(QStringLiteral("BackLight:"), n("Label2", 2)), make_list(n("blcombo", 0)));
    display_form->addRow(QStringLiteral("Color:"), make_list(n("blcombo", 1)));
    display_form->addRow(QStringLiteral("Dimmer:"), make_list(n("blcombo", 2)));
    display_form->addRow(QStringLiteral("Contrast:"), make_list(n("blcombo", 3)));
    display_form->addRow(QStringLiteral("Mode:"), make_list(n("blcombo", 4)));
    display_form->addRow(QStringLiteral("CClog:"), make_list(n("blcombo", 5)));
    display_form->addRow(make_check(n("chk_uid", 0), QStringLiteral("Show Unit ID's (UID)")));
    grid->addWidget(display, 0, 2, 3, 1);

    QGroupBox *agc = make_frame(n("Frame12", 3), QStringLiteral("AGC Settings:"));
    auto *agc_form = new QFormLayout(agc);
    const char *const agc_labels[] = {"P25 Wait Time:", "Analog Resp. time:", "Analog Ref. gain:",
        "Analog Dyn. Range:", "Digital Resp. time:", "Digital Ref. gain:"};
    // The label's position in agc_labels is the index of its list, so combo25(0) is the P25 wait
    // time and combo25(5) the digital reference gain. Reordering the labels would attach them to
    // the wrong lists. The stem begins with a small "c", unlike Combo24 and its neighbours, and a
    // lookup by name has to keep that.
    for (int i = 0; i <= 5; ++i)
        agc_form->addRow(QLatin1String(agc_labels[i]), make_list(n("combo25", i)));
    grid->addWidget(agc, 0, 3, 3, 1);
    grid->addWidget(new QWidget, 2, 0);
    grid->setColumnStretch(4, 1);
    // The frames that span all three rows can be taller than the ones in the first two columns.
    // With the stretch on row 2, the difference goes to the bottom row and the upper rows keep
    // their natural height.
    grid->setRowStretch(2, 1);
    outer->addWidget(frame);
    outer->addStretch(1);
    return page;
}

// Builds a table of ten tone-out entries. Names count from 0, while captions and grid rows count
// from 1: i = 0 gives the caption "1:", grid row 1 and Text8(0), and i = 9 gives "10:", row 10 and
// Text8(9). Grid column 0 holds the captions, so headings and controls are shifted one column to
// the right.
QWidget *ConfigWindow::tone_out_page()
{
    QWidget *page = make_page(n("picturetab", 5));
    auto *outer = new QVBoxLayout(page);
    QGroupBox *frame = make_frame(QStringLiteral("Frame10"), QString());
    auto *grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    const char *const headings[] = {"Name -------------------------", "Frequency:", "Mode:", "ATT",
        "Delay:", "Tone A (Hz)", "Tone B (Hz)",
        "Alert:", "Alert LVL:", "Color:", "Pattern:", "AGC:", "Record"};
    for (int c = 0; c < int(std::size(headings)); ++c) {
        const QString caption = QLatin1String(headings[c]);
        // Column 3, "ATT", is the one heading here made by make_heading() with a control name,
        // Label8(3). The test goes by position, so inserting a heading before it would require the
        // 3 to change.
        grid->addWidget(c == 3 ? make_heading(caption, n("Label8", 3)) : make_label(caption), 0,
            c + 1, Qt::AlignLeft | Qt::AlignBottom);
    }
    for (int i = 0; i <= 9; ++i) {
        grid->addWidget(make_label(QStringLiteral("%1:").arg(i + 1)), i + 1, 0);
        // The 13 widgets must follow the order of the 13 headings above. The stems are not a plain
        // run: Combo12 is absent between Combo11 and Combo13 because the Close Call page uses it
        // for its four alert lists.
        QWidget *row[] = {make_text(n("Text8", i), 130), make_text(n("Text9", i), 80),
            make_list(n("Combo8", i)), make_check(n("Check14", i)), make_list(n("Combo9", i)),
            make_text(n("Text10", i), 70), make_text(n("Text11", i), 70),
            make_list(n("Combo10", i)), make_list(n("Combo11", i)), make_list(n("Combo13", i)),
            make_list(n("Combo23", i)), make_check(n("Check1", i)), make_check(n("toutrec", i))};
        for (int c = 0; c < int(std::size(row)); ++c)
            grid->addWidget(row[c], i + 1, c + 1);
    }
    grid->setColumnStretch(int(std::size(headings)) + 1, 1);
    outer->addWidget(frame);
    outer->addStretch(1);
    return page;
}

// This page is picturetab(4), although it is built by the function after the one for
// picturetab(5); the number names the page and says nothing about the order of these functions.
QWidget *ConfigWindow::search_settings_page()
{
    QWidget *page = make_page(n("picturetab", 4));
    auto *layout = new QHBoxLayout(page);
    QGroupBox *general = make_frame(QStringLiteral("Frame21"), QStringLiteral("General:"));
    auto *grid = new QGridLayout(general);
    grid->addWidget(make_check(QStringLiteral("Check6"), QStringLiteral("ATT On")), 0, 0);
    grid->addWidget(make_check(QStringLiteral("Check9"), QStringLiteral("Repeater Find")), 1, 0);
    grid->addWidget(
        make_check(QStringLiteral("Check10"), QStringLiteral("Sub Tone Search On")), 2, 0);
    grid->addWidget(make_check(QStringLiteral("checksrec"), QStringLiteral("Record")), 3, 0);
    grid->addWidget(make_check(QStringLiteral("chk_agca"), QStringLiteral("Analog AGC")), 4, 0);
    grid->addWidget(make_check(QStringLiteral("chk_dig"), QStringLiteral("Digital AGC")), 5, 0);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Delay:"), make_list(QStringLiteral("Combo4")));
    QLineEdit *max_as = make_text(QStringLiteral("Text4"), 60);
    max_as->setToolTip(QStringLiteral("1-256"));
    form->addRow(QStringLiteral("Max AS:"), max_as);
    form->addRow(QStringLiteral("Mode:"), make_list(QStringLiteral("Combo5")));
    form->addRow(QStringLiteral("P25 Wait :"), make_list(QStringLiteral("Combo16")));
    // The form shares the grid with the six check boxes to its left and spans their rows 0 to 5.
    // Aligned to the top, it keeps its own row spacing instead of being stretched to the height of
    // the check boxes.
    grid->addLayout(form, 0, 1, 6, 1, Qt::AlignTop);
    layout->addWidget(general, 0, Qt::AlignTop);

    QGroupBox *keys = make_frame(QStringLiteral("Frame20"), QStringLiteral("Search Keys:"));
    auto *keys_form = new QFormLayout(keys);
    for (int k = 0; k <= 2; ++k)
        keys_form->addRow(QStringLiteral("Search Key%1:").arg(k + 1), make_list(n("Combo24", k)));
    layout->addWidget(keys, 0, Qt::AlignTop);
    layout->addStretch(1);
    return page;
}

// Puts the preset bands on the left and the ten custom ranges on the right. Both kinds of check
// box share the stem Check13: indices 0 to 4 are the presets and 6 to 15 the custom ranges, with
// no control for index 5 on this page. The limits count from 0 by themselves.
QWidget *ConfigWindow::broadcast_screen_page()
{
    QWidget *page = make_page(n("picturetab", 6));
    auto *outer = new QVBoxLayout(page);
    QGroupBox *frame = make_frame(QStringLiteral("Frame11"), QString());
    auto *layout = new QVBoxLayout(frame);
    auto *explain = new QLabel(QStringLiteral(
        "This setting determines whether the scanner automatically ignores transmissions found "
        "during Custom Search, Service Search and CloseCall."));
    explain->setWordWrap(true);
    layout->addWidget(explain);

    auto *body = new QHBoxLayout;
    auto *presets = new QWidget;
    presets->setObjectName(n("Picture6", 0));
    auto *preset_layout = new QVBoxLayout(presets);
    const char *const preset_captions[] = {"Pager", "FM", "UHF TV", "VHF TV", "WX / NOAA"};
    for (int i = 0; i <= 4; ++i)
        preset_layout->addWidget(make_check(n("Check13", i), QLatin1String(preset_captions[i])));
    QPushButton *select_all = make_button(n("Command11", 0), QStringLiteral("Select All"));
    connect(select_all, &QPushButton::clicked, this, [this] { tick(n("Command11", 0)); });
    preset_layout->addWidget(select_all);
    preset_layout->addStretch(1);
    body->addWidget(presets);

    auto *custom = new QGridLayout;
    custom->addWidget(make_label(QStringLiteral("Lower Limit:")), 0, 1);
    custom->addWidget(make_label(QStringLiteral("Upper Limit:")), 0, 2);
    // One k ties a range together under three different numbers. For k = 0 the caption is "Custom
    // 1:", the check box Check13(6) and the limits bs_low(0) and bs_high(0); for k = 9 they are
    // "Custom 10:", Check13(15), bs_low(9) and bs_high(9).
    for (int k = 0; k <= 9; ++k) {
        custom->addWidget(
            make_check(n("Check13", 6 + k), QStringLiteral("Custom %1:").arg(k + 1)), k + 1, 0);
        custom->addWidget(make_text(n("bs_low", k), 90), k + 1, 1);
        custom->addWidget(make_text(n("bs_high", k), 90), k + 1, 2);
    }
    body->addLayout(custom);
    body->addStretch(1);
    layout->addLayout(body);
    outer->addWidget(frame);
    outer->addStretch(1);
    return page;
}

// Builds one row for each entry of service_rows_shown. The entry gives the index in the control
// names and the caption, while a separate counter gives the grid row, because the shown indices
// have gaps and are not in rising order at the end.
QWidget *ConfigWindow::service_search_page()
{
    QWidget *page = make_page(n("picturetab", 7));
    auto *outer = new QVBoxLayout(page);
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("Picture3"));
    auto *grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    struct Heading
    {
        const char *caption;
        int label_index; // -1: a heading without a rule
    };
    const Heading headings[] = {{"Delay", -1}, {"Att", 22}, {"L/O", 9}, {"Hold", -1}, {"Rec", -1},
        {"QKey", -1}, {"StartKey", -1}, {"Tag", -1}, {"Ana", -1}, {"Dig", -1}, {"P25wait", -1}};
    for (int c = 0; c < int(std::size(headings)); ++c) {
        const QString caption = QLatin1String(headings[c].caption);
        grid->addWidget(headings[c].label_index < 0
                ? make_label(caption)
                : make_heading(caption, n("Label1", headings[c].label_index)),
            0, c + 1, Qt::AlignLeft | Qt::AlignBottom);
    }
    const int tag_width = number_tag_width();
    int line = 1;
    for (int i : service_rows_shown) {
        grid->addWidget(make_label(service_search_caption(i), n("Label16", i)), line, 0);
        // The 11 widgets correspond to the 11 headings by position, shifted by one because column
        // 0 holds the service's caption. The stretch column set after the loop, 12, is the first
        // one beyond them.
        QWidget *row[] = {make_list(n("ssdelay", i)), make_check(n("ssatt", i)),
            make_check(n("sslock", i)), make_text(n("ssholt", i), 40), make_check(n("ssrec", i)),
            make_list(n("ssqkey", i)), make_list(n("ssstart", i)),
            make_text(n("sstag", i), tag_width), make_check(n("ssana", i)),
            make_check(n("ssdig", i)), make_list(n("sswait", i))};
        for (int c = 0; c < int(std::size(row)); ++c)
            grid->addWidget(row[c], line, c + 1);
        ++line;
    }
    grid->setColumnStretch(int(std::size(headings)) + 1, 1);
    outer->addWidget(frame);
    outer->addStretch(1);
    return page;
}

QWidget *ConfigWindow::bear_tracker_page()
{
    QWidget *page = make_page(n("picturetab", 8));
    auto *outer = new QVBoxLayout(page);
    // A configuration file's BearTracker keys show here, but neither Save nor the scanner
    // transfer carries them on: a change made here would be lost without a word.
    auto *note = new QLabel(QStringLiteral(
        "These settings show what a configuration file holds for them. Save does not write them "
        "and Send To Scanner does not send them, so they cannot be changed here."));
    note->setObjectName(QStringLiteral("bear_tracker_note"));
    note->setWordWrap(true);
    outer->addWidget(note);
    auto *layout = new QHBoxLayout;
    outer->addLayout(layout);
    outer->addStretch(1);
    QGroupBox *frame = make_frame(QStringLiteral("Frame19"), QString());
    // Disabling the frame also disables the controls placed in it afterwards, so the single call
    // covers the whole group. It blocks input by the user, yet code can still set the values
    // shown. The note is added to the outer layout, outside this frame, and so is not greyed out.
    frame->setEnabled(false);
    auto *grid = new QGridLayout(frame);
    auto *form = new QFormLayout;
    // Within the stems combobt, Text5 and Check17 the index does not follow the order on screen.
    // Hold is Text5(1) and the priority limit Text5(0); the alert level is combobt(4) and comes
    // before the tone, combobt(3). Check17(4) and Check17(5) stand in this form, while 0 to 3 are
    // the band boxes beside it.
    form->addRow(QStringLiteral("State:"), make_list(n("combobt", 0)));
    form->addRow(QStringLiteral("Delay:"), make_list(n("combobt", 1)));
    form->addRow(QStringLiteral("Hold"), make_text(n("Text5", 1), 50));
    form->addRow(make_check(n("Check17", 4), QStringLiteral("Attenuator On")));
    form->addRow(QStringLiteral("Alert Level:"), make_list(n("combobt", 4)));
    form->addRow(QStringLiteral("Alert Tone:"), make_list(n("combobt", 3)));
    form->addRow(QStringLiteral("Max. Priority Scan:"), make_text(n("Text5", 0), 50));
    form->addRow(make_check(n("Check17", 5), QStringLiteral("Record")));
    grid->addLayout(form, 0, 0);
    auto *bands = new QVBoxLayout;
    const char *const band_captions[] = {
        "Police Band On", "DoT On", "HighWay Patrol On", "BearTracker On"};
    for (int i = 0; i <= 3; ++i)
        bands->addWidget(make_check(n("Check17", i), QLatin1String(band_captions[i])));
    bands->addStretch(1);
    grid->addLayout(bands, 0, 1);
    // The names are written out because the indices have a gap: there is no combobt(2) on this
    // page. The loop has to come after the form rows, since it looks up lists created there and
    // uses the result at once.
    for (const char *list : {"combobt(0)", "combobt(1)", "combobt(3)", "combobt(4)"})
        controls_.value(QLatin1String(list))->setMinimumWidth(100);
    layout->addWidget(frame, 0, Qt::AlignTop);
    layout->addStretch(1);
    return page;
}

// This page has a name of its own, "bandscope_gps", instead of a picturetab number, so code that
// goes through the pages by number does not reach it.
QWidget *ConfigWindow::band_scope_page()
{
    auto *page = make_page(QStringLiteral("bandscope_gps"));
    auto *layout = new QHBoxLayout(page);
    QGroupBox *scope = make_frame(QStringLiteral("Frame1"), QStringLiteral("BandScope"));
    auto *scope_form = new QFormLayout(scope);
    scope_form->addRow(QStringLiteral("Center:"), make_text(QStringLiteral("Text16"), 90));
    scope_form->addRow(QStringLiteral("Step:"), make_list(n("Combo19", 0)));
    scope_form->addRow(QStringLiteral("Span:"), make_list(n("Combo19", 1)));
    scope_form->addRow(make_check(QStringLiteral("chk_bs"), QStringLiteral("Max Hold On")));
    layout->addWidget(scope, 0, Qt::AlignTop);

    QGroupBox *gps = make_frame(n("Frame12", 6), QStringLiteral("GPS:"));
    auto *gps_form = new QFormLayout(gps);
    gps_form->addRow(QStringLiteral("Display mode:"), make_list(QStringLiteral("Combo17")));
    gps_form->addRow(QStringLiteral("Position Format:"), make_list(QStringLiteral("Combo18")));
    gps_form->addRow(QStringLiteral("Time Format:"), make_list(QStringLiteral("Combo20")));
    gps_form->addRow(QStringLiteral("Time Zone:"), make_list(QStringLiteral("Combo21")));
    gps_form->addRow(QStringLiteral("Units:"), make_list(QStringLiteral("Combo22")));
    layout->addWidget(gps, 0, Qt::AlignTop);
    layout->addStretch(1);
    return page;
}

// Creates the buttons and connects them to two receivers: reading, sending and resetting go to
// transfer_, while opening, saving and closing go to the window itself. transfer_ must therefore
// exist before this is called.
QWidget *ConfigWindow::button_bar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("Picture7"));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    QPushButton *read =
        make_button(QStringLiteral("Command7"), QStringLiteral("Read From Scanner"));
    QPushButton *send = make_button(QStringLiteral("Command3"), QStringLiteral("Send To Scanner"));
    connect(read, &QPushButton::clicked, transfer_, &ConfigTransfer::read_from_scanner);
    connect(send, &QPushButton::clicked, transfer_, &ConfigTransfer::send_to_scanner);
    layout->addWidget(read);
    layout->addWidget(send);
    layout->addWidget(make_check(QStringLiteral("Check5"), QStringLiteral("P2 models")));
    QPushButton *reset = make_button(QStringLiteral("Command10"), QStringLiteral("Reset Scanner"));
    QLineEdit *word = make_text(QStringLiteral("Text7"), 70);
    word->setToolTip(QStringLiteral("type in RESET to reset you scanner."));
    // The word is fetched from values_ at the moment of the click, not from the text box and not
    // when the bar is built. The reset thus depends on values_ holding what was last typed into
    // Text7. The word is handed on as it stands; no check is made here.
    connect(reset, &QPushButton::clicked, this,
        [this] { transfer_->reset_scanner(values_.text(QStringLiteral("Text7"))); });
    layout->addWidget(reset);
    layout->addWidget(word);
    layout->addStretch(1);
    QPushButton *open = make_button(QStringLiteral("Command2"), QStringLiteral("Open"));
    QPushButton *save = make_button(QStringLiteral("Command9"), QStringLiteral("Save"));
    QPushButton *close = make_button(QStringLiteral("Command6"), QStringLiteral("Close"));
    connect(open, &QPushButton::clicked, this, &ConfigWindow::open_config_file);
    connect(save, &QPushButton::clicked, this, &ConfigWindow::save_config_file);
    connect(close, &QPushButton::clicked, this, &ConfigWindow::reject);
    layout->addWidget(open);
    layout->addWidget(save);
    layout->addWidget(close);
    return bar;
}

// Fills the members progress_, step_ and cancel_, and connects the transfer's signals to them. It
// needs transfer_ to exist already, and it has to run before a transfer reports its first step.
QWidget *ConfigWindow::progress_row()
{
    // While the scanner is read or written: how far it has come, the line on its way, and the
    // way to stop it; once it is done, what it did.
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("transfer_progress"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setFixedWidth(200);
    // A new QProgressBar starts below its minimum, in a state without a value. Setting 0 gives it
    // a defined start at the beginning of its range.
    progress_->setValue(0);
    step_ = new QLabel;
    step_->setObjectName(QStringLiteral("transfer_step"));
    // A summary with refusals and notes is long: it wraps rather than widen the window.
    step_->setWordWrap(true);
    cancel_ = make_button(QStringLiteral("cancel_transfer"), QStringLiteral("Cancel"));
    connect(cancel_, &QPushButton::clicked, transfer_, &ConfigTransfer::cancel);
    connect(transfer_, &ConfigTransfer::step_shown, this, &ConfigWindow::show_step);
    layout->addWidget(progress_);
    // The label gets the stretch, so it takes the width left over by the fixed bar and the Cancel
    // button. That gives its wrapped text as much room as the row offers.
    layout->addWidget(step_, 1);
    layout->addWidget(cancel_);
    // A child hidden explicitly stays hidden when its window is shown, so the row takes up no
    // space until other code makes it visible.
    row->setVisible(false);
    return row;
}

} // namespace scanner::config
