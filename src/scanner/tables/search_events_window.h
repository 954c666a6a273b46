// The search-events window `frm_sevent`: ten custom search ranges (start, end, alpha tag) of the
// profile, each with a list of the presets of "SRC.TXT".
#pragma once

#include "scanner/tables/search_events.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLineEdit;

namespace scanner::tables {

class SearchEventsWindow : public QDialog
{
    Q_OBJECT
public:
    // `table` is the profile's search-range table; "Ok" writes rows 0..9 into it.
    SearchEventsWindow(core::SearchRangeTable &table, int tag_length, const QString &presets_path,
        QWidget *parent = nullptr);

    SearchEventRows rows() const;
    QLineEdit *start_box(int i) const { return start_[size_t(i)]; }
    QLineEdit *end_box(int i) const { return end_[size_t(i)]; }
    QLineEdit *tag_box(int i) const { return tag_[size_t(i)]; }
    QComboBox *preset_list(int i) const { return presets_[size_t(i)]; }

    // Choosing item `item` of row i's preset list.
    void choose_preset(int row, int item);
    // Command1 "Ok".
    void ok();
    // The hidden Command6 "Clear".
    void clear_ranges();

private:
    void show_rows(const SearchEventRows &rows);

    core::SearchRangeTable &table_;
    const int tag_length_;
    core::SearchPresetTable preset_table_ {};
    std::array<QLineEdit *, search_event_rows> start_ {};
    std::array<QLineEdit *, search_event_rows> end_ {};
    std::array<QLineEdit *, search_event_rows> tag_ {};
    std::array<QComboBox *, search_event_rows> presets_ {};
};

} // namespace scanner::tables
