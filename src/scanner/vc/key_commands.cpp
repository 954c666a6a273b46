/*
 * Translates window input into scanner command lines and sends nothing itself. Panel, keypad and
 * keyboard keys become sequences of lines, each with the pause that follows it; an empty sequence
 * means the input has no key. Mode choices go by code: those up to 45 become a command at once in
 * jump_command(), while 100 to 103 need numbers from the boxes, which jump_box_accepts() filters
 * character by character and go_command() turns into a line.
 */
#include "scanner/vc/key_commands.h"

#include "core/frequency.h"
#include "core/number_kinds.h"
#include "core/number_text.h"

#include <algorithm>
#include <cmath>

namespace scanner::vc {

namespace {

KeySequence one(const QString &line)
{
    return {{line, 0}};
}

QString press(QChar key)
{
    return QStringLiteral("KEY,") + key + QStringLiteral(",P");
}

// F, a key, F again, each followed by the key pause.
KeySequence function_sequence(QChar key)
{
    return {{press(QLatin1Char('F')), key_pause_ms}, {press(key), key_pause_ms},
        {press(QLatin1Char('F')), key_pause_ms}};
}

} // namespace

KeySequence panel_key(int index, bool menu_display)
{
    switch (index) {
    case 0:
        return one(press(QLatin1Char('M')));
    case 1:
        return one(press(QLatin1Char('F')));
    case 6:
        // A menu turns the two scroll keys round: index 6 gives ">" outside a menu and "<" inside
        // it, index 7 the reverse.
        return one(press(menu_display ? QLatin1Char('<') : QLatin1Char('>')));
    case 7:
        return one(press(menu_display ? QLatin1Char('>') : QLatin1Char('<')));
    case 17:
    case 23:
        return one(press(QLatin1Char('L')));
    case 18:
    case 22:
        return one(press(QLatin1Char('S')));
    case 19:
    case 21:
        return one(press(QLatin1Char('H')));
    case 24:
        return one(press(QLatin1Char('P')));
    case 26:
        return one(press(QLatin1Char('W')));
    case 27:
        return one(press(QLatin1Char('G')));
    case 28:
        return one(press(QLatin1Char('Q')));
    case 29:
        return one(press(QLatin1Char('V')));
    default:
        return {};
    }
}

KeySequence panel_key_hold(int index, bool function_shown)
{
    if (index != 1)
        return {};
    // Works as a toggle: F is released when the display shows it as on, and held otherwise.
    return one(function_shown ? QStringLiteral("KEY,F,R") : QStringLiteral("KEY,F,H"));
}

KeySequence keypad_key(int index)
{
    // Indexes 0 to 9 are the digits themselves, so 7 gives "KEY,7,P".
    if (index >= 0 && index <= 9)
        return one(press(QChar('0' + index)));
    switch (index) {
    case 10:
        return one(press(QLatin1Char('.')));
    case 11:
        return one(press(QLatin1Char('E')));
    case 19:
        // Gives three lines, "KEY,F,P", "KEY,9,P" and "KEY,F,P", with a pause after each.
        return function_sequence(QLatin1Char('9'));
    case 20:
        return function_sequence(QLatin1Char('4'));
    case 21:
        return function_sequence(QLatin1Char('7'));
    case 22:
        return function_sequence(QLatin1Char('6'));
    default:
        return {};
    }
}

KeySequence keypad_key_hold(int index)
{
    // The scanner's own long press of ENTER.
    return index == 11 ? one(QStringLiteral("KEY,E,L")) : KeySequence {};
}

KeyboardAction keyboard_key(int key, int shift_state, bool function_shown)
{
    KeyboardAction action;
    // These are key codes, not characters: 65 is the A key in either case, 37 to 40 are the arrows
    // and 96 to 105 the number pad, so 98 gives "2". A key without a branch leaves the lines
    // empty.
    if (shift_state == NoShift) {
        auto send = [&](QChar k) { action.lines = one(press(k)); };
        if (key == 13 || key == 65 || key == 69 || key == 89 || key == 59)
            send(QLatin1Char('E'));
        else if (key == 27 || key == 77)
            send(QLatin1Char('M'));
        else if (key == 32 || key == 83)
            send(QLatin1Char('S'));
        else if (key == 37 || key == 38 || key == 68)
            send(QLatin1Char('<'));
        else if (key == 39 || key == 40 || key == 85)
            send(QLatin1Char('>'));
        else if (key == 46)
            action.lines = {{press(QLatin1Char('.')), 0}, {press(QLatin1Char('.')), 0}};
        else if (key >= 48 && key <= 57)
            send(QChar(key));
        else if (key >= 96 && key <= 105)
            send(QChar('0' + key - 96));
        else if (key == 58 || key == 110 || key == 78 || key == 82 || key == 190)
            send(QLatin1Char('.'));
        else if (key == 70)
            action.lines =
                one(function_shown ? QStringLiteral("KEY,F,R") : QStringLiteral("KEY,F,H"));
        else if (key == 72)
            send(QLatin1Char('H'));
        else if (key == 76)
            send(QLatin1Char('L'));
        else if (key == 80)
            send(QLatin1Char('^'));
    } else if (shift_state == Shift) {
        // Shift plays the part of the scanner's function key: Shift+3 gives "KEY,F,H", a pause,
        // then "KEY,3,P".
        if (key >= 48 && key <= 57)
            action.lines = {{QStringLiteral("KEY,F,H"), key_pause_ms}, {press(QChar(key)), 0}};
        else if (key == 58)
            action.lines = {
                {QStringLiteral("KEY,F,H"), key_pause_ms}, {press(QLatin1Char('.')), 0}};
        else if (key == 59)
            action.lines = one(press(QLatin1Char('E')));
        // The lines above hold F and do not release it; the flag leaves that to the caller. It is
        // set for any key pressed with Shift, even one that has no lines.
        action.release_function_later = true;
    }
    return action;
}

const std::vector<JumpEntry> &jump_entries()
{
    // The commands depend on the code beside a label, not on its position here. The empty first
    // entry has 999, for which jump_command() and go_command() both return nothing.
    static const std::vector<JumpEntry> entries {
        {QString(), 999},
        {QStringLiteral("Scan Mode"), 0},
        {QStringLiteral("Jump to Channel numbertag:"), 100},
        {QStringLiteral("Jump to System numbertag:"), 101},
        {QStringLiteral("Jump to System+Channel tag:"), 102},
        {QStringLiteral("Frequency:"), 103},
        {QStringLiteral("Public Safety Service Search"), 1},
        {QStringLiteral("News Service Search"), 2},
        {QStringLiteral("HAM Service Search"), 3},
        {QStringLiteral("Marine Service Search"), 4},
        {QStringLiteral("Railroad Service Search"), 5},
        {QStringLiteral("Air Service Search"), 6},
        {QStringLiteral("CB Service Search"), 7},
        {QStringLiteral("FRS/GMRS/MURS Service Search"), 8},
        {QStringLiteral("Racing Service Search"), 9},
        {QStringLiteral("FM Service Search"), 10},
        {QStringLiteral("Special Service Search"), 11},
        {QStringLiteral("Military Service Search"), 12},
        {QStringLiteral("Custom Search"), 13},
        {QStringLiteral("CloseCall Mode"), 14},
        {QStringLiteral("WX Mode"), 20},
        {QStringLiteral("WX Alert Mode"), 21},
        {QStringLiteral("WX Mode Same 1"), 22},
        {QStringLiteral("WX Mode Same 2"), 23},
        {QStringLiteral("WX Mode Same 3"), 24},
        {QStringLiteral("WX Mode Same 4"), 25},
        {QStringLiteral("WX Mode Same 5"), 26},
        {QStringLiteral("WX Mode ALL Fips"), 27},
        {QStringLiteral("Fire Tone Out"), 30},
        {QStringLiteral("Service Search Menu"), 40},
        {QStringLiteral("WX select Menu"), 41},
        {QStringLiteral("Close Call Bandfilter Menu"), 42},
        {QStringLiteral("Broadcastscreen Menu"), 43},
        {QStringLiteral("Search Global LO list Menu"), 44},
        {QStringLiteral("Setting Menu"), 45},
    };
    return entries;
}

bool is_typed_jump(int code)
{
    // Wider than what go_command() handles: codes from 104 up yield no command there.
    return code >= 100 && code <= 899;
}

int jump_boxes(int code)
{
    // Code 102 takes a system tag and a channel tag, hence two boxes.
    if (code == 100 || code == 101 || code == 103)
        return 1;
    return code == 102 ? 2 : 0;
}

std::optional<QString> jump_command(int code, const QString &model)
{
    // The three tables are read by position and must keep the order of the codes in
    // jump_entries(): 3 reads services[2] and gives "JPM,SVC_MODE,HAM", 22 reads weather[2] and
    // gives "JPM,WX_MODE,SAME_1", 43 reads menus[3] and gives "MNU,SCR_OPT_MENU".
    static const char *const services[] = {"PublicSafety", "News", "HAM", "Marine", "Railroad",
        "Air", "CB", "FRS/GMRS/MURS", "Racing", "FM", "Special", "Military"};
    static const char *const weather[] = {
        "NORMAL", "A_ONLY", "SAME_1", "SAME_2", "SAME_3", "SAME_4", "SAME_5", "ALL_FIPS"};
    static const char *const menus[] = {
        "SVC_MENU", "WX_MENU", "CCBAND_MENU", "SCR_OPT_MENU", "GL_LIST_MENU", "SETTING_MENU"};
    if (code == 0)
        return QStringLiteral("JPM,SCN_MODE,");
    // Must stand before the range test below, which would accept 12 for any model.
    if (code == 12 && model != QLatin1String("BCD996P2") && model != QLatin1String("BCD325P2"))
        return std::nullopt; // the other models have no military search
    if (code >= 1 && code <= 12)
        return QStringLiteral("JPM,SVC_MODE,") + QLatin1String(services[code - 1]);
    if (code == 13)
        return QStringLiteral("JPM,CTM_MODE,");
    if (code == 14)
        return QStringLiteral("JPM,CC_MODE,");
    if (code >= 20 && code <= 27)
        return QStringLiteral("JPM,WX_MODE,") + QLatin1String(weather[code - 20]);
    if (code == 30)
        return QStringLiteral("JPM,FTO_MODE,");
    if (code >= 40 && code <= 45)
        return QStringLiteral("MNU,") + QLatin1String(menus[code - 40]);
    return std::nullopt;
}

std::optional<QString> go_command(int code, QString &box0, QString &box1, QString *refusal)
{
    if (code >= 100 && code <= 102) {
        // A number tag is a whole number 0..999: the box's leading number, its fraction cut
        // (a pasted text can hold one), held within the limits.
        for (QString *box : {&box0, &box1}) {
            // Both boxes are rewritten in place, even the one the code does not use: "12.7"
            // becomes "12", "-3" becomes "0" and "1500" becomes "999". A text without a number
            // becomes "0".
            const core::NumberReading<double> tag = core::read_leading_number(*box);
            double whole = 0;
            if (tag)
                whole = std::trunc(*tag);
            else if (tag.fault == core::NumberFault::TooHigh)
                whole = 999;
            *box = QString::number(qint64(std::clamp(whole, 0.0, 999.0)));
        }
        // The place of the comma tells the tags apart: "JNT,,12" is channel 12, "JNT,3," is system
        // 3 and "JNT,3,12" is both. box0 is thus the channel for code 100 but the system for 101
        // and 102.
        if (code == 100)
            return QStringLiteral("JNT,,") + box0;
        if (code == 101)
            return QStringLiteral("JNT,") + box0 + QLatin1Char(',');
        return QStringLiteral("JNT,") + box0 + QLatin1Char(',') + box1;
    }
    if (code == 103) {
        const core::NumberReading<qint64> units = core::read_frequency(box0);
        // The twelve commas stand for the fields after the frequency, all left empty.
        if (units)
            return QStringLiteral("QSH,") + QString::number(*units) + QString(12, QLatin1Char(','));
        // What typing leaves on the way to a number ("", "-", ".") is passed over in silence;
        // anything else the box holds (pasted: "1e308", "nan", digits of another script) is
        // refused with a word.
        const bool typing_begun = std::all_of(box0.cbegin(), box0.cend(),
            [](QChar c) { return c == QLatin1Char('-') || c == QLatin1Char('.') || c.isSpace(); });
        // An empty box counts as typing begun, since all_of is true for an empty range. refusal
        // may be null, and it is left unchanged in the silent case and on success.
        if (refusal && !typing_begun)
            *refusal = core::number_fault_message(
                QStringLiteral("the frequency"), box0, units.fault, core::frequency_limits());
        return std::nullopt;
    }
    return std::nullopt;
}

bool jump_box_accepts(int code, QChar c)
{
    const ushort u = c.unicode();
    // Enter is refused first, because the test for control codes at the end would let it through.
    if (u == 13)
        return false;
    // The limit of 128 keeps out the digits of other scripts, which isDigit() accepts.
    if (c.isDigit() && u < 128)
        return true;
    // Lets control codes 0 to 24 pass along with the sign and the point; the range from 25 takes
    // out the rest of those below 32.
    if (code == 103)
        return u == '-' || u == '.' || (u < 32 && u != 13 && !(u >= 25 && u <= 44));
    // Tags are whole numbers, so besides digits just control codes pass, such as 8 for Backspace.
    return u < 25;
}

} // namespace scanner::vc
