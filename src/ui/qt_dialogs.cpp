#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <cmath>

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
        auto *dialog = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && asking_) {
            // A box takes its final size in its own show: until the event loop runs again each
            // new size is placed anew.
            placing_ = true;
            QTimer::singleShot(0, this, [this] { placing_ = false; });
            place(dialog);
        } else if (event->type() == QEvent::Resize && placing_ && asking_)
            place(dialog);
        return false;
    }

private:
    void place(QWidget *dialog) const
    {
        const QRect over = asking_->frameGeometry();
        QPoint at = over.center() - dialog->rect().center();
        // Over a window near the screen's edge the dialog still stands whole on the screen, its
        // title bar (as tall as the asking window's) included.
        if (const QScreen *screen = asking_->screen()) {
            const QRect room = screen->availableGeometry();
            const QSize frame(over.width() - asking_->width(), over.height() - asking_->height());
            const QSize whole = dialog->size() + frame;
            at.setX(std::clamp(
                at.x(), room.left(), std::max(room.left(), room.right() + 1 - whole.width())));
            at.setY(std::clamp(
                at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - whole.height())));
        }
        dialog->move(at);
    }

    QPointer<QWidget> asking_;
    bool placing_ = false;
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
        fit_long_text(box);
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

    // A text too tall for the screen, or with words wider than a box (a summary of many command
    // lines), shows in a read-only text area of the box that wraps them and scrolls, and the box
    // keeps to the screen with its buttons in reach. A plainer text keeps Qt's own box.
    void fit_long_text(QMessageBox &box) const
    {
        auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        auto *grid = qobject_cast<QGridLayout *>(box.layout());
        auto *buttons = box.findChild<QDialogButtonBox *>();
        const QWidget *asking = asking_window();
        const QScreen *screen = asking ? asking->screen() : QGuiApplication::primaryScreen();
        if (!label || !grid || !buttons || !screen)
            return;
        const QRect available = screen->availableGeometry();
        // Within the widest box Qt makes on this screen, with room for the icon and margins; the
        // height left by the buttons, the margins and a title bar.
        const int widest =
            available.width() <= 1024 ? available.width() : std::min(available.width() - 480, 1000);
        const int width = std::min({available.width() * 3 / 5, 720, widest - 120});
        const QMargins margins = grid->contentsMargins();
        const int room = available.height() - buttons->sizeHint().height() - margins.top()
            - margins.bottom() - 2 * std::max(grid->verticalSpacing(), 0) - 60;
        const QString text = box.text();
        const QRect words = QFontMetrics(label->font())
                                .boundingRect(QRect(0, 0, width, 1 << 24), Qt::TextWordWrap, text);
        if (words.width() <= width && words.height() <= room)
            return;
        auto *area = new QPlainTextEdit(&box);
        area->setObjectName(QStringLiteral("message_text"));
        area->setReadOnly(true);
        area->setFont(label->font());
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        QPalette palette = area->palette();
        palette.setColor(QPalette::Base, box.palette().color(QPalette::Window));
        area->setPalette(palette);
        area->setPlainText(text);
        // The height the text takes at that width, as far as there is room.
        QTextDocument measure;
        measure.setDefaultFont(label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        measure.setDefaultTextOption(option);
        measure.setPlainText(text);
        measure.setTextWidth(width);
        const int height = std::min(room, int(std::ceil(measure.size().height())) + 8);
        const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
        delete grid->replaceWidget(label, area);
        label->hide(); // it keeps the text for what asks the box for it
        area->setFixedSize(width + bar, std::max(height, 100));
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
        }
        // Over its owner as well: Qt places a box before the box takes its final size.
        if (asking)
            dialog.installEventFilter(new CentreOver(asking, &dialog));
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
