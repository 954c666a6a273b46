/*
 * Flattens an upload plan into a linear list of steps and sends them to the scanner one at a time,
 * each after a short tick once the previous answer is in. start() builds the list, send_step()
 * prepares and sends the step at position_, and on_answer() judges the reply and moves position_
 * on. A creation's answer carries the index the scanner gave the new object, and the lines of its
 * settings and children are built from that index, so a parent has to be created before anything
 * below it. When a creation fails, the position jumps past everything that depended on it. The
 * summary collects counts and failures along the way and is handed out by finish().
 */
#include "scanner/transfer/scanner_upload.h"

#include "scanner/link/scanner_queries.h"

#include <QTimer>

namespace scanner {

namespace {

struct CreationTexts
{
    const char *refused; // "ERR"
    const char *not_in_program_mode; // "NG"
    const char *no_resources; // "-1"
};

// Channels and site frequencies share the texts after the switch. The no-resources text for a
// group begins with a space because creation_message() puts the scanner's answer in front of it.
CreationTexts creation_texts(UploadKind kind)
{
    switch (kind) {
    case UploadKind::System:
        return {
            "Error Creating New System:", "Error Creating New System, Scanner Not in Program Mode",
            "Error Creating New System, No Resources Available or system type not supported by "
            "this model."};
    case UploadKind::Site:
        return {"Error Creating New Site", "Error Creating New Site, Scanner Not in Program Mode",
            "Error Creating New Site, No Resources Available"};
    case UploadKind::Group:
        return {"Error Creating New Group", "Error Creating New Group, Scanner Not in Program Mode",
            " Error Creating New Group, No Resources Available"};
    case UploadKind::Talkgroup:
        return {"Error Creating New Trunk Channel",
            "Error Creating New System, Scanner Not in Program Mode",
            "Error Creating New Trunk Channel, No Resources Available, A trunk system can only "
            "store 500 id's"};
    case UploadKind::SiteFrequency:
    case UploadKind::Channel:
        break;
    }
    return {"Error Creating New Channel", "Error Creating New System, Scanner Not in Program Mode",
        "Error Creating New Channel, No Resources Available"};
}

// The received line is preferred whatever the status. Only without one does the status choose the
// wording, and the last case quotes the raw bytes that could not be read as an answer.
QString answer_text(const Reply &reply)
{
    if (!reply.line.isEmpty())
        return shown_answer(reply.line);
    if (reply.status == Reply::Status::NoAnswer)
        return QStringLiteral("no answer");
    if (reply.status == Reply::Status::LineLost)
        return QStringLiteral("no answer, as the line failed");
    return QStringLiteral("unreadable answer \"") + shown_answer(reply.received) + QLatin1Char('"');
}

// The refusal for lack of room comes either as the first field of a normal answer or as a bare
// "-1" with no command before it, so both forms are tested.
bool no_resources(const Reply &reply)
{
    return reply.field(1) == QLatin1String("-1") || reply.received.trimmed() == QLatin1String("-1");
}

QString plural(int n, const char *one, const char *many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

} // namespace

QString UploadSummary::counts_text() const
{
    return QStringLiteral("Sent to the scanner: ") + plural(systems, "system", "systems")
        + QStringLiteral(", ") + plural(sites, "site", "sites") + QStringLiteral(", ")
        + plural(site_frequencies, "site frequency", "site frequencies") + QStringLiteral(", ")
        + plural(groups, "group", "groups") + QStringLiteral(", ")
        + plural(channels, "channel", "channels") + QStringLiteral(", ")
        + plural(talkgroups, "talkgroup", "talkgroups") + QStringLiteral(".");
}

// maybe_empty is not tested here, as note_failure() adds to it only after adding to refused. A run
// with an entry there is therefore incomplete already.
bool UploadSummary::complete() const
{
    return refused.isEmpty() && not_sent.isEmpty() && sent_otherwise.isEmpty()
        && ended_early.isEmpty()
        && lost_lockouts.isEmpty() && left_in_scanner.isEmpty() && !stopped;
}

QString UploadSummary::text() const
{
    QStringList lines {counts_text()};
    if (complete()) {
        lines << (nothing_sent ? QStringLiteral("Nothing was sent to the scanner.")
                               : QStringLiteral("The scanner took everything."));
        return lines.join(QLatin1Char('\n'));
    }
    if (!ended_early.isEmpty())
        lines << QStringLiteral("The upload ended early: ") + ended_early;
    if (!refused.isEmpty()) {
        lines << QStringLiteral("Refused (%1):").arg(refused.size());
        lines += refused;
    }
    if (!not_sent.isEmpty()) {
        lines << QStringLiteral("Not sent, as the scanner would refuse it (%1):")
                     .arg(not_sent.size());
        lines += not_sent;
    }
    if (!sent_otherwise.isEmpty()) {
        lines << QStringLiteral("Sent otherwise than the records hold them, as the scanner has no "
                                "such value (%1):")
                     .arg(sent_otherwise.size());
        lines += sent_otherwise;
    }
    if (!maybe_empty.isEmpty()) {
        lines << QStringLiteral("The scanner may now hold these empty, as it did not say it "
                                "created them:");
        lines += maybe_empty;
    }
    if (!lost_lockouts.isEmpty()) {
        lines << QStringLiteral("Erased before the upload, these systems lost the locked-out IDs "
                                "of their ID search, which no file keeps and the upload could "
                                "not send back:");
        lines += lost_lockouts;
    }
    if (!left_in_scanner.isEmpty()) {
        lines << QStringLiteral("Not sent, as the read from the scanner left it there and the "
                                "program does not hold it:");
        lines += left_in_scanner;
    }
    // Said only when true, and after what was left out: the scanner refused nothing it got, and
    // the run sent all it was to send.
    if (nothing_sent)
        lines << QStringLiteral("Nothing was sent to the scanner.");
    else if (refused.isEmpty() && ended_early.isEmpty() && !stopped)
        lines << QStringLiteral("The scanner took everything it was sent.");
    return lines.join(QLatin1Char('\n'));
}

ScannerUpload::ScannerUpload(SerialLink &link, QObject *parent)
    : QObject(parent)
    , link_(link)
{ }

ScannerUpload::~ScannerUpload()
{
    stop();
}

// Walks the whole tree, below refused objects too, and puts the labels of the parents before each
// message: a channel C in group G of system S is listed as "S, G, C: reason".
void ScannerUpload::note_left_out(const UploadObject &object, const QString &path)
{
    const QString own = path.isEmpty() ? object.label : path + QStringLiteral(", ") + object.label;
    if (!object.refused.isEmpty())
        summary_.not_sent << own + QStringLiteral(": ") + object.refused;
    for (const QString &text : object.refused_writes)
        summary_.not_sent << own + QStringLiteral(": ") + text;
    // A refused object sends nothing, so nothing of it goes otherwise.
    if (object.refused.isEmpty()) {
        for (const QString &text : object.sent_otherwise)
            summary_.sent_otherwise << own + QStringLiteral(": ") + text;
    }
    for (const UploadObject &child : object.children)
        note_left_out(child, own);
}

// Lays an object out depth first: its creation, its writes, its children, its closing writes and,
// for a group, an end mark. With one write per object and no closing writes, a system holding a
// group of one channel, starting at step 2, gives: create system 2, write 3, create group 4, write
// 5, create channel 6, write 7, group end 8. A refused object adds no steps, and neither do its
// children.
void ScannerUpload::flatten(const UploadObject &object, int parent, int system_position)
{
    if (!object.refused.isEmpty())
        return;
    const int self = int(steps_.size());
    // The step points into plan_, so plan_ must stay unchanged while the steps are in use. Its end
    // is still 0 here and is filled in once the children are laid out.
    steps_.push_back({StepKind::Create, &object, nullptr, {}, parent, 0, system_position});
    for (const UploadWrite &write : object.writes)
        steps_.push_back({StepKind::Write, &object, &write, {}, self, 0, system_position});
    for (const UploadObject &child : object.children)
        flatten(child, self, system_position);
    for (const UploadWrite &write : object.closing)
        steps_.push_back({StepKind::Write, &object, &write, {}, self, 0, system_position});
    if (object.kind == UploadKind::Group)
        steps_.push_back({StepKind::GroupEnd, &object, nullptr, {}, self, 0, system_position});
    // One past the last step of this object and its children, where the run goes on if the
    // creation fails. The vector may have grown since, so the step is reached by its number and
    // not by a kept reference. In the example above the channel's end is 8 and the group's is 9.
    steps_[size_t(self)].end = int(steps_.size());
}

// Returns false, changing nothing, while a run is going on. With no step to send, finished() is
// emitted before this returns true.
bool ScannerUpload::start(const UploadPlan &plan)
{
    if (running_)
        return false;
    // A copy of the plan is kept because the steps hold pointers to its objects and writes.
    plan_ = plan;
    steps_.clear();
    summary_ = UploadSummary {};
    memory_full_ = false;
    sent_any_ = false;
    silent_answers_ = 0;
    int position = 0;
    for (const UploadObject &system : plan_.systems) {
        // Counted before the refusal test, so positions match the plan: with the second of three
        // systems refused, system_started() gives 1 and then 3.
        ++position;
        note_left_out(system, QString());
        if (!system.refused.isEmpty())
            continue;
        steps_.push_back(
            {StepKind::Query, nullptr, nullptr, QStringLiteral("PRG"), -1, 0, position});
        steps_.push_back(
            {StepKind::Query, nullptr, nullptr, QStringLiteral("MEM"), -1, 0, position});
        flatten(system, -1, position);
    }
    if (!plan_.system_keys.isEmpty())
        steps_.push_back({StepKind::Final, nullptr, nullptr, plan_.system_keys, -1, 0, 0});
    // One slot per step, filled only at creation steps with the index the scanner answered.
    indexes_.assign(steps_.size(), 0);
    position_ = 0;
    running_ = true;
    // A new number makes any delayed send left from an earlier run do nothing when its tick comes.
    ++generation_;
    send_step();
    return true;
}

// Ends the run without emitting finished(). The new generation disarms a send still waiting for
// its tick, and cancel() deals with an exchange on the link.
void ScannerUpload::stop()
{
    if (!running_)
        return;
    running_ = false;
    ++generation_;
    summary_.stopped = true;
    link_.cancel();
}

void ScannerUpload::next()
{
    ++position_;
    send_step();
}

void ScannerUpload::send_step()
{
    if (!running_)
        return;
    // Group ends send nothing. They are where a run that found the memory full stops, so what is
    // left of the current group, such as its closing writes, still goes out first.
    while (position_ < steps_.size() && steps_[position_].kind == StepKind::GroupEnd) {
        if (memory_full_) {
            finish(QStringLiteral("the scanner has no free memory"));
            return;
        }
        ++position_;
    }
    if (position_ >= steps_.size()) {
        finish();
        return;
    }
    const Step &step = steps_[position_];
    switch (step.kind) {
    case StepKind::Query:
    case StepKind::Final:
        sent_ = step.line;
        break;
    case StepKind::Create:
        if (step.object->kind == UploadKind::System)
            Q_EMIT system_started(step.system_position);
        // The owner's index is known by now, as a failed creation skips all steps below it. A
        // system has no owner and gets 0.
        sent_ = step.object->create_line(step.owner >= 0 ? indexes_[size_t(step.owner)] : 0);
        break;
    case StepKind::Write:
        sent_ = step.write->line(indexes_[size_t(step.owner)]);
        break;
    case StepKind::GroupEnd:
        break;
    }
    const unsigned generation = generation_;
    // The line is built before the tick but sent after it, so the run may have been stopped or
    // restarted in between. The generation captured here tells the two apart, which running_ alone
    // could not after a restart.
    const auto send = [this, generation] {
        if (generation != generation_ || !running_)
            return;
        const Step &step = steps_[position_];
        if (step.kind == StepKind::Write || step.kind == StepKind::Final)
            Q_EMIT command_shown(sent_);
        if (link_.exchange(
                sent_, [this](const Reply &reply) { on_answer(reply); }, timeout_of(step)))
            sent_any_ = true;
        else
            finish(QStringLiteral("the serial port is not open"));
    };
    if (scheduler_)
        scheduler_(timing_.tick, send);
    else
        QTimer::singleShot(timing_.tick, this, send);
}

// Only creations of systems, sites and groups have waits of their own. Channel, talkgroup and
// site-frequency creations wait as long as a plain write.
int ScannerUpload::timeout_of(const Step &step) const
{
    if (step.kind != StepKind::Create)
        return timing_.answer;
    switch (step.object->kind) {
    case UploadKind::System:
        return timing_.create_system;
    case UploadKind::Site:
        return timing_.create_site;
    case UploadKind::Group:
        return timing_.create_group;
    default:
        return timing_.answer;
    }
}

void ScannerUpload::on_answer(const Reply &reply)
{
    if (!running_)
        return;
    Q_EMIT traced(sent_ + QStringLiteral(" -> ") + answer_text(reply));
    const Step &step = steps_[position_];
    // A lost line ends the run at once, since no later step could get through. The failure is
    // noted first, while position_ still names the step.
    if (reply.status == Reply::Status::LineLost) {
        note_failure(step, reply);
        finish(line_lost_text(sent_, reply) + QStringLiteral(" Nothing after it was sent."));
        return;
    }
    // Counts unanswered steps in a row, and any other reply sets it back to 0. One silence is
    // treated as a failure of that step alone, the second in a row ends the run.
    silent_answers_ = reply.status == Reply::Status::NoAnswer ? silent_answers_ + 1 : 0;
    if (silent_answers_ >= 2) {
        note_failure(step, reply);
        finish(QStringLiteral("the scanner stopped answering: \"%1\" got no answer either, so "
                              "nothing after it was sent.")
                   .arg(sent_));
        return;
    }
    switch (step.kind) {
    case StepKind::Query:
        // A failed query is recorded, but the run goes on to the creation after it.
        if (!reply.ok())
            write_refused(step, sent_, reply);
        else if (reply.command == QLatin1String("MEM"))
            Q_EMIT memory_used(reply.field(1));
        next();
        return;
    case StepKind::Create: {
        bool number = false;
        const int index = reply.field(1).trimmed().toInt(&number);
        // Only a positive number is an index. An answer of "-1", "0" or text is a failed creation,
        // even when the reply itself was well formed.
        if (!reply.ok() || !number || index <= 0) {
            creation_failed(step, reply);
            return;
        }
        indexes_[position_] = index;
        switch (step.object->kind) {
        case UploadKind::System:
            ++summary_.systems;
            break;
        case UploadKind::Site:
            ++summary_.sites;
            break;
        case UploadKind::Group:
            ++summary_.groups;
            Q_EMIT group_created(index);
            break;
        default:
            break; // a slot counts once its record is written
        }
        next();
        return;
    }
    case StepKind::Write:
    case StepKind::Final:
        if (reply.ok() && reply.field(1) == QLatin1String("OK")) {
            if (step.kind == StepKind::Write)
                count_written(step.object->kind);
            next();
            return;
        }
        write_refused(step, sent_, reply);
        // A channel or talkgroup write left unanswered: the scanner has stopped listening for
        // this group, so its remaining records are not sent.
        if (reply.status == Reply::Status::NoAnswer && step.object
            && (step.object->kind == UploadKind::Channel
                || step.object->kind == UploadKind::Talkgroup)) {
            // step.owner is the creation step of this channel or talkgroup. Its end skips the
            // record's remaining writes, then skip_siblings_of() passes over the following ones in
            // the same group.
            position_ = size_t(steps_[size_t(step.owner)].end);
            skip_siblings_of(step.owner);
            send_step();
            return;
        }
        next();
        return;
    case StepKind::GroupEnd:
        break;
    }
}

// Lack of room is tested first, as it has a text of its own for each kind. The system's refusal
// text already ends in a colon, so only the other kinds get one added.
QString ScannerUpload::creation_message(UploadKind kind, const Reply &reply) const
{
    const CreationTexts texts = creation_texts(kind);
    if (no_resources(reply))
        return (kind == UploadKind::Group ? answer_text(reply) : QString())
            + QLatin1String(texts.no_resources);
    if (reply.status == Reply::Status::Refused && reply.line.contains(QLatin1String("NG")))
        return QLatin1String(texts.not_in_program_mode);
    if (kind == UploadKind::System)
        return QLatin1String(texts.refused) + answer_text(reply);
    return QLatin1String(texts.refused) + QStringLiteral(": ") + answer_text(reply);
}

// Must run before position_ moves, as the path of a failed creation is taken from it.
void ScannerUpload::note_failure(const Step &step, const Reply &reply)
{
    if (step.kind != StepKind::Create) {
        write_refused(step, sent_, reply);
        return;
    }
    const QString path = path_of(int(position_));
    summary_.refused << path + QStringLiteral(": ") + creation_message(step.object->kind, reply);
    // Without a readable answer the scanner may well have made the object: it then stands there
    // with none of the settings that were to follow.
    bool number = false;
    // Only whether the field is a number matters here: "-1" or "0" is a clear refusal, while an
    // otherwise good answer with text in that field leaves it open whether the object exists.
    reply.field(1).trimmed().toInt(&number);
    const bool unread = reply.status == Reply::Status::NoAnswer
        || reply.status == Reply::Status::Garbled || (reply.ok() && !number);
    if (unread)
        summary_.maybe_empty << path;
}

// The whole range of the failed object is skipped, as its writes and children need an index that
// was never given. For lack of room, a system or group ends the run at once. A channel or site
// frequency skips its siblings and lets the run end at the next group end, a site does the same
// but its siblings are still tried, and a talkgroup skips its siblings without ending the run.
void ScannerUpload::creation_failed(const Step &step, const Reply &reply)
{
    const UploadKind kind = step.object->kind;
    const bool full = no_resources(reply);
    note_failure(step, reply);

    // Kept before the jump, as skip_siblings_of() needs the failed step to find its parent.
    const int self = int(position_);
    position_ = size_t(step.end);
    if (full) {
        if (kind == UploadKind::System || kind == UploadKind::Group) {
            finish(QStringLiteral("the scanner has no free memory"));
            return;
        }
        // No room for this slot means none for the ones after it either.
        if (kind != UploadKind::Talkgroup)
            memory_full_ = true;
        if (kind != UploadKind::Site)
            skip_siblings_of(self);
    }
    send_step();
}

void ScannerUpload::count_written(UploadKind kind)
{
    if (kind == UploadKind::SiteFrequency)
        ++summary_.site_frequencies;
    else if (kind == UploadKind::Channel)
        ++summary_.channels;
    else if (kind == UploadKind::Talkgroup)
        ++summary_.talkgroups;
}

// Expects position_ to stand just past the given object. It jumps from sibling to sibling by their
// ends and stops at the first step that is not a creation under the same parent, so the parent's
// closing writes and group end are still reached.
void ScannerUpload::skip_siblings_of(int create_step)
{
    const int parent = steps_[size_t(create_step)].owner;
    while (position_ < steps_.size() && steps_[position_].kind == StepKind::Create
        && steps_[position_].owner == parent)
        position_ = size_t(steps_[position_].end);
}

// Also used for queries and the final line. These belong to no object, so their entry is the
// quoted line and its answer without a path.
void ScannerUpload::write_refused(const Step &step, const QString &line, const Reply &reply)
{
    ++summary_.refused_writes;
    const QString where =
        step.kind == StepKind::Write ? path_of(step.owner) + QStringLiteral(": ") : QString();
    summary_.refused << where + QLatin1Char('"') + line + QStringLiteral("\" got ")
            + answer_text(reply);
}

// Follows the owners up to the system, whose owner is -1, and prepends each label so that the
// system comes first. The argument must be a creation step or -1, which gives an empty text.
QString ScannerUpload::path_of(int create_step) const
{
    QStringList parts;
    for (int s = create_step; s >= 0; s = steps_[size_t(s)].owner)
        parts.prepend(steps_[size_t(s)].object->label);
    return parts.join(QStringLiteral(", "));
}

// An empty reason means that the run reached its last step. running_ is cleared before the signal
// goes out, so a handler finds the run over.
void ScannerUpload::finish(const QString &ended_early)
{
    running_ = false;
    ++generation_;
    summary_.ended_early = ended_early;
    summary_.nothing_sent = !sent_any_;
    Q_EMIT finished(summary_);
}

} // namespace scanner
