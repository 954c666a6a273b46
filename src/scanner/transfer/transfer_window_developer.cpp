// The transfer window's developer controls: buttons and trees that lie in the hidden frame
// `Frame1`, out of the user's way, and the labels the lists' clicks write for them.
#include "core/dialogs.h"
#include "core/text_files.h"
#include "model/data_tree.h"
#include "scanner/transfer/transfer_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace scanner {

namespace {

// 11100 twips at 15 twips to the pixel (96 dpi) make 740 pixels.
constexpr int full_height = 11100 / 15; // twips

// Fills a tree view with the nodes of a data tree: key in the first column, text in the second.
void show_tree(QTreeWidget *view, const model::DataTree &tree)
{
    // Clearing deletes the items of an earlier call, so showing the trees again does not append a
    // second copy.
    view->clear();
    // Walks the tree with an explicit stack instead of recursion, so a deep tree costs no call
    // depth. Each entry pairs a node with the view item it goes under; a null parent marks a
    // top-level node.
    std::vector<std::pair<const model::DataNode *, QTreeWidgetItem *>> pending;
    for (const model::DataNode *root : tree.top_level())
        pending.emplace_back(root, nullptr);
    while (!pending.empty()) {
        // The pair is copied, not referenced: pop_back destroys the stack entry while node and
        // parent are still needed below.
        const auto [node, parent] = pending.back();
        pending.pop_back();
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(view);
        item->setText(0, node->key());
        item->setText(1, node->text());
        const std::vector<model::DataNode *> children = node->children();
        // Pushed last to first because the stack hands back the newest entry first: children A, B
        // go in as B, A, so A is taken and appended before B and the view keeps their order.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.emplace_back(*it, item);
    }
}

// The nodes of the tree whose keys begin with the prefix.
int count_keys(const model::DataTree &tree, const QString &prefix)
{
    int count = 0;
    for (const model::DataNode *node : tree.nodes())
        count += node->key().startsWith(prefix) ? 1 : 0;
    return count;
}

} // namespace

// Needs both system lists to exist already, since their clicks are connected here, and must run
// only once, or each click and lockout-read signal would be handled twice. The controls are
// children of the hidden panel, which hides and owns them.
void TransferWindow::build_developer_panel()
{
    developer_panel = new QGroupBox(QStringLiteral("Frame1"), this);
    developer_panel->setObjectName(QStringLiteral("Frame1"));
    developer_panel->hide();
    const auto button = [this](const char *name, const char *caption,
                            void (TransferWindow::*click)()) {
        auto *b = new QPushButton(QString::fromLatin1(caption), developer_panel);
        b->setObjectName(QString::fromLatin1(name));
        // In a dialog a push button is auto-default unless told otherwise, and Enter could then
        // press one of these.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, click);
        return b;
    };
    full_height_button = button("Command17", ">>>", &TransferWindow::show_full_height);
    read_quick_keys_button = button("Command18", "read", &TransferWindow::read_quick_keys_again);
    check_again_button = button("Command19", "Command19", &TransferWindow::run_check_again);
    count_records_button = button("Command20", "Command20", &TransferWindow::count_read_records);
    read_lockout_ids_button = button("Command21", "read id l/o", &TransferWindow::read_lockout_ids);
    show_trees_button = button("Command22", "Command22", &TransferWindow::show_read_trees);
    copy_tree_button = button("Command23", "copy tree", &TransferWindow::copy_read_tree);
    // Hidden explicitly, these two stay hidden even if the panel itself is shown.
    full_height_button->hide();
    check_again_button->hide();

    const auto tree_view = [this](const char *name) {
        auto *view = new QTreeWidget(developer_panel);
        view->setObjectName(QString::fromLatin1(name));
        view->setHeaderLabels({QStringLiteral("Key"), QStringLiteral("Text")});
        return view;
    };
    read_tree_view = tree_view("tv1");
    upload_tree_view = tree_view("uppie");
    connect(read_tree_view, &QTreeWidget::itemClicked, this,
        [this](QTreeWidgetItem *item) { setWindowTitle(item->text(0)); });
    // The label is created further down; that works because the lambda captures this and reads the
    // pointer only at the click.
    connect(upload_tree_view, &QTreeWidget::itemClicked, this,
        [this](QTreeWidgetItem *item) { upload_node_label->setText(item->text(0)); });

    const auto label = [this](const char *name) {
        auto *l = new QLabel(developer_panel);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    upload_node_label = label("Label5");
    scanner_key_label = label("Label6");
    upload_key_label = label("Label8");
    // A click on a system of either list writes its key, less the first character.
    const auto key_into = [this](QTreeWidget *list, QLabel *target) {
        connect(list, &QTreeWidget::itemClicked, this, [target](QTreeWidgetItem *item) {
            target->setText(item->data(0, Qt::UserRole).toString().mid(1));
        });
    };
    // key_into copies the label pointer into its handler, so the labels must be created before
    // these calls.
    key_into(scanner_list(), scanner_key_label);
    key_into(upload_list(), upload_key_label);

    connect(&lockout_read_, &LockoutIdRead::traced, this, &TransferWindow::add_log);
    connect(&lockout_read_, &LockoutIdRead::finished, this, &TransferWindow::lockout_read_finished);
}

void TransferWindow::show_full_height()
{
    resize(width(), full_height);
}

void TransferWindow::read_quick_keys_again()
{
    // Does nothing until a TransferWork is set, or while another exchange has the link.
    if (work_ && !exchange_running())
        work_->read_quick_keys_again(*this);
}

void TransferWindow::run_check_again()
{
    check_system_names();
}

void TransferWindow::count_read_records()
{
    // Without a work object or a read tree the pointer is null and each count is shown as 0.
    const model::DataTree *tree = work_ ? work_->read_tree() : nullptr;
    const auto count = [tree](const char *prefix) {
        return QString::number(tree ? count_keys(*tree, QLatin1String(prefix)) : 0);
    };
    // Talkgroups are in none of the counts.
    core::dialogs().message(QStringLiteral("number of system: ") + count("SYS"));
    core::dialogs().message(QStringLiteral("number of sites: ") + count("SITE-"));
    core::dialogs().message(QStringLiteral("number of channels: ") + count("CHAN-"));
}

// Collects the ticked systems and starts the read, which ends later in lockout_read_finished. It
// needs an open link and no other exchange running.
void TransferWindow::read_lockout_ids()
{
    if (exchange_running() || !link_.is_open())
        return;
    std::vector<LockoutIdSystem> systems;
    // Rows count from 1 and stop at the shorter of the list and the profile's highest system
    // number: with 5 listed and a highest number of 3, only rows 1 to 3 are looked at.
    for (int row = 1; row <= scanner_list_->topLevelItemCount() && row <= max_system_index();
         ++row) {
        const QTreeWidgetItem *item = scanner_list_->topLevelItem(row - 1);
        // Unticked rows still advance the row number, so ticks on the first and third rows give 1
        // and 3. The second value is the key without its first four characters, or 0 if the rest
        // is not a number.
        if (item->checkState(0) == Qt::Checked)
            systems.push_back({row, item->data(0, Qt::UserRole).toString().mid(4).toInt()});
    }
    lockout_read_.set_step(setup_.timing.lockout_step);
    // A returned value is the reason the read did not start; leaving here keeps the frames usable,
    // as no finish would turn them on again.
    if (const std::optional<QString> why = lockout_read_.start(systems, lockout_id_file_path())) {
        core::dialogs().message(QStringLiteral("The file \"%1\" cannot be written: %2.")
                                    .arg(core::shown_path(lockout_id_file_path()), *why));
        return;
    }
    frames_off();
}

void TransferWindow::lockout_read_finished(const QString &failure)
{
    // The frames come back after success and failure alike, undoing the frames_off of
    // read_lockout_ids; an empty failure text means success.
    frames_on();
    if (failure.isEmpty())
        core::dialogs().message(QStringLiteral("Ready!"));
    else
        core::dialogs().message(QStringLiteral("Reading the locked-out IDs stopped: ") + failure);
}

void TransferWindow::show_read_trees()
{
    // With no read tree the view keeps what it last showed, while the upload tree is refreshed
    // regardless.
    if (const model::DataTree *tree = work_ ? work_->read_tree() : nullptr)
        show_tree(read_tree_view, *tree);
    show_tree(upload_tree_view, upload_tree_);
    read_tree_view->expandAll();
}

void TransferWindow::copy_read_tree()
{
    // Refused during an exchange, so the copy does not start in the middle of a read.
    if (work_ && !exchange_running())
        work_->copy_read_tree(*this);
}

} // namespace scanner
