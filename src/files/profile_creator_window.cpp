/*
 * Builds and runs a dialog that collects paths of system files from disk into a list and saves
 * them as a profile. A folder chosen in the drive box or folder tree goes into folder_ and starts
 * refresh_timer_; when that fires, refresh_file_list() reads the folder into files_ and the file
 * list. Adding, dropping or importing joins folder_ with the listed names and appends the result
 * to profile_list_, the only store of the entries. Saving reads them back from there and adds the
 * data folder text, which lives in the caller's string and is replaced when a profile is opened.
 */
#include "files/profile_creator_window.h"

#include "core/dialogs.h"
#include "core/file_dialogs.h"
#include "core/folders.h"
#include "core/latin1.h"
#include "core/text_files.h"
#include "files/profile_creator.h"
#include "model/profiles.h"
#include "ui/caption_width.h"

#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileSystemModel>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

namespace files {

namespace {

// Places in twips, as the window was drawn; a pixel is 15 twips.
QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

const QColor blue(0, 0, 255);

QLabel *add_label(QWidget *parent, const char *name, const QString &text, const QRect &place,
    bool blue_text = false)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // A label keeps the size its text needs where the drawn one is smaller.
    const QSize needed = label->sizeHint();
    label->setGeometry(QRect(place.topLeft(),
        QSize(std::max(place.width(), needed.width()), std::max(place.height(), needed.height()))));
    if (blue_text) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, blue);
        label->setPalette(palette);
    }
    return label;
}

QPushButton *add_button(
    QWidget *parent, const char *name, const QString &caption, const QRect &place)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    button->resize(std::max(place.width(), ui::caption_width(button)), place.height());
    // Push buttons in a QDialog are auto-default unless told otherwise, so without this the Enter
    // key could click one of them.
    button->setAutoDefault(false);
    return button;
}

// x1, x2 and y are in twips, but width, the thickness of the line, is in pixels. The line is an
// empty frame filled with grey; without the automatic background fill the palette colour would not
// be painted.
void add_line(QWidget *parent, const char *name, int x1, int x2, int y, int width)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setGeometry(x1 / 15, y / 15, (x2 - x1) / 15, width);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    line->setPalette(palette);
}

// The drive whose root holds the folder: the longest root that begins its path.
QString drive_of(const QString &folder, const QStringList &roots)
{
    // With the roots "/" and "/media/disk", the folder "/media/disk/rsf" gives "/media/disk",
    // though both begin its path. When no root matches, the result is empty, which set_folder()
    // tests for.
    QString best;
    for (const QString &root : roots) {
        if (folder.startsWith(root) && root.size() > best.size())
            best = root;
    }
    return best;
}

} // namespace

ProfileList::ProfileList(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::MultiSelection);
    setAcceptDrops(true);
    // Entries cannot be dragged out of the list or moved about within it, so their order is the
    // order in which they were added.
    setDragDropMode(QAbstractItemView::DropOnly);
}

void ProfileList::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag from another program has a null source. Without the first test it would match a
    // source_ that is not set yet; with it, the list refuses every drag until set_drag_source() is
    // called.
    if (source_ && event->source() == source_)
        event->acceptProposedAction();
    else
        event->ignore();
}

// Accepting the enter event is not enough: Qt asks again as the drag moves, and the list's
// inherited handler would judge by its model's data types and the row under the pointer. The test
// must therefore stay the same as in dragEnterEvent().
void ProfileList::dragMoveEvent(QDragMoveEvent *event)
{
    if (source_ && event->source() == source_)
        event->acceptProposedAction();
    else
        event->ignore();
}

void ProfileList::dropEvent(QDropEvent *event)
{
    // What is dropped is not read: the selected files of the source are added.
    if (!source_ || event->source() != source_) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The inherited handler is not called, so the list inserts no rows of its own from the dragged
    // data. The window's drop_files() answers this signal and adds full paths instead of bare
    // names.
    Q_EMIT files_dropped();
}

ProfileCreatorWindow::ProfileCreatorWindow(
    const core::ProgramOptions &options, QString &profile_data_folder, QWidget *parent)
    : QDialog(parent)
    , options_(options)
    , profile_data_folder_(profile_data_folder)
{
    setObjectName(QStringLiteral("frm_profcreator"));
    setWindowTitle(QStringLiteral("XT Profile Creator:"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(8970 / 15, 8385 / 15);
    // The window was drawn for a small dialog font.
    QFont small = font();
    small.setPointSizeF(8);
    // The font has to be set before build(), because add_label() and add_button() measure their
    // texts in the font the new widgets inherit from the window.
    setFont(small);
    build();

    // The starting folder: the chosen data folder, else the program's own; one that cannot be
    // shown leaves the process's current folder.
    QString start = options_[core::Option::DataFolder];
    if (start.isEmpty())
        start = core::data_folder();
    if (!QFileInfo(start).isDir())
        start = QDir::currentPath();
    // Needs the widgets and the timer that build() creates. The file list is still empty when the
    // constructor returns and fills once the event loop has run the timer.
    set_folder(start);
}

void ProfileCreatorWindow::build()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    add_label(this, "Label8", QStringLiteral("Combine system files into a profile:"),
        twips(120, 60, 5715, 195), true);
    add_line(this, "Line1(1)", 0, 10000, 360, 2);

    drive_choice_ = new QComboBox(this);
    drive_choice_->setObjectName(QStringLiteral("Drive1"));
    drive_choice_->setGeometry(twips(120, 480, 2475, 315));
    fill_drives();
    // The activated signal comes only from a choice by the user. When set_folder() sets the box
    // itself, drive_changed() is not called, so the two do not call each other in a circle.
    connect(drive_choice_, &QComboBox::activated, this, &ProfileCreatorWindow::drive_changed);

    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders_->setRootPath(QString());
    // The folder model updates in the background: a row it removes or moves while it does
    // shifts the view's current folder without anybody choosing one. These connections come
    // before the view's own, so the shift is known as such when the view reports it, and the
    // folder is shown again once the model has settled.
    const auto model_changing = [this] { model_changing_ = true; };
    const auto model_changed = [this] {
        model_changing_ = false;
        // Queued, so that it runs after the model and the view have finished with the change. The
        // index is looked up afresh from folder_, which the shift did not alter because the
        // currentChanged handler below returns early while model_changing_ is set. If the folder
        // no longer has an index, the view is left alone.
        QMetaObject::invokeMethod(
            this,
            [this] {
                const QModelIndex index = folders_->index(folder_);
                if (index.isValid() && folder_view_->currentIndex() != index)
                    folder_view_->setCurrentIndex(index);
            },
            Qt::QueuedConnection);
    };
    connect(folders_, &QAbstractItemModel::rowsAboutToBeRemoved, this, model_changing);
    connect(folders_, &QAbstractItemModel::rowsRemoved, this, model_changed);
    connect(folders_, &QAbstractItemModel::layoutAboutToBeChanged, this, model_changing);
    connect(folders_, &QAbstractItemModel::layoutChanged, this, model_changed);
    folder_view_ = new QTreeView(this);
    folder_view_->setObjectName(QStringLiteral("Dir1"));
    folder_view_->setGeometry(twips(120, 900, 4245, 3015));
    folder_view_->setModel(folders_);
    folder_view_->setHeaderHidden(true);
    // The folders load in the background: the current one is shown once its parent is read.
    connect(folders_, &QFileSystemModel::directoryLoaded, this, [this] {
        if (folder_view_->currentIndex().isValid())
            folder_view_->scrollTo(folder_view_->currentIndex());
    });
    // The model also offers size, type and date columns; only the name in column 0 stays visible.
    for (int column = 1; column < folders_->columnCount(); ++column)
        folder_view_->hideColumn(column);
    // Must follow setModel(), which gives the view a new selection model; a connection made
    // earlier would be to an object the view no longer uses.
    connect(folder_view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex &current) {
            if (!current.isValid() || model_changing_)
                return;
            folder_ = folders_->filePath(current);
            // A burst of folder changes refreshes the file list once, after the last.
            refresh_timer_->start();
        });

    add_label(this, "Label3", QStringLiteral("System Files:"), twips(4560, 540, 915, 195));
    add_line(this, "Line2", 5640, 8160, 660, 1);
    // Both counters show "-" until the first refresh of the file list calls update_counters().
    file_count_label_ =
        add_label(this, "Label6", QStringLiteral("-"), twips(8400, 540, 375, 255), true);
    file_count_label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    file_list_ = new QTreeWidget(this);
    file_list_->setObjectName(QStringLiteral("ListView1"));
    file_list_->setGeometry(twips(4500, 840, 4305, 3135));
    file_list_->setRootIsDecorated(false);
    file_list_->setColumnCount(2);
    file_list_->setHeaderLabels({QStringLiteral("Name"), QStringLiteral(" ")});
    // The columns share the width inside the frame. The list is 4305 / 15 = 287 pixels wide; with
    // a frame of 1 pixel that leaves 285, split into 270 and 14 after rounding down.
    const int width = file_list_->width() - 2 * file_list_->frameWidth();
    file_list_->setColumnWidth(0, int(width * 0.95));
    file_list_->setColumnWidth(1, int(width * 0.05));
    file_list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    file_list_->setDragEnabled(true);
    file_list_->setDragDropMode(QAbstractItemView::DragOnly);
    connect(file_list_, &QTreeWidget::itemDoubleClicked, this, [this] { add_selected(); });

    connect(add_button(this, "Command10", QStringLiteral("Add"), twips(4500, 4080, 735, 315)),
        &QPushButton::clicked, this, &ProfileCreatorWindow::add_selected);
    connect(
        add_button(this, "Command11", QStringLiteral("Import All (max.%1)").arg(profile_slot_count),
            twips(7080, 4080, 1755, 315)),
        &QPushButton::clicked, this, &ProfileCreatorWindow::import_all);

    add_line(this, "Line1(0)", 0, 10000, 4500, 2);
    add_label(this, "Label2(0)", QStringLiteral("Profile Created:"), twips(180, 4680, 1275, 195));
    profile_count_label_ =
        add_label(this, "Label4", QStringLiteral("-"), twips(1680, 4680, 375, 195), true);
    add_label(this, "Label2(1)",
        QStringLiteral("Use Mouse 'Drag and Drop' to build a new profile."),
        twips(3000, 4680, 3555, 195), true);

    profile_list_ = new ProfileList(this);
    profile_list_->setObjectName(QStringLiteral("List1"));
    profile_list_->setGeometry(twips(120, 4980, 8655, 2400));
    // The file list must exist by now, as it is the one widget whose drags the profile list
    // accepts.
    profile_list_->set_drag_source(file_list_);
    connect(profile_list_, &ProfileList::files_dropped, this, &ProfileCreatorWindow::drop_files);
    connect(profile_list_, &QListWidget::itemDoubleClicked, this, [this] { remove_current(); });

    connect(add_button(this, "Command6", QStringLiteral("Remove Selected files"),
                twips(120, 7500, 1995, 315)),
        &QPushButton::clicked, this, &ProfileCreatorWindow::remove_selected);
    QPushButton *clear =
        add_button(this, "Command1", QStringLiteral("Clear All"), twips(2280, 7500, 975, 315));
    clear->setStyleSheet(QStringLiteral("background-color: rgb(255, 192, 192);"));
    connect(clear, &QPushButton::clicked, this, &ProfileCreatorWindow::clear_all);
    connect(add_button(this, "Command4", QStringLiteral("Open Existing Profile"),
                twips(3540, 7500, 1755, 315)),
        &QPushButton::clicked, this, &ProfileCreatorWindow::open_existing_profile);
    QPushButton *clean =
        add_button(this, "Command7", QStringLiteral("Clean Up"), twips(2280, 7920, 975, 315));
    clean->setToolTip(
        QStringLiteral("Verify And Remove Files from profile that do not exist anymore"));
    connect(clean, &QPushButton::clicked, this, &ProfileCreatorWindow::clean_up);
    connect(
        add_button(this, "Command2", QStringLiteral("Save Profile"), twips(3540, 7920, 1755, 315)),
        &QPushButton::clicked, this, &ProfileCreatorWindow::save_profile);
    QPushButton *close_button =
        add_button(this, "Command3", QStringLiteral("Close"), twips(7920, 7860, 855, 315));
    close_button->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 192);"));
    connect(close_button, &QPushButton::clicked, this, &ProfileCreatorWindow::close_window);

    refresh_timer_ = new QTimer(this);
    refresh_timer_->setObjectName(QStringLiteral("Timer1"));
    refresh_timer_->setSingleShot(true);
    // Starting a running timer begins its 100 ms again. Folder changes at 0, 40 and 80 ms thus
    // lead to a single reading of the disk, at about 180 ms.
    refresh_timer_->setInterval(100);
    connect(refresh_timer_, &QTimer::timeout, this, &ProfileCreatorWindow::refresh_file_list);
}

void ProfileCreatorWindow::fill_drives()
{
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        // Volumes that are not ready are left out, and a root path already in the box is not added
        // a second time.
        if (volume.isValid() && volume.isReady() && drive_choice_->findText(volume.rootPath()) < 0)
            drive_choice_->addItem(volume.rootPath());
    }
}

void ProfileCreatorWindow::drive_changed(int index)
{
    const QString root = drive_choice_->itemText(index);
    // A drive that cannot be read leaves the folder list as it was.
    if (!QDir(root).isReadable())
        return;
    set_folder(root);
}

// Brings the drive box, the folder tree and folder_ to the given path. A folder under none of the
// listed roots leaves the box and the root of the tree as they are, but is still recorded and
// listed.
void ProfileCreatorWindow::set_folder(const QString &path)
{
    // The roots in the drive box use forward slashes, so a Windows path such as "C:\a" must become
    // "C:/a" before drive_of() can compare the two.
    const QString folder = QDir::fromNativeSeparators(path);
    QStringList roots;
    for (int i = 0; i < drive_choice_->count(); ++i)
        roots << drive_choice_->itemText(i);
    const QString drive = drive_of(folder, roots);
    if (!drive.isEmpty()) {
        drive_choice_->setCurrentIndex(drive_choice_->findText(drive));
        folder_view_->setRootIndex(folders_->index(drive));
    }
    const QModelIndex index = folders_->index(folder);
    // Set here and not left to the currentChanged handler, which does not run when the index is
    // invalid or already the current one. The timer is started below for the same reason.
    folder_ = folder;
    if (index.isValid()) {
        folder_view_->setCurrentIndex(index);
        folder_view_->scrollTo(index);
    }
    refresh_timer_->start();
}

void ProfileCreatorWindow::refresh_file_list()
{
    // The name filter ignores case, since QDir::CaseSensitive is not given, so "A.RSF" is listed
    // too. Row i of the file list shows files_[i]; both are replaced together, and the old
    // selection goes with the old rows.
    files_ = QDir(folder_).entryList({QStringLiteral("*.rsf")}, QDir::Files, QDir::Name);
    file_list_->clear();
    QList<QTreeWidgetItem *> items;
    for (int i = 0; i < files_.size(); ++i) {
        auto *item = new QTreeWidgetItem(QStringList {files_[i]});
        item->setData(0, Qt::UserRole, QStringLiteral("a%1").arg(i + 1));
        items << item;
    }
    file_list_->addTopLevelItems(items);
    update_counters();
}

void ProfileCreatorWindow::update_counters()
{
    file_count_label_->setText(QString::number(files_.size()));
    profile_count_label_->setText(QString::number(profile_list_->count()));
}

// Reads the item texts from top to bottom. Each text is written to the profile as it stands, so
// whatever is put into the list must be the exact entry and not a shortened form for display.
QStringList ProfileCreatorWindow::entries() const
{
    QStringList out;
    for (int i = 0; i < profile_list_->count(); ++i)
        out << profile_list_->item(i)->text();
    return out;
}

// Leaves the counters alone; callers run update_counters() once after their whole batch.
void ProfileCreatorWindow::append_entry(const QString &entry)
{
    profile_list_->addItem(entry);
}

void ProfileCreatorWindow::add_selected()
{
    // Walks the rows instead of asking for the selection, so entries are added in the order of the
    // list, whatever order they were selected in. Neither duplicates nor the limit are checked:
    // entries past 500 stay in the list, and save_profile() leaves them out.
    for (int i = 0; i < file_list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = file_list_->topLevelItem(i);
        if (item->isSelected())
            append_entry(profile_entry(folder_, item->text(0)));
    }
    update_counters();
}

void ProfileCreatorWindow::drop_files()
{
    // A list of exactly 500 entries still takes a drop; from 501 on it is ignored. The count is
    // tested once, before the whole selection is added.
    if (profile_list_->count() > profile_slot_count)
        return;
    add_selected();
}

void ProfileCreatorWindow::import_all()
{
    // Takes files from the top of the list, selected or not, while there is room. With 498 entries
    // and 10 files, room is 2 and the first two are added. With 520 entries room is -20, so the
    // loop does not run at all.
    const int room = profile_slot_count - profile_list_->count();
    const int n = std::min(file_list_->topLevelItemCount(), room);
    for (int j = 0; j < n; ++j)
        append_entry(profile_entry(folder_, file_list_->topLevelItem(j)->text(0)));
    update_counters();
}

void ProfileCreatorWindow::remove_selected()
{
    // Goes from the end because taking a row moves those after it up by one. Going forward with
    // rows 2 and 3 selected, removing 2 would put the other at 2 and the loop would step past it.
    // takeItem() hands over ownership, hence the delete.
    for (int i = profile_list_->count() - 1; i >= 0; --i) {
        if (profile_list_->item(i)->isSelected())
            delete profile_list_->takeItem(i);
    }
    update_counters();
}

void ProfileCreatorWindow::remove_current()
{
    // Uses the current row and not the selection: a click in this list toggles the selection, so
    // the row that was double-clicked need not be selected, and other rows may be.
    const int row = profile_list_->currentRow();
    if (row < 0)
        return;
    delete profile_list_->takeItem(row);
    update_counters();
}

void ProfileCreatorWindow::clear_all()
{
    if (profile_list_->count() == 0)
        return;
    if (core::dialogs().message(QStringLiteral("Remove All mem files from this profile?"),
            core::Buttons::YesNoCancel, core::Icon::Critical, QStringLiteral("Warning"),
            core::Answer::No)
        != core::Answer::Yes)
        return;
    // Reached only with the answer Yes; No and Cancel both keep the entries. The data folder text
    // is not touched, so the next profile saved still carries it.
    profile_list_->clear();
    update_counters();
}

void ProfileCreatorWindow::clean_up()
{
    // The kept entries come back in their old order, and the list is rebuilt from them, which also
    // drops the selection.
    const QStringList kept = cleaned_up_entries(entries());
    profile_list_->clear();
    profile_list_->addItems(kept);
    update_counters();
}

void ProfileCreatorWindow::open_existing_profile()
{
    const QString path =
        core::file_dialog(core::FileDialogMode::Open, core::FileKind::Profile, options_);
    if (path.isEmpty())
        return;
    // From here on the old contents are gone: a file that cannot be read leaves an empty list and
    // an empty data folder text. Cancelling the file dialog returns before this and changes
    // nothing.
    profile_list_->clear();
    profile_data_folder_.clear();
    const core::TextFileRead read = core::read_text_file(path, model::profile_size_limit);
    if (read.status != core::TextFileRead::Ok) {
        update_counters();
        core::dialogs().message(QStringLiteral("File error: could not read the profile ")
                + core::shown_path(path)
                + (read.error.isEmpty() ? QString() : QStringLiteral("\n") + read.error),
            core::Buttons::Ok, core::Icon::Critical);
        return;
    }
    // The empty lines that pad a profile to 500 are dropped in reading, so a profile saved with 3
    // entries comes back as 3 rows.
    const CreatorProfile profile =
        read_creator_profile(core::split_lines(core::decode_file_text(read.bytes)));
    profile_list_->addItems(profile.entries);
    // Writes into the caller's string, so the text is still there for a later window. It becomes
    // empty when the profile does not end with a data folder line.
    profile_data_folder_ = profile.data_folder_path;
    update_counters();
}

void ProfileCreatorWindow::save_profile()
{
    // With 503 entries this is 3. The message is only a notice: saving goes on, and
    // creator_profile_lines() takes the first 500.
    const int left_out = profile_list_->count() - profile_slot_count;
    if (left_out > 0)
        core::dialogs().message(
            QStringLiteral("A profile holds %1 system files: the last %2 entries of the list will "
                           "not be written.")
                .arg(profile_slot_count)
                .arg(left_out),
            core::Buttons::Ok, core::Icon::Warning);
    const QString chosen =
        core::file_dialog(core::FileDialogMode::Save, core::FileKind::Profile, options_);
    if (chosen.isEmpty())
        return;
    const QString path = creator_save_path(chosen, core::data_folder());
    core::LineWriter out;
    // There are 502 lines whatever the list holds: the header, 500 entries or empty lines, and the
    // data folder line.
    for (const QString &line : creator_profile_lines(entries(), profile_data_folder_))
        out.add(line);
    // Paths are kept whole, as the main window's profiles keep them.
    const std::optional<QByteArray> bytes = out.lossless_bytes();
    core::TextFileWrite written;
    if (bytes)
        written = core::write_text_file(path, *bytes);
    else
        written.error = QStringLiteral("a path holds characters no text file can keep");
    if (!written.ok)
        core::dialogs().message(QStringLiteral("File error: could not save the profile ")
                + core::shown_path(path) + QStringLiteral("\n") + written.error
                + QStringLiteral("\nThe file on disk was left as it was."),
            core::Buttons::Ok, core::Icon::Critical);
}

void ProfileCreatorWindow::close_window()
{
    // The answer decides only whether save_profile() runs; the window closes either way. Closing
    // it from the title bar does not pass through here and asks nothing.
    if (core::dialogs().message(QStringLiteral("Save New Profile?"), core::Buttons::YesNo,
            core::Icon::Critical, QStringLiteral("Warning"))
        == core::Answer::Yes)
        save_profile();
    close();
}

void ProfileCreatorWindow::paintEvent(QPaintEvent *event)
{
    // The top 30 % of the window, from white at its lower edge to a light cyan at the top.
    QPainter painter(this);
    // The white has to come first, as the band is painted over it. At the fixed height of 559
    // pixels the band is 167 pixels high.
    painter.fillRect(rect(), Qt::white);
    const int band = int(height() * 0.3);
    QLinearGradient gradient(0, 0, 0, band);
    gradient.setColorAt(0, QColor(217, 255, 255));
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(QRect(0, 0, width(), band), gradient);
    QDialog::paintEvent(event);
}

} // namespace files
