// Capture of the sound input into memory and its save as a WAV file (RIFF, PCM). The sound input
// is an AudioCapture: the program's one reads the default input device, tests give a fake. Once
// no device works the capture stays off for the rest of the run.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace scanner::vc {

struct CaptureFormat
{
    int sample_rate = 11025; // `capture_sample_rate`
    int channels = 1; // `capture_channels`, 1 or 2
    int bits = 16; // `capture_bits`, 8 (unsigned) or 16 (signed)

    int block_align() const { return channels * bits / 8; }
    int bytes_per_second() const { return block_align() * sample_rate; }
};

// A RIFF WAVE file of PCM samples in the format.
QByteArray wav_file_bytes(const CaptureFormat &format, const QByteArray &samples);

// One sound input recording into memory.
class AudioCapture
{
public:
    virtual ~AudioCapture() = default;
    // A fresh, idle capture with nothing recorded; false when there is no input device.
    virtual bool open() = 0;
    // The sample format; false when the device refuses it.
    virtual bool set_format(const CaptureFormat &format) = 0;
    // Starts recording (what was recorded before is dropped); false when it cannot.
    virtual bool start() = 0;
    // Stops recording; false when it was not recording.
    virtual void stop() = 0;
    // The samples recorded since the start.
    virtual QByteArray samples() const = 0;
};

// The program's sound input: the default input device through QAudioSource.
std::unique_ptr<AudioCapture> make_default_audio_capture();

// The messages of a failed capture.
inline const QString no_device_message =
    QStringLiteral("No recording audio device available, recording disabled");
inline const QString start_failed_message = QStringLiteral("No Audio Recording Device Available..");

// modWave: open_capture, set_capture_format, start_capture, stop_capture, save_capture over one
// sound input.
class WavCapture
{
public:
    explicit WavCapture(AudioCapture &audio)
        : audio_(audio)
    { }

    CaptureFormat format;
    std::function<void(const QString &message)> report;

    // `recording_disabled`: no device, a refused format or a failed start; reported once.
    bool recording_disabled() const { return disabled_; }

    void open_capture();
    // Channels other than 1 or 2 become 1 (in `format` too).
    void set_capture_format();
    void start_capture();
    void stop_capture();
    // Writes the capture as a complete WAV file at the path (replacing it); false when it could
    // not be written.
    bool save_capture(const QString &path) const;
    bool capturing() const { return capturing_; }

private:
    void disable(const QString &message);

    AudioCapture &audio_;
    bool disabled_ = false;
    bool opened_ = false;
    bool capturing_ = false;
};

} // namespace scanner::vc
