#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpacerItem>
#include <QUrl>
#include <QWindow>

namespace ui {
namespace {

using core::Answer;
using core::Buttons;
using core::Icon;
using core::program_title;

// Places a dialog, as it shows, centred on the window that asked, when that window is still there.
class CentreOver final : public QObject
{
public:
    CentreOver(QWidget *asking, QObject *dialog)
        : QObject(dialog)
        , asking_(asking)
    { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && asking_) {
            auto *dialog = static_cast<QWidget *>(watched);
            const QRect over = asking_->frameGeometry();
            dialog->move(over.center() - dialog->rect().center());
        }
        return false;
    }

private:
    QPointer<QWidget> asking_;
};

// The room a window manager's title bar takes beside the title: the window's icon and its
// buttons (close, maximise, minimise), with their margins.
constexpr int title_bar_controls_px = 140;

// A box of a short text is as narrow as its text and buttons, narrower than the title bar needs
// for its title: the window manager then cuts the title ("ZO...T"). The box is made at least as
// wide as its title, in the bold font title bars use, and the controls beside it.
void hold_title(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    QFont title_font = QApplication::font("QMdiSubWindowTitleBar");
    title_font.setBold(true);
    const int width =
        QFontMetrics(title_font).horizontalAdvance(box.windowTitle()) + title_bar_controls_px;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
        grid->rowCount(), 0, 1, grid->columnCount());
}

class QtDialogs final : public core::Dialogs
{
public:
    void set_parent(QWidget *parent) { parent_ = parent; }

    Answer message(const QString &text, Buttons buttons, Icon icon, const QString &title,
        std::optional<Answer> default_button) override
    {
        return show_box(text, QString(), buttons, icon, title, default_button);
    }

    Answer detailed_message(const QString &text, const QString &details, Buttons buttons, Icon icon,
        const QString &title) override
    {
        return show_box(text, details, buttons, icon, title, std::nullopt);
    }

    std::optional<QString> input(
        const QString &prompt, const QString &title, const QString &default_text) override
    {
        return text_input(prompt, title, QLineEdit::Normal, default_text);
    }

    std::optional<QString> password_input(const QString &prompt, const QString &title) override
    {
        return text_input(prompt, title, QLineEdit::Password, QString());
    }

    QString open_file_name(const QString &title, const QString &folder, const QString &filter,
        const QString &proposed, const QString &default_suffix) override
    {
        return file_name(QFileDialog::AcceptOpen, title, folder, filter, proposed, default_suffix);
    }

    QString save_file_name(const QString &title, const QString &folder, const QString &filter,
        const QString &proposed, const QString &default_suffix) override
    {
        return file_name(QFileDialog::AcceptSave, title, folder, filter, proposed, default_suffix);
    }

    QString browse_folder(const QString &title, const QString &start_folder) override
    {
        QFileDialog dialog(owner(), title, start_folder);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (run(dialog) != QDialog::Accepted)
            return QString();
        return dialog.selectedFiles().value(0);
    }

    bool open_url(const QString &url) override
    {
        const QUrl target = QUrl::fromUserInput(url, QDir::currentPath(), QUrl::AssumeLocalFile);
        return QDesktopServices::openUrl(target);
    }

    void beep() override { QApplication::beep(); }

    std::optional<core::PrintTarget> choose_printer() override
    {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, owner());
        if (run(dialog) != QDialog::Accepted)
            return std::nullopt;
        core::PrintTarget target;
        if (printer.outputFormat() == QPrinter::PdfFormat)
            target.pdf_path = printer.outputFileName();
        else
            target.printer_name = printer.printerName();
        target.page_layout = printer.pageLayout();
        return target;
    }

private:
    // A box of the text, with the details behind its "Show Details..." button when there are any.
    Answer show_box(const QString &text, const QString &details, Buttons buttons, Icon icon,
        const QString &title, std::optional<Answer> default_button)
    {
        QMessageBox box(owner());
        keep_in_front(box);
        box.setWindowTitle(title.isEmpty() ? program_title() : title);
        box.setText(text);
        if (!details.isEmpty())
            box.setDetailedText(details);
        switch (icon) {
        case Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case Icon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        }
        QMessageBox::StandardButtons set;
        switch (buttons) {
        case Buttons::Ok:
            set = QMessageBox::Ok;
            break;
        case Buttons::OkCancel:
            set = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case Buttons::YesNo:
            set = QMessageBox::Yes | QMessageBox::No;
            break;
        case Buttons::YesNoCancel:
            set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
        case Buttons::RetryCancel:
            set = QMessageBox::Retry | QMessageBox::Cancel;
            break;
        case Buttons::AbortRetryIgnore:
            set = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
            break;
        }
        box.setStandardButtons(set);
        if (default_button)
            box.setDefaultButton(standard_button(*default_button));
        hold_title(box);
        switch (run(box)) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Retry:
            return Answer::Retry;
        case QMessageBox::Abort:
            return Answer::Abort;
        case QMessageBox::Ignore:
            return Answer::Ignore;
        default:
            break;
        }
        // Closing the box with Escape or the title bar: the "no" answer of the box.
        return core::closed_box_answer(buttons);
    }

    // The window that asks: the one the user works in (the window whose button or menu raised the
    // box, or a dialog over it), else the program's main window. The box stands over it, and the
    // user comes back to it when the box closes. The splash and pop-ups pass and never ask.
    // While a modal window is open it is the one the user works in, active or not (a window
    // manager may not have activated it yet, or may activate none): a box that stood over a
    // window it keeps from input would open behind it, out of reach.
    QWidget *asking_window() const
    {
        QWidget *active = QApplication::activeWindow();
        if (active) {
            const Qt::WindowType type = active->windowType();
            if (!active->isVisible() || type == Qt::Popup || type == Qt::SplashScreen)
                active = nullptr;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && (!active || keeps_from_input(modal, active)))
            return modal;
        return active ? active : parent_.data();
    }

    // True when the modal window keeps the window from input: an application-modal window keeps
    // every window but its own, a window-modal one its owners.
    static bool keeps_from_input(const QWidget *modal, const QWidget *window)
    {
        if (owned_by(window, modal))
            return false;
        return modal->windowModality() != Qt::WindowModal || owned_by(modal, window);
    }

    // True when the window is the owner, or a window of it, or of one of those, and so on.
    static bool owned_by(const QWidget *window, const QWidget *owner)
    {
        for (const QWidget *at = window; at;
             at = at->parentWidget() ? at->parentWidget()->window() : nullptr) {
            if (at == owner)
                return true;
        }
        return false;
    }

    // What owns a box: the main window, which goes only with the program. Never the window that
    // asks: many windows delete themselves when they close (the splash after its time, the tool
    // windows at their close button), and a box they owned would go with them while it still
    // waits for its answer.
    QWidget *owner() const { return parent_; }

    // Runs a dialog modally over the window that asks: it is that window's transient, centred on
    // it, yet owned by no window that can go while it is open. Should the asking window go
    // meanwhile, the dialog stays and still gives its answer.
    int run(QDialog &dialog)
    {
        QWidget *asking = asking_window();
        if (asking && asking != dialog.parentWidget()) {
            dialog.winId();
            if (QWindow *handle = dialog.windowHandle()) {
                asking->winId();
                handle->setTransientParent(asking->windowHandle());
            }
            dialog.installEventFilter(new CentreOver(asking, &dialog));
        }
        return dialog.exec();
    }

    std::optional<QString> text_input(const QString &prompt, const QString &title,
        QLineEdit::EchoMode echo, const QString &default_text)
    {
        QInputDialog dialog(owner());
        dialog.setWindowTitle(title.isEmpty() ? program_title() : title);
        dialog.setLabelText(prompt);
        dialog.setTextEchoMode(echo);
        dialog.setTextValue(default_text);
        if (run(dialog) != QDialog::Accepted)
            return std::nullopt;
        return dialog.textValue();
    }

    // A box must never open behind a window that stays in front of all others (the virtual
    // control, the converter): it stays in front as well.
    static void keep_in_front(QWidget &box)
    {
        for (const QWidget *window : QApplication::topLevelWidgets()) {
            if (window != &box && window->isVisible()
                && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
                box.setWindowFlag(Qt::WindowStaysOnTopHint);
                return;
            }
        }
    }

    QPointer<QWidget> parent_;

    static QMessageBox::StandardButton standard_button(Answer answer)
    {
        switch (answer) {
        case Answer::Ok:
            return QMessageBox::Ok;
        case Answer::Cancel:
            return QMessageBox::Cancel;
        case Answer::Yes:
            return QMessageBox::Yes;
        case Answer::No:
            return QMessageBox::No;
        case Answer::Retry:
            return QMessageBox::Retry;
        case Answer::Abort:
            return QMessageBox::Abort;
        case Answer::Ignore:
            return QMessageBox::Ignore;
        }
        return QMessageBox::NoButton;
    }

    // An open dialog accepts only an existing file; a save dialog asks before it replaces one.
    QString file_name(QFileDialog::AcceptMode mode, const QString &title, const QString &folder,
        const QString &filter, const QString &proposed, const QString &default_suffix)
    {
        QFileDialog dialog(owner(), title, folder, filter);
        dialog.setAcceptMode(mode);
        dialog.setFileMode(
            mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setDefaultSuffix(default_suffix);
        if (!proposed.isEmpty())
            dialog.selectFile(proposed);
        if (run(dialog) != QDialog::Accepted)
            return QString();
        return dialog.selectedFiles().value(0);
    }
};

QtDialogs &the_qt_dialogs()
{
    static QtDialogs dialogs;
    return dialogs;
}

} // namespace

core::Dialogs &qt_dialogs()
{
    return the_qt_dialogs();
}

void set_dialog_parent(QWidget *parent)
{
    the_qt_dialogs().set_parent(parent);
}

} // namespace ui
