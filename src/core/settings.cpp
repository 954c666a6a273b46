#include "core/settings.h"

#include "core/text_filters.h"

#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <cmath>
#include <limits>
#include <memory>

namespace core {
namespace {

// "Software\Korvo\ZOR-XT\com" -> organisation "Korvo", application "ZOR-XT", group "com".
struct KeyPath
{
    QString organisation;
    QString application;
    QString group;
    bool valid = false;
};

KeyPath split_key_path(const QString &key_path)
{
    QStringList parts = key_path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    KeyPath key;
    if (!parts.isEmpty()
        && parts.first().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    if (parts.size() < 2)
        return key;
    key.organisation = parts.takeFirst();
    key.application = parts.takeFirst();
    key.group = parts.join(QLatin1Char('/'));
    key.valid = true;
    return key;
}

std::unique_ptr<QSettings> open_store(const KeyPath &key)
{
    auto store = std::make_unique<QSettings>(
        QSettings::NativeFormat, QSettings::UserScope, key.organisation, key.application);
    if (!key.group.isEmpty())
        store->beginGroup(key.group);
    return store;
}

QString product_key_path(const QString &section)
{
    QString path = QStringLiteral("Software\\Korvo\\") + settings_product_name();
    if (!section.isEmpty())
        path += QLatin1Char('\\') + section;
    return path;
}

// The 32-bit integer of a number; none when it is out of range or not finite. Halves round to
// the even neighbour.
std::optional<qint32> to_int32(double number)
{
    if (!std::isfinite(number))
        return std::nullopt;
    const double whole = std::nearbyint(number);
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(whole);
}

struct Numeric
{
    bool is_number = false;
    std::optional<qint32> value; // none when the number does not fit 32 bits
};

// A value is a number when it holds one, or when its text is a decimal number (sign, digits with
// an optional point, an optional exponent) or a "&H" / "&O" literal, with blanks around it. Any
// other text ("0x1F", "017" stays decimal, "1,000", "nan") is text.
Numeric numeric_value(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return {true, to_int32(double(value.toLongLong()))};
    case QMetaType::ULongLong:
        return {true, to_int32(double(value.toULongLong()))};
    case QMetaType::Float:
    case QMetaType::Double:
        return {true, to_int32(value.toDouble())};
    default:
        break;
    }
    static const QRegularExpression decimal(
        QStringLiteral("^ *([+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eEdD][+-]?[0-9]+)?) *$"));
    static const QRegularExpression literal(QStringLiteral("^ *&([hHoO])([0-9A-Fa-f]+) *$"));
    const QString text = value.toString();
    if (const QRegularExpressionMatch m = decimal.match(text); m.hasMatch()) {
        QString number = m.captured(1);
        number.replace(QLatin1Char('d'), QLatin1Char('e'))
            .replace(QLatin1Char('D'), QLatin1Char('e'));
        return {true, to_int32(number.toDouble())};
    }
    if (const QRegularExpressionMatch m = literal.match(text); m.hasMatch()) {
        const bool hex = m.captured(1).compare(QLatin1String("h"), Qt::CaseInsensitive) == 0;
        bool ok = false;
        const quint64 n = m.captured(2).toULongLong(&ok, hex ? 16 : 8);
        if (!ok)
            return {}; // an "&O" literal with digits 8, 9 or letters is text
        // Eight hex digits are the 32 bits themselves: "&HFFFFFFFF" is -1.
        if (n > 0xFFFFFFFFull)
            return {true, std::nullopt};
        return {true, static_cast<qint32>(static_cast<quint32>(n))};
    }
    return {};
}

// Text as the store keeps it: without outer blanks, every character kept. The store holds any
// text (the registry and the settings file both keep Unicode), so a path in a folder whose name
// Latin-1 cannot hold is found again.
QString stored_text(const QString &text)
{
    return trim_blanks(text);
}

} // namespace

QString settings_product_name()
{
    return QStringLiteral("ZOR-XT");
}

namespace {

// A value as the store gives it: text (up to its first NUL), a 32-bit integer, or "".
QVariant stored_value(const QSettings &store, const QString &value_name)
{
    const QVariant value = store.value(value_name);
    switch (value.typeId()) {
    case QMetaType::QString: {
        // Text ends at its first NUL, as a registry string does.
        const QString text = value.toString();
        const qsizetype nul = text.indexOf(QChar(0));
        return nul < 0 ? text : text.left(nul);
    }
    case QMetaType::Int:
    case QMetaType::UInt:
        return value.toInt();
    case QMetaType::QStringList: {
        // An INI value holding a comma comes back as a list; it is still one text.
        return value.toStringList().join(QStringLiteral(", "));
    }
    default:
        return QString();
    }
}

} // namespace

QVariant registry_read_value(const QString &key_path, const QString &value_name)
{
    const KeyPath key = split_key_path(key_path);
    if (!key.valid)
        return QString();
    return stored_value(*open_store(key), value_name);
}

bool registry_write_value(const QString &key_path, const QString &value_name, const QVariant &value)
{
    const KeyPath key = split_key_path(key_path);
    if (!key.valid)
        return false;
    const Numeric number = numeric_value(value);
    if (number.is_number && !number.value)
        return false;
    auto store = open_store(key);
    if (number.is_number)
        store->setValue(value_name, int(*number.value));
    else
        store->setValue(value_name, stored_text(value.toString()));
    store->sync();
    return store->status() == QSettings::NoError;
}

bool registry_key_exists(const QString &key_path)
{
    const KeyPath key = split_key_path(key_path);
    if (!key.valid)
        return false;
    QSettings store(
        QSettings::NativeFormat, QSettings::UserScope, key.organisation, key.application);
    if (key.group.isEmpty())
        return !store.allKeys().isEmpty();
    const QStringList groups = key.group.split(QLatin1Char('/'));
    for (const QString &g : groups) {
        if (!store.childGroups().contains(g))
            return false;
        store.beginGroup(g);
    }
    return true;
}

namespace {

// A stored value with its filler stripped; a missing value takes the default (which carries the
// filler) before the strip.
QString with_filler_stripped(const QVariant &read, const QString &default_text)
{
    QString text =
        read.typeId() == QMetaType::Int ? QString::number(read.toInt()) : read.toString();
    if (text.isEmpty())
        text = default_text;
    text.chop(1);
    return text;
}

QString read_with_filler(const QString &key_path, const QString &name, const QString &default_text)
{
    return with_filler_stripped(registry_read_value(key_path, name), default_text);
}

const QString rr_key_path = QStringLiteral("Software\\Korvo\\Tessivar\\settings");

} // namespace

QString get_setting(const QString &name, const QString &default_text, const QString &section)
{
    return read_with_filler(product_key_path(section), name, default_text);
}

SettingsReader::SettingsReader()
    : store_(open_store(split_key_path(product_key_path(QString()))))
{ }

SettingsReader::~SettingsReader() = default;

QString SettingsReader::get(
    const QString &name, const QString &default_text, const QString &section) const
{
    const QString path = section.isEmpty() ? name : section + QLatin1Char('/') + name;
    return with_filler_stripped(stored_value(*store_, path), default_text);
}

void save_setting(const QString &name, const QString &value, const QString &section)
{
    registry_write_value(product_key_path(section), name, QString(value + QLatin1Char('x')));
}

SettingsWriter::SettingsWriter(Store store)
    : store_(open_store(
        split_key_path(store == Store::Product ? product_key_path(QString()) : rr_key_path)))
{ }

SettingsWriter::~SettingsWriter()
{
    store_->sync();
}

void SettingsWriter::save(const QString &name, const QString &value, const QString &section)
{
    const QString path = section.isEmpty() ? name : section + QLatin1Char('/') + name;
    store_->setValue(path, stored_text(value + QLatin1Char('x')));
}

QString get_rr_setting(const QString &name, const QString &default_text)
{
    return read_with_filler(rr_key_path, name, default_text);
}

void save_rr_setting(const QString &name, const QString &value)
{
    registry_write_value(rr_key_path, name, QString(value + QLatin1Char('x')));
}

void remove_rr_setting(const QString &name)
{
    auto store = open_store(split_key_path(rr_key_path));
    store->remove(name);
    store->sync();
}

} // namespace core
