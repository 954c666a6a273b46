// The transfer window "Communication XT series:": connects to the scanner on its own, checks the
// model, enters program mode and asks the scanner's state, shows the scanner's and the profile's
// systems in two check-box lists, the status lamps, progress and memory use, resets the scanner,
// and on close leaves program mode and releases the port. The listing, read, upload and deletion
// plug in as a TransferWork.
#pragma once

#include "core/port.h"
#include "model/data_tree.h"
#include "scanner/link/serial_link.h"
#include "scanner/transfer/lockout_id_read.h"
#include "scanner/transfer/transfer_work.h"

#include <QDialog>
#include <QPalette>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace model {
class Workspace;
}

namespace scanner {

enum class TransferMode { Read, Send };

// The intervals of the window, in milliseconds; tests shorten them.
struct TransferTiming
{
    int connect_delay = 250; // `Timer4`: the connect after the window opened
    int close_guard = 500; // `Timer9`: a close before this is refused
    int closing = 1000; // `utimer`: the close after a transfer or a refused connect
    int memory_blink = 500; // `Timer2`
    int answer = 2000; // the longest wait for one answer
    int reset_wait = 35000; // `Timer1`: the longest wait for the end of a reset
    int lockout_step = 50; // `Timer5`: the pause before each system of the lockout-ID read
};

// What the window is opened with.
struct TransferSetup
{
    core::PortSettings port;
    const core::PortGuard *guard = nullptr; // held: the transfer refuses
    const model::Workspace *workspace = nullptr; // copied into the upload tree
    QStringList browser_system_keys; // the browser's systems, in its order
    TransferTiming timing;
    std::function<qint64()> clock; // milliseconds; a monotonic clock when unset
};

// The transfer window (com396).
class TransferWindow : public QDialog
{
    Q_OBJECT
public:
    TransferWindow(TransferMode mode, TransferSetup setup, QWidget *parent = nullptr);
    ~TransferWindow() override;

    TransferMode mode() const { return mode_; }
    SerialLink &link() { return link_; }
    void set_work(TransferWork *work) { work_ = work; }

    // The link state.
    bool model_accepted() const { return model_accepted_; }
    bool p2_model() const { return p2_model_; }
    QString scanner_model() const { return scanner_model_; }
    int read_timeout() const { return read_timeout_; }
    int read_mode() const { return read_mode_; }
    void set_read_mode(int mode) { read_mode_ = mode; }
    // The copy of the data tree the upload reads.
    model::DataTree &upload_tree() { return upload_tree_; }
    // The workspace the window was opened on; null when none.
    const model::Workspace *workspace() const { return setup_.workspace; }
    // The profile's system quick-key states and the highest system number, for the upload.
    QString quick_key_flags() const;
    int max_system_index() const;

    // Buttons and options, as the user presses them.
    void connect_to_scanner(); // "Connect To Scanner"
    void
    query_state_and_list(); // the read start after the connect: program mode and the state queries
    void exit_program_mode(); // "Exit Program Mode"
    void reset_scanner(); // "Reset Scanner"
    void read_from_scanner(); // "Read from Scanner"
    void send_to_scanner(); // "Send to Scanner"
    void delete_ticked_systems(); // "Delete System(s)"
    void delete_all_systems(); // "Delete All"
    void check_system_names(); // "Check"
    void read_choice_clicked(int index);
    void send_choice_clicked(int index);
    void delete_first_clicked();
    void overwrite_same_name_clicked();
    // A click on a column title of the upload list: sorts it, the order flipping each time.
    void sort_upload_list(int column);

    // The developer controls, hidden from the user (they lie in the hidden frame `Frame1`).
    void show_full_height(); // ">>>": the window's full height
    void read_quick_keys_again(); // "read": the group quick-key pass again from its first row
    void run_check_again(); // runs "Check"
    void count_read_records(); // counts the read tree's systems, sites and channels
    void read_lockout_ids(); // "read id l/o": the lockout-ID read of the ticked systems
    void show_read_trees(); // shows the read tree, every node expanded
    void copy_read_tree(); // "copy tree": the read systems into the data tree
    LockoutIdRead &lockout_id_read() { return lockout_read_; }

    // True while anything talks to the scanner: an exchange, a listing, read, upload or
    // deletion (also between two of its commands), a reset, the lockout-ID read. Nothing that
    // starts another exchange runs meanwhile.
    bool exchange_running() const;

    // The scanner list.
    void add_scanner_system(
        const QString &key, const QString &number, const QString &name, const QString &type);
    QStringList ticked_scanner_keys() const;
    QStringList ticked_upload_keys() const;
    void set_all_ticked(QTreeWidget *list, bool ticked);
    QTreeWidget *scanner_list() const { return scanner_list_; }
    QTreeWidget *upload_list() const { return upload_list_; }

    // Window state.
    void enable_all();
    void frames_off();
    void frames_on();
    void finish_read();
    void show_status_count(long long n);
    void stop_communication();
    // The end of the listing: "Connected", the lists and frames usable, reading not yet chosen.
    void listing_done();
    // A connect or listing that stopped (after its message): the connect button and program mode
    // usable again, and what waited for the listing runs.
    void connect_stopped();
    // Reads the scanner's state and its list of systems again, then runs `then` (also when the
    // reading failed, after its message): the list shows what the scanner now holds.
    void refresh_scanner_list(std::function<void()> then);

    // The stores the labels show: the lamp counter (`Label11`), the memory use (`Label12`), the
    // number of systems (`Text1`).
    void set_lamp_counter(long long n);
    long long lamp_counter() const { return lamp_counter_; }
    void set_memory_used(const QString &percent);
    QString memory_used() const { return memory_used_; }
    void set_system_count(const QString &count);
    void set_status(const QString &text); // `Label14`
    void set_transfer_status(const QString &text); // `Label10`

    // The transfer trace: one line into "readdata.txt" while "debug" is ticked.
    void add_log(const QString &text);
    bool logging() const;
    // Before an upload, into the trace: every node of the upload tree ("maindata: ") and of the
    // loaded data ("topdata: ") with their counts.
    void trace_upload_trees();
    // A timer of the transfer that stopcomms stops.
    QTimer *transfer_timer(const QString &name, int interval_ms);
    // Leaves program mode and closes the window one interval later (`utimer`).
    void start_closing_timer();
    // Closes as the user does: refused in the first moments, else leaves program mode, saves the
    // options and releases the port first.
    void request_close();
    bool closed() const { return closed_; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void fill_upload_list();
    void load_settings();
    void save_settings();
    void connect_failed_port(const OpenResult &result, bool reset);
    void on_model_answer(const Reply &reply);
    void refuse_connect(const QStringList &messages);
    void exchange_failed(const Reply &reply);
    void finish_close();
    void blink_memory();
    void after_listing();
    void build_developer_panel();
    void lockout_read_finished(const QString &failure);
    qint64 now() const;

    TransferMode mode_;
    TransferSetup setup_;
    TransferWork *work_ = nullptr;
    SerialLink link_;
    model::DataTree upload_tree_;
    qint64 opened_at_ = 0;

    bool model_accepted_ = false;
    bool p2_model_ = false;
    QString scanner_model_;
    int read_timeout_ = 10;
    int read_mode_ = 1;
    long long lamp_counter_ = 0;
    QString last_command_; // for `commout` when it is shown
    // The palettes each lamp has shown, by their colour: a lamp takes turns between two colours
    // at every answer of a read, and a new palette from nothing costs more than the answer's other
    // work. Only the colour is the lamp's own: the rest comes from the window as it is set.
    struct LampPalette
    {
        QColor colour;
        QPalette palette;
    };
    std::array<std::vector<LampPalette>, 4> lamp_palettes_;
    void show_lamp(size_t lamp, const QColor &colour);
    QString memory_used_ = QStringLiteral("-");
    bool upload_descending_ = false;
    bool closing_ = false;
    bool closed_ = false;

    QWidget *lower_ = nullptr; // the upload list and the send frame
    QTimer *connect_timer_ = nullptr;
    QTimer *memory_blink_timer_ = nullptr;
    QTimer *closing_timer_ = nullptr;
    std::vector<QTimer *> transfer_timers_;
    std::function<void()> after_listing_;
    LockoutIdRead lockout_read_ {link_};

public:
    // The controls, each with its object name (the documented control name).
    QGroupBox *connect_frame = nullptr; // Frame4
    QGroupBox *read_frame = nullptr; // Frame2
    QGroupBox *program_mode_frame = nullptr; // Frame3
    QGroupBox *send_frame = nullptr; // Sendf
    QPushButton *connect_button = nullptr; // Command4
    QPushButton *read_button = nullptr; // Command5
    QPushButton *exit_program_mode_button = nullptr; // Command9
    QPushButton *reset_button = nullptr; // Command11
    QPushButton *send_button = nullptr; // Command15
    QPushButton *send_selected_button = nullptr; // Command7
    QPushButton *select_all_scanner_button = nullptr; // Command13
    QPushButton *unselect_all_scanner_button = nullptr; // command12
    QPushButton *delete_all_button = nullptr; // Command14
    QPushButton *delete_systems_button = nullptr; // Command8
    QPushButton *check_names_button = nullptr; // Command16
    QPushButton *select_all_upload_button = nullptr; // Command6
    QPushButton *unselect_all_upload_button = nullptr; // command10
    std::array<QRadioButton *, 2> read_choices {}; // Option1
    std::array<QRadioButton *, 2> send_choices {}; // Option2
    QCheckBox *add_to_browser_box = nullptr; // Check2
    QCheckBox *delete_first_box = nullptr; // Check3
    QCheckBox *overwrite_same_name_box = nullptr; // Check4
    QCheckBox *send_quick_keys_box = nullptr; // Check5
    QCheckBox *debug_box = nullptr; // Check6
    QLineEdit *system_count_box = nullptr; // Text1
    QLineEdit *last_command_box = nullptr; // commout
    QTreeWidget *scanner_list_ = nullptr; // ListView1
    QTreeWidget *upload_list_ = nullptr; // ListView2
    std::array<QLabel *, 2> list_titles {}; // Label4
    QLabel *transfer_status_label = nullptr; // Label10
    QLabel *lamp_counter_label = nullptr; // Label11
    QLabel *memory_used_label = nullptr; // Label12
    QLabel *status_label = nullptr; // Label14
    QLabel *lamp_status_label = nullptr; // Label15
    QLabel *send_options_label = nullptr; // Label17
    QLabel *model_note_label = nullptr; // Label18
    std::array<QLabel *, 4> status_lamps {}; // stat1
    QProgressBar *listing_progress = nullptr; // Prog1
    QProgressBar *transfer_progress = nullptr; // prog2
    QProgressBar *memory_gauge = nullptr; // mem246
    // The developer panel.
    QGroupBox *developer_panel = nullptr;
    QPushButton *full_height_button = nullptr;
    QPushButton *read_quick_keys_button = nullptr;
    QPushButton *check_again_button = nullptr;
    QPushButton *count_records_button = nullptr;
    QPushButton *read_lockout_ids_button = nullptr;
    QPushButton *show_trees_button = nullptr;
    QPushButton *copy_tree_button = nullptr;
    QTreeWidget *read_tree_view = nullptr; // the read tree, shown by Command22
    QTreeWidget *upload_tree_view = nullptr; // the upload tree (`uppie`), shown by Command22
    QLabel *upload_node_label = nullptr; // Label5
    QLabel *scanner_key_label = nullptr; // Label6
    QLabel *upload_key_label = nullptr; // Label8
};

} // namespace scanner
