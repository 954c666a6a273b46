/*
 * Builds the modal set-up dialog and moves its state between the widgets and the program's
 * options. The constructor fills the widgets through SoftwareSetup::from_options, the small
 * buttons then change only the two path labels, and ok() gathers the widgets with shown() and
 * writes them back with SoftwareSetup::store. Until then the edited values live in the widgets
 * alone, so Cancel has nothing to undo. The dialog keeps a reference to the options, which must
 * outlive it.
 */
#include "app/software_setup_dialog.h"

#include "app/window_layout.h"
#include "core/file_dialogs.h"
#include "core/folders.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {
namespace {

const QString one = QStringLiteral("1");

// The label shows a path on a light cyan field. It ignores the width of its text, so a long path
// cannot stretch the column, and its height is fixed from the font, so an empty path keeps the row
// as tall as a filled one.
QLabel *path_label(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Box);
    // A label does not paint its own background by default; without this the Window colour set
    // below would not show.
    label->setAutoFillBackground(true);
    QPalette cyan = label->palette();
    cyan.setColor(QPalette::Window, QColor(224, 255, 255));
    // The text colour is set along with the background, because a dark desktop theme could
    // otherwise put light text on the light field.
    cyan.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(cyan);
    // Plain text keeps characters such as < or & in a path from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    label->setFixedHeight(label->fontMetrics().height() + 6);
    return label;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Push buttons in a dialog are auto-default, so Enter would press whichever has the focus.
    // Turning that off leaves Enter to the one button made the default, Ok.
    b->setAutoDefault(false);
    return b;
}

} // namespace

SoftwareSetup SoftwareSetup::from_options(const core::ProgramOptions &options)
{
    using core::Option;
    // The values are listed in the order of the struct's fields; a field added or moved there must
    // be added or moved here and in shown() too.
    return {options.is_on(Option::UseDataFolder), options[Option::DataFolder],
        options.is_on(Option::AutoloadProfile), options[Option::StartProfile],
        options.is_on(Option::VirtualControlAtStart)};
}

void SoftwareSetup::store(core::ProgramOptions &options) const
{
    using core::Option;
    options[Option::UseDataFolder] = use_folder ? one : QStringLiteral("0");
    options[Option::DataFolder] = folder;
    options[Option::AutoloadProfile] = autoload ? one : QString();
    options[Option::StartProfile] = profile;
    options[Option::VirtualControlAtStart] = vc_at_start ? one : QString();
}

// The window flags ask for a title bar without a close button, so the ways out are Ok, Cancel and
// the Escape key, which rejects like Cancel.
SoftwareSetupDialog::SoftwareSetupDialog(core::ProgramOptions &options, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , options_(options)
{
    setObjectName(QStringLiteral("frm_softset"));
    setWindowTitle(QStringLiteral("Software Setup:"));
    setModal(true);

    auto *frame = new QGroupBox(QStringLiteral("Folders:"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFixedHeight(px(2235));

    use_folder_ = new QCheckBox(QStringLiteral("Use this folder for data files:"), frame);
    use_folder_->setObjectName(QStringLiteral("Check2"));
    folder_ = path_label(QStringLiteral("Label6(0)"), frame);
    auto *browse = button(QStringLiteral("Command5(0)"), QStringLiteral("..."), frame);
    auto *default_button = button(QStringLiteral("Command3"), QStringLiteral("Default"), frame);

    autoload_ = new QCheckBox(QStringLiteral("Autoload this profile:"), frame);
    autoload_->setObjectName(QStringLiteral("Check1"));
    profile_ = path_label(QStringLiteral("Label6(2)"), frame);
    auto *choose = button(QStringLiteral("Command4"), QStringLiteral("..."), frame);
    auto *clear = button(QStringLiteral("Command2"), QStringLiteral("Clear"), frame);

    vc_at_start_ = new QCheckBox(QStringLiteral("On startup open Virtual control"), frame);
    vc_at_start_->setObjectName(QStringLiteral("Check4"));

    for (QPushButton *small : {browse, choose})
        small->setFixedWidth(px(450));
    for (QPushButton *wide : {default_button, clear})
        wide->setFixedWidth(px(1000));

    auto *grid = new QGridLayout(frame);
    grid->addWidget(use_folder_, 0, 0, 1, 3);
    grid->addWidget(folder_, 1, 0);
    grid->addWidget(browse, 1, 1);
    grid->addWidget(default_button, 1, 2);
    grid->addWidget(autoload_, 2, 0, 1, 3);
    grid->addWidget(profile_, 3, 0);
    grid->addWidget(choose, 3, 1);
    grid->addWidget(clear, 3, 2);
    grid->addWidget(vc_at_start_, 4, 0, 1, 3);
    // The path column takes all the spare width, since its labels ask for none themselves.
    grid->setColumnStretch(0, 1);

    auto *ok_button = button(QStringLiteral("SonicClick1"), QStringLiteral("Ok"), this);
    auto *cancel_button = button(QStringLiteral("SonicClick2"), QStringLiteral("Cancel"), this);
    ok_button->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_button);
    buttons->addWidget(cancel_button);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(px(60));
    layout->addWidget(frame);
    layout->addLayout(buttons);
    // The dialog takes exactly the size its contents need and cannot be resized; the frame's fixed
    // width below therefore sets the width of the whole dialog.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    frame->setFixedWidth(px(7200));

    connect(browse, &QPushButton::clicked, this, &SoftwareSetupDialog::browse_folder);
    connect(default_button, &QPushButton::clicked, this, &SoftwareSetupDialog::default_folder);
    connect(choose, &QPushButton::clicked, this, &SoftwareSetupDialog::choose_profile);
    connect(clear, &QPushButton::clicked, this, &SoftwareSetupDialog::clear_profile);
    connect(ok_button, &QPushButton::clicked, this, &SoftwareSetupDialog::ok);
    connect(cancel_button, &QPushButton::clicked, this, &QDialog::reject);

    // The widgets are filled last, when all of them exist. The connections above listen to button
    // clicks only, so setting the boxes here starts nothing.
    const SoftwareSetup setup = SoftwareSetup::from_options(options_);
    use_folder_->setChecked(setup.use_folder);
    autoload_->setChecked(setup.autoload);
    vc_at_start_->setChecked(setup.vc_at_start);
    set_path(folder_, setup.folder);
    set_path(profile_, setup.profile);
}

SoftwareSetup SoftwareSetupDialog::shown() const
{
    return {use_folder_->isChecked(), folder_->text(), autoload_->isChecked(), profile_->text(),
        vc_at_start_->isChecked()};
}

void SoftwareSetupDialog::set_path(QLabel *label, const QString &text)
{
    label->setText(text);
    // The label cuts off a path wider than itself; the tooltip still gives it in full.
    label->setToolTip(text);
}

void SoftwareSetupDialog::browse_folder()
{
    // A cancelled browser leaves the folder as it was.
    const QString chosen = core::browse_folder(QStringLiteral("Choose a folder:"));
    if (!chosen.isEmpty())
        set_path(folder_, chosen);
}

// Changes the path only: the box that says whether the folder is used stays as the user left it.
void SoftwareSetupDialog::default_folder()
{
    set_path(folder_, core::data_folder());
}

void SoftwareSetupDialog::choose_profile()
{
    // The file dialog is handed the options as they stand, so a folder picked in this window but
    // not yet confirmed with Ok is not in them.
    const QString chosen =
        core::file_dialog(core::FileDialogMode::Open, core::FileKind::Profile, options_);
    if (!chosen.isEmpty())
        set_path(profile_, chosen);
}

// The Autoload box keeps its state; only the path is emptied.
void SoftwareSetupDialog::clear_profile()
{
    set_path(profile_, QString());
}

void SoftwareSetupDialog::ok()
{
    // The options are stored before the dialog closes, so code that runs on its accepted or
    // finished signal already finds the new values.
    shown().store(options_);
    accept();
}

} // namespace app
