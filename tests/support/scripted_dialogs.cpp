/*
 * Replaces the program's dialogs with a recorder that never waits for a user. Each override fills
 * a DialogCall, takes the front of its answer queue if there is one, appends the call to the
 * record and returns the answer. An empty queue is no error: the caller gets a refusing or empty
 * answer and the call is marked as not scripted, which a test can check afterwards. Answers are
 * used up in the order the dialogs come, so one surplus dialog shifts all later answers of its
 * queue.
 */
#include "support/scripted_dialogs.h"

namespace test {

ScriptedDialogs::ScriptedDialogs()
{
    core::set_dialogs(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Sets the service to none instead of putting back an earlier one, so two of these objects
    // must not overlap in lifetime.
    core::set_dialogs(nullptr);
}

QStringList ScriptedDialogs::messages() const
{
    // Boxes with details are among these, as detailed_message records them through message().
    QStringList texts;
    for (const DialogCall &call : calls) {
        if (call.kind == DialogCall::Message)
            texts << call.text;
    }
    return texts;
}

QString ScriptedDialogs::last_message() const
{
    const QStringList texts = messages();
    return texts.isEmpty() ? QString() : texts.last();
}

int ScriptedDialogs::count(DialogCall::Kind kind) const
{
    return int(std::count_if(
        calls.begin(), calls.end(), [kind](const DialogCall &c) { return c.kind == kind; }));
}

QStringList ScriptedDialogs::urls() const
{
    QStringList list;
    for (const DialogCall &call : calls) {
        if (call.kind == DialogCall::Url)
            list << call.text;
    }
    return list;
}

void ScriptedDialogs::clear()
{
    // The record goes together with these unused answers, since a leftover at the front would be
    // taken by the next dialog of its kind.
    calls.clear();
    answers.clear();
    inputs.clear();
    passwords.clear();
    file_names.clear();
    folders.clear();
}

core::Answer ScriptedDialogs::message(const QString &text, core::Buttons buttons, core::Icon icon,
    const QString &title, std::optional<core::Answer> default_button)
{
    DialogCall call;
    call.kind = DialogCall::Message;
    call.text = text;
    call.title = title;
    call.buttons = buttons;
    call.icon = icon;
    call.default_button = default_button;
    core::Answer answer;
    if (!answers.empty()) {
        // The answer is not checked against the buttons: a queued Yes is returned even from a box
        // that offers only Ok.
        answer = answers.front();
        answers.pop_front();
    } else {
        // A box with only an Ok button leaves nothing to choose, so it counts as scripted even
        // with an empty queue. A YesNo box in the same state is marked false and answered No.
        call.scripted = buttons == core::Buttons::Ok;
        switch (buttons) {
        case core::Buttons::Ok:
            answer = core::Answer::Ok;
            break;
        case core::Buttons::YesNo:
            answer = core::Answer::No;
            break;
        case core::Buttons::AbortRetryIgnore:
            answer = core::Answer::Abort;
            break;
        // Button sets not named above get Cancel.
        default:
            answer = core::Answer::Cancel;
            break;
        }
    }
    calls.push_back(call);
    return answer;
}

// Recorded as a message box, with its details beside the text.
core::Answer ScriptedDialogs::detailed_message(const QString &text, const QString &details,
    core::Buttons buttons, core::Icon icon, const QString &title)
{
    const core::Answer answer = message(text, buttons, icon, title, std::nullopt);
    // Relies on message() having just appended its call, so back() is this very box. Anything
    // recorded in between would get the details instead.
    calls.back().details = details;
    return answer;
}

std::optional<QString> ScriptedDialogs::input(
    const QString &prompt, const QString &title, const QString &default_text)
{
    DialogCall call;
    call.kind = DialogCall::Input;
    call.text = prompt;
    call.title = title;
    call.proposed = default_text;
    std::optional<QString> answer;
    if (!inputs.empty()) {
        // A queued nullopt is a scripted Cancel. The caller sees the same as with an empty queue,
        // but scripted stays true.
        answer = inputs.front();
        inputs.pop_front();
    } else {
        call.scripted = false;
    }
    calls.push_back(call);
    return answer;
}

// The answer is never recorded: it stands for a password.
std::optional<QString> ScriptedDialogs::password_input(const QString &prompt, const QString &title)
{
    DialogCall call;
    call.kind = DialogCall::Password;
    call.text = prompt;
    call.title = title;
    std::optional<QString> answer;
    if (!passwords.empty()) {
        answer = passwords.front();
        passwords.pop_front();
    } else {
        // Tells an unexpected prompt from a scripted Cancel, as both return nullopt.
        call.scripted = false;
    }
    calls.push_back(call);
    return answer;
}

namespace {
// Takes the front of a queue of names. An empty queue and a queued empty name both return an empty
// text, and only the flag tells them apart. The flag is written only when the queue is empty, so
// the caller must pass it in as true, which DialogCall does by default.
QString take(std::deque<QString> &queue, bool *scripted)
{
    if (queue.empty()) {
        *scripted = false;
        return QString();
    }
    QString front = queue.front();
    queue.pop_front();
    return front;
}
} // namespace

QString ScriptedDialogs::open_file_name(const QString &title, const QString &folder,
    const QString &filter, const QString &proposed, const QString &default_suffix)
{
    // The values go by position and must follow the field order of DialogCall from kind to
    // default_suffix; the fields after these keep their defaults, scripted being true.
    DialogCall call {DialogCall::OpenFile, QString(), title, core::Buttons::Ok, core::Icon::None,
        folder, filter, proposed, default_suffix};
    const QString name = take(file_names, &call.scripted);
    calls.push_back(call);
    return name;
}

QString ScriptedDialogs::save_file_name(const QString &title, const QString &folder,
    const QString &filter, const QString &proposed, const QString &default_suffix)
{
    DialogCall call {DialogCall::SaveFile, QString(), title, core::Buttons::Ok, core::Icon::None,
        folder, filter, proposed, default_suffix};
    // Open and save dialogs share one queue, so a test that opens and then saves queues the name
    // to open first.
    const QString name = take(file_names, &call.scripted);
    calls.push_back(call);
    return name;
}

QString ScriptedDialogs::browse_folder(const QString &title, const QString &start_folder)
{
    DialogCall call;
    call.kind = DialogCall::Folder;
    call.title = title;
    call.folder = start_folder;
    const QString name = take(folders, &call.scripted);
    calls.push_back(call);
    return name;
}

bool ScriptedDialogs::open_url(const QString &url)
{
    DialogCall call;
    call.kind = DialogCall::Url;
    call.text = url;
    calls.push_back(call);
    // One fixed result for every address, with no queue behind it, so the call counts as scripted.
    return open_url_result;
}

void ScriptedDialogs::beep()
{
    DialogCall call;
    call.kind = DialogCall::Beep;
    calls.push_back(call);
}

std::optional<core::PrintTarget> ScriptedDialogs::choose_printer()
{
    DialogCall call;
    call.kind = DialogCall::Printer;
    std::optional<core::PrintTarget> target;
    if (printers.empty()) {
        call.scripted = false;
    } else {
        // The front may itself be nullopt, which is a scripted Cancel of the print dialog.
        target = printers.front();
        printers.pop_front();
    }
    calls.push_back(call);
    return target;
}

core::PrintTarget pdf_target(const QString &path)
{
    core::PrintTarget target;
    // Only the path is set here; paper and margins come from the defaults of PrintTarget.
    target.pdf_path = path;
    return target;
}

} // namespace test
