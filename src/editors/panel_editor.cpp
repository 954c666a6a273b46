#include "editors/panel_editor.h"

#include "core/alpha_tag_text.h"
#include "editors/cell_editing.h"
#include "editors/editor_controls.h"
#include "editors/quick_key_picker.h"
#include "editors/system_panel.h"
#include "model/field_text.h"
#include "model/records.h"
#include "model/table_rebuild.h"
#include "ui/key_code_filter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace editors {

PanelEditor::PanelEditor(model::Workspace &ws, core::EditingState &editing, EditorHooks hooks,
    QString *quick_key, int refresh_ms, QWidget *parent)
    : QWidget(parent)
    , ws_(ws)
    , editing_(editing)
    , hooks_(std::move(hooks))
    , quick_key_(quick_key)
{
    timer_.setObjectName(QStringLiteral("Timer4"));
    timer_.setSingleShot(true);
    timer_.setInterval(refresh_ms);
    connect(&timer_, &QTimer::timeout, this, &PanelEditor::refresh_quick_keys);
}

QLineEdit *PanelEditor::add_name_box(QHBoxLayout *row, QString *name)
{
    name_box_ = new QLineEdit(this);
    name_box_->setObjectName(QStringLiteral("txt_sysname"));
    name_box_->setMaxLength(model::name_length());
    // A paste or any other edit takes the characters typing gives a name, Enter passing as the
    // box has it.
    ui::KeyCodeFilter::install_on_name_box(
        name_box_, [](int code) { return code == 13 || key_filter_name(code); },
        QStringLiteral("The name"));
    connect(name_box_, &QLineEdit::textEdited, this, [this, name](const QString &text) {
        *name = text;
        mark_user_change();
    });
    connect(name_box_, &QLineEdit::textChanged, this, [this] { name_changed(); });
    name_length_label_ = new QLabel(this);
    name_length_label_->setObjectName(QStringLiteral("Label2"));
    name_length_label_->setToolTip(QStringLiteral("number of characters"));
    name_length_label_->setMinimumWidth(20);
    row->addWidget(name_box_);
    row->addWidget(name_length_label_);
    add_align_buttons(row, this, [this, name](int mode) {
        QString text = name_box_->text();
        *name = core::justify_text(text, mode);
        name_box_->setText(*name);
        mark_user_change();
    });
    return name_box_;
}

QLineEdit *PanelEditor::make_hold_box(QString *hold)
{
    hold_time_box_ = new QLineEdit(this);
    hold_time_box_->setObjectName(QStringLiteral("txt_hold"));
    hold_time_box_->setMaxLength(4);
    hold_time_box_->setValidator(digit_validator(hold_time_box_));
    connect(hold_time_box_, &QLineEdit::textEdited, this, [this, hold](const QString &text) {
        *hold = text;
        mark_user_change();
    });
    connect(hold_time_box_, &QLineEdit::editingFinished, this, [this, hold] {
        *hold = clamped_hold(hold_time_box_->text());
        hold_time_box_->setText(*hold);
    });
    return hold_time_box_;
}

void PanelEditor::bind_quick_key(QComboBox *list)
{
    quick_key_list_ = list;
    connect(list, &QComboBox::activated, this, [this] {
        name_changed();
        timer_.start();
    });
}

QuickKeyPicker *PanelEditor::make_picker(QWidget *strip_parent, const QList<QWidget *> &hide_over)
{
    picker_ = new QuickKeyPicker(strip_parent, this);
    picker_->key_chosen = [this](int key) { choose_quick_key(key); };
    for (QWidget *area : hide_over)
        picker_->hide_over(area);
    return picker_;
}

QString PanelEditor::shown_name(const QString &name) const
{
    return name_box_ ? name_box_->text() : name.left(model::name_length());
}

void PanelEditor::show_name_length()
{
    if (!name_box_)
        return;
    const QString name = name_box_->text();
    name_length_label_->setText(name.isEmpty() ? QString() : QString::number(name.size()));
}

void PanelEditor::choose_quick_key(int key)
{
    *quick_key_ = QString::number(key);
    if (quick_key_list_)
        select_text(quick_key_list_, *quick_key_);
    mark_user_change();
    name_changed();
    timer_.start();
}

void PanelEditor::choose_free_quick_key()
{
    const int key = next_free_quick_key(ws_);
    if (key >= 0)
        choose_quick_key(key);
}

void PanelEditor::refresh_quick_keys()
{
    timer_.stop();
    commit_current();
    show_quick_key_counts();
}

void PanelEditor::show_quick_key_counts()
{
    model::count_quick_keys(ws_);
    if (picker_)
        picker_->show_counts(ws_.quick_key_counts, model::quick_key_value(*quick_key_));
}

void PanelEditor::mark_user_change()
{
    if (!showing_)
        ws_.mark_edited(editing_.current_system_index);
}

void PanelEditor::write_records(const std::function<void()> &write, model::EditRefresh refresh)
{
    // The editors commit themselves here: the change runs without another commit first.
    ws_.apply(
        [&write, refresh]() -> std::optional<model::Edit> {
            write();
            return model::Edit {{}, refresh};
        },
        model::EditCommit::None);
    // The panel is written: a refresh still waiting would write it again later, over what
    // another window (a bulk editor) may have changed by then.
    if (timer_.isActive()) {
        timer_.stop();
        show_quick_key_counts();
    }
}

} // namespace editors
