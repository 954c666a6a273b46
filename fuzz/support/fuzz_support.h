// What the fuzz targets share: a headless Qt application, a dialogs service that answers every
// box with its "no" answer and only counts, a scratch folder for inputs that must be files, and
// the check that stops a target when a property of its reader does not hold.
#pragma once

#include "core/dialogs.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzz {

class QuietDialogs : public core::Dialogs
{
public:
    core::Answer message(const QString &text, core::Buttons buttons, core::Icon icon,
        const QString &title, std::optional<core::Answer> default_button) override;
    std::optional<QString> input(
        const QString &prompt, const QString &title, const QString &default_text) override;
    QString open_file_name(const QString &title, const QString &folder, const QString &filter,
        const QString &proposed, const QString &default_suffix) override;
    QString save_file_name(const QString &title, const QString &folder, const QString &filter,
        const QString &proposed, const QString &default_suffix) override;
    QString browse_folder(const QString &title, const QString &start_folder) override;
    bool open_url(const QString &url) override;
    void beep() override { ++beeps; }

    void reset();

    int messages = 0;
    int beeps = 0;
    QString last_message;
};

// Once per process (later calls return the same service, its counts reset): a QApplication on
// the offscreen platform, settings, documents and the program's folder in a scratch folder, the
// quiet dialogs installed, the model constants and the grid column sets as at start-up.
QuietDialogs &setup();

// A path in the scratch folder.
QString scratch_path(const QString &name);
// Writes the input to that file and gives its path.
QString write_scratch_file(const QString &name, const uint8_t *data, size_t size);

// Stops the run when a property does not hold: the text goes to stderr and the process aborts,
// which libFuzzer reports as a crash with the input, and the replay as a failed test.
void require(bool holds, const char *property, const QString &detail = {});

// The input as a file reads it: one byte one character.
inline QString latin1_text(const uint8_t *data, size_t size)
{
    return QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
}
// The input as a clipboard may hold it: pairs of bytes as UTF-16 code units, any character.
QString utf16_text(const uint8_t *data, size_t size);

} // namespace fuzz
