/*
 * Drives a sound input and builds a WAV file from its samples. The calls run open, set format,
 * start, stop, save. A failed open, format or start sets a shared flag for good, after which the
 * calls to the device return at once, though saving still works.
 */
#include "scanner/vc/wav_capture.h"

#include "core/text_files.h"

#include <QtEndian>
#include <algorithm>

namespace scanner::vc {

namespace {

void put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

} // namespace

QByteArray wav_file_bytes(const CaptureFormat &format, const QByteArray &samples)
{
    // Keeps the remainder below from dividing by zero.
    const int align = std::max(format.block_align(), 1);
    // A trailing partial frame is dropped: 10 bytes of 16-bit stereo (4 per frame) become 8.
    const quint32 data_size = quint32(samples.size() - samples.size() % align);
    const bool pad = data_size % 2 != 0; // RIFF chunks are of even length
    QByteArray out;
    out.reserve(int(44 + data_size + 1));
    out.append("RIFF");
    // Counts all that follows this field, pad included; the data size leaves the pad out.
    put32(out, 36 + data_size + (pad ? 1 : 0));
    out.append("WAVE");
    out.append("fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, quint16(format.channels));
    put32(out, quint32(format.sample_rate));
    put32(out, quint32(format.bytes_per_second()));
    put16(out, quint16(format.block_align()));
    put16(out, quint16(format.bits));
    out.append("data");
    put32(out, data_size);
    out.append(samples.constData(), qsizetype(data_size));
    if (pad)
        out.append('\0');
    return out;
}

void WavCapture::disable(const QString &message)
{
    disabled_ = true;
    capturing_ = false;
    if (report)
        report(message);
}

void WavCapture::open_capture()
{
    if (disabled_)
        return;
    capturing_ = false;
    opened_ = audio_.open();
    if (!opened_)
        disable(no_device_message);
}

void WavCapture::set_capture_format()
{
    // Done even when disabled, since save_capture also uses the format.
    if (format.channels != 1 && format.channels != 2)
        format.channels = 1;
    if (disabled_)
        return;
    if (!audio_.set_format(format))
        disable(no_device_message);
}

void WavCapture::start_capture()
{
    if (disabled_)
        return;
    if (!audio_.start()) {
        disable(start_failed_message);
        return;
    }
    capturing_ = true;
}

void WavCapture::stop_capture()
{
    if (disabled_ || !capturing_)
        return;
    audio_.stop();
    capturing_ = false;
}

bool WavCapture::save_capture(const QString &path) const
{
    // The header describes the format as it is now, so it must not change between recording and
    // saving.
    return core::write_text_file(path, wav_file_bytes(format, audio_.samples())).ok;
}

} // namespace scanner::vc
