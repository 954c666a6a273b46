// The system editor `frm_mdi_systemedit`: binds its controls to a SystemValues model, switches
// the pages by type, follows the name in the browser and keeps the quick-key picker.
#pragma once

#include "browser/editors.h"
#include "core/main_services.h"
#include "editors/editor_controls.h"
#include "editors/editor_hooks.h"
#include "editors/panel_editor.h"
#include "editors/system_panel.h"
#include "model/field_rules.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace editors {

class SystemEditorWindow : public PanelEditor, public browser::SystemEditor
{
    Q_OBJECT
public:
    SystemEditorWindow(model::Workspace &ws, core::EditingState &editing, EditorHooks hooks,
        QWidget *parent = nullptr, Pages pages = Pages::Now);

    void build_pages() override;
    // Room for every page, the trunk page a conventional system takes away included.
    QSize sizeHint() const override;

    // browser::SystemEditor
    void commit(int system) override; // cmd_opslaan_Click
    void clear() override; // cmd_default_Click
    void fill(const browser::SystemPanel &panel) override;
    void refresh_later() override; // arms Timer4

    const SystemValues &values() const { return values_; }
    // The records the editor's next commit adds to the tree (the trunk record its system lacks).
    int uncommitted_records() const;
    // The system's file changed (it was saved, or the file names were cleared): the label shows
    // the new one, so that a commit keeps it. Nothing for a system the editor does not hold.
    void show_file_path(int system, const QString &path);
    // Click of the hidden `cmd_nu_opslaan`: the commit for the browser's current system.
    void commit_current() override;
    // "Load Defaults" (`cmd_default`): the panel's defaults, the type and the file kept: a
    // system's kind changes only by the type list, where the user sees its groups change with it,
    // and its file only by a save under another name.
    void load_defaults();
    // "Refresh", "Find Next Free Qkey", "Qkey Status".
    void refresh_browser();
    void find_next_free_quick_key();
    void show_quick_key_status();
    // The type switch for the type at the list's index.
    void switch_type(int code);
    // The user's choice of the type at the list's index: the switch, unless the group pages'
    // question about records the type cannot show keeps the type the system had.
    void choose_type(int code);

private:
    void build();
    // The box takes what the record's field keeps, and is held to it (hold_to_rule).
    void hold_to_field_rule(
        QLineEdit *box, QString *value, const QString &place, const model::FieldRule &rule);
    QWidget *build_general();
    QWidget *build_trunk();
    void show_values();
    // The pages, the list and the controls a type shows.
    void show_type_layout(const TypeLayout &layout);
    void name_changed() override;
    // The main commit into the loaded system's records, with the refresh asked.
    void commit_loaded(model::EditRefresh refresh);

    SystemValues values_;
    // The system whose panel the editor was filled with (0 for none): a commit writes only into
    // it, never defaults or the values of one system into another. "Load Defaults" keeps it.
    int filled_system_ = 0;
    QString type_tag_ = QStringLiteral("[C] ");
    // The type the pages were last switched to, and the type text the panel held with it.
    int switched_type_ = 0;
    QString switched_type_text_ = QStringLiteral("Conventional");
    // Whether the pages were switched after the values were last shown (while the pages are not
    // made yet).
    bool switched_since_shown_ = false;

    QTabWidget *tabs_ = nullptr;
    QLineEdit *number_tag_box_ = nullptr;
    QLineEdit *p25_nac_box_ = nullptr;
    QLabel *upgrade_warning_label_ = nullptr;
    QLabel *file_name_label_ = nullptr;
    QComboBox *system_type_list_ = nullptr;
    std::unique_ptr<ControlBinder<SystemValues>> binder_;
    std::array<QComboBox *, 8> fleet_block_lists_ {};
    std::array<QCheckBox *, 10> group_quick_key_checks_ {};
    std::array<QRadioButton *, 6> options_ {}; // Option1, Option4, Option5: (0) and (1) each
    QList<QWidget *> conventional_only_;
};

} // namespace editors
