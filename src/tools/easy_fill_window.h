// The Easy Fill dialog `frm_efill`: the range of rows, the start, step and stop of the
// frequencies and the field values to fill into the channel grid of the group page on show.
#pragma once

#include "core/group_pages.h"
#include "model/workspace.h"
#include "tools/easy_fill.h"

#include <QDialog>
#include <map>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tools {

class EasyFillWindow : public QDialog
{
    Q_OBJECT
public:
    // Opening numbers the channel rows from 1 for the rest of the run.
    // `room` is the data tree's room for the records of the pages' grids.
    EasyFillWindow(core::GroupPages &pages, model::Workspace &ws, grid::RecordRoom room = {},
        QWidget *parent = nullptr);

    void apply(); // Command5: the fill
    void ok(); // Command4: the fill, then closes
    void default_range(); // Command2: the first rows of a group
    void all_channels(); // Command7 (and Esc): every row of every group

    // The choices as the fill reads them.
    EasyFill choices() const;

protected:
    // Esc sets the whole range and leaves the dialog open.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build_range();
    void build_fill();
    void build_buttons();
    void show_by_columns();

    core::GroupPages &pages_;
    model::Workspace &ws_;
    grid::RecordRoom room_;
    QLineEdit *from_box_ = nullptr; // From
    QLineEdit *to_box_ = nullptr; // To
    QLineEdit *start_box_ = nullptr; // Start
    QComboBox *step_list_ = nullptr; // Step
    QCheckBox *stop_check_ = nullptr; // "Stop:"
    QLineEdit *stop_box_ = nullptr; // Stop
    QCheckBox *frequency_as_tag_check_ = nullptr; // "Use Frequency As Tag"
    QLineEdit *tag_box_ = nullptr; // the tag
    QLabel *tag_length_label_ = nullptr; // the tag's length
    QCheckBox *series_check_ = nullptr; // "Fill Series"
    QComboBox *tone_list_ = nullptr; // tones
    QCheckBox *tone_auto_check_ = nullptr; // "Auto Increase"
    std::map<int, QCheckBox *> field_checks_;
    std::map<int, QComboBox *> field_lists_;
    QPushButton *apply_button_ = nullptr; // Apply
};

} // namespace tools
