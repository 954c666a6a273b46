// A clock the test moves by hand, and a sound input on it: recording from start to stop delivers
// a generated 440 Hz sine of exactly the samples the elapsed fake time holds. No sound card.
#pragma once

#include "scanner/vc/vc_clock.h"
#include "scanner/vc/wav_capture.h"

#include <QtEndian>
#include <cmath>

namespace test {

class FakeClock : public scanner::vc::Clock
{
public:
    QDateTime time = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53));
    QDateTime now() const override { return time; }
    void advance_ms(qint64 ms) { time = time.addMSecs(ms); }
};

class FakeAudioCapture : public scanner::vc::AudioCapture
{
public:
    explicit FakeAudioCapture(const FakeClock &clock)
        : clock_(clock)
    { }

    bool device = true; // false: no input device at all
    bool refuse_format = false;
    bool fail_start = false;
    int opens = 0;
    int starts = 0;

    bool open() override
    {
        ++opens;
        recording_ = false;
        samples_.clear();
        return device;
    }
    bool set_format(const scanner::vc::CaptureFormat &format) override
    {
        format_ = format;
        return device && !refuse_format;
    }
    bool start() override
    {
        if (!device || fail_start)
            return false;
        ++starts;
        started_ = clock_.now();
        samples_.clear();
        recording_ = true;
        return true;
    }
    void stop() override
    {
        if (!recording_)
            return;
        recording_ = false;
        const qint64 ms = started_.msecsTo(clock_.now());
        const qint64 frames = qint64(format_.sample_rate) * ms / 1000;
        for (qint64 i = 0; i < frames; ++i) {
            const double v = std::sin(2 * M_PI * 440.0 * double(i) / format_.sample_rate);
            for (int c = 0; c < format_.channels; ++c) {
                if (format_.bits == 8) {
                    samples_.append(char(quint8(128 + std::lround(v * 100))));
                } else {
                    char bytes[2];
                    qToLittleEndian(qint16(std::lround(v * 12000)), bytes);
                    samples_.append(bytes, 2);
                }
            }
        }
    }
    QByteArray samples() const override { return samples_; }

private:
    const FakeClock &clock_;
    scanner::vc::CaptureFormat format_;
    QDateTime started_;
    bool recording_ = false;
    QByteArray samples_;
};

} // namespace test
