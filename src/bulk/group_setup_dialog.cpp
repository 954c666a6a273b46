/*
 * Lets the user edit the groups of a system in one grid and hands them back to the pages on Ok.
 * The widgets hold the only working copy: a tool reads them all into a GroupRows through rows(),
 * lets a function from group_rows change that copy, and puts it back through show_rows(). The
 * pages are read once, at the end of the constructor, and written only in ok(), so Cancel leaves
 * them as they were. The rows have to be built before the first show_rows(), and the dialog's
 * layout before build_tools(), which appends to it.
 */
#include "bulk/group_setup_dialog.h"

#include "bulk/bulk_controls.h"
#include "core/dialogs.h"
#include "gps/gps_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace bulk {

namespace {

// At 15 twips a pixel 360 twips make 24. The cells are made two pixels lower than this, which
// leaves the gap between rows, as the grid itself has no vertical spacing.
constexpr int row_height_px = 24; // 360 twips

// key_filter_name: no Enter, no field or line separators of the files.
bool name_key_accepted(int code)
{
    // The last test cuts off everything above 'z' (122), so '{', '~' and accented letters are
    // refused, while backspace (8) passes.
    return code != 13 && !(code >= 25 && code <= 30) && code != '"' && code != ',' && code != ':'
        && code != '=' && code != '\\' && code <= 'z';
}

bool easy_fill_key_accepted(int code)
{
    return code != 13 && !(code >= 26 && code <= 31) && code <= 126 && code != ',' && code != '"';
}

bool number_key_accepted(int code)
{
    return !gps::number_key_dropped(code);
}

const QColor odd_row_colour(192, 255, 255);

} // namespace

// The pages are held by reference until ok() writes them, so they must outlive the dialog.
GroupSetupDialog::GroupSetupDialog(core::GroupPages &pages, int name_width, QWidget *parent)
    : QDialog(parent)
    , pages_(pages)
    , name_width_(name_width)
{
    setObjectName(QStringLiteral("frm_groupies"));
    setWindowTitle(QStringLiteral("Setup/Enable Groups:"));
    // CustomizeWindowHint switches off the default title-bar set, so just the title and the close
    // button named here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    drag_ = new WindowDrag(this);
    auto *layout = new QVBoxLayout(this);
    rows_area_ = new QFrame(this);
    rows_area_->setObjectName(QStringLiteral("Frame2"));
    layout->addWidget(rows_area_);
    drag_->watch(rows_area_);
    build_rows();
    build_tools();
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Comes last because show_rows() writes into the widgets made above; setting the names also
    // brings the length labels up to date through textChanged.
    show_rows(fill_group_rows(pages_));
}

// Grid row 0 holds the headers, so group k sits in grid row k + 1. Columns 0 to 9 follow the
// headers; column 10 holds just the All button.
void GroupSetupDialog::build_rows()
{
    auto *grid = new QGridLayout(rows_area_);
    grid->setVerticalSpacing(0);
    grid->setHorizontalSpacing(6);
    const char *headers[] = {"Grp:", "Active:", "Name:", "", "Q-key:", "L/O",
        "GPS:", "Latitude:", "Longitude:", "Range:"};
    for (int c = 0; c < 10; ++c) {
        auto *header = new QLabel(QString::fromLatin1(headers[c]), rows_area_);
        header->setObjectName(gps::indexed("Label4", c));
        grid->addWidget(header, 0, c);
        // The slots go Active, GPS, L/O although the L/O column (5) stands before the GPS column
        // (6). eventFilter() pairs the slots with its own column table by index, so the two orders
        // must stay alike.
        if (c == 1)
            tick_headers_[0] = header;
        else if (c == 6)
            tick_headers_[1] = header;
        else if (c == 5)
            tick_headers_[2] = header;
    }
    for (QLabel *header : tick_headers_)
        header->installEventFilter(this);
    QFont fixed(QStringLiteral("Lucida Console"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSizeF(9.75);
    for (int k = 0; k < core::GroupPages::page_count; ++k) {
        Row &row = rows_[size_t(k)];
        const auto edit = [this, k](const char *name, int width) {
            auto *e = new QLineEdit(rows_area_);
            e->setObjectName(gps::indexed(name, k));
            e->setFixedWidth(width);
            return e;
        };
        row.number = new QLabel(QString::number(k + 1), rows_area_);
        row.number->setObjectName(gps::indexed("Label5", k));
        row.active = new QCheckBox(rows_area_);
        row.active->setObjectName(gps::indexed("Check1", k));
        // The caption names the group for screen readers; the box stays as narrow as its tick.
        row.active->setAccessibleName(QStringLiteral("Group ") + QString::number(k + 1));
        row.name = edit("Text1", 150);
        row.name->setFont(fixed);
        row.count = new QLabel(k == 0 ? QStringLiteral("16") : QString(), rows_area_);
        row.count->setObjectName(gps::indexed("Label2", k));
        row.count->setFixedWidth(20);
        row.quick_key = new QComboBox(rows_area_);
        row.quick_key->setObjectName(gps::indexed("Combo1", k));
        row.quick_key->addItems(group_row_quick_keys());
        // addItems() on an empty list selects its first entry; this undoes that. A row whose
        // quick-key text is not in the list then reads back as an empty text, not as the first
        // key.
        row.quick_key->setCurrentIndex(-1);
        row.lockout = new QCheckBox(rows_area_);
        row.lockout->setObjectName(gps::indexed("Check3", k));
        row.gps = new QCheckBox(rows_area_);
        row.gps->setObjectName(gps::indexed("chk_gps", k));
        row.latitude = edit("txt_lat", 80);
        row.longitude = edit("txt_long", 80);
        row.range = edit("txt_range", 40);
        KeyCodeFilter::install_on_name_box(
            row.name, name_key_accepted, QStringLiteral("Group %1 name").arg(k));
        for (QLineEdit *e : {row.latitude, row.longitude, row.range})
            KeyCodeFilter::install(e, number_key_accepted);
        // Every other row's name and position boxes stand out.
        if (k % 2 == 1) {
            for (QLineEdit *e : {row.name, row.latitude, row.longitude, row.range}) {
                QPalette p = e->palette();
                p.setColor(QPalette::Base, odd_row_colour);
                e->setPalette(p);
            }
        }
        // The label is also the context object: the connection ends when it is destroyed, so the
        // captured pointer is not used after that.
        connect(
            row.name, &QLineEdit::textChanged, row.count, [count = row.count](const QString &text) {
                count->setText(QString::number(text.size()));
            });
        QWidget *cells[] = {row.number, row.active, row.name, row.count, row.quick_key, row.lockout,
            row.gps, row.latitude, row.longitude, row.range};
        for (int c = 0; c < 10; ++c) {
            cells[c]->setFixedHeight(row_height_px - 2);
            grid->addWidget(cells[c], k + 1, c);
        }
        grid->setRowMinimumHeight(k + 1, row_height_px);
        // Tab order: Active, Name, Q-key, L/O row by row.
        if (k > 0)
            setTabOrder(rows_[size_t(k - 1)].lockout, row.active);
        setTabOrder(row.active, row.name);
        setTabOrder(row.name, row.quick_key);
        setTabOrder(row.quick_key, row.lockout);
    }
    auto *all = new QPushButton(QStringLiteral("All"), rows_area_);
    all->setObjectName(QStringLiteral("Command2"));
    all->setToolTip(QStringLiteral("Copy To All Groups"));
    // Push buttons in a QDialog are auto-default, and Enter in a text box would press one of them;
    // the buttons of this dialog turn that off.
    all->setAutoDefault(false);
    connect(all, &QPushButton::clicked, this, [this] { run_tool(copy_first_position); });
    grid->addWidget(all, 1, 10);
}

void GroupSetupDialog::build_tools()
{
    auto *tools = new QHBoxLayout;
    const auto frame = [this, tools](const QString &caption) {
        auto *box = new QGroupBox(caption, this);
        auto *inner = new QGridLayout(box);
        tools->addWidget(box);
        return inner;
    };
    // The dialog is just the first parent: adding the button to the frame's grid moves it into
    // that frame. The button is returned so that a tooltip can be set on it.
    const auto button = [this](QGridLayout *in, const char *name, const char *caption, int row,
                            int column, const std::function<void()> &work) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, work);
        in->addWidget(b, row, column);
        return b;
    };
    QGridLayout *groups = frame(QStringLiteral("Groups:"));
    button(groups, "Command7", "Select All", 0, 0,
        [this] { run_tool([](GroupRows &r) { tick_column(r, GroupColumn::Active, true); }); });
    button(groups, "Command8", "DeSelect All", 1, 0,
        [this] { run_tool([](GroupRows &r) { tick_column(r, GroupColumn::Active, false); }); });

    QGridLayout *names = frame(QStringLiteral("Names:"));
    const int width = name_width_;
    button(names, "Command13", "Clear All", 0, 0, [this] { run_tool(clear_names); });
    button(names, "Command16", "Center", 0, 1,
        [this, width] { run_tool([width](GroupRows &r) { center_names(r, width); }); });
    button(names, "Command14", "Default", 1, 0, [this] { run_tool(default_names); });
    button(names, "Command15", "Justify Left", 1, 1,
        [this, width] { run_tool([width](GroupRows &r) { justify_names_left(r, width); }); });
    // Saving changes no row, so it reads rows() directly instead of passing through run_tool().
    button(
        names, "Command3", "Save Current As Default", 2, 0, [this] { save_default_names(rows()); });

    QGridLayout *fill = frame(QStringLiteral("EasyFill Name:"));
    easy_fill_box_ = new QLineEdit(this);
    easy_fill_box_->setObjectName(QStringLiteral("Text2"));
    easy_fill_box_->setMaxLength(16);
    KeyCodeFilter::install(easy_fill_box_, easy_fill_key_accepted);
    easy_fill_length_ = new QLabel(QStringLiteral("0"), this);
    easy_fill_length_->setObjectName(QStringLiteral("Label2(20)"));
    connect(easy_fill_box_, &QLineEdit::textChanged, easy_fill_length_,
        [this](const QString &text) { easy_fill_length_->setText(QString::number(text.size())); });
    fill_series_check_ = new QCheckBox(QStringLiteral("Fill Series"), this);
    fill_series_check_->setObjectName(QStringLiteral("Check2"));
    fill->addWidget(easy_fill_box_, 0, 0);
    fill->addWidget(easy_fill_length_, 0, 1);
    fill->addWidget(fill_series_check_, 1, 0);
    button(fill, "Command12", "Go", 1, 1, [this] { easy_fill(); });

    QGridLayout *keys = frame(QStringLiteral("QuickKey:"));
    button(keys, "Command9", "Clear All", 0, 0, [this] {
        run_tool(clear_quick_keys);
    })->setToolTip(QStringLiteral("Reset All QKeys to 'None'"));
    button(keys, "Command17", "Copy In Name", 1, 0, [this] {
        run_tool(copy_quick_key_into_name);
    })->setToolTip(QStringLiteral("This option will copy the Qkey number in the Groupname"));

    QGridLayout *close = frame(QString());
    button(close, "Command10", "Cancel", 0, 0, [this] { reject(); });
    button(close, "Command11", "Ok", 1, 0, [this] { ok(); });
    // layout() hands back a plain QLayout, which has no addLayout(); the cast holds because the
    // constructor installs a QVBoxLayout.
    static_cast<QBoxLayout *>(layout())->addLayout(tools);
}

// Takes the texts exactly as typed, with no check of lengths or numbers. A quick-key list without
// a choice gives an empty text.
GroupRows GroupSetupDialog::rows() const
{
    GroupRows out;
    for (size_t k = 0; k < out.size(); ++k) {
        const Row &row = rows_[k];
        GroupRow &r = out[k];
        r.active = row.active->isChecked();
        r.name = row.name->text();
        r.quick_key = row.quick_key->currentText();
        r.lockout = row.lockout->isChecked();
        r.gps = row.gps->isChecked();
        r.latitude = row.latitude->text();
        r.longitude = row.longitude->text();
        r.range = row.range->text();
    }
    return out;
}

void GroupSetupDialog::show_rows(const GroupRows &rows)
{
    for (size_t k = 0; k < rows.size(); ++k) {
        Row &row = rows_[k];
        const GroupRow &r = rows[k];
        row.active->setChecked(r.active);
        // setText() moves the cursor to the end and drops the selection and undo history, so a
        // name that has not changed is left alone.
        if (row.name->text() != r.name)
            row.name->setText(r.name);
        // A text the list lacks keeps the choice.
        const int key = row.quick_key->findText(r.quick_key);
        if (key >= 0)
            row.quick_key->setCurrentIndex(key);
        row.lockout->setChecked(r.lockout);
        row.gps->setChecked(r.gps);
        row.latitude->setText(r.latitude);
        row.longitude->setText(r.longitude);
        row.range->setText(r.range);
    }
}

// The tool gets all rows at once, so it can copy from one to the others, and fields it leaves
// alone come back as they were typed. Nothing reaches pages_ here.
void GroupSetupDialog::run_tool(const std::function<void(GroupRows &)> &tool)
{
    GroupRows r = rows();
    tool(r);
    show_rows(r);
}

void GroupSetupDialog::easy_fill()
{
    const QString text = easy_fill_box_->text();
    const bool series = fill_series_check_->isChecked();
    // The bulk:: prefix is needed: inside the class the member easy_fill() hides the free
    // function.
    run_tool([&](GroupRows &r) { bulk::easy_fill(r, text, series); });
}

void GroupSetupDialog::ok()
{
    GroupRows r = rows();
    bool any = false;
    for (const GroupRow &row : r)
        any = any || row.active;
    // The message does not stop Ok: with no tick the rows are still written and the dialog is
    // accepted. The test runs first because write_group_rows() takes r by reference and may switch
    // a row on.
    if (!any)
        core::dialogs().message(QStringLiteral("At least one group must be selected"));
    write_group_rows(r, pages_, name_width_);
    accept();
}

// Double-clicking a header runs tick_column() with its default of true, so it ticks the column and
// a second double-click does not clear it. The event is swallowed after that; other events go on
// to QDialog.
bool GroupSetupDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        const GroupColumn columns[] = {GroupColumn::Active, GroupColumn::Gps, GroupColumn::Lockout};
        for (size_t i = 0; i < tick_headers_.size(); ++i) {
            if (watched == tick_headers_[i]) {
                const GroupColumn column = columns[i];
                run_tool([column](GroupRows &r) { tick_column(r, column); });
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void GroupSetupDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // The top 30 % fades from a light cyan at the edge to white, one line per twip as drawn.
    QPainter painter(this);
    // Example for a height of 400: h_twips is 6000 and band 120. At y = 0, n is 1801 and red is
    // 255 - 38.1, rounded to 217; at y = 120, n is 1 and red has reached 255, which is white.
    const double h_twips = height() * 15.0;
    const int band = int(0.3 * height());
    for (int y = 0; y <= band; ++y) {
        const double n = 0.3 * h_twips - y * 15.0 + 1;
        const int red = int(std::lround(255 - 127 * n / h_twips));
        painter.setPen(QColor(std::clamp(red, 0, 255), 255, 255));
        painter.drawLine(0, y, width(), y);
    }
}

} // namespace bulk
