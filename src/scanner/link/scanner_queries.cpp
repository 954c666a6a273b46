/*
 * Puts the scanner into program mode, asks for its state and turns the answers, or the lack of
 * them, into values and messages. read_scanner_state hands one list of commands to the link, which
 * sends them in order, and its callback sorts the replies into a ScannerState through the small
 * parsing functions. The message functions work from a Reply and share their wording for a lost
 * line and for a refused PRG. Nothing is kept between calls.
 */
#include "scanner/link/scanner_queries.h"

namespace scanner {

namespace {

// What a refused "PRG" means to the user.
const QString program_mode_refusal =
    QStringLiteral(" It did not go into program mode, as a scanner that shows a menu does not: "
                   "leave the menu on the scanner and try again.");

// The text as a sentence of its own: its first letter a capital.
QString sentence(QString text)
{
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

// The command is tested too, because failure_message serves other commands and the hint about a
// menu fits only PRG.
bool refused_program_mode(const Reply &reply)
{
    return reply.status == Reply::Status::Refused && reply.command == QLatin1String("PRG");
}

} // namespace

QStringList program_mode_commands(bool before_reset)
{
    if (before_reset)
        return {QStringLiteral("KEY,H,P"), QStringLiteral("PRG")};
    return {QStringLiteral("KEY,H,P"), QStringLiteral("KEY,H,P"), QStringLiteral("PRG")};
}

QStringList end_program_mode_commands()
{
    return {QStringLiteral("EPG"), QStringLiteral("KEY,S,P")};
}

// "SCT,5" gives "5", while "SCT,5,6" and a bare "SCT" give an empty text.
QString single_value(const QString &answer)
{
    const QStringList parts = answer.split(QLatin1Char(','));
    return parts.size() == 2 ? parts.at(1) : QString();
}

QString firmware_from_answer(const QString &answer)
{
    QString text = answer;
    text.remove(QStringLiteral("Version"));
    text.remove(QLatin1Char(' '));
    return single_value(text);
}

QString memory_from_answer(const QString &answer)
{
    QString value = answer.section(QLatin1Char(','), 1, 1);
    // CR and LF go before the quotes are looked at; otherwise a closing quote followed by CR would
    // not be the last character and would stay.
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    if (value.startsWith(QLatin1Char('"')))
        value.remove(0, 1);
    if (value.endsWith(QLatin1Char('"')))
        value.chop(1);
    return value;
}

bool old_p2_firmware(const QString &firmware)
{
    bool number = false;
    // Characters 3 and 4 are the number compared: "1.02.03" gives 2 and is old, "1.07.00" gives 7
    // and is not. Text too short or without a number there counts as old.
    const int version = firmware.mid(2, 2).toInt(&number);
    return !number || version < 7;
}

void read_scanner_state(
    SerialLink &link, std::function<void(const ScannerState &, const Reply &failed, bool ok)> done)
{
    QStringList commands = program_mode_commands();
    commands << QStringLiteral("SCT") << QStringLiteral("PRG") << QStringLiteral("SIH")
             << QStringLiteral("PRG") << QStringLiteral("MEM") << QStringLiteral("VER");
    const bool started = link.exchange_all(
        commands,
        [done](const std::vector<Reply> &replies, bool ok) {
            ScannerState state;
            if (!ok) {
                // The link adds the failed reply to the list before it reports, so the last one is
                // the failure. Values already answered are not handed on.
                done(state, replies.back(), false);
                return;
            }
            // Replies are matched by command name, not by place, so those to KEY and PRG are
            // passed over and the list can change without renumbering.
            for (const Reply &reply : replies) {
                if (reply.command == QLatin1String("SCT"))
                    state.system_count = single_value(reply.line);
                else if (reply.command == QLatin1String("SIH"))
                    state.system_head = single_value(reply.line);
                else if (reply.command == QLatin1String("MEM"))
                    state.memory_used = memory_from_answer(reply.line);
                else if (reply.command == QLatin1String("VER"))
                    state.firmware = firmware_from_answer(reply.line);
            }
            done(state, Reply {}, true);
        },
        -1, query_retries);
    // The link was busy or closed, so done runs here, before this function returns, and names the
    // first command as the failed one.
    if (!started) {
        Reply failed;
        failed.command = commands.constFirst();
        done(ScannerState {}, failed, false);
    }
}

QString failure_message(const Reply &reply)
{
    switch (reply.status) {
    case Reply::Status::Answered:
        return {};
    case Reply::Status::Refused:
        // Both texts go in through one arg call, so a "%1" or "%2" inside the scanner's answer is
        // not taken for a placeholder.
        return QStringLiteral("The scanner refused \"%1\": %2")
                   .arg(reply.command, shown_answer(reply.line))
            + (refused_program_mode(reply) ? program_mode_refusal : QString());
    case Reply::Status::NoAnswer:
        return QStringLiteral("The scanner did not answer \"%1\". Check scanner is connected and "
                              "switched on.")
            .arg(reply.command);
    case Reply::Status::Garbled:
        return QStringLiteral("The scanner's answer to \"%1\" could not be read. Check the "
                              "baudrate settings match in scanner and software.")
            .arg(reply.command);
    case Reply::Status::LineLost:
        return sentence(line_lost_text(reply.command, reply))
            + QStringLiteral(" Check scanner is connected and switched on.");
    }
    return {};
}

QString line_lost_text(const QString &line, const Reply &reply)
{
    return QStringLiteral("the line to the scanner failed (%1) before \"%2\" was answered.")
        .arg(reply.line_error.isEmpty() ? QStringLiteral("closed") : reply.line_error, line);
}

// An Answered reply falls through to the "did not answer" text, so callers must test the reply
// first, as program_mode_fault does with ok().
QString answer_fault(const QString &line, const Reply &reply)
{
    switch (reply.status) {
    case Reply::Status::Refused:
        return QStringLiteral("The scanner refused \"%1\" (%2).")
            .arg(line, shown_answer(reply.line));
    case Reply::Status::Garbled:
        return QStringLiteral("The scanner's answer to \"%1\" was not an answer to it.").arg(line);
    case Reply::Status::LineLost:
        return sentence(line_lost_text(line, reply));
    case Reply::Status::NoAnswer:
    case Reply::Status::Answered:
        break;
    }
    return QStringLiteral("The scanner did not answer \"%1\".").arg(line);
}

QString program_mode_fault(const Reply &reply)
{
    if (reply.ok())
        return {};
    return answer_fault(QStringLiteral("PRG"), reply)
        + (reply.status == Reply::Status::Refused ? program_mode_refusal : QString());
}

} // namespace scanner
