// The find and replace dialog `frm_find` ("Find/Replace Data"): marks or replaces a text in one
// column of the group page on show or of every group page. Modeless, above the other windows.
#pragma once

#include "core/group_pages.h"
#include "core/main_services.h"
#include "grid/grid_context.h"
#include "model/workspace.h"
#include "tools/find_replace.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tools {

class FindReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    FindReplaceDialog(model::Workspace &ws, core::EditingState &state, core::GroupPages *pages,
        grid::GridContext *grid_context, QWidget *parent = nullptr);

    // Fills the column list by the page on show, when it is empty.
    void fill_column_list();
    // Where a find says how many cells it marked (the main window's status line).
    void set_status_hook(std::function<void(const QString &)> hook)
    {
        status_hook_ = std::move(hook);
    }
    // "Find >" (Command1) and "Replace >" (Command2).
    void find_in_column();
    void replace_in_column();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    PagesOnShow pages_on_show() const;
    FindScope scope() const;

    model::Workspace &ws_;
    core::EditingState &state_;
    core::GroupPages *pages_;
    grid::GridContext *grid_ctx_;
    QLineEdit *find_box_ = nullptr;
    QLineEdit *replace_box_ = nullptr;
    QComboBox *column_list_ = nullptr;
    QRadioButton *current_bank_ = nullptr;
    QRadioButton *all_banks_ = nullptr;
    std::function<void(const QString &)> status_hook_;
};

} // namespace tools
