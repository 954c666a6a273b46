// What the virtual control sends for a key: the panel keys, the keypad, the PC keyboard and the
// jump list, as lines with the pause that follows each (a key sequence is written as a timed
// queue, never by waiting in place).
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace scanner::vc {

// The pause after each line of a key sequence.
inline constexpr int key_pause_ms = 100;

struct KeyStep
{
    QString line; // without CR
    int wait_ms = 0; // the pause before the next line may go
};
using KeySequence = std::vector<KeyStep>;

// dokey1: the press of a function or side key; `menu_display` turns the rotary keys round.
KeySequence panel_key(int index, bool menu_display);
// dokey1h: the hold action of a function key (right button); only "F", which holds the function
// key while the "F" indicator is off and releases it while it shows.
KeySequence panel_key_hold(int index, bool function_shown);
// dokey2: a keypad key (digits, ".", ENTER, and the hold-only MODE, IFX, ATT, DIS). MUTE and MONI
// (16, 17) keep state and are the controller's.
KeySequence keypad_key(int index);
// dokey2h: the hold action of a keypad key; only ENTER.
KeySequence keypad_key_hold(int index);

// The shift state of a PC key, as summed flags.
enum ShiftState { NoShift = 0, Shift = 1, Ctrl = 2, Alt = 4 };

struct KeyboardAction
{
    KeySequence lines;
    bool release_function_later = false; // switch the function-release timer on
};
// frtimer's keys: a PC key (Windows virtual-key code) with its shift state.
KeyboardAction keyboard_key(int key_code, int shift_state, bool function_shown);

// The jump list: its entries in order, with their codes.
struct JumpEntry
{
    QString text;
    int code = 0;
};
const std::vector<JumpEntry> &jump_entries();
// Codes whose entry takes a typed number: 100..103 (and the PC keys then reach only the box).
bool is_typed_jump(int code);
// How many entry boxes the code shows: 0, 1 or 2.
int jump_boxes(int code);
// The line a selected entry sends at once; "Military" only on the models that know it.
std::optional<QString> jump_command(int code, const QString &model);
// "Go": the line for the typed entries. The number-tag boxes are normalised to 0..999 in place
// (both, even the hidden second one); the frequency box is read as MHz. No line for another
// code, for a frequency box that holds only what typing starts with ("", "-", "."), nor for a
// frequency the scanner does not take: that one's reason goes into `refusal`.
std::optional<QString> go_command(
    int code, QString &box0, QString &box1, QString *refusal = nullptr);
// The keys a box takes: digits and control keys for a number tag, also "-" and "." for a
// frequency. Enter is never inserted (it runs "Go").
bool jump_box_accepts(int code, QChar c);

} // namespace scanner::vc
