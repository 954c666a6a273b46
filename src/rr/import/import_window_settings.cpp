// The import window's start-up restore and close save of its stored options: one walk of the
// settings table each way, with the placement, the country and the start-up's warnings.
#include "core/dialogs.h"
#include "core/settings.h"
#include "rr/import/import_settings.h"
#include "rr/import/import_window.h"
#include "rr/import/tree_widgets.h"
#include "ui/tab_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>

namespace rr::import {
namespace {

// A twip is 1/1440 inch, so 15 to the pixel is the 96 dpi ratio. The stored placement is in twips
// and Qt works in pixels: a stored 1500 opens the window at 100, and saving writes 1500 back.
constexpr int twips_per_pixel = 15;

QString tick_text(const QCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// The tick as the stored state number: 0 unticked, 1 ticked, 2 greyed.
QString state_number(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return QStringLiteral("1");
    case Qt::PartiallyChecked:
        return QStringLiteral("2");
    case Qt::Unchecked:
        break;
    }
    return QStringLiteral("0");
}

} // namespace

// Order matters here: the table walk fills the controls, then come the fixed tags, the placement
// and the tabs, and startup_checks() last, because it judges the filter boxes as restored.
void ImportWindow::load_settings()
{
    // Stays up through the whole restore, message boxes included, and drops as the last step; an
    // early return in between would leave it up.
    startup_running_ = true;
    const auto get = [](const SettingRow &row, int i) {
        return core::get_rr_setting(setting_name(row, i), QLatin1String(row.default_text));
    };
    std::array<QString, 4> placement;
    for (const SettingRow &row : import_setting_rows()) {
        // Rows not marked for reading are skipped here, while save_settings() walks the same table
        // without this test.
        if (!row.read)
            continue;
        // A count of 0 still gets one pass, with i = 0, so single settings need no count in the
        // table.
        for (int i = 0; i < std::max(row.count, 1); ++i) {
            const QString name = setting_control(row, i);
            const QString value = get(row, i);
            switch (row.form) {
            case SettingForm::Check:
            case SettingForm::StateNumber:
            case SettingForm::TypeFilter:
                if (auto *box = findChild<QCheckBox *>(name)) {
                    // A type filter is on unless stored as "0": the "2" that saving writes for a
                    // greyed box comes back ticked. The other forms need exactly "1".
                    const bool ticked = row.form == SettingForm::TypeFilter
                        ? value != QLatin1String("0")
                        : value == QLatin1String("1");
                    box->setChecked(ticked);
                }
                break;
            case SettingForm::Option:
                // The first option stays chosen when none is stored "True"; the last one wins.
                if (value == QLatin1String("True")) {
                    if (auto *option = findChild<QRadioButton *>(name))
                        option->setChecked(true);
                }
                break;
            case SettingForm::Text:
                // The form does not say which kind of box holds a text, so a line edit of that
                // name is tried first, then a combo box; with neither, the value is dropped.
                if (auto *line = findChild<QLineEdit *>(name))
                    line->setText(value);
                else if (auto *combo = findChild<QComboBox *>(name))
                    combo->setCurrentText(value);
                break;
            case SettingForm::Number: {
                const QString setting = setting_name(row, i);
                if (setting == QLatin1String("country")) {
                    const int id = stored_country(value);
                    // The first entry is chosen before the search, so a stored id the list lacks
                    // leaves that entry in place instead of an older choice.
                    country_box_->setCurrentIndex(0);
                    const int at = country_box_->findData(id);
                    if (at >= 0)
                        country_box_->setCurrentIndex(at);
                } else {
                    // The order matches the arguments of window_placement(): left, top, width,
                    // height. A further Number row needs its own case, since a name outside this
                    // list gives -1, which is no slot.
                    static const QStringList names {QStringLiteral("window_left"),
                        QStringLiteral("window_top"), QStringLiteral("window_width"),
                        QStringLiteral("window_height")};
                    placement[size_t(names.indexOf(setting))] = value;
                }
                break;
            }
            case SettingForm::Password:
            case SettingForm::Scrambled:
                break;
            }
        }
    }
    // Data and deprecated records never pass a switched-on filter.
    tag_boxes_[35]->setChecked(false);
    tag_boxes_[36]->setChecked(false);

    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no screen, 1024 by 768 pixels stands in, which gives window_placement() 15360 by 11520
    // twips.
    const QSize screen_size = screen ? screen->size() : QSize(1024, 768);
    const QRect place = window_placement(placement[0], placement[1], placement[2], placement[3],
        screen_size.width() * twips_per_pixel, screen_size.height() * twips_per_pixel);
    is_loaded_ = true;
    move(place.left() / twips_per_pixel, place.top() / twips_per_pixel);
    resize(place.width() / twips_per_pixel, place.height() / twips_per_pixel);
    align();
    grow_to_contents();

    // The tabs that hold only record lists, hidden panels and options of other families.
    for (int tab : {2, 3, 4, 5, 6, 9})
        ui::show_tab_page(tabs_, tab, false);
    // Runs after the hiding loop: tab 2 is in both lists and ends up shown.
    for (int tab : {2, 7, 8})
        ui::show_tab_page(tabs_, tab, true);
    set_type_indicators();
    startup_checks();
    startup_running_ = false;
}

void ImportWindow::grow_to_contents()
{
    // The stored or first size may hide controls behind scroll bars: where the screen has room,
    // the window opens large enough to show them.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Panels shown or hidden while the window was built reach the sizes its layouts keep only
    // when it shows: they are measured afresh.
    for (QLayout *l : findChildren<QLayout *>())
        l->invalidate();
    // The limit is the available area, without task bars and docks, while load_settings() measured
    // against the full screen size.
    const QRect grown =
        grown_to_contents(QRect(pos(), size()), contents_size(), screen->availableGeometry());
    move(grown.topLeft());
    resize(grown.size());
    align();
}

void ImportWindow::startup_checks()
{
    const FilterState f = filter_state();
    if (!f.any_type()) {
        core::dialogs().message(QStringLiteral(
            "Warning: your Talkgroup Filter setting are incorrect. Please select at least one "
            "talkgroup type in the TG Filters tab!"));
        set_type_indicators();
    }
    // Tags 0 to 34 and 37 count as a choice; 35 and 36 are left out because load_settings() has
    // just unticked them.
    bool tag_on = tag_boxes_[37]->isChecked();
    for (int n = 0; n <= 34; ++n)
        tag_on = tag_on || tag_boxes_[size_t(n)]->isChecked();
    if (f.tag_filter && !tag_on) {
        const core::Answer answer = core::dialogs().message(
            QStringLiteral("Warning: Please check your Service Tag filter settings. Please enable "
                           "at least one service tag for import. Do you want to clear all the "
                           "filters?"),
            core::Buttons::YesNo);
        if (answer == core::Answer::Yes)
            reset_all_filters();
    }
    // The default "0x" differs from "1", so debug mode is off unless the setting is stored as
    // exactly "1".
    const bool debug =
        core::get_rr_setting(QStringLiteral("debug"), QStringLiteral("0x")) == QLatin1String("1");
    debug_box_->setVisible(debug);
    debug_box_->setChecked(debug);
    if (debug)
        core::dialogs().message(QStringLiteral("Warning running debug mode!"));
}

void ImportWindow::save_settings()
{
    // One write of the store for all of them.
    core::SettingsWriter store(core::SettingsWriter::Store::WebService);
    // The password lives in the keychain only: an emptied box removes it there.
    credentials_->set_user(user_box_->text());
    // Three cases: an emptied box forgets the password if one was known and a user is named, a
    // changed text is stored, and a text equal to the one read leaves the keychain alone.
    if (password_box_->text().isEmpty()) {
        if (password_known_ && !user_box_->text().isEmpty())
            credentials_->forget_password();
    } else if (password_box_->text() != read_password_) {
        credentials_->store_password(password_box_->text());
    }
    for (const SettingRow &row : import_setting_rows()) {
        for (int i = 0; i < std::max(row.count, 1); ++i) {
            const QString name = setting_name(row, i);
            const QString control = setting_control(row, i);
            switch (row.form) {
            case SettingForm::Check:
                if (auto *box = findChild<QCheckBox *>(control))
                    store.save(name, tick_text(box));
                break;
            case SettingForm::StateNumber:
            case SettingForm::TypeFilter:
                if (auto *box = findChild<QCheckBox *>(control))
                    store.save(name, state_number(box));
                break;
            case SettingForm::Option:
                // Each button writes its own "True" or "False", so one that is no longer chosen
                // overwrites an older "True" that loading would otherwise still pick up.
                if (auto *option = findChild<QRadioButton *>(control))
                    store.save(name,
                        option->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
                break;
            case SettingForm::Text:
                if (name == QLatin1String("user"))
                    break; // kept with the account above
                if (auto *line = findChild<QLineEdit *>(control))
                    store.save(name, line->text());
                else if (auto *combo = findChild<QComboBox *>(control))
                    store.save(name, combo->currentText());
                break;
            case SettingForm::Number:
                if (name == QLatin1String("country")) {
                    // With no entry chosen the stored country stays as it was. The entry's data is
                    // saved, not its position, so the list may be reordered.
                    if (country_box_->currentIndex() >= 0)
                        store.save(name, QString::number(country_box_->currentData().toInt()));
                } else {
                    // pos() and size() mirror the move() and resize() of loading; taking
                    // frameGeometry() instead would make the window grow from one start to the
                    // next.
                    const QRect g(pos(), size());
                    const int value = name == QLatin1String("window_left") ? g.left()
                        : name == QLatin1String("window_top")              ? g.top()
                        : name == QLatin1String("window_width")            ? g.width()
                                                                           : g.height();
                    store.save(name, QString::number(value * twips_per_pixel));
                }
                break;
            case SettingForm::Password:
            case SettingForm::Scrambled:
                break;
            }
        }
    }
}

} // namespace rr::import
