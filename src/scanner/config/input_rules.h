// What the configuration editor's boxes take while the user works in them: the keys each box
// takes, its length, what it does to its text when left, the buttons and headings that tick a
// group of boxes, and the order in which Tab walks the custom searches and the SAME groups.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace scanner::config {

enum class KeyRule {
    Digits, // control codes but Enter; digits
    Number, // control codes but Enter; "-", "." and digits
    Text, // control codes but Enter; printable characters but "," and the double quote
    NoEnter, // every key but Enter
    Any, // every key
    SharedDigits, // like Digits, code 25 dropped as well
    SharedNumber, // like Number, code 25 dropped as well
};

enum class LeaveRule { None, HoldTime, MaxAutoStore, ChannelCount };

struct BoxRule
{
    KeyRule key = KeyRule::Any;
    int max_length = 0; // 0: no limit
    LeaveRule leave = LeaveRule::None;
};

// The rule of an edit box the user can reach ("holt(3)", "Text4"); none for other controls.
std::optional<BoxRule> box_rule(const QString &control);

// True when the box takes a key of that character code (0..31 control codes, 32..255 the
// single-byte characters; codes above 255 stand for characters the files cannot hold).
bool key_kept(KeyRule rule, int code);

// The box's text after the user left it.
QString apply_leave_rule(LeaveRule rule, const QString &text);

// The boxes a tick button or a heading double-click ticks; empty for other controls.
// "Command1" ("All On"), "Command11(0)" ("Select All"), the headings "Label1(n)", "Label8(n)".
QStringList ticked_boxes(const QString &control);

// The Tab sequence of the custom search rows (14 controls a row, rows 1..10) and of the SAME
// groups (a name, then its eight codes, groups 1..5). Controls never shown are in it; Tab passes
// over them.
QStringList custom_search_tab_sequence();
QStringList same_tab_sequence();

} // namespace scanner::config
