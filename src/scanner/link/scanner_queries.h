// Program mode and the state queries of the scanner: the number of systems, the first system, the
// memory use and the firmware version, each read from its answer.
#pragma once

#include "scanner/link/serial_link.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace scanner {

// How often a query of the read whose answer is lost, refused or unreadable is sent again before
// the read stops: the same bound for every query.
inline constexpr int query_retries = 5;

// The commands that put the scanner into program mode: at the start of a listing "KEY,H,P" twice
// and "PRG"; before a reset "KEY,H,P" once.
QStringList program_mode_commands(bool before_reset = false);
// The commands that leave program mode (`end_progmode`).
QStringList end_program_mode_commands();

// The text after the comma of an answer with exactly two fields; "" otherwise.
QString single_value(const QString &answer);
// The firmware version of a "VER" answer: "VER,Version 1.02.03" gives "1.02.03"; every "Version"
// and every blank is dropped first.
QString firmware_from_answer(const QString &answer);
// Field 1 of a "MEM" answer without quotes, CR and LF; "" when it has none.
QString memory_from_answer(const QString &answer);
// True for firmware of a P2 model older than version 7 (its characters 3 and 4 below 7).
bool old_p2_firmware(const QString &firmware);

// What the read start learns of the scanner (as texts; an empty one counts as 0).
struct ScannerState
{
    QString system_count; // `get_systemcount`
    QString system_head; // `get_systemhead`: the first system's index, "-1" for none
    QString memory_used; // `get_systemmemory`: percent
    QString firmware; // `get_firmware`
};

// Enters program mode and asks "SCT", "SIH", "MEM" and "VER" in turn, each sent again up to
// `query_retries` times when its answer is lost or unreadable. `done` gets the state and ok, or
// the failed reply and not ok.
void read_scanner_state(
    SerialLink &link, std::function<void(const ScannerState &, const Reply &failed, bool ok)> done);

// A message that says which command failed and how.
QString failure_message(const Reply &reply);

// A failed line, naming the line that was on its way, as a clause: "the line to the scanner
// failed (Input/output error) before "CIN,12,..." was answered."
QString line_lost_text(const QString &line, const Reply &reply);

// What went wrong with the answer to a line, naming the line: "The scanner refused "SSP,1"
// (ERR)."
QString answer_fault(const QString &line, const Reply &reply);
// What the answer to "PRG" says of program mode: "" when the scanner took it; else the message,
// which for a refusal says that the scanner stayed out of program mode (a scanner showing a menu
// answers "PRG,NG").
QString program_mode_fault(const Reply &reply);

} // namespace scanner
