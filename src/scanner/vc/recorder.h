// The recorder of the virtual control: armed, it keeps a capture running and restarts it every
// 3.5 s; when the scanner reports activity the running capture becomes the recording, and when
// the activity has stopped for the save delay the recording is saved as one WAV file, named and
// filed after the reception. Each timer's tick is a public method, so tests run them in any order.
#pragma once

#include "scanner/vc/recording_names.h"
#include "scanner/vc/vc_clock.h"
#include "scanner/vc/wav_capture.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace scanner::vc {

enum class RecorderStatus { Idle, Recording, NoAudio };

struct RecorderIntervals
{
    int tick_ms = 150; // Timer4
    int capture_start_ms = 10; // Timer11
    int capture_window_ms = 3500; // Timer12
    int auto_start_ms = 1000; // Timer13
};

class Recorder : public QObject
{
    Q_OBJECT
public:
    Recorder(const ReceptionState &reception, AudioCapture &audio, const Clock &clock,
        QObject *parent = nullptr);

    void set_intervals(const RecorderIntervals &intervals);
    // Timer5: the save delay from "Save Delay (Sec.):".
    void set_save_delay_ms(int ms) { save_delay_timer_.setInterval(ms); }
    int save_delay_ms() const { return save_delay_timer_.interval(); }

    WavCapture &capture() { return capture_; }
    RecordingNameOptions names;
    // Brings the name options up to date before each save (the page's boxes).
    std::function<void(RecordingNameOptions &)> refresh_names;
    QString temp_folder; // where "tempaudio.wav" is written (`app_data_folder`)
    // Messages for the user.
    std::function<void(const QString &message)> report;

    bool armed() const { return armed_; }
    RecorderStatus status() const { return status_; }
    bool pending() const { return !pending_.isEmpty(); }
    const RecordingSnapshot &snapshot() const { return snapshot_; }
    // The UID the display shows later goes into the snapshot; so does a detected subtone.
    void set_snapshot_field(int index, const QString &text);
    // The files saved so far, in order.
    const QStringList &saved_files() const { return saved_; }

    // "Start Recorder" / "Stop Recorder" (Command12).
    void arm();
    void disarm();
    // "Auto Start Recording" ticked: arms one interval later.
    void auto_start() { auto_start_timer_.start(); }

    // The timers' ticks.
    void recorder_tick(); // Timer4
    void save_delay_tick(); // Timer5
    void capture_start_tick(); // Timer11
    void capture_window_tick(); // Timer12
    void auto_start_tick(); // Timer13
    // cmdRecord and cmdSave.
    void record();
    void save();
    // The window closes: a pending recording is saved as the save delay would, the timers stop.
    void close();

    QTimer *timer(int number);

Q_SIGNALS:
    void status_changed(RecorderStatus status);
    void armed_changed(bool armed);

private:
    void set_status(RecorderStatus status);
    void copy_to_target(const QString &temp, const QString &target);

    const ReceptionState &reception_;
    const Clock &clock_;
    WavCapture capture_;
    QTimer activity_timer_;
    QTimer save_delay_timer_;
    QTimer capture_start_timer_;
    QTimer capture_window_timer_;
    QTimer auto_start_timer_;
    bool armed_ = false;
    bool closed_ = false;
    RecorderStatus status_ = RecorderStatus::Idle;
    QString pending_;
    RecordingSnapshot snapshot_;
    QStringList saved_;
};

// The status as the window's indicators show it: "", "RECORDING", "NOAUDIO".
QString recorder_status_text(RecorderStatus status);

} // namespace scanner::vc
