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
    EasyFillWindow(core::GroupPages &pages, model::Workspace &ws, QWidget *parent = nullptr);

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
    QLineEdit *text1_ = nullptr; // From
    QLineEdit *text2_ = nullptr; // To
    QLineEdit *text6_ = nullptr; // Start
    QComboBox *combo3_ = nullptr; // Step
    QCheckBox *check3_ = nullptr; // "Stop:"
    QLineEdit *text4_ = nullptr; // Stop
    QCheckBox *check2_ = nullptr; // "Use Frequency As Tag"
    QLineEdit *text3_ = nullptr; // the tag
    QLabel *label7_ = nullptr; // the tag's length
    QCheckBox *check3d1_ = nullptr; // "Fill Series"
    QComboBox *ctc_ = nullptr; // tones
    QCheckBox *check1_ = nullptr; // "Auto Increase"
    std::map<int, QCheckBox *> ef_;
    std::map<int, QComboBox *> ec_;
    QPushButton *command5_ = nullptr; // Apply
};

} // namespace tools
