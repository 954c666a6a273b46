/*
 * Stores the reception values and tells listeners about changes. Each setter here compares first,
 * stores next and emits last, so a slot that reads the state back finds the new value. Repeating a
 * value sends nothing, which lets callers pass on every answer unfiltered.
 */
#include "scanner/vc/reception_state.h"

namespace scanner::vc {

ReceptionState::ReceptionState(QObject *parent)
    : QObject(parent)
{ }

void ReceptionState::set_call_field(int index, const QString &text)
{
    // An index outside the array is ignored; the range tests come first, so the comparison never
    // reads past the end.
    if (index < 0 || index >= call_field_count || call_fields_[size_t(index)] == text)
        return;
    call_fields_[size_t(index)] = text;
    Q_EMIT call_field_changed(index, text);
}

void ReceptionState::set_busy(bool on)
{
    if (busy_ != on) {
        busy_ = on;
        Q_EMIT busy_changed(on);
    }
}

void ReceptionState::set_volume_level(int level)
{
    if (volume_ != level) {
        volume_ = level;
        Q_EMIT volume_level_changed(level);
    }
}

void ReceptionState::set_squelch_level(int level)
{
    if (squelch_ != level) {
        squelch_ = level;
        Q_EMIT squelch_level_changed(level);
    }
}

void ReceptionState::set_menu_display(bool on)
{
    if (menu_display_ != on) {
        menu_display_ = on;
        Q_EMIT menu_display_changed(on);
    }
}

void ReceptionState::set_hold_active(bool on)
{
    if (hold_active_ != on) {
        hold_active_ = on;
        Q_EMIT hold_active_changed(on);
    }
}

void ReceptionState::set_rssi_level(int level)
{
    if (rssi_ != level) {
        rssi_ = level;
        Q_EMIT rssi_level_changed(level);
    }
}

// Going through the setters means that listeners hear of just the values that differ from the
// cleared state.
void ReceptionState::clear()
{
    for (int i = 0; i < call_field_count; ++i)
        set_call_field(i, QString());
    set_busy(false);
    set_volume_level(0);
    set_squelch_level(0);
    set_menu_display(false);
    set_hold_active(false);
    set_rssi_level(0);
}

} // namespace scanner::vc
