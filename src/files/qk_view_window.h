// frm_qkview: the quick-key layout viewer and editor. Eleven lists show which systems and sites
// (system view, ten keys a page) or which groups of one system (group view) sit on which quick
// key; the user moves entries between lists by drag and drop. Every change of page or view,
// "Print Overview" and "Ok" write the layout on show into the records; "Cancel" does not.
#pragma once

#include "files/qk_view.h"
#include "model/workspace.h"

#include <QDate>
#include <QDialog>
#include <QListWidget>
#include <array>

class QComboBox;
class QLabel;
class QMimeData;
class QPushButton;
class QRadioButton;

namespace files {

class QuickKeyViewWindow;

// One key list. Its drags carry the list's number and window; only a drag from another list of
// the same window is accepted.
class QuickKeyList : public QListWidget
{
    Q_OBJECT
public:
    QuickKeyList(QuickKeyViewWindow *window, int index);
    int index() const { return index_; }

    static QString mime_type();
    // The drag data of a list of a window.
    static QMimeData *drag_data(const QuickKeyViewWindow *window, int index);

protected:
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;
    void startDrag(Qt::DropActions supported) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The list the data names, -1 when it comes from anywhere else.
    int source_of(const QMimeData *data) const;

    QuickKeyViewWindow *window_;
    int index_;
};

class QuickKeyViewWindow : public QDialog
{
    Q_OBJECT
public:
    explicit QuickKeyViewWindow(model::Workspace &ws, QWidget *parent = nullptr);

    // The lists as they stand.
    QuickKeyLists lists() const;
    QuickKeyList *list(int index) const { return lists_[size_t(index)]; }
    int current_view() const { return current_view_; }
    int current_page() const { return current_page_; }
    // The date the printouts carry.
    void set_today(const QDate &date) { today_ = date; }

    // show_datas, show_datag: the lists filled with the system view of the current page or the
    // group view of a system.
    void show_system_view();
    void show_group_view(int system);
    // dis_opt, dis_ena: the page buttons hidden or shown.
    void hide_page_buttons();
    void show_page_buttons();
    // process_new_keys, process_new_keysg: the layout on show written into the records.
    void write_system_view_keys();
    void write_group_view_keys();

    // The selector's choice (Combo1), a page button (Option1), a click on a list.
    void choose_view(int index);
    void choose_page(int page);
    void list_clicked(int index);
    // A drop on list `target` of what a drag from list `source` carries: the selected items of
    // the source move to the target, the last first.
    void drop_items(int source, int target);

    // "Print Overview" (Command2): writes the layout back, then prints the overview.
    void print_overview();
    // print_qgroup: the layout page of the ten lists; no command reaches it.
    void print_key_lists_page();
    // "Ok" (Command1) and "Cancel" (Command3).
    void ok();
    void cancel();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void fill(const QuickKeyLists &lists);
    void set_captions();
    void write_back();

    model::Workspace &ws_;
    QDate today_ = QDate::currentDate();
    int current_view_ = 0;
    int current_page_ = 0;
    std::array<QuickKeyList *, quick_key_list_count> lists_ {}; // ListView1(0..10)
    std::array<QLabel *, quick_key_list_count> captions_ {}; // Label1(0..10)
    std::array<QRadioButton *, 10> page_buttons_ {}; // Option1(0..9)
    QComboBox *view_choice_ = nullptr; // Combo1, the selector
    QLabel *status_ = nullptr; // Label4
};

} // namespace files
