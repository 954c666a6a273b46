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

const QString gps_section = QStringLiteral("gps");

QString bool_text(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

// A stored index: its number, or -1 for a text that holds none.
int stored_index(const QString &text)
{
    bool ok = false;
    const int index = text.trimmed().toInt(&ok);
    return ok ? index : -1;
}

void choose_index(QComboBox *box, int index)
{
    if (index >= 0 && index < box->count())
        box->setCurrentIndex(index);
}

} // namespace

const QStringList &GpsLookupWindow::countries()
{
    static const QStringList list = {QStringLiteral("US"), QStringLiteral("Canada"),
        QStringLiteral("Australia"), QStringLiteral("New Zealand"),
        QStringLiteral("The Netherlands"), QStringLiteral("Germany"), QStringLiteral("UK")};
    return list;
}

const QStringList &GpsLookupWindow::state_codes()
{
    static const QStringList list = QStringLiteral(
        "AK AL AR AS AZ CA CO CT DC DE FL GA GU HI IA ID IL IN KS KY LA MA MD ME MI MN MO MP MS "
        "MT NC ND NE NH NJ NM NV NY OH OK OR PA PR RI SC SD TN TX UT VA VI VT WA WI WV WY")
                                        .split(QLatin1Char(' '));
    return list;
}

GpsLookupWindow::GpsLookupWindow(core::GpsClipboard &clipboard, QWidget *parent)
    : QDialog(parent)
    , clipboard_(clipboard)
{
    setObjectName(QStringLiteral("frm_gpslookup"));
    setWindowTitle(
        QStringLiteral("GPS Latitude, Longitude and Zipcode Lookup (included 'as is'): !"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint);
    // 6945 x 8460 twips.
    setFixedSize(463, 564);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto *layout = new QVBoxLayout(this);
    const char *captions[] = {"Street Address:", "US Zipcode:", "County Centre:",
        "Place Of Interest:", "Airport 3 Letter Code:"};
    for (int i = 0; i < 5; ++i) {
        option1_[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
        option1_[i]->setObjectName(indexed("option1", i));
        connect(
            option1_[i], &QRadioButton::clicked, this, [this, i] { choose_kind(LookupKind(i)); });
        picture3_[i] = new QWidget(this);
        picture3_[i]->setObjectName(indexed("Picture3", i));
        layout->addWidget(option1_[i]);
        layout->addWidget(picture3_[i]);
    }

    auto *street = new QFormLayout(picture3_[0]);
    street->setContentsMargins(20, 0, 0, 0);
    text1s_ = new QComboBox(picture3_[0]);
    text1s_->setObjectName(QStringLiteral("text1s"));
    text1s_->setEditable(true);
    text1s_->setInsertPolicy(QComboBox::NoInsert);
    street->addRow(QStringLiteral("Street:"), text1s_);
    text2s_ = new QLineEdit(picture3_[0]);
    text2s_->setObjectName(QStringLiteral("Text2s"));
    street->addRow(QStringLiteral("City:"), text2s_);
    auto *region = new QHBoxLayout;
    combo1_ = new QComboBox(picture3_[0]);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->addItems(countries());
    check1_ = new QCheckBox(QStringLiteral("State:"), picture3_[0]);
    check1_->setObjectName(QStringLiteral("Check1"));
    combo1s_ = new QComboBox(picture3_[0]);
    combo1s_->setObjectName(QStringLiteral("Combo1s"));
    auto *clear = new QPushButton(QStringLiteral("Clear"), picture3_[0]);
    clear->setObjectName(QStringLiteral("Command24"));
    clear->setAutoDefault(false);
    connect(clear, &QPushButton::clicked, this, &GpsLookupWindow::clear_address);
    region->addWidget(combo1_);
    region->addWidget(check1_);
    region->addWidget(combo1s_);
    region->addStretch(1);
    region->addWidget(clear);
    street->addRow(QStringLiteral("Country:"), region);
    connect(combo1_, &QComboBox::currentIndexChanged, this, &GpsLookupWindow::country_chosen);

    auto *zip = new QFormLayout(picture3_[1]);
    zip->setContentsMargins(20, 0, 0, 0);
    text3s_ = new QLineEdit(picture3_[1]);
    text3s_->setObjectName(QStringLiteral("Text3s"));
    text3s_->setMaxLength(6);
    zip->addRow(QStringLiteral("Zipcode:"), text3s_);

    auto *county = new QFormLayout(picture3_[2]);
    county->setContentsMargins(20, 0, 0, 0);
    combo3_ = new QComboBox(picture3_[2]);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    county->addRow(QStringLiteral("County Centre GPS data:"), combo3_);

    auto *place = new QHBoxLayout(picture3_[3]);
    place->setContentsMargins(20, 0, 0, 0);
    text2_ = new QLineEdit(QStringLiteral("Grand Canyon"), picture3_[3]);
    text2_->setObjectName(QStringLiteral("Text2"));
    place->addWidget(text2_);

    auto *airport = new QHBoxLayout(picture3_[4]);
    airport->setContentsMargins(20, 0, 0, 0);
    text3_ = new QLineEdit(QStringLiteral("AMS"), picture3_[4]);
    text3_->setObjectName(QStringLiteral("Text3"));
    text3_->setMaxLength(4);
    airport->addWidget(text3_);
    airport->addStretch(1);

    find_ = new QPushButton(QStringLiteral("Find GPS data"), this);
    find_->setObjectName(indexed("Command3s", 0));
    find_->setAutoDefault(false);
    QFont bold = find_->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    find_->setFont(bold);
    QPalette green = find_->palette();
    green.setColor(QPalette::Button, QColor(0, 192, 0));
    find_->setPalette(green);
    connect(find_, &QPushButton::clicked, this, &GpsLookupWindow::find_gps_data);
    layout->addWidget(find_);

    auto *results = new QGridLayout;
    const auto result_box = [this](const char *name) {
        auto *box = new QLineEdit(QStringLiteral("0"), this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    text7s_ = result_box("Text7s");
    text8s_ = result_box("Text8s");
    text4_ = result_box("Text4");
    text5_ = result_box("Text5");
    results->addWidget(new QLabel(QStringLiteral("Latitude:"), this), 0, 0);
    results->addWidget(text7s_, 0, 1);
    results->addWidget(new QLabel(QStringLiteral("Longitude:"), this), 1, 0);
    results->addWidget(text8s_, 1, 1);
    results->addWidget(new QLabel(QStringLiteral("Zip code:"), this), 2, 0);
    results->addWidget(text4_, 2, 1);
    results->addWidget(new QLabel(QStringLiteral("Range:"), this), 3, 0);
    results->addWidget(text5_, 3, 1);
    auto *copy = new QPushButton(QStringLiteral("Copy GPS"), this);
    copy->setObjectName(QStringLiteral("Command19"));
    copy->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this, &GpsLookupWindow::copy_gps);
    auto *map = new QPushButton(QStringLiteral("Show Map"), this);
    map->setObjectName(QStringLiteral("Command26"));
    map->setAutoDefault(false);
    connect(map, &QPushButton::clicked, this, &GpsLookupWindow::show_map);
    check2_ = new QCheckBox(QStringLiteral("Show Map"), this);
    check2_->setObjectName(QStringLiteral("Check2"));
    results->addWidget(copy, 0, 2);
    results->addWidget(map, 1, 2);
    results->addWidget(check2_, 2, 2);
    layout->addLayout(results);

    label1_ = new QLabel(QStringLiteral("-"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setWordWrap(true);
    label2_ = new QLabel(QStringLiteral("-"), this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->hide();
    layout->addWidget(label1_);
    auto *close_row = new QHBoxLayout;
    close_row->addStretch(1);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Command3"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    close_row->addWidget(close);
    layout->addLayout(close_row);

    connect(text7s_, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!text.isEmpty() && text != QLatin1String("0"))
            clipboard_.latitude = text;
    });
    connect(text8s_, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!text.isEmpty() && text != QLatin1String("0"))
            clipboard_.longitude = text;
    });
    for (QLineEdit *box : {text2_, text3_, text3s_})
        box->installEventFilter(this);
    connect(&fetch_, &GeocodeFetch::finished, this, &GpsLookupWindow::answered);

    load();
}

GpsLookupWindow::~GpsLookupWindow()
{
    fetch_.cancel();
}

void GpsLookupWindow::fill_state_list(QComboBox *box)
{
    box->addItems(state_codes());
    const QString stored =
        core::get_setting(QStringLiteral("gpsstate"), QStringLiteral("1"), gps_section);
    choose_index(box, stored.isEmpty() ? 0 : stored_index(stored));
}

void GpsLookupWindow::fill_state_choice()
{
    fill_state_list(combo1s_);
}

void GpsLookupWindow::load()
{
    fill_state_choice();
    combo1_->setCurrentIndex(0);
    locations_ = read_location_list();
    for (const LocationEntry &entry : locations_.entries)
        combo3_->addItem(entry.text, entry.line);
    combo3_->setCurrentIndex(-1);

    const auto rr = [](const char *name, const QString &default_text) {
        return core::get_rr_setting(QString::fromLatin1(name), default_text + QLatin1Char('x'));
    };
    choose_index(combo1s_, stored_index(rr("gps_state", QStringLiteral("0"))));
    choose_index(combo1_, stored_index(rr("gps_country", QStringLiteral("0"))));
    LookupKind kind = LookupKind::Street;
    for (int i = 1; i <= 4; ++i)
        if (rr(qPrintable(QStringLiteral("gps_optie%1").arg(i)), QString())
            == QLatin1String("True"))
            kind = LookupKind(i);
    option1_[int(kind)]->setChecked(true);
    choose_kind(kind);
    check1_->setChecked(rr("gps_optie5", QStringLiteral("1")) == QLatin1String("1"));
    check2_->setChecked(rr("gps_optie6", QStringLiteral("1")) == QLatin1String("1"));
    text1s_->setEditText(rr("gps_street", QString()));
    text2s_->setText(rr("gps_city", QString()));
    text3s_->setText(rr("gps_zip", QString()));
    text2_->setText(rr("gps_poi", QStringLiteral("Grand Canyon")));
    text3_->setText(rr("gps_air", QStringLiteral("AMS")));
    choose_index(combo3_, stored_index(rr("gps_county", QStringLiteral("-1"))));
    country_chosen(combo1_->currentIndex());
}

void GpsLookupWindow::save()
{
    core::save_setting(
        QStringLiteral("gpsstate"), QString::number(combo1s_->currentIndex()), gps_section);
    const auto rr = [](const char *name, const QString &value) {
        core::save_rr_setting(QString::fromLatin1(name), value);
    };
    rr("gps_country", QString::number(combo1_->currentIndex()));
    rr("gps_state", QString::number(combo1s_->currentIndex()));
    rr("gps_street", text1s_->currentText());
    rr("gps_city", text2s_->text());
    rr("gps_zip", text3s_->text());
    rr("gps_county", QString::number(combo3_->currentIndex()));
    rr("gps_poi", text2_->text());
    rr("gps_air", text3_->text());
    for (int i = 0; i < 5; ++i)
        rr(qPrintable(QStringLiteral("gps_optie%1").arg(i)), bool_text(kind_ == LookupKind(i)));
    rr("gps_optie5", check1_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    rr("gps_optie6", check2_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void GpsLookupWindow::choose_kind(LookupKind kind)
{
    kind_ = kind;
    option1_[int(kind)]->setChecked(true);
    for (int i = 0; i < 5; ++i)
        picture3_[i]->setEnabled(i == int(kind));
}

void GpsLookupWindow::country_chosen(int index)
{
    check1_->setVisible(index == 0);
    combo1s_->setVisible(index == 0);
}

GeocodeQuery GpsLookupWindow::query() const
{
    GeocodeQuery q;
    q.kind = kind_;
    q.street = text1s_->currentText();
    q.city = text2s_->text();
    // The state narrows a US address only while it is ticked; elsewhere the country does.
    q.region = combo1_->currentIndex() == 0 && check1_->isChecked() ? combo1s_->currentText()
                                                                    : combo1_->currentText();
    q.zip = text3s_->text();
    q.place = text2_->text();
    q.airport = text3_->text();
    return q;
}

void GpsLookupWindow::find_gps_data()
{
    set_status(QString());
    label2_->clear();
    text3_->setText(text3_->text().toUpper());
    text4_->clear();
    if (kind_ == LookupKind::County) {
        const int index = combo3_->currentIndex();
        if (index < 0)
            return;
        combo3_->setToolTip(combo3_->currentText());
        LinePosition position;
        if (!location_of_line(locations_, combo3_->itemData(index).toInt(), position))
            return;
        text7s_->setText(position.latitude);
        text8s_->setText(position.longitude);
        found(position.latitude, position.longitude);
        return;
    }
    if (fetch_.busy())
        return;
    const QString key = geocode_key();
    if (key.isEmpty()) {
        set_status(QStringLiteral("No geocoding service is set up: the setting \"geocode_key\" "
                                  "(section \"gps\") is empty."));
        return;
    }
    const QUrl url = geocode_request_url(geocode_service_url(), query(), key);
    if (!url.isValid() || url.scheme().isEmpty()) {
        set_status(QStringLiteral("No geocoding service is set up: the setting \"geocode_url\" "
                                  "(section \"gps\") is no web address."));
        return;
    }
    text7s_->clear();
    text8s_->clear();
    find_->setEnabled(false);
    set_status(QStringLiteral("Looking up..."));
    fetch_.start(url);
}

void GpsLookupWindow::answered(const GeocodeFetch::Result &result)
{
    find_->setEnabled(true);
    const GeocodeAnswer answer = result.status == GeocodeFetch::Result::Answered
        ? parse_geocode_answer(result.body)
        : GeocodeAnswer {};
    const QString failure = lookup_failure_text(result, answer);
    set_status(failure);
    if (answer.status != GeocodeAnswer::Found)
        return;
    text7s_->setText(answer.latitude);
    text8s_->setText(answer.longitude);
    text4_->setText(answer.postal_code);
    found(answer.latitude, answer.longitude);
}

void GpsLookupWindow::found(const QString &latitude, const QString &longitude)
{
    if (!check2_->isChecked())
        return;
    const MapPageWrite written = write_map_page(latitude, longitude);
    if (!written.ok) {
        set_status(written.error);
        return;
    }
    core::dialogs().open_url(QUrl::fromLocalFile(written.path).toString());
}

void GpsLookupWindow::copy_gps()
{
    clipboard_.latitude = text7s_->text();
    clipboard_.longitude = text8s_->text();
    text5_->setText(core::shortest_number_text(core::leading_number(text5_->text())));
    clipboard_.range = text5_->text();
    if (text7s_->text().isEmpty() || text8s_->text().isEmpty())
        return;
    QGuiApplication::clipboard()->setText(text7s_->text() + QLatin1Char(',') + text8s_->text());
}

void GpsLookupWindow::show_map()
{
    const QString path = map_page_path();
    if (!QFileInfo::exists(path)) {
        set_status(QStringLiteral("No map page yet: look up a position with \"Show Map\" ticked."));
        return;
    }
    core::dialogs().open_url(QUrl::fromLocalFile(path).toString());
}

void GpsLookupWindow::clear_address()
{
    text1s_->setEditText(QString());
    text2s_->clear();
    combo3_->setCurrentIndex(-1);
}

void GpsLookupWindow::set_status(const QString &text)
{
    label1_->setText(text);
    label1_->setToolTip(text);
}

void GpsLookupWindow::done(int result)
{
    // Every way of closing (Close, the close box, Escape) ends the request and keeps the inputs.
    fetch_.cancel();
    find_->setEnabled(true);
    save();
    QDialog::done(result);
}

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
