// A dialogs service for tests: records every box, input and file dialog with its texts and
// answers from queues the test fills. An unscripted call is recorded and gets the box's
// "no" answer (Cancel, No, an empty name).
#pragma once

#include "core/dialogs.h"

#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace test {

struct DialogCall
{
    enum Kind { Message, Input, Password, OpenFile, SaveFile, Folder, Url, Beep, Printer };
    Kind kind = Message;
    QString text; // message text, prompt, url
    QString title; // title as passed (empty: the program's title)
    core::Buttons buttons = core::Buttons::Ok;
    core::Icon icon = core::Icon::None;
    QString folder; // start folder of file and folder dialogs
    QString filter; // name filter of file dialogs
    QString proposed; // proposed file name, input default
    QString default_suffix; // default extension of file dialogs
    std::optional<core::Answer> default_button; // the answer Enter gives; none: the first button
    bool scripted = true; // false when the queue had no answer for it
    QString details; // the details of a message box that has them
};

class ScriptedDialogs : public core::Dialogs
{
public:
    // Installs itself as the dialogs service; the destructor removes it again.
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Queues: each call of the kind takes the front answer.
    std::deque<core::Answer> answers;
    std::deque<std::optional<QString>> inputs;
    std::deque<std::optional<QString>> passwords; // answers of masked inputs
    std::deque<QString> file_names;
    std::deque<QString> folders;
    bool open_url_result = true;
    // Answers of the print dialog: a target, or none for Cancel.
    std::deque<std::optional<core::PrintTarget>> printers;

    std::vector<DialogCall> calls;

    // The texts of the message boxes shown so far, in order.
    QStringList messages() const;
    // The last message text, "" when none was shown.
    QString last_message() const;
    int count(DialogCall::Kind kind) const;
    QStringList urls() const;
    void clear();

    core::Answer message(const QString &text, core::Buttons buttons, core::Icon icon,
        const QString &title, std::optional<core::Answer> default_button) override;
    core::Answer detailed_message(const QString &text, const QString &details,
        core::Buttons buttons, core::Icon icon, const QString &title) override;
    std::optional<QString> input(
        const QString &prompt, const QString &title, const QString &default_text) override;
    std::optional<QString> password_input(const QString &prompt, const QString &title) override;
    QString open_file_name(const QString &title, const QString &folder, const QString &filter,
        const QString &proposed, const QString &default_suffix) override;
    QString save_file_name(const QString &title, const QString &folder, const QString &filter,
        const QString &proposed, const QString &default_suffix) override;
    QString browse_folder(const QString &title, const QString &start_folder) override;
    bool open_url(const QString &url) override;
    void beep() override;
    std::optional<core::PrintTarget> choose_printer() override;
};

// A print target that writes the job to a PDF file on A4 paper without margins.
core::PrintTarget pdf_target(const QString &path);

} // namespace test
