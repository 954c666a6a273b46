// The group setup dialog `frm_groupies`: the twenty groups of the system on show in one view,
// filled from the group editor's pages and written back on Ok, with the name, quick-key and
// column tools around the rows.
#pragma once

#include "bulk/group_rows.h"
#include "core/group_pages.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace bulk {

class WindowDrag;

class GroupSetupDialog : public QDialog
{
    Q_OBJECT
public:
    GroupSetupDialog(core::GroupPages &pages, int name_width, QWidget *parent = nullptr);

    // The rows as the controls show them, and showing rows.
    GroupRows rows() const;
    void show_rows(const GroupRows &rows);

    void ok(); // Command11
    // The tools: they change the rows' controls only.
    void run_tool(const std::function<void(GroupRows &)> &tool);
    void easy_fill(); // Command12 "Go"
    WindowDrag *drag() const { return drag_; }
    QWidget *rows_area() const { return rows_area_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Row
    {
        QLabel *number = nullptr;
        QCheckBox *active = nullptr;
        QLineEdit *name = nullptr;
        QLabel *count = nullptr;
        QComboBox *quick_key = nullptr;
        QCheckBox *lockout = nullptr;
        QCheckBox *gps = nullptr;
        QLineEdit *latitude = nullptr;
        QLineEdit *longitude = nullptr;
        QLineEdit *range = nullptr;
    };
    void build_rows();
    void build_tools();

    core::GroupPages &pages_;
    int name_width_;
    std::array<Row, core::GroupPages::page_count> rows_;
    QWidget *rows_area_ = nullptr; // Frame2
    QLineEdit *easy_fill_box_ = nullptr; // Text2, the EasyFill name
    QCheckBox *fill_series_check_ = nullptr; // Check2 "Fill Series"
    QLabel *easy_fill_length_ = nullptr; // Label2(20), the length of the EasyFill name
    std::array<QLabel *, 3> tick_headers_ {}; // "Active:", "GPS:", "L/O"
    WindowDrag *drag_ = nullptr;
};

} // namespace bulk
