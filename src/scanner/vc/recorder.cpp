/*
 * Records transmissions by running the capture ahead of them. While armed, the start and window
 * timers renew the capture in turns, and the activity tick watches the reception. A busy reception
 * with a system name takes a snapshot and sets the status to Recording, which keeps the current
 * capture going. Once the reception has been quiet for the save delay, save() writes a temporary
 * file, copies it to its named place, and the capture cycle begins again.
 */
#include "scanner/vc/recorder.h"

#include "core/text_files.h"

#include <QFile>
#include <QFileInfo>

namespace scanner::vc {

namespace {

const QString too_long_message =
    QStringLiteral("Error saving file, file name+path too long, please change location of files.");

bool name_too_long(const QString &path)
{
    // The limits are in bytes, and a character may take more than one in the local encoding, so
    // the encoded size is measured.
    const QFileInfo info(path);
    return info.fileName().toLocal8Bit().size() > 255 || path.toLocal8Bit().size() > 4095;
}

} // namespace

QString recorder_status_text(RecorderStatus status)
{
    switch (status) {
    case RecorderStatus::Idle:
        return {};
    case RecorderStatus::Recording:
        return QStringLiteral("RECORDING");
    case RecorderStatus::NoAudio:
        return QStringLiteral("NOAUDIO");
    }
    return {};
}

Recorder::Recorder(
    const ReceptionState &reception, AudioCapture &audio, const Clock &clock, QObject *parent)
    : QObject(parent)
    , reception_(reception)
    , clock_(clock)
    , capture_(audio)
{
    activity_timer_.setObjectName(QStringLiteral("Timer4"));
    save_delay_timer_.setObjectName(QStringLiteral("Timer5"));
    capture_start_timer_.setObjectName(QStringLiteral("Timer11"));
    capture_window_timer_.setObjectName(QStringLiteral("Timer12"));
    auto_start_timer_.setObjectName(QStringLiteral("Timer13"));
    save_delay_timer_.setInterval(100); // until a save delay is chosen
    set_intervals({});
    // The callback is looked up when a message arrives, so a report function set after
    // construction is used too.
    capture_.report = [this](const QString &message) {
        if (report)
            report(message);
    };
    connect(&activity_timer_, &QTimer::timeout, this, &Recorder::recorder_tick);
    connect(&save_delay_timer_, &QTimer::timeout, this, &Recorder::save_delay_tick);
    connect(&capture_start_timer_, &QTimer::timeout, this, &Recorder::capture_start_tick);
    connect(&capture_window_timer_, &QTimer::timeout, this, &Recorder::capture_window_tick);
    connect(&auto_start_timer_, &QTimer::timeout, this, &Recorder::auto_start_tick);
    // This runs before anything is armed: its ticks return without stopping the timer, so the
    // first one after arm() starts the capture.
    capture_start_timer_.start();
}

void Recorder::set_intervals(const RecorderIntervals &intervals)
{
    activity_timer_.setInterval(intervals.tick_ms);
    capture_start_timer_.setInterval(intervals.capture_start_ms);
    capture_window_timer_.setInterval(intervals.capture_window_ms);
    auto_start_timer_.setInterval(intervals.auto_start_ms);
}

QTimer *Recorder::timer(int number)
{
    switch (number) {
    case 4:
        return &activity_timer_;
    case 5:
        return &save_delay_timer_;
    case 11:
        return &capture_start_timer_;
    case 12:
        return &capture_window_timer_;
    case 13:
        return &auto_start_timer_;
    default:
        return nullptr;
    }
}

void Recorder::set_status(RecorderStatus status)
{
    if (status_ == status)
        return;
    status_ = status;
    Q_EMIT status_changed(status);
}

void Recorder::set_snapshot_field(int index, const QString &text)
{
    if (index >= 0 && index < int(snapshot_.fields.size()))
        snapshot_.fields[size_t(index)] = text;
}

void Recorder::arm()
{
    if (armed_ || closed_)
        return;
    armed_ = true;
    activity_timer_.start();
    Q_EMIT armed_changed(true);
}

void Recorder::disarm()
{
    if (!armed_)
        return;
    set_status(RecorderStatus::Idle);
    // save() gives up when armed_ is false, so the flag may fall only after it. pending_ is
    // cleared afterwards because save() puts the target path there.
    save();
    capture_start_timer_.start();
    pending_.clear();
    armed_ = false;
    Q_EMIT armed_changed(false);
}

void Recorder::record()
{
    if (capture_.recording_disabled())
        return;
    capture_.open_capture();
    capture_.set_capture_format();
    capture_.start_capture();
}

void Recorder::capture_start_tick()
{
    if (!armed_)
        return;
    capture_start_timer_.stop();
    capture_window_timer_.start();
    record();
}

void Recorder::capture_window_tick()
{
    capture_window_timer_.stop();
    // The start timer stays stopped on this path; save_delay_tick() or disarm() starts it again
    // after saving.
    if (armed_ && status_ == RecorderStatus::Recording)
        return; // the capture goes on until it is saved
    capture_.stop_capture();
    capture_start_timer_.start();
}

void Recorder::recorder_tick()
{
    if (capture_.recording_disabled()) {
        set_status(RecorderStatus::NoAudio);
        return;
    }
    const bool busy = reception_.busy();
    // Renewed reception cancels the delay, so a pause shorter than it does not split the
    // recording.
    if (busy)
        save_delay_timer_.stop();
    else if (!save_delay_timer_.isActive())
        save_delay_timer_.start(); // a running delay keeps counting from its start
    // A filled pending_ means this recording already has its snapshot. While the system name is
    // still empty nothing is marked, and a later tick tries again.
    if (!busy || !pending_.isEmpty() || reception_.call_field(CallField::SystemName).isEmpty()
        || !armed_)
        return;
    take_snapshot(snapshot_, reception_, clock_.now());
    set_status(RecorderStatus::Recording);
    pending_ = QStringLiteral("recording");
}

void Recorder::save_delay_tick()
{
    save_delay_timer_.stop();
    if (status_ == RecorderStatus::Idle || !armed_)
        return;
    save();
    capture_start_timer_.start();
    set_status(RecorderStatus::Idle);
    // Allows the next busy tick to take a new snapshot.
    pending_.clear();
}

void Recorder::save()
{
    if (capture_.recording_disabled())
        return;
    capture_.stop_capture();
    // The names are refreshed before the file name and folder are built from them. Both use the
    // same time, so they cannot disagree when a second or a day turns over in between.
    if (refresh_names)
        refresh_names(names);
    const QDateTime now = clock_.now();
    const QString name = build_recording_name(snapshot_, names, now);
    const QString target = make_recording_folder(snapshot_, names, now) + QLatin1Char('/') + name
        + QStringLiteral(".wav");
    if (!armed_)
        return;
    pending_ = target;
    // One fixed name for all recordings: the next save writes over it.
    const QString temp = temp_folder + QStringLiteral("/tempaudio.wav");
    const bool written = capture_.save_capture(temp);
    capture_.open_capture();
    snapshot_.folder_name.clear();
    if (written)
        copy_to_target(temp, target);
    else if (report)
        report(QStringLiteral("The recording could not be written to %1.")
                   .arg(core::shown_path(temp)));
    // Fields of this recording must not show up in the next one.
    snapshot_.clear();
}

void Recorder::copy_to_target(const QString &temp, const QString &target)
{
    QString why;
    if (name_too_long(target)) {
        why = too_long_message;
    } else {
        QFile in(temp);
        if (in.open(QIODevice::ReadOnly)) {
            const core::TextFileWrite written = core::write_text_file(target, in.readAll());
            if (written.ok) {
                // The temporary file is left in place after a successful copy. The failing
                // branches fall through to the rescue below with their reason in why.
                saved_ << target;
                return;
            }
            why = QStringLiteral("The recording could not be saved as %1 (%2).")
                      .arg(core::shown_path(target), written.error);
        } else {
            why = QStringLiteral("The recording could not be read back from %1.")
                      .arg(core::shown_path(temp));
        }
    }
    // Kept under a name of its own, so the next save does not overwrite it.
    const QString stamp = clock_.now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString kept = temp_folder + QStringLiteral("/recording-") + stamp + QStringLiteral(".wav");
    // The stamp is exact to the second, so a second failure within it gets "-2", then "-3". A free
    // name is needed because QFile::rename() does not overwrite an existing file.
    for (int n = 2; QFile::exists(kept); ++n)
        kept = temp_folder + QStringLiteral("/recording-%1-%2.wav").arg(stamp).arg(n);
    if (QFile::rename(temp, kept))
        why += QStringLiteral(" The recording is kept as %1.").arg(core::shown_path(kept));
    if (report)
        report(why);
}

void Recorder::auto_start_tick()
{
    // Stopping the timer makes this a single start; a later disarm() is not undone by it.
    auto_start_timer_.stop();
    if (!armed_)
        arm();
}

void Recorder::close()
{
    if (closed_)
        return;
    // A running recording is saved while armed_ still holds, as save() requires. closed_ then
    // keeps arm() from starting the timers again.
    if (armed_ && status_ == RecorderStatus::Recording)
        save();
    closed_ = true;
    for (QTimer *t : {&activity_timer_, &save_delay_timer_, &capture_start_timer_,
             &capture_window_timer_, &auto_start_timer_})
        t->stop();
    capture_.stop_capture();
}

} // namespace scanner::vc
