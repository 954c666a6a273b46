// The finders of the import window: the name search, the ZIP-code lookup and the address lookup.
#include "core/dialogs.h"
#include "gps/geocode.h"
#include "rr/import/fetch_job.h"
#include "rr/import/import_window.h"
#include "rr/import/lookup.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace rr::import {

// Copies the node texts in the order of frequency_tree_order_, so the index find_node returns
// addresses the same node in that list. An empty box ends without the not-found message.
void ImportWindow::search_name()
{
    const QString search = search_box_->text();
    core::dialogs().message(search);
    QStringList texts;
    texts.reserve(frequency_tree_order_.size());
    for (const QTreeWidgetItem *item : std::as_const(frequency_tree_order_))
        texts << item->text(0);
    const std::optional<int> found = find_node(texts, search);
    if (search.isEmpty())
        return;
    if (!found) {
        core::dialogs().message(QStringLiteral("String not found"));
        return;
    }
    core::dialogs().beep();
    QTreeWidgetItem *item = frequency_tree_order_[*found];
    // A hit that has children is opened and its first child is selected in its place; a leaf is
    // selected itself.
    if (item->childCount() > 0) {
        item->setExpanded(true);
        item = item->child(0);
    }
    frequency_tree_->setCurrentItem(item);
    frequency_tree_->scrollToItem(item);
}

void ImportWindow::set_zip_code(const QString &zip)
{
    zip_box_->setText(zip);
}

void ImportWindow::zip_search()
{
    const QString text = zip_box_->text();
    Q_EMIT zip_code_taken(text);
    bool ok = false;
    const qint32 zip = text.toInt(&ok);
    // Dropped before any early return, so zip_state_chosen cannot pick a county left over from an
    // earlier lookup.
    zip_pending_ctid_.reset();
    // Empty text fails toInt and ends here as well. Leading zeros are accepted: "02134" becomes
    // 2134.
    if (!ok || job_running()) {
        zip_found_ = false;
        zip_box_->clear();
        return;
    }
    auto *job = new FetchJob(*client_, this);
    job->add_step(QStringLiteral("Wait looking up the zip code."),
        [zip](Client &c) { return c.rr_get_zipcode_info(zip); });
    run_job(
        job,
        [this](FetchJob &j) {
            const ZipcodeRecord z = j.results.zipcode.value_or(ZipcodeRecord {});
            label(QStringLiteral("Label2(13)"))->setText(z.lat);
            label(QStringLiteral("Label2(14)"))->setText(z.lon);
            label(QStringLiteral("Label2(17)"))->setText(QString::number(z.ctid));
            label(QStringLiteral("Label2(18)"))->setText(QString::number(z.stid));
            zip_found_ = z.found && z.stid != 0;
            set_status(QString());
            if (!zip_found_) {
                // An unknown code selects nothing.
                zip_box_->clear();
                set_status(QStringLiteral("Zip code not found."));
                return;
            }
            if (session_.country.stateList.isEmpty())
                return;
            label(QStringLiteral("Label2(15)"))->setText(z.city);
            for (int i = 1; i < state_box_->count(); ++i) {
                const int index = state_box_->itemData(i).toInt();
                if (session_.country.stateList.value(index).stid == z.stid) {
                    // The county can be matched only once the state's counties are there, so its
                    // id waits for zip_state_chosen. It is stored before state_click so that it is
                    // in place whenever they arrive.
                    zip_pending_ctid_ = z.ctid;
                    selection_events_off_ = true;
                    state_box_->setCurrentIndex(i);
                    selection_events_off_ = false;
                    // setCurrentIndex does not emit activated, the signal state_click is connected
                    // to, so the handler is called directly.
                    state_click();
                    return;
                }
            }
        },
        [this] { zip_found_ = false; });
}

// Finishes what zip_search began, once session_.state is set. The pending id is taken out before
// the search, so it serves one attempt even when no county matches.
void ImportWindow::zip_state_chosen()
{
    if (!zip_pending_ctid_ || !session_.state)
        return;
    const qint32 ctid = *zip_pending_ctid_;
    zip_pending_ctid_.reset();
    for (int i = 1; i < county_box_->count(); ++i) {
        // Item data holds the 1-based place in countyList: 3 stands for countyList[2]. The loop
        // skips entry 0, the prompt.
        const int number = county_box_->itemData(i).toInt();
        if (session_.state->countyList.value(number - 1).ctid == ctid) {
            county_box_->setCurrentIndex(i);
            county_click();
            return;
        }
    }
}

void ImportWindow::address_lookup()
{
    const std::optional<QUrl> url = address_request_url(address_box_->text());
    if (!url) {
        set_status(QStringLiteral("No geocoding service is set (settings \"geocode_url\" and "
                                  "\"geocode_key\", section \"gps\")."));
        // No request will finish in this case, so the follow-up step is run from here and the flag
        // does not stay set.
        address_answered(geocode_then_zip_);
        return;
    }
    set_status(QStringLiteral("Looking up the address."));
    geocode_->start(*url);
}

// The flag comes in by value, so clearing the member first does not lose the decision to search.
void ImportWindow::address_answered(bool then_zip)
{
    geocode_then_zip_ = false;
    if (then_zip)
        zip_search();
}

void ImportWindow::address_enter()
{
    if (address_box_->text().isEmpty()) {
        zip_search();
        return;
    }
    zip_box_->clear();
    // Must be set before address_lookup, which can answer at once when no service is set. The ZIP
    // box was emptied so that a failed lookup does not search the previous code.
    geocode_then_zip_ = true;
    address_lookup();
}

bool ImportWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == zip_box_ || watched == address_box_) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            static_cast<QLineEdit *>(watched)->clear();
            return true;
        }
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == zip_box_) {
        switch (zip_key(key->key(), key->text(), key->modifiers().testFlag(Qt::ControlModifier))) {
        case ZipKey::Keep:
            // Returning false hands the key on to the line edit; returning true swallows it.
            // Enter-type keys are swallowed even without a login, when no search starts.
            return false;
        case ZipKey::Discard:
            return true;
        case ZipKey::Lookup:
            zip_found_ = false;
            if (session_.logged_in)
                zip_search();
            return true;
        }
    }
    if (watched == address_box_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        address_enter();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace rr::import
