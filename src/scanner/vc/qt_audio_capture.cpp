// The program's sound input: QAudioSource on the default input device, recording into a buffer
// in memory.
#include "scanner/vc/wav_capture.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QBuffer>
#include <QMediaDevices>

namespace scanner::vc {

namespace {

class QtAudioCapture : public AudioCapture
{
public:
    bool open() override
    {
        // The source writes into buffer_, so it is stopped and destroyed before the buffer is
        // closed and the bytes are cleared.
        stop();
        source_.reset();
        buffer_.close();
        data_.clear();
        device_ = QMediaDevices::defaultAudioInput();
        return !device_.isNull();
    }

    bool set_format(const CaptureFormat &format) override
    {
        if (device_.isNull())
            return false;
        format_.setSampleRate(format.sample_rate);
        format_.setChannelCount(format.channels);
        // Any bit count other than 8 is taken as 16-bit signed samples.
        format_.setSampleFormat(format.bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
        // format_ keeps the new values even when the device does not support them.
        return device_.isFormatSupported(format_);
    }

    bool start() override
    {
        if (device_.isNull())
            return false;
        stop();
        source_ = std::make_unique<QAudioSource>(device_, format_);
        // QBuffer accepts another byte array only while closed, so the close has to precede
        // setBuffer(). Clearing data_ makes each start a fresh recording.
        buffer_.close();
        data_.clear();
        buffer_.setBuffer(&data_);
        buffer_.open(QIODevice::WriteOnly);
        source_->start(&buffer_);
        return source_->error() == QAudio::NoError;
    }

    void stop() override
    {
        // The source and data_ stay, so samples() still returns the recording after a stop.
        if (source_)
            source_->stop();
    }

    QByteArray samples() const override { return data_; }

private:
    QAudioDevice device_;
    QAudioFormat format_;
    std::unique_ptr<QAudioSource> source_;
    QByteArray data_;
    QBuffer buffer_;
};

} // namespace

std::unique_ptr<AudioCapture> make_default_audio_capture()
{
    return std::make_unique<QtAudioCapture>();
}

} // namespace scanner::vc
