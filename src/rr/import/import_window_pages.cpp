// The import window's small commands: the service's web pages of the chosen county, system or
// agency, clearing the login, the free quick key, the raw answer files, the debug box, the
// endpoint setting and the client's new preparation.
#include "core/dialogs.h"
#include "core/settings.h"
#include "core/text_files.h"
#include "model/table_rebuild.h"
#include "model/workspace.h"
#include "rr/import/import_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

namespace rr::import {

// Gives no value when nothing is selected, no state is loaded or the prompt is chosen. Item 5
// yields the ctid of countyList[4].
std::optional<std::pair<PageId, qint64>> ImportWindow::county_page_id() const
{
    // county_item: the county's 1-based place in the state's list; the prompt carries -1.
    const int item = county_box_->currentData().toInt();
    if (county_box_->currentIndex() < 0 || !session_.state || item < 1
        || item > session_.state->countyList.size())
        return std::nullopt;
    return std::make_pair(PageId::County, qint64(session_.state->countyList[item - 1].ctid));
}

// The position in the system box is used directly as an index into system_entries, so the two must
// be filled in the same order. The entry then says which list to read and at which place.
std::optional<std::pair<PageId, qint64>> ImportWindow::system_page_id() const
{
    const int position = system_box_->currentIndex();
    if (position < 0 || position >= session_.system_entries.size())
        return std::nullopt;
    // Each entry names the list it came from, so a county's and its state's agencies shown
    // together each open their own page.
    const Entry &entry = session_.system_entries[position];
    // A negative place marks an entry with no record behind it, so there is no page to open. The
    // upper bound is tested in the two lambdas, against the list the entry names.
    if (entry.data < 0)
        return std::nullopt;
    // TRS lists give a sid and agency lists an aid, each paired with its own PageId so that the
    // two kinds of number cannot be mixed up.
    const auto trs = [&](const QList<TrsItem> &list) -> std::optional<std::pair<PageId, qint64>> {
        if (entry.data >= list.size())
            return std::nullopt;
        return std::make_pair(PageId::System, qint64(list[entry.data].sid));
    };
    const auto agency =
        [&](const QList<AgencyItem> &list) -> std::optional<std::pair<PageId, qint64>> {
        if (entry.data >= list.size())
            return std::nullopt;
        return std::make_pair(PageId::Agency, qint64(list[entry.data].aid));
    };
    // State and county lists are read only while that state or county is loaded. The country's
    // agencies need no such test.
    switch (entry.list) {
    case EntryList::StateTrs:
        return session_.state ? trs(session_.state->trsList) : std::nullopt;
    case EntryList::CountyTrs:
        return session_.county ? trs(session_.county->trsList) : std::nullopt;
    case EntryList::StateAgencies:
        return session_.state ? agency(session_.state->agencyList) : std::nullopt;
    case EntryList::CountyAgencies:
        return session_.county ? agency(session_.county->agencyList) : std::nullopt;
    case EntryList::CountryAgencies:
        return agency(session_.country.agencyList);
    }
    return std::nullopt;
}

// The flag picks the source of the id: true for the county box, false for the system box. With no
// usable choice, or an empty address, nothing is opened and no message appears.
void ImportWindow::open_page(Page page, bool county)
{
    const std::optional<std::pair<PageId, qint64>> id =
        county ? county_page_id() : system_page_id();
    if (!id)
        return;
    const QString url = page_address(web_host_setting(), page, id->first, id->second);
    if (!url.isEmpty())
        core::dialogs().open_url(url);
}

// The numbers are those build_choice_panel gives its Command7 buttons: 3 and 0 stand in the county
// row, 6 and 1 in the system row. A new button needs a case here as well.
void ImportWindow::page_command(int index)
{
    switch (index) {
    case 0:
        open_page(Page::CountyUpdates, true);
        break;
    case 3:
        open_page(Page::County, true);
        break;
    case 1:
        open_page(Page::Updates, false);
        break;
    case 6:
        open_page(Page::Record, false);
        break;
    default:
        break;
    }
}

// The index is the caption's place in acting_captions_: 1 and 2 are the login captions, 3 the
// county's, 6 the system's. Either login caption clears both boxes after a Yes.
void ImportWindow::caption_double_click(int index)
{
    switch (index) {
    case 1:
    case 2:
        if (core::dialogs().message(QStringLiteral("Clear data?"), core::Buttons::YesNo)
            == core::Answer::Yes) {
            user_box_->clear();
            password_box_->clear();
        }
        break;
    case 3:
        open_page(Page::CountyOld, true);
        break;
    case 6:
        open_page(Page::RecordOld, false);
        break;
    default:
        break;
    }
}

// Without a workspace the counts stay zero, so every key counts as unused. When free_quick_key
// finds none, the box keeps its choice; when the box lacks the key, findText gives -1 and the box
// is left with no selection.
void ImportWindow::find_free_qkey()
{
    // Counted now, so a key an import gave since the last count is not offered again.
    std::array<int, 101> counts {};
    if (workspace_) {
        model::count_quick_keys(*workspace_);
        counts = workspace_->quick_key_counts;
    }
    if (const std::optional<int> key = free_quick_key(counts))
        quick_key_box_->setCurrentIndex(quick_key_box_->findText(QString::number(*key)));
}

void ImportWindow::load_xml_file()
{
    const QString folder = rr::data_folder();
    const QString path = core::dialogs().open_file_name(QStringLiteral("Load XML File"), folder,
        QStringLiteral("XML (*.xml);;WSDL (*.wsdl);;Text (*.txt)"),
        folder + QStringLiteral("/*.xml"), QStringLiteral("xml"));
    if (path.isEmpty())
        return;
    // A saved answer is no larger than an answer the service gives.
    const core::TextFileRead read = core::read_text_file(path, rr::answer_size_limit);
    if (read.status != core::TextFileRead::Ok) {
        // The number in the message is the fixed value of OpenError, whatever the cause; the text
        // after the dash tells the cases apart.
        core::dialogs().message(QStringLiteral("Load XML: ")
                + QString::number(int(QFileDevice::OpenError)) + QStringLiteral(" - ")
                + (read.status == core::TextFileRead::NotFound
                        ? QStringLiteral("the file does not exist")
                        : read.error),
            core::Buttons::Ok, core::Icon::Critical);
        return;
    }
    // Both texts are replaced, so save_xml_file writes the loaded answer from now on. A failed
    // read returns earlier and leaves them as they were.
    http_result_text_ = join_raw_lines(read.bytes);
    saved_raw_text_ = http_result_text_;
}

void ImportWindow::save_xml_file()
{
    const QString folder = rr::data_folder();
    const QString path = core::dialogs().save_file_name(QStringLiteral("Save XML File"), folder,
        QStringLiteral("XML (*.xml);;Text (*.txt)"), folder + QStringLiteral("/Text.xml"),
        QStringLiteral("xml"));
    if (path.isEmpty())
        return;
    // Writes saved_raw_text_, not http_result_text_, after raw_file_bytes has turned it into the
    // file's bytes.
    const core::TextFileWrite written =
        core::write_text_file(path, raw_file_bytes(saved_raw_text_));
    if (!written.ok)
        core::dialogs().message(QStringLiteral("Save XML: ") + QString::number(written.error_code)
                + QStringLiteral(" - ") + written.error,
            core::Buttons::Ok, core::Icon::Critical);
}

void ImportWindow::toggle_view_xml()
{
    view_xml_->toggle();
}

// Acts only when the box has just been switched off; switching it on does nothing here.
void ImportWindow::debug_clicked()
{
    if (!debug_box_->isChecked())
        soap_log(QString(), true);
}

void ImportWindow::delete_cached_description()
{
    const QString path = rr::data_folder() + QStringLiteral("/RR_Soap.wsdl");
    // Shown before the existence test, so the user sees the path even when there is no such file.
    core::dialogs().message(QStringLiteral("deleting wsdl: ") + path);
    if (!QFile::exists(path)) {
        core::dialogs().message(QStringLiteral("file not found"));
        return;
    }
    QFile::remove(path);
}

// The prompt starts with the stored endpoint, or with endpoint_setting() when none is stored.
// Cancelling or entering blanks changes nothing.
void ImportWindow::database_address()
{
    const std::optional<QString> endpoint = core::dialogs().input(
        QStringLiteral("Database Address"), QStringLiteral("Database Address"),
        core::get_rr_setting(QStringLiteral("endpoint"), QStringLiteral("x")).isEmpty()
            ? endpoint_setting().toString()
            : core::get_rr_setting(QStringLiteral("endpoint"), QStringLiteral("x")));
    if (!endpoint || endpoint->trimmed().isEmpty())
        return;
    const QUrl url(endpoint->trimmed());
    // A text without a scheme, such as "host/path", can still be a valid relative QUrl, so the
    // scheme is tested separately.
    if (!url.isValid() || url.scheme().isEmpty())
        return;
    // Saved for later and handed to the existing client at once, so both use the same address.
    core::save_rr_setting(QStringLiteral("endpoint"), url.toString());
    client_->set_endpoint(url);
}

// Does nothing but update login_details_set_ when the user name or password is missing or the
// client is busy. client_ready_ changes later, when init_finished arrives.
void ImportWindow::reload_client()
{
    login_details_set_ = !account_user_.isEmpty() && !account_password_.isEmpty();
    if (!login_details_set_ || client_->busy())
        return;
    // Connected before rr_init_soap so that a signal sent during that call is not missed. The
    // single-shot connection drops itself after one signal, so repeated reloads do not pile up
    // handlers.
    connect(
        client_.get(), &Client::init_finished, this, [this](bool ok) { client_ready_ = ok; },
        Qt::SingleShotConnection);
    client_->rr_init_soap();
}

} // namespace rr::import
