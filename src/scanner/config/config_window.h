// The configuration editor window "Config Editor": the scanner's global settings on ten pages,
// bound both ways to the values, with the input rules of its boxes and the configuration file
// commands. The main window creates it once and shows it modally; Close only hides it.
#pragma once

#include "core/program_options.h"
#include "scanner/config/config_values.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace core {
struct PortSettings;
class PortGuard;
} // namespace core

namespace scanner::config {

class ConfigTransfer;

// The configuration editor (frm_config).
class ConfigWindow : public QDialog
{
    Q_OBJECT
public:
    // The file dialogs open where the options say.
    explicit ConfigWindow(const core::ProgramOptions &options, QWidget *parent = nullptr);

    // The settings the window shows; the scanner transfer reads and sets them here.
    ConfigValues &values() { return values_; }
    const ConfigValues &values() const { return values_; }

    // The widget with the documented name ("Combo24(0)", "Command9"); null when none is shown.
    QWidget *control(const QString &name) const { return controls_.value(name); }

    // Save: writes the controls into a configuration file the user names (Command9).
    void save_config_file();
    // Open: loads a configuration file the user names into the controls (Command2).
    void open_config_file();
    // The value of a key in the configuration file last opened, or the default.
    QString config_file_value(const QString &key, const QString &default_value) const;
    // The file that Open last loaded; empty until then.
    QString config_file_path() const { return config_file_path_; }

    // The port the transfer opens and the guard of the windows that hold it (not owned).
    void set_scanner_port(const core::PortSettings *settings, const core::PortGuard *guard);
    // The scanner transfer behind "Read From Scanner", "Send To Scanner" and "Reset Scanner".
    ConfigTransfer &transfer() { return *transfer_; }
    // Command4 "check": builds the close-call line and tidies the boxes for a send.
    QString send_close_call();

    // The Tab order of the custom search rows and of the SAME groups.
    void set_search_tab_order();
    void set_weather_tab_order();

public Q_SLOTS:
    // Close (Command6, also the title bar and Esc): stores "P2 models" and hides the window.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const core::ProgramOptions &options_;
    QComboBox *make_list(const QString &name);
    QCheckBox *make_check(const QString &name, const QString &caption = {});
    QLineEdit *make_text(const QString &name, int width = 0);
    QLabel *make_label(const QString &caption, const QString &name = {});
    QLabel *make_heading(const QString &caption, const QString &name);
    QGroupBox *make_frame(const QString &name, const QString &caption);
    QPushButton *make_button(const QString &name, const QString &caption);
    void add_control(const QString &name, QWidget *widget);
    void refresh_control(const QString &name);
    void tick(const QString &source);
    void chain_tab_order(const QStringList &sequence);
    void transfer_running(bool running);
    void show_progress(int value);
    void show_step(const QString &text);
    void show_backlight_event();
    void show_refused_box(const QString &name);
    void offer_model_entries();

    QWidget *close_call_page();
    QWidget *custom_search_page();
    QWidget *weather_page();
    QWidget *general_page();
    QWidget *tone_out_page();
    QWidget *search_settings_page();
    QWidget *broadcast_screen_page();
    QWidget *service_search_page();
    QWidget *bear_tracker_page();
    QWidget *band_scope_page();
    QWidget *button_bar();
    QWidget *progress_row();

    ConfigValues values_;
    QHash<QString, QWidget *> controls_;
    QTabWidget *smart_tab_ = nullptr;
    QProgressBar *progress_ = nullptr;
    QLabel *step_ = nullptr;
    QPushButton *cancel_ = nullptr;
    QWidget *progress_row_ = nullptr;
    QString config_file_path_;
    ConfigTransfer *transfer_ = nullptr;
};

} // namespace scanner::config
