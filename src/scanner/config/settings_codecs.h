// The scanner's global settings records ("BSP", "CSP", "TON" ...) as pairs of pure functions over
// the configuration editor's values: one applies a scanner answer to the controls, the other
// builds the set line from them. Also the tidying of the boxes before a send.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace scanner::config {

class ConfigValues;

// Names sent to the scanner (filter2a): "," and the double quote become "_", a line end too;
// every other character outside codes 32..122 is dropped.
QString scanner_safe_name(const QString &text);

// What the tidying before a send makes of a box's text: a name (an alpha tag, a tone-out or SAME
// group name) cut to 16 characters and filtered; a line of the opening message cut to 16, its
// commas, quotes and line ends "_"; a FIPS code that is a number given six digits, an empty one
// "------"; a tone held within 0..3500 Hz and given one decimal ("0350.0"); a hold time as whole
// seconds within 0..255. All of them from the text's own digits.
QString name_for_send(const QString &text);
QString opening_line_for_send(const QString &text);
QString fips_code_for_send(const QString &text);
QString tone_for_send(const QString &text);
QString hold_for_send(const QString &text);
// A number tag as the line carries it: the scanner's "NONE" (no tag) as it came, else the number
// the text begins with, 0 for none.
QString number_tag_for_send(const QString &text);
// The tenths of a tone as the "TON" line carries them: "0600.9" gives "6009".
QString tone_tenths(const QString &tone);

// A line of the opening message the user emptied: it held text when the program last filled it
// (the window's start, a read, a file). The scanner keeps its own line where one is sent empty, so
// only such a line goes out as "_".
bool opening_line_emptied(const ConfigValues &values, int line);

// A frequency of the settings records in MHz with four decimals, cut, not rounded ("162.55" gives
// "162.5500"); "" for a text that is no number, zero or below.
QString settings_frequency(const QString &text);
// The eight wire digits of a MHz text: 144 gives 01440000, 154.43759 gives 01544375.
QString wire_frequency(const QString &text);
// The eight wire digits shown with a point after the fourth: 01625500 gives 0162.5500.
QString shown_frequency(const QString &field);

// One custom search range as the "CSP" line carries it; the band scope sends the same line.
struct CustomSearch
{
    int index = 1; // on the wire: 1..9, 0 for range 10
    QString name;
    QString lower; // MHz
    QString upper;
    int step = 0; // -1 none, 0 automatic, 1..11 the steps 5.0 .. 100.0 kHz
    int modulation = 0; // -1 none, 0..5 "AUTO", "AM", "FM", "NFM", "WFM", "FMB"
    bool attenuator = false;
    QString delay = QStringLiteral("2");
    bool data_skip = false;
    QString hold = QStringLiteral("2");
    bool lockout = false;
    bool close_call = false;
    int quick_key = -1; // -1 none, 0..99
    int start_key = -1; // -1 none, 0..9
    bool record = false;
    QString number_tag;
    bool analog_agc = false;
    bool digital_agc = false;
    QString p25_wait = QStringLiteral("400");
};
// The "CSP" set line without CR; "" when a limit is empty (the range is not sent).
QString custom_search_line(const CustomSearch &search);
// Custom search row 1..10 of the editor.
CustomSearch custom_search_of(const ConfigValues &values, int row);

// The step codes of the band scope and the custom searches, 10 Hz units: "500" .. "10000".
const QStringList &step_codes();

// A settings record: its name, the rows of the editor it covers, and its two halves. A record
// without rows has first_row == last_row == 0.
struct SettingsRecord
{
    QString name;
    int first_row = 0;
    int last_row = 0;
    bool indexed = false;
    // Applies an answer (field 0 already checked) to the controls of the row.
    std::function<void(ConfigValues &, int row, const QString &answer)> apply;
    // The set line of the row without CR; "" when the row is not sent.
    std::function<QString(const ConfigValues &, int row)> line;
};

// Every settings record the transfer reads or sends, "MDL" and "VER" (read only) included.
const std::vector<SettingsRecord> &settings_records();
const SettingsRecord *settings_record(const QString &name);
// The index a row travels with ("TON" row 9 and "CSP" row 10 travel as 0).
int wire_index(const QString &record, int row);
// The query of a row: "SCN", "TON,1", "CSP,0".
QString query_line(const QString &record, int row);

// True for the P2 models (BCD996P2, BCD325P2).
bool p2_model(const QString &model);
// True for the models whose backlight is the "BKL" record (BCD996XT, BCD996P2).
bool bkl_model(const QString &model);
// The service searches the scanner has: 1..9, 11, 12, and 15 on the P2 models.
bool service_search_exists(int index, bool p2);

// Whether a list offers the entry on the model kind: "Military" among the search keys only on the
// P2 models; there the colour lists hold only "Off" and "Red".
bool entry_offered(const QString &control, const QString &entry, bool p2);
// The lists whose entries depend on the model kind.
QStringList model_dependent_lists();
// Moves every list that shows an entry the model kind lacks to the first entry it offers
// ("None", "Off", "Red").
void fit_lists_to_model(ConfigValues &values, bool p2);

} // namespace scanner::config
