// The settings store: text values in sections under "Software\Korvo\<product>", each stored with
// one trailing filler character that the reader strips. Backed by QSettings (the registry on
// Windows, an INI file under the user's config folder elsewhere).
#pragma once

#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

namespace core {

// The product key's name ("ZOR-XT"); the store reads and writes under it.
QString settings_product_name();

// The setting's text, or the default when nothing is stored; either loses its last character
// (the filler), so defaults are passed with the filler: get_setting("baudrate", "57600x", "com").
QString get_setting(const QString &name, const QString &default_text, const QString &section);
// Stores the value with the filler "x"; an empty section stores directly under the product key.
void save_setting(const QString &name, const QString &value, const QString &section);

// Reads many settings of the product key, as get_setting does, through one opened store (opening
// one for each of the start-up's many reads is slow). Values written meanwhile may not show.
class SettingsReader
{
public:
    SettingsReader();
    ~SettingsReader();
    SettingsReader(const SettingsReader &) = delete;
    SettingsReader &operator=(const SettingsReader &) = delete;

    QString get(const QString &name, const QString &default_text, const QString &section) const;

private:
    std::unique_ptr<QSettings> store_;
};

// Writes many settings as save_setting (or save_rr_setting) does, through one opened store that
// is written out once, when the writer ends: writing the store out for each of the shut-down's
// hundred values takes seconds.
class SettingsWriter
{
public:
    enum class Store { Product, WebService };
    explicit SettingsWriter(Store store = Store::Product);
    ~SettingsWriter();
    SettingsWriter(const SettingsWriter &) = delete;
    SettingsWriter &operator=(const SettingsWriter &) = delete;

    // The section is that of the product key; the web-service store has none.
    void save(const QString &name, const QString &value, const QString &section = {});

private:
    std::unique_ptr<QSettings> store_;
};

// The web-service client's own store, "Software\Korvo\Tessivar\settings", with the same filler
// rule: get_rr_setting("user", "x") is "" when nothing is stored.
QString get_rr_setting(const QString &name, const QString &default_text);
void save_rr_setting(const QString &name, const QString &value);
// Removes the value from the web-service client's store.
void remove_rr_setting(const QString &name);

// Low level: key paths as "Software\Korvo\ZOR-XT\com". A missing key or value, or a value of
// another type than text or a 32-bit integer, reads as the empty text. The result is a QString
// or an int.
QVariant registry_read_value(const QString &key_path, const QString &value_name);
// Writes a number (a numeric value, or a text such as "-12", "2.5", "1E3", "&H1F") as a 32-bit
// integer and anything else as text without its outer blanks. A number outside the 32-bit range
// is not written: the result is false.
bool registry_write_value(
    const QString &key_path, const QString &value_name, const QVariant &value);
// True when the key exists in the store.
bool registry_key_exists(const QString &key_path);

} // namespace core
