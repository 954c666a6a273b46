#include "core/settings.h"

#include "core/latin1.h"

#include <QSettings>
#include <QStringList>
#include <limits>
#include <memory>

namespace core {
namespace {

QString g_product_name = QStringLiteral("ZOR-XT");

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
    if (!parts.isEmpty() && parts.first().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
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
    auto store = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             key.organisation, key.application);
    if (!key.group.isEmpty())
        store->beginGroup(key.group);
    return store;
}

QString product_key_path(const QString &section)
{
    QString path = QStringLiteral("Software\\Korvo\\") + g_product_name;
    if (!section.isEmpty())
        path += QLatin1Char('\\') + section;
    return path;
}

// A text is numeric when it reads as a whole number, a decimal number or a C-style literal.
std::optional<qint64> numeric_value(const QVariant &value, bool *out_of_range)
{
    *out_of_range = false;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: {
        const qint64 n = value.toLongLong();
        if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            *out_of_range = true;
        return n;
    }
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (d < std::numeric_limits<qint32>::min() || d > std::numeric_limits<qint32>::max()) {
            *out_of_range = true;
            return 0;
        }
        return qRound64(d);
    }
    default: break;
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    qint64 n = text.toLongLong(&ok, 0);
    if (!ok) {
        const double d = text.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        if (d < std::numeric_limits<qint32>::min() || d > std::numeric_limits<qint32>::max()) {
            *out_of_range = true;
            return 0;
        }
        n = qRound64(d);
    }
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        *out_of_range = true;
    return n;
}

} // namespace

QString settings_product_name()
{
    return g_product_name;
}

void set_settings_product_name(const QString &name)
{
    g_product_name = name;
}

QVariant registry_read_value(const QString &key_path, const QString &value_name)
{
    const KeyPath key = split_key_path(key_path);
    if (!key.valid)
        return QString();
    auto store = open_store(key);
    const QVariant value = store->value(value_name);
    switch (value.typeId()) {
    case QMetaType::QString: {
        // Text ends at its first NUL, as a registry string does.
        const QString text = value.toString();
        const qsizetype nul = text.indexOf(QChar(0));
        return nul < 0 ? text : text.left(nul);
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return value.toInt();
    case QMetaType::QStringList: {
        // An INI value holding a comma comes back as a list; it is still one text.
        return value.toStringList().join(QStringLiteral(", "));
    }
    default: return QString();
    }
}

bool registry_write_value(const QString &key_path, const QString &value_name,
                          const QVariant &value)
{
    const KeyPath key = split_key_path(key_path);
    if (!key.valid)
        return false;
    bool out_of_range = false;
    const std::optional<qint64> number = numeric_value(value, &out_of_range);
    auto store = open_store(key);
    if (number) {
        if (out_of_range)
            return false;
        store->setValue(value_name, static_cast<int>(*number));
    } else {
        store->setValue(value_name, latin1_safe(value.toString().trimmed()));
    }
    store->sync();
    return store->status() == QSettings::NoError;
}

bool registry_key_exists(const QString &key_path)
{
    const KeyPath key = split_key_path(key_path);
    if (!key.valid)
        return false;
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, key.organisation,
                    key.application);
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

QString get_setting(const QString &name, const QString &default_text, const QString &section)
{
    const QVariant read = registry_read_value(product_key_path(section), name);
    QString text = read.typeId() == QMetaType::Int ? QString::number(read.toInt()) : read.toString();
    if (text.isEmpty())
        text = default_text;
    text.chop(1);
    return text;
}

void save_setting(const QString &name, const QString &value, const QString &section)
{
    registry_write_value(product_key_path(section), name, QString(value + QLatin1Char('x')));
}

} // namespace core
