// What the system and site editors share: the name box with its length label and alignment
// buttons, the hold-time box, the quick-key list with its picker and one-shot refresh (`Timer4`),
// the marks of a user's change, and their writes through the workspace's edit path.
#pragma once

#include "core/main_services.h"
#include "editors/editor_hooks.h"
#include "model/field_text.h"
#include "model/workspace.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace editors {

class QuickKeyPicker;

class PanelEditor : public QWidget
{
    Q_OBJECT
public:
    // When an editor's pages are made: at once, or by build_pages() before the editor is first
    // shown (a start-up that may never show the editor saves their making).
    enum class Pages { Now, Later };

    // Makes the pages left for later, showing the values (and the type's pages) as they would
    // stand had they been made at once. Nothing when they are made.
    virtual void build_pages() = 0;
    // Click of the hidden `cmd_nu_opslaan`: the commit for the browser's current selection.
    virtual void commit_current() = 0;
    // The quick-key refresh of `Timer4`: the commit, then the picker's colours.
    void refresh_quick_keys();
    void set_refresh_interval(int ms) { timer_.setInterval(ms); }
    QuickKeyPicker *picker() const { return picker_; }

protected:
    // `quick_key` is the value the quick-key list shows, written whether or not the list is made.
    PanelEditor(model::Workspace &ws, core::EditingState &editing, EditorHooks hooks,
        QString *quick_key, int refresh_ms, QWidget *parent);

    // The name box `txt_sysname` (16 characters), its length label `Label2` and the alignment
    // buttons, added to the row; typing and aligning write `*name`.
    QLineEdit *add_name_box(QHBoxLayout *row, QString *name);
    // The hold-time box `txt_hold`: digits, held to 0..255 when it loses the focus.
    QLineEdit *make_hold_box(QString *hold);
    // A box whose text is held to what its record field keeps (`keep` gives that of a text;
    // `takes` says what the field takes, "0 to 255"): typing writes `*value`; leaving the box,
    // Enter or a commit writes the typed text as the field keeps it into the box and `*value`,
    // and a message names the box (`place`) and each value written otherwise than typed. A paste
    // the box refuses whole leaves what it holds, and is named too.
    void hold_to_rule(QLineEdit *box, QString *value, const QString &place,
        std::function<QString(const QString &)> keep, const QString &takes);
    // The typed texts of the boxes held to their rules (hold_to_rule), what was written otherwise
    // told now, or once the focus has come to rest.
    enum class Telling { Now, OnceTheFocusRests };
    void keep_typed_values(Telling telling);
    // The boxes show values the program gave: nothing typed is left to hold.
    void forget_typed_values();
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The quick-key list writes the quick key; a choice updates the label and arms the refresh.
    void bind_quick_key(QComboBox *list);
    // The picker, whose double-click chooses a key; it hides over the given areas.
    QuickKeyPicker *make_picker(QWidget *strip_parent, const QList<QWidget *> &hide_over);

    // Counts the quick keys in use and shows the counts beside the panel's list, once it is made.
    void show_quick_key_counts();
    // The window's label and status follow the name and the quick key.
    virtual void name_changed() = 0;
    // The name as the name box shows it, or would once made (cut to the box's length).
    QString shown_name(const QString &name) const;
    // The name's length in `Label2`, blank for an empty name.
    void show_name_length();
    // The key, shown in the list once it is made.
    void choose_quick_key(int key);
    // After the caller's commit: the lowest key no system or site uses, when there is one.
    void choose_free_quick_key();
    // A user's change marks the browser's current system (or a change of no system).
    void mark_user_change();
    // Runs a write of the data tree through the workspace's edit path, with the refresh asked.
    void write_records(const std::function<void()> &write, model::EditRefresh refresh);

    model::Workspace &ws_;
    core::EditingState &editing_;
    EditorHooks hooks_;
    QTimer timer_;
    // True while the values are put into the controls: nothing of that is a user's change.
    bool showing_ = false;
    // True while the editor is reset before the next record is shown in it: that is no rename, so
    // the browser's label and the status keep their texts.
    bool resetting_ = false;
    QLineEdit *name_box_ = nullptr;
    QLineEdit *hold_time_box_ = nullptr;
    QLabel *name_length_label_ = nullptr;
    QComboBox *quick_key_list_ = nullptr;
    QuickKeyPicker *picker_ = nullptr;

private:
    struct RuledBox
    {
        QLineEdit *box = nullptr;
        QString *value = nullptr;
        QString place;
        std::function<QString(const QString &)> keep;
        QString takes;
        bool typed = false; // typed into since its text was last held to the rule
    };
    void tell_kept_values();

    QString *quick_key_ = nullptr;
    std::vector<RuledBox> ruled_boxes_;
    // What the boxes wrote otherwise than typed and is still to be told.
    model::ChangedTexts untold_;
};

} // namespace editors
