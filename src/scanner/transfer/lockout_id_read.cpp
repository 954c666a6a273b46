/*
 * Collects locked-out IDs by a chain of callbacks rather than a loop. start() opens the file and
 * schedules next_system(), which picks a system and calls ask(); on_answer() then writes the ID
 * and asks again, moves to the next system, or ends through finish(). Delayed steps carry the
 * generation number they were made under, so work left over from an ended read does nothing.
 */
#include "scanner/transfer/lockout_id_read.h"

#include "core/folders.h"
#include "core/text_files.h"

#include <QTimer>

namespace scanner {

QString lockout_id_file_path()
{
    return core::app_data_folder() + QStringLiteral("/temp/lotemp.dat");
}

LockoutIdRead::LockoutIdRead(SerialLink &link, QObject *parent)
    : QObject(parent)
    , link_(link)
{ }

LockoutIdRead::~LockoutIdRead()
{
    // The link's callback captures this object, so the exchange is cancelled before the object
    // goes.
    stop();
}

std::optional<QString> LockoutIdRead::start(
    const std::vector<LockoutIdSystem> &systems, const QString &path)
{
    if (running_)
        return QStringLiteral("a read of the locked-out IDs runs already.");
    // Everything before the last slash: "a/temp/lotemp.dat" gives "a/temp", and a bare file name
    // gives "", which needs no folder.
    const QString folder = path.section(QLatin1Char('/'), 0, -2);
    if (!folder.isEmpty())
        core::make_folder_path(folder);
    file_.setFileName(path);
    // Like every file the program writes: never into a device, through a link to one, or into
    // a pipe, whose opening would wait for a reader that never comes.
    if (const std::optional<QString> why = core::open_for_writing(file_, QIODevice::Append))
        return why;
    // State changes only once the file is open, so a failed start leaves the previous count
    // readable.
    systems_ = systems;
    position_ = 0;
    ids_read_ = 0;
    running_ = true;
    ++generation_;
    later([this] { next_system(); });
    return std::nullopt;
}

void LockoutIdRead::stop()
{
    if (!running_)
        return;
    running_ = false;
    ++generation_;
    link_.cancel();
    file_.close();
}

void LockoutIdRead::later(std::function<void()> work)
{
    const unsigned generation = generation_;
    // Work made under generation 1 is dropped after a stop (2) and a new start (3), although
    // running_ is true again; testing running_ alone would let it through.
    auto guarded = [this, generation, work = std::move(work)] {
        if (generation == generation_ && running_)
            work();
    };
    if (scheduler_)
        scheduler_(step_ms_, guarded);
    else
        QTimer::singleShot(step_ms_, this, guarded);
}

void LockoutIdRead::next_system()
{
    // An empty list of systems also arrives here and ends as a success.
    if (position_ >= systems_.size()) {
        finish(QString());
        return;
    }
    current_ = systems_[position_++];
    failures_ = 0;
    ids_of_system_ = 0;
    ask();
}

void LockoutIdRead::ask()
{
    const QString command = QStringLiteral("GLI,") + QString::number(current_.index);
    if (!link_.exchange(command, [this](const Reply &reply) { on_answer(reply); }))
        finish(QStringLiteral("the serial port is not open."));
}

void LockoutIdRead::on_answer(const Reply &reply)
{
    if (!running_)
        return;
    const QString command = QStringLiteral("GLI,") + QString::number(current_.index);
    Q_EMIT traced(command + QStringLiteral(" -> ")
        + (reply.line.isEmpty() ? reply.received.trimmed() : reply.line));
    if (reply.status == Reply::Status::Refused) {
        // NG ends the whole read, since the other systems would meet the same refusal; another
        // refusal skips just this system.
        if (reply.line.contains(QLatin1String("NG"))) {
            finish(QStringLiteral("the scanner is not in program mode (\"%1\" was answered "
                                  "\"%2\").")
                       .arg(command, shown_answer(reply.line)));
            return;
        }
        // The scanner has no lockout list for this system: on with the next one.
        later([this] { next_system(); });
        return;
    }
    if (!reply.ok()) {
        // With 5 retries a command goes out at most six times in a row. A good answer resets the
        // count, so the bound applies to each ID.
        if (++failures_ > retries_) {
            finish(reply.status == Reply::Status::NoAnswer
                    ? QStringLiteral("no answer to \"%1\".").arg(command)
                    : QStringLiteral("the answer to \"%1\" could not be read: %2")
                          .arg(command, shown_answer(reply.received)));
            return;
        }
        ask();
        return;
    }
    failures_ = 0;
    QString id = reply.field(1).trimmed();
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (id.size() >= 2 && id.startsWith(QLatin1Char('"')) && id.endsWith(QLatin1Char('"')))
        id = id.mid(1, id.size() - 2);
    if (id.isEmpty() || id == QLatin1String("-1")) {
        later([this] { next_system(); });
        return;
    }
    // With a limit of 1000, the 1000th ID is still written and the 1001st ends the read.
    if (++ids_of_system_ > limit_) {
        finish(QStringLiteral("the scanner's list of locked-out IDs of the system in row %1 "
                              "does not end.")
                   .arg(current_.row));
        return;
    }
    const QString line = QString::number(current_.row) + QLatin1Char(',')
        + QString::number(current_.index) + QLatin1Char(',') + id;
    file_.write(line.toLatin1() + "\r\n");
    ++ids_read_;
    ask();
}

void LockoutIdRead::finish(const QString &failure)
{
    running_ = false;
    ++generation_;
    // Closed before the signal, so a receiver finds the complete file and may start another read.
    file_.close();
    Q_EMIT finished(failure);
}

} // namespace scanner
