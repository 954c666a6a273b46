// The memory manager, `frm_bankedit` ("Edit Memory Banks"): the source and target bank lists, the
// kinds of data, the operation and the bank tag; Apply runs the bank operation on the group
// editor's pages and marks the shown system when a grid changed.
#pragma once

#include "tools/bank_edit.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace model {
class Workspace;
}

namespace tools {

class BankEditDialog : public QDialog
{
    Q_OBJECT
public:
    // `room` is the data tree's room for the records of the pages' grids.
    BankEditDialog(model::Workspace &ws, core::GroupPages &pages, grid::RecordRoom room = {},
        QWidget *parent = nullptr);

    // Recomputes the empty marks and rebuilds both lists.
    void fill_bank_lists();
    // Click of `Command1` "&Apply".
    void apply();
    // Click of `command3` "Ok": applies what is pending, then closes.
    void ok();
    bool changes_pending() const { return changes_pending_; }

    void done(int result) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void choose();
    void choose_operation(int index);
    BankChoice choice() const;

    model::Workspace &ws_;
    core::GroupPages &pages_;
    grid::RecordRoom room_;
    bool changes_pending_ = false;
    std::array<QLabel *, 2> bank_labels_ {};
    std::array<QComboBox *, 2> bank_lists_ {};
    QCheckBox *tag_check_ = nullptr;
    std::array<QCheckBox *, 3> data_checks_ {};
    std::array<QRadioButton *, 4> operation_options_ {};
    QPushButton *apply_button_ = nullptr;
};

} // namespace tools
