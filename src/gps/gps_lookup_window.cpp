/*
 * Builds a dialog that turns an address, ZIP code, county, place or airport code into a latitude
 * and longitude. A county is resolved at once from the location list read at start; the other
 * kinds go out as one web request whose result comes back later through answered(). Both paths
 * fill the same two position boxes, and their change handlers pass the values on to the shared GPS
 * clipboard, so a lookup needs no explicit copy. Both also end in found(), which writes and opens
 * a map page if that is ticked. The constructor restores the stored inputs as its last step, and
 * done() stores them again.
 */
#include "gps/gps_lookup_window.h"

#include "core/dialogs.h"
#include "core/number_text.h"
#include "core/settings.h"
#include "gps/gps_controls.h"
#include "gps/map_page.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace gps {

namespace {

// In this window the section holds "gpsstate"; the other remembered inputs go through the rr
// settings, which are called without a section.
const QString gps_section = QStringLiteral("gps");

// load() compares the stored lookup kind with exactly "True", so the spelling and the capital
// matter. The two tick boxes are stored as "1" and "0" instead.
QString bool_text(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

// A stored index: its number, or -1 for a text that holds none.
int stored_index(const QString &text)
{
    bool ok = false;
    // toInt() yields 0 for unreadable text, which would pass for the first entry; the ok flag
    // keeps the two apart. " 3 " gives 3, while "" and "abc" give -1.
    const int index = text.trimmed().toInt(&ok);
    return ok ? index : -1;
}

// An index outside the list leaves the current choice alone, so a stale or unreadable setting does
// no more than keep the default. For the same reason -1 cannot clear a selection here; load()
// clears the county list itself first.
void choose_index(QComboBox *box, int index)
{
    if (index >= 0 && index < box->count())
        box->setCurrentIndex(index);
}

} // namespace

// The order matters: country_chosen() and query() take index 0 to be the US, and the settings
// store the index rather than the name. Inserting or moving an entry would change what an already
// stored number means.
const QStringList &GpsLookupWindow::countries()
{
    static const QStringList list = {QStringLiteral("US"), QStringLiteral("Canada"),
        QStringLiteral("Australia"), QStringLiteral("New Zealand"),
        QStringLiteral("The Netherlands"), QStringLiteral("Germany"), QStringLiteral("UK")};
    return list;
}

// The choice is stored as a position in this list, so the order must stay as it is: 0 is AK, 1 is
// AL, 55 is WY. A code put in the middle would shift every stored choice behind it.
const QStringList &GpsLookupWindow::state_codes()
{
    static const QStringList list = QStringLiteral(
        "AK AL AR AS AZ CA CO CT DC DE FL GA GU HI IA ID IL IN KS KY LA MA MD ME MI MN MO MP MS "
        "MT NC ND NE NH NJ NM NV NY OH OK OR PA PR RI SC SD TN TX UT VA VI VT WA WI WV WY")
                                        .split(QLatin1Char(' '));
    return list;
}

// The window keeps a reference to the clipboard and writes to it whenever a position box changes,
// so the clipboard must outlive the window.
GpsLookupWindow::GpsLookupWindow(core::GpsClipboard &clipboard, QWidget *parent)
    : QDialog(parent)
    , clipboard_(clipboard)
{
    setObjectName(QStringLiteral("frm_gpslookup"));
    setWindowTitle(
        QStringLiteral("GPS Latitude, Longitude and Zipcode Lookup (included 'as is'): !"));
    // These flags replace the dialog's default set, leaving a title and a close button to go with
    // the fixed size.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint);
    // 6945 x 8460 twips.
    setFixedSize(463, 564);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto *layout = new QVBoxLayout(this);
    // Captions, panels and the values of LookupKind share one order, since the loop index is cast
    // straight to the enum. Index 2, for example, must be the county in all three.
    const char *captions[] = {"Street Address:", "US Zipcode:", "County Centre:",
        "Place Of Interest:", "Airport 3 Letter Code:"};
    for (int i = 0; i < 5; ++i) {
        kind_options_[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
        kind_options_[i]->setObjectName(indexed("option1", i));
        // clicked is emitted for the user's clicks and not for setChecked(), so choose_kind() can
        // tick the button itself without being called again.
        connect(kind_options_[i], &QRadioButton::clicked, this,
            [this, i] { choose_kind(LookupKind(i)); });
        kind_panels_[i] = new QWidget(this);
        kind_panels_[i]->setObjectName(indexed("Picture3", i));
        layout->addWidget(kind_options_[i]);
        layout->addWidget(kind_panels_[i]);
    }

    auto *street = new QFormLayout(kind_panels_[0]);
    street->setContentsMargins(20, 0, 0, 0);
    street_box_ = new QComboBox(kind_panels_[0]);
    street_box_->setObjectName(QStringLiteral("text1s"));
    street_box_->setEditable(true);
    // Typed text stays in the edit field and is not added to the list, so the street is read with
    // currentText() and restored with setEditText().
    street_box_->setInsertPolicy(QComboBox::NoInsert);
    street->addRow(QStringLiteral("Street:"), street_box_);
    city_box_ = new QLineEdit(kind_panels_[0]);
    city_box_->setObjectName(QStringLiteral("Text2s"));
    street->addRow(QStringLiteral("City:"), city_box_);
    auto *region = new QHBoxLayout;
    country_choice_ = new QComboBox(kind_panels_[0]);
    country_choice_->setObjectName(QStringLiteral("Combo1"));
    country_choice_->addItems(countries());
    state_check_ = new QCheckBox(QStringLiteral("State:"), kind_panels_[0]);
    state_check_->setObjectName(QStringLiteral("Check1"));
    state_choice_ = new QComboBox(kind_panels_[0]);
    state_choice_->setObjectName(QStringLiteral("Combo1s"));
    auto *clear = new QPushButton(QStringLiteral("Clear"), kind_panels_[0]);
    clear->setObjectName(QStringLiteral("Command24"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an input
    // could then press one, such as this one, which would wipe the address. Each button of this
    // window turns that off.
    clear->setAutoDefault(false);
    connect(clear, &QPushButton::clicked, this, &GpsLookupWindow::clear_address);
    region->addWidget(country_choice_);
    region->addWidget(state_check_);
    region->addWidget(state_choice_);
    region->addStretch(1);
    region->addWidget(clear);
    street->addRow(QStringLiteral("Country:"), region);
    // Connected after the list is filled, so the automatic selection of the first country does not
    // reach the handler; load() calls country_chosen() itself.
    connect(
        country_choice_, &QComboBox::currentIndexChanged, this, &GpsLookupWindow::country_chosen);

    auto *zip = new QFormLayout(kind_panels_[1]);
    zip->setContentsMargins(20, 0, 0, 0);
    zip_box_ = new QLineEdit(kind_panels_[1]);
    zip_box_->setObjectName(QStringLiteral("Text3s"));
    // The limit also cuts a longer text that load() restores.
    zip_box_->setMaxLength(6);
    zip->addRow(QStringLiteral("Zipcode:"), zip_box_);

    auto *county = new QFormLayout(kind_panels_[2]);
    county->setContentsMargins(20, 0, 0, 0);
    county_choice_ = new QComboBox(kind_panels_[2]);
    county_choice_->setObjectName(QStringLiteral("Combo3"));
    county->addRow(QStringLiteral("County Centre GPS data:"), county_choice_);

    auto *place = new QHBoxLayout(kind_panels_[3]);
    place->setContentsMargins(20, 0, 0, 0);
    place_box_ = new QLineEdit(QStringLiteral("Grand Canyon"), kind_panels_[3]);
    place_box_->setObjectName(QStringLiteral("Text2"));
    place->addWidget(place_box_);

    auto *airport = new QHBoxLayout(kind_panels_[4]);
    airport->setContentsMargins(20, 0, 0, 0);
    airport_box_ = new QLineEdit(QStringLiteral("AMS"), kind_panels_[4]);
    airport_box_->setObjectName(QStringLiteral("Text3"));
    airport_box_->setMaxLength(4);
    airport->addWidget(airport_box_);
    airport->addStretch(1);

    find_button_ = new QPushButton(QStringLiteral("Find GPS data"), this);
    find_button_->setObjectName(indexed("Command3s", 0));
    find_button_->setAutoDefault(false);
    QFont bold = find_button_->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    find_button_->setFont(bold);
    QPalette green = find_button_->palette();
    green.setColor(QPalette::Button, QColor(0, 192, 0));
    find_button_->setPalette(green);
    connect(find_button_, &QPushButton::clicked, this, &GpsLookupWindow::find_gps_data);
    layout->addWidget(find_button_);

    auto *results = new QGridLayout;
    // The boxes start at "0", which the change handlers below treat as no position.
    const auto result_box = [this](const char *name) {
        auto *box = new QLineEdit(QStringLiteral("0"), this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    latitude_box_ = result_box("Text7s");
    longitude_box_ = result_box("Text8s");
    found_zip_box_ = result_box("Text4");
    range_box_ = result_box("Text5");
    results->addWidget(new QLabel(QStringLiteral("Latitude:"), this), 0, 0);
    results->addWidget(latitude_box_, 0, 1);
    results->addWidget(new QLabel(QStringLiteral("Longitude:"), this), 1, 0);
    results->addWidget(longitude_box_, 1, 1);
    results->addWidget(new QLabel(QStringLiteral("Zip code:"), this), 2, 0);
    results->addWidget(found_zip_box_, 2, 1);
    results->addWidget(new QLabel(QStringLiteral("Range:"), this), 3, 0);
    results->addWidget(range_box_, 3, 1);
    auto *copy = new QPushButton(QStringLiteral("Copy GPS"), this);
    copy->setObjectName(QStringLiteral("Command19"));
    copy->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this, &GpsLookupWindow::copy_gps);
    auto *map = new QPushButton(QStringLiteral("Show Map"), this);
    map->setObjectName(QStringLiteral("Command26"));
    map->setAutoDefault(false);
    connect(map, &QPushButton::clicked, this, &GpsLookupWindow::show_map);
    show_map_check_ = new QCheckBox(QStringLiteral("Show Map"), this);
    show_map_check_->setObjectName(QStringLiteral("Check2"));
    results->addWidget(copy, 0, 2);
    results->addWidget(map, 1, 2);
    results->addWidget(show_map_check_, 2, 2);
    layout->addLayout(results);

    status_label_ = new QLabel(QStringLiteral("-"), this);
    status_label_->setObjectName(QStringLiteral("Label1"));
    status_label_->setWordWrap(true);
    hidden_status_label_ = new QLabel(QStringLiteral("-"), this);
    hidden_status_label_->setObjectName(QStringLiteral("Label2"));
    hidden_status_label_->hide();
    layout->addWidget(status_label_);
    auto *close_row = new QHBoxLayout;
    close_row->addStretch(1);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Command3"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    close_row->addWidget(close);
    layout->addLayout(close_row);

    // Any change of the box, by a lookup or by typing, goes to the GPS clipboard at once. Empty
    // text and "0" are skipped, so clearing the boxes before a request keeps the last position
    // there: "36.1" is stored, the following "" is not.
    connect(latitude_box_, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!text.isEmpty() && text != QLatin1String("0"))
            clipboard_.latitude = text;
    });
    connect(longitude_box_, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!text.isEmpty() && text != QLatin1String("0"))
            clipboard_.longitude = text;
    });
    // Enter in these three boxes starts the lookup, through eventFilter().
    for (QLineEdit *box : {place_box_, airport_box_, zip_box_})
        box->installEventFilter(this);
    connect(&fetch_, &GeocodeFetch::finished, this, &GpsLookupWindow::answered);

    // Must come last: it fills the widgets made above and relies on their connections.
    load();
}

// The window can be destroyed without done() having run, so a running request is ended here while
// the members still exist.
GpsLookupWindow::~GpsLookupWindow()
{
    fetch_.cancel();
}

// The stored index counts from the top of the box, so the box must be empty on entry; a second
// call would append the codes again. Without a setting the default "1" selects AL, an empty
// setting selects AK, and an unusable one leaves the first entry that addItems() selected.
void GpsLookupWindow::fill_state_list(QComboBox *box)
{
    box->addItems(state_codes());
    const QString stored =
        core::get_setting(QStringLiteral("gpsstate"), QStringLiteral("1"), gps_section);
    choose_index(box, stored.isEmpty() ? 0 : stored_index(stored));
}

void GpsLookupWindow::fill_state_choice()
{
    fill_state_list(state_choice_);
}

void GpsLookupWindow::load()
{
    fill_state_choice();
    country_choice_->setCurrentIndex(0);
    locations_ = read_location_list();
    // Each item carries the line of its entry as data, which find_gps_data() later uses to fetch
    // the position.
    for (const LocationEntry &entry : locations_.entries)
        county_choice_->addItem(entry.text, entry.line);
    county_choice_->setCurrentIndex(-1);

    const auto rr = [](const char *name, const QString &default_text) {
        return core::get_rr_setting(QString::fromLatin1(name), default_text + QLatin1Char('x'));
    };
    // "gps_state" is applied after "gpsstate" and wins if it holds a valid index; otherwise the
    // choice made by fill_state_choice() stays.
    choose_index(state_choice_, stored_index(rr("gps_state", QStringLiteral("0"))));
    choose_index(country_choice_, stored_index(rr("gps_country", QStringLiteral("0"))));
    // Street is what remains when none of the settings 1 to 4 is "True", so "gps_optie0" need not
    // be read. If several were "True", the highest number would win.
    LookupKind kind = LookupKind::Street;
    for (int i = 1; i <= 4; ++i)
        if (rr(qPrintable(QStringLiteral("gps_optie%1").arg(i)), QString())
            == QLatin1String("True"))
            kind = LookupKind(i);
    kind_options_[int(kind)]->setChecked(true);
    choose_kind(kind);
    state_check_->setChecked(rr("gps_optie5", QStringLiteral("1")) == QLatin1String("1"));
    show_map_check_->setChecked(rr("gps_optie6", QStringLiteral("1")) == QLatin1String("1"));
    street_box_->setEditText(rr("gps_street", QString()));
    city_box_->setText(rr("gps_city", QString()));
    zip_box_->setText(rr("gps_zip", QString()));
    place_box_->setText(rr("gps_poi", QStringLiteral("Grand Canyon")));
    airport_box_->setText(rr("gps_air", QStringLiteral("AMS")));
    choose_index(county_choice_, stored_index(rr("gps_county", QStringLiteral("-1"))));
    // Called directly because the combo box signals only a change: with the US stored, the index
    // stays 0 and the handler would not run.
    country_chosen(country_choice_->currentIndex());
}

// The state index is written twice, under "gpsstate" for fill_state_list() and under "gps_state"
// for load(). Both must be kept in step, as load() reads one after the other.
void GpsLookupWindow::save()
{
    core::save_setting(
        QStringLiteral("gpsstate"), QString::number(state_choice_->currentIndex()), gps_section);
    const auto rr = [](const char *name, const QString &value) {
        core::save_rr_setting(QString::fromLatin1(name), value);
    };
    rr("gps_country", QString::number(country_choice_->currentIndex()));
    rr("gps_state", QString::number(state_choice_->currentIndex()));
    rr("gps_street", street_box_->currentText());
    rr("gps_city", city_box_->text());
    rr("gps_zip", zip_box_->text());
    rr("gps_county", QString::number(county_choice_->currentIndex()));
    rr("gps_poi", place_box_->text());
    rr("gps_air", airport_box_->text());
    // Writes all five flags, so the kind chosen earlier is reset to "False". The pointer from
    // qPrintable() lives until the end of the statement, which suffices because rr() converts the
    // name at once.
    for (int i = 0; i < 5; ++i)
        rr(qPrintable(QStringLiteral("gps_optie%1").arg(i)), bool_text(kind_ == LookupKind(i)));
    rr("gps_optie5", state_check_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    rr("gps_optie6", show_map_check_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// Ticks the option as well as enabling its panel, because load() calls this without a click. The
// other panels are disabled but keep their text, which save() still stores.
void GpsLookupWindow::choose_kind(LookupKind kind)
{
    kind_ = kind;
    kind_options_[int(kind)]->setChecked(true);
    for (int i = 0; i < 5; ++i)
        kind_panels_[i]->setEnabled(i == int(kind));
}

void GpsLookupWindow::country_chosen(int index)
{
    state_check_->setVisible(index == 0);
    state_choice_->setVisible(index == 0);
}

// Collects the inputs of all kinds, whichever is chosen. The region is "CA" for the US with that
// state ticked, "US" with the tick removed, and "Canada" for Canada, where the hidden state box is
// ignored.
GeocodeQuery GpsLookupWindow::query() const
{
    GeocodeQuery q;
    q.kind = kind_;
    q.street = street_box_->currentText();
    q.city = city_box_->text();
    // The state narrows a US address only while it is ticked; elsewhere the country does.
    q.region = country_choice_->currentIndex() == 0 && state_check_->isChecked()
        ? state_choice_->currentText()
        : country_choice_->currentText();
    q.zip = zip_box_->text();
    q.place = place_box_->text();
    q.airport = airport_box_->text();
    return q;
}

void GpsLookupWindow::find_gps_data()
{
    set_status(QString());
    hidden_status_label_->clear();
    airport_box_->setText(airport_box_->text().toUpper());
    found_zip_box_->clear();
    // The county needs neither key nor network, so it is handled before those checks. With no
    // county chosen, or no position for its line, the position boxes keep their previous values.
    if (kind_ == LookupKind::County) {
        const int index = county_choice_->currentIndex();
        if (index < 0)
            return;
        county_choice_->setToolTip(county_choice_->currentText());
        LinePosition position;
        if (!location_of_line(locations_, county_choice_->itemData(index).toInt(), position))
            return;
        latitude_box_->setText(position.latitude);
        longitude_box_->setText(position.longitude);
        found(position.latitude, position.longitude);
        return;
    }
    // The disabled button is not enough to prevent a second request, since Enter in an input box
    // also leads here.
    if (fetch_.busy())
        return;
    const QString key = geocode_key();
    if (key.isEmpty()) {
        set_status(QStringLiteral("No geocoding service is set up: the setting \"geocode_key\" "
                                  "(section \"gps\") is empty."));
        return;
    }
    const QUrl url = geocode_request_url(geocode_service_url(), query(), key);
    // QUrl accepts a relative text such as "maps/search" as valid, so a missing scheme is tested
    // separately.
    if (!url.isValid() || url.scheme().isEmpty()) {
        set_status(QStringLiteral("No geocoding service is set up: the setting \"geocode_url\" "
                                  "(section \"gps\") is no web address."));
        return;
    }
    // Emptied so that an older position is not taken for the answer while the request runs.
    latitude_box_->clear();
    longitude_box_->clear();
    // Button and status are set before start(), so that a result signalled from within it would
    // not be overwritten by them.
    find_button_->setEnabled(false);
    set_status(QStringLiteral("Looking up..."));
    fetch_.start(url);
}

// Runs for failed requests too, and therefore enables the button before anything else.
void GpsLookupWindow::answered(const GeocodeFetch::Result &result)
{
    find_button_->setEnabled(true);
    // The body is parsed only if the service answered; otherwise an empty answer goes to
    // lookup_failure_text() along with the result.
    const GeocodeAnswer answer = result.status == GeocodeFetch::Result::Answered
        ? parse_geocode_answer(result.body)
        : GeocodeAnswer {};
    const QString failure = lookup_failure_text(result, answer);
    // Replaces "Looking up..." and comes before found(), whose own error about the map page must
    // stay visible.
    set_status(failure);
    // Without a position the boxes stay empty, as the request left them, and the GPS clipboard
    // keeps the earlier position.
    if (answer.status != GeocodeAnswer::Found)
        return;
    latitude_box_->setText(answer.latitude);
    longitude_box_->setText(answer.longitude);
    found_zip_box_->setText(answer.postal_code);
    found(answer.latitude, answer.longitude);
}

// The last step of both lookup paths. A page that could not be written is reported in the status
// line and not opened, while the position found stays in the boxes.
void GpsLookupWindow::found(const QString &latitude, const QString &longitude)
{
    if (!show_map_check_->isChecked())
        return;
    const MapPageWrite written = write_map_page(latitude, longitude);
    if (!written.ok) {
        set_status(written.error);
        return;
    }
    core::dialogs().open_url(QUrl::fromLocalFile(written.path).toString());
}

// Unlike the change handlers, this copies the position boxes as they are, even when empty or "0".
// The range reaches the GPS clipboard only here, after being reduced to its leading number and
// written back to the box. The system clipboard gets "latitude,longitude", for example
// "36.1,-112.1", and is left untouched if either is empty.
void GpsLookupWindow::copy_gps()
{
    clipboard_.latitude = latitude_box_->text();
    clipboard_.longitude = longitude_box_->text();
    range_box_->setText(core::shortest_number_text(core::leading_number(range_box_->text())));
    clipboard_.range = range_box_->text();
    if (latitude_box_->text().isEmpty() || longitude_box_->text().isEmpty())
        return;
    QGuiApplication::clipboard()->setText(
        latitude_box_->text() + QLatin1Char(',') + longitude_box_->text());
}

// Opens the page last written by found(); it does not write one from the values now in the boxes.
void GpsLookupWindow::show_map()
{
    const QString path = map_page_path();
    if (!QFileInfo::exists(path)) {
        set_status(QStringLiteral("No map page yet: look up a position with \"Show Map\" ticked."));
        return;
    }
    core::dialogs().open_url(QUrl::fromLocalFile(path).toString());
}

// Also drops the county choice, after which a county lookup does nothing until one is chosen.
// Country, state and the results stay.
void GpsLookupWindow::clear_address()
{
    street_box_->setEditText(QString());
    city_box_->clear();
    county_choice_->setCurrentIndex(-1);
}

// The tool tip repeats the text because a long message may not fit in the fixed window.
void GpsLookupWindow::set_status(const QString &text)
{
    status_label_->setText(text);
    status_label_->setToolTip(text);
}

void GpsLookupWindow::done(int result)
{
    // Every way of closing (Close, the close box, Escape) ends the request and keeps the inputs.
    fetch_.cancel();
    // find_gps_data() disabled the button for its request; without this it could still be disabled
    // when the window is shown again after a cancelled lookup.
    find_button_->setEnabled(true);
    save();
    QDialog::done(result);
}

// Sees the events of the ZIP, place and airport boxes. Returning true consumes Enter, so neither
// the box nor the dialog handles the key a second time; other events pass on unchanged.
bool GpsLookupWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            find_gps_data();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace gps
