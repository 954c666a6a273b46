/*
 * Lets the user edit ten search ranges in a modal dialog and writes them back to the profile's
 * table on Ok. The constructor loads the presets, builds one grid row of boxes per range and fills
 * them from the table. From then on the text in the boxes is the working state: rows() reads it,
 * show_rows() writes it, and choosing a preset goes through both. The table is written in ok()
 * alone, so Cancel leaves it as it was.
 */
#include "scanner/tables/search_events_window.h"
#include "core/control_names.h"

#include "core/frequency.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace scanner::tables {

namespace {
using core::indexed;
} // namespace

SearchEventsWindow::SearchEventsWindow(
    core::SearchRangeTable &table, int tag_length, const QString &presets_path, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , table_(table)
    , tag_length_(tag_length)
{
    setObjectName(QStringLiteral("frm_sevent"));
    setWindowTitle(QStringLiteral("Search Events:"));
    setModal(true);
    // Loaded before the rows are built, since each list is filled from these choices and
    // choose_preset() later looks the number up in the same table.
    core::load_search_presets(presets_path, preset_table_);
    const std::vector<PresetChoice> choices = preset_choices(preset_table_);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Start:"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("End:"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Alpha Tag:"), this), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Preset Search Ranges:"), this), 0, 4);
    // Limits the characters alone: "1.2.3" or "--" still passes, so the value itself is checked
    // when the box is left.
    const auto *number =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.\\-]*")), this);
    for (int i = 0; i < search_event_rows; ++i) {
        auto *label = new QLabel(QString::number(i + 1), this);
        label->setObjectName(indexed("Label1", i));
        auto *start = new QLineEdit(this);
        start->setObjectName(indexed("Text1", i));
        auto *end = new QLineEdit(this);
        end->setObjectName(indexed("Text2", i));
        for (QLineEdit *box : {start, end}) {
            box->setMaxLength(9);
            box->setValidator(number);
            // Leaving a box checks its frequency.
            connect(box, &QLineEdit::editingFinished, this, [box] {
                if (box->text().isEmpty())
                    return;
                QString value = box->text();
                box->setText(core::check_frequency(value));
            });
        }
        auto *tag = new QLineEdit(this);
        tag->setObjectName(indexed("Text3", i));
        if (i == 0)
            tag->setMaxLength(tag_length);
        auto *list = new QComboBox(this);
        list->setObjectName(indexed("Combo3", i));
        list->setMinimumWidth(260);
        for (const PresetChoice &choice : choices)
            list->addItem(choice.text, choice.preset);
        // Adding the first item to an empty QComboBox selects it; -1 leaves the list blank until
        // the user picks. The activated signal answers user choices alone, so this call fills no
        // row.
        list->setCurrentIndex(-1);
        connect(list, &QComboBox::activated, this, [this, i](int item) { choose_preset(i, item); });
        start_[size_t(i)] = start;
        end_[size_t(i)] = end;
        tag_[size_t(i)] = tag;
        presets_[size_t(i)] = list;
        // Grid row 0 holds the headings, so range i sits in grid row i + 1.
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(start, i + 1, 1);
        grid->addWidget(end, i + 1, 2);
        grid->addWidget(tag, i + 1, 3);
        grid->addWidget(list, i + 1, 4);
    }
    auto *note = new QLabel(QStringLiteral("Preset Search ranges are stored in src.txt file.    "
                                           "You can edit src.txt in Notepad and add your personal "
                                           "preset ranges."),
        this);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: blue"));
    grid->addWidget(note, search_event_rows + 1, 4);

    auto *ok_button = new QPushButton(QStringLiteral("Ok"), this);
    ok_button->setObjectName(QStringLiteral("Command1"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    auto *clear = new QPushButton(QStringLiteral("Clear"), this);
    clear->setObjectName(QStringLiteral("Command6"));
    clear->hide();
    connect(ok_button, &QPushButton::clicked, this, &SearchEventsWindow::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(clear, &QPushButton::clicked, this, &SearchEventsWindow::clear_ranges);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_button);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    show_rows(search_event_rows_of(table_));
}

SearchEventRows SearchEventsWindow::rows() const
{
    SearchEventRows rows;
    for (int i = 0; i < search_event_rows; ++i)
        rows[size_t(i)] = {
            start_[size_t(i)]->text(), end_[size_t(i)]->text(), tag_[size_t(i)]->text()};
    return rows;
}

// QLineEdit::setText does not emit editingFinished, so text put in here skips the boxes' own
// frequency check; store_search_events() does the checking at Ok.
void SearchEventsWindow::show_rows(const SearchEventRows &rows)
{
    for (int i = 0; i < search_event_rows; ++i) {
        start_[size_t(i)]->setText(rows[size_t(i)].start);
        end_[size_t(i)]->setText(rows[size_t(i)].end);
        tag_[size_t(i)]->setText(rows[size_t(i)].tag);
    }
}

void SearchEventsWindow::choose_preset(int row, int item)
{
    QComboBox *list = presets_[size_t(row)];
    if (item < 0 || item >= list->count())
        return;
    // The item carries the preset it shows, whatever presets were skipped before it.
    const int preset = list->itemData(item).toInt();
    // Also refuses an item without a number, which reads as 0; the number is used below as a
    // direct index into the preset table.
    if (preset < 1 || preset > core::max_search_presets)
        return;
    // Takes all ten rows from the boxes, changes one and writes all back, so edits not yet stored
    // in the other rows survive.
    SearchEventRows r = rows();
    apply_preset(r[size_t(row)], preset_table_[size_t(preset)], tag_length_);
    show_rows(r);
}

// store_search_events() works on its own copy of the rows, so the boxes keep the typed text while
// the table gets the fixed form.
void SearchEventsWindow::ok()
{
    store_search_events(rows(), table_, tag_length_);
    accept();
}

// Empties both sides of each range but leaves the tags; the table follows only at Ok.
void SearchEventsWindow::clear_ranges()
{
    for (int i = 0; i < search_event_rows; ++i) {
        start_[size_t(i)]->clear();
        end_[size_t(i)]->clear();
    }
}

} // namespace scanner::tables
