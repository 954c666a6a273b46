// The bank names set-up, `frm_banknames`: forty name boxes (banks 0..19 shown, 20..39 on a hidden
// panel), the eleven tools, "Use Global Banknames" and Ok, which stores the names.
#pragma once

#include "tools/bank_names.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace model {
class Workspace;
}

namespace tools {

class BankNamesDialog : public QDialog
{
    Q_OBJECT
public:
    BankNamesDialog(model::Workspace &ws, QWidget *parent = nullptr);

    // show_bank_names: the in-memory names into the boxes.
    void show_bank_names();
    // Click of `Command3`(index).
    void run_tool(BankNameTool tool);
    // Click of `Command1` "Ok".
    void ok();

private:
    QWidget *build_panel(int first_box);
    QStringList box_texts() const;

    model::Workspace &ws_;
    int width_;
    std::array<QLineEdit *, bank_name_boxes> name_boxes_ {};
    QCheckBox *global_names_check_ = nullptr;
};

} // namespace tools
