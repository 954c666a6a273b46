// One service for every message box, question, input box, file and folder dialog and for opening
// documents and web pages. The program installs the Qt dialogs of ui/; tests install a scripted
// service.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <optional>

namespace core {

// Where one print job goes: a printer by name, or a PDF file. The page layout is the paper the
// user chose; its paint rectangle is the printable area.
struct PrintTarget
{
    QString printer_name;
    QString pdf_path; // set: the job is written to this PDF file
    QPageLayout page_layout {QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()};

    bool to_pdf() const { return !pdf_path.isEmpty(); }
    // The printer or file as a message names it.
    QString shown_name() const { return to_pdf() ? pdf_path : printer_name; }
};

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Critical, Question, Warning, Information };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // A message box. An empty title shows the program's title. `default_button` is the answer
    // Enter gives; none leaves the box's own (its first button). A question whose Yes loses data
    // passes No or Cancel.
    virtual Answer message(const QString &text, Buttons buttons = Buttons::Ok,
        Icon icon = Icon::None, const QString &title = {},
        std::optional<Answer> default_button = std::nullopt) = 0;
    // A message box whose long part, such as a list of names, stands in its details, which the
    // user opens on request. A service without a details form shows the text alone.
    virtual Answer detailed_message(const QString &text, const QString &details,
        Buttons buttons = Buttons::Ok, Icon icon = Icon::None, const QString &title = {})
    {
        Q_UNUSED(details);
        return message(text, buttons, icon, title);
    }
    // An input box; no value when the user cancels.
    virtual std::optional<QString> input(
        const QString &prompt, const QString &title = {}, const QString &default_text = {}) = 0;
    // An input box whose text is masked (a password); no value when the user cancels. A service
    // that cannot mask answers as if cancelled, so a password is never shown.
    virtual std::optional<QString> password_input(const QString &prompt, const QString &title = {})
    {
        return std::nullopt;
    }
    // File dialogs; an empty text when the user cancels. `filter` is a Qt name filter list
    // ("System files (*.rsf);;All files (*.*)"); the first filter is selected. A default suffix
    // ("HTML") is added to a typed name that has none.
    virtual QString open_file_name(const QString &title, const QString &folder,
        const QString &filter, const QString &proposed = {},
        const QString &default_suffix = {}) = 0;
    virtual QString save_file_name(const QString &title, const QString &folder,
        const QString &filter, const QString &proposed = {},
        const QString &default_suffix = {}) = 0;
    // A folder browser; an empty text when the user cancels.
    virtual QString browse_folder(const QString &title, const QString &start_folder) = 0;
    // Opens a document, folder or web page with the desktop's handler.
    virtual bool open_url(const QString &url) = 0;
    virtual void beep() = 0;
    // The print dialog, asked once per print job; no target when the user cancels. A service
    // without printers answers as cancelled.
    virtual std::optional<PrintTarget> choose_printer() { return std::nullopt; }
};

// The answer of a message box closed without a choice (Escape or the title bar).
Answer closed_box_answer(Buttons buttons);

// The service in use. Until one is installed, a headless one logs each message and answers as a
// box closed without a choice.
Dialogs &dialogs();
// Installs a service (not owned); nullptr goes back to the headless one.
void set_dialogs(Dialogs *service);

// The product name shown as title of a message box that names none.
QString program_title();

} // namespace core
