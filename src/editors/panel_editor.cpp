/*
 * Carries edits from a panel's boxes into the strings bound to them, and decides when those
 * strings are committed. Typing writes straight into the bound string; a box under a rule is also
 * marked as typed, and keep_typed_values puts its text into the form the rule gives when a box
 * loses focus, on Enter, or before write_records writes. Replacements worth telling gather in
 * untold_ for one message. Quick key choices restart a timer, whose end commits the panel and
 * recounts the keys. The bound strings are not owned and must outlive the editor.
 */
#include "editors/panel_editor.h"

#include "core/alpha_tag_text.h"
#include "core/dialogs.h"
#include "editors/cell_editing.h"
#include "editors/editor_controls.h"
#include "editors/quick_key_picker.h"
#include "editors/system_panel.h"
#include "model/field_rules.h"
#include "model/field_text.h"
#include "model/records.h"
#include "model/table_rebuild.h"
#include "ui/key_code_filter.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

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
    // Each start() begins the wait anew, so several quick key changes in a row end in one commit
    // and one count.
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
    // textEdited comes for the user's edits only, so filling the box by setText does not mark the
    // system edited; textChanged below comes for both.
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
        // setText emits no textEdited, so the string and the edited mark are set by hand here.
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
    // The validator acts on each keystroke, clamped_hold only in keep_typed_values, so a
    // half-typed number is not changed under the user.
    hold_time_box_->setValidator(digit_validator(hold_time_box_));
    // The system's and the site's hold time keep the same numbers.
    hold_to_rule(hold_time_box_, hold, QStringLiteral("The hold time"), clamped_hold,
        model::rule_takes_text(
            model::field_rule(model::KeyKind::System, model::system_field::hold)));
    return hold_time_box_;
}

namespace {

// Whether a text written for the one typed is what was typed: the text itself, a code in the
// field's case ("2a5" is 2A5), the same whole number ("045" is 45), or a value for an empty box.
bool same_value(const QString &typed, const QString &written)
{
    if (written == typed || written == typed.toUpper() || typed.trimmed().isEmpty())
        return true;
    bool typed_number = false;
    bool written_number = false;
    // A failed conversion returns 0, so without the flags "abc" replaced by "0" would pass as the
    // same number and go untold.
    const qlonglong a = typed.trimmed().toLongLong(&typed_number);
    const qlonglong b = written.toLongLong(&written_number);
    return typed_number && written_number && a == b;
}

} // namespace

void PanelEditor::hold_to_rule(QLineEdit *box, QString *value, const QString &place,
    std::function<QString(const QString &)> keep, const QString &takes)
{
    // An index, not a pointer: a later push_back may move the boxes in memory, while the index
    // still finds this one as long as none is removed.
    const size_t index = ruled_boxes_.size();
    ruled_boxes_.push_back({box, value, place, std::move(keep), takes});
    connect(box, &QLineEdit::textEdited, this, [this, value, index](const QString &text) {
        *value = text;
        ruled_boxes_[index].typed = true;
        mark_user_change();
    });
    box->installEventFilter(this);
}

void PanelEditor::keep_typed_values(Telling telling)
{
    for (RuledBox &ruled : ruled_boxes_) {
        if (!ruled.typed)
            continue;
        // Cleared first, so a box is treated once per edit; setText below does not set it again,
        // as it emits no textEdited.
        ruled.typed = false;
        const QString typed = *ruled.value;
        const QString written = ruled.keep(typed);
        *ruled.value = written;
        if (ruled.box->text() != written)
            ruled.box->setText(written);
        // If the rule turns "045" into "45", the box changes without a message; a different number
        // is reported.
        if (!same_value(typed, written))
            untold_.add({ruled.place, typed, written, false, ruled.takes});
    }
    if (untold_.count == 0)
        return;
    // In the middle of a focus change a dialog would move the focus itself, so that message is
    // queued until control is back in the event loop.
    if (telling == Telling::Now)
        tell_kept_values();
    else
        QMetaObject::invokeMethod(this, &PanelEditor::tell_kept_values, Qt::QueuedConnection);
}

void PanelEditor::forget_typed_values()
{
    // Drops just the marks: the strings stay as typed, and keep_typed_values passes over them
    // until the next edit.
    for (RuledBox &ruled : ruled_boxes_)
        ruled.typed = false;
}

void PanelEditor::tell_kept_values()
{
    if (untold_.count == 0)
        return;
    // Emptied before the dialog opens, so a second queued call finds a count of 0 and does not
    // repeat the message.
    const QString message =
        model::changed_texts_message(std::exchange(untold_, model::ChangedTexts {}));
    core::dialogs().message(message, core::Buttons::Ok, core::Icon::Warning);
}

bool PanelEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Before the box itself: it then finishes its edit with the text held.
    if (event->type() == QEvent::FocusOut) {
        keep_typed_values(Telling::OnceTheFocusRests);
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The event still goes on to the box, which handles Enter with the corrected text.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            keep_typed_values(Telling::Now);
        if (key->matches(QKeySequence::Paste)) {
            // A paste the box refuses whole (letters into a number) leaves what it holds, and
            // says so, where the box alone would drop it without a word.
            auto *box = qobject_cast<QLineEdit *>(watched);
            const auto ruled = std::find_if(ruled_boxes_.begin(), ruled_boxes_.end(),
                [box](const RuledBox &r) { return r.box == box; });
            if (box && ruled != ruled_boxes_.end() && box->validator()) {
                const QString pasted = QGuiApplication::clipboard()->text();
                QString after = box->text();
                const bool selected = box->hasSelectedText();
                // Works out the text the paste would give: with "123" in a box of at most 4
                // characters, "45" at the end gives "12345" and is refused. Text the validator
                // calls Intermediate is let through.
                after.replace(selected ? box->selectionStart() : box->cursorPosition(),
                    selected ? box->selectedText().size() : 0, pasted);
                int position = 0;
                if (after.size() > box->maxLength()
                    || box->validator()->validate(after, position) == QValidator::Invalid) {
                    core::dialogs().message(
                        QStringLiteral("%1: %2 was not pasted (it takes %3).")
                            .arg(ruled->place, model::quoted_text(pasted), ruled->takes),
                        core::Buttons::Ok, core::Icon::Warning);
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PanelEditor::bind_quick_key(QComboBox *list)
{
    quick_key_list_ = list;
    // activated comes only for the user's own choice, so setting the list from choose_quick_key
    // does not come back here.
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
    // The label is made together with the box, so this check covers both.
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
    // A negative result means no key is free; nothing changes then.
    const int key = next_free_quick_key(ws_);
    if (key >= 0)
        choose_quick_key(key);
}

void PanelEditor::refresh_quick_keys()
{
    // Stopped before the commit, so that a write_records reached from it finds the timer idle and
    // leaves the count to the call below, which has to follow the commit to include this panel's
    // key.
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
    // While showing_ is set, a change in the boxes does not count as the user's.
    if (!showing_)
        ws_.mark_edited(editing_.current_system_index);
}

void PanelEditor::write_records(const std::function<void()> &write, model::EditRefresh refresh)
{
    // A text still being typed goes in as its field keeps it, as leaving its box would have it.
    keep_typed_values(Telling::Now);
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
        // The stopped timer would also have renewed the counts, so that half of its work is done
        // here, without the commit.
        show_quick_key_counts();
    }
}

} // namespace editors
