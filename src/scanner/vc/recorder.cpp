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
    timer4_.setObjectName(QStringLiteral("Timer4"));
    timer5_.setObjectName(QStringLiteral("Timer5"));
    timer11_.setObjectName(QStringLiteral("Timer11"));
    timer12_.setObjectName(QStringLiteral("Timer12"));
    timer13_.setObjectName(QStringLiteral("Timer13"));
    timer5_.setInterval(100); // until a save delay is chosen
    set_intervals({});
    capture_.report = [this](const QString &message) {
        if (report)
            report(message);
    };
    connect(&timer4_, &QTimer::timeout, this, &Recorder::recorder_tick);
    connect(&timer5_, &QTimer::timeout, this, &Recorder::save_delay_tick);
    connect(&timer11_, &QTimer::timeout, this, &Recorder::capture_start_tick);
    connect(&timer12_, &QTimer::timeout, this, &Recorder::capture_window_tick);
    connect(&timer13_, &QTimer::timeout, this, &Recorder::auto_start_tick);
    timer11_.start();
}

void Recorder::set_intervals(const RecorderIntervals &intervals)
{
    timer4_.setInterval(intervals.tick_ms);
    timer11_.setInterval(intervals.capture_start_ms);
    timer12_.setInterval(intervals.capture_window_ms);
    timer13_.setInterval(intervals.auto_start_ms);
}

QTimer *Recorder::timer(int number)
{
    switch (number) {
    case 4:
        return &timer4_;
    case 5:
        return &timer5_;
    case 11:
        return &timer11_;
    case 12:
        return &timer12_;
    case 13:
        return &timer13_;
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
    timer4_.start();
    Q_EMIT armed_changed(true);
}

void Recorder::disarm()
{
    if (!armed_)
        return;
    set_status(RecorderStatus::Idle);
    save();
    timer11_.start();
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
    timer11_.stop();
    timer12_.start();
    record();
}

void Recorder::capture_window_tick()
{
    timer12_.stop();
    if (armed_ && status_ == RecorderStatus::Recording)
        return; // the capture goes on until it is saved
    capture_.stop_capture();
    timer11_.start();
}

void Recorder::recorder_tick()
{
    if (capture_.recording_disabled()) {
        set_status(RecorderStatus::NoAudio);
        return;
    }
    const bool busy = reception_.busy();
    if (busy)
        timer5_.stop();
    else if (!timer5_.isActive())
        timer5_.start(); // a running delay keeps counting from its start
    if (!busy || !pending_.isEmpty() || reception_.ldat(Ldat::SystemName).isEmpty() || !armed_)
        return;
    take_snapshot(snapshot_, reception_, clock_.now());
    set_status(RecorderStatus::Recording);
    pending_ = QStringLiteral("recording");
}

void Recorder::save_delay_tick()
{
    timer5_.stop();
    if (status_ == RecorderStatus::Idle || !armed_)
        return;
    save();
    timer11_.start();
    set_status(RecorderStatus::Idle);
    pending_.clear();
}

void Recorder::save()
{
    if (capture_.recording_disabled())
        return;
    capture_.stop_capture();
    if (refresh_names)
        refresh_names(names);
    const QDateTime now = clock_.now();
    const QString name = build_recording_name(snapshot_, names, now);
    const QString target = make_recording_folder(snapshot_, names, now) + QLatin1Char('/') + name
        + QStringLiteral(".wav");
    if (!armed_)
        return;
    pending_ = target;
    const QString temp = temp_folder + QStringLiteral("/tempaudio.wav");
    const bool written = capture_.save_capture(temp);
    capture_.open_capture();
    snapshot_.folder_name.clear();
    if (written)
        copy_to_target(temp, target);
    else if (report)
        report(QStringLiteral("The recording could not be written to %1.")
                   .arg(core::shown_path(temp)));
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
    for (int n = 2; QFile::exists(kept); ++n)
        kept = temp_folder + QStringLiteral("/recording-%1-%2.wav").arg(stamp).arg(n);
    if (QFile::rename(temp, kept))
        why += QStringLiteral(" The recording is kept as %1.").arg(core::shown_path(kept));
    if (report)
        report(why);
}

void Recorder::auto_start_tick()
{
    timer13_.stop();
    if (!armed_)
        arm();
}

void Recorder::close()
{
    if (closed_)
        return;
    if (armed_ && status_ == RecorderStatus::Recording)
        save();
    closed_ = true;
    for (QTimer *t : {&timer4_, &timer5_, &timer11_, &timer12_, &timer13_})
        t->stop();
    capture_.stop_capture();
}

} // namespace scanner::vc
