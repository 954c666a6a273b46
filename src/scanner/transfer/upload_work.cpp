/*
 * Runs the sending side as one chain over the scanner link: a model query, an optional erasing of
 * ticked scanner systems and the upload itself, each started once the one before has ended well.
 * send_systems enters at the query and delete_systems at the erasing; after_ decides whether the
 * erasing leads into start_upload or into a new listing. window_ is set while a chain runs and is
 * what busy() reports, so a step that ends the chain must clear it. Timers and reply handlers
 * capture generation_, and raising it turns the outstanding ones into no-ops. The free functions
 * build the texts and the name comparison from plain data, without window or link.
 */
#include "scanner/transfer/upload_work.h"

#include "core/code_tables.h"
#include "core/dialogs.h"
#include "core/fields.h"
#include "core/folders.h"
#include "core/text_files.h"
#include "model/node_keys.h"
#include "model/records.h"
#include "scanner/link/scanner_queries.h"
#include "scanner/transfer/transfer_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

namespace scanner {

namespace {

// Keeps the order of the rows. With ticked_only false the result has one name per row, so a
// position in it is also a row number of the list; check_names relies on that when it ticks
// matches.
QStringList item_names(const QTreeWidget *list, bool ticked_only)
{
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        if (!ticked_only || item->checkState(0) == Qt::Checked)
            names << item->text(1);
    }
    return names;
}

void write_log(const QString &path, const QStringList &lines)
{
    // Lines end in CR LF and are stored as Latin-1, so characters outside that set do not survive
    // in the log.
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toLatin1() + "\r\n";
    core::write_text_file(path, bytes); // a log that cannot be written: the comparison still ticks
}

// What a read could not take of a protected system.
QString protected_settings_text()
{
    return QStringLiteral("its settings, frequencies and IDs, which the scanner keeps to itself "
                          "as the system is protected");
}

} // namespace

// Compares each upload name with each scanner name, ignoring only spaces at the ends; case counts.
// The log numbers scanner systems from 1 while matched counts from 0: with scanner names "Fire"
// and "Police" and the upload name "Police", the log gets "U:1 / Fire / Police", "U:2 / Police /
// Police" and "MATCH U:2 / Police / Police", and matched is {1}.
NameCheck compare_system_names(const QStringList &scanner_names, int upload_count,
    const QStringList &upload_names, const QStringList &program_names)
{
    NameCheck check;
    check.log_lines << QStringLiteral("list1:") + QString::number(scanner_names.size())
                    << QStringLiteral("list2:") + QString::number(upload_count);
    // One flag per scanner system, so a system matched by two upload names still appears once in
    // matched, and the positions come out ascending whatever the order of the upload names.
    std::vector<bool> ticked(size_t(scanner_names.size()), false);
    for (const QString &upload : upload_names) {
        for (int j = 0; j < scanner_names.size(); ++j) {
            const QString line = QStringLiteral("U:") + QString::number(j + 1)
                + QStringLiteral(" / ") + scanner_names.at(j) + QStringLiteral(" / ") + upload;
            check.log_lines << line;
            if (scanner_names.at(j).trimmed() == upload.trimmed()) {
                ticked[size_t(j)] = true;
                check.log_lines << QStringLiteral("MATCH ") + line;
            }
        }
    }
    // Duplicate names in the scanner are all reported, since the inner loop above does not stop at
    // its first match.
    for (int j = 0; j < int(ticked.size()); ++j) {
        if (ticked[size_t(j)])
            check.matched.push_back(j);
    }
    for (int k = 1; k <= program_names.size(); ++k)
        check.log_lines << QStringLiteral("syssoftware") + QString::number(k)
                + QStringLiteral(" - ") + program_names.at(k - 1);
    return check;
}

QString lost_lockouts_warning(const QStringList &names)
{
    return QStringLiteral("The locked-out IDs of a trunked system's ID search are kept in the "
                          "scanner only: no file holds them. Erasing these systems before the "
                          "upload erases their locked-out IDs, and the upload cannot send them "
                          "back:\n")
        + names.join(QLatin1Char('\n'));
}

QString erase_question(
    const std::vector<ErasedSystem> &erased, const QHash<int, model::ReadLeftOut> &left_out)
{
    const QString question =
        QStringLiteral("This will erase the selected System(s), Select YES to continue.");
    QStringList lost;
    for (const ErasedSystem &system : erased) {
        // Iterates over the hash's values, as the data-tree number plays no part here; the system
        // is found by its scanner key and name together. The order of the lines for one system is
        // therefore not fixed if several reads match it.
        for (const model::ReadLeftOut &read : left_out) {
            // The read's knowledge holds for the system of the scanner it was read from.
            if (read.scanner_key != system.key || read.system != system.name)
                continue;
            // Both values go into one arg() call, so a "%1" or "%2" inside a system's name is not
            // taken for a placeholder.
            for (const QString &part : {read.groups, read.rows})
                if (!part.isEmpty())
                    lost << QStringLiteral("\"%1\": %2, which the read left out")
                                .arg(system.name, part);
            if (read.protected_settings)
                lost << QStringLiteral("\"%1\": %2").arg(system.name, protected_settings_text());
        }
    }
    // Without known losses the plain question is asked alone; otherwise the losses come first and
    // the question ends the text.
    if (lost.isEmpty())
        return question;
    return QStringLiteral("The scanner holds what the program does not, and erasing loses it:\n")
        + lost.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + question;
}

QStringList left_in_scanner(const std::vector<std::pair<int, QString>> &systems,
    const QHash<int, model::ReadLeftOut> &left_out, const QStringList &lost_lockouts)
{
    QStringList lines;
    bool trunked = false;
    for (const auto &[number, name] : systems) {
        // Looked up by data-tree number, unlike in erase_question. A system with no entry has
        // nothing recorded as left out and adds no line.
        const auto read = left_out.constFind(number);
        if (read == left_out.cend())
            continue;
        const QString quoted_name = QLatin1Char('"') + name + QLatin1Char('"');
        for (const QString &part : {read->groups, read->rows})
            if (!part.isEmpty())
                lines << quoted_name + QStringLiteral(": ") + part;
        if (read->protected_settings)
            lines << quoted_name + QStringLiteral(": ") + protected_settings_text();
        // The comparison uses read->system, the name recorded by the read, because lost_lockouts
        // holds names from the scanner's list; the name in the upload tree may have been edited
        // since. One system that qualifies is enough for the single line below.
        trunked = trunked || (read->locked_out_ids && !lost_lockouts.contains(read->system));
    }
    // The read never asks for locked-out IDs, so whether a system holds any is not known: what
    // the program does not carry is said once, not as a fact of each system.
    if (trunked)
        lines << QStringLiteral("locked-out IDs of a trunked system's ID search, which the "
                                "program neither reads nor sends: any the scanner holds stay "
                                "there");
    return lines;
}

UploadWork::UploadWork(QObject *parent)
    : QObject(parent)
{ }

UploadWork::~UploadWork()
{
    stop();
}

// Runs work after ms milliseconds unless the chain has ended by then. The generation is captured
// now and compared on firing; window_ is tested too, because some endings clear it without raising
// the generation. This lets work use window_ without a test of its own.
void UploadWork::later(int ms, std::function<void()> work)
{
    const unsigned generation = generation_;
    auto guarded = [this, generation, work = std::move(work)] {
        if (generation == generation_ && window_)
            work();
    };
    if (scheduler_)
        scheduler_(ms, guarded);
    else
        QTimer::singleShot(ms, this, guarded);
}

// Raising the generation first disarms pending timers and replies, so nothing they would do can
// follow. The window's controls are not enabled again here, and no summary is shown.
void UploadWork::stop()
{
    ++generation_;
    if (upload_)
        upload_->stop();
    window_ = nullptr;
}

// ---- "Check" -----------------------------------------------------------------------------------

void UploadWork::check_names(TransferWindow &window)
{
    // Earlier ticks in the scanner's list are dropped, so afterwards exactly the name matches are
    // ticked. send_systems depends on this, as the deletion takes whatever is ticked.
    QTreeWidget *scanner_systems = window.scanner_list();
    window.set_all_ticked(scanner_systems, false);
    QStringList program_names;
    const int last = window.max_system_index();
    // A number without a node still adds an empty name; skipping it would shift the names after it
    // to wrong numbers in the log.
    for (int k = 1; k <= last; ++k) {
        const model::DataNode *node = window.upload_tree().node(model::system_key(k));
        program_names << (node ? core::field_of(node->text(), model::system_field::name)
                               : QString());
    }
    const NameCheck check = compare_system_names(item_names(scanner_systems, false),
        window.upload_list()->topLevelItemCount(), item_names(window.upload_list(), true),
        program_names);
    for (int j : check.matched)
        scanner_systems->topLevelItem(j)->setCheckState(0, Qt::Checked);
    core::make_folder_path(core::app_data_folder());
    write_log(core::app_data_folder() + QStringLiteral("/overwrite.log"), check.log_lines);
}

// ---- the deletion chain ------------------------------------------------------------------------

void UploadWork::delete_systems(TransferWindow &window)
{
    // Refuses silently while a chain runs here or the link is in use by something else.
    if (busy() || window.link().busy())
        return;
    start_deletion(window, After::Reconnect);
}

void UploadWork::start_deletion(TransferWindow &window, After after)
{
    QStringList trunked;
    for (int i = 0; i < window.scanner_list()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = window.scanner_list()->topLevelItem(i);
        // Column 2 holds the type as shown to the user, so it is compared with the display name
        // for CNV; any other type counts as trunked.
        if (item->checkState(0) == Qt::Checked
            && item->text(2) != core::system_type_name(QStringLiteral("CNV")))
            trunked << item->text(1);
    }
    // The locked-out IDs go with an erased system; before an upload that looks like a
    // replacement of the system, which it is not for them.
    if (after == After::Upload && !trunked.isEmpty())
        core::dialogs().message(lost_lockouts_warning(trunked), core::Buttons::Ok,
            core::Icon::Warning, QStringLiteral("Warning"));
    // Starts empty for this chain; delete_step adds a name only once the scanner has confirmed the
    // erasing, so the list tells what was really lost and not what was ticked.
    erased_trunked_.clear();
    std::vector<ErasedSystem> erased;
    for (int i = 0; i < window.scanner_list()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = window.scanner_list()->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            erased.push_back({item->data(0, Qt::UserRole).toString(), item->text(1)});
    }
    const QHash<int, model::ReadLeftOut> left_out =
        window.workspace() ? window.workspace()->read_left_out : QHash<int, model::ReadLeftOut>();
    if (core::dialogs().message(erase_question(erased, left_out), core::Buttons::YesNo,
            core::Icon::Critical, QStringLiteral("Warning"), core::Answer::No)
        != core::Answer::Yes) {
        // Declined: nothing is erased, and an upload that waited for the erasing is not started.
        window_ = nullptr;
        window.enable_all();
        return;
    }
    window_ = &window;
    after_ = after;
    // One past the last row, because delete_step decrements before it looks. With three rows the
    // start is 4, the steps visit 3, 2 and 1, and 0 ends the chain; an empty list ends at the
    // first step.
    delete_position_ = window.scanner_list()->topLevelItemCount() + 1;
    window.frames_off();
    later(delete_tick_, [this] { delete_step(); });
}

// Handles one row per call and schedules the next. Rows are taken from the bottom up, so removing
// one does not move those still to be visited. It needs window_ set, which later() checks before
// calling.
void UploadWork::delete_step()
{
    TransferWindow &window = *window_;
    --delete_position_;
    window.set_transfer_status(QStringLiteral("Please Wait, Erasing System(s) "));
    window.set_status(QString::number(delete_position_));
    if (delete_position_ <= 0) {
        deletion_done();
        return;
    }
    QTreeWidgetItem *item = window.scanner_list()->topLevelItem(delete_position_ - 1);
    // Rows without a tick still cost one tick of the timer but send nothing.
    if (!item || item->checkState(0) != Qt::Checked) {
        later(delete_tick_, [this] { delete_step(); });
        return;
    }
    const QString progress =
        QStringLiteral("Please Wait, Erasing System: ") + QString::number(delete_position_);
    window.set_transfer_status(progress);
    window.set_status(progress);
    // The key is "SYS-" and five digits, so the number starts at character 4: "SYS-00012" gives 12
    // and the command "DSY,12".
    const int index = item->data(0, Qt::UserRole).toString().mid(4, 5).toInt();
    const QStringList commands {QStringLiteral("PRG"), QStringLiteral("MEM"), QStringLiteral("PRG"),
        QStringLiteral("DSY,") + QString::number(index)};
    const unsigned generation = generation_;
    const bool sent = window.link().exchange_all(
        commands, [this, generation, item](const std::vector<Reply> &replies, bool ok) {
            // Must come before item is touched: after stop() the chain is over and the row may no
            // longer exist.
            if (generation != generation_ || !window_)
                return;
            // The second reply belongs to MEM. It is used even when a later command failed, so the
            // memory display follows what the scanner last reported.
            if (replies.size() >= 2 && replies[1].ok())
                window_->set_memory_used(replies[1].field(1));
            // Only all four replies with a last line of exactly "DSY,OK" count as erased. Anything
            // else ends the chain here, leaving this row and the unvisited ones in the list.
            if (!ok || replies.size() != 4 || replies.back().line != QLatin1String("DSY,OK")) {
                deletion_failed(QStringLiteral("Erasing the system \"") + item->text(1)
                    + QStringLiteral("\" failed: ") + failure_message(replies.back()));
                return;
            }
            // Prepending undoes the bottom-up walk, so the names stand in the order of the list.
            // It also has to read the row before the row is deleted.
            if (item->text(2) != core::system_type_name(QStringLiteral("CNV")))
                erased_trunked_.prepend(item->text(1));
            // Deleting a tree item takes it out of its list. delete_position_ needs no correction,
            // as the next step goes to the row above.
            delete item;
            later(delete_tick_, [this] { delete_step(); });
        });
    // The commands were not accepted, so the reply handler cannot be counted on to end the chain;
    // it is ended here.
    if (!sent)
        deletion_failed(QStringLiteral("The serial port is not open."));
}

// Ends the chain and frees the window before the message appears, so busy() is already false while
// the dialog is open. Systems erased before the failure stay erased, and an upload that was to
// follow is not started.
void UploadWork::deletion_failed(const QString &text)
{
    TransferWindow &window = *window_;
    const bool before_upload = after_ == After::Upload;
    window_ = nullptr;
    ++generation_;
    window.frames_on();
    window.set_transfer_status(QStringLiteral(" "));
    window.enable_all();
    core::dialogs().message(
        before_upload ? text + QStringLiteral("\nNothing was sent to the scanner.") : text);
}

void UploadWork::deletion_done()
{
    TransferWindow &window = *window_;
    window.frames_on();
    window.set_transfer_status(QStringLiteral(" "));
    window.enable_all();
    // window_ stays set on this path: start_upload works on it, and busy() remains true from the
    // erasing into the upload.
    if (after_ == After::Upload) {
        start_upload();
        return;
    }
    // The scanner's list is read again; the listing takes the port once the chain has let go.
    window_ = nullptr;
    window.connect_to_scanner();
}

// ---- "Send to Scanner" and the upload ----------------------------------------------------------

void UploadWork::send_systems(TransferWindow &window)
{
    // Both checks come before any state changes, so a refusal leaves nothing to undo.
    if (!window.send_choices[0]->isChecked() && !window.send_choices[1]->isChecked()) {
        core::dialogs().message(QStringLiteral("Please select All systems or Selected systems."));
        return;
    }
    if (window.ticked_upload_keys().isEmpty()) {
        core::dialogs().message(
            QStringLiteral("No systems selected for upload, please select at least one system."));
        return;
    }
    if (busy() || window.link().busy())
        return;
    window.send_button->setEnabled(false);
    // Set before the query goes out, so a second click during the wait finds busy() true and
    // returns.
    window_ = &window;
    // Needed here as well as in start_deletion: an upload without erasing never gets there, and
    // its summary would otherwise name systems lost in an earlier run.
    erased_trunked_.clear();
    const unsigned generation = generation_;
    const bool sent =
        window.link().exchange(QStringLiteral("MDL"), [this, generation](const Reply &reply) {
            if (generation != generation_ || !window_)
                return;
            TransferWindow &window = *window_;
            if (!reply.ok()) {
                // Cleared before the dialog, so the object is free again while the message waits
                // to be closed.
                window_ = nullptr;
                window.send_button->setEnabled(true);
                core::dialogs().message(failure_message(reply));
                return;
            }
            // Erasing everything wins when both boxes are ticked. Either way the ticks in the
            // scanner's list are replaced, and start_deletion then asks about exactly those.
            if (window.delete_first_box->isChecked()) {
                window.set_all_ticked(window.scanner_list(), true);
                start_deletion(window, After::Upload);
            } else if (window.overwrite_same_name_box->isChecked()) {
                check_names(window);
                start_deletion(window, After::Upload);
            } else
                start_upload();
        });
    // Takes back what was set above, as no reply will arrive to do it.
    if (!sent) {
        window_ = nullptr;
        window.send_button->setEnabled(true);
        core::dialogs().message(QStringLiteral("The serial port is not open."));
    }
}

// Entered straight from the model query or from deletion_done, with window_ set in both cases. The
// plan is built in full before the first command is sent.
void UploadWork::start_upload()
{
    TransferWindow &window = *window_;
    window.trace_upload_trees();
    window.send_selected_button->setEnabled(false);
    window.send_button->setEnabled(false);
    window.program_mode_frame->setEnabled(false);
    window.connect_frame->setEnabled(false);
    // One more than the number of rows, so the bar is not full while the last system is still
    // being sent: with three rows it stands at 3 of 4 until upload_finished sets the maximum.
    window.transfer_progress->setMaximum(window.upload_list()->topLevelItemCount() + 1);

    const QStringList keys = window.ticked_upload_keys();
    // What a read left in the scanner of the systems sent is not sent: the summary names it.
    sent_systems_.clear();
    for (const QString &key : keys) {
        // A key without a node keeps its number and gets an empty name.
        const model::DataNode *node = window.upload_tree().node(key);
        sent_systems_.emplace_back(model::key_system(key),
            node ? core::field_of(node->text(), model::system_field::name) : QString());
    }
    // A copy taken at the start, so the summary describes the state the upload began with.
    read_left_out_ =
        window.workspace() ? window.workspace()->read_left_out : QHash<int, model::ReadLeftOut>();
    UploadTarget target;
    target.model = window.scanner_model();
    target.p2_model = window.p2_model();
    target.model_accepted = window.model_accepted();
    UploadOptions options;
    options.send_system_keys = window.send_quick_keys_box->isChecked();
    options.quick_key_flags = window.quick_key_flags();
    const UploadPlan plan = build_upload_plan(window.upload_tree(), keys, target, options);

    // Replaces the object of the previous run, and its connections go with it. It is not released
    // in upload_finished, because that slot runs while this object is still emitting its signal.
    upload_ = std::make_unique<ScannerUpload>(window.link());
    UploadTiming timing = timing_;
    // The window's setting is multiplied by 1000, so 5 gives 5000; a timing passed to set_timing
    // is used unchanged.
    if (!timing_given_)
        timing.answer = window.read_timeout() * 1000;
    upload_->set_timing(timing);
    upload_->set_scheduler(scheduler_);
    connect(upload_.get(), &ScannerUpload::command_shown, &window,
        &TransferWindow::set_transfer_status);
    connect(upload_.get(), &ScannerUpload::memory_used, &window, &TransferWindow::set_memory_used);
    connect(
        upload_.get(), &ScannerUpload::group_created, &window, &TransferWindow::set_lamp_counter);
    // position counts the systems sent from 1, while the bar counts rows of the whole list, ticked
    // or not. With rows 2 and 5 ticked, position 2 gives the key of row 5 and the bar moves to 5.
    // A position outside keys yields an empty key.
    connect(upload_.get(), &ScannerUpload::system_started, &window, [&window, keys](int position) {
        QTreeWidget *list = window.upload_list();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->data(0, Qt::UserRole).toString() == keys.value(position - 1))
                window.transfer_progress->setValue(i + 1);
        }
    });
    connect(upload_.get(), &ScannerUpload::traced, &window, &TransferWindow::add_log);
    connect(upload_.get(), &ScannerUpload::finished, this, &UploadWork::upload_finished);
    upload_->start(plan);
}

void UploadWork::upload_finished(const UploadSummary &finished)
{
    UploadSummary summary = finished;
    // The upload knows nothing of the erasing or of the earlier read, so their results are added
    // to a copy of its summary here.
    summary.lost_lockouts = erased_trunked_;
    summary.left_in_scanner = left_in_scanner(sent_systems_, read_left_out_, erased_trunked_);
    summary_ = summary;
    // Cleared before the list is refreshed, so the work no longer counts as busy; the local
    // pointer carries the window on. If window_ was already empty, the summary is still stored but
    // not shown.
    TransferWindow *window = window_;
    window_ = nullptr;
    if (!window)
        return;
    window->send_selected_button->setEnabled(true);
    window->set_transfer_status(summary.counts_text());
    window->transfer_progress->setValue(window->transfer_progress->maximum());
    // The list shows what the scanner now holds before the summary tells what went in; then
    // the window leaves program mode and closes.
    window->refresh_scanner_list([window, summary] {
        window->set_status(summary.ended_early.isEmpty() ? QStringLiteral("Upload done")
                                                         : QStringLiteral("Upload ended early"));
        core::dialogs().message(summary.text(), core::Buttons::Ok,
            summary.complete() ? core::Icon::Information : core::Icon::Warning,
            QStringLiteral("Upload"));
        window->start_closing_timer();
    });
}

} // namespace scanner
