// The recorder on the fake clock with the fake sound input: one WAV per transmission, in the folder
// and under the name the options give; headers that match format and duration and that Python's
// wave module reads; the save delay, disarming, no device, a target that cannot be written.
#include "heard.h"
#include "scanner/vc/recorder.h"
#include "support/fake_audio_capture.h"
#include "support/test_environment.h"
#include "support/waits.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace scanner::vc;
using test::file_bytes;

namespace {

// Reads a little-endian header field at any byte offset, aligned or not. There is no range check,
// so callers must know that the bytes exist; the WAV test asserts a size of at least 44 first.
quint32 u32(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 u16(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// Drives the recorder by hand: the tests move the fake clock and call the tick functions
// themselves, and look at the timers just to see whether they are running. The report callback
// captures this, so a Bench must stay where it was built and not be copied or moved.
struct Bench
{
    Bench()
        : audio(clock)
        , recorder(reception, audio, clock)
    {
        recorder.temp_folder = env.app_data();
        QDir().mkpath(env.app_data());
        recorder.names.recordings_folder = env.path("rec");
        // These 500 ms are part of every expected length below, and pauses shorter than this must
        // not split a recording.
        recorder.set_save_delay_ms(500);
        recorder.report = [this](const QString &m) { messages << m; };
    }

    // One tick of the recorder after `ms` of fake time.
    void after(int ms, bool busy)
    {
        // Time moves before the busy flag changes, so the interval still belongs to the old state
        // and the tick sees the new one at its end.
        clock.advance_ms(ms);
        reception.set_busy(busy);
        recorder.recorder_tick();
    }
    // The save delay runs out.
    void delay_ends()
    {
        clock.advance_ms(recorder.save_delay_ms());
        // Timer 5 is the save delay. When it is not running nothing is waiting to be saved, and
        // the tick must not be forced.
        if (recorder.timer(5)->isActive())
            recorder.save_delay_tick();
    }

    // Members are built in this order: the audio input takes the clock, and the recorder takes
    // reception, audio and clock, so these have to stand before it.
    test::TempEnvironment env;
    test::FakeClock clock;
    ReceptionState reception;
    test::FakeAudioCapture audio;
    Recorder recorder;
    QStringList messages;
};

} // namespace

TEST(Recorder, OneWavePerTransmissionWithItsFormatAndLength)
{
    struct Case
    {
        CaptureFormat format;
        int talk_ms;
    };
    for (const Case &c : {Case {{11025, 1, 16}, 2000}, Case {{8000, 1, 8}, 1000},
             Case {{44100, 2, 16}, 1500}, Case {{22050, 2, 8}, 700}}) {
        // A new bench for each format, so that no saved file, message or clock time carries over.
        Bench b;
        b.recorder.capture().format = c.format;
        // A system name is required: without one the recorder stays idle, as the next test shows.
        b.reception.set_call_field(CallField::SystemName, "Metro");
        b.reception.set_call_field(CallField::Talkgroup, "1234");
        b.recorder.arm();
        b.recorder.capture_start_tick(); // the capture begins
        EXPECT_TRUE(b.recorder.timer(12)->isActive());
        b.after(1000, true); // heard after a second: the running capture becomes the recording
        EXPECT_EQ(b.recorder.status(), RecorderStatus::Recording);
        b.recorder.capture_window_tick(); // the window ends while recording: it goes on
        // The talk is split in two steps that add up to talk_ms. The last 150 ms pass while still
        // busy, and the tick at their end sees busy gone and starts the save delay.
        b.after(c.talk_ms - 150, true);
        b.after(150, false);
        b.delay_ends();
        EXPECT_EQ(b.recorder.status(), RecorderStatus::Idle);
        ASSERT_EQ(b.recorder.saved_files().size(), 1) << c.format.sample_rate;
        const QByteArray wav = file_bytes(b.recorder.saved_files()[0]);
        const int align = c.format.channels * c.format.bits / 8;
        const qint64 ms = 1000 + c.talk_ms + 500; // the pre-roll, the talk, the save delay
        // The division comes before the multiplication by the frame size, so the length is cut to
        // whole frames. For 11025 Hz, mono, 16 bits and 2000 ms of talk, ms is 3500, which gives
        // 38587 frames (38587.5 cut) and 77174 bytes.
        const quint32 data = quint32(c.format.sample_rate * ms / 1000 * align);
        ASSERT_GE(wav.size(), 44);
        EXPECT_EQ(wav.left(4), "RIFF");
        EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
        // Format tag 1 means plain PCM.
        EXPECT_EQ(u16(wav, 20), 1);
        EXPECT_EQ(u16(wav, 22), c.format.channels);
        EXPECT_EQ(u32(wav, 24), quint32(c.format.sample_rate));
        EXPECT_EQ(u32(wav, 28), quint32(c.format.sample_rate * align));
        EXPECT_EQ(u16(wav, 32), align);
        EXPECT_EQ(u16(wav, 34), c.format.bits);
        EXPECT_EQ(wav.mid(36, 4), "data");
        EXPECT_EQ(u32(wav, 40), data);
        // The RIFF size leaves out the first eight bytes, the tag and the size field itself.
        EXPECT_EQ(u32(wav, 4), quint32(wav.size() - 8));

        // A standard reader takes it: frames, rate, channels and sample width.
        QProcess python;
        python.start(QStringLiteral("python3"),
            {QStringLiteral(ZOR_WAV_CHECK), b.recorder.saved_files()[0]});
        // Also false when python3 cannot be started, so the test stops here instead of comparing
        // empty output.
        ASSERT_TRUE(python.waitForFinished(test::patience_ms));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        // For the first case the script has to print "38587 11025 1 2"; the sample width is given
        // in bytes, not bits.
        EXPECT_EQ(python.readAllStandardOutput().trimmed(),
            QStringLiteral("%1 %2 %3 %4")
                .arg(data / quint32(align))
                .arg(c.format.sample_rate)
                .arg(c.format.channels)
                .arg(c.format.bits / 8)
                .toLatin1());
        EXPECT_TRUE(b.messages.isEmpty());
    }
}

TEST(Recorder, SaveDelayDisarmingAndWhatStartsNothing)
{
    Bench b;
    b.reception.set_call_field(CallField::Frequency, "154.4150");
    b.after(150, true); // disarmed: nothing
    EXPECT_EQ(b.recorder.status(), RecorderStatus::Idle);
    b.recorder.arm();
    b.recorder.capture_start_tick();
    b.after(150, true); // no system name: never recorded
    EXPECT_EQ(b.recorder.status(), RecorderStatus::Idle);
    b.reception.set_call_field(CallField::SystemName, "County");
    b.after(150, true);
    EXPECT_EQ(b.recorder.status(), RecorderStatus::Recording);
    // A pause shorter than the delay does not split the recording.
    b.after(150, false);
    // 300 ms is less than the 500 ms delay, and when busy returns the recorder stops timer 5. Both
    // stretches of talk end up in the one file counted below.
    b.clock.advance_ms(300);
    b.after(0, true);
    EXPECT_FALSE(b.recorder.timer(5)->isActive());
    b.after(150, false);
    b.after(150, false); // a running delay is not restarted
    b.delay_ends();
    EXPECT_EQ(b.recorder.saved_files().size(), 1);
    // A fresh capture starts 10 ms later; the next transmission takes a fresh snapshot.
    EXPECT_TRUE(b.recorder.timer(11)->isActive());
    b.recorder.capture_start_tick();
    b.reception.set_call_field(CallField::Frequency, "155.0000");
    b.after(150, true);
    // Field 1 of the snapshot is the frequency. The first recording had 154.4150, so a snapshot
    // kept from it would show here.
    EXPECT_EQ(b.recorder.snapshot().fields[1], "155.0000");
    // Disarming saves the running capture and leaves no indicator.
    b.recorder.disarm();
    EXPECT_FALSE(b.recorder.armed());
    EXPECT_EQ(b.recorder.status(), RecorderStatus::Idle);
    ASSERT_EQ(b.recorder.saved_files().size(), 2);
    // Without a talkgroup the folder is named after the frequency: "F" and the digits of 155.0000
    // without the dot. No channel name was set, so nothing follows them.
    EXPECT_TRUE(b.recorder.saved_files()[1].contains("/F1550000/"));
    // Disarmed with nothing recording, closing saves nothing more.
    b.recorder.close();
    EXPECT_EQ(b.recorder.saved_files().size(), 2);
}

TEST(Recorder, ClosingWithARecordingPendingSavesIt)
{
    Bench b;
    b.reception.set_call_field(CallField::SystemName, "Metro");
    b.recorder.arm();
    b.recorder.capture_start_tick();
    b.after(150, true);
    // Closing comes while reception is still busy and no save delay has begun, so close has to
    // save by itself and then stop all the timers checked below.
    b.recorder.close();
    EXPECT_EQ(b.recorder.saved_files().size(), 1);
    for (int t : {4, 5, 11, 12, 13})
        EXPECT_FALSE(b.recorder.timer(t)->isActive()) << t;
}

TEST(Recorder, NoDeviceGivesOneMessageAndNoFile)
{
    // The first two cases, no device and a refused format, share one message; a capture that fails
    // to start has its own.
    struct Case
    {
        bool device, refuse, fail_start;
        QString message;
    };
    for (const Case &c :
        {Case {false, false, false, no_device_message}, Case {true, true, false, no_device_message},
            Case {true, false, true, start_failed_message}}) {
        Bench b;
        b.audio.device = c.device;
        b.audio.refuse_format = c.refuse;
        b.audio.fail_start = c.fail_start;
        b.reception.set_call_field(CallField::SystemName, "Metro");
        b.recorder.arm();
        // Three full rounds of start, talk, window end and save delay, to prove that the message
        // comes once and not once per attempt.
        for (int i = 0; i < 3; ++i) {
            b.recorder.capture_start_tick();
            b.after(150, true);
            b.clock.advance_ms(3500);
            b.recorder.capture_window_tick();
            b.after(150, false);
            b.delay_ends();
        }
        b.recorder.disarm();
        b.after(150, false); // every tick shows it again, armed or not
        EXPECT_EQ(b.messages, QStringList({c.message}));
        EXPECT_TRUE(b.recorder.capture().recording_disabled());
        EXPECT_EQ(b.recorder.status(), RecorderStatus::NoAudio);
        EXPECT_TRUE(b.recorder.saved_files().isEmpty());
        // Not even the recordings folder is made when there is nothing to save.
        EXPECT_FALSE(QDir(b.env.path("rec")).exists());
        EXPECT_EQ(recorder_status_text(b.recorder.status()), "NOAUDIO");
    }
}

TEST(Recorder, ARecordingThatCannotBeCopiedIsKeptUnderItsOwnName)
{
    Bench b;
    b.reception.set_call_field(CallField::SystemName, "Metro");
    b.reception.set_call_field(CallField::Talkgroup, "1234");
    b.recorder.names.per_channel = false;
    // The callback receives the name options by reference and changes them in place.
    b.recorder.refresh_names = [](RecordingNameOptions &o) {
        o.parts[2] = false;
        o.parts[3] = false;
        o.parts[4] = false;
    };
    b.recorder.arm();
    // A file stands where the day folder would be: the target cannot be written.
    QDir().mkpath(b.env.path("rec/audio"));
    // The name is the fake clock's date in the form of a day folder. A plain file of that name
    // keeps the directory from being created, even when the tests run with full rights.
    QFile blocker(b.env.path("rec/audio/03-14-2026"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (int i = 0; i < 2; ++i) {
        b.recorder.capture_start_tick();
        b.after(150, true);
        b.after(150, false);
        b.delay_ends();
        // The kept files carry a time to the second in their names. The steps above take 800 ms,
        // so without this extra second both rounds could fall into the same one and share a name.
        b.clock.advance_ms(1000);
    }
    EXPECT_TRUE(b.recorder.saved_files().isEmpty());
    // One message for each failed copy, unlike the single message for a missing device.
    ASSERT_EQ(b.messages.size(), 2);
    EXPECT_TRUE(b.messages[0].contains("recording-20260314-092653.wav"))
        << b.messages[0].toStdString();
    const QStringList kept =
        QDir(b.env.app_data()).entryList({QStringLiteral("recording-*.wav")}, QDir::Files);
    EXPECT_EQ(kept.size(), 2);
}

TEST(RecordingNames, NamesAndFoldersByOptions)
{
    test::TempEnvironment env;
    ReceptionState r;
    test::put_reception(
        r, {"1234", "154.4150", "Metro: P25", "Police", "Dispatch", "64", "FM", "293", 17});
    r.set_call_field(CallField::UnitId, "4711");
    // Start and save lie on either side of midnight, which shows which time is used where: the
    // folders take the save date, 03-15-2026, and the file name carries both times, 235958 and
    // 000004.
    const QDateTime start(QDate(2026, 3, 14), QTime(23, 59, 58));
    const QDateTime save(QDate(2026, 3, 15), QTime(0, 0, 4));
    RecordingSnapshot snap;
    take_snapshot(snap, r, start);
    EXPECT_EQ(snap.folder_name, "ID001234_Dispatch");

    RecordingNameOptions all;
    all.recordings_folder = env.path("rec");
    // The dot of the frequency becomes "_", the colon in "Metro: P25" is dropped, subtone code 64
    // is written C67_0, and the level 17 follows an "L".
    EXPECT_EQ(build_recording_name(snap, all, save),
        "audio_1234_154_4150_C67_0_293_Metro P25_Police_Dispatch_4711_L17_235958_000004");

    struct Case
    {
        const char *what;
        bool day, hour, system, channel, custom;
        const char *folder; // below the base
    };
    // per_system adds two levels, system and group. per_hour brings in the day folder even where
    // per_day is off, and the custom base replaces just the part before "/audio".
    const Case cases[] = {
        {"all", true, true, true, true, false,
            "/audio/03-15-2026/T0/Metro P25/Police/ID001234_Dispatch"},
        {"hour without day", false, true, true, false, false, "/audio/03-15-2026/Metro P25/Police"},
        {"hour only", false, true, false, false, false, "/audio/03-15-2026/T0"},
        {"none", false, false, false, false, true, "/audio"},
        {"channel only", false, false, false, true, false, "/audio/ID001234_Dispatch"},
    };
    for (const Case &c : cases) {
        RecordingNameOptions o = all;
        o.per_day = c.day;
        o.per_hour = c.hour;
        o.per_system = c.system;
        o.per_channel = c.channel;
        o.custom_path = c.custom;
        o.custom_base = env.path("custom");
        const QString base = c.custom ? o.custom_base : o.recordings_folder;
        const QString folder = make_recording_folder(snap, o, save);
        EXPECT_EQ(folder, base + QLatin1String(c.folder)) << c.what;
        // The function creates the folder as well as naming it.
        EXPECT_TRUE(QDir(folder).exists()) << c.what;
    }
    EXPECT_TRUE(QDir(env.path("rec/audio/03-15-2026/T0")).exists()); // made on the way

    // Empty fields shorten runs of "_"; other folder names from the talkgroup and frequency.
    RecordingSnapshot empty;
    // This snapshot was never filled, so it has neither level nor start time: a bare "L" and the
    // save time remain.
    EXPECT_EQ(build_recording_name(empty, all, save), "audio___L_000004");
    struct Folder
    {
        const char *talkgroup, *frequency, *channel, *name;
    };
    // The talkgroup comes before the frequency. "01-234" loses its dash and is padded to six
    // digits, 001234; "i12" is not a number and is taken as it stands. A frequency loses its
    // leading zero and its dot.
    for (const Folder &f :
        {Folder {"01-234", "", "", "ID001234"}, Folder {"", "0851.0125", "", "F8510125"},
            Folder {"", "851.0125", "Ch", "F8510125_Ch"}, Folder {"i12", "", "", "IDi12"}}) {
        ReceptionState s;
        s.set_call_field(CallField::Talkgroup, f.talkgroup);
        s.set_call_field(CallField::Frequency, f.frequency);
        s.set_call_field(CallField::ChannelName, f.channel);
        RecordingSnapshot one;
        take_snapshot(one, s, start);
        EXPECT_EQ(one.folder_name, f.name) << f.talkgroup << f.frequency;
    }
    // Zero and empty both mean no tone and give "-". Code 64 is written with "_" for the dot of
    // 67.0, and 9999 keeps its own number after the "D".
    const std::pair<const char *, const char *> tones[] = {
        {"0", "-"}, {"", "-"}, {"64", "C67_0"}, {"128", "D023"}, {"9999", "D9999"}};
    for (const auto &[code, text] : tones)
        EXPECT_EQ(recording_subtone_text(code), QLatin1String(text)) << code;
}

TEST(WavCapture, FormatValuesAndChannels)
{
    struct Case
    {
        CaptureFormat format;
        int align, per_second;
    };
    // A frame is channels times bits / 8 bytes: 2 channels of 16 bits make 4, and 4 times 44100 is
    // 176400 bytes per second.
    for (const Case &c : {Case {{8000, 1, 8}, 1, 8000}, Case {{44100, 2, 16}, 4, 176400},
             Case {{11025, 1, 16}, 2, 22050}}) {
        EXPECT_EQ(c.format.block_align(), c.align);
        EXPECT_EQ(c.format.bytes_per_second(), c.per_second);
    }
    test::FakeClock clock;
    test::FakeAudioCapture audio(clock);
    WavCapture capture(audio);
    // Channel counts other than one or two, here 0 and 3, fall back to mono when the format is
    // set.
    for (int channels : {0, 3}) {
        capture.format.channels = channels;
        capture.set_capture_format();
        EXPECT_EQ(capture.format.channels, 1);
    }
    // An odd number of 8-bit samples gets its pad byte.
    const QByteArray wav = wav_file_bytes({8000, 1, 8}, QByteArray(3, 'x'));
    // Three data bytes and one pad byte follow the 44 header bytes, 48 in all. The data size stays
    // 3 and does not count the pad, while the RIFF size does: 48 - 8 = 40.
    EXPECT_EQ(wav.size(), 44 + 4);
    EXPECT_EQ(u32(wav, 40), 3u);
    EXPECT_EQ(u32(wav, 4), 40u);
}
