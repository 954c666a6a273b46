/*
 * The first setup() call builds the process-wide environment, and each call hands back the same
 * dialogs service with its counts cleared, so a target calls it at the start of an input. The code
 * under test reaches that service through core::set_dialogs, and the target can read its last
 * message afterwards. One temporary folder holds both the redirected settings and the input files.
 */
#include "support/fuzz_support.h"

#include "core/grid_columns.h"
#include "core/locations.h"
#include "core/model_constants.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

core::Answer QuietDialogs::message(const QString &text, core::Buttons buttons, core::Icon icon,
    const QString &title, std::optional<core::Answer>)
{
    Q_UNUSED(icon);
    Q_UNUSED(title);
    ++messages;
    last_message = text;
    // The offered default button is ignored, so the button set alone decides: a question with Yes
    // gets No even where Cancel exists.
    switch (buttons) {
    case core::Buttons::Ok:
        return core::Answer::Ok;
    case core::Buttons::YesNo:
    case core::Buttons::YesNoCancel:
        return core::Answer::No;
    default:
        return core::Answer::Cancel;
    }
}

std::optional<QString> QuietDialogs::input(
    const QString &prompt, const QString &title, const QString &default_text)
{
    Q_UNUSED(prompt);
    Q_UNUSED(title);
    Q_UNUSED(default_text);
    // No value at all, which a caller can tell from an empty text that was entered.
    return std::nullopt;
}

QString QuietDialogs::open_file_name(
    const QString &, const QString &, const QString &, const QString &, const QString &)
{
    return QString();
}

QString QuietDialogs::save_file_name(
    const QString &, const QString &, const QString &, const QString &, const QString &)
{
    return QString();
}

QString QuietDialogs::browse_folder(const QString &, const QString &)
{
    return QString();
}

bool QuietDialogs::open_url(const QString &)
{
    return false;
}

// Without this, a message left by an earlier input could satisfy a target's check on last_message.
void QuietDialogs::reset()
{
    messages = 0;
    beeps = 0;
    last_message.clear();
}

namespace {

// Made on first use and removed at a normal exit; abort() in require() skips destructors, so the
// folder then stays on disk.
QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

} // namespace

QuietDialogs &setup()
{
    static QuietDialogs *dialogs = [] {
        // Must precede the QApplication, which picks its platform when constructed; a platform
        // already set is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps references to these, so they must outlive this lambda.
        static int argc = 1;
        static char name[] = "zor-fuzz";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv); // lives as long as the process
        QApplication::setOrganizationName(QStringLiteral("Korvo"));
        QApplication::setApplicationName(QStringLiteral("ZOR-XT-fuzz"));

        const QDir root(scratch().path());
        // write_scratch_file() needs "inputs" to exist, since QFile creates no folders; call
        // setup() before it.
        for (const char *folder : {"Documents", "AppData", "Settings", "Program", "inputs"})
            root.mkpath(QLatin1String(folder));
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
            root.filePath(QStringLiteral("Settings")));
        QSettings::setPath(
            QSettings::IniFormat, QSettings::UserScope, root.filePath(QStringLiteral("Settings")));
        // Static because its address is handed over and must stay valid after the lambda returns.
        static const core::LocationOverrides overrides {root.filePath(QStringLiteral("Documents")),
            root.filePath(QStringLiteral("AppData")), root.filePath(QStringLiteral("Program"))};
        core::set_location_overrides(&overrides);

        auto *service = new QuietDialogs;
        core::set_dialogs(service);
        return service;
    }();
    dialogs->reset();
    return *dialogs;
}

QString scratch_path(const QString &name)
{
    return QDir(scratch().path()).filePath(QStringLiteral("inputs/") + name);
}

QString write_scratch_file(const QString &name, const uint8_t *data, size_t size)
{
    const QString path = scratch_path(name);
    QFile file(path);
    // Truncating matters when a name is reused: a shorter input must not keep the tail of a longer
    // one.
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the scratch file opens", path);
    require(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size),
        "the scratch file is written", path);
    return path;
}

void require(bool holds, const char *property, const QString &detail)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    if (!detail.isEmpty())
        std::fprintf(stderr, "%s\n", detail.toLocal8Bit().constData());
    std::abort();
}

QString utf16_text(const uint8_t *data, size_t size)
{
    // Low byte first, so 41 00 gives "A". An odd last byte is dropped: 5 bytes make 2 units, and
    // the loop stops at i = 4.
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    for (size_t i = 0; i + 1 < size; i += 2)
        text[qsizetype(i / 2)] = QChar(char16_t(data[i] | (data[i + 1] << 8)));
    return text;
}

} // namespace fuzz
